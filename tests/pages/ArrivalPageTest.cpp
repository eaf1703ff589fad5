/*
 * Drives ArrivalPage over a PageWorld that holds the Gimhae sample airport. A search fills the
 * approach list. Choosing an approach narrows the approach transitions and STARs to that
 * approach's runway. Each selection writes its path to the view's plan, its name and legs to the
 * document, and sets its show flag. A second fixture fills the procedure store by hand to reach
 * edge cases, and the order of selections matters: later lists are filtered by the choices made
 * before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "SampleAirports.h"
#include "pages/ArrivalPage.h"

namespace corvane {
namespace {

using testing::kAaa;
using testing::kBbb;
using testing::kCcc;
using testing::kDdd;
using testing::kEee;
using testing::PageWorld;

class ArrivalPageTest : public ::testing::Test {
protected:
    // The body runs after both members are built, so AddGimhae fills the world the page already
    // refers to, before any search.
    ArrivalPageTest() { testing::AddGimhae(world); }

    PageWorld world;
    // Declared after world, so world.Context() is taken from a world that is already constructed;
    // swapping the two members would pass the page an unbuilt world.
    ArrivalPage page{world.Context()};
};

// What both pages' searches do alike is in AirportSearchTest.cpp.
TEST_F(ArrivalPageTest, FindListsTheApproachesInFileOrder)
{
    page.icaoText = "rkpk";
    ASSERT_TRUE(page.FindAirport());
    EXPECT_EQ(page.approachList.Items(), (std::vector<std::string>{"ILS15L", "VOR33"}));
    // The terminal fix table ends with an "end" entry right after the last fix, here at slot 5.
    EXPECT_EQ(world.view->plan.terminalFixNames[4], "EEE");
    EXPECT_EQ(world.view->plan.terminalFixNames[5], "end");
}

TEST_F(ArrivalPageTest, StarsAreFilteredByRunwayAndByApproachTransition)
{
    page.icaoText = "RKPK";
    ASSERT_TRUE(page.FindAirport());

    // The runway 15L of this approach filters the transitions down to BBB and CCC and the STARs
    // down to XYZ1A.
    page.SelectApproach(0);  // ILS15L
    EXPECT_EQ(page.approachText, "ILS15L");
    EXPECT_EQ(world.doc.approachName, "ILS15L");
    EXPECT_EQ(page.approachRunway, "15L");
    EXPECT_EQ(page.approachTransitionList.Items(), (std::vector<std::string>{"BBB", "CCC"}));
    EXPECT_EQ(page.starList.Items(), std::vector<std::string>{"XYZ1A"});
    EXPECT_EQ(world.view->plan.approachPath[0], kDdd);
    EXPECT_EQ(world.view->plan.approachPath[1], kAaa);
    EXPECT_EQ(world.doc.approachLegs[0], "DDD");
    // Slot 2 holds the runway threshold rather than a named fix; the legs record it as "RNW"
    // followed by the runway, 15L.
    EXPECT_EQ(world.view->plan.approachPath[2].y, 35'190'000);  // threshold 15L
    EXPECT_EQ(world.doc.approachLegs[2], "RNW");
    EXPECT_EQ(world.doc.approachLegs[3], "15L");
    EXPECT_EQ(world.view->plan.showApproachPath, 1);

    page.SelectApproachTransition(0);  // BBB: the STAR that ends at BBB stays
    EXPECT_EQ(world.doc.approachTransitionName, "BBB");
    EXPECT_EQ(page.starList.Items(), std::vector<std::string>{"XYZ1A"});
    const auto& transition = world.view->plan.approachTransitionPath;
    EXPECT_EQ(transition[0], kBbb);
    EXPECT_EQ(transition[1], kCcc);
    EXPECT_EQ(transition[2], kDdd);  // the first approach point joins it
    // A zero GeoPoint ends the path right after the joining point.
    EXPECT_EQ(transition[3], GeoPoint{});
    EXPECT_EQ(world.doc.approachTransitionLegs[1], "CCC");
    EXPECT_EQ(world.view->plan.showApproachTransitionPath, 1);

    page.SelectApproachTransition(1);  // CCC: XYZ1B ends there but serves 33
    // A STAR stays listed only if it ends at the chosen transition fix and also serves the
    // approach runway.
    EXPECT_TRUE(page.starList.Empty());
    EXPECT_EQ(world.view->plan.approachTransitionPath[0], kCcc);
    EXPECT_EQ(world.view->plan.approachTransitionPath[1], kDdd);
}

TEST_F(ArrivalPageTest, StarAndStarTransition)
{
    page.icaoText = "RKPK";
    ASSERT_TRUE(page.FindAirport());
    page.SelectApproach(0);
    page.SelectStar(0);  // XYZ1A
    EXPECT_EQ(page.starText, "XYZ1A");
    EXPECT_EQ(world.doc.starName, "XYZ1A");
    EXPECT_EQ(page.starTransitionList.Items(), std::vector<std::string>{"T1"});
    EXPECT_EQ(world.view->plan.starPath[0], kAaa);
    EXPECT_EQ(world.view->plan.starPath[1], kBbb);
    // The zero point ends the two-point STAR path.
    EXPECT_EQ(world.view->plan.starPath[2], GeoPoint{});
    EXPECT_EQ(world.doc.starLegs[1], "BBB");
    EXPECT_EQ(world.view->plan.showStarPath, 1);
    // The STAR transition flag stays 0 until a STAR transition is chosen.
    EXPECT_EQ(world.view->plan.showStarTransitionPath, 0);

    page.SelectStarTransition(0);
    EXPECT_EQ(world.doc.starTransitionName, "T1");
    EXPECT_EQ(world.view->plan.starTransitionPath[0], kEee);
    EXPECT_EQ(world.view->plan.starTransitionPath[1], kAaa);  // the first STAR point joins it
    EXPECT_EQ(world.view->plan.starTransitionPath[2], GeoPoint{});
    EXPECT_EQ(world.doc.starTransitionLegs[0], "EEE");
    EXPECT_EQ(world.view->plan.showStarTransitionPath, 1);

    // Choosing an approach hides the STAR and both transitions.
    page.SelectApproach(1);  // VOR33
    // VOR33 changes the runway to 33, so the STAR filter now lets XYZ1B through instead of XYZ1A.
    EXPECT_EQ(page.approachRunway, "33");
    EXPECT_EQ(page.starList.Items(), std::vector<std::string>{"XYZ1B"});
    EXPECT_TRUE(page.approachTransitionList.Empty());
    EXPECT_TRUE(page.starTransitionList.Empty());
    EXPECT_EQ(world.view->plan.showApproachPath, 1);
    EXPECT_EQ(world.view->plan.showStarPath, 0);
    EXPECT_EQ(world.view->plan.showStarTransitionPath, 0);
    EXPECT_EQ(world.view->plan.showApproachTransitionPath, 0);
}

TEST_F(ArrivalPageTest, NamesFromAnEarlierSearchSelectNothingInTheNewStore)
{
    page.icaoText = "RKPK";
    ASSERT_TRUE(page.FindAirport());
    page.SelectApproach(0);
    ASSERT_FALSE(page.starList.Empty());
    // RKPC has no procedure file: every list is empty.
    page.icaoText = "RKPC";
    ASSERT_TRUE(page.FindAirport());
    EXPECT_TRUE(page.approachList.Empty());
    EXPECT_TRUE(page.starList.Empty());
    EXPECT_EQ(world.doc.destinationName, "RKPC");
    // A STAR of the old airport listed anyway (the widget cannot offer one
    // any more) selects nothing in the new store.
    page.starList.Add("XYZ1A");
    page.SelectStar(0);
    // The name is written and the flag set, but the new store holds no XYZ1A, so the path stays
    // empty. Selection resolves the listed text against the current store, not the list index.
    EXPECT_EQ(world.doc.starName, "XYZ1A");
    EXPECT_EQ(PathLength(world.view->plan.starPath), 0u);
    EXPECT_EQ(world.view->plan.showStarPath, 1);
}

// After RJTT's approach, transition and STAR, searching RJBB kept RJTT's
// lists on the page, still selected, and the file saved for RJBB ended in
// RJTT's procedures. Found or not, a search now leaves nothing of them.
TEST_F(ArrivalPageTest, NewSearchLeavesNothingOfThePreviousAirportsChoices)
{
    struct Case {
        const char* code;
        bool found;
        const char* destinationId;
        std::vector<std::string> approaches;
    };
    // Covers a found airport without procedures, an unknown code, and the same airport again. The
    // last case shows that a list rebuilt with identical names still carries no selection.
    const Case cases[] = {
        {"RKPC", true, "RKPC", {}}, {"XXXX", false, "", {}}, {"rkpk", true, "RKPK", {"ILS15L", "VOR33"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each pass first rebuilds all four choices on RKPK, so the second search always starts
        // from a full selection.
        page.icaoText = "RKPK";
        ASSERT_TRUE(page.FindAirport());
        page.SelectApproach(0);
        page.SelectApproachTransition(0);
        page.SelectStar(0);
        page.SelectStarTransition(0);
        ASSERT_EQ(world.doc.starTransitionName, "T1");

        page.icaoText = c.code;
        EXPECT_EQ(page.FindAirport(), c.found);
        EXPECT_EQ(world.doc.destinationId, c.destinationId);
        EXPECT_EQ(page.approachList.Items(), c.approaches);
        EXPECT_FALSE(page.approachList.Selected().has_value());
        EXPECT_TRUE(page.approachTransitionList.Empty());
        EXPECT_TRUE(page.starList.Empty());
        EXPECT_TRUE(page.starTransitionList.Empty());
        EXPECT_EQ(page.approachText, "");
        EXPECT_EQ(page.starText, "");
        EXPECT_EQ(page.approachRunway, "");
        EXPECT_EQ(world.doc.approachName, "");
        EXPECT_EQ(world.doc.approachTransitionName, "");
        EXPECT_EQ(world.doc.starName, "");
        EXPECT_EQ(world.doc.starTransitionName, "");
        const PlanPaths& plan = world.view->plan;
        // A path of length zero and an empty first leg show that no trace of the old procedures is
        // left for saving or drawing.
        for (const auto* path : {&plan.approachPath, &plan.approachTransitionPath, &plan.starPath,
                                 &plan.starTransitionPath})
            EXPECT_EQ(PathLength(*path), 0u);
        for (const auto* legs : {&world.doc.approachLegs, &world.doc.approachTransitionLegs, &world.doc.starLegs,
                                 &world.doc.starTransitionLegs})
            EXPECT_EQ((*legs)[0], "");
    }
}

// The selection cases below fill the procedure tables directly.
class ArrivalSelectionTest : public ::testing::Test {
protected:
    ArrivalSelectionTest()
    {
        // Writes into the store the page itself holds, so the selections below read these tables
        // without a search.
        ProcedureStore& p = *page.procedures;
        p.approaches[0].name = "ILS15L 15L";
        p.approaches[1].name = "";  // an approach line without runway
        p.approaches[2].name = "end";
        p.approaches[0].points[0] = GeoPoint{5'000'000, 6'000'000};
        p.approaches[0].points[1] = GeoPoint{5'000'001, 6'000'001};
        p.approaches[0].pointCount = 2;
        p.approaches[0].legs[0] = "FAF";
        p.transitions[0].name = "ILS15L FIVE";
        // A short transition, leaving room for a joining point.
        for (std::size_t j = 0; j < 5; ++j)
            p.transitions[0].points[j] = GeoPoint{7'000'000 + static_cast<int32_t>(j), 8'000'000};
        p.transitions[0].pointCount = 5;
        p.transitions[1].name = "ILS15L FULL";
        // This transition fills all kProcedurePoints slots, leaving no room for a joining approach
        // point.
        for (std::size_t j = 0; j < kProcedurePoints; ++j)
            p.transitions[1].points[j] = GeoPoint{9'000'000 + static_cast<int32_t>(j), 8'000'000};
        p.transitions[1].pointCount = kProcedurePoints;
        p.transitions[2].name = "end";
        // A STAR line reads: name, end fix, then the runways it serves. OTHER ends at FIVE but
        // serves 33 only.
        p.stars[0].name = "TWICE AAA 15L 15R 15L";
        p.stars[1].name = "OTHER FIVE 33";
        p.stars[2].name = "end";
        // The approach list is filled by hand to match the store, with index 1 as the approach
        // line that has no runway.
        page.approachList.Add("ILS15L");
        page.approachList.Add("");
    }

    PageWorld world;
    ArrivalPage page{world.Context()};
};

TEST_F(ArrivalSelectionTest, FivePointTransitionGetsTheFirstApproachPointAsSixth)
{
    page.SelectApproach(0);
    // TWICE is listed once for each time 15L appears in its line.
    EXPECT_EQ(page.starList.Items(), (std::vector<std::string>{"TWICE", "TWICE"}));
    // Transitions are listed by their second word; Find gives FIVE's index rather than assuming
    // the list order.
    page.SelectApproachTransition(*page.approachTransitionList.Find("FIVE"));
    const auto& path = world.view->plan.approachTransitionPath;
    // Five transition points plus the first approach point make six.
    EXPECT_EQ(PathLength(path), 6u);
    EXPECT_EQ(path[4], (GeoPoint{7'000'004, 8'000'000}));
    EXPECT_EQ(path[5], world.view->plan.approachPath[0]);
    EXPECT_EQ(path[5], (GeoPoint{5'000'000, 6'000'000}));
    // OTHER ends at FIVE but serves 33 only.
    EXPECT_TRUE(page.starList.Empty());
}

TEST_F(ArrivalSelectionTest, ThirtyPointTransitionGetsNoJoiningPoint)
{
    page.SelectApproach(0);
    page.SelectApproachTransition(*page.approachTransitionList.Find("FULL"));
    const auto& path = world.view->plan.approachTransitionPath;
    // Thirty points already fill the path, so no joining point is added. The last slot keeps the
    // transition's own last point: j = 29 gives 9'000'029.
    EXPECT_EQ(PathLength(path), 30u);
    EXPECT_EQ(path[29], (GeoPoint{9'000'029, 8'000'000}));
}

TEST_F(ArrivalSelectionTest, ApproachWithoutRunwayIsAnEmptyLine)
{
    // Index 1 is the empty approach name. With no runway, nothing passes the STAR or transition
    // filters, yet the approach path is still flagged as shown.
    page.SelectApproach(1);
    EXPECT_EQ(page.approachText, "");
    EXPECT_EQ(page.approachRunway, "");
    EXPECT_TRUE(page.starList.Empty());
    EXPECT_TRUE(page.approachTransitionList.Empty());
    EXPECT_EQ(world.view->plan.showApproachPath, 1);
}

}  // namespace
}  // namespace corvane
