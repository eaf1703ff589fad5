// Time to build the leg table of a long plan: 500 route points between two
// airports, a SID and a STAR of 28 points each, and the VOR and NDB tables
// filled to capacity (the procedure points look up their navaids there).
// Every leg is one geodesic and one evaluation of the magnetic model; the
// table should take well under a millisecond per 100 legs.
//
//   build/bench/bench_legtable

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "export/CorvaneDoc.h"
#include "legs/LegTable.h"
#include "legs/MagneticVariation.h"
#include "navdata/NavigationStore.h"

namespace corvane {
namespace {

struct LongPlan {
    std::unique_ptr<NavigationStore> view = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
};

GeoPoint At(double lon, double lat)
{
    return GeoPoint{static_cast<int32_t>(lon * 1e6), static_cast<int32_t>(lat * 1e6)};
}

LongPlan MakePlan()
{
    LongPlan plan;
    PlanPaths& v = plan.view->plan;
    NavigationDatabase& db = plan.view->database;
    CCorvaneDoc& d = plan.doc;
    d.departureId = "RKSI";
    d.departurePoint = At(126.45, 37.47);
    d.destinationId = "LFPG";
    d.destinationPoint = At(2.55, 49.01);
    d.sidName = "SID1A";
    d.starName = "STAR1A";

    // A zig-zag westwards from Korea to France, 500 points.
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity; ++i) {
        const double t = static_cast<double>(i) / (PlanPaths::kRouteCapacity - 1);
        v.routePositions[i] = At(125.0 - t * 121.0, 37.0 + 11.0 * t + ((i % 2) ? 0.3 : -0.3));
        v.routeFixNames[i] = "FX" + std::to_string(i);
        v.routeAirways[i] = "UL" + std::to_string(i / 25);
        v.routeKinds[i] = (i % 10 == 0) ? "VOR" : "Intersection";
        v.routeFrequencies[i] = (i % 10 == 0) ? "114.30" : "";
    }
    v.routeCount = PlanPaths::kRouteCapacity;
    v.sidPath[0] = At(126.44, 37.48);
    v.sidPath[1] = At(126.46, 37.46);
    d.sidLegs[0] = "RNW";
    d.sidLegs[1] = "15L";
    for (std::size_t i = 2; i < PlanPaths::kPathPoints; ++i) {
        v.sidPath[i] = At(126.4 - 0.05 * static_cast<double>(i), 37.4 - 0.01 * static_cast<double>(i));
        d.sidLegs[i] = "SD" + std::to_string(i);
    }
    v.sidPath.count = PlanPaths::kPathPoints;
    for (std::size_t i = 0; i + 2 < PlanPaths::kPathPoints; ++i) {
        v.starPath[i] = At(3.9 - 0.05 * static_cast<double>(i), 48.9 + 0.004 * static_cast<double>(i));
        d.starLegs[i] = "ST" + std::to_string(i);
    }
    v.starPath.count = PlanPaths::kPathPoints - 2;
    for (std::size_t k = 0; k < NavigationDatabase::kVorCapacity; ++k) {
        db.vorIdents[k] = "V" + std::to_string(k);
        db.vorFrequencies[k] = "112.00";
        db.vorPositions[k] = At(-170.0 + static_cast<double>(k % 340), -60.0 + static_cast<double>(k / 340));
    }
    for (std::size_t k = 0; k < NavigationDatabase::kNdbCapacity; ++k) {
        db.ndbIdents[k] = "N" + std::to_string(k);
        db.ndbFrequencies[k] = "350   ";
        db.ndbPositions[k] = At(-175.0 + static_cast<double>(k % 350), -70.0 + static_cast<double>(k / 350) * 0.5);
    }
    return plan;
}

void BM_LegTableOfALongPlan(benchmark::State& state)
{
    const LongPlan plan = MakePlan();
    LegOptions options;
    options.decimalYear = 2026.5;
    std::size_t legs = 0;
    for (auto _ : state) {
        const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, options);
        legs = table.legs.size();
        benchmark::DoNotOptimize(table.totals.distanceNm);
    }
    state.counters["legs"] = static_cast<double>(legs);
    // Seconds per 100 legs; the report prints it with its unit prefix.
    state.counters["per_100_legs"] = benchmark::Counter(static_cast<double>(legs) / 100.0,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_LegTableOfALongPlan)->Unit(benchmark::kMillisecond);

// The two parts of a leg on their own.
void BM_MagneticVariation(benchmark::State& state)
{
    const MagneticVariation model;
    double lat = 37.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.Declination(lat, 126.5, 0, 2026.5));
        lat = lat > 60 ? 37.5 : lat + 0.01;
    }
}
BENCHMARK(BM_MagneticVariation)->Unit(benchmark::kMicrosecond);

void BM_Geodesic(benchmark::State& state)
{
    GeoPoint a = At(126.45, 37.47);
    const GeoPoint b = At(139.78, 35.55);
    for (auto _ : state) {
        benchmark::DoNotOptimize(InverseGeodesic(a, b).metres);
        a.y = a.y > 60'000'000 ? 37'470'000 : a.y + 10'000;
    }
}
BENCHMARK(BM_Geodesic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
