#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pages/RouteExpansion.h"

namespace corvane {
namespace {

// Two airways, a VOR and an NDB off every airway, and the name DUP used in
// two places far apart: once on W2 in the west, once as a VOR in the east.
//   0 W1 AAA (127.0)  1 W1 BBB (127.5)  2 W1 CCC (128.0)
//   3 W2 DUP (120.0)  4 W2 EEE (120.5)
// VOR VVV (129.0) 113.20, VOR DUP (128.4) 116.00, NDB NNN (126.0) 0345.0
std::unique_ptr<NavigationStore> MakeStore()
{
    auto store = std::make_unique<NavigationStore>();
    auto& db = store->database;
    const struct {
        const char* airway;
        int32_t sequence;
        const char* fix;
        int32_t x;
    } records[] = {{"W1", 1, "AAA", 127'000'000}, {"W1", 2, "BBB", 127'500'000}, {"W1", 3, "CCC", 128'000'000},
                   {"W2", 1, "DUP", 120'000'000}, {"W2", 2, "EEE", 120'500'000}};
    for (std::size_t r = 0; r < std::size(records); ++r) {
        db.airwayNames[r] = records[r].airway;
        db.airwaySequence[r] = records[r].sequence;
        db.airwayFixNames[r] = records[r].fix;
        db.airwayFixPositions[r] = GeoPoint{records[r].x, 37'000'000};
    }
    db.vorIdents[0] = "VVV";
    db.vorPositions[0] = GeoPoint{129'000'000, 37'500'000};
    db.vorFrequencies[0] = "113.20";
    db.vorIdents[1] = "DUP";
    db.vorPositions[1] = GeoPoint{128'400'000, 37'100'000};
    db.vorFrequencies[1] = "116.00";
    db.ndbIdents[0] = "NNN";
    db.ndbPositions[0] = GeoPoint{126'000'000, 36'500'000};
    db.ndbFrequencies[0] = "0345.0";
    return store;
}

struct DirectCase {
    const char* name;
    const char* text;
    // "FIX/AIRWAY/KIND@x-in-tenths-of-a-degree" of every route point.
    std::vector<std::string> points;
    std::vector<std::string> notFound;

    friend void PrintTo(const DirectCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

std::vector<std::string> RoutePoints(const NavigationStore& store)
{
    std::vector<std::string> out;
    const PlanPaths& plan = store.plan;
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity && plan.routePositions[i].x != 0; ++i)
        out.push_back(plan.routeFixNames[i] + "/" + plan.routeAirways[i] + "/" + plan.routeKinds[i] + "@" +
                      std::to_string(plan.routePositions[i].x / 100'000));
    return out;
}

class DirectLegTable : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectLegTable, StraightLegToTheNextFix)
{
    const DirectCase& c = GetParam();
    auto store = MakeStore();
    std::string text = c.text;
    const RouteExpansionResult result = ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(RoutePoints(*store), c.points);
    EXPECT_EQ(result.segmentsNotFound, c.notFound);
    EXPECT_EQ(result.pointCount, c.points.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectLegTable,
    ::testing::Values(
        DirectCase{"AfterAnAirwayToAVor",
                   "AAA W1 CCC DCT VVV",
                   {"AAA/W1/Intersection@1270", "BBB/W1/Intersection@1275", "CCC/W1/Intersection@1280",
                    "VVV/DCT/VOR@1290"},
                   {}},
        DirectCase{"FirstSegmentAddsBothFixes", "NNN DCT BBB", {"NNN/DCT/NDB@1260", "BBB/DCT/Intersection@1275"}, {}},
        // DUP after CCC (128.0): the VOR at 128.4, not the W2 fix at 120.0.
        DirectCase{"NearestToThePreviousPoint",
                   "BBB W1 CCC DCT DUP",
                   {"BBB/W1/Intersection@1275", "CCC/W1/Intersection@1280", "DUP/DCT/VOR@1284"},
                   {}},
        // DUP before EEE (120.5): the W2 fix, and the airway goes on from it.
        DirectCase{"NearestPairForTheFirstSegment",
                   "DUP DCT EEE DCT NNN",
                   {"DUP/DCT/Intersection@1200", "EEE/DCT/Intersection@1205", "NNN/DCT/NDB@1260"},
                   {}},
        DirectCase{"AirwayAfterADirectLeg",
                   "VVV DCT AAA W1 CCC",
                   {"VVV/DCT/VOR@1290", "AAA/DCT/Intersection@1270", "BBB/W1/Intersection@1275",
                    "CCC/W1/Intersection@1280"},
                   {}},
        DirectCase{"LowerCaseWord", "aaa dct vvv", {"AAA/DCT/Intersection@1270", "VVV/DCT/VOR@1290"}, {}},
        // An unknown fix adds nothing; the next leg goes to VVV from the
        // point before it.
        DirectCase{"UnknownExitFix",
                   "AAA W1 BBB DCT ZZZ DCT VVV",
                   {"AAA/W1/Intersection@1270", "BBB/W1/Intersection@1275", "VVV/DCT/VOR@1290"},
                   {"BBB DCT ZZZ"}},
        DirectCase{"UnknownEntryOfTheFirstSegment", "ZZZ DCT VVV", {}, {"ZZZ DCT VVV"}},
        DirectCase{"DirectWithoutAnExitFix", "AAA DCT", {}, {"AAA DCT"}}),
    [](const ::testing::TestParamInfo<DirectCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane
