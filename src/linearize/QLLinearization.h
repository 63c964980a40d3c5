#pragma once

#include "model/QLQuadFile.h"

#include <cstddef>
#include <string>
#include <vector>

// How far a response departs from its straight line in L*.
struct QLDeltaSummary {
    // The signed departure of largest magnitude and its input in % (the
    // lower input where two tie).
    double maxDeltaL = 0;
    double at = 0;
    double meanDeltaL = 0;

    bool operator==(const QLDeltaSummary&) const = default;
};

// A .quad corrected from a measured wedge, and what the correction is
// expected to do. Inputs are in % (0 = paper, 100 = full ink).
struct QLLinearization {
    // Evenly spaced from 0 to 100 %, as the .quad's own inputs.
    static constexpr std::size_t inputCount = 256;

    // The wedge's steps: their inputs, measured L* and the straight line's
    // L* there.
    std::vector<double> stepInputs {};
    std::vector<double> measuredL {};
    std::vector<double> targetL {};
    // The measured response carried through the correction, at the steps.
    std::vector<double> predictedL {};

    // The response before and after, at the .quad's inputs: the measured
    // steps read between them along the inks' amounts, and the same carried
    // through the correction.
    std::vector<double> responseL {};
    std::vector<double> predictedResponseL {};
    // The straight line from the paper to the darkest step, at those inputs.
    std::vector<double> lineL {};
    // The input remap C (in %) at the .quad's inputs: new(x) = old(C(x)).
    std::vector<double> correction {};

    QLDeltaSummary before {};
    QLDeltaSummary predicted {};
    // The measurement scatter the smoothing allowed for, in L*.
    double scatterL = 0;
    std::vector<std::string> warnings {};

    // The corrected curves: the same inks in the same order.
    QLQuadFile curves {};

    bool operator==(const QLLinearization&) const = default;
};

// `count` inputs (at least 2) evenly spaced from 0 to 100 %: by default the
// .quad's own.
inline std::vector<double> evenInputs(std::size_t count = QLLinearization::inputCount)
{
    std::vector<double> inputs(count);
    for (std::size_t i = 0; i < count; ++i)
        inputs[i] = 100.0 * static_cast<double>(i) / static_cast<double>(count - 1);
    return inputs;
}
