#include "measurement/analyseWedge.h"

#include "measurement/DeviceScale.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kMinimumPatches = 5;
// Channels that should not move in a one-channel wedge may still wander by
// this much (a stray value of a profiling tool, a rounding of 255 to 100).
constexpr double kSteadyChannelSpan = 5;
// A wedge without device values is told from a chart by being near neutral,
// and from repeated readings of one patch by spanning at least this much L*.
constexpr double kNeutralChroma = 15;
constexpr double kLeastLightnessRange = 10;
// Neighbours of a ramp without device values may read this much against its
// direction: where a print's dark end flattens, an instrument's noise of a
// few tenths of L* is all that is left between the steps.
constexpr double kLightnessNoise = 0.5;

bool same(std::string_view x, std::string_view y)
{
    return platform::text::equalIgnoringAsciiCase(x, y);
}

std::string_view prefixOf(std::string_view field)
{
    return field.substr(0, field.find('_'));
}

std::string_view channelOf(std::string_view field)
{
    const auto underscore = field.find('_');
    return underscore == std::string_view::npos ? std::string_view() : field.substr(underscore + 1);
}

struct ToneOfPatch {
    double tone = 0;
    QLLab lab;
};

// Whether every patch holds one value for each device field.
bool valuesForEveryField(const QLMeasurementFile& file)
{
    return std::all_of(file.patches.begin(), file.patches.end(),
        [&](const QLMeasurementPatch& patch) { return patch.device.size() == file.deviceFields.size(); });
}

// RGB grey: R = G = B on every patch.
std::optional<std::vector<ToneOfPatch>> rgbGreyTones(const QLMeasurementFile& file)
{
    const auto& fields = file.deviceFields;
    if (fields.size() != 3)
        return std::nullopt;
    std::size_t red = 3;
    std::size_t green = 3;
    std::size_t blue = 3;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!same(prefixOf(fields[i]), "RGB"))
            return std::nullopt;
        const std::string_view channel = channelOf(fields[i]);
        if (same(channel, "R"))
            red = i;
        else if (same(channel, "G"))
            green = i;
        else if (same(channel, "B"))
            blue = i;
    }
    if (red == 3 || green == 3 || blue == 3)
        return std::nullopt;

    for (const auto& patch : file.patches) {
        const double r = patch.device[red];
        if (r != patch.device[green] || r != patch.device[blue])
            return std::nullopt;
    }
    const std::size_t channels[] { red, green, blue };
    const DeviceScale scale = rgbScale(file.patches, channels);
    std::vector<ToneOfPatch> tones;
    for (const auto& patch : file.patches)
        tones.push_back({ scale.tone(patch.device[red]), patch.lab });
    return tones;
}

bool isOneChannelFamily(std::string_view prefix)
{
    return same(prefix, "CMYK") || same(prefix, "K") || same(prefix, "GRAY") || same(prefix, "GREY");
}

// CMYK, K or GRAY: one channel moves, every other stays within a few units.
std::optional<std::vector<ToneOfPatch>> oneChannelTones(const QLMeasurementFile& file)
{
    const auto& fields = file.deviceFields;
    if (fields.empty())
        return std::nullopt;
    for (const auto& field : fields) {
        if (!isOneChannelFamily(prefixOf(field)) || !same(prefixOf(field), prefixOf(fields.front())))
            return std::nullopt;
    }
    std::optional<std::size_t> moving;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto [low, high] = std::minmax_element(file.patches.begin(), file.patches.end(),
            [i](const QLMeasurementPatch& x, const QLMeasurementPatch& y) { return x.device[i] < y.device[i]; });
        if (high->device[i] - low->device[i] <= kSteadyChannelSpan)
            continue;
        if (moving)
            return std::nullopt;
        moving = i;
    }
    if (!moving)
        return std::nullopt;
    const DeviceScale scale = inkChannelScale(fields[*moving]);
    std::vector<ToneOfPatch> tones;
    for (const auto& patch : file.patches)
        tones.push_back({ scale.tone(patch.device[*moving]), patch.lab });
    return tones;
}

// No device values: a measured ramp, lightest or darkest first, near neutral,
// spanning a fair range of L*; its patches are taken as evenly spaced tones.
std::optional<std::vector<ToneOfPatch>> lightnessRampTones(const QLMeasurementFile& file)
{
    const auto& patches = file.patches;
    const double first = patches.front().lab.L;
    const double last = patches.back().lab.L;
    if (!(std::abs(first - last) >= kLeastLightnessRange))
        return std::nullopt;
    const bool darkening = last < first;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const QLLab& lab = patches[i].lab;
        if (!(std::abs(lab.a) <= kNeutralChroma && std::abs(lab.b) <= kNeutralChroma))
            return std::nullopt;
        if (i == 0)
            continue;
        const double change = darkening ? patches[i - 1].lab.L - lab.L : lab.L - patches[i - 1].lab.L;
        if (!(change >= -kLightnessNoise))
            return std::nullopt;
    }
    const double lastIndex = static_cast<double>(patches.size() - 1);
    std::vector<ToneOfPatch> tones;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const double fromLight = darkening ? static_cast<double>(i) : lastIndex - static_cast<double>(i);
        tones.push_back({ 100 * fromLight / lastIndex, patches[i].lab });
    }
    return tones;
}

std::optional<std::vector<ToneOfPatch>> tonesOf(const QLMeasurementFile& file)
{
    if (!valuesForEveryField(file))
        return std::nullopt;
    if (file.deviceFields.empty())
        return lightnessRampTones(file);
    if (auto tones = rgbGreyTones(file))
        return tones;
    return oneChannelTones(file);
}

bool isFinite(const QLLab& lab)
{
    return std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b);
}

// Patches of one tone (a chart that repeats each step) become one step.
std::vector<QLWedgeStep> averagedSteps(const std::vector<ToneOfPatch>& tones)
{
    struct Sum {
        QLLab lab;
        int count = 0;
    };
    std::map<double, Sum> byTone;
    for (const auto& [tone, lab] : tones) {
        Sum& sum = byTone[tone];
        sum.lab.L += lab.L;
        sum.lab.a += lab.a;
        sum.lab.b += lab.b;
        ++sum.count;
    }
    std::vector<QLWedgeStep> steps;
    for (const auto& [tone, sum] : byTone)
        steps.push_back({ tone, { sum.lab.L / sum.count, sum.lab.a / sum.count, sum.lab.b / sum.count }, 0 });
    return steps;
}

} // namespace

std::optional<QLWedge> analyseWedge(const QLMeasurementFile& file)
{
    // A target's colours are guesses from its device values: nothing to judge.
    if (!file.measured() || file.patches.size() < kMinimumPatches)
        return std::nullopt;
    const std::optional<std::vector<ToneOfPatch>> tones = tonesOf(file);
    if (!tones)
        return std::nullopt;
    for (const auto& [tone, lab] : *tones) {
        if (!std::isfinite(tone) || !isFinite(lab))
            return std::nullopt;
    }

    QLWedge wedge;
    wedge.steps = averagedSteps(*tones);
    if (wedge.steps.size() < 2)
        return std::nullopt;
    const QLWedgeStep& paper = wedge.steps.front();
    const QLWedgeStep& darkest = wedge.steps.back();
    wedge.toneZeroL = paper.lab.L;
    wedge.darkestL = darkest.lab.L;
    const double toneSpan = darkest.tone - paper.tone;
    wedge.maxDeviationTone = paper.tone;
    double sumA = 0;
    double sumB = 0;
    for (auto& step : wedge.steps) {
        const double ideal = wedge.toneZeroL + (wedge.darkestL - wedge.toneZeroL) * (step.tone - paper.tone) / toneSpan;
        step.deviation = step.lab.L - ideal;
        // Strictly larger, so that the lower tone keeps a tie.
        if (std::abs(step.deviation) > std::abs(wedge.maxDeviation) + kSameLightnessChange) {
            wedge.maxDeviation = step.deviation;
            wedge.maxDeviationTone = step.tone;
        }
        sumA += step.lab.a;
        sumB += step.lab.b;
    }
    const auto count = static_cast<double>(wedge.steps.size());
    wedge.meanA = sumA / count;
    wedge.meanB = sumB / count;
    return wedge;
}
