// parseMeasurementFile on generated CGATS.17 text against LittleCMS's parser
// alone loading the same text; and a spectral-only file (36 bands, 380 to
// 730 nm) against the same patches given as L*a*b*.
//   bench_measurement

#include "measurement/parseMeasurementFile.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <malloc.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// Fixed heap thresholds. glibc otherwise moves them as large blocks are
// freed, so that one benchmark's sizes decide whether the next gets fresh
// pages from the system every iteration (parseMeasurement/24000 took
// 3.4 ms on its own and 20 ms after parseMeasurement/1000).
void steadyHeap()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

// `count` patches of a CMYK chart with L*a*b*, four decimals a value.
std::string chartText(int count)
{
    std::string text = "CGATS.17\nORIGINATOR \"bench\"\nINSTRUMENTATION \"i1Pro 2\"\nNUMBER_OF_FIELDS 8\n"
                       "BEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                       "NUMBER_OF_SETS "
        + std::to_string(count) + "\nBEGIN_DATA\n";
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(0, 100);
    char line[160];
    for (int i = 0; i < count; ++i) {
        const int length = std::snprintf(line, sizeof line, "%d %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", i + 1,
            value(random), value(random), value(random), value(random), value(random), value(random) - 50,
            value(random) - 50);
        text.append(line, static_cast<std::size_t>(length));
    }
    return text + "END_DATA\n";
}

// `count` patches of an i1-style export: an id, CMYK and 36 reflectance
// values with four decimals; or the same patches with L*a*b* in place of the
// spectra.
std::string spectralText(int count, bool asLab)
{
    std::string text = "CGATS.17\nORIGINATOR \"bench\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
    if (asLab) {
        text += " LAB_L LAB_A LAB_B";
    } else {
        for (int nm = 380; nm <= 730; nm += 10)
            text += " SPECTRAL_NM" + std::to_string(nm);
    }
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(0, 100);
    std::uniform_real_distribution<double> reflectance(0.02, 0.95);
    char cell[32];
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i + 1);
        for (int channel = 0; channel < 4; ++channel)
            text.append(cell, static_cast<std::size_t>(std::snprintf(cell, sizeof cell, " %.4f", value(random))));
        if (asLab) {
            text.append(cell, static_cast<std::size_t>(std::snprintf(cell, sizeof cell, " %.4f %.4f %.4f",
                                  value(random), value(random) - 50, value(random) - 50)));
        } else {
            for (int band = 0; band < 36; ++band)
                text.append(cell, static_cast<std::size_t>(std::snprintf(cell, sizeof cell, " %.4f", reflectance(random))));
        }
        text += '\n';
    }
    return text + "END_DATA\n";
}

void parseSpectral(benchmark::State& state)
{
    steadyHeap();
    const std::string text = spectralText(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMeasurementFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseSamePatchesAsLab(benchmark::State& state)
{
    steadyHeap();
    const std::string text = spectralText(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMeasurementFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseMeasurement(benchmark::State& state)
{
    steadyHeap();
    const std::string text = chartText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMeasurementFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void littleCmsAlone(benchmark::State& state)
{
    steadyHeap();
    const std::string text = chartText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cmsHANDLE handle = cmsIT8LoadFromMem(nullptr, text.data(), static_cast<cmsUInt32Number>(text.size()));
        benchmark::DoNotOptimize(handle);
        cmsIT8Free(handle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(parseMeasurement)->Arg(1000)->Arg(24000)->Unit(benchmark::kMillisecond);
BENCHMARK(littleCmsAlone)->Arg(1000)->Arg(24000)->Unit(benchmark::kMillisecond);
BENCHMARK(parseSpectral)->Arg(24000)->Unit(benchmark::kMillisecond);
BENCHMARK(parseSamePatchesAsLab)->Arg(24000)->Unit(benchmark::kMillisecond);

} // namespace
