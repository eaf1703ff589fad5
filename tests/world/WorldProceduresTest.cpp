// The procedure files of the sample world, read with the airport lookup
// before them as the pages do, and one suggested plan joined end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "procedures/ProcedureStore.h"
#include "tests/world/SampleWorld.h"

namespace corvane::world_test {
namespace {

std::size_t CountNames(const auto& names)
{
    return CountWhile(names, [](const std::string& s) { return s != "end"; });
}

std::size_t CountPoints(const ProcedureStore::Points& points)
{
    return CountWhile(points, [](const GeoPoint& p) { return p.x != 0; });
}

class SampleProcedureFiles : public SampleWorld {
protected:
    // The airport lookup first, as the pages do: the leg translation takes
    // the runway ends from the labels it writes.
    static std::unique_ptr<ProcedureStore> LoadProcedures(const std::string& icao)
    {
        LookUpAirport(*store, icao, AirportSide::Arrival, *services);
        auto procedures = std::make_unique<ProcedureStore>();
        procedures->LoadProcedureFile(icao, *store, *services);
        return procedures;
    }
};

struct ProcedureCounts {
    const char* icao;
    std::size_t runways, fixes, sidEntries, stars, approaches, transitions;
};

class SampleProcedures : public SampleProcedureFiles, public ::testing::WithParamInterface<ProcedureCounts> {};

TEST_P(SampleProcedures, LoadWithoutMessageAndEveryProcedureHasPointsNearItsAirport)
{
    const ProcedureCounts& expected = GetParam();
    const auto procedures = LoadProcedures(expected.icao);
    EXPECT_TRUE(services->messages.empty());

    EXPECT_EQ(procedures->airportTitle.empty(), false);
    EXPECT_EQ(CountNames(procedures->runwayNames), expected.runways);
    EXPECT_EQ(CountNames(procedures->fixNames), expected.fixes);
    EXPECT_EQ(CountNames(procedures->starNames), expected.stars);
    EXPECT_EQ(CountNames(procedures->approachNames), expected.approaches);
    EXPECT_EQ(CountNames(procedures->transitionNames), expected.transitions);

    const GeoPoint airport = store->airportPositions[AirportIndex(expected.icao)];
    auto expectNear = [&](const ProcedureStore::Points& points, const std::string& name) {
        const std::size_t n = CountPoints(points);
        EXPECT_GT(n, 0u) << name;
        for (std::size_t j = 0; j < n; ++j)
            EXPECT_LT(DegreesBetween(points[j], airport), 3.5) << name << " point " << j;
        return n;
    };

    std::size_t sidEntries = 0;
    for (std::size_t i = 0; i < procedures->sidNames.size(); ++i) {
        if (procedures->sidNames[i].empty())
            continue;
        ++sidEntries;
        expectNear(procedures->sidPoints[i], procedures->sidNames[i]);
        // Slots 0 and 1 are the runway's two ends; the writers rely on it.
        EXPECT_EQ(procedures->sidLegLines[i][0], "RNW") << procedures->sidNames[i];
        EXPECT_EQ(procedures->sidLegLines[i][1], procedures->runwayNames[i / 50]);
    }
    EXPECT_EQ(sidEntries, expected.sidEntries);

    for (std::size_t i = 0; i < expected.transitions; ++i)
        expectNear(procedures->transitionPoints[i], procedures->transitionNames[i]);
    for (std::size_t i = 0; i < expected.stars; ++i) {
        const std::size_t n = expectNear(procedures->starPoints[i], procedures->starNames[i]);
        // The STAR's last point is the fix its entry names.
        EXPECT_EQ(procedures->starLegLines[i][n - 1].substr(0, Word(procedures->starNames[i], 1).size()),
                  Word(procedures->starNames[i], 1));
        EXPECT_FALSE(Word(procedures->starNames[i], 2).empty()) << "STAR without runway";
    }
    for (std::size_t i = 0; i < expected.approaches; ++i) {
        const std::string& name = procedures->approachNames[i];
        const std::size_t n = expectNear(procedures->approachPoints[i], name);
        const auto& legs = procedures->approachLegLines[i];
        const auto runway = std::find(legs.begin(), legs.begin() + n, "RNW");
        ASSERT_NE(runway, legs.begin() + n) << name << " has no runway point";
        EXPECT_EQ(*(runway + 1), Word(name, 1)) << name;
        // Missed approach ending in a hold: field 6 (turn direction) is set.
        const std::string& hold = legs[n - 1];
        EXPECT_GE(std::count(hold.begin(), hold.end(), ' '), 11) << name << ": " << hold;
        // Every approach transition is fed by a STAR that ends where it
        // begins and serves the approach's runway.
        for (std::size_t t = 0; t < expected.transitions; ++t) {
            const std::string& transition = procedures->transitionNames[t];
            if (Word(transition, 0) != Word(name, 0))
                continue;
            bool fed = false;
            for (std::size_t s = 0; s < expected.stars; ++s) {
                const std::string& star = procedures->starNames[s];
                bool serves = false;
                for (std::size_t w = 2; !Word(star, w).empty(); ++w)
                    serves |= Word(star, w) == Word(name, 1);
                fed |= serves && Word(star, 1) == Word(transition, 1);
            }
            EXPECT_TRUE(fed) << transition;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SampleProcedures,
                         ::testing::Values(ProcedureCounts{"RKSI", 8, 28, 8, 2, 4, 12},
                                           ProcedureCounts{"RJTT", 8, 32, 6, 3, 4, 10},
                                           ProcedureCounts{"RJBB", 4, 26, 8, 3, 3, 11}),
                         [](const auto& test) { return std::string(test.param.icao); });

TEST_F(SampleProcedureFiles, SuggestedPlanJoinsSidRouteStarAndApproach)
{
    // RKSI 15L OLMIK1S KAMSO, KAMSO Y711 SAKUN Y722 HAMAZ, HAMAZ KAIRI1A
    // UMIBE ILS34L into RJTT. The route writer joins route and procedures by
    // comparing longitudes, so the shared fixes must agree exactly.
    const auto departure = LoadProcedures("RKSI");
    const auto block = static_cast<std::size_t>(
        std::find(departure->runwayNames.begin(), departure->runwayNames.end(), "15L") -
        departure->runwayNames.begin());
    ASSERT_LT(block, ProcedureStore::kRunwayCapacity);
    EXPECT_TRUE(std::any_of(departure->sidNames.begin() + 50 * block,
                            departure->sidNames.begin() + 50 * block + 50,
                            [](const std::string& s) { return s == "OLMIK1S"; }));
    const auto sidTransition =
        std::find(departure->transitionNames.begin(), departure->transitionNames.end(), "OLMIK1S KAMSO") -
        departure->transitionNames.begin();
    ASSERT_LT(static_cast<std::size_t>(sidTransition), ProcedureStore::kTransitionCapacity);
    const auto& sidPoints = departure->transitionPoints[sidTransition];
    EXPECT_EQ(sidPoints[CountPoints(sidPoints) - 1], AirwayFix("Y711", "KAMSO"));

    const auto arrival = LoadProcedures("RJTT");
    const auto starTransition =
        std::find(arrival->transitionNames.begin(), arrival->transitionNames.end(), "KAIRI1A HAMAZ") -
        arrival->transitionNames.begin();
    ASSERT_LT(static_cast<std::size_t>(starTransition), ProcedureStore::kTransitionCapacity);
    EXPECT_EQ(arrival->transitionPoints[starTransition][0], AirwayFix("Y722", "HAMAZ"));
    EXPECT_NE(std::find(arrival->starNames.begin(), arrival->starNames.end(), "KAIRI1A UMIBE 34L 34R"),
              arrival->starNames.end());
    EXPECT_NE(std::find(arrival->approachNames.begin(), arrival->approachNames.end(), "ILS34L 34L"),
              arrival->approachNames.end());
    EXPECT_NE(std::find(arrival->transitionNames.begin(), arrival->transitionNames.end(), "ILS34L UMIBE"),
              arrival->transitionNames.end());
    EXPECT_TRUE(services->messages.empty());
}

}  // namespace
}  // namespace corvane::world_test
