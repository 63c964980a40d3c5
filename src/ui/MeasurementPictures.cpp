/*
 * Makes the two pictures of a measurement file, the patch grid and the 3D scatter plot. Both start
 * from the same list of Lab values in file order, so an index means the same patch in either.
 */
#include "ui/MeasurementPictures.h"

#include "platform/graphics/Appearance.h"
#include "ui/LabScatter.h"

#include <algorithm>

namespace {

// Gives the scatter plot its height in a layout: 0.6 of the width but at least 120, so 300 wide
// asks for 180 and anything under 200 wide gets the minimum.
class ScatterFrame : public platform::View {
public:
    std::string_view typeName() const override { return "QLScatterFrame"; }

protected:
    double contentFittingHeight(double width) const override { return std::max(minimumShare, width * 0.6); }
    double contentMinimumHeight(double) const override { return minimumShare; }
    float contentStretchPriority() const override { return verticalHuggingPriority(); }

private:
    static constexpr double minimumShare = 120;
};

} // namespace

std::vector<QLLab> measuredLabs(const QLMeasurementFile& file)
{
    std::vector<QLLab> labs;
    labs.reserve(file.patches.size());
    for (const auto& patch : file.patches)
        labs.push_back(patch.lab);
    return labs;
}

std::unique_ptr<QLPatchGridView> makePatchGrid(const QLMeasurementFile& file)
{
    auto grid = std::make_unique<QLPatchGridView>();
    const PatchGridColumns columns = patchGridColumns(file);
    grid->setPatches(measuredLabs(file), columns.columns, columns.rule);
    grid->setPatchDetails(file.deviceFields, file.patches);
    grid->setNeedsDisplay();
    return grid;
}

std::unique_ptr<platform::View> makeMeasurementScatter(const QLMeasurementFile& file)
{
    auto frame = std::make_unique<ScatterFrame>();
    const std::vector<QLLab> labs = measuredLabs(file);
    std::vector<QLScatterSample> drawn = drawnScatterSamples(labs);
    // One copy of the field names serves all the samples.
    const auto fields = std::make_shared<const std::vector<std::string>>(file.deviceFields);
    for (auto& sample : drawn) {
        // The index is the patch's place in the file, not in drawn: with 3000 patches every second
        // one is drawn, so the second sample holds index 2.
        sample.patch = file.patches[sample.index];
        sample.deviceFields = fields;
    }
    auto scatter
        = std::make_unique<QLLabScatterView>(makeLabScatterScene(labs, ScatterFraming::samples), std::move(drawn));
    scatter->pinToParent({});
    frame->addChild(std::move(scatter));
    return frame;
}
