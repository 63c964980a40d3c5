#include "measurement/DeviceScale.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

double DeviceScale::tone(double value) const
{
    const double share = value / full;
    const double ink = sense == Sense::light ? 1 - share : share;
    // NaN holds too: it is no tone at all, and stays one for the caller to see.
    return std::isnan(ink) ? ink : std::clamp(100 * ink, 0.0, 100.0);
}

double DeviceScale::lightShare(double value) const
{
    return 1 - tone(value) / 100;
}

DeviceScale rgbScale(std::span<const QLMeasurementPatch> patches, std::span<const std::size_t> channels)
{
    double largest = 0;
    for (const auto& patch : patches)
        for (std::size_t channel : channels)
            largest = std::max(largest, patch.device[channel]);
    // Profiling tools write RGB targets on 0 to 100 or 0 to 255; others, and
    // display measurements, on 0 to 1.
    const double full = largest > 100 ? 255 : largest > 1 ? 100 : 1;
    return { full, DeviceScale::Sense::light };
}

bool isAdditiveGray(std::string_view field)
{
    return platform::text::equalIgnoringAsciiCase(field, "GRAY_W")
        || platform::text::equalIgnoringAsciiCase(field, "GREY_W");
}

DeviceScale inkChannelScale(std::string_view field)
{
    return { 100, isAdditiveGray(field) ? DeviceScale::Sense::light : DeviceScale::Sense::ink };
}
