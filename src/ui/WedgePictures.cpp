/*
 * Turns measured wedges into finished views: a strip of step colours, and graphs built from
 * computed plots and read-outs. The preview and comparison functions append captions and panels to
 * the caller's stack in display order, while the other two public functions return a single view
 * that the caller owns. Read-outs are built once per panel and handed around as a shared immutable
 * list, so the strip and the graphs of a preview give the same figures for a step.
 */
#include "ui/WedgePictures.h"

#include "model/QLDocument.h"
#include "ui/PreviewBuilder.h"
#include "ui/WedgeNumbers.h"
#include "ui/WedgeViews.h"

using platform::View;

namespace {

std::unique_ptr<QLWedgeGraphView> makeGraph(QLTonePlot plot, QLSharedReadouts readouts)
{
    auto graph = std::make_unique<QLWedgeGraphView>();
    graph->setPlot(std::move(plot));
    graph->setReadouts(std::move(readouts));
    graph->setNeedsDisplay();
    return graph;
}

QLSharedReadouts shared(std::vector<QLToneReadout> readouts)
{
    // Sharing a const vector lets several views hold the list without a copy each and without
    // changing it under one another; it lives until the last view lets go.
    return std::make_shared<const std::vector<QLToneReadout>>(std::move(readouts));
}

std::unique_ptr<View> makeGraphs(QLTonePlot lightness, QLTonePlot difference, QLTonePlot tone,
    const QLSharedReadouts& readouts)
{
    auto graphs = std::make_unique<QLWedgeGraphsView>();
    // The order of the children matters: QLWedgeGraphsView gives its first child the largest
    // frame, so L* has to be added first.
    graphs->addChild(makeGraph(std::move(lightness), readouts));
    graphs->addChild(makeGraph(std::move(difference), readouts));
    graphs->addChild(makeGraph(std::move(tone), readouts));
    return graphs;
}

// "mean Δa* +5.7, Δb* +7.0": which way B's tone moved.
std::string meanShift(const QLWedgeComparison& comparison)
{
    return "mean \u0394a* " + oneDecimal(comparison.meanDeltaA, QLSign::always) + ", \u0394b* "
        + oneDecimal(comparison.meanDeltaB, QLSign::always);
}

std::unique_ptr<View> makeStrip(const QLWedge& wedge, QLSharedReadouts readouts)
{
    std::vector<QLLab> labs;
    labs.reserve(wedge.steps.size());
    for (const auto& step : wedge.steps)
        labs.push_back(step.lab);
    auto strip = std::make_unique<QLWedgeStripView>();
    strip->setSteps(std::move(labs), std::move(readouts));
    strip->setNeedsDisplay();
    return strip;
}

} // namespace

// With a null list the strip still draws its colours, but its readoutAt finds nothing to show.
std::unique_ptr<View> makeWedgeStrip(const QLWedge& wedge) { return makeStrip(wedge, nullptr); }

void addWedgePreview(QLFullWidthStack& stack, const QLWedge& wedge, std::size_t patches)
{
    std::string caption = std::to_string(wedge.steps.size()) + " steps in tone order";
    // Repeated patches are averaged: say so, as the figures rest on it.
    if (patches > wedge.steps.size())
        caption += std::string(QLSubtitleSeparator) + "averaged from " + std::to_string(patches) + " patches";
    stack.addArrangedSubview(makeSectionCaption(caption));
    const QLSharedReadouts readouts = shared(wedgeReadouts(wedge));
    stack.addArrangedSubview(wrapIndented(makeStrip(wedge, readouts)));
    stack.addArrangedSubview(makeGraphs(wedgeLightnessPlot(wedge), wedgeDeviationPlot(wedge), wedgeTonePlot(wedge), readouts));
}

void addWedgeComparison(QLFullWidthStack& stack, const QLWedgeComparison& comparison)
{
    stack.addArrangedSubview(makeSectionCaption("Wedges" + std::string(QLSubtitleSeparator) + "A dashed, B solid"));
    // Not a caption: upper case would turn a* into A*.
    stack.addArrangedSubview(makeMessageLabel("B \u2212 A: largest \u0394L* "
        + oneDecimal(comparison.maxDeltaL, QLSign::always) + " at " + tonePercent(comparison.at)
        + std::string(QLSubtitleSeparator) + meanShift(comparison)));
    stack.addArrangedSubview(makeGraphs(wedgeComparisonLightnessPlot(comparison),
        wedgeComparisonDeltaPlot(comparison), wedgeComparisonTonePlot(comparison),
        shared(wedgeComparisonReadouts(comparison))));
}

std::unique_ptr<View> makeWedgeThumbnailGraph(const QLWedge& wedge)
{
    QLTonePlot plot = wedgeLightnessPlot(wedge);
    // At thumbnail size the dots would bead the line into a rope.
    for (auto& line : plot.lines)
        line.dots = false;
    // A null list makes the view's readoutAt return nothing. Turning the labels off also drops the
    // key, the notes and the mark.
    auto graph = makeGraph(std::move(plot), nullptr);
    graph->setShowsLabels(false);
    return graph;
}
