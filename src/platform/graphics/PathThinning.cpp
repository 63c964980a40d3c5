#include "platform/graphics/PathThinning.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

struct Vector {
    double x = 0;
    double y = 0;
};

double cross(Vector a, Vector b) { return a.x * b.y - a.y * b.x; }
double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y; }

// One straight run from a kept point (the anchor). The directions from the
// anchor that pass within the tolerance of every point since narrow to a
// wedge, from `right` to `left` counter-clockwise; a point may end the run's
// segment when its direction lies inside the wedge and it is at least as far
// from the anchor as every point it would replace, so that each replaced
// point lies within the tolerance of the segment itself, not only of its
// line (a spike that turns back is kept).
class Run {
public:
    Run(const PixelGrid& grid, double tolerance, Point anchor)
        : m_grid(grid)
        , m_tolerance(tolerance)
        , m_anchor(anchor)
    {
    }

    bool canEndAt(Point point) const
    {
        const Vector v = deviceVector(point);
        if (dot(v, v) < m_farthestSquared)
            return false;
        if (!m_wedge)
            return true;
        return dot(v, m_wedge->right) > 0 && cross(m_wedge->right, v) >= 0 && cross(v, m_wedge->left) >= 0;
    }

    // Narrows the wedge by the circle of the tolerance around `point`, which
    // the segment now passes over.
    void passOver(Point point)
    {
        const Vector v = deviceVector(point);
        const double distanceSquared = dot(v, v);
        m_farthestSquared = std::max(m_farthestSquared, distanceSquared);
        // Every line through the anchor passes within the tolerance of a
        // point this close.
        if (distanceSquared <= m_tolerance * m_tolerance)
            return;
        const double sine = m_tolerance / std::sqrt(distanceSquared);
        const double cosine = std::sqrt(1 - sine * sine);
        const Vector left { v.x * cosine - v.y * sine, v.x * sine + v.y * cosine };
        const Vector right { v.x * cosine + v.y * sine, -v.x * sine + v.y * cosine };
        if (!m_wedge) {
            m_wedge = Wedge { right, left };
            return;
        }
        if (cross(m_wedge->right, right) > 0)
            m_wedge->right = right;
        if (cross(left, m_wedge->left) > 0)
            m_wedge->left = left;
    }

private:
    struct Wedge {
        Vector right;
        Vector left;
    };

    Vector deviceVector(Point point) const
    {
        return { (point.x - m_anchor.x) * m_grid.scaleX, (point.y - m_anchor.y) * m_grid.scaleY };
    }

    const PixelGrid& m_grid;
    double m_tolerance;
    Point m_anchor;
    double m_farthestSquared = 0;
    std::optional<Wedge> m_wedge;
};

bool isFinite(Point point) { return std::isfinite(point.x) && std::isfinite(point.y); }

} // namespace

void thinPath(const Path& path, const PixelGrid& grid, double tolerance,
    const std::function<void(const Path::Element&)>& add)
{
    std::optional<Run> run;
    // The run's last point, not yet added: the segment may still go past it.
    std::optional<Point> pending;
    auto addLine = [&](Point point) { add({ .verb = Path::Verb::lineTo, .point = point, .control1 = {}, .control2 = {} }); };
    for (const Path::Element& element : path.elements()) {
        const bool straight = element.verb == Path::Verb::lineTo && isFinite(element.point);
        if (straight && run) {
            if (!pending) {
                pending = element.point;
                continue;
            }
            // A failed run is dropped, so the pending point may narrow it first.
            run->passOver(*pending);
            if (run->canEndAt(element.point)) {
                pending = element.point;
                continue;
            }
            addLine(*pending);
            run.emplace(grid, tolerance, *pending);
            pending = element.point;
            continue;
        }
        if (pending)
            addLine(*pending);
        pending.reset();
        run.reset();
        add(element);
        if (element.verb != Path::Verb::close && isFinite(element.point))
            run.emplace(grid, tolerance, element.point);
    }
    if (pending)
        addLine(*pending);
}

Path thinnedPath(const Path& path, const PixelGrid& grid, double tolerance)
{
    Path thinned;
    thinPath(path, grid, tolerance, [&](const Path::Element& element) {
        switch (element.verb) {
        case Path::Verb::moveTo: thinned.moveTo(element.point); break;
        case Path::Verb::lineTo: thinned.lineTo(element.point); break;
        case Path::Verb::curveTo: thinned.curveTo(element.control1, element.control2, element.point); break;
        case Path::Verb::close: thinned.close(); break;
        }
    });
    return thinned;
}

} // namespace platform
