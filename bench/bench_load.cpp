// Start-up loading against what reading the same bytes costs at least.
//
// Both generated worlds (real-scale and capacity, see BenchWorld.h) are
// written as data files into a temporary working directory. The load is
// LoadNavigationData as the map view runs it at start-up; the raw scan reads
// the same files, splits them into lines and converts every blank-separated
// word that reads as a number with std::from_chars into an array, and takes
// the runway cache's bytes into its two tables.
//
// Two starts are timed: with the runway cache in place (every start after
// the first) and with it rebuilt from wpNavAPT.txt (the first start, or new
// data); the raw scan of the second also reads wpNavAPT.txt.
//
// The load includes building the look-up indexes (NavigationLookups), as
// the map view's start does; the summary also shows what that part costs
// alone.
//
// Before the Google Benchmark runs, a summary times load and raw scan in
// turn (CPU time, medians of paired runs, so that the machine's load falls on both
// alike) and prints their ratio.
//
//   build/bench/bench_load [--benchmark_filter=...]
//
// CORVANE_BENCH_PAIRS sets the number of pairs (9), CORVANE_BENCH_SUMMARY_ONLY=1
// skips the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/BenchWorld.h"
#include "navdata/FileBytes.h"
#include "navdata/NavDataLoader.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using bench::CpuMillisecondsOf;

struct LoadWorld {
    const bench::WorldSize* size;
    testing::TempDir dir;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
    testing::FakeServices services;

    explicit LoadWorld(const bench::WorldSize& worldSize) : size(&worldSize)
    {
        bench::WriteWorldFiles(worldSize, dir.str());
        services.workingDirectory = dir.str();
        Load(true);  // writes Corvane.dat
    }

    bool Load(bool rebuildCache)
    {
        if (rebuildCache)
            fs::remove(dir.path() / "Corvane.dat");
        services.messages.clear();
        return LoadNavigationData(*store, services);
    }

    // The files a start reads, in the order it reads them.
    std::vector<std::string> TextFiles(bool rebuildCache) const
    {
        std::vector<std::string> files{"Corvane.ini", "worldmap.txt", "NavData/airports.dat",
                                       "NavData/wpNavRTE.txt", "NavData/wpNavAID.txt", "NavData/fmc_ident.txt"};
        if (rebuildCache)
            files.push_back("NavData/wpNavAPT.txt");
        for (std::string& f : files)
            f = (dir.path() / f).string();
        return files;
    }
};

// Every line of every file, every word that reads as a number into one
// array; the cache file's bytes into the outline and triangle tables.
struct RawScan {
    std::vector<double> numbers = [] {
        std::vector<double> v;
        v.reserve(4'000'000);
        return v;
    }();
    std::vector<RunwayOutline> outlines = std::vector<RunwayOutline>(NavigationDatabase::kCachedOutlineCapacity);
    std::vector<IlsTriangle> triangles = std::vector<IlsTriangle>(NavigationDatabase::kCachedIlsCapacity);

    std::size_t Run(const LoadWorld& world, bool rebuildCache)
    {
        numbers.clear();
        std::size_t lines = 0;
        for (const std::string& path : world.TextFiles(rebuildCache)) {
            const auto bytes = ReadFileBytes(path);
            const char* p = bytes->data();
            const char* const end = p + bytes->size();
            while (p < end) {
                const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                if (eol == nullptr)
                    eol = end;
                ++lines;
                while (p < eol) {
                    while (p < eol && (*p == ' ' || *p == '\r' || *p == '\t'))
                        ++p;
                    const char* word = p;
                    while (p < eol && *p != ' ' && *p != '\r' && *p != '\t')
                        ++p;
                    double value = 0;
                    if (word < p && std::from_chars(word, p, value).ec == std::errc())
                        numbers.push_back(value);
                }
                p = eol + 1;
            }
        }
        if (!rebuildCache) {
            const auto cache = ReadFileBytes((world.dir.path() / "Corvane.dat").string());
            std::memcpy(outlines.data(), cache->data() + 50, outlines.size() * sizeof(RunwayOutline));
            std::memcpy(triangles.data(), cache->data() + 50 + outlines.size() * sizeof(RunwayOutline),
                        triangles.size() * sizeof(IlsTriangle));
        }
        return lines;
    }
};

LoadWorld& World(const bench::WorldSize& size)
{
    static std::unique_ptr<LoadWorld> real, capacity;
    auto& slot = &size == &bench::kRealScale ? real : capacity;
    if (!slot)
        slot = std::make_unique<LoadWorld>(size);
    return *slot;
}

bool PrintSummary(int pairs)
{
    bool allLoaded = true;
    std::printf("%-11s %-14s %9s %9s %7s %10s %11s\n", "world", "runway cache", "load ms", "raw ms", "ratio", "MB read",
                "indexes ms");
    for (const bench::WorldSize* size : {&bench::kRealScale, &bench::kCapacity}) {
        LoadWorld& world = World(*size);
        for (const bool rebuild : {false, true}) {
            RawScan raw;
            const std::vector<double> medians = bench::MedianMilliseconds(pairs, 2, [&](std::size_t way) {
                if (way == 1)
                    return CpuMillisecondsOf([&] { benchmark::DoNotOptimize(raw.Run(world, rebuild)); });
                // The cache file goes before the clock starts; the rebuild
                // then writes it again, which the raw scan does not do.
                if (rebuild)
                    fs::remove(world.dir.path() / "Corvane.dat");
                return CpuMillisecondsOf([&] { allLoaded = world.Load(false) && allLoaded; });
            });
            // The part of the load that builds the indexes (the runway
            // ends' one comes with a rebuilt cache).
            NavigationDatabase& database = world.store->database;
            const std::vector<double> indexes = bench::MedianMilliseconds(pairs, 1, [&](std::size_t) {
                database.lookups.Clear();
                std::string runwayFile = rebuild ? *ReadFileBytes(database.navDataPath + "/wpNavAPT.txt") : "";
                return CpuMillisecondsOf([&] {
                    if (rebuild)
                        database.lookups.TakeRunwayFile(std::move(runwayFile));
                    database.lookups.Build(database);
                });
            });
            double megabytes = 0;
            for (const std::string& path : world.TextFiles(rebuild))
                megabytes += static_cast<double>(fs::file_size(path)) / 1e6;
            if (!rebuild)
                megabytes += static_cast<double>(fs::file_size(world.dir.path() / "Corvane.dat")) / 1e6;
            const double load = medians[0];
            const double scan = medians[1];
            std::printf("%-11s %-14s %9.2f %9.2f %6.2fx %10.2f %11.2f\n", size->name, rebuild ? "rebuilt" : "in place",
                        load, scan, load / scan, megabytes, indexes[0]);
            std::fflush(stdout);
        }
    }
    return allLoaded;
}

void BM_Load(benchmark::State& state, const bench::WorldSize* size, bool rebuild)
{
    LoadWorld& world = World(*size);
    for (auto _ : state) {
        if (rebuild) {
            state.PauseTiming();
            fs::remove(world.dir.path() / "Corvane.dat");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(world.Load(false));
    }
}

void BM_RawScan(benchmark::State& state, const bench::WorldSize* size, bool rebuild)
{
    LoadWorld& world = World(*size);
    RawScan raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Run(world, rebuild));
}

BENCHMARK_CAPTURE(BM_Load, RealScale, &bench::kRealScale, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawScan, RealScale, &bench::kRealScale, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, RealScaleRebuilt, &bench::kRealScale, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawScan, RealScaleRebuilt, &bench::kRealScale, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, Capacity, &bench::kCapacity, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawScan, Capacity, &bench::kCapacity, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool loaded = corvane::PrintSummary(corvane::bench::CountFromEnvironment("CORVANE_BENCH_PAIRS", 9));
    if (std::getenv("CORVANE_BENCH_SUMMARY_ONLY") == nullptr)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return loaded ? 0 : 2;
}
