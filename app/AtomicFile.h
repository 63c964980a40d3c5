#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to `path` so that the file is either left as it was or
// replaced whole: a temporary file beside it is written and renamed over
// it. On failure the temporary file is removed and the reason returned; an
// empty result means success. An interrupting signal removes the
// temporary file too.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

// Writes `bytes` into the file at `path` itself, creating it if there is
// none, for a reader that holds the file open; see the definition for why.
// On failure the file is left empty, or removed if this call created it, and
// the reason returned; an empty result means success.
std::string writeFileInPlace(const std::string& path, std::string_view bytes);
