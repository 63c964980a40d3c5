/*
 * Builds outlines as an ordered list of elements that whoever draws the path replays from first to
 * last. The shape builders go through the same four appending methods as outside callers, and each
 * call adds one element without checking it. All three shapes run the same way round, from the
 * right side towards maxY, for sizes above zero.
 */
#include "platform/graphics/Path.h"

#include <algorithm>

namespace platform {

namespace {

// Control-point distance of a cubic Bézier quarter circle of radius 1:
// 4/3 (sqrt(2) - 1).
constexpr double kappa = 0.5522847498307936;

} // namespace

Path Path::rect(Rect rect)
{
    Path path;
    path.moveTo({ rect.minX(), rect.minY() });
    path.lineTo({ rect.maxX(), rect.minY() });
    path.lineTo({ rect.maxX(), rect.maxY() });
    path.lineTo({ rect.minX(), rect.maxY() });
    // Draws the fourth side, back to the first corner.
    path.close();
    return path;
}

Path Path::roundedRect(Rect rect, double radius)
{
    // Not std::clamp: a rectangle of negative size would give it bounds in
    // the wrong order. Negative, zero and NaN radii give square corners.
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    if (!(r > 0))
        return Path::rect(rect);
    // Each control point lies k from its curve's end, towards the corner. A 100 × 20 rectangle
    // with radius 30 gets r = 10 and k ≈ 5.52, and its vertical sides shrink to zero length.
    const double k = r * kappa;
    const double x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
    Path path;
    path.moveTo({ x0 + r, y0 });
    path.lineTo({ x1 - r, y0 });
    path.curveTo({ x1 - r + k, y0 }, { x1, y0 + r - k }, { x1, y0 + r });
    path.lineTo({ x1, y1 - r });
    path.curveTo({ x1, y1 - r + k }, { x1 - r + k, y1 }, { x1 - r, y1 });
    path.lineTo({ x0 + r, y1 });
    path.curveTo({ x0 + r - k, y1 }, { x0, y1 - r + k }, { x0, y1 - r });
    path.lineTo({ x0, y0 + r });
    path.curveTo({ x0, y0 + r - k }, { x0 + r - k, y0 }, { x0 + r, y0 });
    path.close();
    return path;
}

Path Path::ellipse(Rect rect)
{
    const double cx = rect.midX(), cy = rect.midY();
    const double rx = rect.width() / 2, ry = rect.height() / 2;
    // Scaled per axis, as the ellipse is a stretched unit circle.
    const double kx = rx * kappa, ky = ry * kappa;
    Path path;
    path.moveTo({ cx + rx, cy });
    path.curveTo({ cx + rx, cy + ky }, { cx + kx, cy + ry }, { cx, cy + ry });
    path.curveTo({ cx - kx, cy + ry }, { cx - rx, cy + ky }, { cx - rx, cy });
    path.curveTo({ cx - rx, cy - ky }, { cx - kx, cy - ry }, { cx, cy - ry });
    path.curveTo({ cx + kx, cy - ry }, { cx + rx, cy - ky }, { cx + rx, cy });
    path.close();
    return path;
}

void Path::moveTo(Point point)
{
    m_elements.push_back({ Verb::moveTo, point, {}, {} });
}

void Path::lineTo(Point point)
{
    m_elements.push_back({ Verb::lineTo, point, {}, {} });
}

void Path::curveTo(Point control1, Point control2, Point point)
{
    // The end point goes before the controls here, following Element's field order, not the
    // parameters'.
    m_elements.push_back({ Verb::curveTo, point, control1, control2 });
}

void Path::close()
{
    m_elements.push_back({ Verb::close, {}, {}, {} });
}

} // namespace platform
