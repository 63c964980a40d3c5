/*
 * Copies both colours into LittleCMS's own Lab structs and lets the library compute the
 * difference, with all three weights at 1.
 */
#include "platform/colormath/ColourDifference.h"

#include "platform/colormath/LittleCms.h"

namespace platform::colormath {

double colourDifference2000(const LabValue& first, const LabValue& second)
{
    const cmsCIELab lab1 { first.L, first.a, first.b };
    const cmsCIELab lab2 { second.L, second.a, second.b };
    return littleCms().cmsCIE2000DeltaE(&lab1, &lab2, 1.0, 1.0, 1.0);
}

} // namespace platform::colormath
