#pragma once

#include "platform/view/View.h"

#include <string>

namespace platform {

// The laid-out tree, one line per view in drawing order, two spaces of
// indent per depth: the type name, the frame in the root's space as
// "x,y,w,h" (at most 2 decimals), and for a label its text as a JSON string.
// Every line ends with "\n".
std::string treeListing(const View& root);

// `value` rounded to 2 decimals, without trailing zeros ("12.5", "-3", "0").
std::string formatCoordinate(double value);

// `text` as a JSON string with its quotes; invalid UTF-8 becomes U+FFFD.
std::string jsonQuoted(std::string_view text);

} // namespace platform
