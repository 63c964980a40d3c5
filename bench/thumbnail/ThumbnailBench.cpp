// The work of one thumbnail inside the process, by step, for each example:
// loading the file, building the picture, drawing and encoding the PNG; and
// the large thumbnails, which lay out and draw the whole preview.
// bench/thumbnail.sh times the whole process as a file manager runs it.

#include "loading/loadDocument.h"
#include "platform/view/Render.h"
#include "ui/SquarePreview.h"
#include "ui/ThumbnailBuilder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const examples[] = { "warm-carbon-v1.kvr", "studio-gamut-v3.kvr", "light-black.kvrc",
    "warm-neutral-8ink.quad", "photo-rag-linearization.vlp", "matte-8ink.vrx" };

platform::FileURL example(benchmark::State& state)
{
    const std::string name = examples[state.range(0)];
    state.SetLabel(name);
    return platform::FileURL::fromPath(std::string(INKPEEK_EXAMPLES) + "/" + name);
}

// As the thumbnail command draws them: on the coarse antialiasing grid.
const platform::RenderOptions options(int size)
{
    return { .format = platform::ImageFormat::png, .scale = size / thumbnailSide,
        .appearance = platform::Appearance::Mode::light, .background = { 0, 0, 0, 0 }, .coarseAntialias = true };
}

void BM_Load(benchmark::State& state)
{
    const auto url = example(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDocument(url));
}

void BM_Build(benchmark::State& state)
{
    const auto document = loadDocument(example(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(makeThumbnailView(document));
}

void BM_Render(benchmark::State& state)
{
    const auto thumbnail = makeThumbnailView(loadDocument(example(state)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::renderViewTree(*thumbnail, options(static_cast<int>(state.range(1)))));
}

void BM_Whole(benchmark::State& state)
{
    const auto url = example(state);
    for (auto _ : state) {
        const auto thumbnail = makeThumbnailView(loadDocument(url));
        benchmark::DoNotOptimize(platform::renderViewTree(*thumbnail, options(static_cast<int>(state.range(1)))));
    }
}

// Built and laid out anew each time, as the text is measured while laying out.
void BM_SquarePreview(benchmark::State& state)
{
    const auto document = loadDocument(example(state));
    const int size = static_cast<int>(state.range(1));
    const platform::RenderOptions square { platform::ImageFormat::png, size / squarePreviewSide,
        platform::Appearance::Mode::light, { 0, 0, 0, 0 } };
    for (auto _ : state) {
        const auto preview = makeSquarePreviewView(document);
        benchmark::DoNotOptimize(platform::renderViewTree(*preview, square));
    }
}

} // namespace

BENCHMARK(BM_Load)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render)->ArgsProduct({ { 0, 1, 2, 3, 4, 5 }, { 128, 256 } })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole)->ArgsProduct({ { 0, 1, 2, 3, 4, 5 }, { 256 } })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquarePreview)->ArgsProduct({ { 0, 1, 2, 3, 4, 5 }, { 512, 1024 } })->Unit(benchmark::kMillisecond);
