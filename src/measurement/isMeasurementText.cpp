#include "measurement/isMeasurementText.h"

#include <array>

namespace {

// The first line of such a file names its format: the CGATS and IT8.7
// standards by name and number, and Argyll's CTI1 to CTI3 tables.
constexpr std::array<std::string_view, 5> kIdentifiers { "CGATS", "IT8.", "CTI1", "CTI2", "CTI3" };

} // namespace

bool isMeasurementText(std::string_view bytes)
{
    // A byte-order mark is not part of the first line's text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const auto first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    const std::string_view line = bytes.substr(first);
    for (std::string_view identifier : kIdentifiers) {
        if (line.starts_with(identifier))
            return true;
    }
    return false;
}
