#include "ui/MeasurementPictures.h"

#include "platform/graphics/Appearance.h"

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
    grid->setPatches(measuredLabs(file), patchGridColumns(file));
    grid->setNeedsDisplay();
    return grid;
}

QLCurveGraphView::Series makeWedgeSeries(const QLStepWedge& wedge)
{
    // Fixed to the accent colour of the moment, as the series keeps plain
    // colours.
    const platform::Color accent = platform::Appearance::current().color(platform::SemanticColor::controlAccent);
    return { std::nullopt, wedge.lightness, accent };
}
