// Time of DrawMap's primitive generation with every table of the store
// filled to capacity and every layer on, against a painter that only
// counts. This is the part of a paint the core owns; what the GL side adds
// per vertex and per label is measured with the map widget.
//
// Two paths per zoom: the literal frame (every label call made) and the
// frame that leaves out labels whose anchor is outside a 1280 x 1024
// window over Korea.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "export/CorvaneDoc.h"
#include "mapview/MapDrawing.h"
#include "mapview/Viewport.h"

namespace corvane {
namespace {

// Takes the place of the real painter: each call only bumps a counter, so a timed frame measures
// DrawMap's own work. Vertex and label coordinates pass through DoNotOptimize, so the compiler
// cannot drop the work that produces them.
class CountingPainter : public MapPainter {
public:
    int64_t vertices = 0;
    int64_t primitives = 0;
    int64_t labels = 0;
    int64_t labelBytes = 0;
    // Counts calls that set drawing state or frame the output rather than add geometry.
    int64_t other = 0;

    void Clear() override { ++other; }
    void SetBackFacesAsOutlines() override { ++other; }
    void SetColor(Rgb) override { ++other; }
    void SetLineWidth(float) override { ++other; }
    void Begin(Primitive) override { ++primitives; }
    void Vertex(double x, double y) override
    {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        ++vertices;
    }
    void End() override {}
    void PushMatrix() override { ++other; }
    void PopMatrix() override { ++other; }
    void Translate(double, double, double) override { ++other; }
    void RotateZ(double) override { ++other; }
    // Every font gets the same handle 1 and nothing is allocated, so fonts cost nothing here.
    FontHandle CreateFont(std::string_view, int) override { return 1; }
    void DestroyFont(FontHandle) override {}
    void DrawLabel(FontHandle, float x, float y, float, std::string_view text) override
    {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        ++labels;
        // Label text lengths are summed, but Run reports only vertices, primitives and labels.
        labelBytes += static_cast<int64_t>(text.size());
    }
    void Flush() override { ++other; }
};

// A small deterministic generator: the same world on every run.
class Lcg {
public:
    uint32_t Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    GeoPoint Point()
    {
        // x runs from -179500000 up to 179499999 and y from -80000000 up to 79999999; an x of 0
        // becomes 1.
        const int32_t x = static_cast<int32_t>(Next() % 359'000'000) - 179'500'000;
        const int32_t y = static_cast<int32_t>(Next() % 160'000'000) - 80'000'000;
        return {x == 0 ? 1 : x, y};
    }
    GeoPoint Near(GeoPoint p, int32_t spread)
    {
        // Offsets fall in [-spread, spread - 1]. 2 * spread must fit in uint32, which the spreads
        // used here, at most 5000000, do.
        const int32_t dx = static_cast<int32_t>(Next() % static_cast<uint32_t>(2 * spread)) - spread;
        const int32_t dy = static_cast<int32_t>(Next() % static_cast<uint32_t>(2 * spread)) - spread;
        const int32_t x = p.x + dx;
        return {x == 0 ? 1 : x, p.y + dy};
    }

private:
    // A fixed start state, so FullWorld builds the same world on every run.
    uint64_t state_ = 20'240'601;
};

std::string Name(const char* prefix, std::size_t i)
{
    std::string name(prefix);
    name += std::to_string(i % 100'000);
    return name;
}

// The store is on the heap; the document holds the approach legs that Run passes to SceneOf.
struct World {
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
};

// Fills every table to its capacity, with all draws in a fixed order from one generator, and turns
// on every layer.
std::unique_ptr<World> FullWorld()
{
    auto world = std::make_unique<World>();
    NavigationStore& s = *world->store;
    Lcg rng;

    GeoPoint p = rng.Point();
    for (std::size_t i = 0; i < NavigationDatabase::kCoastlineCapacity; ++i) {
        // A new coastline piece with pen 0 starts every 500 points; the other points walk within
        // 50000 of the previous one.
        const bool newPiece = i % 500 == 0;
        p = newPiece ? rng.Point() : rng.Near(p, 50'000);
        s.database.coastlinePens[i] = newPiece ? 0 : 1;
        s.database.coastlinePoints[i] = p;
    }
    for (std::size_t i = 0; i < NavigationDatabase::kAirwayCapacity; ++i) {
        // Airways have 20 records each: record 41 is in airway "A2" with sequence 2. Each airway's
        // first fix is anywhere, and later fixes step up to 1000000.
        const bool first = i % 20 == 0;
        p = first ? rng.Point() : rng.Near(p, 1'000'000);
        s.database.airwaySequence[i] = static_cast<int32_t>(i % 20 + 1);
        s.database.airwayNames[i] = Name("A", i / 20);
        s.database.airwayFixNames[i] = Name("F", i);
        s.database.airwayFixPositions[i] = p;
    }
    for (std::size_t i = 0; i < NavigationDatabase::kAirportCapacity; ++i) {
        s.database.airportIcaos[i] = Name("K", i);
        s.database.airportPositions[i] = rng.Point();
    }
    for (std::size_t i = 0; i < NavigationDatabase::kNdbCapacity; ++i) {
        s.database.ndbIdents[i] = Name("N", i);
        s.database.ndbFrequencies[i] = "350.00";
        s.database.ndbPositions[i] = rng.Point();
    }
    for (std::size_t i = 0; i < NavigationDatabase::kVorCapacity; ++i) {
        s.database.vorIdents[i] = Name("V", i);
        s.database.vorFrequencies[i] = "116.80";
        s.database.vorPositions[i] = rng.Point();
    }
    for (auto& outline : s.database.cachedOutlines) {
        const GeoPoint c = rng.Point();
        // Runway outlines are 3000 by 100 rectangles, and ILS triangles open 20000 eastward from
        // their apex, each at a random point.
        outline = {{c, {c.x + 3'000, c.y}, {c.x + 3'000, c.y + 100}, {c.x, c.y + 100}}};
    }
    for (auto& triangle : s.database.cachedIlsTriangles) {
        const GeoPoint c = rng.Point();
        triangle = {c, {c.x + 20'000, c.y - 1'000}, {c.x + 20'000, c.y + 1'000}};
    }
    const GeoPoint korea{127'000'000, 37'000'000};
    s.plan.departureGeometryShown = s.plan.arrivalGeometryShown = 1;
    s.plan.departureOutlineCount = s.plan.arrivalOutlineCount = 40;
    s.plan.departureIlsCount = s.plan.arrivalIlsCount = 60;
    for (auto& q : s.plan.departureOutlines)
        q = rng.Near(korea, 50'000);
    for (auto& q : s.plan.arrivalOutlines)
        q = rng.Near(korea, 50'000);
    for (auto& q : s.plan.departureIls)
        q = rng.Near(korea, 50'000);
    for (auto& q : s.plan.arrivalIls)
        q = rng.Near(korea, 50'000);
    for (std::size_t i = 0; i < PlanPaths::kTerminalFixCapacity; ++i) {
        s.plan.terminalFixNames[i] = Name("T", i);
        s.plan.terminalFixPositions[i] = rng.Near(korea, 500'000);
    }
    for (PlanPaths::Path* path : {&s.plan.sidPath, &s.plan.sidTransitionPath, &s.plan.approachPath, &s.plan.starPath,
                                        &s.plan.approachTransitionPath, &s.plan.starTransitionPath}) {
        // Every slot of each path is filled independently near Korea, and its count is set to
        // full.
        for (auto& q : path->points)
            q = rng.Near(korea, 500'000);
        path->count = PlanPaths::kPathPoints;
    }
    // The hold record is put at index 29 of the approach legs.
    world->doc.approachLegs[29] = "HOLD 5000 - -1000000 -1000000 270 R 1.0 -1e+006 230 -1000000 -1000000";
    // Route points are independent, not a walk: they are scattered within 5000000 of Korea over
    // the whole route capacity.
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity; ++i)
        s.plan.routePositions[i] = rng.Near(korea, 5'000'000);
    s.plan.routeCount = PlanPaths::kRouteCapacity;
    // 230 queried fixes in 10 airways of 23: i / 23 names them Q0 to Q9.
    for (std::size_t i = 0; i < 230; ++i) {
        s.plan.queryAirwayNames.push_back(Name("Q", i / 23));
        s.plan.queryFixNames.push_back(Name("F", i));
        s.plan.queryFixPositions.push_back(rng.Near(korea, 2'000'000));
    }
    s.plan.showSidPath = s.plan.showSidTransitionPath = s.plan.showApproachPath = s.plan.showStarPath = 1;
    s.plan.showApproachTransitionPath = s.plan.showStarTransitionPath = s.plan.showRoute = s.plan.showQueriedAirway = 1;
    s.view.showFixNames = s.view.showAirways = s.view.showIcaoCodes = s.view.showGrid = s.view.showRunways = 1;
    s.view.showVorFrequencies = s.view.showNdbFrequencies = 1;
    // The client size is part of the view state from which Run takes its label cull rectangle.
    s.view.clientWidth = 1280;
    s.view.clientHeight = 1024;
    s.view.panX = -korea.x;
    s.view.panY = -korea.y;
    return world;
}

World& SharedWorld()
{
    // Built once on first use and shared by every benchmark and zoom; Run changes only the zoom.
    static const std::unique_ptr<World> world = FullWorld();
    return *world;
}

void Run(benchmark::State& state, bool cull)
{
    World& world = SharedWorld();
    // The benchmark argument is the zoom: 1, 8 or 64.
    world.store->view.zoom = static_cast<int32_t>(state.range(0));
    // The cull rectangle is computed once, outside the timed loop. Without culling it stays empty,
    // and every label call is made.
    const std::optional<MapRect> anchors =
        cull ? Viewport::FromState(world.store->view).LabelCullRect() : std::optional<MapRect>{};
    CountingPainter painter;
    for (auto _ : state) {
        // A fresh painter for each iteration, so the counters after the loop describe a single
        // frame.
        painter = CountingPainter{};
        // The scene is built inside the loop, so SceneOf's cost is part of each timed frame.
        DrawMap(SceneOf(*world.store, world.doc.approachLegs), painter, anchors);
        // Keeps the painter's writes from being optimised away as unused.
        benchmark::ClobberMemory();
    }
    // These are the counts from the last frame drawn.
    state.counters["vertices"] = static_cast<double>(painter.vertices);
    state.counters["primitives"] = static_cast<double>(painter.primitives);
    state.counters["labels"] = static_cast<double>(painter.labels);
}

void BM_DrawMapLiteral(benchmark::State& state) { Run(state, false); }
void BM_DrawMapCulledLabels(benchmark::State& state) { Run(state, true); }

// Both variants run at zooms 1, 8 and 64 and report in milliseconds.
BENCHMARK(BM_DrawMapLiteral)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMapCulledLabels)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

// Google Benchmark's own main runs every registered benchmark.
BENCHMARK_MAIN();
