#pragma once

#include "platform/cgats/XyzToLab.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The wavelength in nm that a spectral field names: SPECTRAL_NM380,
// SPECTRAL_380, SPEC_380 or nm380, in any letter case.
std::optional<int> spectralWavelength(std::string_view field);

enum class SpectrumKind {
    // Reflectance (or transmittance) factors, seen under D50.
    reflectance,
    // Light that the sample gives off itself (a display), on any scale.
    emission,
};

// XYZ of a spectrum sampled at given wavelengths is a weighted sum of its
// values: X = sum of value[i] * weights[i][0], and so on. The spectrum is
// interpolated linearly onto the 5 nm grid of the CIE tables and held at its
// end values beyond its range, then integrated over 380 to 780 nm with the
// CIE 1931 2° observer.
struct SpectralWeights {
    std::vector<std::array<double, 3>> weights;
    // What a reflectance of 1 at every wavelength gives: the D50 white with
    // Y at 100 (for emission, the sum of the colour-matching functions).
    platform::cgats::XyzValue white;
};

// Weights for the ascending `wavelengths`; none when they leave out too much
// of the visible range (they must reach from 420 nm or below to 680 nm or
// above, with no gap wider than 20 nm).
std::optional<SpectralWeights> spectralWeights(std::span<const int> wavelengths, SpectrumKind kind);
