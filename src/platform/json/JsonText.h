#pragma once

#include <string>
#include <string_view>

namespace platform::json {

// `text` as a JSON string with its quotes: quotation mark, backslash and the
// control characters escaped, everything else (UTF-8 included) as it is.
std::string quoted(std::string_view text);

} // namespace platform::json
