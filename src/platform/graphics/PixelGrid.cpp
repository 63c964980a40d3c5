/*
 * Takes coordinates into device space, rounds them there to a whole pixel boundary and brings them
 * back. Points and rectangle edges go through the same rounding, so edges that meet still meet
 * afterwards.
 */
#include "platform/graphics/PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double snap(double value, double scale, double offset)
{
    // A zero or NaN scale cannot be divided back out, so the value stays as it is.
    if (!(std::abs(scale) > 0) || !std::isfinite(value))
        return value;
    // With scale 2 and offset 0.5, 1.1 becomes 2.7, rounds to 3 and returns as 1.25.
    return (std::round(value * scale + offset) - offset) / scale;
}

} // namespace

double PixelGrid::pixelLength() const
{
    const double smaller = std::min(std::abs(scaleX), std::abs(scaleY));
    return smaller > 0 && std::isfinite(smaller) ? 1 / smaller : 1;
}

double PixelGrid::snapX(double x) const { return snap(x, scaleX, offsetX); }

double PixelGrid::snapY(double y) const { return snap(y, scaleY, offsetY); }

Rect PixelGrid::snapped(Rect rect) const
{
    const double left = snapX(rect.minX());
    const double right = snapX(rect.maxX());
    const double bottom = snapY(rect.minY());
    const double top = snapY(rect.maxY());
    // A flipped axis swaps which edge is which.
    return { std::min(left, right), std::min(bottom, top), std::abs(right - left), std::abs(top - bottom) };
}

} // namespace platform
