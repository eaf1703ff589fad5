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
// - "first plan": the first plan after a load, with the indexes as the
//   load leaves them (the runway ends come with the first airport lookup
//   unless the load rebuilt the runway cache);
// - "indexed": the indexes in place, as every later plan finds them.
// All three must give the same plan; the exit status is 2 when not.
//
//   build/bench/bench_plan
//
// CORVANE_BENCH_ROUNDS sets the number of rounds (15), CORVANE_BENCH_SUMMARY_ONLY=1
// skips the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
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

using bench::CpuMillisecondsOf;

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

// Loaded again (off the clock), leaving the indexes as a load does.
void Reload(PlanWorld& world)
{
    world.services.messages.clear();
    world.loaded = LoadNavigationData(*world.store, world.services) && world.loaded;
}

void Prepare(PlanWorld& world, Way way)
{
    NavigationLookups& lookups = world.store->database.lookups;
    lookups.scanTables = way == Way::kScan;
    if (way == Way::kFirst)
        Reload(world);
}

double Milliseconds(PlanWorld& world, Way way)
{
    Prepare(world, way);
    bool ok = false;
    const double ms = CpuMillisecondsOf([&] { ok = MakePlan(world, nullptr); });
    return ok ? ms : -1;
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

    constexpr Way kWays[] = {Way::kScan, Way::kFirst, Way::kIndexed};
    const std::vector<double> medians =
        bench::MedianMilliseconds(rounds, 3, [&](std::size_t way) { return Milliseconds(world, kWays[way]); });
    const double scan = medians[0];
    std::printf("complete plan, real-scale world (%d rounds, medians)\n", rounds);
    std::printf("  walking the tables  %8.2f ms\n", scan);
    std::printf("  first plan          %8.2f ms  (%.1fx faster; after a load)\n", medians[1], scan / medians[1]);
    std::printf("  indexed             %8.2f ms  (%.1fx faster)\n", medians[2], scan / medians[2]);
    std::printf("  plans %s\n", same ? "identical" : "DIFFERENT");

    // What each index costs to build: the runway ends at the first airport
    // lookup, the others in the load.
    world.store->database.lookups.scanTables = false;
    const NavigationDatabase& database = world.store->database;
    const std::vector<double> builds = bench::MedianMilliseconds(rounds, 3, [&](std::size_t index) {
        if (index == 0)
            world.store->database.lookups.Clear();
        switch (index) {
        case 0: return CpuMillisecondsOf([&] { database.lookups.RunwayEnds(database); });
        case 1: return CpuMillisecondsOf([&] { database.lookups.FirstAirwayRecord(database, "KAMSO", "Y711"); });
        default: return CpuMillisecondsOf([&] { database.lookups.FirstVor(database, "NCN"); });
        }
    });
    std::printf("  index builds: runway ends %.2f ms, airway fixes %.2f ms, navaids %.2f ms\n", builds[0], builds[1],
                builds[2]);
    std::fflush(stdout);
    return same && world.loaded;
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
    const bool same = corvane::PrintSummary(corvane::bench::CountFromEnvironment("CORVANE_BENCH_ROUNDS", 15));
    if (std::getenv("CORVANE_BENCH_SUMMARY_ONLY") == nullptr)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return same ? 0 : 2;
}
