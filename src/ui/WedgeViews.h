#pragma once

// The views of a measured wedge: a graph over tone, the strip of its steps,
// and the panel that lays out its three graphs.

#include "model/QLLab.h"
#include "platform/view/View.h"
#include "ui/WedgePlot.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using QLSharedReadouts = std::shared_ptr<const std::vector<QLToneReadout>>;

// One QLTonePlot: tone 0 to 100 % across, the plot's scale up. Not flipped.
class QLWedgeGraphView : public platform::View {
public:
    std::string_view typeName() const override { return "QLWedgeGraphView"; }

    const QLTonePlot& plot() const { return m_plot; }
    void setPlot(QLTonePlot plot) { m_plot = std::move(plot); }

    // What pointing at a tone reads out; none set, none shown. Shared by
    // the views of one wedge: a wedge may have thousands of steps.
    void setReadouts(QLSharedReadouts readouts) { m_readouts = std::move(readouts); }
    std::optional<std::string> readoutAt(platform::Point point) const;

    // Without them, for thumbnails: the grid fills the bounds, no labels,
    // title, key or notes.
    bool showsLabels() const { return m_showsLabels; }
    void setShowsLabels(bool shows) { m_showsLabels = shows; }

    // The grid's area within `bounds`.
    platform::Rect plotRect(platform::Rect bounds) const;

    void draw(platform::GraphicsContext& context) override;

private:
    QLTonePlot m_plot;
    QLSharedReadouts m_readouts;
    bool m_showsLabels = true;
};

// The steps' colours side by side in tone order, one cell a step.
class QLWedgeStripView : public platform::View {
public:
    QLWedgeStripView();

    std::string_view typeName() const override { return "QLWedgeStripView"; }

    const std::vector<QLLab>& labs() const { return m_labs; }
    // The readouts pair with the colours by position.
    void setSteps(std::vector<QLLab> labs, QLSharedReadouts readouts);

    // The cell of step `index` within `bounds`.
    platform::Rect cellRect(platform::Rect bounds, std::size_t index) const;
    std::optional<std::string> readoutAt(platform::Point point) const;

    void draw(platform::GraphicsContext& context) override;

private:
    std::vector<QLLab> m_labs;
    QLSharedReadouts m_readouts;
};

// Three graphs, the first the largest: beside the other two, stacked, when
// the panel is wide; above them when it is tall. Takes spare height
// (hugging 250).
class QLWedgeGraphsView : public platform::View {
public:
    std::string_view typeName() const override { return "QLWedgeGraphsView"; }

    // The frames of the three graphs within `size`.
    static std::vector<platform::Rect> graphFrames(platform::Size size);

protected:
    void layoutChildren() override;
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;
    float contentStretchPriority() const override { return verticalHuggingPriority(); }
};
