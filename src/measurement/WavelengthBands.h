#pragma once

#include "platform/colormath/XyzToLab.h"

#include <array>
#include <span>
#include <vector>

enum class SpectrumKind {
    // Reflectance (or transmittance) factors, seen under D50.
    reflectance,
    // Light that the sample gives off itself (a display), on any scale.
    emission,
};

// The spectrum sampled at the ascending `wavelengths` (in nm), at `nm`: by
// Sprague's fifth-order interpolation where the samples around `nm` are
// evenly spaced (six of them or more), else by the straight line between
// the two samples around it; beyond the samples, the nearest end value.
double interpolatedAt(std::span<const int> wavelengths, std::span<const double> values, double nm);

// XYZ of a spectrum sampled at given wavelengths is a weighted sum of its
// values: X = sum of value[i] * weights[i][0], and so on. The spectrum is
// interpolated as interpolatedAt does onto the 5 nm grid of the CIE tables,
// then summed over 380 to 780 nm with the CIE 1931 2° observer.
struct SpectralWeights {
    std::vector<std::array<double, 3>> weights;
    // What a reflectance of 1 at every wavelength gives: the D50 white with
    // Y at 100 (for emission, the sum of the colour-matching functions).
    platform::colormath::XyzValue white;
};

// Weights for the ascending, distinct `wavelengths` (at least one).
SpectralWeights spectralWeights(std::span<const int> wavelengths, SpectrumKind kind);

// How many nm of 400 to 700 nm the ascending `wavelengths` span, counting
// only the steps between neighbours of at most 20 nm. Spectra that span
// less than kMinimumSpannedNm give no colours worth showing.
int spannedNm(std::span<const int> wavelengths);
inline constexpr int kMinimumSpannedNm = 100;
