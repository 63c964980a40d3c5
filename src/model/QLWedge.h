#pragma once

#include "model/QLLab.h"

#include <vector>

// One step of a measured wedge: its tone (0 = paper, 100 = full ink) and the
// mean colour of the patches printed at that tone.
struct QLWedgeStep {
    double tone = 0;
    QLLab lab;
    // L* minus the straight line in L* from the paper to the darkest step.
    double deviation = 0;

    bool operator==(const QLWedgeStep&) const = default;
};

// Changes of L* closer than this are the same: a straight wedge computes
// departures of 1e-14 from rounding alone. Ties between steps, and between
// the tones of two wedges compared, are settled by it.
inline constexpr double kSameLightnessChange = 1e-9;

// A measured step wedge: how far its L* departs from a linear response, and
// how far its tone drifts from neutral.
struct QLWedge {
    // In tone order, one a tone.
    std::vector<QLWedgeStep> steps;
    // L* of the lowest tone: the paper's where the wedge starts at 0 %.
    double toneZeroL = 0;
    double darkestL = 0;
    // The step of largest |deviation|; the lower tone where two tie.
    double maxDeviation = 0;
    double maxDeviationTone = 0;
    double meanA = 0;
    double meanB = 0;

    bool operator==(const QLWedge&) const = default;
};
