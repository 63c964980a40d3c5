#pragma once

namespace platform::colormath {

struct LabValue {
    double L = 0;
    double a = 0;
    double b = 0;
};

struct XyzValue {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// The D50 white on the 0 to 100 scale, as LittleCMS holds it (96.42, 100, 82.49).
XyzValue d50White();

// CIE XYZ on the 0 to 100 scale of measurement files (Y 100 is the white)
// to CIE L*a*b* relative to the D50 white, by LittleCMS's cmsXYZ2Lab.
LabValue xyzToLabD50(double X, double Y, double Z);

// The same relative to `white` (0 to 100 scale).
LabValue xyzToLab(XyzValue xyz, XyzValue white);

// `xyz` seen under `sourceWhite` as it appears under D50, by the Bradford
// transform (LittleCMS's cmsAdaptToIlluminant); both on the 0 to 100 scale.
XyzValue adaptToD50(XyzValue xyz, XyzValue sourceWhite);

} // namespace platform::colormath
