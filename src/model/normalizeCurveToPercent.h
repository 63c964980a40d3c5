#pragma once

#include "model/QLCurve.h"

// A correction curve on the 0 to 100 scale. A curve whose maximum is at most
// 1.5 is taken as fractions, at most 110 as percent, and above that as
// 16-bit values (65535 is 100). Values are not clamped.
QLCurve normalizeCurveToPercent(const QLCurve& values);
