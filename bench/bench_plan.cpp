// A complete plan on the real-scale world, as the pilot makes it on the
// three pages: departure RKSI with runway 15L, SID OLMIK1S and transition
// KAMSO; arrival RJTT with ILS34L, UMIBE, KAIRI1A and HAMAZ; the route
// "KAMSO Y711 SAKUN Y722 HAMAZ". The generated real-scale world is written
// as data files with the bundled sample world's airports, runway ends,
// navaids, airways and procedure files after its own records, and loaded
// by the real loader.
//
// Three ways are timed in turn (CPU time, medians of rounds, so that the machine's
// load falls on all alike):
// - "walking the tables": every airport lookup reads wpNavAPT.txt again and
//   the route expansion walks the airway and navaid tables, as before the
//   look-up indexes (NavigationLookups::scanTables);
// - "first plan": the indexes dropped before the plan, so it builds them;
// - "indexed": the indexes in place, as every later plan finds them.
// All three must give the same plan; the exit status is 2 when not.
//
//   build/bench/bench_plan
//
// CORVANE_BENCH_ROUNDS sets the number of rounds (15), CORVANE_BENCH_SUMMARY_ONLY=1
// skips the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "navdata/NavDataLoader.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/RoutePage.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// CPU time of this process: the machine's other work does not count.
double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct PlanWorld {
    testing::TempDir dir;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
    testing::FakeServices services;
    bool loaded = false;

    PlanWorld()
    {
        bench::WriteWorldFiles(bench::kRealScale, dir.str(), (fs::path(CORVANE_SOURCE_DIR) / "data" / "sample").string());
        services.workingDirectory = dir.str();
        loaded = LoadNavigationData(*store, services);
    }
};

PlanWorld& World()
{
    static PlanWorld world;
    return world;
}

// What a plan leaves for the writers and the map, to compare the ways.
struct PlanOutcome {
    std::vector<std::string> texts;
    std::vector<GeoPoint> points;

    friend bool operator==(const PlanOutcome&, const PlanOutcome&) = default;
};

bool Pick(PageList& list, const std::string& item, auto&& select)
{
    const auto position = list.Find(item);
    if (!position)
        return false;
    select(*position);
    return true;
}

// One complete plan with fresh pages and document, as a newly opened sheet
// makes it. False when some choice was not offered.
bool MakePlan(PlanWorld& world, PlanOutcome* outcome)
{
    NavigationStore& store = *world.store;
    auto doc = std::make_unique<CCorvaneDoc>();
    const PageContext context = PageContextOf(store, *doc, world.services);
    auto departure = std::make_unique<DeparturePage>(context);
    auto arrival = std::make_unique<ArrivalPage>(context);
    auto route = std::make_unique<RoutePage>(context);

    departure->Activate();
    departure->icaoText = "RKSI";
    bool ok = departure->FindAirport();
    ok = ok && Pick(departure->runwayList, "15L", [&](std::size_t i) { departure->SelectRunway(i); });
    ok = ok && Pick(departure->sidList, "OLMIK1S", [&](std::size_t i) { departure->SelectSid(i); });
    ok = ok && Pick(departure->transitionList, "KAMSO", [&](std::size_t i) { departure->SelectTransition(i); });
    arrival->Activate();
    arrival->icaoText = "RJTT";
    ok = ok && arrival->FindAirport();
    ok = ok && Pick(arrival->approachList, "ILS34L", [&](std::size_t i) { arrival->SelectApproach(i); });
    ok = ok && Pick(arrival->approachTransitionList, "UMIBE", [&](std::size_t i) { arrival->SelectApproachTransition(i); });
    ok = ok && Pick(arrival->starList, "KAIRI1A", [&](std::size_t i) { arrival->SelectStar(i); });
    ok = ok && Pick(arrival->starTransitionList, "HAMAZ", [&](std::size_t i) { arrival->SelectStarTransition(i); });
    route->Activate();
    route->routeText = "KAMSO Y711 SAKUN Y722 HAMAZ";
    route->Confirm();
    ok = ok && route->lastExpansion.segmentsNotFound.empty() && route->lastExpansion.pointCount > 0;

    if (outcome != nullptr) {
        const PlanPaths& plan = store.plan;
        *outcome = {};
        outcome->texts.insert(outcome->texts.end(), plan.runwayEndLabels.begin(), plan.runwayEndLabels.end());
        outcome->texts.insert(outcome->texts.end(), plan.routeFixNames.begin(), plan.routeFixNames.end());
        outcome->texts.insert(outcome->texts.end(), plan.routeAirways.begin(), plan.routeAirways.end());
        outcome->texts.insert(outcome->texts.end(), plan.routeKinds.begin(), plan.routeKinds.end());
        outcome->texts.insert(outcome->texts.end(), plan.routeFrequencies.begin(), plan.routeFrequencies.end());
        outcome->texts.push_back(doc->routeText);
        outcome->texts.push_back(doc->departurePosition);
        outcome->points.insert(outcome->points.end(), plan.routePositions.begin(), plan.routePositions.end());
        for (const auto* points : {&plan.departureOutlines, &plan.arrivalOutlines})
            outcome->points.insert(outcome->points.end(), points->begin(), points->end());
        for (const auto* points : {&plan.departureIls, &plan.arrivalIls})
            outcome->points.insert(outcome->points.end(), points->begin(), points->end());
        // The procedures as the document keeps them, one leg text a point.
        for (const CCorvaneDoc::Legs* legs : {&doc->sidLegs, &doc->sidTransitionLegs, &doc->approachLegs,
                                              &doc->approachTransitionLegs, &doc->starLegs, &doc->starTransitionLegs})
            outcome->texts.insert(outcome->texts.end(), legs->begin(), legs->end());
        outcome->points.push_back(GeoPoint{plan.departureOutlineCount, plan.arrivalOutlineCount});
        outcome->points.push_back(GeoPoint{plan.departureIlsCount, plan.arrivalIlsCount});
        outcome->points.push_back(GeoPoint{plan.runwayEndLabelCount, static_cast<int32_t>(route->lastExpansion.pointCount)});
    }
    return ok;
}

enum class Way { kScan, kFirst, kIndexed };

void Prepare(PlanWorld& world, Way way)
{
    NavigationLookups& lookups = world.store->database.lookups;
    lookups.scanTables = way == Way::kScan;
    if (way == Way::kFirst)
        lookups.Clear();
}

template <typename F>
double Time(F&& f)
{
    const double start = CpuMilliseconds();
    f();
    return CpuMilliseconds() - start;
}

double Milliseconds(PlanWorld& world, Way way)
{
    Prepare(world, way);
    const double start = CpuMilliseconds();
    const bool ok = MakePlan(world, nullptr);
    const double ms = CpuMilliseconds() - start;
    return ok ? ms : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool PrintSummary(int rounds)
{
    PlanWorld& world = World();
    if (!world.loaded) {
        std::fprintf(stderr, "bench_plan: the world did not load\n");
        return false;
    }
    PlanOutcome scanned, first, indexed;
    Prepare(world, Way::kScan);
    bool ok = MakePlan(world, &scanned);
    Prepare(world, Way::kFirst);
    ok = MakePlan(world, &first) && ok;
    Prepare(world, Way::kIndexed);
    ok = MakePlan(world, &indexed) && ok;
    if (!ok) {
        std::fprintf(stderr, "bench_plan: a choice of the plan was not offered\n");
        return false;
    }
    const bool same = scanned == first && scanned == indexed;

    std::vector<double> scanTimes, firstTimes, indexedTimes;
    for (int i = 0; i < rounds; ++i) {
        scanTimes.push_back(Milliseconds(world, Way::kScan));
        firstTimes.push_back(Milliseconds(world, Way::kFirst));
        indexedTimes.push_back(Milliseconds(world, Way::kIndexed));
    }
    const double scan = Median(scanTimes);
    std::printf("complete plan, real-scale world (%d rounds, medians)\n", rounds);
    std::printf("  walking the tables  %8.2f ms\n", scan);
    std::printf("  first plan          %8.2f ms  (%.1fx faster; builds the indexes)\n", Median(firstTimes),
                scan / Median(firstTimes));
    std::printf("  indexed             %8.2f ms  (%.1fx faster)\n", Median(indexedTimes), scan / Median(indexedTimes));
    std::printf("  plans %s\n", same ? "identical" : "DIFFERENT");

    // What the first plan spends on each index.
    const NavigationDatabase& database = world.store->database;
    std::vector<double> runwayTimes, airwayTimes, navaidTimes;
    for (int i = 0; i < rounds; ++i) {
        world.store->database.lookups.Clear();
        runwayTimes.push_back(Time([&] { database.lookups.RunwayEnds(database); }));
        airwayTimes.push_back(Time([&] { database.lookups.FirstAirwayRecord(database, "KAMSO", "Y711"); }));
        navaidTimes.push_back(Time([&] { database.lookups.FirstVor(database, "NCN"); }));
    }
    std::printf("  index builds: runway ends %.2f ms, airway entries %.2f ms, navaids %.2f ms\n",
                Median(runwayTimes), Median(airwayTimes), Median(navaidTimes));
    std::fflush(stdout);
    world.store->database.lookups.scanTables = false;
    return same;
}

void BM_CompletePlan(benchmark::State& state, Way way)
{
    PlanWorld& world = World();
    for (auto _ : state) {
        if (way == Way::kFirst) {
            state.PauseTiming();
            Prepare(world, way);
            state.ResumeTiming();
        } else {
            Prepare(world, way);
        }
        if (!MakePlan(world, nullptr)) {
            state.SkipWithError("a choice of the plan was not offered");
            break;
        }
    }
    world.store->database.lookups.scanTables = false;
}

BENCHMARK_CAPTURE(BM_CompletePlan, WalkingTheTables, Way::kScan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompletePlan, FirstPlan, Way::kFirst)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompletePlan, Indexed, Way::kIndexed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const char* roundsText = std::getenv("CORVANE_BENCH_ROUNDS");
    const int rounds = roundsText != nullptr && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 15;
    const bool same = corvane::PrintSummary(rounds);
    if (std::getenv("CORVANE_BENCH_SUMMARY_ONLY") == nullptr)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return same ? 0 : 2;
}
