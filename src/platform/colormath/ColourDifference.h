#pragma once

#include "platform/colormath/XyzToLab.h"

namespace platform::colormath {

// The CIEDE2000 colour difference (ΔE00) of two L*a*b* colours with kL = kC =
// kH = 1, by LittleCMS's cmsCIE2000DeltaE.
double colourDifference2000(const LabValue& first, const LabValue& second);

} // namespace platform::colormath
