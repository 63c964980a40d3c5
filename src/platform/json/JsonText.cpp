/*
 * Copies the text byte by byte between quotes, so UTF-8 sequences pass through neither decoded nor
 * validated.
 */
#include "platform/json/JsonText.h"

namespace platform::json {

std::string quoted(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char character : text) {
        // Plain char may be signed: UTF-8 bytes from 0x80 up would then compare below 0x20 and be
        // escaped.
        const auto byte = static_cast<unsigned char>(character);
        switch (character) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += character;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace platform::json
