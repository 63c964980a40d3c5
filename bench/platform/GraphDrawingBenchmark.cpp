/*
 * Times the drawing of a graph with Cairo, once as far as the image surface and once through to
 * the finished output. makeCurves builds its paths before the timed loop, so a measurement covers
 * creating the canvas and what drawGraph paints on it. The second benchmark also calls finish, so
 * the difference between the two is the cost of that step.
 */
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace platform;

// A curve graph's work: background, an 11 by 11 grid, 6 axis labels and 10
// curves of 256 points, onto a 760 by 540 canvas in unflipped space.
void drawGraph(CairoGraphicsContext& context, const std::vector<Path>& curves)
{
    const Rect plot { 26, 16, 724, 516 };
    // Puts the origin at the bottom left with y up: y = 16 lands on device row 540 - 16 = 524.
    // This is done outside the save and restore below, so the context stays flipped on return and
    // a canvas can take only one call.
    context.translate(0, 540);
    context.scale(1, -1);
    context.fill(Path::roundedRect(plot, 3), context.resolve(SemanticColor::textBackground));
    for (int step = 0; step <= 10; ++step) {
        const double f = step / 10.0;
        // Steps 0, 5 and 10, the edges and the middle, get the tertiary colour.
        const Color color = context.resolve(step % 5 == 0 ? SemanticColor::tertiaryLabel : SemanticColor::quaternaryLabel);
        Path vertical, horizontal;
        vertical.moveTo({ plot.minX() + f * plot.width(), plot.minY() });
        vertical.lineTo({ plot.minX() + f * plot.width(), plot.maxY() });
        horizontal.moveTo({ plot.minX(), plot.minY() + f * plot.height() });
        horizontal.lineTo({ plot.maxX(), plot.minY() + f * plot.height() });
        context.stroke(vertical, color, { .lineWidth = 0.5 });
        context.stroke(horizontal, color, { .lineWidth = 0.5 });
    }
    const Font axis { .size = 9, .tabularDigits = true };
    for (const char* label : { "0", "50", "100" }) {
        const Size size = context.measureText(label, axis);
        context.drawText(label, { plot.minX() - size.width - 4, plot.midY() }, axis, context.resolve(SemanticColor::secondaryLabel));
        context.drawText(label, { plot.midX(), plot.minY() - size.height - 2 }, axis, context.resolve(SemanticColor::secondaryLabel));
    }
    context.save();
    // The negative inset grows the clip by 1 above and below, enough for half the 1.8 line (0.9)
    // where a curve touches the plot's edge.
    context.clip(Path::rect(plot.insetBy(0, -1)));
    for (size_t index = 0; index < curves.size(); ++index) {
        const double hue = static_cast<double>(index) / static_cast<double>(curves.size());
        context.stroke(curves[index], { hue, 0.4, 1 - hue, 1 }, { .lineWidth = 1.8, .join = LineJoin::round });
    }
    context.restore();
}

std::vector<Path> makeCurves()
{
    const Rect plot { 26, 16, 724, 516 };
    std::vector<Path> curves;
    for (int curve = 0; curve < 10; ++curve) {
        Path path;
        for (int point = 0; point < 256; ++point) {
            // Dividing by 255 puts the last of the 256 points exactly at x = 1.
            const double x = point / 255.0;
            // Exponents run from 0.5 to 2.75, and curve 2 is the straight line. As they are all
            // positive, every curve joins the same two corners.
            const double y = std::pow(x, 0.5 + 0.25 * curve);
            const Point at { plot.minX() + x * plot.width(), plot.minY() + y * plot.height() };
            point == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        curves.push_back(std::move(path));
    }
    return curves;
}

void BM_GraphToImageSurface(benchmark::State& state)
{
    const auto curves = makeCurves();
    for (auto _ : state) {
        auto canvas = Canvas::create({ .format = ImageFormat::png, .size = { 760, 540 } }, Appearance::light());
        drawGraph(canvas->context(), curves);
        benchmark::DoNotOptimize(canvas.get());
    }
}
BENCHMARK(BM_GraphToImageSurface)->Unit(benchmark::kMillisecond);

void BM_GraphToPngBytes(benchmark::State& state)
{
    const auto curves = makeCurves();
    for (auto _ : state) {
        auto canvas = Canvas::create({ .format = ImageFormat::png, .size = { 760, 540 } }, Appearance::light());
        drawGraph(canvas->context(), curves);
        auto bytes = canvas->finish();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_GraphToPngBytes)->Unit(benchmark::kMillisecond);

} // namespace
