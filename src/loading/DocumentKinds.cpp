#include "loading/DocumentKinds.h"

#include "measurement/isMeasurementText.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <fstream>

namespace {

// Enough of a file's start for its first non-blank line, even after a long
// run of blank lines; a file that holds only blanks this far is not ours.
constexpr std::streamsize sniffedBytes = 64 * 1024;

bool startsLikeMeasurementText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string start(static_cast<size_t>(sniffedBytes), '\0');
    file.read(start.data(), sniffedBytes);
    start.resize(static_cast<size_t>(file.gcount()));
    return isMeasurementText(start);
}

} // namespace

bool isDocumentFile(const std::string& path, std::string_view fileName)
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string extension = platform::text::lowercased(fileName.substr(dot + 1));
    if (std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) != kDocumentExtensions.end())
        return true;
    if (std::find(kSniffedExtensions.begin(), kSniffedExtensions.end(), extension) != kSniffedExtensions.end())
        return startsLikeMeasurementText(path);
    return false;
}
