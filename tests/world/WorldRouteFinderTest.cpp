// "경로 찾기" on the sample world: the plans that data/sample/README.md
// suggests, chosen on the pages as a pilot chooses them, get their route
// found between the SID and STAR transitions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/RoutePage.h"
#include "tests/world/SampleWorld.h"

namespace corvane::world_test {
namespace {

// One README plan, given as the pages take it. route is the text the route finder must produce.
struct ReadmePlan {
    const char* name;
    const char *departure, *runway, *sid, *sidTransition;
    const char *arrival, *approach, *approachTransition, *star, *starTransition;
    const char* route;  // the route the README suggests typing
};

void PrintTo(const ReadmePlan& plan, std::ostream* out) { *out << plan.name; }

class FoundRoutes : public SampleWorld, public ::testing::WithParamInterface<ReadmePlan> {};

// Finds the item in the list and calls the page's select member with its index. A failed ASSERT
// here returns only from this helper, so the test goes on and fails at a later check.
template <typename Page, typename Select>
void Choose(Page& page, const PageList& list, const char* item, Select select)
{
    const std::optional<std::size_t> at = list.Find(item);
    ASSERT_TRUE(at.has_value()) << item;
    (page.*select)(*at);
}

TEST_P(FoundRoutes, JoinTheTransitionsWithoutAMissingSegment)
{
    const ReadmePlan& plan = GetParam();
    CCorvaneDoc doc;
    // All three pages share one context over the suite's store, this doc and the services. That is
    // how the choices made on the departure and arrival pages reach the route page.
    const PageContext context = PageContextOf(*store, doc, *services);
    DeparturePage departure(context);
    ArrivalPage arrival(context);
    RoutePage route(context);

    // Each page is activated before its ICAO text is set and its airport is looked up.
    departure.Activate();
    departure.icaoText = plan.departure;
    ASSERT_TRUE(departure.FindAirport());
    Choose(departure, departure.runwayList, plan.runway, &DeparturePage::SelectRunway);
    Choose(departure, departure.sidList, plan.sid, &DeparturePage::SelectSid);
    Choose(departure, departure.transitionList, plan.sidTransition, &DeparturePage::SelectTransition);
    arrival.Activate();
    arrival.icaoText = plan.arrival;
    ASSERT_TRUE(arrival.FindAirport());
    // The approach and its transition are chosen before the STAR. The STAR list only holds STARs
    // that end at the chosen transition's fix and serve the approach's runway.
    Choose(arrival, arrival.approachList, plan.approach, &ArrivalPage::SelectApproach);
    Choose(arrival, arrival.approachTransitionList, plan.approachTransition, &ArrivalPage::SelectApproachTransition);
    Choose(arrival, arrival.starList, plan.star, &ArrivalPage::SelectStar);
    Choose(arrival, arrival.starTransitionList, plan.starTransition, &ArrivalPage::SelectStarTransition);

    route.Activate();
    // The search runs from the SID transition's fix to the STAR transition's fix, as the next two
    // checks confirm.
    ASSERT_EQ(route.FindRoute(), RouteFindStatus::kFound);
    EXPECT_EQ(route.lastFinding.from.name, plan.sidTransition);
    EXPECT_EQ(route.lastFinding.to.name, plan.starTransition);
    // The network is small: the best route is the one the README types.
    EXPECT_EQ(route.lastFinding.route.text, plan.route);
    // The document stores the route text with one trailing blank.
    EXPECT_EQ(doc.routeText, std::string(plan.route) + " ");
    EXPECT_EQ(store->plan.showRoute, 1);

    const RouteExpansionResult& expansion = route.lastExpansion;
    EXPECT_TRUE(expansion.segmentsNotFound.empty());
    // The expansion yields one point per found route record.
    ASSERT_EQ(expansion.pointCount, route.lastFinding.route.records.size());
    EXPECT_EQ(store->plan.routeFixNames[0], plan.sidTransition);
    EXPECT_EQ(store->plan.routeFixNames[expansion.pointCount - 1], plan.starTransition);
    // The route starts where the SID transition ends and ends where the STAR
    // transition starts, to the micro-degree.
    EXPECT_EQ(store->plan.routePositions[0], store->plan.sidTransitionPath[PathLength(store->plan.sidTransitionPath) - 1]);
    EXPECT_EQ(store->plan.routePositions[expansion.pointCount - 1], store->plan.starTransitionPath[0]);
    EXPECT_TRUE(services->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Readme, FoundRoutes,
    ::testing::Values(ReadmePlan{"RKSI_RJTT", "RKSI", "15L", "OLMIK1S", "KAMSO", "RJTT", "ILS34L", "UMIBE", "KAIRI1A",
                                 "HAMAZ", "KAMSO Y711 SAKUN Y722 HAMAZ"},
                      ReadmePlan{"RJBB_RKSI", "RJBB", "24L", "SHIRO1", "ONOMI", "RKSI", "ILS33R", "SAPAL", "GOMTA1A",
                                 "DOTRA", "ONOMI Y722 SAKUN Y711 DOTRA"},
                      ReadmePlan{"RJTT_RJBB", "RJTT", "16R", "SAGMI1", "TSUGO", "RJBB", "ILS24R", "SENBA", "IGAKO1A",
                                 "NARUK", "TSUGO Y722 NARUK"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace corvane::world_test
