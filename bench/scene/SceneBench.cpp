#include "BenchCairoContext.h"
#include "GamutSamples.h"

#include "platform/scene/CameraControl.h"
#include "platform/scene/SceneRenderer.h"
#include "ui/LabScatter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::scene;
using platform::Point;

constexpr int width = 760;
constexpr int height = 540;

void drawScatter(benchmark::State& state, std::size_t samples, Point orbitPerFrame = {})
{
    const QLLabScatterScene s = makeLabScatterScene(bench::gamutSamples(samples));
    CameraState camera = cameraStateFor(s.scene, s.settings.pointOfView);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        bench::BenchCairoContext context(cr, height, platform::Appearance::light());
        renderScene(s.scene, s.settings, camera, { width, height }, context);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        camera = orbitCamera(camera, orbitPerFrame);
    }
    cairo_surface_destroy(surface);
    state.counters["spheres"] = double(s.scene.size());
}

void BM_Scatter2999(benchmark::State& state) { drawScatter(state, 2999); }
void BM_Scatter100000(benchmark::State& state) { drawScatter(state, 100000); }
// A user turning the scene: each frame sees the spheres from a new angle.
void BM_Scatter2999Orbiting(benchmark::State& state) { drawScatter(state, 2999, { 3, 1 }); }

// Building the scene alone, for the share of the total.
void BM_BuildScatter100000(benchmark::State& state)
{
    const std::vector<QLLab> labs = bench::gamutSamples(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(makeLabScatterScene(labs));
}

} // namespace

BENCHMARK(BM_Scatter2999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scatter100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scatter2999Orbiting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScatter100000)->Unit(benchmark::kMillisecond);
