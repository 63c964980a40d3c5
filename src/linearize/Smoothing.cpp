#include "linearize/Smoothing.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// The median of a χ² variable of one degree of freedom: the median of
// squared unit normal departures.
constexpr double kMedianChiSquare1 = 0.4549364231195724;

// Penalised least squares, (I + λ DᵀPD) z = y, where D takes second divided
// differences on the uneven grid and P weighs each by the span it stands
// for, so that λ means the same whatever the spacing. The matrix is
// symmetric positive definite with two bands either side: solved by a banded
// Cholesky factorisation.
class SecondDifferencePenalty {
public:
    explicit SecondDifferencePenalty(std::span<const double> x)
        : m_n(x.size())
    {
        for (std::size_t i = 1; i + 1 < m_n; ++i) {
            const double h1 = x[i] - x[i - 1];
            const double h2 = x[i + 1] - x[i];
            const double weight = std::sqrt((h1 + h2) / 2);
            m_rows.push_back({ weight * 2 / (h1 * (h1 + h2)), -weight * 2 / (h1 * h2), weight * 2 / (h2 * (h1 + h2)) });
        }
    }

    std::vector<double> solve(std::span<const double> y, double lambda) const
    {
        return substitute(factor(lambda), y);
    }

    // The sum of the smoother's diagonal, (I + λ DᵀPD)⁻¹: its degrees of
    // freedom. The inverse's entries within the band follow from the
    // factor alone, last row first (Takahashi's recurrence), so the trace
    // costs no more than one solve.
    double trace(double lambda) const
    {
        const auto band = factor(lambda);
        // inverse[i][d]: the inverse's entry at (i, i + d).
        std::vector<std::array<double, 3>> inverse(m_n, { 0, 0, 0 });
        // The unit lower factor's entry m rows below the diagonal of column i.
        const auto unitFactor = [&](std::size_t i, std::size_t m) { return band[i + m][m] / band[i][0]; };
        // The inverse's entry at (i + m, i + d), m and d at most 2: it is
        // symmetric, and only its upper band is kept.
        const auto inverseAt = [&](std::size_t i, std::size_t m, std::size_t d) {
            return m <= d ? inverse[i + m][d - m] : inverse[i + d][m - d];
        };
        double sum = 0;
        for (std::size_t i = m_n; i-- > 0;) {
            for (const std::size_t d : { std::size_t { 2 }, std::size_t { 1 } }) {
                if (d >= m_n - i)
                    continue;
                double entry = 0;
                for (std::size_t m = 1; m <= 2 && m < m_n - i; ++m)
                    entry -= unitFactor(i, m) * inverseAt(i, m, d);
                inverse[i][d] = entry;
            }
            double diagonal = 1 / (band[i][0] * band[i][0]);
            for (std::size_t m = 1; m <= 2 && m < m_n - i; ++m)
                diagonal -= unitFactor(i, m) * inverse[i][m];
            inverse[i][0] = diagonal;
            sum += diagonal;
        }
        return sum;
    }

    std::vector<std::array<double, 3>> factor(double lambda) const
    {
        // band[i][d]: the entry at (i, i − d), d = 0, 1, 2.
        std::vector<std::array<double, 3>> band(m_n, { 1, 0, 0 });
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const auto& c = m_rows[r];
            for (std::size_t p = 0; p < 3; ++p) {
                for (std::size_t q = 0; q <= p; ++q)
                    band[r + p][p - q] += lambda * c[p] * c[q];
            }
        }
        // A = L Lᵀ, L lower with two bands, in place.
        for (std::size_t i = 0; i < m_n; ++i) {
            for (std::size_t d = std::min<std::size_t>(i, 2) + 1; d-- > 0;) {
                const std::size_t j = i - d;
                double sum = band[i][d];
                for (std::size_t k = (i >= 2 ? i - 2 : 0); k < j; ++k)
                    sum -= band[i][i - k] * band[j][j - k];
                if (d == 0)
                    band[i][0] = std::sqrt(std::max(sum, 1e-300));
                else
                    band[i][d] = sum / band[j][0];
            }
        }
        return band;
    }

    std::vector<double> substitute(const std::vector<std::array<double, 3>>& band, std::span<const double> y) const
    {
        std::vector<double> z(y.begin(), y.end());
        for (std::size_t i = 0; i < m_n; ++i) {
            for (std::size_t d = 1; d <= 2 && d <= i; ++d)
                z[i] -= band[i][d] * z[i - d];
            z[i] /= band[i][0];
        }
        for (std::size_t i = m_n; i-- > 0;) {
            for (std::size_t d = 1; d <= 2 && i + d < m_n; ++d)
                z[i] -= band[i + d][d] * z[i + d];
            z[i] /= band[i][0];
        }
        return z;
    }

private:
    std::size_t m_n;
    std::vector<std::array<double, 3>> m_rows;
};

double rootMeanSquare(std::span<const double> a, std::span<const double> b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(a.size()));
}

} // namespace

double estimateScatter(std::span<const double> x, std::span<const double> y)
{
    std::vector<double> normalised;
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
        const double span = x[i + 1] - x[i - 1];
        const double alpha = (x[i + 1] - x[i]) / span;
        const double beta = 1 - alpha;
        const double departure = y[i] - (alpha * y[i - 1] + beta * y[i + 1]);
        normalised.push_back(departure * departure / (1 + alpha * alpha + beta * beta));
    }
    if (normalised.empty())
        return 0;
    const auto middle = normalised.begin() + static_cast<std::ptrdiff_t>(normalised.size() / 2);
    std::nth_element(normalised.begin(), middle, normalised.end());
    return std::sqrt(*middle / kMedianChiSquare1);
}

std::vector<double> nonIncreasing(std::span<const double> y)
{
    struct Block {
        double mean;
        double count;
    };
    std::vector<Block> blocks;
    for (double value : y) {
        blocks.push_back({ value, 1 });
        while (blocks.size() > 1 && blocks[blocks.size() - 2].mean < blocks.back().mean) {
            const Block last = blocks.back();
            blocks.pop_back();
            Block& previous = blocks.back();
            previous.mean = (previous.mean * previous.count + last.mean * last.count) / (previous.count + last.count);
            previous.count += last.count;
        }
    }
    std::vector<double> result;
    result.reserve(y.size());
    for (const Block& block : blocks)
        result.insert(result.end(), static_cast<std::size_t>(block.count), block.mean);
    return result;
}

double interpolate(std::span<const double> x, std::span<const double> y, double at)
{
    assert(!x.empty() && x.size() == y.size());
    if (at <= x.front())
        return y.front();
    if (at >= x.back())
        return y.back();
    const auto upper = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), at) - x.begin());
    const std::size_t lower = upper - 1;
    const double span = x[upper] - x[lower];
    const double t = span > 0 ? (at - x[lower]) / span : 0;
    return y[lower] + (y[upper] - y[lower]) * t;
}

std::vector<double> smoothByRisk(std::span<const double> x, std::span<const double> y, double scatter)
{
    if (!(scatter > 0) || x.size() < 3)
        return { y.begin(), y.end() };
    const SecondDifferencePenalty penalty(x);
    const double n = static_cast<double>(x.size());
    double bestRisk = std::numeric_limits<double>::infinity();
    std::vector<double> best(y.begin(), y.end());
    for (double exponent = -8; exponent <= 10; exponent += 0.25) {
        const double lambda = std::pow(10.0, exponent);
        std::vector<double> z = penalty.solve(y, lambda);
        const double rms = rootMeanSquare(z, y);
        const double risk = n * rms * rms + 2 * scatter * scatter * penalty.trace(lambda);
        if (risk < bestRisk) {
            bestRisk = risk;
            best = std::move(z);
        }
    }
    return best;
}
