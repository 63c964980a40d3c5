#pragma once

#include "compare/QLComparison.h"
#include "platform/view/View.h"
#include "ui/LabScatter.h"

#include <memory>
#include <string>

// The picture of a comparison, in the preview's look: a header naming both
// documents with the headline figures, then the curves (overlaid, and B − A),
// each ramp pair with its ΔE00, and the samples in 3D with a line from each
// of A's to B's.
std::unique_ptr<platform::View> makeComparisonView(const QLComparison& comparison);

// The header's second line: the largest curve change and the first colour
// set's figures.
std::string comparisonHeadline(const QLComparison& comparison);

// The radius of the rods that join the pairs of samples.
inline constexpr double errorVectorRadius = 0.0022;

// B's samples as the scatter plot shows them, each drawn one joined by a thin
// rod to where A's sample of the same index lies.
QLLabScatterScene makeComparisonScatterScene(const QLColorComparison& samples);
