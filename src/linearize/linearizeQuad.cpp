#include "linearize/linearizeQuad.h"

#include "linearize/Correction.h"
#include "linearize/ResponseModel.h"
#include "linearize/Smoothing.h"
#include "platform/text/CFormat.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr std::size_t kMinimumSteps = 5;
constexpr double kFullScale = 65535;
// Four model inputs to each of the .quad's, so that the remap sees what the
// inks do between their values.
constexpr std::size_t kFineFactor = 4;
constexpr std::size_t kFineCount = (QLLinearization::inputCount - 1) * kFineFactor + 1;
// A wedge this close to its line is straight: its curves are left as they
// are rather than bent by what the model reads between the steps.
constexpr double kStraight = 0.05;
// Tones closer than this to 0 or 100 % count as those ends.
constexpr double kToneSlack = 1e-6;
// A rise or a flat stretch counts from these sizes, and never within the
// measurement's own scatter.
constexpr double kLeastReversal = 0.3;
constexpr double kFlatSlopeShare = 0.2;
constexpr double kLeastFlatSpan = 5;
constexpr double kLargestL = 110;

// "65 %", "97.5 %".
std::string percent(double tone)
{
    std::string result = platform::text::cFormatted("%.1f", tone);
    if (result.size() > 2 && result.ends_with(".0"))
        result.resize(result.size() - 2);
    return result + " %";
}

// With a true minus sign, as the report's other figures have it.
std::string oneDecimal(double value)
{
    const std::string text = platform::text::cFormatted("%.1f", std::abs(value));
    return (value < 0 && text != "0.0" ? "\u2212" : "") + text;
}

QLDeltaSummary summarise(std::span<const double> inputs, std::span<const double> deltas)
{
    QLDeltaSummary summary;
    double sum = 0;
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        sum += std::abs(deltas[i]);
        if (std::abs(deltas[i]) > std::abs(summary.maxDeltaL) + 1e-9) {
            summary.maxDeltaL = deltas[i];
            summary.at = inputs[i];
        }
    }
    summary.meanDeltaL = deltas.empty() ? 0 : sum / static_cast<double>(deltas.size());
    return summary;
}

std::optional<std::string> refusalOf(const QLQuadFile& quad, const QLWedge& wedge)
{
    if (wedge.steps.size() < kMinimumSteps)
        return "the wedge has " + std::to_string(wedge.steps.size()) + " steps; at least 5 are needed";
    for (const auto& curve : quad.curves) {
        if (curve.size() != QLLinearization::inputCount)
            return std::string("a curve does not hold 256 values");
        if (!std::all_of(curve.begin(), curve.end(), [](double v) { return v >= 0 && v <= kFullScale; }))
            return std::string("the curves hold values outside 0 to 65535");
    }
    if (quad.curves.empty()
        || std::all_of(quad.curves.begin(), quad.curves.end(),
            [](const QLCurve& curve) { return std::all_of(curve.begin(), curve.end(), [](double v) { return v == 0; }); }))
        return std::string("the curves print no ink");
    // L* runs from 0 to 100; a fluorescent paper measured against D50 may
    // pass 100 a little, nothing real passes 110.
    if (!std::all_of(wedge.steps.begin(), wedge.steps.end(),
            [](const QLWedgeStep& step) { return step.lab.L >= 0 && step.lab.L <= kLargestL; }))
        return std::string("the wedge holds L* values outside 0 to 110");
    const double first = wedge.steps.front().tone;
    const double last = wedge.steps.back().tone;
    if (std::abs(first) > kToneSlack || std::abs(last - 100) > kToneSlack)
        return "the wedge runs from " + percent(first) + " to " + percent(last) + "; a correction needs 0 to 100 %";
    if (!(wedge.steps.back().lab.L < wedge.steps.front().lab.L))
        return std::string("the wedge's last step is not darker than its paper");
    return std::nullopt;
}

// Rises of the smoothed response beyond its scatter: one warning a rise.
void warnOfReversals(const std::vector<double>& inputs, const std::vector<double>& smoothed, double scatter,
    std::vector<std::string>& warnings)
{
    const double least = std::max(kLeastReversal, 2 * scatter);
    std::size_t i = 0;
    while (i + 1 < inputs.size()) {
        if (!(smoothed[i + 1] > smoothed[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end + 1 < inputs.size() && smoothed[end + 1] > smoothed[end])
            ++end;
        const double rise = smoothed[end] - smoothed[i];
        if (rise >= least)
            warnings.push_back("the print gets lighter from " + percent(inputs[i]) + " to " + percent(inputs[end])
                + " (L* +" + oneDecimal(rise) + "); no remap of the input can straighten that");
        i = end;
    }
}

// Stretches of 5 % or more where the response moves at under a fifth of the
// line's pace: the correction would have to jump across them.
void warnOfFlatStretches(const std::vector<double>& inputs, const std::vector<double>& smoothed,
    std::vector<std::string>& warnings)
{
    const double pace = std::abs(smoothed.back() - smoothed.front()) / 100;
    const auto flat = [&](std::size_t i) {
        return std::abs(smoothed[i + 1] - smoothed[i]) <= kFlatSlopeShare * pace * (inputs[i + 1] - inputs[i]);
    };
    std::size_t i = 0;
    while (i + 1 < inputs.size()) {
        if (!flat(i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end + 1 < inputs.size() && flat(end))
            ++end;
        if (inputs[end] - inputs[i] >= kLeastFlatSpan)
            warnings.push_back("the print hardly changes from " + percent(inputs[i]) + " to " + percent(inputs[end])
                + " (L* " + oneDecimal(smoothed[end] - smoothed[i]) + "); the correction is limited there");
        i = end;
    }
}

void warnOfEarlyDarkest(const std::vector<double>& inputs, const std::vector<double>& lightness, double scatter,
    std::vector<std::string>& warnings)
{
    const auto darkest = std::min_element(lightness.begin(), lightness.end());
    const double margin = lightness.back() - *darkest;
    if (darkest + 1 != lightness.end() && margin > 2 * scatter)
        warnings.push_back("the darkest step is at " + percent(inputs[static_cast<std::size_t>(darkest - lightness.begin())])
            + ", " + oneDecimal(margin) + " L* darker than the last; the line still ends at the last");
}

} // namespace

QLLinearizationOutcome linearizeQuad(const QLQuadFile& quad, const QLWedge& wedge)
{
    if (auto refusal = refusalOf(quad, wedge))
        return { std::nullopt, *refusal };

    QLLinearization result;
    std::vector<double> deviations;
    for (const auto& step : wedge.steps) {
        result.stepInputs.push_back(step.tone);
        result.measuredL.push_back(step.lab.L);
        result.targetL.push_back(step.lab.L - step.deviation);
        deviations.push_back(step.deviation);
    }
    result.before = summarise(result.stepInputs, deviations);

    const InkAmounts inks(quad);
    const ResponseModel model(inks, result.stepInputs, result.measuredL);
    result.scatterL = model.scatter();

    const std::vector<double> fine = evenInputs(kFineCount);
    std::vector<double> smoothed(kFineCount);
    for (std::size_t i = 0; i < kFineCount; ++i)
        smoothed[i] = model.smoothedAt(fine[i]);
    const bool straight = std::all_of(deviations.begin(), deviations.end(), [](double d) { return std::abs(d) <= kStraight; });
    const double spacing = 100.0 / static_cast<double>(result.stepInputs.size() - 1);
    const double pace = std::abs(result.measuredL.front() - result.measuredL.back()) / 100;
    // The line runs between the smoothed paper and last step, as measured
    // where the wedge is exact, and never from a reversal's pooled mean.
    const std::vector<double>& smoothedSteps = model.smoothedSteps();
    double steepest = 0;
    for (std::size_t i = 1; i < smoothedSteps.size(); ++i)
        steepest = std::max(steepest,
            (smoothedSteps[i - 1] - smoothedSteps[i]) / (result.stepInputs[i] - result.stepInputs[i - 1]));
    const QLSlopeLimits limits = slopeLimitsFor(model.scatter(), pace, spacing, steepest);
    const std::vector<double> fineCorrection
        = straight ? fine : correctionFor(smoothed, smoothedSteps.front(), smoothedSteps.back(), limits);
    for (std::size_t i = 0; i < QLLinearization::inputCount; ++i)
        result.correction.push_back(fineCorrection[i * kFineFactor]);

    result.curves = straight ? quad : applyCorrection(quad, result.correction);

    // What the next wedge is expected to show: the measured response through
    // C, against the line between its ends, which C keeps.
    const double paperL = result.measuredL.front();
    const double lastL = result.measuredL.back();
    const auto lineAt = [&](double input) { return paperL + (lastL - paperL) * input / 100; };
    const std::vector<double> inputs = evenInputs(QLLinearization::inputCount);
    for (std::size_t i = 0; i < QLLinearization::inputCount; ++i) {
        result.responseL.push_back(model.measuredAt(inputs[i]));
        result.predictedResponseL.push_back(model.measuredAt(result.correction[i]));
        result.lineL.push_back(lineAt(inputs[i]));
    }
    std::vector<double> predictedDeltas;
    for (double input : result.stepInputs) {
        const double corrected = straight ? input : interpolate(fine, fineCorrection, input);
        result.predictedL.push_back(model.measuredAt(corrected));
        predictedDeltas.push_back(result.predictedL.back() - lineAt(input));
    }
    result.predicted = summarise(result.stepInputs, predictedDeltas);

    // Judged on the steps as measured: a wedge of few steps looks rough to
    // the scatter estimate and would be smoothed flat; the thresholds keep
    // the noise of many steps from counting.
    warnOfReversals(result.stepInputs, result.measuredL, model.scatter(), result.warnings);
    warnOfFlatStretches(result.stepInputs, result.measuredL, result.warnings);
    warnOfEarlyDarkest(result.stepInputs, result.measuredL, model.scatter(), result.warnings);
    return { std::move(result), {} };
}
