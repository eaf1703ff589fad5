/*
 * Checks the route-file text from WriteRouteFile by cutting it into a header count, per-waypoint
 * line groups and trailing lines. It then checks the record count, airport positions, SID,
 * en-route and approach records, the holding block and the procedure-name lines. Each test starts
 * from testing::MinimalPlan or FullPlan and fills document legs and NavigationStore paths through
 * FillPath and FillRoute or by direct slot writes. Write then writes and parses in one step.
 * Record boundaries come only from testing::EndsRecordTail, so every index a test reads assumes
 * that helper's cut. Some tests repeat the same plan under both exportFormat values "747" and
 * "737TNG".
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ExportFixtures.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using testing::FillPath;
using testing::FillRoute;
using testing::Plan;

// A route file cut into its header count, its waypoint records (each up to
// and including the empty line of its tail) and the lines after the last
// record (holding block, names, trailer).
struct RouteFile {
    // Stays -1 when the text is too short to hold a header, so any count comparison then fails
    // instead of reading a stale value.
    int count = -1;
    std::vector<std::vector<std::string>> records;
    // Lines after the last record boundary, which never close a record of their own.
    std::vector<std::string> rest;
};

// The header checks use EXPECT, which does not stop the test, so parsing goes on after a mismatch.
// With fewer than four lines, the count stays -1 and no records are made.
RouteFile Parse(const std::string& text)
{
    const std::vector<std::string> lines = testing::Lines(text);
    RouteFile file;
    if (lines.size() < 4)
        return file;
    EXPECT_EQ(lines[0], "PMDG737NGFMC *2.1* and PMDGFMC *3.0*");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[3], "");
    // std::stoi throws on a non-numeric count line, and gtest reports that as an error of the
    // test.
    file.count = std::stoi(lines[2]);
    std::vector<std::string> current;
    for (std::size_t k = 4; k < lines.size(); ++k) {
        current.push_back(lines[k]);
        // The helper gets the whole line list and the index, so it can look at neighbouring lines.
        // Line k is already in the record when the cut is made.
        if (testing::EndsRecordTail(lines, k)) {
            file.records.push_back(current);
            current.clear();
        }
    }
    // Lines with no boundary of their own either end up here or, if a later record closes, become
    // the prefix of that record. This is why a holding block written before the destination record
    // appears at the start of that record.
    file.rest = current;
    return file;
}

// Dereferences plan.view, so every Plan passed in needs a view.
RouteFile Write(const Plan& plan) { return Parse(WriteRouteFile(plan.doc, plan.view->database, plan.view->plan)); }

// Name, via kind, via text of a record.
std::vector<std::string> Head(const std::vector<std::string>& record)
{
    // at() throws on a record shorter than three lines, so a short record fails the test instead
    // of reading out of range.
    return {record.at(0), record.at(1), record.at(2)};
}

// The six name lines of a plan without any procedure, each written as "-----".
const std::vector<std::string> kAllNamesEmpty(6, "-----");

// --- the record count ---------------------------------------------------------

struct CountCase {
    const char* name;
    // Mutates a fresh MinimalPlan; a lambda that does nothing keeps only departure and
    // destination.
    std::function<void(Plan&)> build;
    // Expected both as the header count and as the number of parsed records, so the header must
    // agree with what actually follows it.
    int records;
};

TEST(RouteFileCount, HeaderCountsTheRecordsThatFollow)
{
    // Worked counts: route only is departure + AAA, BBB, CCC + destination = 5. The SID case is
    // departure + BOPTA + SAPRA + destination = 4. An approach without RNW is departure + CIVIC +
    // KUBOX = 3. Runway first is departure + RJAA = 2.
    const CountCase cases[] = {
        {"departure and arrival only", [](Plan&) {}, 2},
        {"whole plan", [](Plan& p) { p = testing::FullPlan(); }, 21},
        {"route without any procedure",
         [](Plan& p) {
             FillRoute(*p.view, {{"AAA", "A1", "VOR", {127'000'000, 36'000'000}},
                                 {"BBB", "A1", "NDB", {128'000'000, 35'000'000}},
                                 {"CCC", "A1", "Intersection", {129'000'000, 34'000'000}}});
         },
         5},
        {"SID without transition and a route from its last point",
         [](Plan& p) {
             // The RNW and 15L slots are not written as records. BOPTA ends the SID and also
             // starts the route, yet it is written once.
             FillPath(p.view->plan.sidPath, p.doc.sidLegs,
                      {{{126'435'000, 37'475'000}, "RNW"},
                       {{126'465'000, 37'440'000}, "15L"},
                       {{127'000'000, 36'900'000}, "BOPTA"}});
             FillRoute(*p.view, {{"BOPTA", "Y711", "Intersection", {127'000'000, 36'900'000}},
                                 {"SAPRA", "Y711", "VOR", {127'900'000, 36'000'000}}});
         },
         4},
        {"approach without a runway slot",
         [](Plan& p) {
             // No "RNW" slot here, so no arrival-airport record follows the two approach points.
             FillPath(p.view->plan.approachPath, p.doc.approachLegs,
                      {{{140'300'000, 35'500'000}, "CIVIC"}, {{140'350'000, 35'650'000}, "KUBOX"}});
         },
         3},
        {"approach with runway first",
         [](Plan& p) {
             // The RNW/34L pair becomes the single arrival-airport record.
             FillPath(p.view->plan.approachPath, p.doc.approachLegs,
                      {{{140'380'000, 35'750'000}, "RNW"}, {{140'370'000, 35'780'000}, "34L"}});
         },
         2},
    };
    for (const CountCase& c : cases) {
        for (const char* format : {"747", "737TNG"}) {
            // A fresh plan per format, since build may replace the whole plan and earlier writes
            // must not leak into the next case.
            Plan plan = testing::MinimalPlan();
            c.build(plan);
            plan.doc.exportFormat = format;
            const RouteFile file = Write(plan);
            EXPECT_EQ(file.count, c.records) << c.name << ", " << format;
            EXPECT_EQ(static_cast<int>(file.records.size()), c.records) << c.name << ", " << format;
        }
    }
}

// --- the airport positions ---------------------------------------------------------

TEST(RouteFileAirports, SearchEndsAfterElevenThousandEntries)
{
    Plan plan = testing::MinimalPlan();
    NavigationStore& view = *plan.view;
    // Clears entries 6 and 2 and places the two airports at 11'000 and 10'999. From the expected
    // lines, index 10'999 is still searched and 11'000 is not.
    view.database.airportIcaos[6].clear();
    view.database.airportIcaos[11'000] = "RKSI";
    view.database.airportPositions[11'000] = {126'440'000, 37'460'000};
    view.database.airportIcaos[2].clear();
    view.database.airportIcaos[10'999] = "RJAA";
    view.database.airportPositions[10'999] = {140'390'000, 35'760'000};

    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 2u);
    // A departure that is not found prints the zero position in this "S ... W" form, with no space
    // before the longitude.
    EXPECT_EQ(file.records[0].at(3), "1 S 0.000000W 0.000000 30");
    EXPECT_EQ(file.records[1].at(3), "1 N 35.760000 E 140.390000 30");
}

TEST(RouteFileAirports, LaterEntriesCountOnlyUntilBothAreFound)
{
    Plan plan = testing::MinimalPlan();
    NavigationStore& view = *plan.view;
    view.database.airportIcaos[2].clear();
    view.database.airportIcaos[6].clear();
    // Two departure entries at 3 and 5; the arrival is placed first at 4, then at 7.
    view.database.airportIcaos[3] = "RKSI";
    view.database.airportPositions[3] = {126'000'000, 37'000'000};
    view.database.airportIcaos[5] = "RKSI";
    view.database.airportPositions[5] = {126'500'000, 37'500'000};

    // Arrival found between the two departure entries: the search stops.
    view.database.airportIcaos[4] = "RJAA";
    view.database.airportPositions[4] = {140'000'000, 35'000'000};
    // Both airports are known after index 4, so entry 5 is never read and index 3's position is
    // written.
    EXPECT_EQ(Write(plan).records[0].at(3), "1 N 37.000000 E 126.000000 30");

    // Arrival found after both: the second departure entry replaces the first.
    view.database.airportIcaos[4].clear();
    view.database.airportIcaos[7] = "RJAA";
    view.database.airportPositions[7] = {140'000'000, 35'000'000};
    EXPECT_EQ(Write(plan).records[0].at(3), "1 N 37.500000 E 126.500000 30");
}

TEST(RouteFileAirports, DepartureAndDestinationRecordsOfAnEmptyPlan)
{
    const RouteFile file = Write(testing::MinimalPlan());
    ASSERT_EQ(file.records.size(), 2u);
    // Departure record head: name, via kind 1, empty via text (no SID name), its own position,
    // then at index 6 the position of the SID runway slot. That position is zero here because
    // there is no SID.
    const std::vector<std::string> departureHead = {"RKSI", "1", "", "1 N 37.460000 E 126.440000 30", "", "1",
                                                    "1 S 0.000000W 0.000000 30", "", "1", "30", "-", "-1000000",
                                                    "-1000000"};
    EXPECT_EQ(std::vector<std::string>(file.records[0].begin(), file.records[0].begin() + 13), departureHead);
    // Without an approach runway, the destination record's runway line is "-----".
    EXPECT_EQ(file.records[1].at(4), "-----");
    // The rest holds the six empty name lines and then two trailer lines.
    std::vector<std::string> rest = kAllNamesEmpty;
    rest.push_back("-1e+006");
    rest.push_back("0");
    EXPECT_EQ(file.rest, rest);
}

// --- SID and en-route ---------------------------------------------------------

TEST(RouteFileSid, LastPointWithoutTransitionLeadsToTheFirstAirway)
{
    Plan plan = testing::MinimalPlan();
    // The SID name becomes the departure record's via text and the via text of each SID point.
    plan.doc.sidName = "BOPTA1L";
    FillPath(plan.view->plan.sidPath, plan.doc.sidLegs,
             {{{126'435'000, 37'475'000}, "RNW"},
              {{126'465'000, 37'440'000}, "15L"},
              {{126'700'000, 37'200'000}, "SI730"},
              {{127'000'000, 36'900'000}, "BOPTA"}});
    FillRoute(*plan.view, {{"BOPTA", "Y711", "Intersection", {127'000'000, 36'900'000}},
                           {"SAPRA", "Y711", "VOR", {127'900'000, 36'000'000}}});

    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 5u);
    EXPECT_EQ(file.records[0].at(2), "BOPTA1L");
    EXPECT_EQ(file.records[0].at(6), "1 N 37.475000 E 126.435000 30");
    // SID points carry via kind 3.
    EXPECT_EQ(Head(file.records[1]), (std::vector<std::string>{"SI730", "3", "BOPTA1L"}));
    // BOPTA ends the SID without a transition, so it takes via kind 2 and the first airway, Y711,
    // as its via text.
    EXPECT_EQ(Head(file.records[2]), (std::vector<std::string>{"BOPTA", "2", "Y711"}));
    // BOPTA is not repeated as a route point.
    EXPECT_EQ(Head(file.records[3]), (std::vector<std::string>{"SAPRA", "2", ""}));
}

TEST(RouteFileSid, ConstraintLinesFollowFieldOne)
{
    Plan plan = testing::MinimalPlan();
    // Leg texts are split on spaces into fields: field 0 is the name and field 1 onward are
    // constraint lines.
    FillPath(plan.view->plan.sidPath, plan.doc.sidLegs,
             {{{126'435'000, 37'475'000}, "RNW"},
              {{126'465'000, 37'440'000}, "15L"},
              {{126'480'000, 37'420'000}, "ABC 5000"},
              {{126'490'000, 37'410'000}, "DEF"},
              {{126'500'000, 37'400'000}, "GHI  x"}});
    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 5u);
    // Absent fields give empty lines.
    EXPECT_EQ(std::vector<std::string>(file.records[1].begin() + 3, file.records[1].begin() + 11),
              (std::vector<std::string>{"1 N 37.420000 E 126.480000 0", "0", "0", "1", "5000", "", "", ""}));
    EXPECT_EQ(file.records[1].at(0), "ABC");
    // One field: the whole text and three "0" lines before the tail.
    EXPECT_EQ(file.records[2].at(0), "DEF");
    // DEF has no field 1, so three "0" lines stand where ABC had its constraint group.
    EXPECT_EQ(std::vector<std::string>(file.records[2].begin() + 4, file.records[2].begin() + 7),
              (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(file.records[2].size(), 7u + 20u);  // 747 tail: 18 "0", flag, empty line
    // Field 1 empty: the whole text is the name.
    EXPECT_EQ(file.records[3].at(0), "GHI  x");
}

TEST(RouteFileEnRoute, ViaKindsFromTheAirwaysAroundEachPoint)
{
    Plan plan = testing::MinimalPlan();
    FillRoute(*plan.view, {{"AAA", "A1", "VOR", {127'000'000, 36'000'000}},
                           {"BBB", "A1", "NDB", {128'000'000, 35'000'000}},
                           {"CCC", "A1", "Intersection", {129'000'000, 34'000'000}},
                           {"DDD", "B2", "Intersection", {130'000'000, 33'000'000}},
                           {"EEE", "B2", "VOR", {131'000'000, 32'000'000}}});
    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 7u);
    // Via text is the next point's airway. Kind 5 marks a point whose airway equals the next one's
    // (BBB: A1 then A1; DDD: B2 then B2). Kind 2 marks a change (CCC: A1, next B2), the first
    // point (AAA) and the last point, whose via text is empty.
    EXPECT_EQ(Head(file.records[1]), (std::vector<std::string>{"AAA", "2", "A1"}));  // point 0: next airway
    EXPECT_EQ(Head(file.records[2]), (std::vector<std::string>{"BBB", "5", "A1"}));
    EXPECT_EQ(Head(file.records[3]), (std::vector<std::string>{"CCC", "2", "B2"}));
    EXPECT_EQ(Head(file.records[4]), (std::vector<std::string>{"DDD", "5", "B2"}));
    EXPECT_EQ(Head(file.records[5]), (std::vector<std::string>{"EEE", "2", ""}));
    // Route points carry altitude 0 in their position line, where airport records carry 30.
    EXPECT_EQ(file.records[5].at(3), "1 N 32.000000 E 131.000000 0");
}

TEST(RouteFileEnRoute, LastPointTakesTheAirwayLeftByAnEarlierLongerRoute)
{
    Plan plan = testing::MinimalPlan();
    FillRoute(*plan.view, {{"AAA", "A1", "VOR", {127'000'000, 36'000'000}},
                           {"BBB", "A1", "NDB", {128'000'000, 35'000'000}}});
    // The last point's via text comes from the slot after it, even past routeCount, so this
    // leftover name is written.
    plan.view->plan.routeAirways[2] = "OLD7";  // position cleared, airway kept
    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 4u);
    EXPECT_EQ(Head(file.records[2]), (std::vector<std::string>{"BBB", "2", "OLD7"}));
}

TEST(RouteFileEnRoute, FullRouteStopsAfterPoint499)
{
    Plan plan = testing::MinimalPlan();
    // Fills every route slot directly, without FillRoute.
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity; ++i) {
        plan.view->plan.routePositions[i] = {static_cast<int32_t>(100'000'000 + i), 30'000'000};
        plan.view->plan.routeFixNames[i] = "P" + std::to_string(i);
        plan.view->plan.routeAirways[i] = "A1";
        plan.view->plan.routeKinds[i] = "Intersection";
    }
    plan.view->plan.routeCount = PlanPaths::kRouteCapacity;
    const RouteFile file = Write(plan);
    // Departure, points P0..P499 and destination: 1 + 500 + 1 = 502.
    ASSERT_EQ(file.records.size(), 502u);
    EXPECT_EQ(file.count, 502);
    EXPECT_EQ(Head(file.records[499]), (std::vector<std::string>{"P498", "5", "A1"}));
    // The last point still gets kind 2 and empty via text, although no slot follows it.
    EXPECT_EQ(Head(file.records[500]), (std::vector<std::string>{"P499", "2", ""}));
}

TEST(RouteFileEnRoute, StartAndEndAreFoundByLongitudeOnly)
{
    Plan plan = testing::MinimalPlan();
    FillPath(plan.view->plan.sidTransitionPath, plan.doc.sidTransitionLegs,
             {{{127'000'000, 36'900'000}, "BOPTA"}, {{127'600'000, 36'300'000}, "KARBU"}});
    // The first route point shares only its longitude with KARBU, the last
    // only its longitude with the first approach point.
    FillRoute(*plan.view, {{"XXX", "A1", "VOR", {127'600'000, 10'000'000}},
                           {"YYY", "A1", "NDB", {128'000'000, 35'000'000}},
                           {"ZZZ", "A1", "VOR", {140'300'000, 10'000'000}}});
    FillPath(plan.view->plan.approachPath, plan.doc.approachLegs,
             {{{140'300'000, 35'500'000}, "CIVIC"}, {{140'380'000, 35'750'000}, "RNW"},
              {{140'370'000, 35'780'000}, "34L"}});

    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 5u);
    EXPECT_EQ(file.records[1].at(0), "KARBU");
    EXPECT_EQ(file.records[2].at(0), "YYY");
    EXPECT_EQ(file.records[3].at(0), "CIVIC");
    EXPECT_EQ(file.records[4].at(0), "RJAA");
}

// --- approach, holding, names -------------------------------------------------------

TEST(RouteFileApproach, TwoMissedApproachFixesAreBothKindTwo)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.approachName = "VOR33";
    // FAF gets kind 4 with the approach name. The RNW/33 pair becomes the arrival record, and MA1
    // and MA2 follow as missed-approach fixes.
    FillPath(plan.view->plan.approachPath, plan.doc.approachLegs,
             {{{140'350'000, 35'650'000}, "FAF"},
              {{140'380'000, 35'750'000}, "RNW"},
              {{140'370'000, 35'780'000}, "33"},
              {{140'360'000, 35'810'000}, "MA1"},
              {{140'200'000, 36'000'000}, "MA2"}});
    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 5u);
    EXPECT_EQ(Head(file.records[1]), (std::vector<std::string>{"FAF", "4", "VOR33"}));
    const std::vector<std::string> runway(file.records[2].begin(), file.records[2].begin() + 13);
    EXPECT_EQ(runway, (std::vector<std::string>{"RJAA", "1", "MISSED APPRCH", "1 N 35.760000 E 140.390000 30", "33",
                                                "0", "1 N 35.750000 E 140.380000 30", "", "1", "30", "-",
                                                "-1000000", "-1000000"}));
    EXPECT_EQ(Head(file.records[3]), (std::vector<std::string>{"MA1", "2", "MISSED APPRCH"}));
    // The last approach point's via text is "-".
    EXPECT_EQ(Head(file.records[4]), (std::vector<std::string>{"MA2", "2", "-"}));
}

TEST(RouteFileApproach, WithoutRunwayNoRecordOfTheArrivalAirport)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.approachName = "VOR33";
    FillPath(plan.view->plan.approachPath, plan.doc.approachLegs,
             {{{140'300'000, 35'500'000}, "CIVIC"}, {{140'350'000, 35'650'000}, "KUBOX"}});
    const RouteFile file = Write(plan);
    // Departure, CIVIC and KUBOX only: with no RNW slot, RJAA never appears as a record name.
    ASSERT_EQ(file.records.size(), 3u);
    EXPECT_EQ(Head(file.records[1]), (std::vector<std::string>{"CIVIC", "4", "VOR33"}));
    EXPECT_EQ(Head(file.records[2]), (std::vector<std::string>{"KUBOX", "4", "-"}));
    for (const auto& record : file.records)
        EXPECT_NE(record.at(0), "RJAA");
}

TEST(RouteFileApproach, RunwayFirstTakesItsFlagFromTheLastSplitBeforeIt)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.starName = "AKSEL2";
    // The STAR's hold is its last written slot; the approach starts at the runway.
    FillPath(plan.view->plan.starPath, plan.doc.starLegs,
             {{{137'000'000, 35'000'000}, "HOLDX     270 R 1 -1e+006 230 -1000000 -1000000"},
              {{139'000'000, 35'300'000}, "SWAMP"}});
    FillPath(plan.view->plan.approachPath, plan.doc.approachLegs,
             {{{140'380'000, 35'750'000}, "RNW"}, {{140'370'000, 35'780'000}, "34L"}});
    // The same plan is written twice; only the format changes between runs.
    for (const char* format : {"747", "737TNG"}) {
        plan.doc.exportFormat = format;
        const RouteFile file = Write(plan);
        ASSERT_EQ(file.records.size(), 3u) << format;
        EXPECT_EQ(file.records[1].at(0), "HOLDX     270 R 1 -1e+006 230 -1000000 -1000000");
        // The flag is the second-to-last line of a record: 0 on the STAR record and 1 on the
        // arrival record, in both formats.
        EXPECT_EQ(file.records[1].at(file.records[1].size() - 2), "0") << "STAR records keep flag 0";
        EXPECT_EQ(file.records[2].at(0), "RJAA");
        EXPECT_EQ(file.records[2].at(file.records[2].size() - 2), "1") << format;
        std::vector<std::string> rest;
        // Only the 737TNG form writes the hold's name before the block.
        if (std::string(format) == "737TNG")
            rest.push_back("HOLDX");
        // The block is the hold text's fields after the name, with "1 " put before the heading and
        // an empty line at the end. The names follow, with the STAR name in third place.
        rest.insert(rest.end(), {"0", "1 270", "R", "1", "-1e+006", "230", "-1000000", "-1000000", ""});
        rest.insert(rest.end(), {"-----", "-----", "AKSEL2", "-----", "-----", "-----", "-1e+006", "0"});
        EXPECT_EQ(file.rest, rest) << format;
    }
}

TEST(RouteFileApproach, HoldingBlockWithoutApproachComesFromTheLastSplit)
{
    Plan plan = testing::MinimalPlan();
    FillPath(plan.view->plan.starPath, plan.doc.starLegs,
             {{{137'000'000, 35'000'000}, "HOLDX     270 L -1e+006 4 230 -1000000 -1000000"},
              {{139'000'000, 35'300'000}, "SWAMP"}});
    const RouteFile file = Write(plan);
    ASSERT_EQ(file.records.size(), 3u);
    // The holding block stands between the STAR and the destination record.
    const std::vector<std::string> block(file.records[2].begin(), file.records[2].begin() + 9);
    EXPECT_EQ(block, (std::vector<std::string>{"0", "1 270", "L", "-1e+006", "4", "230", "-1000000", "-1000000",
                                               ""}));
    EXPECT_EQ(file.records[2].at(9), "RJAA");
    // Offset 9 + via-text index 2 = 11.
    EXPECT_EQ(file.records[2].at(11), "-");
}

TEST(RouteFileApproach, ApproachLegNameOfTheApproachTransitionLooksAtTheApproachLegs)
{
    const char* hold = "BOSO     090 L -1e+006 4 230 -1000000 -1000000";
    Plan plan = testing::MinimalPlan();
    FillPath(plan.view->plan.approachTransitionPath, plan.doc.approachTransitionLegs,
             {{{140'100'000, 35'200'000}, hold}, {{140'150'000, 35'250'000}, "NEXT1"},
              {{140'300'000, 35'500'000}, "CIVIC"}});
    // No approach: approachLegs[1] is empty, so field 0 is the name.
    EXPECT_EQ(Write(plan).records[1].at(0), "BOSO");
    // Once approachLegs[1] is non-empty, the whole hold text is kept as the name.
    plan.doc.approachLegs[1] = "SOMETHING";
    EXPECT_EQ(Write(plan).records[1].at(0), hold);
}

TEST(RouteFileNames, EmptySidNameBeforeATransitionName)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.sidTransitionName = "KARBU";
    plan.doc.approachTransitionName = "BOSO";
    const RouteFile file = Write(plan);
    // An empty SID name is still written as "-----" ahead of the transition name, so each name
    // keeps its place.
    EXPECT_EQ(file.rest, (std::vector<std::string>{"-----", "KARBU", "-----", "-----", "-----", "BOSO", "-1e+006",
                                                   "0"}));
}

TEST(RouteFilePaths, ThirtyFilledSlotsStopAtTheLastSlot)
{
    Plan plan = testing::MinimalPlan();
    for (std::size_t i = 0; i < PlanPaths::kPathPoints; ++i) {
        const GeoPoint p{static_cast<int32_t>(100'000'000 + i), 30'000'000};
        plan.view->plan.sidPath[i] = p;
        plan.doc.sidLegs[i] = "S" + std::to_string(i);
        plan.view->plan.approachPath[i] = p;
        plan.doc.approachLegs[i] = "A" + std::to_string(i);
    }
    plan.view->plan.sidPath.count = plan.view->plan.approachPath.count = PlanPaths::kPathPoints;
    // Approach slot 29 is RNW, but no slot 30 exists to give its runway name.
    plan.doc.approachLegs[29] = "RNW";  // its other end would be slot 30
    const RouteFile file = Write(plan);
    // Departure, SID slots 2..29, approach slots 0..28 and the runway.
    ASSERT_EQ(file.records.size(), 1u + 28u + 29u + 1u);
    EXPECT_EQ(file.count, 59);
    const auto& runway = file.records.back();
    EXPECT_EQ(runway.at(0), "RJAA");
    // With no slot after RNW, the runway-name line is empty.
    EXPECT_EQ(runway.at(4), "");
}

}  // namespace
}  // namespace corvane
