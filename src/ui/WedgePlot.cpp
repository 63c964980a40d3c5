/*
 * Turns a measured wedge, or a comparison of two, into plain plot data and read-out texts, without
 * drawing anything. Each plot function picks a scale, appends lines made of (tone, value) points,
 * then adds the zero line, mark and notes it needs. withKeyPlaced comes last, as it looks at the
 * finished lines and scale to choose a corner. The order of the lines counts too, since the view
 * draws them in turn and later ones cover earlier ones.
 */
#include "ui/WedgePlot.h"

#include "platform/text/CFormat.h"
#include "compare/compareWedges.h"
#include "ui/WedgeNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

using platform::Point;

namespace {

// Figures near a round value would otherwise touch the edge.
constexpr double headroom = 1.08;
// ΔL* and the tone within ±2 are within what a print varies from sheet to
// sheet; a smaller scale would make that noise look like a fault.
constexpr double smallestDeviationHalf = 2;
constexpr double smallestToneHalf = 2;
// Beyond any L*a*b* value; keeps the search finite for any input.
constexpr double largestHalf = 1e6;

const QLValueScale lightnessScale { 0, 100, 10, 25 };

template<typename... Arguments>
std::string formatted(const char* format, Arguments... arguments)
{
    return platform::text::cFormatted(format, arguments...);
}

// `value` picks the figure to plot from a step, so one loop serves L*, a*, b* and the deviation.
// The points keep the order of the steps.
template<typename Value>
std::vector<Point> stepPoints(const QLWedge& wedge, Value value)
{
    std::vector<Point> points;
    points.reserve(wedge.steps.size());
    for (const auto& step : wedge.steps)
        points.push_back({ step.tone, value(step) });
    return points;
}

std::vector<Point> tonePoints(const std::vector<double>& tones, const std::vector<double>& values)
{
    std::vector<Point> points;
    // Stops at the shorter list, so unequal lengths drop the surplus instead of reading past an
    // end.
    for (std::size_t i = 0; i < tones.size() && i < values.size(); ++i)
        points.push_back({ tones[i], values[i] });
    return points;
}

std::vector<Point> idealPoints(const QLWedge& wedge)
{
    // front() and back() need at least one step. Two points are enough for a straight line; with a
    // single step both share its tone.
    if (wedge.steps.empty())
        return {};
    return { { wedge.steps.front().tone, wedge.toneZeroL }, { wedge.steps.back().tone, wedge.darkestL } };
}

double largestToneMagnitude(const QLWedge& wedge)
{
    double largest = 0;
    // With `largest` first in the list, a NaN in a* or b* is passed over, as std::max keeps the
    // earlier value when a comparison is false.
    for (const auto& step : wedge.steps)
        largest = std::max({ largest, std::abs(step.lab.a), std::abs(step.lab.b) });
    return largest;
}

QLToneLine line(std::string key, std::vector<Point> points, QLToneInk ink)
{
    return { .key = std::move(key), .points = std::move(points), .ink = ink };
}

QLToneLine dotted(QLToneLine line)
{
    line.dots = true;
    return line;
}

// A's line in a comparison; it leaves the key to B's.
QLToneLine asA(QLToneLine line)
{
    line.dashed = true;
    line.lighter = true;
    line.dots = false;
    return line;
}

// A straight response has rounding noise for its largest departure, at
// whatever tone the noise peaks: nothing to point at below what one decimal
// shows.
bool isMarkable(double value) { return std::abs(value) >= 0.05; }

QLToneMark markOf(double tone, double value)
{
    return { { tone, value }, oneDecimal(value, QLSign::always) + " at " + tonePercent(tone) };
}

void addToneNotes(QLTonePlot& plot)
{
    plot.zeroLine = true;
    plot.upperNote = "warm: magenta, yellow";
    plot.lowerNote = "cool: green, blue";
}

// The key goes to the top corner that fewer points reach: those in the upper
// fifth of the scale within the left or right 45 % of the tones. A tie keeps
// the left.
QLTonePlot withKeyPlaced(QLTonePlot plot)
{
    // The fifth is taken from the scale, not from the data: for 0 to 100 it starts at 80, for -5
    // to 5 at 3.
    const double upper = plot.scale.maximum - (plot.scale.maximum - plot.scale.minimum) / 5;
    std::size_t left = 0;
    std::size_t right = 0;
    for (const auto& line : plot.lines) {
        for (const auto& point : line.points) {
            // Written as a negation so that a NaN value, for which the comparison is false, is
            // skipped as well.
            if (!(point.y >= upper))
                continue;
            // Each comparison adds 1 or 0. A point between 45 and 55 counts for neither side.
            left += point.x <= 45;
            right += point.x >= 55;
        }
    }
    plot.keyCorner = right < left ? QLTonePlot::KeyCorner::topRight : QLTonePlot::KeyCorner::topLeft;
    return plot;
}

std::string labFigures(double L, double a, double b)
{
    return formatted("L* %.2f  a* %.2f  b* %.2f", L, a, b);
}

} // namespace

QLValueScale symmetricRoundScale(double largest, double smallestHalf)
{
    // A NaN or infinite input counts as 0 and so ends up at `smallestHalf`. Headroom comes before
    // the clamp: 1.9 becomes 2.052, which no longer fits a half of 2 and moves on to 5, while 1.8
    // becomes 1.944 and stays at 2.
    const double wanted = std::clamp(std::isfinite(largest) ? std::abs(largest) * headroom : 0.0,
        smallestHalf, largestHalf);
    // The candidates rise 0.1, 0.2, 0.5, 1, 2, 5, 10 and so on, so the first that is not below
    // `wanted` is the smallest that fits. The loop has no end condition of its own; the clamp to
    // `largestHalf` is what ends it.
    for (double decade = 0.1;; decade *= 10) {
        for (const double mantissa : { 1.0, 2.0, 5.0 }) {
            const double half = mantissa * decade;
            if (half < wanted)
                continue;
            // The steps follow the leading digit to stay round: a half of 5 gives grid lines every
            // 1 and labels every 5, a half of 10 gives lines every 2.5 and labels every 5.
            if (mantissa == 5)
                return { -half, half, half / 5, half };
            return { -half, half, half / 4, half / 2 };
        }
    }
}

QLTonePlot wedgeLightnessPlot(const QLWedge& wedge)
{
    QLTonePlot plot { .title = "L* by tone", .scale = lightnessScale };
    QLToneLine ideal = line("straight line", idealPoints(wedge), QLToneInk::reference);
    ideal.dashed = true;
    plot.lines.push_back(std::move(ideal));
    plot.lines.push_back(dotted(line("measured", stepPoints(wedge, [](const auto& s) { return s.lab.L; }), QLToneInk::label)));
    return withKeyPlaced(std::move(plot));
}

QLTonePlot wedgeDeviationPlot(const QLWedge& wedge)
{
    QLTonePlot plot { .title = "\u0394L* from the straight line",
        .scale = symmetricRoundScale(wedge.maxDeviation, smallestDeviationHalf) };
    plot.lines.push_back(dotted(line({}, stepPoints(wedge, [](const auto& s) { return s.deviation; }), QLToneInk::label)));
    plot.zeroLine = true;
    if (!wedge.steps.empty() && isMarkable(wedge.maxDeviation))
        plot.mark = markOf(wedge.maxDeviationTone, wedge.maxDeviation);
    plot.upperNote = "lighter";
    plot.lowerNote = "darker";
    return withKeyPlaced(std::move(plot));
}

QLTonePlot wedgeTonePlot(const QLWedge& wedge)
{
    QLTonePlot plot { .title = "a* and b*", .scale = symmetricRoundScale(largestToneMagnitude(wedge), smallestToneHalf) };
    plot.lines.push_back(dotted(line("a*", stepPoints(wedge, [](const auto& s) { return s.lab.a; }), QLToneInk::aStar)));
    plot.lines.push_back(dotted(line("b*", stepPoints(wedge, [](const auto& s) { return s.lab.b; }), QLToneInk::bStar)));
    addToneNotes(plot);
    return withKeyPlaced(std::move(plot));
}

QLTonePlot wedgeComparisonLightnessPlot(const QLWedgeComparison& comparison)
{
    QLTonePlot plot { .title = "L* by tone", .scale = lightnessScale };
    // A names its own key entry here: this graph's key tells the files apart.
    QLToneLine a = asA(line("A", stepPoints(comparison.a, [](const auto& s) { return s.lab.L; }), QLToneInk::label));
    plot.lines.push_back(std::move(a));
    plot.lines.push_back(dotted(line("B", stepPoints(comparison.b, [](const auto& s) { return s.lab.L; }), QLToneInk::label)));
    return withKeyPlaced(std::move(plot));
}

QLTonePlot wedgeComparisonDeltaPlot(const QLWedgeComparison& comparison)
{
    QLTonePlot plot { .title = "\u0394L* B \u2212 A",
        .scale = symmetricRoundScale(comparison.maxDeltaL, smallestDeviationHalf) };
    plot.lines.push_back(line({}, tonePoints(comparison.tones, comparison.deltaL), QLToneInk::label));
    plot.zeroLine = true;
    if (!comparison.tones.empty() && isMarkable(comparison.maxDeltaL))
        plot.mark = markOf(comparison.at, comparison.maxDeltaL);
    plot.upperNote = "B lighter";
    plot.lowerNote = "B darker";
    return withKeyPlaced(std::move(plot));
}

QLTonePlot wedgeComparisonTonePlot(const QLWedgeComparison& comparison)
{
    // One scale has to hold both wedges, or the one with the stronger tone would run flat along
    // the edge of the plot.
    const double largest = std::max(largestToneMagnitude(comparison.a), largestToneMagnitude(comparison.b));
    QLTonePlot plot { .title = "a* and b*", .scale = symmetricRoundScale(largest, smallestToneHalf) };
    // A's two lines carry no key, so each ink is named once, by B's lines, which follow and are
    // drawn on top.
    plot.lines.push_back(asA(line({}, stepPoints(comparison.a, [](const auto& s) { return s.lab.a; }), QLToneInk::aStar)));
    plot.lines.push_back(asA(line({}, stepPoints(comparison.a, [](const auto& s) { return s.lab.b; }), QLToneInk::bStar)));
    plot.lines.push_back(dotted(line("a*", stepPoints(comparison.b, [](const auto& s) { return s.lab.a; }), QLToneInk::aStar)));
    plot.lines.push_back(dotted(line("b*", stepPoints(comparison.b, [](const auto& s) { return s.lab.b; }), QLToneInk::bStar)));
    addToneNotes(plot);
    return withKeyPlaced(std::move(plot));
}

std::vector<QLToneReadout> wedgeReadouts(const QLWedge& wedge)
{
    std::vector<QLToneReadout> readouts;
    readouts.reserve(wedge.steps.size());
    for (const auto& step : wedge.steps) {
        // Gives three lines of text, such as "Tone 50.0 %", "L* 52.30  a* 1.20  b* -0.40" and "ΔL*
        // -1.25 from the straight line". Entries keep the step order, which the strip relies on
        // when it looks up a cell's text by index.
        readouts.push_back({ step.tone,
            formatted("Tone %.1f %%\n", step.tone) + labFigures(step.lab.L, step.lab.a, step.lab.b)
                + formatted("\n\u0394L* %+.2f from the straight line", step.deviation) });
    }
    return readouts;
}

std::vector<QLToneReadout> wedgeComparisonReadouts(const QLWedgeComparison& comparison)
{
    std::vector<QLToneReadout> readouts;
    if (comparison.a.steps.empty() || comparison.b.steps.empty())
        return readouts;
    readouts.reserve(comparison.tones.size());
    for (const double tone : comparison.tones) {
        // Both wedges are read at the same tone, so the difference below compares like with like
        // even where their steps lie at different tones.
        const QLLab a = wedgeLabAt(comparison.a, tone);
        const QLLab b = wedgeLabAt(comparison.b, tone);
        readouts.push_back({ tone,
            formatted("Tone %.1f %%\n", tone) + "A  " + labFigures(a.L, a.a, a.b) + "\nB  " + labFigures(b.L, b.a, b.b)
                + formatted("\nB \u2212 A  \u0394L* %+.2f  \u0394a* %+.2f  \u0394b* %+.2f", b.L - a.L, b.a - a.a, b.b - a.b) });
    }
    return readouts;
}

const QLToneReadout* nearestReadout(std::span<const QLToneReadout> readouts, double tone)
{
    const QLToneReadout* nearest = nullptr;
    for (const auto& readout : readouts) {
        // The strict comparison keeps the earlier of two equally near, so 45 between 40 and 50
        // gives 40 when the tones rise. The pointer leads into the caller's storage and is good
        // only while that lives.
        if (!nearest || std::abs(readout.tone - tone) < std::abs(nearest->tone - tone))
            nearest = &readout;
    }
    return nearest;
}
