#include "ui/ComparisonBuilder.h"

#include "platform/text/CFormat.h"
#include "platform/scene/SceneView.h"
#include "ui/ComparisonCurvesView.h"
#include "ui/Containers.h"
#include "ui/PreviewBuilder.h"
#include "ui/RampPairView.h"
#include "ui/WedgePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace platform::scene;

namespace {

constexpr float pictureHugging = 250;
// A file may hold any number of components; beyond these the picture says
// how many more there are (the report and the JSON list them all).
constexpr std::size_t maximumDrawnRampSets = 8;
// Two 4:3 graphs side by side under their key.
constexpr double curvesAspect = 2.5;
// Sample spheres at half the preview's size, so that the lines of small
// differences (ΔE00 of 1 is about 0.01 scene units) show beyond them.
constexpr double comparisonSampleRadius = 0.006;
// The preview's sample spheres are the only ones smaller than its markers.
constexpr double largestSampleRadius = 0.015;
// Below this a vector has no direction to draw.
constexpr double shortestVector = 1e-9;

template<typename... Arguments>
std::string formatted(const char* format, Arguments... arguments)
{
    return platform::text::cFormatted(format, arguments...);
}

const QLCurveComparison* largestCurveChange(const QLComparison& comparison)
{
    const QLCurveComparison* largest = nullptr;
    for (const auto& curve : comparison.curves) {
        if (!curve.onlyIn && (!largest || std::fabs(curve.maxDifference) > std::fabs(largest->maxDifference)))
            largest = &curve;
    }
    return largest;
}

std::string colorFigures(const QLColorComparison& colors)
{
    return formatted("\u0394E00 mean %.2f, p95 %.2f, max %.2f", colors.meanDeltaE, colors.p95DeltaE, colors.maxDeltaE);
}

// The rotation that turns a rod along local y to lie along `direction`
// (unit length): R = Rx(x) · Rz(z) takes (0, 1, 0) to
// (−sin z, cos z · cos x, cos z · sin x).
Vector3 eulerAnglesAlong(Vector3 direction)
{
    return { std::atan2(direction.z, direction.y), 0, std::asin(std::clamp(-direction.x, -1.0, 1.0)) };
}

std::unique_ptr<platform::View> makeScatter(const QLColorComparison& samples)
{
    std::vector<QLScatterSample> drawn = drawnScatterSamples(samples.b);
    for (auto& sample : drawn) {
        if (sample.index < samples.deltaE.size())
            sample.deltaE = samples.deltaE[sample.index];
    }
    auto view = std::make_unique<QLLabScatterView>(makeComparisonScatterScene(samples), std::move(drawn));
    view->setVerticalHuggingPriority(pictureHugging);
    return view;
}

} // namespace

std::string comparisonHeadline(const QLComparison& comparison)
{
    std::string headline;
    if (const auto* curve = largestCurveChange(comparison))
        headline = formatted("Largest curve change %s %+.2f points at %.0f %%", curve->ink.c_str(),
            curve->maxDifference, curve->at);
    for (const auto& colors : comparison.colors) {
        if (!headline.empty())
            headline += QLSubtitleSeparator;
        headline += colors.set + " " + colorFigures(colors);
        break;
    }
    return headline;
}

QLLabScatterScene makeComparisonScatterScene(const QLColorComparison& samples)
{
    QLLabScatterScene made = makeLabScatterScene(samples.b);
    for (NodeId id = 0; id < made.scene.nodes().size(); ++id) {
        if (auto& node = made.scene.node(id); node.geometry) {
            if (auto* sphere = std::get_if<Sphere>(&node.geometry->shape); sphere && sphere->radius < largestSampleRadius)
                sphere->radius = comparisonSampleRadius;
        }
    }
    const std::size_t step = labScatterStep(samples.b.size());
    for (std::size_t i = 0; i < samples.b.size() && i < samples.a.size(); i += step) {
        const Vector3 from = labScatterPosition(samples.a[i]);
        const Vector3 to = labScatterPosition(samples.b[i]);
        const Vector3 along { to.x - from.x, to.y - from.y, to.z - from.z };
        const double length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
        if (!(length > shortestVector) || !std::isfinite(length))
            continue;
        SceneNode rod;
        rod.position = { (from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2 };
        rod.eulerAngles = eulerAnglesAlong({ along.x / length, along.y / length, along.z / length });
        rod.geometry = Geometry { Cylinder { errorVectorRadius, length }, Material { .diffuse = platform::SemanticColor::label } };
        made.scene.add(std::move(rod));
    }
    return made;
}

std::unique_ptr<platform::View> makeComparisonView(const QLComparison& comparison)
{
    auto outer = makeVerticalStack();
    outer->addArrangedSubview(makeHeader(comparison.a.name + "  \u2192  " + comparison.b.name, comparisonHeadline(comparison)));
    // Two wedges are compared by tone, not patch by patch in L*a*b*.
    if (comparison.wedge) {
        addWedgeComparison(*outer, *comparison.wedge);
        return outer;
    }

    const QLColorComparison* samples = nullptr;
    std::size_t rampSets = 0;
    for (const auto& colors : comparison.colors) {
        // Measured patches are drawn as samples are: points in L*a*b*.
        if (colors.pairing == QLColorComparison::Pairing::samples
            || colors.pairing == QLColorComparison::Pairing::patches) {
            samples = &colors;
            continue;
        }
        if (++rampSets > maximumDrawnRampSets)
            continue;
        outer->addArrangedSubview(makeSectionCaption(colors.set + "  \u00B7  A above B  \u00B7  " + colorFigures(colors)));
        auto ramps = std::make_unique<QLRampPairView>();
        ramps->setColors(colors);
        ramps->setNeedsDisplay();
        outer->addArrangedSubview(wrapIndented(std::move(ramps)));
    }
    if (rampSets > maximumDrawnRampSets)
        outer->addArrangedSubview(makeMessageLabel(
            formatted("%zu more ramps are compared in the report.", rampSets - maximumDrawnRampSets)));
    // Below the ramps, as in the preview of a file with both, taking the
    // height that is left; on their own, the graphs fill the canvas.
    if (!comparison.curves.empty()) {
        auto curves = std::make_unique<QLComparisonCurvesView>();
        curves->setCurves(comparison.curves);
        curves->setNames(comparison.a.name, comparison.b.name);
        curves->setNeedsDisplay();
        if (rampSets == 0 && !samples) {
            curves->setFit(QLComparisonCurvesView::Fit::fill);
            curves->setVerticalHuggingPriority(pictureHugging);
            outer->addArrangedSubview(makeSectionCaption("Curves"));
            outer->addArrangedSubview(std::move(curves));
        } else {
            std::vector<std::unique_ptr<platform::View>> items;
            items.push_back(makeSectionCaption("Curves"));
            outer->addArrangedSubview(makeGraphPanel(std::move(items), std::move(curves), curvesAspect));
        }
    }
    if (samples) {
        outer->addArrangedSubview(makeSectionCaption(
            formatted("%s  \u00B7  %zu pairs  \u00B7  lines from A to B",
                samples->pairing == QLColorComparison::Pairing::patches ? "Patches" : "Samples", samples->deltaE.size())));
        outer->addArrangedSubview(makeScatter(*samples));
    }
    return outer;
}
