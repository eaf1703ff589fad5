// The procedure files of the sample world, read with the airport lookup
// before them as the pages do, and the suggested plans joined end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pages/RouteExpansion.h"
#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"
#include "tests/world/SampleWorld.h"

namespace corvane::world_test {
namespace {

using corvane::testing::NamesOf;

// Counts the names before the first "end", or the whole table when it has none; for {"A", "B",
// "end", "C"} it gives 2.
std::size_t CountNames(const auto& names)
{
    return CountWhile(names, [](const std::string& s) { return s != "end"; });
}

// Counts the points before the first one with longitude zero, treating that point as the end of
// the list; for {(126000000, 37000000), (0, 0), (127000000, 37000000)} it gives 1.
std::size_t CountPoints(const ProcedureStore::Points& points)
{
    return CountWhile(points, [](const GeoPoint& p) { return p.x != 0; });
}

// Fixture for the tests that read procedure files. It reuses the suite's one loaded store, so each
// lookup here overwrites the shared plan left by the test before it.
class SampleProcedureFiles : public SampleWorld {
protected:
    // The airport lookup first, as the pages do: the leg translation takes
    // the runway ends from the labels it writes.
    static std::unique_ptr<ProcedureStore> LoadProcedures(const std::string& icao)
    {
        LookUpAirport(store->database, store->plan, icao, AirportSide::Arrival, *services);
        // A fresh ProcedureStore is made on each call and owned by the caller, so a departure file
        // and an arrival file can be held at once.
        auto procedures = std::make_unique<ProcedureStore>();
        procedures->LoadProcedureFile(icao, store->database, store->plan, *services);
        return procedures;
    }
};

// Expected sizes of one airport's procedure file. sidEntries counts the named SID slots over all
// runway blocks; the other fields count the names before "end".
struct ProcedureCounts {
    const char* icao;
    std::size_t runways, fixes, sidEntries, stars, approaches, transitions;
};

// Makes gtest show the case as its ICAO code in failure output instead of the struct's bytes.
void PrintTo(const ProcedureCounts& counts, std::ostream* out) { *out << counts.icao; }

class SampleProcedures : public SampleProcedureFiles, public ::testing::WithParamInterface<ProcedureCounts> {};

TEST_P(SampleProcedures, LoadWithoutMessageAndEveryProcedureHasPointsNearItsAirport)
{
    const ProcedureCounts& expected = GetParam();
    const auto procedures = LoadProcedures(expected.icao);
    // SetUp cleared the messages, so any message left here came from this lookup and load.
    EXPECT_TRUE(services->messages.empty());

    EXPECT_EQ(procedures->airportTitle.empty(), false);
    EXPECT_EQ(CountNames(procedures->runwayNames), expected.runways);
    EXPECT_EQ(CountNames(NamesOf(procedures->fixes)), expected.fixes);
    EXPECT_EQ(CountNames(NamesOf(procedures->stars)), expected.stars);
    EXPECT_EQ(CountNames(NamesOf(procedures->approaches)), expected.approaches);
    EXPECT_EQ(CountNames(NamesOf(procedures->transitions)), expected.transitions);

    // Reference point of the airport, used as the centre for every distance check below.
    const GeoPoint airport = store->database.airportPositions[AirportIndex(expected.icao)];
    // Counts the used points, expects at least one, and expects each to lie within 3.5 degrees of
    // the airport by the flat micro-degree distance. It returns the count so callers can reach the
    // last point at n - 1.
    auto expectNear = [&](const ProcedureStore::Points& points, const std::string& name) {
        const std::size_t n = CountPoints(points);
        EXPECT_GT(n, 0u) << name;
        for (std::size_t j = 0; j < n; ++j)
            EXPECT_LT(DegreesBetween(points[j], airport), 3.5) << name << " point " << j;
        return n;
    };

    std::size_t sidEntries = 0;
    // SID slots come in blocks of 50 per runway, and unused slots are left unnamed. For example,
    // slot 107 belongs to runway name 2, since 107 / 50 = 2.
    for (std::size_t i = 0; i < procedures->sids.size(); ++i) {
        if (procedures->sids[i].name.empty())
            continue;
        ++sidEntries;
        expectNear(procedures->sids[i].points, procedures->sids[i].name);
        // Slots 0 and 1 are the runway's two ends; the writers rely on it.
        EXPECT_EQ(procedures->sids[i].legs[0], "RNW") << procedures->sids[i].name;
        EXPECT_EQ(procedures->sids[i].legs[1], procedures->runwayNames[i / 50]);
    }
    EXPECT_EQ(sidEntries, expected.sidEntries);

    for (std::size_t i = 0; i < expected.transitions; ++i)
        expectNear(procedures->transitions[i].points, procedures->transitions[i].name);
    for (std::size_t i = 0; i < expected.stars; ++i) {
        // A STAR name is read word by word: word 0 is the procedure, word 1 is the fix it ends at,
        // and words 2 onward are the runways it serves.
        const std::size_t n = expectNear(procedures->stars[i].points, procedures->stars[i].name);
        // The STAR's last point is the fix its entry names.
        EXPECT_EQ(procedures->stars[i].legs[n - 1].substr(0, Word(procedures->stars[i].name, 1).size()),
                  Word(procedures->stars[i].name, 1));
        EXPECT_FALSE(Word(procedures->stars[i].name, 2).empty()) << "STAR without runway";
    }
    for (std::size_t i = 0; i < expected.approaches; ++i) {
        // An approach name holds the procedure in word 0 and its runway in word 1.
        const std::string& name = procedures->approaches[i].name;
        const std::size_t n = expectNear(procedures->approaches[i].points, name);
        const auto& legs = procedures->approaches[i].legs;
        // Only the used legs are searched. The leg right after "RNW" must be the runway that the
        // approach name gives.
        const auto runway = std::find(legs.begin(), legs.begin() + n, "RNW");
        ASSERT_NE(runway, legs.begin() + n) << name << " has no runway point";
        EXPECT_EQ(*(runway + 1), Word(name, 1)) << name;
        // Missed approach ending in a hold: field 6 (turn direction) is set.
        const std::string& hold = legs[n - 1];
        EXPECT_GE(std::count(hold.begin(), hold.end(), ' '), 11) << name << ": " << hold;
        // Every approach transition is fed by a STAR that ends where it
        // begins and serves the approach's runway.
        for (std::size_t t = 0; t < expected.transitions; ++t) {
            // A transition belongs to this approach when its word 0 is the approach's word 0; its
            // word 1 is the fix it begins at.
            const std::string& transition = procedures->transitions[t].name;
            if (Word(transition, 0) != Word(name, 0))
                continue;
            bool fed = false;
            for (std::size_t s = 0; s < expected.stars; ++s) {
                const std::string& star = procedures->stars[s].name;
                bool serves = false;
                // Scans the runway words from word 2 until Word returns empty, which happens once
                // the index passes the last word.
                for (std::size_t w = 2; !Word(star, w).empty(); ++w)
                    serves |= Word(star, w) == Word(name, 1);
                // One STAR must meet both conditions at once. Two STARs that each meet only one of
                // them do not count as feeding the transition.
                fed |= serves && Word(star, 1) == Word(transition, 1);
            }
            EXPECT_TRUE(fed) << transition;
        }
    }
}

// The values follow the ProcedureCounts field order. For RKSI that is 8 runway names, 28 fixes, 8
// SID entries, 2 STARs, 4 approaches and 12 transitions. The lambda names each case by its ICAO
// code.
INSTANTIATE_TEST_SUITE_P(Files, SampleProcedures,
                         ::testing::Values(ProcedureCounts{"RKSI", 8, 28, 8, 2, 4, 12},
                                           ProcedureCounts{"RJTT", 8, 32, 6, 3, 4, 10},
                                           ProcedureCounts{"RJBB", 4, 26, 8, 3, 3, 11}),
                         [](const auto& test) { return std::string(test.param.icao); });

// The plans that data/sample/README.md suggests, joined end to end: the
// route writer joins route and procedures by comparing positions, so the
// shared fixes must agree to the micro-degree.
struct SuggestedPlan {
    // name is the test case name. routeFixes lists, in order, the fixes the typed route must
    // expand to.
    const char* name;
    const char *departure, *runway, *sid, *sidTransition, *route;
    const char *arrival, *approach, *approachTransition, *star, *starTransition;
    std::vector<std::string> routeFixes;
};

void PrintTo(const SuggestedPlan& plan, std::ostream* out) { *out << plan.name; }

class SuggestedPlans : public SampleProcedureFiles, public ::testing::WithParamInterface<SuggestedPlan> {};

// Returns the position of text, or names.size() when it is absent. The callers' ASSERT_LT checks
// against the capacities reject any index at or past them.
template <typename Names>
std::size_t IndexOf(const Names& names, const std::string& text)
{
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), text) - names.begin());
}

TEST_P(SuggestedPlans, JoinSidRouteStarAndApproach)
{
    const SuggestedPlan& plan = GetParam();
    // Loading the departure file first runs its airport lookup into the shared plan.
    const auto departure = LoadProcedures(plan.departure);

    const std::size_t block = IndexOf(departure->runwayNames, plan.runway);
    ASSERT_LT(block, ProcedureStore::kRunwayCapacity);
    const auto sidNames = NamesOf(departure->sids);
    // Only the chosen runway's block of 50 SID slots is searched; with runway index 1 that is
    // slots 50 to 99. A miss stops at the block's end, 50 * block + 50, which the assertion then
    // rejects.
    const auto blockBegin = sidNames.begin() + 50 * static_cast<std::ptrdiff_t>(block);
    const std::size_t sid = static_cast<std::size_t>(std::find(blockBegin, blockBegin + 50, plan.sid) -
                                                     sidNames.begin());
    ASSERT_LT(sid, 50 * block + 50) << plan.sid << " is not listed for " << plan.runway;
    EXPECT_EQ(departure->sids[sid].legs[0], "RNW");
    EXPECT_EQ(departure->sids[sid].legs[1], plan.runway);
    // A SID transition is named by the SID and its fix joined by a blank, for example "OLMIK1S
    // KAMSO".
    const std::size_t sidTransition =
        IndexOf(NamesOf(departure->transitions), std::string(plan.sid) + " " + plan.sidTransition);
    ASSERT_LT(sidTransition, ProcedureStore::kTransitionCapacity);
    const auto& sidTransitionPoints = departure->transitions[sidTransition].points;

    std::string route = plan.route;
    // The expansion writes the route's fix names and positions into store->plan, where the next
    // checks read them.
    const RouteExpansionResult expansion = ExpandRoute(store->database, store->plan, route);
    EXPECT_TRUE(expansion.segmentsNotFound.empty());
    ASSERT_EQ(expansion.pointCount, plan.routeFixes.size());
    for (std::size_t i = 0; i < plan.routeFixes.size(); ++i)
        EXPECT_EQ(store->plan.routeFixNames[i], plan.routeFixes[i]) << "route point " << i;
    // CountPoints - 1 is the transition's last used point. The two positions must be exactly
    // equal, not merely near each other.
    EXPECT_EQ(store->plan.routePositions[0], sidTransitionPoints[CountPoints(sidTransitionPoints) - 1])
        << "the route starts where the SID transition ends";

    // The arrival lookup runs on the same plan. The check below still reads the route positions
    // that the expansion wrote.
    const auto arrival = LoadProcedures(plan.arrival);
    const std::size_t starTransition =
        IndexOf(NamesOf(arrival->transitions), std::string(plan.star) + " " + plan.starTransition);
    ASSERT_LT(starTransition, ProcedureStore::kTransitionCapacity);
    EXPECT_EQ(arrival->transitions[starTransition].points[0], store->plan.routePositions[expansion.pointCount - 1])
        << "the STAR transition starts where the route ends";

    const auto approachNames = NamesOf(arrival->approaches);
    // Approach entries are matched on their first word only, because word 1 holds the runway.
    const std::size_t approach = static_cast<std::size_t>(
        std::find_if(approachNames.begin(), approachNames.end(),
                     [&](const std::string& entry) { return Word(entry, 0) == plan.approach; }) -
        approachNames.begin());
    ASSERT_LT(approach, ProcedureStore::kApproachCapacity);
    const std::string runway = Word(arrival->approaches[approach].name, 1);
    // An approach transition is named like a SID one, procedure then fix, for example "ILS34L
    // UMIBE".
    EXPECT_LT(IndexOf(NamesOf(arrival->transitions), std::string(plan.approach) + " " + plan.approachTransition),
              ProcedureStore::kTransitionCapacity);

    // The arrival page lists the STAR under the approach transition when the
    // STAR ends at the transition's fix and serves the approach's runway.
    const auto starNames = NamesOf(arrival->stars);
    // The STAR is matched on its first word in the same way. Its word 1 must then be the chosen
    // approach transition's fix.
    const std::size_t star = static_cast<std::size_t>(
        std::find_if(starNames.begin(), starNames.end(),
                     [&](const std::string& entry) { return Word(entry, 0) == plan.star; }) -
        starNames.begin());
    ASSERT_LT(star, ProcedureStore::kStarCapacity);
    EXPECT_EQ(Word(arrival->stars[star].name, 1), plan.approachTransition);
    bool serves = false;
    // Same runway scan as in the procedure test, from word 2 until Word returns empty.
    for (std::size_t w = 2; !Word(arrival->stars[star].name, w).empty(); ++w)
        serves |= Word(arrival->stars[star].name, w) == runway;
    EXPECT_TRUE(serves) << arrival->stars[star].name << " does not serve " << runway;
    EXPECT_TRUE(services->messages.empty());
}

// The three plans take the airports in turn: RKSI to RJTT, RJBB to RKSI, RJTT to RJBB. Each
// routeFixes list holds both ends of every airway segment and each fix between them.
INSTANTIATE_TEST_SUITE_P(
    Readme, SuggestedPlans,
    ::testing::Values(
        SuggestedPlan{"RKSI_RJTT", "RKSI", "15L", "OLMIK1S", "KAMSO", "KAMSO Y711 SAKUN Y722 HAMAZ",
                      "RJTT", "ILS34L", "UMIBE", "KAIRI1A", "HAMAZ",
                      {"KAMSO", "DOTRA", "PULAN", "MUGON", "SAKUN", "HAGIR", "ONOMI", "KIBEN", "NARUK",
                       "TSUGO", "HAMAZ"}},
        SuggestedPlan{"RJBB_RKSI", "RJBB", "24L", "SHIRO1", "ONOMI", "ONOMI Y722 SAKUN Y711 DOTRA",
                      "RKSI", "ILS33R", "SAPAL", "GOMTA1A", "DOTRA",
                      {"ONOMI", "HAGIR", "SAKUN", "MUGON", "PULAN", "DOTRA"}},
        SuggestedPlan{"RJTT_RJBB", "RJTT", "16R", "SAGMI1", "TSUGO", "TSUGO Y722 NARUK",
                      "RJBB", "ILS24R", "SENBA", "IGAKO1A", "NARUK", {"TSUGO", "NARUK"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace corvane::world_test
