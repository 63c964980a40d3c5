#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/view/View.h"
#include "ui/ComparisonCurvesView.h"
#include "ui/CurveGraphView.h"
#include "ui/LabScatter.h"
#include "ui/PatchGridView.h"

#include <optional>
#include <span>
#include <string>

// What the pointer points at, as the text the viewer shows beside it: over a
// curve graph the input under the pointer and each curve's value there; over
// the plot the sample in front under the pointer. Nothing elsewhere.
// `rootPoint` is in the root's layout space.
std::optional<std::string> readoutAt(platform::View& root, platform::Point rootPoint);

// The input (0 to 100) at `point` over a graph's grid `plot`, both in the
// graph's drawing space; nothing off the grid.
std::optional<double> graphInputAt(platform::Rect plot, platform::Point point);

// A curve of values spread evenly over 0 to 100, read at `input` by linear
// interpolation between its neighbours; NaN for no values.
double curveValueAt(std::span<const double> values, double input);

// `point` in the views' drawing spaces.
std::optional<std::string> curveGraphReadout(const QLCurveGraphView& graph, platform::Point point);
std::optional<std::string> comparisonCurvesReadout(const QLComparisonCurvesView& view, platform::Point point);
std::optional<std::string> scatterReadout(const QLLabScatterView& view, platform::Point point);

std::optional<std::string> patchGridReadout(const QLPatchGridView& grid, platform::Point point);

std::string scatterSampleReadout(const QLScatterSample& sample);
// A measured patch: its id (else its index), device values and L*a*b*.
std::string patchReadout(std::size_t index, const QLMeasurementPatch& patch, std::span<const std::string> deviceFields);
