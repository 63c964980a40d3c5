/*
 * Checks all the bytes before dropping a mark, and writes `storage` only for Latin-1, so `storage`
 * must outlive the returned view.
 */
#include "loading/decodeFileText.h"

#include "platform/text/Text.h"

std::string_view decodeFileText(std::string_view bytes, std::string& storage)
{
    if (platform::text::isValidUtf8(bytes)) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (bytes.starts_with(byteOrderMark))
            bytes.remove_prefix(byteOrderMark.size());
        return bytes;
    }
    storage = platform::text::latin1ToUtf8(bytes);
    return storage;
}
