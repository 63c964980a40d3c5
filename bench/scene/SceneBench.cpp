/*
 * Measures the scatter scene at several depths: drawn in full through Cairo, drawn while turning,
 * run through the renderer with painting stubbed out, and merely built. The full drawings share
 * drawScatter, which sets up the view and surface once and times only the frames. Comparing the
 * results shows how much of a frame goes into painting and how much into the steps before it. The
 * samples come from a deterministic sequence, so runs can be compared.
 */
#include "GamutSamples.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/scene/CameraControl.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/view/Render.h"
#include "ui/LabScatter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

using namespace platform::scene;
using platform::Point;

constexpr int width = 760;
constexpr int height = 540;

// The plot as a preview draws it: the scene view, through the Cairo context,
// onto a 760×540 image.
void drawScatter(benchmark::State& state, std::size_t samples, Point orbitPerFrame = {})
{
    // Built before the loop, so generating the samples and making the view are not timed.
    auto view = makeLabScatterView(bench::gamutSamples(samples));
    view->setFrame({ 0, 0, width, height });
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    for (auto _ : state) {
        // Each frame gets a fresh cairo_t, so no transform or clip carries over. The surface is
        // reused and not cleared here, so its allocation stays out of the timing.
        cairo_t* cr = cairo_create(surface);
        platform::CairoGraphicsContext context(cr, platform::Appearance::light());
        platform::drawViewTree(*view, context);
        cairo_destroy(cr);
        // Completes any pending drawing within the iteration that caused it.
        cairo_surface_flush(surface);
        // Turns the view for the next frame, inside the timed loop. The still benchmarks pass the
        // default, a zero movement.
        view->orbit(orbitPerFrame);
    }
    cairo_surface_destroy(surface);
    // Reported beside the time, so that it can be set against the number of nodes in the scene.
    state.counters["nodes"] = double(view->scene().size());
}

void BM_Scatter2999(benchmark::State& state) { drawScatter(state, 2999); }
void BM_Scatter100000(benchmark::State& state) { drawScatter(state, 100000); }
// A user turning the scene: each frame sees the spheres from a new angle.
void BM_Scatter2999Orbiting(benchmark::State& state) { drawScatter(state, 2999, { 3, 1 }); }

// Everything but the painting: projection, shading, depth sort.
class NullContext final : public platform::GraphicsContext {
public:
    const platform::Appearance& appearance() const override { return platform::Appearance::light(); }
    void save() override { }
    void restore() override { }
    void clip(const platform::Path&) override { }
    void fill(const platform::Path&, platform::Color) override { }
    void stroke(const platform::Path&, platform::Color, const platform::StrokeStyle&) override { }
    void drawLinearGradient(const std::vector<platform::GradientStop>&, Point, Point) override { }
    void fillRadialGradient(const platform::Path&, const std::vector<platform::GradientStop>&, Point, Point,
        double) override { }
    // Overridden so that discs do not reach the base class's own drawing; reading the radius keeps
    // the compiler from discarding the disc.
    void fillShadedDisc(const platform::ShadedDisc& disc) override { benchmark::DoNotOptimize(disc.radius); }
    platform::Size measureText(std::string_view, const platform::Font&) override { return {}; }
    void drawText(std::string_view, Point, const platform::Font&, platform::Color) override { }
};

void BM_Scatter2999PipelineOnly(benchmark::State& state)
{
    // Scene and camera are made once, so the loop times renderScene alone, always from the same
    // viewpoint.
    const QLLabScatterScene s = makeLabScatterScene(bench::gamutSamples(2999));
    const CameraState camera = cameraStateFor(s.scene, s.settings.pointOfView);
    NullContext context;
    for (auto _ : state)
        renderScene(s.scene, s.settings, camera, { width, height }, context);
}

// Building the scene alone, for the share of the total.
void BM_BuildScatter100000(benchmark::State& state)
{
    // Generated outside the loop, so only the building of the scene is timed.
    const std::vector<QLLab> labs = bench::gamutSamples(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(makeLabScatterScene(labs));
}

} // namespace

BENCHMARK(BM_Scatter2999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scatter100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scatter2999Orbiting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scatter2999PipelineOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScatter100000)->Unit(benchmark::kMillisecond);
