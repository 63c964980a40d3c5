#pragma once

#include "compare/QLComparison.h"
#include "model/QLWedge.h"

#include <optional>

// Two wedges at every whole-percent tone that both cover; none when their
// tones do not overlap.
std::optional<QLWedgeComparison> compareWedges(const QLWedge& a, const QLWedge& b);

// The wedge's colour at `tone`, read linearly between the steps around it;
// the end steps' colours beyond them. The wedge has at least one step.
QLLab wedgeLabAt(const QLWedge& wedge, double tone);
