#pragma once

#include "model/QLLab.h"
#include "model/QLWedge.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Which of the two compared files, A (the first named) or B.
enum class QLComparisonSide { a, b };

// One ink's curves in both files. Differences are B − A in percentage
// points, read at `QLCurveComparison::inputCount` evenly spaced inputs from
// 0 to 100 %.
struct QLCurveComparison {
    static constexpr std::size_t inputCount = 256;

    // The ink as the preview's legend shows it (normalised, upper-cased).
    std::string ink;
    // Set when only one file has the ink; the differences are then zero.
    std::optional<QLComparisonSide> onlyIn {};
    // Each file's curve at the inputs, on the 0 to 100 scale; empty for the
    // side that lacks the ink.
    std::vector<double> a {};
    std::vector<double> b {};
    // The signed difference of largest magnitude (the first if several) and
    // its input in %.
    double maxDifference = 0;
    double at = 0;
    double meanAbsoluteDifference = 0;

    bool operator==(const QLCurveComparison&) const = default;
};

// One set of paired L*a*b* colours and their CIEDE2000 differences.
struct QLColorComparison {
    // How the colours were paired.
    enum class Pairing {
        // Samples of a profile, by index.
        samples,
        // Ramps of equal length, stop by stop.
        stops,
        // Ramps of different lengths, at evenly spaced positions along each.
        positions,
        // Patches of measurement files, by id when both files name every
        // patch, else by index.
        patches,
    };

    // "samples", "patches", or the ramp's component name ("ramp" for a
    // single ramp).
    std::string set;
    Pairing pairing = Pairing::samples;
    // The paired colours: a[i] with b[i], their ΔE00 deltaE[i].
    std::vector<QLLab> a {};
    std::vector<QLLab> b {};
    std::vector<double> deltaE {};
    double meanDeltaE = 0;
    // The nearest-rank 95th percentile: the value at rank ⌈0.95·n⌉ of the
    // sorted differences.
    double p95DeltaE = 0;
    // The largest difference and the index of its pair (the first if
    // several).
    double maxDeltaE = 0;
    std::size_t maxAt = 0;

    bool operator==(const QLColorComparison&) const = default;
};

// Two measured wedges read at the same tones: B − A in L*, a* and b*.
struct QLWedgeComparison {
    QLWedge a;
    QLWedge b;
    // The tones both wedges cover, at whole percents, and the differences
    // there, read linearly between each wedge's steps.
    std::vector<double> tones {};
    std::vector<double> deltaL {};
    std::vector<double> deltaA {};
    std::vector<double> deltaB {};
    // The ΔL* of largest magnitude and its tone (the lower where two tie).
    double maxDeltaL = 0;
    double at = 0;
    double meanDeltaA = 0;
    double meanDeltaB = 0;

    bool operator==(const QLWedgeComparison&) const = default;
};

// What two documents share, and how it differs. Never both lists empty
// unless both files are wedges.
struct QLComparison {
    struct Document {
        std::string name;
        // The model's case name ("quad", "kvrV3", …).
        std::string kind;
        bool operator==(const Document&) const = default;
    };

    Document a;
    Document b;
    // A's inks in A's order, then inks only in B in B's order.
    std::vector<QLCurveComparison> curves {};
    std::vector<QLColorComparison> colors {};
    std::optional<QLWedgeComparison> wedge {};

    bool operator==(const QLComparison&) const = default;
};
