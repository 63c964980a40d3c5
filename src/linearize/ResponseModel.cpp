#include "linearize/ResponseModel.h"

#include "linearize/Smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kFullScale = 65535;
constexpr double kLastIndex = 255;
// Below this the measurement is taken as exact: no smoothing.
constexpr double kNegligibleScatter = 0.12;
// Smoothed by as much as the scatter calls for: the amount that minimises
// the expected miss against the true response (Mallows' Cp), not a fixed
// share of the scatter left as residual. Measured on the printer model of
// the tests against the share √(1 − 20/n), at least 0.6, used before: 21
// noisy steps 1.44 → 1.41 L*, uneven noisy steps 1.14 → 1.07, 129 noisy
// 0.91 → 0.92, the rest unchanged.

// Instruments repeat within a few tenths of L*: more apparent scatter is the
// response bending between coarse steps, which smoothing must not flatten.
constexpr double kLargestScatter = 0.5;

// Darkness, the model's additive quantity: the optical density of the cube
// law behind L* (Y ∝ ((L* + 16) / 116)³), relative to the paper. It departs
// from the density below L* 8, where the law turns linear; the model only
// needs a quantity that inks add, not the exact one.
double darkness(double L, double paperL)
{
    return 3 * std::log10((paperL + 16) / (std::max(L, 0.0) + 16));
}

double lightnessOf(double darkness, double paperL)
{
    return (paperL + 16) * std::pow(10.0, -darkness / 3) - 16;
}

// An ink's darkness by its amount, saturating: (1 − e^(−γv)) / (1 − e^(−γ)),
// the linear v as γ goes to 0.
double saturated(double amount, double gamma)
{
    if (gamma < 1e-6)
        return amount;
    return -std::expm1(-gamma * amount) / -std::expm1(-gamma);
}

// The saturations tried; the pair that explains the steps best is kept.
constexpr std::array<double, 6> kSaturations { 0, 0.5, 1, 2, 3, 4.5 };
// The paper holds only so much ink: the inks' darkness S adds up to a
// density of cap · (1 − e^(−S / cap)). Infinity: no such limit.
constexpr std::array<double, 6> kCaps { std::numeric_limits<double>::infinity(), 4, 3, 2.5, 2, 1.6 };

// A saturation or cap is taken up only where it explains the steps this
// much better than the simpler model tried before it: with few noisy steps
// a closer fit is mostly a fit to the noise.
constexpr double kBetterFit = 1;

// The paper's L* is fitted with the model within this reach of its
// measurement: five times the scatter of a good instrument.
constexpr double kPaperReach = 1.5;

// An interval of the wedge spanning this many of the .quad's intervals or
// more, where one of them holds more than this share of the inks' change,
// gives the inks this share of the trust they earn elsewhere: halfway to a
// straight line. Measured on the printer model of the tests: 51 noise-free
// steps 0.66 → 0.54 L*, 25 uneven ones 0.66 → 0.55, the rest unchanged;
// read wholly straight there (0) the noise-free figures reach 0.40 and
// 0.43, but 51 noisy steps lose 1.01 → 1.13.
constexpr double kLeastQuadIntervals = 2;
constexpr double kAbruptShare = 0.5;
constexpr double kAbruptTrust = 0.5;

double capped(double sum, double cap)
{
    return std::isinf(cap) ? sum : -cap * std::expm1(-sum / cap);
}

// The inverse: the sum of darkness that a density needs under the cap.
double uncapped(double density, double cap)
{
    return std::isinf(cap) ? density : -cap * std::log1p(-std::min(density, 0.995 * cap) / cap);
}

// Σ ω φ_a φ_b over the steps: the normal equations' matrix, the same for
// every cap tried with one saturation.
std::vector<double> gramOf(const std::vector<std::vector<double>>& design, std::span<const double> sampleWeights,
    std::size_t inks)
{
    std::vector<double> gram(inks * inks, 0);
    for (std::size_t i = 0; i < design.size(); ++i) {
        for (std::size_t a = 0; a < inks; ++a) {
            const double weighted = sampleWeights[i] * design[i][a];
            if (weighted == 0)
                continue;
            for (std::size_t b = 0; b < inks; ++b)
                gram[a * inks + b] += weighted * design[i][b];
        }
    }
    return gram;
}

// Non-negative weighted least squares, Σ ω (d − Σ w φ)², by coordinate
// descent on the normal equations: the inks are few, and an ink whose
// weight would be negative (it cannot lighten the print) is held at zero.
std::vector<double> fitWeights(const std::vector<double>& gram, const std::vector<std::vector<double>>& design,
    std::span<const double> target, std::span<const double> sampleWeights, std::size_t inks)
{
    std::vector<double> right(inks, 0);
    for (std::size_t i = 0; i < design.size(); ++i) {
        for (std::size_t a = 0; a < inks; ++a)
            right[a] += sampleWeights[i] * design[i][a] * target[i];
    }
    std::vector<double> weights(inks, 0);
    for (int sweep = 0; sweep < 400; ++sweep) {
        double change = 0;
        for (std::size_t a = 0; a < inks; ++a) {
            const double diagonal = gram[a * inks + a];
            if (!(diagonal > 0))
                continue;
            double sum = right[a];
            for (std::size_t b = 0; b < inks; ++b) {
                if (b != a)
                    sum -= gram[a * inks + b] * weights[b];
            }
            const double weight = std::max(0.0, sum / diagonal);
            change = std::max(change, std::abs(weight - weights[a]));
            weights[a] = weight;
        }
        if (change < 1e-12)
            break;
    }
    return weights;
}

// How much to trust the inks between the steps: each inner step is left out
// and read from its two neighbours, along the inks and along a straight
// line, and the mix of the two that reads the left-out steps best is kept.
// Where the inks explain the print they win; where they do not (an ink
// behaves unlike the model), the straight line does.
double modelShare(std::span<const double> inputs, std::span<const double> lightness,
    std::span<const double> modelled, std::span<const double> residuals)
{
    constexpr std::array<double, 5> kShares { 0, 0.25, 0.5, 0.75, 1 };
    std::array<double, kShares.size()> errors {};
    for (std::size_t i = 1; i + 1 < inputs.size(); ++i) {
        const double t = (inputs[i] - inputs[i - 1]) / (inputs[i + 1] - inputs[i - 1]);
        const double straight = lightness[i - 1] + (lightness[i + 1] - lightness[i - 1]) * t;
        const double alongInks = modelled[i] + residuals[i - 1] + (residuals[i + 1] - residuals[i - 1]) * t;
        for (std::size_t s = 0; s < kShares.size(); ++s) {
            const double read = kShares[s] * alongInks + (1 - kShares[s]) * straight;
            errors[s] += (read - lightness[i]) * (read - lightness[i]);
        }
    }
    return kShares[static_cast<std::size_t>(std::min_element(errors.begin(), errors.end()) - errors.begin())];
}

// Whether the inks may fully shape the reading between each two steps. Not
// where most of the inks' change between the steps falls within one of the
// .quad's own intervals: there the print's way from one step to the other
// hangs on how a jump in one ink weighs against a jump in another, which
// the steps on either side cannot tell apart.
std::vector<bool> intervalsToFollow(const InkAmounts& inks, std::span<const double> inputs)
{
    std::vector<bool> follow(inputs.size() > 0 ? inputs.size() - 1 : 0, true);
    for (std::size_t i = 0; i + 1 < inputs.size(); ++i) {
        const double from = inputs[i] / 100 * kLastIndex;
        const double to = inputs[i + 1] / 100 * kLastIndex;
        if (to - from < kLeastQuadIntervals)
            continue;
        // The knots of the .quad within the interval, and its ends.
        std::vector<double> knots { from };
        for (double knot = std::floor(from) + 1; knot < to; ++knot)
            knots.push_back(knot);
        knots.push_back(to);
        double total = 0;
        double largest = 0;
        for (std::size_t j = 1; j < knots.size(); ++j) {
            double change = 0;
            for (std::size_t k = 0; k < inks.inkCount(); ++k)
                change += std::abs(inks.amount(k, knots[j] / kLastIndex * 100) - inks.amount(k, knots[j - 1] / kLastIndex * 100));
            total += change;
            largest = std::max(largest, change);
        }
        follow[i] = !(total > 0 && largest > kAbruptShare * total);
    }
    return follow;
}

} // namespace

InkAmounts::InkAmounts(const QLQuadFile& quad)
{
    for (const auto& curve : quad.curves) {
        std::vector<double> fractions;
        fractions.reserve(curve.size());
        for (double value : curve)
            fractions.push_back(value / kFullScale);
        m_curves.push_back(std::move(fractions));
    }
}

double InkAmounts::amount(std::size_t ink, double input) const
{
    const auto& curve = m_curves[ink];
    const double position = std::clamp(input, 0.0, 100.0) / 100 * kLastIndex;
    const auto lower = std::min(static_cast<std::size_t>(position), curve.size() - 2);
    const double t = position - static_cast<double>(lower);
    return curve[lower] + (curve[lower + 1] - curve[lower]) * t;
}

ResponseModel::ResponseModel(const InkAmounts& inks, std::span<const double> inputs, std::span<const double> lightness)
    : m_inks(inks)
    , m_inputs(inputs.begin(), inputs.end())
    , m_paperL(lightness.front())
{
    const std::size_t steps = inputs.size();
    std::vector<std::vector<double>> design(steps, std::vector<double>(inks.inkCount()));
    // The whole fit, every saturation and cap, for a paper of L* `paper`:
    // its weighted miss in darkness, the best weights kept when `keep`.
    const auto fit = [&](double paper, std::span<const double> saturations, std::span<const double> caps,
                         bool keep) {
        std::vector<double> target(steps);
        std::vector<double> sampleWeights(steps);
        for (std::size_t i = 0; i < steps; ++i) {
            target[i] = darkness(lightness[i], paper);
            // L* changes with darkness in proportion to L* + 16: weighing
            // each step by its square fits in L*, where the noise is.
            sampleWeights[i] = (std::max(lightness[i], 0.0) + 16) * (std::max(lightness[i], 0.0) + 16);
        }
        double bestResidual = std::numeric_limits<double>::infinity();
        for (double gamma : saturations) {
            for (std::size_t i = 0; i < steps; ++i) {
                for (std::size_t k = 0; k < inks.inkCount(); ++k)
                    design[i][k] = saturated(inks.amount(k, inputs[i]), gamma);
            }
            const std::vector<double> gram = gramOf(design, sampleWeights, inks.inkCount());
            for (double cap : caps) {
                std::vector<double> sums(steps);
                for (std::size_t i = 0; i < steps; ++i)
                    sums[i] = uncapped(target[i], cap);
                std::vector<double> weights = fitWeights(gram, design, sums, sampleWeights, inks.inkCount());
                // Judged in darkness, where the steps are, not in the sums.
                double residual = 0;
                for (std::size_t i = 0; i < steps; ++i) {
                    double sum = 0;
                    for (std::size_t k = 0; k < weights.size(); ++k)
                        sum += weights[k] * design[i][k];
                    const double miss = capped(sum, cap) - target[i];
                    residual += sampleWeights[i] * miss * miss;
                }
                if (residual < kBetterFit * bestResidual) {
                    bestResidual = residual;
                    if (keep) {
                        m_weights = std::move(weights);
                        m_saturation = gamma;
                        m_cap = cap;
                    }
                }
            }
        }
        return bestResidual;
    };
    fit(m_paperL, kSaturations, kCaps, true);
    // The paper is measured with the same scatter as every other step: it
    // is one observation among them, not an anchor. Its L* is the one that
    // lets the model explain all the steps best; with the inks' amounts zero
    // there, the measured paper's own miss is part of that sum.
    const std::array<double, 1> gamma { m_saturation };
    const std::array<double, 1> cap { m_cap };
    double low = m_paperL - kPaperReach;
    double high = m_paperL + kPaperReach;
    constexpr double kGolden = 0.6180339887498949;
    double a = high - kGolden * (high - low);
    double b = low + kGolden * (high - low);
    double fa = fit(a, gamma, cap, false);
    double fb = fit(b, gamma, cap, false);
    for (int iteration = 0; iteration < 24; ++iteration) {
        if (fa < fb) {
            high = b;
            b = a;
            fb = fa;
            a = high - kGolden * (high - low);
            fa = fit(a, gamma, cap, false);
        } else {
            low = a;
            a = b;
            fa = fb;
            b = low + kGolden * (high - low);
            fb = fit(b, gamma, cap, false);
        }
    }
    m_paperL = (low + high) / 2;
    fit(m_paperL, kSaturations, kCaps, true);

    m_residuals.resize(steps);
    std::vector<double> modelled(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        modelled[i] = modelAt(inputs[i]);
        m_residuals[i] = lightness[i] - modelled[i];
    }
    m_share = modelShare(inputs, lightness, modelled, m_residuals);
    m_followInks = intervalsToFollow(inks, inputs);
    m_scatter = std::min(estimateScatter(m_inputs, m_residuals), kLargestScatter);
    m_smoothedResiduals
        = m_scatter < kNegligibleScatter ? m_residuals : smoothByRisk(m_inputs, m_residuals, m_scatter);
    m_smoothedSteps.resize(steps);
    for (std::size_t i = 0; i < steps; ++i)
        m_smoothedSteps[i] = modelled[i] + m_smoothedResiduals[i];
    // The paper and the darkest step end the line, so their errors run
    // through every tone. Read through the model, an end takes on any miss
    // of the inks where they start or finish (the smoothed residuals cannot
    // bend that fast at an end); smoothed as measured, it keeps more of its
    // own noise. Their mean halves the one and lessens the other. Measured
    // on the printer model of the tests: 129 noisy steps 0.92 → 0.78 L*,
    // 21 noisy 1.41 → 1.33, 25 uneven noisy 1.07 → 1.03, the rest as they
    // were; the dark end read as measured alone left uneven steps at 1.18.
    if (m_scatter >= kNegligibleScatter) {
        const std::vector<double> direct = smoothByRisk(m_inputs, lightness, m_scatter);
        m_smoothedSteps.back() = (direct.back() + m_smoothedSteps.back()) / 2;
        m_smoothedResiduals.back() = m_smoothedSteps.back() - modelled.back();
        m_smoothedSteps.front() = (direct.front() + m_smoothedSteps.front()) / 2;
        m_smoothedResiduals.front() = m_smoothedSteps.front() - modelled.front();
    }
    m_steps.assign(lightness.begin(), lightness.end());
}

double ResponseModel::modelAt(double input) const
{
    double sum = 0;
    for (std::size_t k = 0; k < m_weights.size(); ++k) {
        if (m_weights[k] > 0)
            sum += m_weights[k] * saturated(m_inks.amount(k, input), m_saturation);
    }
    return lightnessOf(capped(sum, m_cap), m_paperL);
}

double ResponseModel::readBetween(
    double input, const std::vector<double>& steps, const std::vector<double>& residuals) const
{
    const double straight = interpolate(m_inputs, steps, input);
    if (m_share == 0)
        return straight;
    const double alongInks = modelAt(input) + interpolate(m_inputs, residuals, input);
    const auto upper = std::upper_bound(m_inputs.begin(), m_inputs.end(), input);
    if (upper == m_inputs.begin() || upper == m_inputs.end())
        return straight;
    const auto i = static_cast<std::size_t>(upper - m_inputs.begin());
    const double share = m_followInks[i - 1] ? m_share : m_share * kAbruptTrust;
    const double read = share * alongInks + (1 - share) * straight;
    // Between two steps the print stays between their values: the inks
    // shape the way from one to the other, but a model that misses an ink's
    // behaviour must not invent a dip or a bump the steps do not show.
    return std::clamp(read, std::min(steps[i - 1], steps[i]), std::max(steps[i - 1], steps[i]));
}

double ResponseModel::measuredAt(double input) const
{
    return readBetween(input, m_steps, m_residuals);
}

double ResponseModel::smoothedAt(double input) const
{
    return readBetween(input, m_smoothedSteps, m_smoothedResiduals);
}
