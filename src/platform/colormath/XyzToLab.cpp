/*
 * Wraps LittleCMS's colour conversions, dividing XYZ by 100 on the way in and multiplying it by
 * 100 on the way out. The D50 conversion is the general one given the library's own white. Lab
 * values pass through unscaled.
 */
#include "platform/colormath/XyzToLab.h"

#include "platform/colormath/LittleCms.h"

namespace platform::colormath {

namespace {

// LittleCMS takes XYZ with the white's Y at 1.
cmsCIEXYZ unitScale(XyzValue xyz)
{
    // The white is scaled like the colour, so their ratio is kept: Y 50 under a white of 100
    // becomes 0.5 under 1.
    return { xyz.X / 100, xyz.Y / 100, xyz.Z / 100 };
}

} // namespace

XyzValue d50White()
{
    const cmsCIEXYZ* white = littleCms().cmsD50_XYZ();
    return { white->X * 100, white->Y * 100, white->Z * 100 };
}

LabValue xyzToLabD50(double X, double Y, double Z)
{
    return xyzToLab({ X, Y, Z }, d50White());
}

LabValue xyzToLab(XyzValue xyz, XyzValue white)
{
    const cmsCIEXYZ value = unitScale(xyz);
    const cmsCIEXYZ whitePoint = unitScale(white);
    cmsCIELab lab;
    littleCms().cmsXYZ2Lab(&whitePoint, &lab, &value);
    return { lab.L, lab.a, lab.b };
}

XyzValue adaptToD50(XyzValue xyz, XyzValue sourceWhite)
{
    const cmsCIEXYZ value = unitScale(xyz);
    const cmsCIEXYZ source = unitScale(sourceWhite);
    cmsCIEXYZ adapted;
    // If the library cannot compute the adaptation, the colour comes back unchanged.
    if (!littleCms().cmsAdaptToIlluminant(&adapted, &source, littleCms().cmsD50_XYZ(), &value))
        return xyz;
    return { adapted.X * 100, adapted.Y * 100, adapted.Z * 100 };
}

} // namespace platform::colormath
