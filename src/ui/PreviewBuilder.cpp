/*
 * Builds the view tree of a document's preview. makePreviewView makes a vertical stack, puts the
 * header in and lets std::visit pick the Compose overload for the kind of content, which appends
 * its captions, ramps, graphs or messages below. Each view is owned by the container it is moved
 * into. Vertical hugging settles which of them takes spare height: labels hold theirs at 1000,
 * pictures that may grow yield at 250, and an empty spacer yields first at 1.
 */
#include "ui/PreviewBuilder.h"

#include "platform/text/Text.h"
#include "ui/ColorRampView.h"
#include "ui/Containers.h"
#include "ui/CurveGraphView.h"
#include "ui/LabScatter.h"
#include "measurement/analyseWedge.h"
#include "ui/MeasurementChartsView.h"
#include "ui/MeasurementPictures.h"
#include "ui/Series.h"
#include "ui/SummaryLine.h"
#include "ui/WedgePictures.h"
#include "model/normalizeCurveToPercent.h"

#include <algorithm>

using platform::Font;
using platform::FontWeight;
using platform::SemanticColor;
using platform::View;

namespace {

using Items = std::vector<std::unique_ptr<View>>;

// Width to height: a graph 440 wide is 330 high at 4/3 and 400 high at the square's 1.1.
constexpr double windowGraphAspect = 4.0 / 3.0;
// About what a square leaves a graph below the header, so that it fills it.
constexpr double squareGraphAspect = 1.1;
// Taller than any square leaves: a grid standing alone there is limited by
// the square, not by the window's cap.
constexpr double squareGridMaximumHeight = 1000;
constexpr double componentRampHeight = 30;
constexpr double rampHeight = 18;
constexpr float pictureHugging = 250;
constexpr float spacerHugging = 1;

std::unique_ptr<platform::Label> makeLabel(std::string text, double size, FontWeight weight, SemanticColor color)
{
    // Labels keep their line height (hugging 1000, the Label default).
    return std::make_unique<platform::Label>(std::move(text), Font { size, weight, false }, color);
}

std::unique_ptr<QLColorRampView> makeRampStrip(const std::vector<QLLab>& labs, double height)
{
    auto strip = std::make_unique<QLColorRampView>();
    strip->setLabs(labs);
    strip->setFixedHeight(height);
    strip->setNeedsDisplay();
    return strip;
}

std::unique_ptr<QLCurveGraphView> makeCurveGraph(std::vector<QLCurveGraphView::Series> series)
{
    auto graph = std::make_unique<QLCurveGraphView>();
    graph->setSeries(std::move(series));
    graph->setNeedsDisplay();
    return graph;
}

void addAll(QLFullWidthStack& stack, Items items)
{
    for (auto& item : items)
        stack.addArrangedSubview(std::move(item));
}

// A braced list can't fill the vector: its elements are const, so they can't be moved out, and a
// unique_ptr can't be copied. A null second item is left out.
Items makeItems(std::unique_ptr<View> first, std::unique_ptr<View> second = {})
{
    Items items;
    items.push_back(std::move(first));
    if (second)
        items.push_back(std::move(second));
    return items;
}

// The visitor over the document's content; std::visit does not compile if a kind lacks an
// overload. It holds the stack by reference, so it must be used while the stack lives. The
// overloads append to the stack, so whatever belongs above has to be there before the visit.
struct Compose {
    QLFullWidthStack& outer;
    PreviewShape shape;

    double graphAspect() const { return shape == PreviewShape::square ? squareGraphAspect : windowGraphAspect; }

    void operator()(const QLDocument::KvrV1& document) const
    {
        // The names and ramps go into a stack of their own inside a scroll view, so that a long
        // list of components can scroll while the header stays in place.
        auto list = makeVerticalStack();
        list->setSpacing(10);
        for (const auto& component : document.components) {
            list->addArrangedSubview(makeLabel(component.name, 13, FontWeight::semibold, SemanticColor::label));
            list->addArrangedSubview(makeRampStrip(component.ramp, componentRampHeight));
        }
        outer.addArrangedSubview(wrapInScrollView(std::move(list)));
    }

    void operator()(const QLDocument::KvrV3& document) const
    {
        auto scatter = makeLabScatterView(document.labs);
        // Lets the plot take the height that the header leaves free.
        scatter->setVerticalHuggingPriority(pictureHugging);
        outer.addArrangedSubview(std::move(scatter));
    }

    void operator()(const QLDocument::Kvrc& document) const
    {
        // The ramp shows even when empty: it then draws its empty state.
        Items items = makeItems(makeSectionCaption("Color Ramp"), wrapIndented(makeRampStrip(document.ramp, rampHeight)));
        items.push_back(makeSectionCaption("Quad Curves"));
        auto graph = makeCurveGraph(makeSeries(document.curves, document.channelNames));
        outer.addArrangedSubview(makeGraphPanel(std::move(items), std::move(graph), graphAspect()));
    }

    void operator()(const QLDocument::Quad& document) const
    {
        auto graph = makeCurveGraph(makeSeries(document.file.curves, document.file.inkNames));
        outer.addArrangedSubview(makeGraphPanel({}, std::move(graph), graphAspect()));
    }

    void operator()(const QLDocument::Vlp& document) const
    {
        Items items = makeItems(makeSectionCaption(document.softProofLabel));
        if (!document.softProof.empty())
            items.push_back(wrapIndented(makeRampStrip(document.softProof, rampHeight)));
        else
            items.push_back(makeMessageLabel("No soft-proof data saved in this file."));
        items.push_back(makeSectionCaption("Correction Curve"));

        // A line needs two points, so a curve of one value is treated like a missing one.
        if (document.correctionCurve && document.correctionCurve->size() >= 2) {
            // The accent colour is fixed to its value now, as the series
            // keeps plain colours.
            const platform::Color accent = platform::Appearance::current().color(SemanticColor::controlAccent);
            auto graph = makeCurveGraph({ { std::nullopt, normalizeCurveToPercent(*document.correctionCurve), accent } });
            // The only series has no name, so a legend would have nothing to tell.
            graph->setShowLegend(false);
            outer.addArrangedSubview(makeGraphPanel(std::move(items), std::move(graph), graphAspect()));
            return;
        }
        addAll(outer, std::move(items));
        outer.addArrangedSubview(makeMessageLabel("No correction curve snapshot saved in this file."));
        // With no graph in the stack, the spare height would have to go to labels that want to
        // keep theirs. This empty view gives way first and so holds them together at the top.
        auto spacer = std::make_unique<View>();
        spacer->setVerticalHuggingPriority(spacerHugging);
        outer.addArrangedSubview(std::move(spacer));
    }

    void operator()(const QLDocument::Vrx& document) const
    {
        // The items are gathered first because they end up either in a graph panel or straight in
        // the stack, depending on which curves exist. Ink curves go before a correction curve, and
        // each of the two branches returns, so at most one graph is shown.
        Items items;
        if (!document.ramp.empty()) {
            items.push_back(makeSectionCaption("Soft Proof"));
            items.push_back(wrapIndented(makeRampStrip(document.ramp, rampHeight)));
        }
        if (!document.curves.empty()) {
            items.push_back(makeSectionCaption("Ink Curves"));
            auto graph = makeCurveGraph(makeSeries(document.curves, document.channelNames));
            outer.addArrangedSubview(makeGraphPanel(std::move(items), std::move(graph), graphAspect()));
            return;
        }
        if (document.correctionCurve && !document.correctionCurve->empty()) {
            items.push_back(makeSectionCaption("Correction Curve"));
            // Back onto the 16-bit scale that makeSeries expects, so that the
            // series shows the percent values under the legend CORRECTION.
            QLCurve sixteenBit = normalizeCurveToPercent(*document.correctionCurve);
            // 100 % times 655.35 is 65535, the top of the 16-bit scale; 50 % becomes 32767.5.
            std::transform(sixteenBit.begin(), sixteenBit.end(), sixteenBit.begin(), [](double v) { return v * 655.35; });
            const std::vector<QLCurve> curves { std::move(sixteenBit) };
            const std::vector<std::string> names { "Correction" };
            auto graph = makeCurveGraph(makeSeries(curves, names));
            outer.addArrangedSubview(makeGraphPanel(std::move(items), std::move(graph), graphAspect()));
            return;
        }
        // Reached when there is neither kind of curve; a soft-proof ramp gathered above still
        // shows over the message.
        items.push_back(makeMessageLabel("No curves saved in this profile."));
        addAll(outer, std::move(items));
    }

    // A wedge's own pictures; else the patch grid and the patches in
    // L*a*b*, which share the height side by side where the preview is wide.
    // A target has only the grid, of colours guessed from its device values.
    void operator()(const QLDocument::Measurement& document) const
    {
        // Tested before the wedge analysis, so that colours guessed for a target are not analysed
        // as if they were measured.
        if (!document.file.measured()) {
            outer.addArrangedSubview(makeSectionCaption("Patches (approximate colors from device values)"));
            auto grid = makePatchGrid(document.file);
            // By default the grid stops at a height of 220 and hugs it. Six rows in 9 columns want
            // 300 at a width of 450, so the square needs both the higher limit and the weaker
            // hugging.
            if (shape == PreviewShape::square) {
                // The grid alone fills the square, swatches as large as fit.
                grid->setMaximumHeight(squareGridMaximumHeight);
                grid->setVerticalHuggingPriority(pictureHugging);
            }
            outer.addArrangedSubview(std::move(grid));
            return;
        }
        // A wedge answers other questions than a chart: its own pictures.
        if (const auto wedge = analyseWedge(document.file)) {
            addWedgePreview(outer, *wedge, document.file.patches.size());
            return;
        }
        auto charts = std::make_unique<QLMeasurementChartsView>(makeSectionCaption("Patches"),
            makePatchGrid(document.file), makeSectionCaption("Colors in Lab"), makeMeasurementScatter(document.file));
        charts->setFillsArea(shape == PreviewShape::square);
        outer.addArrangedSubview(std::move(charts));
    }
};

} // namespace

std::unique_ptr<View> makePreviewView(const QLDocument& document, PreviewShape shape)
{
    auto outer = makeVerticalStack();
    outer->addArrangedSubview(makeHeader(document.name(), makeSummaryLine(document)));
    // Must follow the header, which would otherwise end up below the pictures. Compose only
    // borrows the stack; ownership passes to the caller with the return.
    std::visit(Compose { *outer, shape }, document.content);
    return outer;
}

std::unique_ptr<View> makeHeader(const std::string& title, const std::string& subtitle)
{
    auto header = makeVerticalStack();
    header->setSpacing(2);
    header->addArrangedSubview(makeLabel(title, 18, FontWeight::semibold, SemanticColor::label));
    header->addArrangedSubview(makeLabel(subtitle, 12, FontWeight::regular, SemanticColor::secondaryLabel));
    return header;
}

std::unique_ptr<platform::Label> makeSectionCaption(std::string_view text)
{
    // Upper-casing happens here, so callers pass ordinary text; it also covers captions taken from
    // a document, such as softProofLabel.
    return makeLabel(platform::text::uppercased(text), 10, FontWeight::medium, SemanticColor::secondaryLabel);
}

std::unique_ptr<platform::Label> makeMessageLabel(std::string text)
{
    return makeLabel(std::move(text), 12, FontWeight::regular, SemanticColor::secondaryLabel);
}
