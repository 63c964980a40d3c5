/*
 * Formats with the calling thread switched to the C locale, then puts the previous locale back
 * before returning.
 */
#include "platform/text/CFormat.h"

#include <cstdarg>
#include <cstdio>

#include <locale.h>

namespace platform::text {

std::string cFormatted(const char* format, ...)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale is the calling thread's alone: the other threads' formatting
    // keeps whatever locale they use.
    const locale_t previous = uselocale(cLocale);
    std::va_list arguments;
    va_start(arguments, format);
    // The first vsnprintf uses up `arguments`, so a second pass needs its own copy.
    std::va_list again;
    va_copy(again, arguments);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    std::string text;
    // The length excludes the terminator: 255 still fits, 256 takes the second pass. A negative
    // result, an error, leaves the text empty.
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    uselocale(previous);
    return text;
}

} // namespace platform::text
