#pragma once

// What the preview and the thumbnail of a measurement file draw.

#include "model/QLMeasurementFile.h"
#include "ui/CurveGraphView.h"
#include "ui/PatchGridView.h"

#include <memory>
#include <vector>

// The patches' colours, in file order.
std::vector<QLLab> measuredLabs(const QLMeasurementFile& file);

// The grid of the file's patches, in columns close to the chart's own.
std::unique_ptr<QLPatchGridView> makePatchGrid(const QLMeasurementFile& file);

// The 3D plot of the patches in a frame that asks for a height of its own
// (three fifths of its width, at least 120 pt), so that it keeps a fair share
// of the preview beside a graph panel; it takes spare height (hugging 250).
std::unique_ptr<platform::View> makeMeasurementScatter(const QLMeasurementFile& file);
