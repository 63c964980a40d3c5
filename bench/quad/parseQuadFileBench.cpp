// parseQuadFile against the floor of merely finding its lines.

#include "quad/parseQuadFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

enum class Markers { each, none };

// A file of `inks` curves with plausible values: integers up to 65535. With
// no markers it is laid out as the driver's curve-merging tool writes it.
std::string makeQuadText(int inks, Markers markers = Markers::each)
{
    std::string text = "## QuadToneRIP ";
    for (int ink = 0; ink < inks; ++ink)
        text += (ink ? ",I" : "K") + (ink ? std::to_string(ink) : std::string());
    text += "\n# made for the benchmark\n";
    for (int ink = 0; ink < inks; ++ink) {
        if (markers == Markers::each)
            text += ink == 0 ? "# K curve\n" : "# I" + std::to_string(ink) + " curve\n";
        for (int i = 0; i < 256; ++i) {
            const double t = i / 255.0;
            text += std::to_string(static_cast<int>(std::lround(65535 * std::pow(t, 1.1 + 0.01 * (ink % 50))))) + "\n";
        }
    }
    return text;
}

// Splitting at LF, CR LF and CR, and nothing else.
size_t countLines(const std::string& text)
{
    size_t lines = 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
        if (!lf && !cr)
            break;
        const char* lineEnd = cr ? cr : lf;
        p = lineEnd + 1;
        if (cr && p < end && *p == '\n')
            ++p;
        ++lines;
    }
    return lines;
}

void splitLines(benchmark::State& state)
{
    const std::string text = makeQuadText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(countLines(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseQuad(benchmark::State& state)
{
    const std::string text = makeQuadText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseQuadFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseQuadWithoutMarkers(benchmark::State& state)
{
    const std::string text = makeQuadText(static_cast<int>(state.range(0)), Markers::none);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseQuadFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// 10 inks: a real printer's file; 4,000 inks: a long file of many blocks.
BENCHMARK(splitLines)->Arg(10)->Arg(4000);
BENCHMARK(parseQuad)->Arg(10)->Arg(4000);
BENCHMARK(parseQuadWithoutMarkers)->Arg(10)->Arg(4000);

} // namespace
