#pragma once

// The pictures of a measured wedge, and of two wedges compared.

#include "compare/QLComparison.h"
#include "model/QLWedge.h"
#include "platform/view/View.h"
#include "ui/Containers.h"

#include <cstddef>
#include <memory>

// The steps in tone order, then L* with its straight line, ΔL* and a*, b*
// by tone, taking the height that is left. `patches` is how many patches
// the steps average.
void addWedgePreview(QLFullWidthStack& stack, const QLWedge& wedge, std::size_t patches);

// A's and B's L*, B − A in L*, and both files' a* and b*, by tone.
void addWedgeComparison(QLFullWidthStack& stack, const QLWedgeComparison& comparison);

// L* by tone with its straight line, without labels.
std::unique_ptr<platform::View> makeWedgeThumbnailGraph(const QLWedge& wedge);

// The steps' colours in tone order, without read-outs.
std::unique_ptr<platform::View> makeWedgeStrip(const QLWedge& wedge);
