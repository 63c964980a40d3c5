#pragma once

#include <string>
#include <string_view>

namespace platform::json {

// `text` with "e0" after every integer literal that no 64-bit integer holds,
// so that a parser limited to 64-bit integers reads it as the double it
// denotes. Strings are left alone, and a text that is not well-formed JSON
// stays malformed: the suffix only follows a complete run of digits.
std::string widenLongIntegers(std::string_view text);

} // namespace platform::json
