#pragma once

// A printer of our own making for the tests: it prints a .quad's inks on
// paper and says what L* comes out. Each ink spreads (dot gain), darkens
// with a saturating density of its own, and the densities add until the
// paper can take no more. The correction under test knows none of this.

#include "model/QLQuadFile.h"
#include "model/QLWedge.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace test {

struct SimulatedInk {
    // Density at full coverage.
    double density = 1;
    // How far a dot spreads: coverage v + gain · v · (1 − v).
    double dotGain = 0.2;
    // How quickly the ink's density saturates with coverage.
    double saturation = 1.5;
};

struct SimulatedPrinter {
    double paperL = 95.5;
    // One per curve of the .quad, in its order.
    std::vector<SimulatedInk> inks;
    // The most density the paper holds.
    double densityCap = 2.4;

    double lightness(std::span<const double> amounts) const;
    // L* of a patch printed at `input` % through the curves.
    double print(const QLQuadFile& quad, double input) const;
};

// A grey curve set shaped like those made for QuadToneRIP: light inks rise,
// peak and fall away as darker ones take over, the darkest rising to its
// limit; inks beyond `activeInks` are unused. A printer to match.
struct CurveSetShape {
    std::string name;
    int inks = 1;
    int activeInks = 1;
    // Where the lightest ink starts: later means flat highlights.
    double firstInput = 0;
    // How far a light ink falls after its peak: 0 keeps it, 1 takes it out.
    double fallAway = 0.8;
    // Peak of the light inks and limit of the darkest, 0 to 1.
    double peak = 0.5;
    double limit = 0.9;
    // Bends the whole set: above 1 the inks come late, below 1 early.
    double bend = 1;
    // Steeper falls than rises bring reversals.
    double fallSharpness = 1;
    std::uint32_t seed = 1;
    // How far the set was linearized for this printer already, 0 to 1: a
    // set made for another paper is part of the way there.
    double calibrated = 0.75;
};

QLQuadFile makeCurveSet(const CurveSetShape& shape);
SimulatedPrinter makePrinter(const CurveSetShape& shape);

// The twelve sets the correction is judged on, 1 to 10 inks.
std::vector<CurveSetShape> judgedCurveSets();

// The wedge printed at `inputs` and measured with Gaussian noise of
// standard deviation `noise` in L* (seeded, so the same every run).
QLWedge printWedge(const SimulatedPrinter& printer, const QLQuadFile& quad, std::span<const double> inputs,
    double noise, std::uint64_t seed);

// How far the print of `quad` departs from the straight line between its
// ends, at each of its 256 inputs: the largest |ΔL*|.
double largestDeparture(const SimulatedPrinter& printer, const QLQuadFile& quad);

// Inputs of a wedge: `count` evenly spaced, or the uneven ones of real
// charts (0, 2.5, 5, 7.5, 10, 15 … 90, 92.5, 95, 97.5, 100).
std::vector<double> evenSteps(int count);
std::vector<double> unevenSteps();

// The common one-pass method, for comparison: each step's place on the
// line, swapped against its input, made monotone and read linearly.
QLQuadFile commonOnePass(const QLQuadFile& quad, const QLWedge& wedge);

} // namespace test
