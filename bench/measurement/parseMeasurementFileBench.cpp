// parseMeasurementFile on generated CGATS.17 text against LittleCMS's parser
// alone loading the same text: what our screening, cell copies and number
// checks add to the library's own work.
//   bench_measurement

#include "measurement/parseMeasurementFile.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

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

void parseMeasurement(benchmark::State& state)
{
    const std::string text = chartText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMeasurementFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void littleCmsAlone(benchmark::State& state)
{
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

} // namespace
