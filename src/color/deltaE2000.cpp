#include "color/deltaE2000.h"

#include "platform/cgats/LittleCms.h"

// LittleCMS implements CIE 142-2001 (CIEDE2000) with the hue-mean and
// hue-difference branches that Sharma, Wu and Dalal (2005) set out; one
// implementation of the formula for the whole program.
double deltaE2000(const QLLab& first, const QLLab& second)
{
    const cmsCIELab lab1 { first.L, first.a, first.b };
    const cmsCIELab lab2 { second.L, second.a, second.b };
    return platform::littleCms().cmsCIE2000DeltaE(&lab1, &lab2, 1.0, 1.0, 1.0);
}
