#include "color/labToDisplayColor.h"

#include <algorithm>
#include <cmath>

namespace {

// CIE constants as exact ratios: kappa = 24389/27, epsilon = 216/24389.
constexpr double kappa = 903.2962962962963;
constexpr double epsilon = 0.008856451679035631;

// D50 reference white, Y = 100.
constexpr double whiteX = 96.42;
constexpr double whiteY = 100;
constexpr double whiteZ = 82.49;

// XYZ (white at Y = 1) to linear RGB; rows red, green, blue.
constexpr double matrix[3][3] = {
    { 3.134187, -1.617209, -0.490694 },
    { -0.978749, 1.91613, 0.033433 },
    { 0.071964, -0.228994, 1.405754 },
};

// CIE inverse companding of f(x) or f(z):
//   t^3                  when t^3 > epsilon
//   (116 t - 16) / kappa otherwise
double inverseCompand(double t)
{
    const double cube = t * t * t;
    return cube > epsilon ? cube : (116 * t - 16) / kappa;
}

// sRGB companding: 1.055 c^(1/2.4) - 0.055 above 0.0031308, else 12.92 c.
double srgbCompand(double linear)
{
    return linear > 0.0031308 ? 1.055 * std::pow(linear, 0.4166666666666667) - 0.055 : 12.92 * linear;
}

// A NaN fails "<= 0" and std::min keeps its first argument, so it stays NaN,
// as the formula gives; drawing code decides what a NaN channel shows.
double clampUnit(double value)
{
    if (value <= 0)
        value = 0;
    return std::min(value, 1.0);
}

} // namespace

platform::Color labToDisplayColor(double L, double a, double b, double alpha)
{
    //   fy = (L + 16) / 116,  fx = fy + a / 500,  fz = fy - b / 200
    const double fy = (L + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;

    // Relative luminance: fy^3 above L = 8, the linear segment L / kappa at
    // or below it (and for a NaN L).
    const double yr = L > 8 ? fy * fy * fy : L / kappa;
    const double xr = inverseCompand(fx);
    const double zr = inverseCompand(fz);

    const double X = xr * whiteX / 100;
    const double Y = yr * whiteY / 100;
    const double Z = zr * whiteZ / 100;

    double rgb[3];
    for (int row = 0; row < 3; ++row)
        rgb[row] = clampUnit(srgbCompand(matrix[row][0] * X + matrix[row][1] * Y + matrix[row][2] * Z));
    return { rgb[0], rgb[1], rgb[2], alpha };
}
