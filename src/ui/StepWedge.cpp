/*
 * Looks for a tone wedge in a measurement file and resamples it to an even L* curve. The first
 * patch settles the channel; after that each patch must have a value for it, or there is no wedge.
 * The finite pairs are sorted by input, brought to a 0 to 100 scale and read at whole percents.
 */
#include "ui/StepWedge.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kSteps = 101;

bool isGray(const std::string& field)
{
    const std::string_view prefix = std::string_view(field).substr(0, 4);
    return platform::text::equalIgnoringAsciiCase(prefix, "GRAY") || platform::text::equalIgnoringAsciiCase(prefix, "GREY");
}

// The one field whose value is the wedge's input, if the patches have one.
std::optional<std::string> wedgeChannel(const QLMeasurementFile& file)
{
    // Needs at least one patch; findStepWedge checks for two before it calls.
    const auto& device = file.patches.front().device;
    std::optional<std::string> channel;
    if (device.size() == 1)
        channel = device.front().field;
    // A gray field wins over a lone value and over other inks; of several, the last is taken.
    for (const auto& value : device) {
        if (isGray(value.field))
            channel = value.field;
    }
    return channel;
}

std::optional<double> valueOf(const QLMeasurementPatch& patch, const std::string& field)
{
    for (const auto& value : patch.device) {
        if (value.field == field)
            return value.value;
    }
    return std::nullopt;
}

} // namespace

std::optional<QLStepWedge> findStepWedge(const QLMeasurementFile& file)
{
    if (file.patches.size() < 2)
        return std::nullopt;
    const std::optional<std::string> channel = wedgeChannel(file);
    if (!channel)
        return std::nullopt;

    // (input, L*) of every patch, sorted by input; NaNs have no place.
    std::vector<std::pair<double, double>> steps;
    for (const auto& patch : file.patches) {
        const std::optional<double> input = valueOf(patch, *channel);
        if (!input)
            return std::nullopt;
        if (std::isfinite(*input) && std::isfinite(patch.lab.L))
            steps.emplace_back(*input, patch.lab.L);
    }
    if (steps.size() < 2)
        return std::nullopt;
    std::stable_sort(steps.begin(), steps.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // After the sort the last input is the largest. If it is above 100, all inputs are scaled from
    // 255: 51 becomes 20.
    const double scale = steps.back().first > 100 ? 100 / 255.0 : 1.0;
    for (auto& step : steps)
        step.first *= scale;

    QLStepWedge wedge { *channel, {} };
    wedge.lightness.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const double input = i;
        // The first step at or above the input. Among equal inputs that is the earliest in the
        // file, because the sort is stable.
        const auto after = std::lower_bound(steps.begin(), steps.end(), input,
            [](const auto& step, double value) { return step.first < value; });
        if (after == steps.end() || (after == steps.begin() && after->first > input)) {
            wedge.lightness.push_back(std::numeric_limits<double>::quiet_NaN());
        } else if (after->first == input || after == steps.begin()) {
            wedge.lightness.push_back(after->second);
        } else {
            // Here before.first < input < after.first, so the divisor is not zero. Between (0, 95)
            // and (50, 60), input 20 gives t = 0.4 and L* 81.
            const auto& before = *(after - 1);
            const double t = (input - before.first) / (after->first - before.first);
            wedge.lightness.push_back(before.second + t * (after->second - before.second));
        }
    }
    return wedge;
}
