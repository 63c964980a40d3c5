#pragma once

#include "model/QLLab.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace bench {

// Samples spread like a printer's gamut: L* from 5 to 95, chroma up to 60 in
// the middle, narrowing towards black and white. Deterministic (a fixed
// low-discrepancy sequence), so runs compare.
inline std::vector<QLLab> gamutSamples(std::size_t n)
{
    std::vector<QLLab> labs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = std::fmod(double(i) * 0.6180339887498949, 1.0);
        const double v = std::fmod(double(i) * 0.7548776662466927 + 0.3, 1.0);
        const double w = std::fmod(double(i) * 0.5698402909980532 + 0.1, 1.0);
        const double L = 5 + 90 * u;
        const double room = 60 * std::pow(std::sin(std::numbers::pi * (L - 5) / 90), 0.7);
        const double hue = 2 * std::numbers::pi * v;
        const double chroma = room * std::sqrt(w);
        labs[i] = { L, chroma * std::cos(hue), chroma * std::sin(hue) };
    }
    return labs;
}

} // namespace bench
