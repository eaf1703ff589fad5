// The route finder against a plain Dijkstra of its own on generated airway
// networks, and every route it finds against the route expansion.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pages/AirwayGraph.h"
#include "pages/RouteExpansion.h"
#include "pages/RouteFinder.h"
#include "pages/RoutePage.h"
#include "tests/support/FakeServices.h"
#include "tests/support/GeneratedAirways.h"

namespace corvane {
namespace {

using testing::AirwayWorld;
using testing::AirwayWorldShape;
using testing::GenerateAirwayWorld;

double Metres(GeoPoint a, GeoPoint b)
{
    double s12 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(a.y / 1e6, a.x / 1e6, b.y / 1e6, b.x / 1e6, s12);
    return s12;
}

// The least cost from `from` to `to` by Dijkstra over (fix, airway) states
// of a tidy network (every fix name at one position, every airway name one
// run, no fix twice on an airway): a leg costs its geodesic length, boarding
// an airway the penalty, the ends join as the finder documents it.
double PlainDijkstra(const AirwayWorld& world, const RouteEnd& from, const RouteEnd& to,
                     const RouteFinderSettings& s)
{
    const std::size_t fixes = world.fixPositions.size();
    std::set<std::size_t> onAirway(world.recordFix.begin(), world.recordFix.end());
    auto joins = [&](const RouteEnd& end) {
        std::vector<std::pair<double, std::size_t>> near;
        for (const std::size_t f : onAirway) {
            const double d = Metres(end.position, world.fixPositions[f]);
            if (d <= s.onNetworkMetres && world.fixNames[f] == end.name)
                return std::vector<std::pair<double, std::size_t>>{{d, f}};
            if (d <= s.joinRadiusMetres)
                near.emplace_back(d, f);
        }
        std::sort(near.begin(), near.end());
        if (near.size() > s.joinCandidates)
            near.resize(s.joinCandidates);
        return near;
    };

    // Airway a is run a; adjacency per fix: (airway, neighbour, metres).
    struct Leg {
        std::size_t airway, to;
        double metres;
    };
    std::vector<std::vector<Leg>> legs(fixes);
    std::size_t airways = 0;
    for (std::size_t r = 0; r < world.sequence.size(); ++r) {
        if (world.sequence[r] == 1)
            ++airways;
        if (r + 1 < world.sequence.size() && world.sequence[r + 1] != 1) {
            const std::size_t a = world.recordFix[r], b = world.recordFix[r + 1];
            const double m = Metres(world.fixPositions[a], world.fixPositions[b]);
            legs[a].push_back(Leg{airways - 1, b, m});
            legs[b].push_back(Leg{airways - 1, a, m});
        }
    }

    // State (fix, airway + 1); airway 0 is "between airways". The last
    // state is the end.
    const std::size_t width = airways + 1;
    const std::size_t goal = fixes * width;
    std::vector<double> cost(goal + 1, 1e300);
    using Item = std::pair<double, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto relax = [&](std::size_t state, double c) {
        if (c < cost[state]) {
            cost[state] = c;
            open.emplace(c, state);
        }
    };
    for (const auto& [d, f] : joins(from))
        relax(f * width, d);
    const auto ends = joins(to);
    while (!open.empty()) {
        const auto [c, state] = open.top();
        open.pop();
        if (c > cost[state])
            continue;
        if (state == goal)
            return c;
        const std::size_t fix = state / width, on = state % width;
        if (on == 0) {
            for (const auto& [d, f] : ends)
                if (f == fix)
                    relax(goal, c + d);
            for (const Leg& l : legs[fix])
                relax(l.to * width + l.airway + 1, c + l.metres + s.airwayPenaltyMetres);
        } else {
            relax(fix * width, c);
            for (const Leg& l : legs[fix])
                if (l.airway + 1 == on)
                    relax(l.to * width + on, c + l.metres);
        }
    }
    return -1;
}

// Expands the found text as "확인" does and checks that it gives exactly the
// found points, in order, with their airways.
void ExpectExpandsToFoundPoints(const AirwayGraph& graph, const AirwayWorld& world, const RouteSearchResult& found)
{
    auto store = std::make_unique<NavigationStore>();
    world.FillStore(store->database);
    std::string text = found.text;
    const RouteExpansionResult expansion = ExpandRoute(store->database, store->plan, text);
    EXPECT_TRUE(expansion.segmentsNotFound.empty()) << found.text;
    EXPECT_EQ(expansion.tokensIgnored, 0u);
    EXPECT_EQ(expansion.pointsDropped, 0u);
    ASSERT_EQ(expansion.pointCount, found.records.size()) << found.text;
    for (std::size_t i = 0; i < found.records.size(); ++i) {
        const uint32_t r = found.records[i];
        EXPECT_EQ(store->plan.routePositions[i], graph.Position(r)) << "point " << i << " of " << found.text;
        EXPECT_EQ(store->plan.routeFixNames[i], graph.FixName(r)) << "point " << i;
        EXPECT_EQ(store->plan.routeAirways[i], graph.AirwayName(r)) << "point " << i;
    }
}

// The ends of the generated cases: two fixes of the network by name, and
// points off the network (an airport's code as name) near fixes.
std::vector<std::pair<RouteEnd, RouteEnd>> EndsOf(const AirwayWorld& world, uint32_t seed, std::size_t count)
{
    std::mt19937 random(seed * 7919 + 1);
    auto recordFix = [&] { return world.recordFix[random() % world.recordFix.size()]; };
    std::vector<std::pair<RouteEnd, RouteEnd>> ends;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t a = recordFix(), b = recordFix();
        RouteEnd from{world.fixNames[a], world.fixPositions[a]};
        RouteEnd to{world.fixNames[b], world.fixPositions[b]};
        if (k % 3 == 1) {  // off the network, within a few tens of miles of a fix
            from = RouteEnd{"RKSI", GeoPoint{from.position.x + 300'000, from.position.y - 200'000}};
            to = RouteEnd{"RJTT", GeoPoint{to.position.x - 250'000, to.position.y + 150'000}};
        }
        ends.emplace_back(from, to);
    }
    return ends;
}

class TidyNetworks : public ::testing::TestWithParam<uint32_t> {};

TEST_P(TidyNetworks, FindTheLeastCostRouteAndWriteATextThatExpandsToIt)
{
    AirwayWorldShape shape;
    shape.seed = GetParam();
    const AirwayWorld world = GenerateAirwayWorld(shape);
    const AirwayGraph graph(world.Records());
    const RouteFinderSettings settings;
    int found = 0;
    for (const auto& [from, to] : EndsOf(world, shape.seed, 12)) {
        SCOPED_TRACE(from.name + " to " + to.name);
        const double best = PlainDijkstra(world, from, to, settings);
        const RouteSearchResult route = FindAirwayRoute(graph, from, to, settings);
        if (best < 0) {
            EXPECT_EQ(route.outcome, RouteSearchOutcome::kNoConnection);
            continue;
        }
        ASSERT_EQ(route.outcome, RouteSearchOutcome::kFound);
        ++found;
        ASSERT_LE(route.segments, 49u) << "the search had to trade length for fewer airways";
        EXPECT_NEAR(route.costMetres, best, 1e-6 * best + 1e-6);
        // The cost is the length flown plus one penalty per airway.
        EXPECT_NEAR(route.costMetres, route.distanceMetres + settings.airwayPenaltyMetres * static_cast<double>(route.segments),
                    1e-6 * best + 1e-6);
        ExpectExpandsToFoundPoints(graph, world, route);

        // The same search again, on a graph built again: the same route.
        const AirwayGraph again(world.Records());
        const RouteSearchResult repeated = FindAirwayRoute(again, from, to, settings);
        EXPECT_EQ(repeated.text, route.text);
        EXPECT_EQ(repeated.records, route.records);
    }
    EXPECT_GE(found, 6) << "the generated network should connect most of its fixes";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TidyNetworks, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

// Tables as real ones are: airway names used for several runs, fix names
// shared by fixes far apart, airways over one fix twice, and an airway
// longer than one walk of the expansion. The finder may miss a route the
// text cannot write, never offer one.
class UntidyNetworks : public ::testing::TestWithParam<uint32_t> {};

TEST_P(UntidyNetworks, OfferOnlyRoutesTheExpansionReproduces)
{
    AirwayWorldShape shape;
    shape.seed = GetParam();
    shape.reuseAirwayNames = true;
    shape.shareFixNames = true;
    shape.revisitFixes = true;
    shape.longAirway = 300;
    shape.records = 1'400;
    const AirwayWorld world = GenerateAirwayWorld(shape);
    const AirwayGraph graph(world.Records());
    int found = 0;
    for (const auto& [from, to] : EndsOf(world, shape.seed, 12)) {
        SCOPED_TRACE(from.name + " to " + to.name);
        const RouteSearchResult route = FindAirwayRoute(graph, from, to);
        if (route.outcome != RouteSearchOutcome::kFound)
            continue;
        ++found;
        ExpectExpandsToFoundPoints(graph, world, route);
    }
    EXPECT_GE(found, 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UntidyNetworks, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// The estimate never exceeds the geodesic, short or long, anywhere.
TEST(RouteFinderEstimate, IsALowerBoundOfTheGeodesicAndClose)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> lon(-180'000'000, 180'000'000), lat(-89'000'000, 89'000'000);
    std::uniform_int_distribution<int32_t> near(-2'000'000, 2'000'000);
    for (int i = 0; i < 4000; ++i) {
        const GeoPoint a{lon(random), lat(random)};
        const GeoPoint b = i % 2 ? GeoPoint{lon(random), lat(random)}
                                 : GeoPoint{a.x + near(random), std::clamp(a.y + near(random), -89'000'000, 89'000'000)};
        const double geodesic = Metres(a, b);
        const double bound = GeodesicLowerBound(ToAuxiliary(a), ToAuxiliary(b));
        ASSERT_LE(bound, geodesic) << a.x << "," << a.y << " to " << b.x << "," << b.y;
        EXPECT_GE(bound, 0.99 * geodesic);
        EXPECT_NEAR(GeodesicMetres(a, b), geodesic, 1e-6);
    }
}

// Small tables that show one rule each. Positions 0.5 degree apart.
struct Record {
    const char* airway;
    int32_t sequence;
    const char* fix;
    double lon, lat;
};

struct FixtureWorld {
    std::vector<int32_t> sequence;
    std::vector<std::string> airways, fixes;
    std::vector<GeoPoint> positions;

    explicit FixtureWorld(std::initializer_list<Record> records)
    {
        for (const Record& r : records) {
            sequence.push_back(r.sequence);
            airways.emplace_back(r.airway);
            fixes.emplace_back(r.fix);
            positions.push_back(GeoPoint{static_cast<int32_t>(r.lon * 1e6), static_cast<int32_t>(r.lat * 1e6)});
        }
    }
    AirwayRecords Records() const { return AirwayRecords{sequence, airways, fixes, positions}; }
    GeoPoint At(const char* fix) const
    {
        for (std::size_t r = 0; r < fixes.size(); ++r)
            if (fixes[r] == fix)
                return positions[r];
        ADD_FAILURE() << fix;
        return {};
    }
    RouteEnd Fix(const char* fix) const { return RouteEnd{fix, At(fix)}; }
    std::vector<std::string> PointsOf(const RouteSearchResult& found) const
    {
        std::vector<std::string> out;
        for (const uint32_t r : found.records)
            out.push_back(fixes[r] + "/" + airways[r]);
        return out;
    }
    void Expect(const RouteSearchResult& found) const
    {
        auto store = std::make_unique<NavigationStore>();
        for (std::size_t r = 0; r < sequence.size(); ++r) {
            store->database.airwaySequence[r] = sequence[r];
            store->database.airwayNames[r] = airways[r];
            store->database.airwayFixNames[r] = fixes[r];
            store->database.airwayFixPositions[r] = positions[r];
        }
        std::string text = found.text;
        const RouteExpansionResult expansion = ExpandRoute(store->database, store->plan, text);
        EXPECT_TRUE(expansion.segmentsNotFound.empty());
        std::vector<std::string> expanded;
        for (std::size_t i = 0; i < expansion.pointCount; ++i)
            expanded.push_back(store->plan.routeFixNames[i] + "/" + store->plan.routeAirways[i]);
        EXPECT_EQ(expanded, PointsOf(found)) << found.text;
    }
};

TEST(RouteFinder, FliesAnAirwayBackwardsAndChangesAirwayAtASharedFix)
{
    // W1 listed from east to west; W2 leaves CCC northwards.
    const FixtureWorld w{{"W1", 1, "AAA", 130.0, 35.0}, {"W1", 2, "BBB", 129.5, 35.0}, {"W1", 3, "CCC", 129.0, 35.0},
                         {"W2", 1, "CCC", 129.0, 35.0}, {"W2", 2, "DDD", 129.0, 35.5}, {"W2", 3, "EEE", 129.0, 36.0}};
    const AirwayGraph graph(w.Records());
    const RouteSearchResult found = FindAirwayRoute(graph, w.Fix("EEE"), w.Fix("AAA"));
    ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(found.text, "EEE W2 CCC W1 AAA");
    EXPECT_EQ(w.PointsOf(found), (std::vector<std::string>{"EEE/W2", "DDD/W2", "CCC/W2", "BBB/W1", "AAA/W1"}));
    EXPECT_EQ(found.segments, 2u);
    w.Expect(found);
}

TEST(RouteFinder, StaysOnOneAirwayWhereAParallelOneIsBarelyShorter)
{
    // W1 along 35N with CCC a little north of the geodesic; W2 beside it
    // over XXX on the geodesic, so that hopping W1-W2-W1 saves some metres,
    // far less than the two penalties.
    const FixtureWorld w{{"W1", 1, "AAA", 128.0, 35.0},  {"W1", 2, "BBB", 128.5, 35.0},  {"W1", 3, "CCC", 129.0, 35.01},
                         {"W1", 4, "DDD", 129.5, 35.0},  {"W1", 5, "EEE", 130.0, 35.0},  {"W2", 1, "BBB", 128.5, 35.0},
                         {"W2", 2, "XXX", 129.0, 35.002}, {"W2", 3, "DDD", 129.5, 35.0}};
    const AirwayGraph graph(w.Records());
    const RouteSearchResult found = FindAirwayRoute(graph, w.Fix("AAA"), w.Fix("EEE"));
    ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(found.text, "AAA W1 EEE");
    RouteFinderSettings noPenalty;
    noPenalty.airwayPenaltyMetres = 0;
    const RouteSearchResult zigZag = FindAirwayRoute(graph, w.Fix("AAA"), w.Fix("EEE"), noPenalty);
    EXPECT_EQ(zigZag.text, "AAA W1 BBB W2 DDD W1 EEE");
    EXPECT_LT(zigZag.distanceMetres, found.distanceMetres);
    w.Expect(zigZag);
}

TEST(RouteFinder, NeverEntersAnAirwayAtAFixTheExpansionFindsOnAnotherRunOfTheName)
{
    // W1 is used twice; the expansion of "PPP W1 ..." finds PPP on the first
    // run, so the route may not board the second run at its own PPP (another
    // fix of that name far west) and takes the longer way over W3.
    const FixtureWorld w{{"W1", 1, "PPP", 120.0, 30.0}, {"W1", 2, "QQQ", 120.5, 30.0},
                         {"W9", 1, "SSS", 129.0, 35.0}, {"W9", 2, "PPP", 129.5, 35.0},
                         {"W1", 1, "PPP", 129.5, 35.0}, {"W1", 2, "TTT", 130.0, 35.0},
                         {"W3", 1, "PPP", 129.5, 35.0}, {"W3", 2, "UUU", 129.8, 35.6}, {"W3", 3, "TTT", 130.0, 35.0}};
    const AirwayGraph graph(w.Records());
    const RouteSearchResult found = FindAirwayRoute(graph, w.Fix("SSS"), RouteEnd{"TTT", GeoPoint{130'000'000, 35'000'000}});
    ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(found.text, "SSS W9 PPP W3 TTT");
    w.Expect(found);
}

TEST(RouteFinder, JoinsAnEndOffTheNetworkByADirectLegToANearbyFix)
{
    // Fixes about 74 NM apart; the ends lie 12 NM off AAA and EEE, so BBB
    // and DDD are also within the 100 NM of a join, and flying to them
    // direct is shorter than over AAA and EEE.
    const FixtureWorld w{{"W1", 1, "AAA", 125.0, 35.0}, {"W1", 2, "BBB", 126.5, 35.0}, {"W1", 3, "CCC", 128.0, 35.0},
                         {"W1", 4, "DDD", 129.5, 35.0}, {"W1", 5, "EEE", 131.0, 35.0}};
    const AirwayGraph graph(w.Records());
    const RouteEnd from{"RKSI", GeoPoint{125'000'000, 35'200'000}};
    const RouteEnd to{"RKPK", GeoPoint{131'000'000, 34'800'000}};
    const RouteSearchResult found = FindAirwayRoute(graph, from, to);
    ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(found.text, "BBB W1 DDD");
    EXPECT_NEAR(found.distanceMetres,
                GeodesicMetres(from.position, w.At("BBB")) + GeodesicMetres(w.At("BBB"), w.At("CCC")) +
                    GeodesicMetres(w.At("CCC"), w.At("DDD")) + GeodesicMetres(w.At("DDD"), to.position),
                1e-3);
    w.Expect(found);
    // Both ends near CCC: a route of one fix, written so that it expands.
    const RouteSearchResult one = FindAirwayRoute(graph, RouteEnd{"X", GeoPoint{128'000'000, 35'200'000}},
                                                  RouteEnd{"Y", GeoPoint{128'000'000, 34'800'000}});
    ASSERT_EQ(one.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(one.text, "CCC W1 CCC");
    EXPECT_EQ(w.PointsOf(one), std::vector<std::string>{"CCC/W1"});
    w.Expect(one);
    // An end that is a fix of the network starts there, not at a nearer one.
    const RouteSearchResult onNetwork = FindAirwayRoute(graph, w.Fix("AAA"), to);
    ASSERT_EQ(onNetwork.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(onNetwork.text, "AAA W1 DDD");
    // Nothing within 100 NM.
    EXPECT_EQ(FindAirwayRoute(graph, RouteEnd{"FAR", GeoPoint{140'000'000, 35'000'000}}, w.Fix("AAA")).outcome,
              RouteSearchOutcome::kNoFixNearStart);
    EXPECT_EQ(FindAirwayRoute(graph, w.Fix("AAA"), RouteEnd{"FAR", GeoPoint{128'000'000, 20'000'000}}).outcome,
              RouteSearchOutcome::kNoFixNearEnd);
}

TEST(RouteFinder, SaysSoWhenTwoNetworksDoNotConnect)
{
    // Korea and, far from it, Japan; no airway between.
    const FixtureWorld w{{"K1", 1, "AAA", 127.0, 37.0}, {"K1", 2, "BBB", 127.5, 36.5}, {"K1", 3, "CCC", 128.0, 36.0},
                         {"J1", 1, "PPP", 139.0, 35.5}, {"J1", 2, "QQQ", 139.5, 35.0}};
    const AirwayGraph graph(w.Records());
    const RouteSearchResult found = FindAirwayRoute(graph, w.Fix("AAA"), w.Fix("QQQ"));
    EXPECT_EQ(found.outcome, RouteSearchOutcome::kNoConnection);
    EXPECT_TRUE(found.text.empty());
}

TEST(RouteFinder, PassesAFixAtLongitudeZeroButNoNameATextCannotCarry)
{
    // The straight way over W1 crosses a record at longitude 0, a fix like
    // any other; W2's name has a small letter the expansion would raise.
    struct Case {
        const char* name;
        bool withW1;
        const char* text;
    };
    for (const Case c : {Case{"over the meridian fix", true, "AAA W1 BBB"},
                         Case{"W1 gone, not the small-letter w2", false, "AAA W3 BBB"}}) {
        FixtureWorld w{{"w2", 1, "AAA", -1.0, 50.0}, {"w2", 2, "YYY", 0.01, 50.3}, {"w2", 3, "BBB", 1.0, 50.0},
                       {"W3", 1, "AAA", -1.0, 50.0}, {"W3", 2, "XXX", 0.1, 50.6},  {"W3", 3, "BBB", 1.0, 50.0}};
        if (c.withW1)
            w = FixtureWorld{{"W1", 1, "AAA", -1.0, 50.0}, {"W1", 2, "ZZZ", 0.0, 50.0},  {"W1", 3, "BBB", 1.0, 50.0},
                             {"w2", 1, "AAA", -1.0, 50.0}, {"w2", 2, "YYY", 0.01, 50.3}, {"w2", 3, "BBB", 1.0, 50.0},
                             {"W3", 1, "AAA", -1.0, 50.0}, {"W3", 2, "XXX", 0.1, 50.6},  {"W3", 3, "BBB", 1.0, 50.0}};
        const AirwayGraph graph(w.Records());
        const RouteSearchResult found = FindAirwayRoute(graph, w.Fix("AAA"), w.Fix("BBB"));
        ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound) << c.name;
        EXPECT_EQ(found.text, c.text) << c.name;
        w.Expect(found);
    }
}

TEST(RouteFinder, SplitsAWalkLongerThanTheExpansionWalks)
{
    // One airway of 300 records: the expansion walks 230 at most, so the
    // text names the airway twice, at a fix in between.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back(testing::FixNameOf(static_cast<std::size_t>(i)));
    FixtureWorld w{};
    for (int i = 0; i < 300; ++i) {
        w.sequence.push_back(i + 1);
        w.airways.emplace_back("L1");
        w.fixes.push_back(names[static_cast<std::size_t>(i)]);
        w.positions.push_back(GeoPoint{100'000'000 + i * 100'000, 40'000'000});
    }
    const AirwayGraph graph(w.Records());
    const RouteSearchResult found = FindAirwayRoute(graph, w.Fix(names[0].c_str()), w.Fix(names[299].c_str()));
    ASSERT_EQ(found.outcome, RouteSearchOutcome::kFound);
    EXPECT_EQ(found.segments, 2u) << found.text;
    EXPECT_EQ(found.records.size(), 300u);
    w.Expect(found);
}

// The route page's "경로 찾기" between two networks that do not meet: the
// route text, the document and the route on the map stay as they were.
TEST(RoutePageFindRoute, LeavesTheRouteAsItWasWhenTheNetworksDoNotConnect)
{
    const FixtureWorld w{{"K1", 1, "AAA", 127.0, 37.0}, {"K1", 2, "BBB", 127.5, 36.5}, {"K1", 3, "CCC", 128.0, 36.0},
                         {"J1", 1, "PPP", 139.0, 35.5}, {"J1", 2, "QQQ", 139.5, 35.0}};
    auto store = std::make_unique<NavigationStore>();
    for (std::size_t r = 0; r < w.sequence.size(); ++r) {
        store->database.airwaySequence[r] = w.sequence[r];
        store->database.airwayNames[r] = w.airways[r];
        store->database.airwayFixNames[r] = w.fixes[r];
        store->database.airwayFixPositions[r] = w.positions[r];
    }
    CCorvaneDoc doc;
    testing::FakeServices services;
    RoutePage page(PageContextOf(*store, doc, services));
    page.Activate();

    EXPECT_EQ(page.FindRoute(), RouteFindStatus::kNoDeparture);
    doc.departureId = "RKSI";
    doc.departurePoint = GeoPoint{126'000'000, 37'900'000};  // AAA alone is within 100 NM
    EXPECT_EQ(page.FindRoute(), RouteFindStatus::kNoArrival);
    doc.destinationId = "RJTT";
    doc.destinationPoint = GeoPoint{139'600'000, 35'100'000};  // near QQQ

    page.routeText = "aaa k1 ccc";
    page.Confirm();
    ASSERT_EQ(doc.routeText, "AAA K1 CCC ");
    const auto positions = store->plan.routePositions;
    const int redraws = services.redrawRequests;

    EXPECT_EQ(page.FindRoute(), RouteFindStatus::kNoConnection);
    EXPECT_EQ(page.lastFinding.from.name, "RKSI");
    EXPECT_EQ(page.lastFinding.to.name, "RJTT");
    EXPECT_EQ(page.routeText, "AAA K1 CCC");
    EXPECT_EQ(doc.routeText, "AAA K1 CCC ");
    EXPECT_EQ(store->plan.routePositions, positions);
    EXPECT_EQ(services.redrawRequests, redraws);

    // An arrival the Korean airways reach: the route is found, written and
    // expanded, and the map asked to show it.
    doc.destinationId = "RKTN";
    doc.destinationPoint = GeoPoint{128'100'000, 35'900'000};  // near CCC
    ASSERT_EQ(page.FindRoute(), RouteFindStatus::kFound);
    const RouteSearchResult& found = page.lastFinding.route;
    EXPECT_EQ(found.text.substr(0, 7), "AAA K1 ");
    EXPECT_EQ(page.routeText, found.text);
    EXPECT_EQ(doc.routeText, found.text + " ");
    EXPECT_EQ(page.lastExpansion.pointCount, found.records.size());
    EXPECT_EQ(store->plan.routeFixNames[1], "BBB");
    EXPECT_EQ(store->plan.showRoute, 1);
    EXPECT_GT(services.redrawRequests, redraws);
}

}  // namespace
}  // namespace corvane
