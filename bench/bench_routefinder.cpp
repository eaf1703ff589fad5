// The route finder: building the airway graph against a raw scan of the
// airway file it is built from, and long searches.
//
// Two worlds:
// - a generated one with the airway table full (99,000 records over some
//   30,000 fixes between 10W and 140E, 20N and 60N), written out as
//   wpNavRTE.txt for the raw scan;
// - the bundled sample world (data/sample), loaded by the real loader.
//
// The raw scan is what reading wpNavRTE.txt costs at least: the file read
// in text mode and every line cut into its five fields, as the loader does.
//
//   build/bench/bench_routefinder --benchmark_min_time=1s

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "navdata/CScan.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "navdata/TextReader.h"
#include "pages/AirwayGraph.h"
#include "pages/RouteFinder.h"
#include "tests/support/FakeServices.h"
#include "tests/support/GeneratedAirways.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct CapacityWorld {
    testing::AirwayWorld world;
    testing::TempDir dir;
    std::string airwayFile;
    std::unique_ptr<AirwayGraph> graph;

    CapacityWorld()
    {
        testing::AirwayWorldShape shape;
        shape.seed = 2612;
        shape.fixes = 30'000;
        shape.records = NavigationDatabase::kAirwayCapacity;
        shape.west = -10;
        shape.east = 140;
        shape.south = 20;
        shape.north = 60;
        world = testing::GenerateAirwayWorld(shape);

        std::string text = "; airway sequence fix latitude longitude\r\n";
        char line[96];
        for (std::size_t r = 0; r < world.sequence.size(); ++r) {
            std::snprintf(line, sizeof line, "%s %d %s %.6f %.6f\r\n", world.airwayNames[r].c_str(),
                          world.sequence[r], world.recordFixNames[r].c_str(), world.recordPositions[r].y / 1e6,
                          world.recordPositions[r].x / 1e6);
            text += line;
        }
        airwayFile = dir.Write("wpNavRTE.txt", text);
        graph = std::make_unique<AirwayGraph>(world.Records());
    }

    // The fix nearest to a point, as a route end.
    RouteEnd FixNear(double lon, double lat) const
    {
        std::size_t best = 0;
        double bestDistance = 1e300;
        for (const std::size_t f : world.recordFix) {
            const double dx = world.fixPositions[f].x / 1e6 - lon, dy = world.fixPositions[f].y / 1e6 - lat;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = f;
            }
        }
        return RouteEnd{world.fixNames[best], world.fixPositions[best]};
    }
};

const CapacityWorld& Capacity()
{
    static const CapacityWorld world;
    return world;
}

struct SampleWorldData {
    testing::TempDir dir;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
    bool loaded = false;

    SampleWorldData()
    {
        fs::copy(fs::path(CORVANE_SOURCE_DIR) / "data" / "sample", dir.path(), fs::copy_options::recursive);
        const fs::path saved = fs::current_path();
        fs::current_path(dir.path());
        testing::FakeServices services;
        services.workingDirectory = dir.str();
        loaded = LoadNavigationData(*store, services);
        fs::current_path(saved);
    }

    AirwayRecords Records() const
    {
        return AirwayRecords{store->database.airwaySequence, store->database.airwayNames, store->database.airwayFixNames,
                             store->database.airwayFixPositions};
    }
};

const SampleWorldData& Sample()
{
    static const SampleWorldData world;
    return world;
}

// Text mode read plus the five fields of every line.
std::size_t ScanAirwayFile(const std::string& path)
{
    auto reader = TextReader::Open(path);
    std::size_t records = 0;
    std::string line, airway, fix;
    int32_t sequence = 0;
    double latitude = 0, longitude = 0;
    while (reader->GetLine(line, 100)) {
        if (line.front() == ';')
            continue;
        CScan scan(line);
        if (scan.Word(airway, 9) && scan.Int(sequence) && scan.Word(fix, 6) && scan.Double(latitude) &&
            scan.Double(longitude))
            ++records;
    }
    return records;
}

void BM_RawScanOfAirwayFile_Capacity(benchmark::State& state)
{
    const CapacityWorld& w = Capacity();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanAirwayFile(w.airwayFile));
    state.counters["records"] = static_cast<double>(ScanAirwayFile(w.airwayFile));
    state.counters["bytes"] = static_cast<double>(fs::file_size(w.airwayFile));
}
BENCHMARK(BM_RawScanOfAirwayFile_Capacity)->Unit(benchmark::kMillisecond);

void BM_GraphBuild_Capacity(benchmark::State& state)
{
    const CapacityWorld& w = Capacity();
    std::size_t nodes = 0;
    for (auto _ : state) {
        const AirwayGraph graph(w.world.Records());
        nodes = graph.NodeCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["records"] = static_cast<double>(w.world.sequence.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_GraphBuild_Capacity)->Unit(benchmark::kMillisecond);

// Across the generated world, as a route of the given length in degrees of
// longitude would fly: from near 5W 48N eastwards along about 40N.
void BM_LongHaulSearch_Capacity(benchmark::State& state)
{
    const CapacityWorld& w = Capacity();
    const RouteEnd from = w.FixNear(-5, 48);
    const RouteEnd to = w.FixNear(-5 + static_cast<double>(state.range(0)), 35);
    RouteSearchResult route;
    for (auto _ : state) {
        route = FindAirwayRoute(*w.graph, from, to);
        benchmark::DoNotOptimize(route.costMetres);
    }
    if (route.outcome != RouteSearchOutcome::kFound) {
        state.SkipWithError("no route found");
        return;
    }
    state.counters["directNM"] = GeodesicMetres(from.position, to.position) / 1852;
    state.counters["routeNM"] = route.distanceMetres / 1852;
    state.counters["points"] = static_cast<double>(route.records.size());
    state.counters["airways"] = static_cast<double>(route.segments);
}
BENCHMARK(BM_LongHaulSearch_Capacity)->Arg(40)->Arg(80)->Arg(130)->Unit(benchmark::kMillisecond);

void BM_GraphBuild_Sample(benchmark::State& state)
{
    const SampleWorldData& w = Sample();
    if (!w.loaded) {
        state.SkipWithError("the sample world did not load");
        return;
    }
    for (auto _ : state) {
        const AirwayGraph graph(w.Records());
        benchmark::DoNotOptimize(graph.NodeCount());
    }
}
BENCHMARK(BM_GraphBuild_Sample)->Unit(benchmark::kMillisecond);

void BM_RawScanOfAirwayFile_Sample(benchmark::State& state)
{
    const std::string path = (fs::path(CORVANE_SOURCE_DIR) / "data" / "sample" / "NavData" / "wpNavRTE.txt").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanAirwayFile(path));
}
BENCHMARK(BM_RawScanOfAirwayFile_Sample)->Unit(benchmark::kMicrosecond);

// KAMSO to HAMAZ, the README's first plan.
void BM_Search_Sample(benchmark::State& state)
{
    const SampleWorldData& w = Sample();
    if (!w.loaded) {
        state.SkipWithError("the sample world did not load");
        return;
    }
    const AirwayGraph graph(w.Records());
    const RouteEnd from{"KAMSO", GeoPoint{127'250'000, 37'125'000}};
    const RouteEnd to{"HAMAZ", GeoPoint{138'500'000, 34'875'000}};
    RouteSearchResult route;
    for (auto _ : state) {
        route = FindAirwayRoute(graph, from, to);
        benchmark::DoNotOptimize(route.costMetres);
    }
    if (route.outcome != RouteSearchOutcome::kFound)
        state.SkipWithError("no route found");
    state.counters["points"] = static_cast<double>(route.records.size());
}
BENCHMARK(BM_Search_Sample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
