// One frame of the viewer window while the user turns the plot: a drag step,
// then the whole window drawn as the window draws it.

#include "PreviewCanvas.h"
#include "PreviewSession.h"
#include "ViewerFiles.h"

#include <benchmark/benchmark.h>

namespace {

void orbitingFrames(benchmark::State& state, int samples, platform::Size size)
{
    viewer_test::ScratchFolder folder;
    PreviewSession session(folder.write("gamut.kvr", viewer_test::gamutProfileJson(samples)));
    if (session.reload()) {
        state.SkipWithError("the profile was refused");
        return;
    }
    session.resize(size);
    const platform::Rect plot = session.sceneView()->frameInRoot();
    platform::Point pointer { plot.midX(), plot.midY() };
    session.beginDrag(pointer, false);
    PreviewCanvas canvas;
    for (auto _ : state) {
        pointer.x += 3;
        pointer.y += 1;
        session.dragTo(pointer);
        canvas.draw(session.shownView(), platform::Appearance::Mode::light, 1);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ViewerOrbit2999(benchmark::State& state) { orbitingFrames(state, 2999, { 760, 540 }); }
// A maximised window on a large screen.
void BM_ViewerOrbit2999Large(benchmark::State& state) { orbitingFrames(state, 2999, { 1600, 1000 }); }

} // namespace

BENCHMARK(BM_ViewerOrbit2999)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerOrbit2999Large)->Unit(benchmark::kMillisecond)->UseRealTime();
