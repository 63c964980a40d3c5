#pragma once

// What the graphs of a measured wedge show, as plain data: lines of (tone,
// value) points, the vertical scale, the marks and the keys. Made from the
// wedge by pure functions; WedgeGraphView draws it.

#include "compare/QLComparison.h"
#include "model/QLWedge.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The vertical scale of a graph over tone: `minimum` at the bottom,
// `maximum` at the top, grid lines every `gridStep` and labels every
// `labelStep`, both counted from zero.
struct QLValueScale {
    double minimum = 0;
    double maximum = 100;
    double gridStep = 10;
    double labelStep = 25;

    bool operator==(const QLValueScale&) const = default;
};

// A scale symmetric around zero whose half-range is the smallest of 1, 2, 5,
// 10, 20, 50, … that is at least `smallestHalf` and leaves `largest` (a
// magnitude) a little room below the edge. Labels fall on round values: the
// half and its half (±2 and ±1), or for a half of 5, 50, … the half alone.
QLValueScale symmetricRoundScale(double largest, double smallestHalf);

// How a line is coloured, resolved against the appearance when drawn: the
// label colour, the quieter colour of a reference line, or the colour of the
// direction in which a* (magenta) or b* (yellow) grows.
enum class QLToneInk { label, reference, aStar, bStar };

struct QLToneLine {
    // Empty: no key entry.
    std::string key {};
    // In tone order; a non-finite value breaks the line.
    std::vector<platform::Point> points {};
    QLToneInk ink = QLToneInk::label;
    // A's lines in a comparison: dashed and lighter.
    bool dashed = false;
    bool lighter = false;
    // A dot at each point, for the measured steps.
    bool dots = false;

    bool operator==(const QLToneLine&) const = default;
};

// A point called out with a ring and its figures.
struct QLToneMark {
    platform::Point at;
    std::string text;

    bool operator==(const QLToneMark&) const = default;
};

struct QLTonePlot {
    // Where the title and the key sit: the top corner the lines reach less.
    enum class KeyCorner { topLeft, topRight };

    std::string title;
    QLValueScale scale;
    std::vector<QLToneLine> lines {};
    bool zeroLine = false;
    std::optional<QLToneMark> mark {};
    // What a value above and below zero means, at the right edge.
    std::string upperNote {};
    std::string lowerNote {};
    KeyCorner keyCorner = KeyCorner::topLeft;

    bool operator==(const QLTonePlot&) const = default;
};

// L* by tone with the straight line from the paper to the darkest step.
QLTonePlot wedgeLightnessPlot(const QLWedge& wedge);
// L* less that straight line, the largest departure marked.
QLTonePlot wedgeDeviationPlot(const QLWedge& wedge);
// a* and b* by tone: which way the print drifts from neutral.
QLTonePlot wedgeTonePlot(const QLWedge& wedge);

// The same three for two wedges: A's lines dashed and lighter, B's solid;
// the middle one is B − A.
QLTonePlot wedgeComparisonLightnessPlot(const QLWedgeComparison& comparison);
QLTonePlot wedgeComparisonDeltaPlot(const QLWedgeComparison& comparison);
QLTonePlot wedgeComparisonTonePlot(const QLWedgeComparison& comparison);

// What the viewer reads out at a tone of a wedge's graphs.
struct QLToneReadout {
    double tone = 0;
    std::string text;

    bool operator==(const QLToneReadout&) const = default;
};

// One a step: its tone, L*, ΔL*, a* and b*.
std::vector<QLToneReadout> wedgeReadouts(const QLWedge& wedge);
// One a compared tone: both files' L*, a*, b* and B − A.
std::vector<QLToneReadout> wedgeComparisonReadouts(const QLWedgeComparison& comparison);

// The readout whose tone is nearest `tone` (the lower of two as near);
// nothing when there are none.
const QLToneReadout* nearestReadout(std::span<const QLToneReadout> readouts, double tone);
