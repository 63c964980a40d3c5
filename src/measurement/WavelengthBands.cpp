#include "measurement/WavelengthBands.h"

#include "measurement/CieTables.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

constexpr int kFirstNm = 380;
constexpr int kLastNm = 780;

// The CIE tables' own sampling: 5 nm, each from its first wavelength.
double tableValue(const double* table, std::size_t size, int firstNm, int nm)
{
    const int index = (nm - firstNm) / cie::kStepNm;
    return index >= 0 && static_cast<std::size_t>(index) < size ? table[index] : 0;
}

} // namespace

std::optional<int> spectralWavelength(std::string_view field)
{
    std::string_view digits;
    for (std::string_view prefix : { "SPECTRAL_NM", "SPECTRAL_", "SPEC_", "NM" }) {
        if (platform::text::startsWithIgnoringAsciiCase(field, prefix)) {
            digits = field.substr(prefix.size());
            break;
        }
    }
    // Three digits, the visible range and a little beyond it.
    if (digits.size() != 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int nm = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), nm);
    if (nm < 300 || nm > 900)
        return std::nullopt;
    return nm;
}

std::optional<SpectralWeights> spectralWeights(std::span<const int> wavelengths, SpectrumKind kind)
{
    if (wavelengths.size() < 2 || wavelengths.front() > 420 || wavelengths.back() < 680)
        return std::nullopt;
    for (std::size_t i = 1; i < wavelengths.size(); ++i) {
        const int gap = wavelengths[i] - wavelengths[i - 1];
        if (gap <= 0 || gap > 20)
            return std::nullopt;
    }

    SpectralWeights result;
    result.weights.assign(wavelengths.size(), { 0, 0, 0 });
    double sumY = 0;
    for (int nm = kFirstNm; nm <= kLastNm; nm += cie::kStepNm) {
        const double power = kind == SpectrumKind::reflectance
            ? tableValue(cie::kD50, std::size(cie::kD50), cie::kD50FirstNm, nm)
            : 1.0;
        const std::array<double, 3> matching {
            power * tableValue(cie::kObserverX, std::size(cie::kObserverX), cie::kObserverFirstNm, nm),
            power * tableValue(cie::kObserverY, std::size(cie::kObserverY), cie::kObserverFirstNm, nm),
            power * tableValue(cie::kObserverZ, std::size(cie::kObserverZ), cie::kObserverFirstNm, nm),
        };
        sumY += matching[1];
        // The spectrum at nm: its end values outside its range, else the
        // straight line between the two samples around nm.
        const auto above = std::upper_bound(wavelengths.begin(), wavelengths.end(), nm);
        std::size_t lower = 0;
        double share = 0;
        if (above == wavelengths.begin()) {
            lower = 0;
        } else if (above == wavelengths.end()) {
            lower = wavelengths.size() - 1;
        } else {
            lower = static_cast<std::size_t>(above - wavelengths.begin()) - 1;
            share = static_cast<double>(nm - wavelengths[lower]) / (wavelengths[lower + 1] - wavelengths[lower]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            result.weights[lower][axis] += (1 - share) * matching[axis];
            if (share > 0)
                result.weights[lower + 1][axis] += share * matching[axis];
        }
    }
    // Reflectance: k = 100 / sum of S(λ) ȳ(λ), so that the perfect white
    // has Y 100. Emission is on the file's own scale.
    const double k = kind == SpectrumKind::reflectance ? 100 / sumY : 1.0;
    platform::cgats::XyzValue white;
    for (auto& weight : result.weights) {
        for (double& value : weight)
            value *= k;
        white.X += weight[0];
        white.Y += weight[1];
        white.Z += weight[2];
    }
    result.white = white;
    return result;
}
