#include "compare/Resample.h"

#include <cassert>

namespace {

double interpolate(double from, double to, double t) { return from + (to - from) * t; }

// Straight lines in L*a*b*, component by component.
QLLab interpolate(const QLLab& from, const QLLab& to, double t)
{
    return { interpolate(from.L, to.L, t), interpolate(from.a, to.a, t), interpolate(from.b, to.b, t) };
}

template<typename T>
std::vector<T> resample(std::span<const T> points, std::size_t count)
{
    assert(!points.empty() && count >= 2);
    const std::size_t intervals = points.size() - 1;
    std::vector<T> out;
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Position k lies at k·(n−1)/(count−1) points: whole part and
        // remainder in integers, so that every position that falls on a
        // point reads that point exactly.
        const std::size_t scaled = k * intervals;
        const std::size_t index = scaled / (count - 1);
        const std::size_t remainder = scaled % (count - 1);
        if (remainder == 0)
            out.push_back(points[index]);
        else
            out.push_back(interpolate(points[index], points[index + 1],
                static_cast<double>(remainder) / static_cast<double>(count - 1)));
    }
    return out;
}

} // namespace

std::vector<double> resampleEvenly(std::span<const double> points, std::size_t count)
{
    return resample(points, count);
}

std::vector<QLLab> resampleEvenly(std::span<const QLLab> points, std::size_t count)
{
    return resample(points, count);
}
