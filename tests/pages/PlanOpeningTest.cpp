/*
 * Checks ApplyPlanChoices, which takes the names from a PlanChoices and selects them on a
 * departure page, an arrival page and a route page that share one PageWorld. It returns one text
 * for each name it could not match, and the tests compare the document's fields and the pages'
 * lists. The plan either names its procedures, or leaves them to be found from the airways its
 * route points name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "SampleAirports.h"
#include "pages/PlanOpening.h"

namespace corvane {
namespace {

using testing::PageWorld;

class PlanOpeningTest : public ::testing::Test {
protected:
    PlanOpeningTest()
    {
        // Members are initialised before the constructor body runs, so the three pages already
        // exist when these airports are added.
        testing::AddIncheon(world);
        testing::AddGimhae(world);
    }

    std::vector<std::string> Open(const PlanChoices& choices)
    {
        return ApplyPlanChoices(choices, departure, arrival, route);
    }

    // The world must be declared before the pages, since each page is built from world.Context().
    PageWorld world;
    DeparturePage departure{world.Context()};
    ArrivalPage arrival{world.Context()};
    RoutePage route{world.Context()};
};

// The names a route file gives are selected on the pages as by hand; what
// the procedure files lack is listed, the rest still opens.
TEST_F(PlanOpeningTest, NamesAreSelectedOnThePagesAndTheUnknownListed)
{
    PlanChoices c;
    c.departureId = "RKSI";
    c.departureRunway = "33";
    c.sid = "NOLKA1";
    c.sidTransition = "T1";
    c.destinationId = "RKPK";
    c.approach = "ILS15L";
    c.approachTransition = "NOPE";
    c.star = "XYZ1A";
    c.flightPlanType = "IFR";
    c.cruiseAltitude = "31000";
    // Every name matches except the approach transition, and only that one is reported.
    const auto unmatched = Open(c);
    EXPECT_EQ(unmatched, std::vector<std::string>{"approach transition NOPE"});
    EXPECT_EQ(world.doc.departureId, "RKSI");
    EXPECT_EQ(world.doc.departureRunway, "33");
    EXPECT_EQ(world.doc.sidName, "NOLKA1");
    EXPECT_EQ(world.doc.sidTransitionName, "T1");
    EXPECT_EQ(world.doc.destinationId, "RKPK");
    EXPECT_EQ(world.doc.approachName, "ILS15L");
    EXPECT_EQ(world.doc.starName, "XYZ1A");
    EXPECT_EQ(world.doc.flightPlanType, "IFR");
    EXPECT_EQ(world.doc.cruiseAltitude, "31000");
    EXPECT_EQ(departure.sidList.SelectedText(), std::optional<std::string>("NOLKA1"));
    EXPECT_EQ(arrival.approachList.SelectedText(), std::optional<std::string>("ILS15L"));
}

// A simulator plan names no procedures: they are found among the airways
// its points were reached by.
TEST_F(PlanOpeningTest, ProceduresOfASimulatorPlanComeFromItsAirways)
{
    PlanChoices c;
    c.departureId = "RKSI";
    c.departureRunway = "33";
    c.destinationId = "RKPK";
    c.routePoints = {{"DOKAN", "NOLKA1", {}}, {"NOLKA", "NOLKA1", {}}, {"AAA", "ILS15L", {}}};
    c.routeText = RouteTextOf(c.routePoints);
    const auto unmatched = Open(c);
    // The streamed message is built only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(unmatched.empty()) << unmatched.front();
    EXPECT_EQ(world.doc.sidName, "NOLKA1");
    EXPECT_EQ(world.doc.approachName, "ILS15L");
    EXPECT_EQ(world.doc.routeText, "");
}

TEST_F(PlanOpeningTest, UnknownAirportsAreListed)
{
    PlanChoices c;
    c.departureId = "QQQQ";
    c.destinationId = "RKPK";
    c.star = "XYZ9Z";
    EXPECT_EQ(Open(c), (std::vector<std::string>{"departure airport QQQQ", "STAR XYZ9Z"}));
    // The unknown departure does not stop the destination from being stored.
    EXPECT_EQ(world.doc.destinationId, "RKPK");
}

}  // namespace
}  // namespace corvane
