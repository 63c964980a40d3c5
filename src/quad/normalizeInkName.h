#pragma once

#include <string>
#include <string_view>

// The form in which ink and channel names are compared: lower-cased (full
// Unicode), every "#" and every U+0020 space removed, one trailing "curve"
// dropped. "# K curve" gives "k".
std::string normalizeInkName(std::string_view name);
