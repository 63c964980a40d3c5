#pragma once

#include "linearize/QLLinearization.h"
#include "model/QLQuadFile.h"
#include "model/QLWedge.h"

#include <optional>
#include <string>

// A linearization, or why there is none.
struct QLLinearizationOutcome {
    std::optional<QLLinearization> linearization;
    // Set when `linearization` is not: a short clause that says why ("the
    // wedge has 4 steps; at least 5 are needed").
    std::string refusal;
};

// The curves of `quad` corrected so that the print of `wedge` (measured
// through those curves) comes out straight in L* from the paper to the last
// step: one monotone input remap for every ink.
QLLinearizationOutcome linearizeQuad(const QLQuadFile& quad, const QLWedge& wedge);
