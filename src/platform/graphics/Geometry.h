#pragma once

#include <algorithm>

namespace platform {

// Points, sizes and rectangles in points (1/72 inch). Whether y grows up or
// down is the coordinate space's business, not theirs.

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height)
        : origin { x, y }
        , size { width, height }
    {
    }
    constexpr Rect(Point atOrigin, Size ofSize)
        : origin(atOrigin)
        , size(ofSize)
    {
    }

    constexpr double minX() const { return origin.x; }
    constexpr double midX() const { return origin.x + size.width / 2; }
    constexpr double maxX() const { return origin.x + size.width; }
    constexpr double minY() const { return origin.y; }
    constexpr double midY() const { return origin.y + size.height / 2; }
    constexpr double maxY() const { return origin.y + size.height; }
    constexpr double width() const { return size.width; }
    constexpr double height() const { return size.height; }

    // Smaller by dx on the left and right and by dy at the top and bottom
    // (larger for negative amounts).
    constexpr Rect insetBy(double dx, double dy) const
    {
        return { origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy };
    }

    constexpr bool contains(Point point) const
    {
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }

    bool operator==(const Rect&) const = default;
};

} // namespace platform
