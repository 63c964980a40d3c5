#pragma once

#include "platform/graphics/Color.h"

// How far colours stand apart in lightness, as WCAG 2 measures it for text
// and for graphics. Alpha is ignored: colours are taken as opaque.

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(platform::Color color);

// Contrast ratio of two colours, from 1 (the same luminance) to 21 (black on
// white), in either order.
double contrastRatio(platform::Color a, platform::Color b);

// `color` mixed toward black or toward white, whichever stands further from
// `background`, just far enough to reach `ratio` against it (or all the way
// when that is not enough). The mix keeps the colour's hue.
platform::Color toneWithContrast(platform::Color color, platform::Color background, double ratio);
