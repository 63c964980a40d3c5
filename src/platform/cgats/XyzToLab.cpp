#include "platform/cgats/XyzToLab.h"

#include "platform/cgats/LittleCms.h"

namespace platform::cgats {

LabValue xyzToLabD50(double X, double Y, double Z)
{
    // LittleCMS takes XYZ with the white's Y at 1.
    const cmsCIEXYZ xyz { X / 100, Y / 100, Z / 100 };
    cmsCIELab lab;
    littleCms().cmsXYZ2Lab(littleCms().cmsD50_XYZ(), &lab, &xyz);
    return { lab.L, lab.a, lab.b };
}

} // namespace platform::cgats
