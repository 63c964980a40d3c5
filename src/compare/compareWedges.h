#pragma once

#include "compare/QLComparison.h"
#include "model/QLWedge.h"

#include <optional>

// Two wedges at every whole-percent tone that both cover; none when their
// tones do not overlap.
std::optional<QLWedgeComparison> compareWedges(const QLWedge& a, const QLWedge& b);
