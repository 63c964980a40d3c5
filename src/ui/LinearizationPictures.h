#pragma once

// The picture of a linearization: what the correction will change, and by
// how much, in one glance.

#include "linearize/QLLinearization.h"
#include "platform/view/View.h"
#include "ui/WedgePlot.h"

#include <memory>
#include <string>

// The header (both files, the figures before and predicted), the warnings,
// then L* by input with the straight line and the predicted response, ΔL*
// before and predicted, and the old curves (dashed, lighter) under the new.
// `old` is the .quad that was corrected.
std::unique_ptr<platform::View> makeLinearizationView(const QLLinearization& result, const QLQuadFile& old,
    const std::string& curvesName, const std::string& wedgeName);

// The first two graphs' content.
QLTonePlot linearizationLightnessPlot(const QLLinearization& result);
QLTonePlot linearizationDeltaPlot(const QLLinearization& result);
