/*
 * Returns its own copy on both paths, so unlike decodeFileText's view the result does not need the
 * input bytes kept alive.
 */
#include "loading/decodeQuadText.h"

#include "platform/text/Text.h"

std::string decodeQuadText(std::string_view bytes)
{
    if (platform::text::isValidUtf8(bytes)) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (bytes.starts_with(byteOrderMark))
            bytes.remove_prefix(byteOrderMark.size());
        return std::string(bytes);
    }
    return platform::text::latin1ToUtf8(bytes);
}
