/*
 * Simulates a printer with several inks: curves are sampled at an input, each ink's amount becomes
 * a density, and the sum, held under a ceiling, becomes L*. makePrinter and makeCurveSet both work
 * from a CurveSetShape, and the curves are partly linearized against the very printer that shape
 * gives. printWedge turns prints into a measured wedge, from which commonOnePass corrects the
 * curves, while largestDeparture tells how far a print strays from a straight line in L*. Random
 * values come from explicitly seeded Draw objects, so adding or reordering draws changes the
 * results that follow.
 */
#include "linearize/PrinterModel.h"

#include "measurement/analyseWedge.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>
#include <random>

namespace test {

namespace {

constexpr double kFullScale = 65535;

// CIE L* from relative luminance Y (0 to 1) and back.
double lightnessOfY(double Y)
{
    constexpr double epsilon = 216.0 / 24389;
    constexpr double kappa = 24389.0 / 27;
    return Y > epsilon ? 116 * std::cbrt(Y) - 16 : kappa * Y;
}

double yOfLightness(double L)
{
    constexpr double kappa = 24389.0 / 27;
    // L* 8 is the same joint as epsilon in lightnessOfY (216/24389 * 24389/27 = 8), so the two
    // functions undo each other on both sides of it.
    return L > 8 ? std::pow((L + 16) / 116, 3) : L / kappa;
}

// Goes from 0 to 1 with zero slope at both ends. The clamp lets callers pass positions beyond
// either end, which simply hold the end value.
double smoothStep(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// Uniform in [low, high), the same on every platform.
class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    double uniform(double low, double high)
    {
        // The top 53 of the 64 random bits, scaled by 2^-53, fit a double exactly and stay below
        // 1.
        return low + (high - low) * static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    }
    // Box–Muller, so that no library's normal distribution decides the runs.
    double normal()
    {
        // The lower bound keeps log away from 0. Each call takes two values from the engine, so it
        // moves the sequence on by two.
        const double u = uniform(1e-12, 1);
        const double v = uniform(0, 1);
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    }

private:
    std::mt19937_64 m_engine;
};

constexpr std::array<const char*, 10> kInkNames { "K", "C", "M", "Y", "LC", "LM", "LK", "LLK", "V", "LV" };
// Where the darkest, next darkest, … inks sit among the channels.
constexpr std::array<std::size_t, 10> kChannelOfRank { 0, 6, 7, 1, 4, 2, 5, 3, 8, 9 };

// Keeps the channels that exist among `inks`, darkest first, cuts them to `active` and reverses
// them. With 4 inks and 2 active, 0, 1, 2, 3 is cut to 0, 1 and returned as 1, 0. `active` must
// not exceed `inks`, or resize would pad with channel 0.
std::vector<std::size_t> channelsOfRanks(int inks, int active)
{
    std::vector<std::size_t> channels;
    for (std::size_t channel : kChannelOfRank) {
        if (channel < static_cast<std::size_t>(inks))
            channels.push_back(channel);
    }
    channels.resize(static_cast<std::size_t>(active));
    // Lightest first.
    std::reverse(channels.begin(), channels.end());
    return channels;
}

double amountAt(double input, double start, double peakAt, double fallEnd, double peak, double rest, bool darkest)
{
    if (input <= start)
        return 0;
    // The darkest ink climbs all the way to input 100 and ignores peakAt, fallEnd and rest. From
    // start 0 with peak 0.95, input 50 gives 0.95 * 0.5^1.25, about 0.40.
    if (darkest)
        return peak * std::pow((input - start) / (100 - start), 1.25);
    if (input <= peakAt)
        return peak * std::pow(smoothStep((input - start) / (peakAt - start)), 0.85);
    // Past fallEnd the clamp in smoothStep holds the amount at `rest`.
    return peak - (peak - rest) * smoothStep((input - peakAt) / (fallEnd - peakAt));
}

double curveAt(const std::vector<double>& curve, double input)
{
    const double position = std::clamp(input, 0.0, 100.0) / 100 * 255;
    // Stopping at 254 keeps lower + 1 inside the 256 entries: input 100 gives position 255, so t
    // becomes 1 and the last entry is returned.
    const auto lower = std::min<std::size_t>(static_cast<std::size_t>(position), 254);
    const double t = position - static_cast<double>(lower);
    return curve[lower] + (curve[lower + 1] - curve[lower]) * t;
}

// remap[i] is the input, in percent, at which new entry i reads the old curve. All inks share it,
// so they move together.
QLQuadFile remapped(const QLQuadFile& quad, const std::vector<double>& remap)
{
    QLQuadFile result = quad;
    for (std::size_t k = 0; k < quad.curves.size(); ++k) {
        for (std::size_t i = 0; i < 256; ++i)
            result.curves[k][i] = std::round(curveAt(quad.curves[k], remap[i]));
    }
    return result;
}

} // namespace

// What a curve maker does for a printer it has measured, done a `share` of
// the way: the ideal remap, without limits, mixed with the identity.
QLQuadFile partlyLinearized(const QLQuadFile& quad, const SimulatedPrinter& printer, double share)
{
    // 1021 is 4 * 255 + 1, so each of the 256 curve inputs falls on a point of this grid.
    constexpr int fine = 1021;
    std::vector<double> inputs(fine);
    std::vector<double> darkest(fine);
    double running = 1e9;
    for (int i = 0; i < fine; ++i) {
        inputs[static_cast<std::size_t>(i)] = 100.0 * i / (fine - 1);
        // The running minimum removes any place where the print gets lighter again, and the tiny
        // slope on the next line makes the values strictly fall. Without both, the division by a
        // difference of neighbours below could be by zero.
        running = std::min(running, printer.print(quad, inputs[static_cast<std::size_t>(i)]));
        darkest[static_cast<std::size_t>(i)] = running - 1e-9 * i;
    }
    std::vector<double> remap(256);
    for (std::size_t i = 0; i < 256; ++i) {
        const double x = 100.0 * static_cast<double>(i) / 255;
        // The aim is a straight line in L* from the first print to the last; the search then finds
        // the grid interval where the printer reaches it.
        const double target = darkest.front() + (darkest.back() - darkest.front()) * x / 100;
        std::size_t j = 1;
        while (j + 1 < static_cast<std::size_t>(fine) && darkest[j] > target)
            ++j;
        const double t = (darkest[j - 1] - target) / (darkest[j - 1] - darkest[j]);
        const double ideal = std::clamp(inputs[j - 1] + (inputs[j] - inputs[j - 1]) * t, 0.0, 100.0);
        // With x 40, ideal 30 and share 0.6 the entry reads the old curve at 34.
        remap[i] = x + share * (ideal - x);
    }
    // Pinning the ends keeps each curve's first and last entries, and with them the lightest and
    // darkest prints.
    remap.front() = 0;
    remap.back() = 100;
    return remapped(quad, remap);
}

double SimulatedPrinter::lightness(std::span<const double> amounts) const
{
    double density = 0;
    for (std::size_t k = 0; k < amounts.size() && k < inks.size(); ++k) {
        const SimulatedInk& ink = inks[k];
        const double v = std::clamp(amounts[k], 0.0, 1.0);
        // Dot gain is largest at half coverage and vanishes at 0 and 1: a gain of 0.2 turns 0.5
        // into 0.55.
        const double coverage = v + ink.dotGain * v * (1 - v);
        // The divisor scales the curve so that full coverage gives exactly ink.density. A
        // saturation of 0 would make this 0/0, even for an unused ink.
        density += ink.density * (1 - std::exp(-ink.saturation * coverage)) / (1 - std::exp(-ink.saturation));
    }
    // Small sums pass almost unchanged while large ones approach densityCap: a cap of 3 turns a
    // sum of 3 into about 1.9.
    const double held = densityCap * (1 - std::exp(-density / densityCap));
    // Density divides the paper's luminance by a power of ten, so no ink gives back paperL. On
    // paper of L* 95, a held density of 1 prints about 35.5.
    return lightnessOfY(yOfLightness(paperL) * std::pow(10.0, -held));
}

double SimulatedPrinter::print(const QLQuadFile& quad, double input) const
{
    std::vector<double> amounts;
    const double position = std::clamp(input, 0.0, 100.0) / 100 * 255;
    const auto lower = std::min<std::size_t>(static_cast<std::size_t>(position), 254);
    const double t = position - static_cast<double>(lower);
    for (const auto& curve : quad.curves)
        amounts.push_back((curve[lower] + (curve[lower + 1] - curve[lower]) * t) / kFullScale);
    return lightness(amounts);
}

// Inks are placed lightest first, and channels that are not active keep their 256 zeros.
// `shape.inks` can be at most 10, the length of kInkNames.
QLQuadFile makeCurveSet(const CurveSetShape& shape)
{
    Draw draw(shape.seed);
    QLQuadFile quad;
    quad.headerLine = "## QuadToneRIP ";
    for (int k = 0; k < shape.inks; ++k) {
        quad.headerLine += (k ? "," : "") + std::string(kInkNames[static_cast<std::size_t>(k)]);
        quad.inkNames.push_back(kInkNames[static_cast<std::size_t>(k)]);
        quad.curves.emplace_back(256, 0.0);
    }
    const std::vector<std::size_t> channels = channelsOfRanks(shape.inks, shape.activeInks);
    const int m = shape.activeInks;
    std::vector<double> peaks(static_cast<std::size_t>(m));
    // Sets no peak for the darkest ink, whose entry stays 0 because amountAt does not use it.
    for (int r = 0; r + 1 < m; ++r)
        peaks[static_cast<std::size_t>(r)] = shape.firstInput
            + (100 - shape.firstInput) * 0.85 * std::pow((r + 1.0) / m, shape.bend) * draw.uniform(0.9, 1.05);
    for (int r = 0; r < m; ++r) {
        const auto rank = static_cast<std::size_t>(r);
        const bool darkest = r == m - 1;
        // Each later ink starts 45 to 65 percent of the way to the previous ink's peak, so that
        // neighbours overlap.
        const double start = r == 0 ? shape.firstInput
                                    : shape.firstInput + (peaks[rank - 1] - shape.firstInput) * draw.uniform(0.45, 0.65);
        const double nextPeak = darkest || r + 2 >= m ? 100 : peaks[rank + 1];
        // A peak at 40, the next at 70 and a sharpness of 1.2 end the fall at 40 + 30 * 1.6 / 1.2
        // = 80.
        const double fallEnd = std::min(100.0, peaks[rank] + (nextPeak - peaks[rank]) * 1.6 / shape.fallSharpness);
        const double peak = darkest ? shape.limit : shape.peak * draw.uniform(0.85, 1.15);
        auto& curve = quad.curves[channels[rank]];
        for (std::size_t i = 0; i < 256; ++i) {
            const double input = 100.0 * static_cast<double>(i) / 255;
            const double amount = amountAt(input, start, peaks[rank], fallEnd, peak, peak * (1 - shape.fallAway), darkest);
            curve[i] = std::round(std::clamp(amount, 0.0, 1.0) * kFullScale);
        }
    }
    // makePrinter depends on the shape alone, so a caller who passes the same shape gets the
    // printer these curves were adjusted for.
    return partlyLinearized(quad, makePrinter(shape), shape.calibrated);
}

SimulatedPrinter makePrinter(const CurveSetShape& shape)
{
    Draw draw(shape.seed * 7919 + 17);
    SimulatedPrinter printer;
    printer.paperL = draw.uniform(93, 97);
    printer.densityCap = draw.uniform(2.6, 3.2);
    printer.inks.resize(static_cast<std::size_t>(shape.inks));
    const std::vector<std::size_t> channels = channelsOfRanks(shape.inks, shape.activeInks);
    double density = draw.uniform(1.6, 2.0);
    // Runs from the darkest ink to the lightest, each 0.4 to 0.6 times as dense as the one before.
    // The braces evaluate left to right, which fixes the order of the draws.
    for (std::size_t r = channels.size(); r-- > 0;) {
        printer.inks[channels[r]] = { density, draw.uniform(0.08, 0.3), draw.uniform(0.5, 1.6) };
        density *= draw.uniform(0.4, 0.6);
    }
    return printer;
}

// Rows fill CurveSetShape by position, so its fields cannot be reordered without changing them
// too.
std::vector<CurveSetShape> judgedCurveSets()
{
    return {
        { "one_ink_ramp", 1, 1, 0, 0, 0, 0.95, 1.1, 1, 11, 0.6 },
        { "one_ink_of_four_with_flat_highlights", 4, 1, 4, 0, 0, 0.8, 0.9, 1, 12, 0.8 },
        { "two_inks", 4, 2, 0, 0.7, 0.55, 0.85, 1, 1, 13, 0.7 },
        { "three_inks_falling_away", 8, 3, 0, 1.0, 0.5, 0.9, 1, 1.2, 14, 0.75 },
        { "three_inks_kept", 8, 3, 1, 0.3, 0.4, 0.9, 1.2, 1, 15, 0.5 },
        { "four_inks", 8, 4, 0, 0.85, 0.5, 0.85, 0.9, 1, 16, 0.8 },
        { "five_inks_late", 8, 5, 2, 0.8, 0.55, 0.9, 1.3, 1, 17, 0.65 },
        { "six_inks", 10, 6, 0, 0.9, 0.45, 0.95, 1, 1.1, 18, 0.7 },
        { "seven_inks_early", 10, 7, 0, 0.75, 0.5, 0.85, 0.8, 1, 19, 0.85 },
        { "eight_inks", 10, 8, 1, 0.85, 0.5, 0.9, 1, 1, 20, 0.6 },
        { "nine_inks", 10, 9, 0, 0.9, 0.45, 0.9, 1.1, 1.2, 21, 0.75 },
        { "ten_inks", 10, 10, 0, 0.8, 0.5, 0.9, 1, 1, 22, 0.7 },
    };
}

// Prints each input as a neutral patch, with `noise` as the standard deviation in L*. The inputs
// must form a wedge that analyseWedge accepts, since its result is dereferenced.
QLWedge printWedge(const SimulatedPrinter& printer, const QLQuadFile& quad, std::span<const double> inputs,
    double noise, std::uint64_t seed)
{
    Draw draw(seed);
    QLMeasurementFile file;
    file.format = "CGATS.17";
    file.deviceFields = { "GRAY" };
    for (double input : inputs) {
        const double L = printer.print(quad, input) + noise * draw.normal();
        file.patches.push_back({ std::nullopt, { input }, { L, 0, 0 } });
    }
    const auto wedge = analyseWedge(file);
    assert(wedge);
    return *wedge;
}

double largestDeparture(const SimulatedPrinter& printer, const QLQuadFile& quad)
{
    const double first = printer.print(quad, 0);
    const double last = printer.print(quad, 100);
    double largest = 0;
    for (int i = 0; i < 256; ++i) {
        const double input = 100.0 * i / 255;
        // With ends at L* 95 and 15 the line passes 55 at input 50, so a print of 60 there counts
        // as 5.
        largest = std::max(largest, std::abs(printer.print(quad, input) - (first + (last - first) * input / 100)));
    }
    return largest;
}

// `count` must be at least 2, as the steps divide by count - 1; 21 gives 0, 5, ..., 100.
std::vector<double> evenSteps(int count)
{
    std::vector<double> inputs;
    for (int i = 0; i < count; ++i)
        inputs.push_back(100.0 * i / (count - 1));
    return inputs;
}

// 25 steps: 2.5 apart below 10 and above 90, 5 apart between.
std::vector<double> unevenSteps()
{
    std::vector<double> inputs { 0, 2.5, 5, 7.5 };
    for (int tone = 10; tone <= 90; tone += 5)
        inputs.push_back(tone);
    for (double tone : { 92.5, 95.0, 97.5, 100.0 })
        inputs.push_back(tone);
    return inputs;
}

// Inverts the measured response in one pass. The first and last steps serve as paper and darkest,
// and their L* must differ.
QLQuadFile commonOnePass(const QLQuadFile& quad, const QLWedge& wedge)
{
    const double paper = wedge.steps.front().lab.L;
    const double darkest = wedge.steps.back().lab.L;
    struct Point {
        double place;
        double input;
        double weight;
    };
    std::vector<Point> points;
    // With paper 95 and darkest 15, a step of tone 20 measured at L* 71 has place 30: the new
    // curves should read the old ones at 20 for input 30.
    for (const auto& step : wedge.steps)
        points.push_back({ std::clamp(100 * (paper - step.lab.L) / (paper - darkest), 0.0, 100.0), step.tone, 1 });
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.place < b.place; });
    // Monotone: pool adjacent violators of the inputs in the order of the places.
    std::vector<Point> pooled;
    for (const Point& point : points) {
        pooled.push_back(point);
        // A merged point may now fall below its own predecessor, hence a loop and not a single
        // test. Inputs 10, 30, 20 become 10, 25.
        while (pooled.size() > 1 && pooled[pooled.size() - 2].input > pooled.back().input) {
            const Point last = pooled.back();
            pooled.pop_back();
            Point& before = pooled.back();
            const double weight = before.weight + last.weight;
            before = { (before.place * before.weight + last.place * last.weight) / weight,
                (before.input * before.weight + last.input * last.weight) / weight, weight };
        }
    }
    QLQuadFile corrected = quad;
    for (std::size_t k = 0; k < quad.curves.size(); ++k) {
        for (int i = 0; i < 256; ++i) {
            const double x = 100.0 * i / 255;
            double c = x;
            if (x <= pooled.front().place) {
                // Below the first place the line runs from 0 to that point; a place of 0 takes its
                // input directly, to avoid dividing by zero.
                c = pooled.front().place > 0 ? pooled.front().input * x / pooled.front().place : pooled.front().input;
            } else if (x >= pooled.back().place) {
                const double span = 100 - pooled.back().place;
                c = span > 0 ? pooled.back().input + (100 - pooled.back().input) * (x - pooled.back().place) / span : 100;
            } else {
                // x lies strictly between the end places here, so the search stops inside the list
                // with place j - 1 below x and the divisor positive.
                std::size_t j = 1;
                while (pooled[j].place < x)
                    ++j;
                const double t = (x - pooled[j - 1].place) / (pooled[j].place - pooled[j - 1].place);
                c = pooled[j - 1].input + (pooled[j].input - pooled[j - 1].input) * t;
            }
            const double position = std::clamp(c, 0.0, 100.0) / 100 * 255;
            const auto lower = std::min<std::size_t>(static_cast<std::size_t>(position), 254);
            const double f = position - static_cast<double>(lower);
            const auto& old = quad.curves[k];
            corrected.curves[k][static_cast<std::size_t>(i)] = std::round(old[lower] + (old[lower + 1] - old[lower]) * f);
        }
    }
    return corrected;
}

} // namespace test
