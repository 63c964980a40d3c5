/*
 * Reads two wedges at the same whole percents and subtracts A's colour from B's, using a linear
 * lookup of one wedge's colour at a tone. Both the lookup's binary search and the range of common
 * tones rely on steps sorted by ascending tone.
 */
#include "compare/compareWedges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

QLLab wedgeLabAt(const QLWedge& wedge, double tone)
{
    const auto& steps = wedge.steps;
    const auto after = std::lower_bound(steps.begin(), steps.end(), tone,
        [](const QLWedgeStep& step, double value) { return step.tone < value; });
    // Covers a tone at or below the first step, and keeps the step back to `before` from leaving
    // the list.
    if (after == steps.begin())
        return after->lab;
    if (after == steps.end())
        return steps.back().lab;
    const auto before = after - 1;
    // The search leaves `before` strictly below the tone and `after` at or above it, so the
    // divisor is positive even where steps share a tone. Steps at 20 and 30 read at 25 give t =
    // 0.5.
    const double t = (tone - before->tone) / (after->tone - before->tone);
    const auto mix = [t](double x, double y) { return x + t * (y - x); };
    return { mix(before->lab.L, after->lab.L), mix(before->lab.a, after->lab.a), mix(before->lab.b, after->lab.b) };
}

std::optional<QLWedgeComparison> compareWedges(const QLWedge& a, const QLWedge& b)
{
    if (a.steps.empty() || b.steps.empty())
        return std::nullopt;
    // Tones are 0 to 100 %; held there all the same, so that the loop is
    // bounded by the whole percents of that range whatever a wedge holds.
    const auto clampedTone = [](double tone) { return std::clamp(tone, 0.0, 100.0); };
    // Rounding inwards stays within both wedges: starts at 0 and 2.5 give 3, ends at 97.5 and 100
    // give 97, and so 95 tones.
    const double low = std::ceil(clampedTone(std::max(a.steps.front().tone, b.steps.front().tone)));
    const double high = std::floor(clampedTone(std::min(a.steps.back().tone, b.steps.back().tone)));
    // Negated so that a NaN bound would also end here, before the cast to int.
    if (!(low <= high))
        return std::nullopt;

    QLWedgeComparison comparison { a, b };
    const auto count = static_cast<int>(high - low) + 1;
    comparison.tones.reserve(count);
    comparison.deltaL.reserve(count);
    comparison.deltaA.reserve(count);
    comparison.deltaB.reserve(count);
    double sumA = 0;
    double sumB = 0;
    for (int i = 0; i < count; ++i) {
        const double tone = low + i;
        const QLLab inA = wedgeLabAt(a, tone);
        const QLLab inB = wedgeLabAt(b, tone);
        const double deltaL = inB.L - inA.L;
        comparison.tones.push_back(tone);
        comparison.deltaL.push_back(deltaL);
        comparison.deltaA.push_back(inB.a - inA.a);
        comparison.deltaB.push_back(inB.b - inA.b);
        // Larger by more than rounding, so that the lower tone keeps a tie.
        if (comparison.tones.size() == 1 || std::abs(deltaL) > std::abs(comparison.maxDeltaL) + kSameLightnessChange) {
            comparison.maxDeltaL = deltaL;
            comparison.at = tone;
        }
        sumA += inB.a - inA.a;
        sumB += inB.b - inA.b;
    }
    comparison.meanDeltaA = sumA / count;
    comparison.meanDeltaB = sumB / count;
    return comparison;
}
