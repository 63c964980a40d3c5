#pragma once

#include "platform/graphics/Geometry.h"

namespace platform {

// Where a drawing space's points land among a raster device's pixels:
// device x = scaleX · x + offsetX, device y = scaleY · y + offsetY. Views are
// moved, scaled and flipped, never turned, so that is the whole mapping.
struct PixelGrid {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;

    // The side of one device pixel in the drawing space (the longer one,
    // should the axes differ).
    double pixelLength() const;

    // The nearest pixel boundary.
    double snapX(double x) const;
    double snapY(double y) const;
    // Each edge moved to its nearest pixel boundary.
    Rect snapped(Rect rect) const;

    bool operator==(const PixelGrid&) const = default;
};

} // namespace platform
