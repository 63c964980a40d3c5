#pragma once

#include "platform/graphics/Geometry.h"

#include <vector>

namespace platform {

// A drawing path of straight segments and cubic Bézier curves, in the
// coordinates of whoever draws it. Kept as curves, so that SVG and PDF output
// stays smooth at any zoom.
class Path {
public:
    enum class Verb { moveTo, lineTo, curveTo, close };
    struct Element {
        Verb verb;
        Point point; // end point; unused for close
        Point control1; // curveTo only
        Point control2; // curveTo only
        bool operator==(const Element&) const = default;
    };

    static Path rect(Rect rect);
    // Both corner radii `radius`, limited to half the shorter side.
    static Path roundedRect(Rect rect, double radius);
    // The ellipse inscribed in `rect`.
    static Path ellipse(Rect rect);

    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point control1, Point control2, Point point);
    void close();

    const std::vector<Element>& elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty(); }

    bool operator==(const Path&) const = default;

private:
    std::vector<Element> m_elements;
};

} // namespace platform
