#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pages/RouteExpansion.h"
#include "pages/RoutePage.h"
#include "tests/support/FakeServices.h"

namespace corvane {
namespace {

// A small airway table. Positions are 0.1 degree apart in longitude, so
// every fix lies in its own 0.01-degree band.
//   0 W1 AAA   1 W1 BBB   2 W1 CCC   3 W1 DDD
//   4 W2 DDD   5 W2 EEE   6 W2 FFF
//   7 W3 GGG   8 W3 HHH
//   9 W4 XXX  10 W4 QQQ            (first run of W4)
//  11 W5 KKK
//  12 W4 PPP  13 W4 RRR  14 W4 QQQ (second run of W4, sequence 1 again)
struct AirwayRecord {
    const char* airway;
    int32_t sequence;
    const char* fix;
};
constexpr AirwayRecord kAirways[] = {
    {"W1", 1, "AAA"}, {"W1", 2, "BBB"}, {"W1", 3, "CCC"}, {"W1", 4, "DDD"}, {"W2", 1, "DDD"},
    {"W2", 2, "EEE"}, {"W2", 3, "FFF"}, {"W3", 1, "GGG"}, {"W3", 2, "HHH"}, {"W4", 1, "XXX"},
    {"W4", 2, "QQQ"}, {"W5", 1, "KKK"}, {"W4", 1, "PPP"}, {"W4", 2, "RRR"},
    {"W4", 3, "QQQ"},
};

GeoPoint RecordPosition(std::size_t r)
{
    return GeoPoint{127'000'000 + static_cast<int32_t>(r) * 100'000, 37'000'000 + static_cast<int32_t>(r) * 1'000};
}

std::unique_ptr<NavigationStore> MakeStore()
{
    auto store = std::make_unique<NavigationStore>();
    for (std::size_t r = 0; r < std::size(kAirways); ++r) {
        store->database.airwayNames[r] = kAirways[r].airway;
        store->database.airwaySequence[r] = kAirways[r].sequence;
        store->database.airwayFixNames[r] = kAirways[r].fix;
        store->database.airwayFixPositions[r] = RecordPosition(r);
    }
    return store;
}

// "FIX/AIRWAY" of every route point the store counts.
std::vector<std::string> RoutePoints(const NavigationStore& store)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < RouteLength(store.plan); ++i)
        out.push_back(store.plan.routeFixNames[i] + "/" + store.plan.routeAirways[i]);
    return out;
}

struct ExpansionCase {
    const char* name;
    const char* text;
    std::vector<std::string> points;
    const char* normalised;
    std::vector<std::string> notFound;

    friend void PrintTo(const ExpansionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class RouteExpansionTable : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(RouteExpansionTable, ExpandsAlongTheAirwayRecords)
{
    const ExpansionCase& c = GetParam();
    auto store = MakeStore();
    std::string text = c.text;
    const RouteExpansionResult result = ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(RoutePoints(*store), c.points);
    EXPECT_EQ(result.normalisedText, c.normalised);
    EXPECT_EQ(result.segmentsNotFound, c.notFound);
    EXPECT_EQ(result.pointCount, c.points.size());
    EXPECT_EQ(result.tokensIgnored, 0u);
    EXPECT_EQ(result.pointsDropped, 0u);
    // Each point carries the position of its record.
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        bool matched = false;
        for (std::size_t r = 0; r < std::size(kAirways); ++r)
            if (store->plan.routeFixNames[i] == kAirways[r].fix && store->plan.routeAirways[i] == kAirways[r].airway &&
                store->plan.routePositions[i] == RecordPosition(r))
                matched = true;
        EXPECT_TRUE(matched) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteExpansionTable,
    ::testing::Values(
        ExpansionCase{"Forward", "AAA W1 CCC", {"AAA/W1", "BBB/W1", "CCC/W1"}, "AAA W1 CCC ", {}},
        ExpansionCase{"Backward", "CCC W1 AAA", {"CCC/W1", "BBB/W1", "AAA/W1"}, "CCC W1 AAA ", {}},
        ExpansionCase{"TwoSegmentsSharedFixOnce",
                      "AAA W1 DDD W2 FFF",
                      {"AAA/W1", "BBB/W1", "CCC/W1", "DDD/W1", "EEE/W2", "FFF/W2"},
                      "AAA W1 DDD W2 FFF ",
                      {}},
        // The unknown airway adds nothing, and the next segment still leaves
        // out its entry fix DDD as if it had been added.
        ExpansionCase{"UnknownAirwayBetweenGoodOnes",
                      "AAA W1 CCC X9 DDD W2 FFF",
                      {"AAA/W1", "BBB/W1", "CCC/W1", "EEE/W2", "FFF/W2"},
                      "AAA W1 CCC X9 DDD W2 FFF ",
                      {"CCC X9"}},
        ExpansionCase{"FixNotOnAirway", "AAA W2 FFF", {}, "AAA W2 FFF ", {"AAA W2"}},
        ExpansionCase{"EntryEqualsExit", "BBB W1 BBB", {"BBB/W1"}, "BBB W1 BBB ", {}},
        ExpansionCase{"SingleToken", "AAA", {}, "AAA ", {}},
        ExpansionCase{"EmptyText", "", {}, "", {}},
        ExpansionCase{"BlanksAndLineFeedsOnly", "  \n ", {}, "", {}},
        ExpansionCase{"LowerCase", "aaa w1\nccc", {"AAA/W1", "BBB/W1", "CCC/W1"}, "AAA W1 CCC ", {}},
        // No exit fix: the walk ends at the airway's last record, not in W3.
        ExpansionCase{"AirwayAtTheEndWalksToTheAirwaysEnd", "EEE W2", {"EEE/W2", "FFF/W2"}, "EEE W2 ", {}},
        ExpansionCase{"AirwayAtTheEndStopsBeforeTheNextAirway", "BBB W1", {"BBB/W1", "CCC/W1", "DDD/W1"}, "BBB W1 ",
                      {}},
        // QQQ also lies on the first run of W4, before PPP in the table; only
        // the run that holds the entry fix sets the direction.
        ExpansionCase{"ExitOnAnEarlierRunOfTheSameNameDoesNotTurnTheWalk",
                      "PPP W4 QQQ",
                      {"PPP/W4", "RRR/W4", "QQQ/W4"},
                      "PPP W4 QQQ ",
                      {}},
        // Entry DDD is W1's last record: after a first segment the walk
        // would start behind it, which is no longer on W1.
        ExpansionCase{"ContinuationPastTheAirwaysLastRecordAddsNothing",
                      "CCC W1 DDD W1 ZZZ",
                      {"CCC/W1", "DDD/W1"},
                      "CCC W1 DDD W1 ZZZ ",
                      {}},
        ExpansionCase{"TabsBelongToTokens", "AAA\tW1 CCC", {}, "AAA\tW1 CCC ", {"AAA\tW1 CCC"}}),
    [](const ::testing::TestParamInfo<ExpansionCase>& param) { return std::string(param.param.name); });

TEST(RouteExpansion, ClearsEveryPositionOfThePreviousRoute)
{
    auto store = MakeStore();
    std::string text = "AAA W1 DDD W2 FFF";
    ExpandRoute(store->database, store->plan, text);
    ASSERT_EQ(RoutePoints(*store).size(), 6u);
    store->plan.routePositions[499] = GeoPoint{1, 1};
    text = "BBB W1 BBB";
    ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(RoutePoints(*store), std::vector<std::string>{"BBB/W1"});
    for (std::size_t i = 1; i < PlanPaths::kRouteCapacity; ++i)
        ASSERT_EQ(store->plan.routePositions[i], GeoPoint{}) << i;
}

// Navaids for the classification. Each point of an expanded route is a VOR
// when a VOR of its name lies in its 0.01-degree band of longitude (the
// last such VOR in the table), else an NDB likewise, else an intersection.
// The route AAA W1 DDD passes AAA (x 127.0), BBB (127.1), CCC (127.2) and
// DDD (127.3).
struct Navaid {
    enum Kind { Vor, Ndb } kind;
    std::size_t index;
    const char* ident;
    GeoPoint position;
    const char* frequency;
};

struct ClassificationCase {
    const char* name;
    std::vector<Navaid> navaids;
    std::vector<std::pair<std::size_t, GeoPoint>> movedRecords;  // airway records put elsewhere
    const char* text;
    std::vector<std::string> kinds;  // "KIND/frequency" of every route point
};

class ClassifyRoutePointTable : public ::testing::TestWithParam<ClassificationCase> {};

TEST_P(ClassifyRoutePointTable, KindAndFrequencyOfEveryPoint)
{
    const ClassificationCase& c = GetParam();
    auto store = MakeStore();
    for (const auto& [record, position] : c.movedRecords)
        store->database.airwayFixPositions[record] = position;
    for (const Navaid& n : c.navaids) {
        if (n.kind == Navaid::Vor) {
            store->database.vorIdents[n.index] = n.ident;
            store->database.vorPositions[n.index] = n.position;
            store->database.vorFrequencies[n.index] = n.frequency;
        } else {
            store->database.ndbIdents[n.index] = n.ident;
            store->database.ndbPositions[n.index] = n.position;
            store->database.ndbFrequencies[n.index] = n.frequency;
        }
    }
    std::string text = c.text;
    ExpandRoute(store->database, store->plan, text);
    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < RouteLength(store->plan); ++i)
        kinds.push_back(store->plan.routeKinds[i] + "/" + store->plan.routeFrequencies[i]);
    EXPECT_EQ(kinds, c.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyRoutePointTable,
    ::testing::Values(
        ClassificationCase{"VorInTheSameBandNdbFallbackAndIntersection",
                           {
                               // BBB: a VOR 0.009 degree east, in the same band;
                               // latitude is not compared.
                               {Navaid::Vor, 0, "BBB", {127'109'000, 10'000'000}, "113.20"},
                               // CCC: a VOR of the same ident one band away, and
                               // an NDB in the band.
                               {Navaid::Vor, 1, "CCC", {127'210'000, 37'002'000}, "114.00"},
                               {Navaid::Ndb, 5, "CCC", {127'200'500, 37'002'000}, "  356 "},
                               // DDD: a VOR one band away only.
                               {Navaid::Vor, 2, "DDD", {127'290'000, 37'003'000}, "115.00"},
                           },
                           {},
                           "AAA W1 DDD",
                           {"Intersection/", "VOR/113.20", "NDB/  356 ", "Intersection/"}},
        ClassificationCase{"LaterVorWithTheSameIdentWins",
                           {
                               {Navaid::Vor, 3, "BBB", {127'100'000, 37'000'000}, "113.20"},
                               {Navaid::Vor, 3999, "BBB", {127'105'000, 36'000'000}, "116.90"},
                               {Navaid::Ndb, 0, "BBB", {127'100'000, 37'000'000}, "  300 "},
                           },
                           {},
                           "AAA W1 CCC",
                           {"Intersection/", "VOR/116.90", "Intersection/"}},
        // Bands are cut toward zero: -70.005 and -70.009999 are both band
        // -7000, -70.01 is band -7001.
        ClassificationCase{"NegativeLongitudesShareABandTowardZero",
                           {{Navaid::Vor, 0, "BBB", {-70'009'999, 1}, "112.10"}},
                           {{1, {-70'005'000, 1}}},
                           "AAA W1 CCC",
                           {"Intersection/", "VOR/112.10", "Intersection/"}},
        ClassificationCase{"NegativeLongitudeOneBandFurtherIsAnIntersection",
                           {{Navaid::Vor, 0, "BBB", {-70'010'000, 1}, "112.10"}},
                           {{1, {-70'005'000, 1}}},
                           "AAA W1 CCC",
                           {"Intersection/", "Intersection/", "Intersection/"}}),
    [](const ::testing::TestParamInfo<ClassificationCase>& param) { return std::string(param.param.name); });

TEST(ClassifyRoutePoint, SecondExpansionKeepsNothingOfTheFirstRoutesKinds)
{
    auto store = MakeStore();
    store->database.vorIdents[0] = "BBB";
    store->database.vorPositions[0] = GeoPoint{127'100'000, 37'000'000};
    store->database.vorFrequencies[0] = "113.20";
    std::string text = "AAA W1 CCC";
    ExpandRoute(store->database, store->plan, text);
    ASSERT_EQ(store->plan.routeKinds[1], "VOR");
    text = "DDD W2 FFF";  // point 1 is now EEE
    ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(store->plan.routeFixNames[1], "EEE");
    EXPECT_EQ(store->plan.routeKinds[1], "Intersection");
    EXPECT_EQ(store->plan.routeFrequencies[1], "");
}

// A long airway of 400 records L000 ... L399 on its own.
std::unique_ptr<NavigationStore> MakeLongAirwayStore(std::size_t records)
{
    auto store = std::make_unique<NavigationStore>();
    for (std::size_t r = 0; r < records; ++r) {
        std::string name = std::to_string(r);
        name = "L" + std::string(3 - name.size(), '0') + name;
        store->database.airwayNames[r] = "LONG";
        store->database.airwaySequence[r] = static_cast<int32_t>(r + 1);
        store->database.airwayFixNames[r] = name;
        store->database.airwayFixPositions[r] = GeoPoint{100'000'000 + static_cast<int32_t>(r) * 1'000, 10'000'000};
    }
    return store;
}

TEST(RouteExpansion, WalkStopsAfter230RecordsWithoutExitFix)
{
    auto store = MakeLongAirwayStore(400);
    std::string text = "L010 LONG";
    ExpandRoute(store->database, store->plan, text);
    const auto points = RoutePoints(*store);
    ASSERT_EQ(points.size(), 230u);
    EXPECT_EQ(points.front(), "L010/LONG");
    EXPECT_EQ(points.back(), "L239/LONG");
}

TEST(RouteExpansion, StopsAt500PointsAndCountsTheRest)
{
    auto store = MakeLongAirwayStore(400);
    // 201 + 200 + 200 points would be needed.
    std::string text = "L000 LONG L200 LONG L000 LONG L200";
    const auto result = ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(result.pointCount, 500u);
    EXPECT_EQ(result.pointsDropped, 101u);
    EXPECT_EQ(store->plan.routeFixNames[200], "L200");
    EXPECT_EQ(store->plan.routeFixNames[400], "L000");
    EXPECT_EQ(store->plan.routeFixNames[499], "L099");
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity; ++i)
        ASSERT_NE(store->plan.routePositions[i].x, 0) << i;
}

TEST(RouteExpansion, TakesOnlyTheFirst100Tokens)
{
    auto store = MakeStore();
    // 100 tokens: AAA W1 BBB W1 AAA W1 BBB ... W1 (token 99), then 3 more.
    std::string text;
    for (int j = 0; j < 100; ++j)
        text += (j % 2 == 1) ? "W1 " : (j % 4 == 0 ? "AAA " : "BBB ");
    const std::string first100 = text;
    text += "aaa W1 CCC";
    const auto result = ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(result.tokensIgnored, 3u);
    EXPECT_EQ(result.normalisedText, first100);
    // The last segment is BBB W1 with no exit fix: it walks to W1's end.
    const auto points = RoutePoints(*store);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points[points.size() - 2], "CCC/W1");
    EXPECT_EQ(points.back(), "DDD/W1");
    // Upper-casing reached the ignored tokens too (the text is the member).
    EXPECT_EQ(text.substr(text.size() - 10), "AAA W1 CCC");
}

TEST(UpperCase, LeavesDoubleByteCharactersAlone)
{
    auto store = MakeStore();
    // 0xB0 0x61 is one CP949 character whose trail byte is "a".
    std::string text = "\xB0\x61" "b w1";
    ExpandRoute(store->database, store->plan, text);
    EXPECT_EQ(text, "\xB0\x61" "B W1");
}

TEST(LookUpAirway, TakesTheFirstRunOnlyAndShowsIt)
{
    auto store = MakeStore();
    testing::FakeServices services;
    store->plan.queryFixNames.push_back("OLD");
    store->plan.queryAirwayNames.push_back("OLD");
    store->plan.queryFixPositions.push_back(GeoPoint{1, 1});
    LookUpAirway(store->database, store->plan, "W4", services);
    EXPECT_EQ(store->plan.queryFixNames, (std::vector<std::string>{"XXX", "QQQ"}));
    EXPECT_EQ(store->plan.queryAirwayNames, (std::vector<std::string>{"W4", "W4"}));
    EXPECT_EQ(store->plan.queryFixPositions, (std::vector<GeoPoint>{RecordPosition(9), RecordPosition(10)}));
    EXPECT_EQ(store->plan.showQueriedAirway, 1);
    EXPECT_EQ(services.redrawRequests, 1);

    LookUpAirway(store->database, store->plan, "NONE", services);
    EXPECT_TRUE(store->plan.queryFixNames.empty());
    EXPECT_TRUE(store->plan.queryFixPositions.empty());
    EXPECT_EQ(services.redrawRequests, 2);
}

TEST(RoutePage, ActivationListsEveryAirwayRunAndTakesTheDocumentsText)
{
    auto store = MakeStore();
    CCorvaneDoc doc;
    testing::FakeServices services;
    doc.routeText = "AAA W1 CCC ";
    RoutePage page(PageContextOf(*store, doc, services));
    page.airwayList.Add("stale");
    page.Activate();
    EXPECT_EQ(page.routeText, "AAA W1 CCC ");
    EXPECT_EQ(page.airwayList.Items(), (std::vector<std::string>{"W1", "W2", "W3", "W4", "W5", "W4"}));

    page.SelectAirway(5);  // the second W4 entry still shows the first run
    EXPECT_EQ(store->plan.queryFixNames, (std::vector<std::string>{"XXX", "QQQ"}));
    EXPECT_EQ(store->plan.showQueriedAirway, 1);
    page.ClearQueriedAirway();
    EXPECT_EQ(store->plan.showQueriedAirway, 0);
    EXPECT_EQ(store->plan.queryFixNames.size(), 2u);
    EXPECT_EQ(services.redrawRequests, 2);
}

TEST(RoutePage, ConfirmStoresTheNormalisedTextAndShowsTheRoute)
{
    auto store = MakeStore();
    CCorvaneDoc doc;
    testing::FakeServices services;
    RoutePage page(PageContextOf(*store, doc, services));
    page.Activate();
    page.routeText = " aaa  w1 ccc x9\n";
    page.Confirm();
    EXPECT_EQ(doc.routeText, "AAA W1 CCC X9 ");
    EXPECT_EQ(store->plan.showRoute, 1);
    EXPECT_EQ(services.redrawRequests, 1);
    EXPECT_EQ(RoutePoints(*store), (std::vector<std::string>{"AAA/W1", "BBB/W1", "CCC/W1"}));
    EXPECT_EQ(page.lastExpansion.segmentsNotFound, std::vector<std::string>{"CCC X9"});

    page.routeText = "";
    page.Confirm();
    EXPECT_EQ(doc.routeText, "");
    EXPECT_EQ(store->plan.showRoute, 1);
    EXPECT_EQ(store->plan.routePositions[0], GeoPoint{});
}

// A reopened sheet showed "VFR" and "10000" while the saved file carried
// the document's IFR and 20000: the page now shows what will be saved.
TEST(RoutePage, ActivationShowsTheDocumentsPlanTypeAndCruiseAltitude)
{
    auto store = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
    testing::FakeServices services;
    struct Case {
        const char* type;
        const char* altitude;
        int index;
    };
    const Case cases[] = {{"IFR", "20000", 1}, {"VFR", "FL350", 0}, {"VFR", "10000", 0}, {"IFR", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.altitude);
        RoutePage page(PageContextOf(*store, doc, services));
        doc.flightPlanType = c.type;
        doc.cruiseAltitude = c.altitude;
        page.Activate();
        EXPECT_EQ(page.flightPlanTypeIndex, c.index);
        EXPECT_EQ(page.cruiseAltitudeText, c.altitude);
        // Showing them changes nothing in the document.
        EXPECT_EQ(doc.flightPlanType, c.type);
        EXPECT_EQ(doc.cruiseAltitude, c.altitude);
    }
}

TEST(RoutePage, PlanTypeAndCruiseAltitudeGoToTheDocument)
{
    auto store = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
    testing::FakeServices services;
    RoutePage page(PageContextOf(*store, doc, services));
    EXPECT_EQ(page.flightPlanTypeIndex, 0);
    EXPECT_EQ(page.cruiseAltitudeText, "10000");
    page.SelectFlightPlanType(1);
    EXPECT_EQ(doc.flightPlanType, "IFR");
    page.SelectFlightPlanType(0);
    EXPECT_EQ(doc.flightPlanType, "VFR");
    page.SelectFlightPlanType(7);
    EXPECT_EQ(doc.flightPlanType, "IFR");
    page.cruiseAltitudeText = "FL350";
    EXPECT_EQ(doc.cruiseAltitude, "10000");  // only stored when the edit loses the focus
    page.StoreCruiseAltitude();
    EXPECT_EQ(doc.cruiseAltitude, "FL350");
}

}  // namespace
}  // namespace corvane
