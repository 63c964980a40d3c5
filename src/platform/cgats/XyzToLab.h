#pragma once

namespace platform::cgats {

struct LabValue {
    double L = 0;
    double a = 0;
    double b = 0;
};

// CIE XYZ on the 0 to 100 scale of measurement files (Y 100 is the white)
// to CIE L*a*b* relative to the D50 white, by LittleCMS's cmsXYZ2Lab.
LabValue xyzToLabD50(double X, double Y, double Z);

} // namespace platform::cgats
