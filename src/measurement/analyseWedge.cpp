#include "measurement/analyseWedge.h"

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
// A wedge without device values is told from a chart by being near neutral.
constexpr double kNeutralChroma = 15;
// Departures closer than this are the same: a straight wedge computes ones
// of 1e-14 from rounding alone.
constexpr double kSameDeviation = 1e-9;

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

// Whether every patch names the same device fields in the same order.
bool sameFieldsEverywhere(const QLMeasurementFile& file)
{
    const auto& first = file.patches.front().device;
    return std::all_of(file.patches.begin(), file.patches.end(), [&](const QLMeasurementPatch& patch) {
        return std::equal(patch.device.begin(), patch.device.end(), first.begin(), first.end(),
            [](const QLDeviceValue& x, const QLDeviceValue& y) { return x.field == y.field; });
    });
}

// RGB grey: R = G = B on every patch. Values above 100 anywhere mean the file
// counts 0 to 255, else 0 to 100.
std::optional<std::vector<ToneOfPatch>> rgbGreyTones(const QLMeasurementFile& file)
{
    const auto& fields = file.patches.front().device;
    if (fields.size() != 3)
        return std::nullopt;
    std::size_t red = 3;
    std::size_t green = 3;
    std::size_t blue = 3;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!same(prefixOf(fields[i].field), "RGB"))
            return std::nullopt;
        const std::string_view channel = channelOf(fields[i].field);
        if (same(channel, "R"))
            red = i;
        else if (same(channel, "G"))
            green = i;
        else if (same(channel, "B"))
            blue = i;
    }
    if (red == 3 || green == 3 || blue == 3)
        return std::nullopt;

    double largest = 0;
    for (const auto& patch : file.patches) {
        const double r = patch.device[red].value;
        if (r != patch.device[green].value || r != patch.device[blue].value)
            return std::nullopt;
        largest = std::max(largest, r);
    }
    const double scale = largest > 100 ? 255 : 100;
    std::vector<ToneOfPatch> tones;
    for (const auto& patch : file.patches)
        tones.push_back({ 100 * (1 - patch.device[red].value / scale), patch.lab });
    return tones;
}

bool isOneChannelFamily(std::string_view prefix)
{
    return same(prefix, "CMYK") || same(prefix, "K") || same(prefix, "GRAY") || same(prefix, "GREY");
}

// CMYK, K or GRAY: one channel moves, every other stays within a few units.
std::optional<std::vector<ToneOfPatch>> oneChannelTones(const QLMeasurementFile& file)
{
    const auto& fields = file.patches.front().device;
    if (fields.empty())
        return std::nullopt;
    for (const auto& value : fields) {
        if (!isOneChannelFamily(prefixOf(value.field)) || !same(prefixOf(value.field), prefixOf(fields.front().field)))
            return std::nullopt;
    }
    std::optional<std::size_t> moving;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto [low, high] = std::minmax_element(file.patches.begin(), file.patches.end(),
            [i](const QLMeasurementPatch& x, const QLMeasurementPatch& y) { return x.device[i].value < y.device[i].value; });
        if (high->device[i].value - low->device[i].value <= kSteadyChannelSpan)
            continue;
        if (moving)
            return std::nullopt;
        moving = i;
    }
    if (!moving)
        return std::nullopt;
    std::vector<ToneOfPatch> tones;
    for (const auto& patch : file.patches)
        tones.push_back({ patch.device[*moving].value, patch.lab });
    return tones;
}

// No device values: a measured ramp, lightest or darkest first, near neutral;
// its patches are taken as evenly spaced tones.
std::optional<std::vector<ToneOfPatch>> lightnessRampTones(const QLMeasurementFile& file)
{
    const auto& patches = file.patches;
    const bool darkening = patches[1].lab.L < patches[0].lab.L;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const QLLab& lab = patches[i].lab;
        if (std::abs(lab.a) > kNeutralChroma || std::abs(lab.b) > kNeutralChroma)
            return std::nullopt;
        if (i > 0 && (darkening ? !(lab.L < patches[i - 1].lab.L) : !(lab.L > patches[i - 1].lab.L)))
            return std::nullopt;
    }
    const double last = static_cast<double>(patches.size() - 1);
    std::vector<ToneOfPatch> tones;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const double fromLight = darkening ? static_cast<double>(i) : last - static_cast<double>(i);
        tones.push_back({ 100 * fromLight / last, patches[i].lab });
    }
    return tones;
}

std::optional<std::vector<ToneOfPatch>> tonesOf(const QLMeasurementFile& file)
{
    if (!sameFieldsEverywhere(file))
        return std::nullopt;
    if (file.patches.front().device.empty())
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
    wedge.paperL = paper.lab.L;
    wedge.darkestL = darkest.lab.L;
    const double toneSpan = darkest.tone - paper.tone;
    wedge.maxDeviationTone = paper.tone;
    double sumA = 0;
    double sumB = 0;
    for (auto& step : wedge.steps) {
        const double ideal = wedge.paperL + (wedge.darkestL - wedge.paperL) * (step.tone - paper.tone) / toneSpan;
        step.deviation = step.lab.L - ideal;
        // Strictly larger, so that the lower tone keeps a tie.
        if (std::abs(step.deviation) > std::abs(wedge.maxDeviation) + kSameDeviation) {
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
