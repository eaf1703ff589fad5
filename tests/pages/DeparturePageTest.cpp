/*
 * Drives DeparturePage over a PageWorld that holds the Incheon sample airport. A search lists the
 * runways sorted and fills the terminal fix table and the outlines. A runway selects its block of
 * SIDs; a SID fills its path and the transition list; a transition puts the last SID point in
 * front of its own points. A second fixture fills the procedure store by hand to test edge cases
 * of that join. The order is runway, then SID, then transition, and every new search must clear
 * all three, found or not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "SampleAirports.h"
#include "navdata/Cp949.h"
#include "pages/DeparturePage.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using testing::kDokan;
using testing::kIncheon;
using testing::kNolka;
using testing::kPipos;
using testing::kThreshold15;
using testing::kThreshold33;
using testing::PageWorld;

class DeparturePageTest : public ::testing::Test {
protected:
    // The body runs after both members are built, so the sample airport is in place before any
    // search.
    DeparturePageTest() { testing::AddIncheon(world); }

    PageWorld world;
    // Declared after world, so the context is taken from a world that is already constructed.
    DeparturePage page{world.Context()};
};

// What both pages' searches do alike is in AirportSearchTest.cpp.
TEST_F(DeparturePageTest, FindListsTheRunwaysSortedAndTheirOutlines)
{
    page.icaoText = "rksi";
    ASSERT_TRUE(page.FindAirport());
    EXPECT_EQ(world.view->plan.departureOutlineCount, 4);
    // Runways come sorted, so list index 0 is "15" even though the file lists 33 first.
    EXPECT_EQ(page.runwayList.Items(), (std::vector<std::string>{"15", "33"}));

    EXPECT_EQ(world.view->plan.terminalFixNames[0], "DOKAN");
    EXPECT_EQ(world.view->plan.terminalFixPositions[0], kDokan);
    EXPECT_EQ(world.view->plan.terminalFixNames[3], "PIPOS");
    EXPECT_EQ(world.view->plan.terminalFixPositions[3], kPipos);
    // An "end" name with a zero position marks the end of the terminal fixes.
    EXPECT_EQ(world.view->plan.terminalFixNames[4], "end");
    EXPECT_EQ(world.view->plan.terminalFixPositions[4], GeoPoint{});
}

TEST_F(DeparturePageTest, RunwaySidAndTransitionAreResolvedByTheirTexts)
{
    page.icaoText = "RKSI";
    ASSERT_TRUE(page.FindAirport());

    page.SelectRunway(1);  // "33", the file's first runway: block 0
    EXPECT_EQ(world.doc.departureRunway, "33");
    EXPECT_EQ(page.sidList.Items(), (std::vector<std::string>{"DOKAN1", "NOLKA1", "TOBUL1"}));
    EXPECT_TRUE(page.transitionList.Empty());

    // Taken before SelectSid, so the check below can confirm exactly one redraw for this choice.
    const int redraws = world.services.redrawRequests;
    page.SelectSid(1);  // "NOLKA1"
    EXPECT_EQ(page.selectedSidText, "NOLKA1");
    EXPECT_EQ(world.doc.sidName, "NOLKA1");
    EXPECT_EQ(page.transitionList.Items(), (std::vector<std::string>{"T1", "T2"}));
    const auto& sid = world.view->plan.sidPath;
    // Slots 0 and 1 hold the two sample thresholds, 33 first, ahead of DOKAN and NOLKA; the zero
    // at slot 4 ends the path.
    EXPECT_EQ(sid[0], kThreshold33);
    EXPECT_EQ(sid[1], kThreshold15);
    EXPECT_EQ(sid[2], kDokan);
    EXPECT_EQ(sid[3], kNolka);
    EXPECT_EQ(sid[4], GeoPoint{});
    // The legs record the runway as "RNW" followed by its name, 33.
    EXPECT_EQ(world.doc.sidLegs[0], "RNW");
    EXPECT_EQ(world.doc.sidLegs[1], "33");
    EXPECT_EQ(world.doc.sidLegs[3], "NOLKA");
    EXPECT_EQ(world.view->plan.showSidPath, 1);
    EXPECT_EQ(world.view->plan.showSidTransitionPath, 0);
    EXPECT_EQ(world.services.redrawRequests, redraws + 1);

    page.SelectTransition(0);  // "T1"
    EXPECT_EQ(world.doc.sidTransitionName, "T1");
    const auto& transition = world.view->plan.sidTransitionPath;
    EXPECT_EQ(transition[0], kNolka);  // the last SID point joins it
    EXPECT_EQ(transition[1], kPipos);
    EXPECT_EQ(transition[2], kDokan);
    EXPECT_EQ(transition[3], GeoPoint{});
    // The joining point has no leg name, so legs slot 0 is empty and the transition's own fixes
    // start at slot 1.
    EXPECT_EQ(world.doc.sidTransitionLegs[0], "");
    EXPECT_EQ(world.doc.sidTransitionLegs[1], "PIPOS");
    EXPECT_EQ(world.doc.sidTransitionLegs[2], "DOKAN");
    EXPECT_EQ(world.view->plan.showSidTransitionPath, 1);

    // Another runway lists its SIDs but leaves the shown SID on the map.
    page.SelectRunway(0);  // "15": block 1
    EXPECT_EQ(world.doc.departureRunway, "15");
    EXPECT_EQ(page.sidList.Items(), std::vector<std::string>{"NOLKA2"});
    EXPECT_TRUE(page.transitionList.Empty());
    EXPECT_EQ(world.view->plan.sidPath[3], kNolka);
    EXPECT_EQ(world.view->plan.sidTransitionPath[1], kPipos);
}

TEST_F(DeparturePageTest, UnknownOrEmptyCodeShowsTheMessageAfterClearingThePlan)
{
    page.icaoText = "RKSI";
    ASSERT_TRUE(page.FindAirport());
    page.SelectRunway(1);
    page.SelectSid(1);
    // A SID is shown first, so the failed search can be seen to clear it.
    ASSERT_NE(world.view->plan.sidPath[0], GeoPoint{});

    page.icaoText = "rkzz";
    EXPECT_FALSE(page.FindAirport());
    ASSERT_EQ(world.services.messages.size(), 1u);
    EXPECT_EQ(world.services.messages[0], Utf8ToCp949(ui::kNoMatchingAirport));
    // A code not found is no departure airport: a save says it is missing.
    EXPECT_EQ(page.icaoText, "RKZZ");
    EXPECT_EQ(world.doc.departureId, "");
    EXPECT_EQ(world.view->plan.sidPath[0], GeoPoint{});
    EXPECT_EQ(world.doc.sidLegs[0], "");
    EXPECT_TRUE(page.runwayList.Empty());
    EXPECT_TRUE(page.sidList.Empty());
    // The view is left where the first search put it.
    EXPECT_EQ(world.view->view.panX, -kIncheon.x);
    EXPECT_EQ(world.view->plan.departureIcao, "RKSI");
    EXPECT_EQ(world.doc.departurePoint, kIncheon);

    // An empty code fails the same way and adds a second message.
    page.icaoText = "";
    EXPECT_FALSE(page.FindAirport());
    EXPECT_EQ(world.services.messages.size(), 2u);
    EXPECT_EQ(world.doc.departureId, "");
}

TEST_F(DeparturePageTest, SidSelectedWithoutARunwayCopiesNothing)
{
    page.icaoText = "RKSI";
    ASSERT_TRUE(page.FindAirport());
    // A SID listed while no runway is selected (the widget cannot offer
    // one any more; the logic still copies nothing for it).
    page.sidList.Add("TOBUL1");
    page.SelectSid(0);  // "TOBUL1"
    EXPECT_EQ(world.doc.sidName, "TOBUL1");
    // With no runway selected nothing is copied, though the name is written and the path flag is
    // still set.
    EXPECT_EQ(world.view->plan.sidPath[0], GeoPoint{});
    EXPECT_EQ(world.doc.sidLegs[0], "");
    EXPECT_EQ(world.view->plan.showSidPath, 1);
}

// Searching another airport after a full choice kept the old SID and
// transition listed, selected and named in the document, so the saved plan
// of the new airport carried them. Found or not, a search now leaves
// nothing of them.
TEST_F(DeparturePageTest, NewSearchLeavesNothingOfThePreviousAirportsChoices)
{
    struct Case {
        const char* code;
        bool found;
        const char* departureId;
        std::vector<std::string> runways;
    };
    // Covers a found airport without procedures, a lower-case unknown code, and the same airport
    // again with identical runway names.
    const Case cases[] = {{"RKSS", true, "RKSS", {}}, {"xxxx", false, "", {}}, {"RKSI", true, "RKSI", {"15", "33"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        page.icaoText = "RKSI";
        ASSERT_TRUE(page.FindAirport());
        page.SelectRunway(1);
        page.SelectSid(1);
        page.SelectTransition(0);
        ASSERT_EQ(world.doc.sidTransitionName, "T1");

        page.icaoText = c.code;
        EXPECT_EQ(page.FindAirport(), c.found);
        EXPECT_EQ(world.doc.departureId, c.departureId);
        EXPECT_EQ(page.runwayList.Items(), c.runways);
        // The refilled runway list has no selection, even for RKSI, whose names match the earlier
        // list.
        EXPECT_FALSE(page.runwayList.Selected().has_value());
        EXPECT_TRUE(page.sidList.Empty());
        EXPECT_TRUE(page.transitionList.Empty());
        EXPECT_EQ(page.selectedSidText, "");
        EXPECT_EQ(world.doc.departureRunway, "");
        EXPECT_EQ(world.doc.sidName, "");
        EXPECT_EQ(world.doc.sidTransitionName, "");
        EXPECT_EQ(PathLength(world.view->plan.sidPath), 0u);
        EXPECT_EQ(PathLength(world.view->plan.sidTransitionPath), 0u);
        EXPECT_EQ(world.doc.sidLegs[1], "");
        EXPECT_EQ(world.doc.sidTransitionLegs[1], "");
    }
}

// The selection cases below fill the procedure tables directly.
class DepartureSelectionTest : public ::testing::Test {
protected:
    DepartureSelectionTest()
    {
        ProcedureStore& p = *page.procedures;
        // One runway, closed by "end".
        p.runwayNames[0] = "15";
        p.runwayNames[1] = "end";
        p.sids[0].name = "S1";
        // S1 has four points, so its last point, 1'000'003, becomes the join for its transitions.
        for (std::size_t j = 0; j < 4; ++j) {
            p.sids[0].points[j] = GeoPoint{1'000'000 + static_cast<int32_t>(j), 2'000'000};
            p.sids[0].legs[j] = "SID" + std::to_string(j);
        }
        p.sids[0].pointCount = 4;
        // Transition names are the SID, then the transition; T1 has no points.
        p.transitions[0].name = "S1 T1";
        p.transitions[1].name = "S1 LONG";
        for (std::size_t j = 0; j < kProcedurePoints; ++j) {
            p.transitions[1].points[j] = GeoPoint{3'000'000 + static_cast<int32_t>(j), 4'000'000};
            p.transitions[1].legs[j] = "P" + std::to_string(j);
        }
        // LONG fills all kProcedurePoints slots.
        p.transitions[1].pointCount = kProcedurePoints;
        p.transitions[2].name = "end";
        page.runwayList.Add("15");
    }

    PageWorld world;
    DeparturePage page{world.Context()};
};

TEST_F(DepartureSelectionTest, TransitionOf30PointsKeepsItsFirst29AfterTheJoin)
{
    page.SelectRunway(0);
    page.SelectSid(0);
    // The list puts LONG before T1, which is not store order, so index 0 is LONG.
    ASSERT_EQ(page.transitionList.Items(), (std::vector<std::string>{"LONG", "T1"}));
    page.SelectTransition(0);
    const auto& path = world.view->plan.sidTransitionPath;
    // Slot 0 holds S1's last point and the transition shifts up by one, so LONG's own last point
    // has no slot.
    EXPECT_EQ(path[0], (GeoPoint{1'000'003, 2'000'000}));
    for (std::size_t j = 1; j < kProcedurePoints; ++j) {
        // path[j] holds transition point j - 1 (path[1] is 3'000'000), and the leg names shift the
        // same way.
        EXPECT_EQ(path[j], (GeoPoint{3'000'000 + static_cast<int32_t>(j - 1), 4'000'000})) << j;
        EXPECT_EQ(world.doc.sidTransitionLegs[j], "P" + std::to_string(j - 1)) << j;
    }
}

TEST_F(DepartureSelectionTest, UnmatchedTransitionStillShowsAnEmptyPath)
{
    page.SelectRunway(0);
    page.SelectSid(0);
    page.SelectTransition(1);  // "T1"
    // Slot 0 still receives the joining SID point even though the transition has no points.
    ASSERT_NE(world.view->plan.sidTransitionPath[0], GeoPoint{});
    // "T1" holds no points at all: only the joining point.
    EXPECT_EQ(world.view->plan.sidTransitionPath[1], GeoPoint{});

    page.transitionList.Add("GONE");  // listed from a store that no longer holds it
    page.SelectTransition(*page.transitionList.Find("GONE"));
    EXPECT_EQ(world.doc.sidTransitionName, "GONE");
    // A name missing from the store gives no path at all, not even the join, though the name is
    // recorded and the flag set.
    EXPECT_EQ(PathLength(world.view->plan.sidTransitionPath), 0u);
    EXPECT_EQ(world.view->plan.showSidTransitionPath, 1);
}

TEST_F(DepartureSelectionTest, TransitionWithoutSidOnTheMapKeepsSlotZeroEmpty)
{
    // The SID text is set but no SID was selected, so there is no SID path to join from.
    page.selectedSidText = "S1";
    page.transitionList.Add("LONG");
    page.SelectTransition(0);
    // Slot 0 stays zero, while LONG's points still start at slot 1.
    EXPECT_EQ(world.view->plan.sidTransitionPath[0], GeoPoint{});
    EXPECT_EQ(world.view->plan.sidTransitionPath[1], (GeoPoint{3'000'000, 4'000'000}));
}

}  // namespace
}  // namespace corvane
