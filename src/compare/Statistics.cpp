#include "compare/Statistics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

// Values this close count as equal, so that the last bits of scaling and
// interpolation do not choose among changes that are the same to a person
// (16-bit curves resolve 0.0015 percentage points).
constexpr double equalWithin = 1e-9;

template<typename Key>
std::size_t indexOfLargestKey(std::span<const double> values, Key key)
{
    std::size_t best = 0;
    bool found = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double value = key(values[i]);
        if (std::isnan(value))
            continue;
        const double bestValue = key(values[best]);
        if (!found || value > bestValue + equalWithin * std::max(1.0, std::fabs(bestValue))) {
            best = i;
            found = true;
        }
    }
    return best;
}

} // namespace

std::size_t indexOfLargestMagnitude(std::span<const double> values)
{
    return indexOfLargestKey(values, [](double value) { return std::fabs(value); });
}

std::size_t indexOfLargest(std::span<const double> values)
{
    return indexOfLargestKey(values, [](double value) { return value; });
}

double meanAbsolute(std::span<const double> values)
{
    assert(!values.empty());
    double sum = 0;
    for (const double value : values)
        sum += std::fabs(value);
    return sum / static_cast<double>(values.size());
}

double mean(std::span<const double> values)
{
    assert(!values.empty());
    double sum = 0;
    for (const double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

double nearestRank95thPercentile(std::span<const double> values)
{
    assert(!values.empty());
    const std::size_t n = values.size();
    // ⌈0.95·n⌉ = ⌈95·n/100⌉, in integers.
    const std::size_t rank = (95 * n + 99) / 100;
    std::vector<double> sorted(values.begin(), values.end());
    // A strict weak order even with NaN: every NaN after every number.
    const auto ascending = [](double x, double y) { return !std::isnan(x) && (std::isnan(y) || x < y); };
    const auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(sorted.begin(), nth, sorted.end(), ascending);
    return *nth;
}
