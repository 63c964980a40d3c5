#pragma once

// The lines of curves and their legend swatches, drawn so that they stand
// out from what they are drawn on in either appearance and at any pixel
// density.

#include "platform/graphics/GraphicsContext.h"

#include <optional>

// The casing of a colour too close to `background`, or none for one that
// stands out on its own. Alpha is the line's opacity: the casing is chosen
// for the opaque colour and drawn at the same opacity, so that a line drawn
// lighter (a comparison's A) stays lighter, casing and all.
std::optional<platform::Color> curveCasingColor(platform::Color color, platform::Color background);

// How far a casing shows on each side of a line or swatch in `context`'s
// space: 0.75 pt, but never less than one device pixel.
double curveCasingMargin(const platform::GraphicsContext& context);

// A line in its colour and style over its casing when it needs one. The
// casing follows the style's dashes, so that a dashed line stays dashed.
void strokeCurveLine(platform::GraphicsContext& context, const platform::Path& path, platform::Color color,
    const platform::StrokeStyle& style, platform::Color background);

// A legend swatch: a bar filling `swatch`, on its casing when it needs one,
// both on whole device pixels so that the casing never blurs into a mid-tone.
void fillSwatchBar(
    platform::GraphicsContext& context, platform::Rect swatch, platform::Color color, platform::Color background);

// A legend swatch as a stretch of a line: horizontal, from `start` over
// `length` points, cased as its curve is and moved (by less than a pixel) so
// that its casing's edges fall on device pixel boundaries.
void strokeSwatchLine(platform::GraphicsContext& context, platform::Point start, double length,
    platform::Color color, const platform::StrokeStyle& style, platform::Color background);
