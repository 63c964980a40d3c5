// loadDocument of generated version 3 profiles against the parser alone
// reading the same bytes into its DOM, with a reused and a fresh parser.
//   bench_loading --benchmark_filter=/500000
// Peak memory: run one benchmark alone in a fresh process and read the
// counter peakRSSPerFileSize (maximum resident set over the file size).

#include "loading/KVRRecords.h"
#include "loading/loadDocument.h"
#include "platform/io/readWholeFile.h"
#include "platform/json/JsonDocument.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A version 3 profile of `count` samples with six-decimal values, written in
// chunks so that the generator adds nothing to the peak memory.
fs::path profileWithSamples(int count)
{
    static std::map<int, fs::path> made;
    if (auto found = made.find(count); found != made.end())
        return found->second;

    const fs::path path = fs::temp_directory_path()
        / ("inkpeek-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".kvr");
    std::ofstream out(path, std::ios::binary);
    out << "{\n  \"version\": 3,\n  \"profileName\": \"Generated\",\n"
           "  \"inkComponents\": [{\"name\": \"K\"}, {\"name\": \"LK\"}, {\"name\": \"LLK\"}],\n"
           "  \"samples\": [\n";
    std::mt19937 random(42);
    std::uniform_real_distribution<double> lightness(0, 100);
    std::uniform_real_distribution<double> chroma(-20, 20);
    char line[128];
    for (int i = 0; i < count; ++i) {
        const int length = std::snprintf(line, sizeof line, "    {\"L\": %.6f, \"a\": %.6f, \"b\": %.6f}%s\n",
            lightness(random), chroma(random), chroma(random), i + 1 < count ? "," : "");
        out.write(line, length);
    }
    out << "  ]\n}\n";
    out.close();
    made[count] = path;
    return path;
}

void reportPeakMemory(benchmark::State& state, std::uintmax_t fileSize)
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    state.counters["peakRSSPerFileSize"] = peakBytes / static_cast<double>(fileSize);
    state.counters["fileMB"] = static_cast<double>(fileSize) / 1e6;
}

void setBytes(benchmark::State& state, std::uintmax_t fileSize)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize));
}

void BM_LoadDocument(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const auto url = platform::FileURL::fromPath(path.string());
    benchmark::DoNotOptimize(loadDocument(url));
    for (auto _ : state) {
        QLDocument document = loadDocument(url);
        benchmark::DoNotOptimize(document);
    }
    setBytes(state, fs::file_size(path));
    reportPeakMemory(state, fs::file_size(path));
}

// As a program that previews one file per process sees it: every load on a
// new thread, so its parser starts without buffers.
void BM_LoadDocumentColdParser(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const auto url = platform::FileURL::fromPath(path.string());
    for (auto _ : state) {
        std::thread([&url] {
            QLDocument document = loadDocument(url);
            benchmark::DoNotOptimize(document);
        }).join();
    }
    setBytes(state, fs::file_size(path));
}

void BM_ReadWholeFile(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const auto url = platform::FileURL::fromPath(path.string());
    for (auto _ : state) {
        platform::FileBytes bytes = platform::readWholeFile(url);
        benchmark::DoNotOptimize(bytes);
    }
    setBytes(state, fs::file_size(path));
}

// Parse (through the shared parser) and decode into the record, without
// reading the file or building the model.
void BM_ParseAndDecodeRecord(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const platform::FileBytes bytes = platform::readWholeFile(platform::FileURL::fromPath(path.string()));
    for (auto _ : state) {
        auto document = platform::json::Document::parse(bytes.view(), platform::FileBytes::kSpareBytes);
        auto record = platform::json::decodeRecord<QLKVRv3JSON>(document);
        benchmark::DoNotOptimize(record);
    }
    setBytes(state, bytes.size());
}

void BM_SimdjsonParseReused(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const platform::FileBytes bytes = platform::readWholeFile(platform::FileURL::fromPath(path.string()));
    simdjson::dom::parser parser;
    // Warm: the first parse allocates the buffers that later ones reuse.
    benchmark::DoNotOptimize(parser.parse(reinterpret_cast<const std::uint8_t*>(bytes.view().data()), bytes.size(), false));
    for (auto _ : state) {
        auto result = parser.parse(reinterpret_cast<const std::uint8_t*>(bytes.view().data()), bytes.size(), false);
        benchmark::DoNotOptimize(result);
    }
    setBytes(state, bytes.size());
}

void BM_SimdjsonParseFresh(benchmark::State& state)
{
    const fs::path path = profileWithSamples(static_cast<int>(state.range(0)));
    const platform::FileBytes bytes = platform::readWholeFile(platform::FileURL::fromPath(path.string()));
    for (auto _ : state) {
        simdjson::dom::parser parser;
        auto result = parser.parse(reinterpret_cast<const std::uint8_t*>(bytes.view().data()), bytes.size(), false);
        benchmark::DoNotOptimize(result);
    }
    setBytes(state, bytes.size());
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(3000)->Arg(500000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SimdjsonParseReused)->Apply(sizes);
BENCHMARK(BM_SimdjsonParseFresh)->Apply(sizes);
BENCHMARK(BM_ReadWholeFile)->Apply(sizes);
BENCHMARK(BM_ParseAndDecodeRecord)->Apply(sizes);
BENCHMARK(BM_LoadDocument)->Apply(sizes);
BENCHMARK(BM_LoadDocumentColdParser)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_SimdjsonParseFresh)->Apply(sizes)->UseRealTime()->Name("BM_SimdjsonParseFresh_wall");

struct RemoveGenerated {
    ~RemoveGenerated()
    {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("inkpeek-bench-" + std::to_string(::getpid()) + "-"))
                fs::remove(entry.path(), ignored);
        }
    }
} removeGenerated;

} // namespace
