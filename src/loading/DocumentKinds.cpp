#include "loading/DocumentKinds.h"

#include "platform/text/Text.h"

#include <array>
#include <string>

namespace {

// The extensions loadDocument chooses a kind by.
constexpr std::array<std::string_view, 5> documentExtensions { "kvr", "kvrc", "quad", "vlp", "vrx" };

} // namespace

bool isDocumentFileName(std::string_view fileName)
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string extension = platform::text::lowercased(fileName.substr(dot + 1));
    for (std::string_view known : documentExtensions) {
        if (extension == known)
            return true;
    }
    return false;
}
