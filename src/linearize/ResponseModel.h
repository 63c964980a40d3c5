#pragma once

#include "model/QLQuadFile.h"

#include <cstddef>
#include <span>
#include <vector>

// The inks' amounts of a .quad (0 to 1 of full scale) at any input in %,
// read linearly between its 256 values.
class InkAmounts {
public:
    explicit InkAmounts(const QLQuadFile& quad);

    std::size_t inkCount() const { return m_curves.size(); }
    double amount(std::size_t ink, double input) const;

private:
    std::vector<std::vector<double>> m_curves;
};

// A measured wedge's L* at every input, read between its steps along the
// inks' amounts: the print darkens between two steps as its inks do, not
// along a straight line. Each ink is taken to add darkness of its own, a
// saturating function of its amount; their weights come from the steps,
// and what that leaves unexplained is read linearly between them.
class ResponseModel {
public:
    // `inputs` ascending and distinct, from 0 to 100 %; `lightness` the L*
    // measured there. The first step is the paper.
    ResponseModel(const InkAmounts& inks, std::span<const double> inputs, std::span<const double> lightness);

    // L* at `input` through the measured steps themselves.
    double measuredAt(double input) const;
    // The same with the measurement's scatter smoothed out.
    double smoothedAt(double input) const;
    // The smoothed L* at the steps.
    const std::vector<double>& smoothedSteps() const { return m_smoothedSteps; }
    // The scatter of the measurement around the model, in L*.
    double scatter() const { return m_scatter; }

private:
    double modelAt(double input) const;
    double readBetween(double input, const std::vector<double>& steps, const std::vector<double>& residuals) const;

    const InkAmounts& m_inks;
    std::vector<double> m_inputs;
    std::vector<double> m_weights;
    double m_saturation = 0;
    double m_cap = 0;
    double m_paperL = 0;
    // How much of the reading between steps follows the inks (1) rather
    // than a straight line (0).
    double m_share = 1;
    // Per interval between steps: whether the inks fully shape its reading.
    std::vector<bool> m_followInks;
    std::vector<double> m_steps;
    std::vector<double> m_residuals;
    std::vector<double> m_smoothedResiduals;
    std::vector<double> m_smoothedSteps;
    double m_scatter = 0;
};
