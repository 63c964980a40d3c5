#include "measurement/WavelengthBands.h"

#include "measurement/CieTables.h"

#include <algorithm>
#include <cassert>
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

// Sprague's fifth-order interpolation, as CIE 167 gives it for measured
// spectra: between the evenly spaced samples p0 and p1, at the share x of
// the step past p0,
//   f(x) = a0 + a1 x + a2 x² + a3 x³ + a4 x⁴ + a5 x⁵
// where each a is a sum over the six samples p-2, p-1, p0, p1, p2, p3 with
// these coefficients, over 24:
//   a0 = 24 p0
//   a1 = 2 p-2 - 16 p-1 + 16 p1 - 2 p2
//   a2 = -p-2 + 16 p-1 - 30 p0 + 16 p1 - p2
//   a3 = -9 p-2 + 39 p-1 - 70 p0 + 66 p1 - 33 p2 + 7 p3
//   a4 = 13 p-2 - 64 p-1 + 126 p0 - 124 p1 + 61 p2 - 12 p3
//   a5 = -5 p-2 + 25 p-1 - 50 p0 + 50 p1 - 25 p2 + 5 p3
constexpr double kSprague[6][6] = {
    { 0, 0, 24, 0, 0, 0 },
    { 2, -16, 0, 16, -2, 0 },
    { -1, 16, -30, 16, -1, 0 },
    { -9, 39, -70, 66, -33, 7 },
    { 13, -64, 126, -124, 61, -12 },
    { -5, 25, -50, 50, -25, 5 },
};

// Near the ends of the samples the formula reaches two samples past them.
// CIE 167 gives those from the six samples nearest to each end, over 209:
// p-2 and p-1 from p0 ... p5, and pn and pn+1 from pn-6 ... pn-1.
constexpr double kBeforeFirst[2][6] = {
    { 884, -1960, 3033, -2648, 1080, -180 },
    { 508, -540, 488, -367, 144, -24 },
};
constexpr double kAfterLast[2][6] = {
    { -24, 144, -367, 488, -540, 508 },
    { -180, 1080, -2648, 3033, -1960, 884 },
};

constexpr std::size_t kSpragueSamples = 6;

// The samples as runs of even spacing: the formula holds within a run of
// six samples or more, and only the straight line is sound elsewhere.
class Sampling {
public:
    explicit Sampling(std::span<const int> wavelengths)
        : m_nm(wavelengths)
        , m_runFirst(wavelengths.size())
        , m_runLast(wavelengths.size())
    {
        assert(!wavelengths.empty());
        const std::size_t steps = wavelengths.size() - 1;
        const auto step = [&](std::size_t i) { return wavelengths[i + 1] - wavelengths[i]; };
        for (std::size_t i = 0; i < steps; ++i)
            m_runFirst[i] = i > 0 && step(i - 1) == step(i) ? m_runFirst[i - 1] : i;
        for (std::size_t i = steps; i-- > 0;)
            m_runLast[i] = i + 1 < steps && step(i + 1) == step(i) ? m_runLast[i + 1] : i + 1;
    }

    // Calls add(sample, coefficient) for the terms of the spectrum at `nm`.
    template <class Add>
    void terms(double nm, Add&& add) const
    {
        const std::size_t last = m_nm.size() - 1;
        if (nm <= m_nm.front()) {
            add(0, 1.0);
            return;
        }
        if (nm >= m_nm.back()) {
            add(last, 1.0);
            return;
        }
        const std::size_t i = static_cast<std::size_t>(std::upper_bound(m_nm.begin(), m_nm.end(), nm) - m_nm.begin()) - 1;
        const double x = (nm - m_nm[i]) / (m_nm[i + 1] - m_nm[i]);
        if (x == 0) {
            add(i, 1.0);
            return;
        }
        const std::size_t first = m_runFirst[i];
        const std::size_t runLast = m_runLast[i];
        if (runLast - first + 1 < kSpragueSamples) {
            add(i, 1 - x);
            add(i + 1, x);
            return;
        }
        double powers[6] { 1, x, x * x, x * x * x, x * x * x * x, x * x * x * x * x };
        for (std::size_t m = 0; m < 6; ++m) {
            double coefficient = 0;
            for (std::size_t k = 0; k < 6; ++k)
                coefficient += kSprague[k][m] * powers[k];
            coefficient /= 24;
            // Sample i - 2 + m, which may lie up to two past the run's ends.
            const std::ptrdiff_t sample = static_cast<std::ptrdiff_t>(i + m) - 2;
            if (sample < static_cast<std::ptrdiff_t>(first)) {
                const auto& row = kBeforeFirst[sample - static_cast<std::ptrdiff_t>(first) + 2];
                for (std::size_t j = 0; j < kSpragueSamples; ++j)
                    add(first + j, coefficient * row[j] / 209);
            } else if (sample > static_cast<std::ptrdiff_t>(runLast)) {
                const auto& row = kAfterLast[sample - static_cast<std::ptrdiff_t>(runLast) - 1];
                for (std::size_t j = 0; j < kSpragueSamples; ++j)
                    add(runLast + 1 - kSpragueSamples + j, coefficient * row[j] / 209);
            } else {
                add(static_cast<std::size_t>(sample), coefficient);
            }
        }
    }

private:
    std::span<const int> m_nm;
    // For each step between neighbours (i to i + 1), the first and the last
    // sample of the evenly spaced run that holds it.
    std::vector<std::size_t> m_runFirst;
    std::vector<std::size_t> m_runLast;
};

} // namespace

double interpolatedAt(std::span<const int> wavelengths, std::span<const double> values, double nm)
{
    assert(wavelengths.size() == values.size());
    double value = 0;
    Sampling(wavelengths).terms(nm, [&](std::size_t sample, double coefficient) { value += coefficient * values[sample]; });
    return value;
}

SpectralWeights spectralWeights(std::span<const int> wavelengths, SpectrumKind kind)
{
    const Sampling sampling(wavelengths);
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
        sampling.terms(nm, [&](std::size_t sample, double coefficient) {
            for (std::size_t axis = 0; axis < 3; ++axis)
                result.weights[sample][axis] += coefficient * matching[axis];
        });
    }
    // Reflectance: k = 100 / sum of S(λ) ȳ(λ), so that the perfect white
    // has Y 100. Emission is on the file's own scale.
    const double k = kind == SpectrumKind::reflectance ? 100 / sumY : 1.0;
    platform::colormath::XyzValue white;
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

int spannedNm(std::span<const int> wavelengths)
{
    int spanned = 0;
    for (std::size_t i = 1; i < wavelengths.size(); ++i) {
        if (wavelengths[i] - wavelengths[i - 1] > 20)
            continue;
        spanned += std::max(0, std::min(wavelengths[i], 700) - std::max(wavelengths[i - 1], 400));
    }
    return spanned;
}
