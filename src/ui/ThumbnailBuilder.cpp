#include "ui/ThumbnailBuilder.h"

#include "color/InkPalette.h"
#include "platform/scene/CameraControl.h"
#include "platform/scene/Framing.h"
#include "platform/scene/Projection.h"
#include "ui/ColorRampView.h"
#include "ui/CurveGraphView.h"
#include "ui/LabScatter.h"
#include "measurement/analyseWedge.h"
#include "ui/MeasurementPictures.h"
#include "ui/Series.h"
#include "ui/ThumbnailViews.h"
#include "ui/WedgePictures.h"
#include "model/normalizeCurveToPercent.h"

#include <algorithm>
#include <cmath>

using platform::View;
using Series = QLCurveGraphView::Series;

namespace {

constexpr double pictureInset = 7;
// The share of the picture that the 3D plot's samples span, leaving room for
// the spheres' radius.
constexpr double scatterFill = 0.88;
constexpr double sphereEnlargement = 1.5;
// Of a ramp above a graph.
constexpr double rampHeight = 14;

std::unique_ptr<View> makeGraph(std::vector<Series> series)
{
    auto graph = std::make_unique<QLCurveGraphView>();
    graph->setSeries(std::move(series));
    graph->setShowLegend(false);
    graph->setShowAxisLabels(false);
    graph->setNeedsDisplay();
    return graph;
}

std::unique_ptr<View> makeRamps(const std::vector<const std::vector<QLLab>*>& ramps)
{
    auto stack = std::make_unique<ThumbnailRampStack>();
    for (const auto* labs : ramps) {
        if (stack->children().size() == ThumbnailRampStack::maximumStrips)
            break;
        auto strip = std::make_unique<QLColorRampView>();
        strip->setLabs(*labs);
        strip->setNeedsDisplay();
        stack->addChild(std::move(strip));
    }
    return stack;
}

// Where the thumbnail must show something: the ends of the L* axis and the
// drawn samples.
std::vector<platform::scene::Vector3> framedPoints(const std::vector<QLLab>& labs)
{
    std::vector<platform::scene::Vector3> points { { 0, 0.5, 0 }, { 0, -0.5, 0 } };
    const auto samples = labScatterFramedPositions(labs);
    points.insert(points.end(), samples.begin(), samples.end());
    return points;
}

// The plot's own camera, moved in its view plane and along its line of sight
// until the framed points fill the view, centred; its angle stays the
// preview's.
void frameScatter(platform::scene::SceneView& view, const std::vector<QLLab>& labs)
{
    using namespace platform::scene;
    const platform::Size viewport = view.bounds().size;
    const std::vector<Vector3> points = framedPoints(labs);
    CameraState camera = view.camera();
    // Perspective makes the extent depend a little on the distance; a few
    // steps settle it.
    for (int step = 0; step < 4; ++step) {
        const std::optional<ProjectedExtent> extent = projectedExtent(makeProjection(camera, viewport), points);
        if (!extent)
            break;
        const auto [minX, maxX, minY, maxY] = *extent;
        // A drag moves the scene with the pointer: drag the points' centre
        // onto the view's.
        camera = panCamera(camera,
            { viewport.width / 2 - (minX + maxX) / 2, viewport.height / 2 - (minY + maxY) / 2 }, viewport.height);
        // The L* axis alone has no width: only its height counts then.
        const double widthScale = maxX - minX > 1e-6 ? viewport.width / (maxX - minX) : INFINITY;
        const double heightScale = maxY - minY > 1e-6 ? viewport.height / (maxY - minY) : INFINITY;
        const double scale = std::min(widthScale, heightScale);
        if (std::isfinite(scale))
            camera = zoomCamera(camera, scatterFill * scale);
    }
    view.setCamera(camera);
}

// Spheres of the preview's size would shrink to specks at 128 pixels.
void enlargeSpheres(platform::scene::Scene& scene)
{
    for (platform::scene::NodeId id = 0; id < scene.size(); ++id) {
        auto& geometry = scene.node(id).geometry;
        if (geometry) {
            if (auto* sphere = std::get_if<platform::scene::Sphere>(&geometry->shape))
                sphere->radius *= sphereEnlargement;
        }
    }
}

std::unique_ptr<View> makeScatter(const std::vector<QLLab>& labs, double side)
{
    QLLabScatterScene made = makeLabScatterScene(labs);
    enlargeSpheres(made.scene);
    auto scatter = std::make_unique<platform::scene::SceneView>(std::move(made.scene), made.settings);
    scatter->setFrame({ 0, 0, side, side });
    frameScatter(*scatter, labs);
    return scatter;
}

// The graph below a ramp strip when there is a ramp.
std::unique_ptr<View> withRamp(const std::vector<QLLab>& ramp, std::unique_ptr<View> graph)
{
    if (ramp.empty())
        return graph;
    auto strip = std::make_unique<QLColorRampView>();
    strip->setLabs(ramp);
    strip->setFixedHeight(rampHeight);
    strip->setNeedsDisplay();
    auto column = std::make_unique<ThumbnailColumn>();
    column->addChild(std::move(strip));
    column->addChild(std::move(graph));
    return column;
}

// The steps above their L* response, as the preview shows them.
std::unique_ptr<View> wedgeThumbnail(const QLWedge& wedge)
{
    auto strip = makeWedgeStrip(wedge);
    strip->setFixedHeight(rampHeight);
    auto column = std::make_unique<ThumbnailColumn>();
    column->addChild(std::move(strip));
    column->addChild(makeWedgeThumbnailGraph(wedge));
    return column;
}

struct ComposeThumbnail {
    double pictureSide;

    std::unique_ptr<View> operator()(const QLDocument::KvrV1& document) const
    {
        std::vector<const std::vector<QLLab>*> ramps;
        for (const auto& component : document.components)
            ramps.push_back(&component.ramp);
        if (ramps.empty()) {
            static const std::vector<QLLab> none;
            ramps.push_back(&none);
        }
        return makeRamps(ramps);
    }

    std::unique_ptr<View> operator()(const QLDocument::KvrV3& document) const
    {
        return makeScatter(document.labs, pictureSide);
    }

    std::unique_ptr<View> operator()(const QLDocument::Kvrc& document) const
    {
        return withRamp(document.ramp, makeGraph(makeSeries(document.curves, document.channelNames)));
    }

    std::unique_ptr<View> operator()(const QLDocument::Quad& document) const
    {
        return makeGraph(makeSeries(document.file.curves, document.file.inkNames));
    }

    std::unique_ptr<View> operator()(const QLDocument::Vlp& document) const
    {
        if (document.correctionCurve && document.correctionCurve->size() >= 2) {
            const platform::Color accent
                = platform::Appearance::current().color(platform::SemanticColor::controlAccent);
            return withRamp(document.softProof,
                makeGraph({ { std::nullopt, normalizeCurveToPercent(*document.correctionCurve), accent } }));
        }
        if (!document.softProof.empty())
            return makeRamps({ &document.softProof });
        return makeGraph({});
    }

    std::unique_ptr<View> operator()(const QLDocument::Vrx& document) const
    {
        if (!document.curves.empty())
            return withRamp(document.ramp, makeGraph(makeSeries(document.curves, document.channelNames)));
        if (document.correctionCurve && !document.correctionCurve->empty()) {
            // In the colour the preview gives its correction curve.
            return withRamp(document.ramp,
                makeGraph({ { std::nullopt, normalizeCurveToPercent(*document.correctionCurve),
                    inkColor("Correction") } }));
        }
        if (!document.ramp.empty())
            return makeRamps({ &document.ramp });
        return makeGraph({});
    }

    // The patch grid, centred in the picture.
    std::unique_ptr<View> operator()(const QLDocument::Measurement& document) const
    {
        if (const auto wedge = analyseWedge(document.file))
            return wedgeThumbnail(*wedge);
        auto grid = makePatchGrid(document.file);
        grid->setMaximumHeight(pictureSide);
        const double height = grid->fittingHeight(pictureSide);
        auto frame = std::make_unique<View>();
        grid->pinToParent({ (pictureSide - height) / 2, 0, (pictureSide - height) / 2, 0 });
        frame->addChild(std::move(grid));
        return frame;
    }
};

} // namespace

std::unique_ptr<View> makeThumbnailView(const QLDocument& document)
{
    auto card = std::make_unique<ThumbnailCardView>();
    card->setFrame({ 0, 0, thumbnailSide, thumbnailSide });
    const double pictureSide = thumbnailSide - 2 * pictureInset;
    auto picture = std::visit(ComposeThumbnail { pictureSide }, document.content);
    picture->pinToParent({ pictureInset, pictureInset, pictureInset, pictureInset });
    card->addChild(std::move(picture));
    card->layout();
    return card;
}
