#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to `path` so that the file is either left as it was or
// replaced whole: a temporary file beside it is written and renamed over
// it. On failure the temporary file is removed and the reason returned; an
// empty result means success. An interrupting signal removes the
// temporary file too.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);
