#pragma once

// printf's formatting in the C locale, whatever the process's.

#include <string>

namespace platform::text {

// `format` filled as printf does, with a decimal point in every number even
// where the desktop's language writes a comma (the viewer and the KDE plugin
// take the user's locale). The format is always the program's own, never a
// file's text.
std::string cFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform::text
