#pragma once

#include "platform/graphics/Color.h"

// The sRGB display colour of a CIE L*a*b* value relative to D50, each channel
// clamped to 0...1. `alpha` passes through unchanged.
platform::Color labToDisplayColor(double L, double a, double b, double alpha);
