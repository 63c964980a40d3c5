// The PNG row filters on the rows of an opaque 2x preview (1520 × 1080
// pixels): what the SSSE3 one saves over the portable one.

#include "platform/graphics/PngRowFilter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int width = 1520;
constexpr int height = 1080;

void filterPicture(benchmark::State& state, platform::png::FilterOpaqueRow filter)
{
    // The fixed seed gives both filters the same pixels.
    std::mt19937 random(1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (auto& pixel : pixels)
        pixel = 0xFF000000u | (random() & 0xFFFFFFu);
    // Three bytes a pixel, as the opaque alpha is dropped; each row overwrites the one before.
    std::vector<unsigned char> out(3 * static_cast<std::size_t>(width));
    for (auto _ : state) {
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
            // The row above lies width pixels earlier in the same buffer. The first row has none
            // and passes null.
            filter(row, y > 0 ? row - width : nullptr, width, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void portable(benchmark::State& state) { filterPicture(state, platform::png::filterOpaqueRowPortable); }
BENCHMARK(portable)->Unit(benchmark::kMillisecond);

#if defined(__x86_64__)
// Built only for x86-64, since SSSE3 is an extension of that instruction set; elsewhere the
// portable benchmark runs alone.
void ssse3(benchmark::State& state) { filterPicture(state, platform::png::filterOpaqueRowSsse3); }
BENCHMARK(ssse3)->Unit(benchmark::kMillisecond);
#endif

} // namespace
