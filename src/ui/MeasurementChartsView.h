#pragma once

#include "platform/view/View.h"
#include "ui/PatchGridView.h"

#include <memory>

// The patch grid and the 3D plot of a measurement chart, each under its
// caption. Where the view is wider than tall they stand side by side: the
// plot gets a square of the height (at most half the width), the grid the
// rest, its swatches as large as that allows, and any width the grid cannot
// use goes to the plot. Otherwise the grid (at its fitting height) stands
// above the plot, which takes the height left, as a stack would place them.
// Hugging 250: the view takes the preview's spare height.
// Filling its area (a square thumbnail), it instead takes whichever of the two
// arrangements, and split between the pictures, reaches the bottom with the
// most room for both (the largest product of the swatches' area and the
// square of the plot's scale); with none reaching it, the most room.
class QLMeasurementChartsView : public platform::View {
public:
    QLMeasurementChartsView(std::unique_ptr<platform::View> gridCaption, std::unique_ptr<QLPatchGridView> grid,
        std::unique_ptr<platform::View> plotCaption, std::unique_ptr<platform::View> plot);

    std::string_view typeName() const override { return "QLMeasurementChartsView"; }

    bool fillsArea() const { return m_fillsArea; }
    void setFillsArea(bool fills) { m_fillsArea = fills; }

    static constexpr double spacing = 8;
    static constexpr double columnGap = 16;

protected:
    void layoutChildren() override;
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;
    float contentStretchPriority() const override { return verticalHuggingPriority(); }

private:
    void layOutSideBySide(platform::Size size);
    void layOutStacked(platform::Size size);
    void layOutFilling(platform::Size size);

    platform::View* m_gridCaption;
    QLPatchGridView* m_grid;
    platform::View* m_plotCaption;
    platform::View* m_plot;
    bool m_fillsArea = false;
};
