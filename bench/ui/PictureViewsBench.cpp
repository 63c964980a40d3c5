// The 2D picture views drawn as a preview draws them, at 760×540.

#include "model/QLCurve.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/view/Render.h"
#include "ui/ColorRampView.h"
#include "ui/CurveGraphView.h"
#include "ui/Series.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

namespace {

constexpr int width = 760;
constexpr int height = 540;

// Takes a view already filled with data, so the timing covers drawing but not preparing the curves
// or colours.
void drawView(benchmark::State& state, platform::View& view)
{
    // The frame matches the surface and is set once, before the first drawing.
    view.setFrame({ 0, 0, width, height });
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    for (auto _ : state) {
        // A new cairo_t each time starts from a clean drawing state on the same surface.
        cairo_t* cr = cairo_create(surface);
        platform::CairoGraphicsContext context(cr, platform::Appearance::light());
        platform::drawViewTree(view, context);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

void BM_CurveGraph10x256(benchmark::State& state)
{
    std::vector<QLCurve> curves;
    std::vector<std::string> names { "K", "C", "M", "Y", "LC", "LM", "LK", "LLK", "OR", "GR" };
    for (int c = 0; c < 10; ++c) {
        QLCurve curve;
        // Every curve rises from 0 to 65535. Exponents go from 1, where entry i is 257 * i, to 2.8
        // for the last.
        for (int i = 0; i < 256; ++i)
            curve.push_back(65535 * std::pow(i / 255.0, 1 + 0.2 * c));
        curves.push_back(std::move(curve));
    }
    QLCurveGraphView graph;
    graph.setSeries(makeSeries(curves, names));
    drawView(state, graph);
}

void BM_ColorRamp4096(benchmark::State& state)
{
    std::vector<QLLab> labs;
    // L* falls evenly from 96 to 12, while a* swings between -10 and 10 and b* between -15 and 5,
    // so neighbouring colours differ slightly.
    for (int i = 0; i < 4096; ++i)
        labs.push_back({ 96 - 84 * i / 4095.0, 10 * std::sin(i / 300.0), -5 + 10 * std::cos(i / 500.0) });
    QLColorRampView ramp;
    ramp.setLabs(std::move(labs));
    drawView(state, ramp);
}

} // namespace

BENCHMARK(BM_CurveGraph10x256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorRamp4096)->Unit(benchmark::kMillisecond);
