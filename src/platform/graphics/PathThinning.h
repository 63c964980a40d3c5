#pragma once

#include "platform/graphics/Path.h"
#include "platform/graphics/PixelGrid.h"

#include <functional>

namespace platform {

// `path` without the straight-line points that lie within `tolerance` device
// pixels of the segment joining the points kept either side of them, so that
// a rasteriser gets the same picture from far fewer segments: a curve of 256
// values across 230 pixels keeps a few dozen. Corners, spikes and turns back
// keep their points; curves, closes and moves are kept as they are, and a
// point that is not finite is kept with its neighbours, so a gap stays a gap.
Path thinnedPath(const Path& path, const PixelGrid& grid, double tolerance);

// The same, each element handed to `add` as it is decided, for a drawing
// that needs no copy of the path.
void thinPath(const Path& path, const PixelGrid& grid, double tolerance,
    const std::function<void(const Path::Element&)>& add);

} // namespace platform
