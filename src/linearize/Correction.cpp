#include "linearize/Correction.h"

#include "linearize/QLLinearization.h"
#include "linearize/Smoothing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kFullScale = 65535;

// The steepest C, as a multiple of the trust in the response's slope, and
// the range it is held within. Chosen on the printer model of the tests:
// 21 noisy steps stay at 6, where 8 let C follow the noise past 1.8 L*;
// noise-free or many steps reach the ceiling, which is what lets C cross a
// flat or reversing stretch before the paper's limit quickly (0.75 L* left
// at 6, 0.45 at 16; beyond 16 nothing more was gained).
constexpr double kSlopeTrust = 5;
constexpr double kSteepestAlways = 6;
constexpr double kSteepestEver = 16;
// A fall between steps may be this much steeper within them and still be
// followed. Chosen on the printer model of the tests: 0.5 to 0.9 were
// tried; from 0.7 up, 21 noisy steps no longer follow the model's reading
// of a noisy paper into the highlights (1.60 L* left at 0.1 for all,
// 1.44 at 0.7, little more above); 0.7 leaves room for a response steeper
// between steps than ours. A fixed least slope of 0.6 fails a steep set.
constexpr double kSteepnessMargin = 0.7;
constexpr double kFlattestEver = 0.1;
// Below this the scatter is the model's own miss, not the instrument's.
constexpr double kLeastScatter = 0.12;

} // namespace

QLSlopeLimits slopeLimitsFor(double scatter, double pace, double spacing, double steepest)
{
    QLSlopeLimits limits;
    limits.least = std::clamp(kSteepnessMargin * pace / std::max(steepest, 1e-9), kFlattestEver, 1.0);
    const double trust = pace / (std::max(scatter, kLeastScatter) * std::sqrt(std::max(spacing, 1e-6)));
    limits.most = std::clamp(kSlopeTrust * trust, kSteepestAlways, kSteepestEver);
    return limits;
}

std::vector<double> limitSlope(std::span<const double> correction, QLSlopeLimits limits)
{
    const std::size_t count = correction.size();
    const double step = 100.0 / static_cast<double>(count - 1);
    const double least = limits.least * step;
    const double most = limits.most * step;
    // Held within the limits going forward, C lags behind a jump; going
    // backward from 100 it runs ahead of it. Halfway between, the jump is
    // spread evenly over both sides, and the limits still hold, as they do
    // for any mean of two remaps that keep them.
    const auto forward = [&](std::span<const double> wanted, double start) {
        std::vector<double> held(count);
        held[0] = start;
        for (std::size_t i = 1; i < count; ++i)
            held[i] = std::clamp(wanted[i], held[i - 1] + least, held[i - 1] + most);
        return held;
    };
    const auto backward = [&](std::span<const double> wanted, double end) {
        std::vector<double> held(count);
        held[count - 1] = end;
        for (std::size_t i = count - 1; i-- > 0;)
            held[i] = std::clamp(wanted[i], held[i + 1] - most, held[i + 1] - least);
        return held;
    };
    const std::vector<double> lagging = forward(correction, 0);
    const std::vector<double> leading = backward(correction, 100);
    std::vector<double> middle(count);
    for (std::size_t i = 0; i < count; ++i)
        middle[i] = (lagging[i] + leading[i]) / 2;
    std::vector<double> limited = backward(forward(middle, 0), 100);
    limited.front() = 0;
    for (double& value : limited)
        value = std::clamp(value, 0.0, 100.0);
    return limited;
}

std::vector<double> correctionFor(std::span<const double> response, double start, double end, QLSlopeLimits limits)
{
    const std::size_t count = response.size();
    assert(count >= 2);
    const std::vector<double> inputs = evenInputs(count);
    std::vector<double> monotone = nonIncreasing(response);
    // A tilt far below any measurement makes flat stretches strictly
    // decreasing, so that the inverse is a function; C jumps across them
    // and the slope limit then spreads the jump.
    const double range = std::max(std::abs(monotone.front() - monotone.back()), 1e-6);
    for (std::size_t i = 0; i < count; ++i)
        monotone[i] -= range * 1e-9 * static_cast<double>(i);
    // L* along the inputs reversed is ascending: inverse by interpolation.
    std::vector<double> ascendingL(monotone.rbegin(), monotone.rend());
    std::vector<double> descendingInputs(inputs.rbegin(), inputs.rend());
    std::vector<double> correction(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double target = start + (end - start) * inputs[i] / 100;
        correction[i] = interpolate(ascendingL, descendingInputs, target);
    }
    correction.front() = 0;
    correction.back() = 100;
    return limitSlope(correction, limits);
}

QLQuadFile applyCorrection(const QLQuadFile& quad, std::span<const double> correction)
{
    QLQuadFile corrected = quad;
    for (auto& curve : corrected.curves) {
        const std::vector<double>& old = quad.curves[static_cast<std::size_t>(&curve - corrected.curves.data())];
        const std::size_t last = old.size() - 1;
        const auto oldAt = [&](double input) {
            const double position = std::clamp(input, 0.0, 100.0) / 100 * static_cast<double>(last);
            const auto lower = std::min(static_cast<std::size_t>(position), last - 1);
            const double t = position - static_cast<double>(lower);
            return old[lower] + (old[lower + 1] - old[lower]) * t;
        };
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve[i] = std::clamp(std::round(oldAt(correction[i])), 0.0, kFullScale);
        curve.front() = std::clamp(std::round(old.front()), 0.0, kFullScale);
        curve.back() = std::clamp(std::round(old.back()), 0.0, kFullScale);

        const auto peak = std::max_element(old.begin(), old.end());
        const double peakValue = std::clamp(std::round(*peak), 0.0, kFullScale);
        if (*std::max_element(curve.begin(), curve.end()) >= peakValue)
            continue;
        const double peakInput = 100.0 * static_cast<double>(peak - old.begin()) / static_cast<double>(last);
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < curve.size(); ++i) {
            if (std::abs(correction[i] - peakInput) < std::abs(correction[nearest] - peakInput))
                nearest = i;
        }
        curve[nearest] = peakValue;
    }
    return corrected;
}
