#include "color/deltaE2000.h"

#include "platform/colormath/ColourDifference.h"

// LittleCMS implements CIE 142-2001 (CIEDE2000) with the hue-mean and
// hue-difference branches that Sharma, Wu and Dalal (2005) set out; one
// implementation of the formula for the whole program.
double deltaE2000(const QLLab& first, const QLLab& second)
{
    return platform::colormath::colourDifference2000({ first.L, first.a, first.b }, { second.L, second.a, second.b });
}
