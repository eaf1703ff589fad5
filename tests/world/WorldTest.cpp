// The bundled sample world, loaded whole the way the program loads it at
// start-up: its files must stay readable by the loaders, in their exact
// layouts.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "navdata/Cp949.h"
#include "navdata/RunwayCache.h"
#include "pages/RouteExpansion.h"
#include "resources/UiTexts.h"
#include "tests/world/SampleWorld.h"

namespace corvane::world_test {
namespace {

// The fixture deleted Corvane.dat from the copy, so the first load always reports a missing cache
// and writes a new one.
TEST_F(SampleWorld, FirstStartBuildsTheRunwayCacheAndTheSecondUsesIt)
{
    EXPECT_TRUE(services->exitStatuses.empty());
    ASSERT_EQ(firstLoadMessages.size(), 1u);
    EXPECT_EQ(firstLoadMessages[0], Utf8ToCp949(ui::kCacheMissing));

    // The cache file has a fixed size and begins with the identification text. c_str() stops the
    // comparison at the file's first NUL byte.
    const std::string cache = world->Read("Corvane.dat");
    ASSERT_EQ(cache.size(), kCacheFileSize);
    EXPECT_EQ(std::string(cache.c_str()), kIdentification);

    // A second load over the same folder, with fresh services and a fresh store, must read the
    // cache without any message and rebuild the same runway outlines and ILS triangles.
    testing::FakeServices again;
    again.workingDirectory = world->str();
    auto second = std::make_unique<NavigationStore>();
    ASSERT_TRUE(LoadNavigationData(*second, again));
    EXPECT_TRUE(again.messages.empty()) << again.messages.front();
    EXPECT_TRUE(second->database.cachedOutlines == store->database.cachedOutlines);
    EXPECT_TRUE(second->database.cachedIlsTriangles == store->database.cachedIlsTriangles);
}

TEST_F(SampleWorld, IdentificationMarksTheDataAsSample)
{
    EXPECT_EQ(ReadAiracIdentification(store->database.navDataPath, 50), kIdentification);
    EXPECT_EQ(store->database.navDataPath, "NavData");
    EXPECT_EQ(store->database.sidStarsPath, "SIDSTARS");
}

// Coordinates are in micro-degrees: x must lie within ±180,000,000 and y within ±90,000,000, and a
// point with zero longitude is never accepted.
TEST_F(SampleWorld, CoastlineHoldsEveryRingAndNeverStepsAcrossTheMap)
{
    std::size_t pieces = 0;
    for (std::size_t i = 0; i < kCoastlinePoints; ++i) {
        // Pen 0 starts a new piece, so counting the zeros counts the pieces. A step from 179.5 to
        // -179.5 degrees spans 359,000,000 and would fail the check.
        if (store->database.coastlinePens[i] == 0)
            ++pieces;
        else  // a drawn segment never spans half the world (the 180-degree meridian)
            ASSERT_LE(std::abs(int64_t{store->database.coastlinePoints[i].x} - store->database.coastlinePoints[i - 1].x),
                      180'000'000)
                << "point " << i;
        ASSERT_NE(store->database.coastlinePoints[i].x, 0) << "point " << i;
        ASSERT_LE(std::abs(store->database.coastlinePoints[i].x), 180'000'000);
        ASSERT_LE(std::abs(store->database.coastlinePoints[i].y), 90'000'000);
    }
    EXPECT_EQ(store->database.coastlinePens[0], 0);
    EXPECT_EQ(pieces, kCoastlinePieces);
    // The entry after the last point is (0, 0), which marks the end of the table.
    EXPECT_EQ(store->database.coastlinePoints[kCoastlinePoints], (GeoPoint{0, 0}));
}

TEST_F(SampleWorld, TablesHoldEveryRecord)
{
    // Each table is counted up to its first empty entry.
    EXPECT_EQ(CountWhile(store->database.airportIcaos, [](const std::string& s) { return !s.empty(); }), kAirports);
    EXPECT_EQ(CountWhile(store->database.airwayNames, [](const std::string& s) { return !s.empty(); }), kAirwayRecords);
    EXPECT_EQ(CountWhile(store->database.vorIdents, [](const std::string& s) { return !s.empty(); }), kVors);
    EXPECT_EQ(CountWhile(store->database.ndbIdents, [](const std::string& s) { return !s.empty(); }), kNdbs);

    // The reference points of the two Seoul airports, to the micro-degree.
    EXPECT_EQ(store->database.airportPositions[AirportIndex("RKSI")], (GeoPoint{126450517, 37469075}));
    EXPECT_EQ(store->database.airportPositions[AirportIndex("RKSS")], (GeoPoint{126790586, 37558311}));

    // The first VOR record keeps its frequency as the text "113.60".
    EXPECT_EQ(store->database.vorIdents[0], "NCN");
    EXPECT_EQ(store->database.vorFrequencies[0], "113.60");
    EXPECT_EQ(store->database.vorPositions[0], (GeoPoint{126437500, 37500000}));
    // Two-letter NDB identifiers lose the blanks of their five columns; the
    // DME records between the VORs and the NDBs take no entry.
    EXPECT_EQ(store->database.ndbIdents[0], "SI");
    EXPECT_EQ(store->database.ndbFrequencies[0], "318.00");
    EXPECT_EQ(store->database.ndbIdents[kNdbs - 1], "CT");
    // These are identifiers of DME records, and neither table may contain them.
    for (const char* dme : {"ISI", "ITT"}) {
        EXPECT_EQ(std::count(store->database.vorIdents.begin(), store->database.vorIdents.end(), dme), 0) << dme;
        EXPECT_EQ(std::count(store->database.ndbIdents.begin(), store->database.ndbIdents.end(), dme), 0) << dme;
    }
}

TEST_F(SampleWorld, AirwaysRunFromSequenceOneAndCrossAtSharedFixes)
{
    // last maps each airway name to the last sequence number seen. A name that appears again after
    // another airway has started means the airway is stored in two runs.
    std::map<std::string, int32_t> last;
    for (std::size_t r = 0; r < kAirwayRecords; ++r) {
        const std::string& name = store->database.airwayNames[r];
        // For example, records Y711 1, Y711 2, G597 1 pass. A further Y711 record after them would
        // fail the two-runs check.
        const bool starts = r == 0 || store->database.airwayNames[r - 1] != name;
        if (starts) {
            EXPECT_FALSE(last.contains(name)) << name << " is stored in two runs";
            EXPECT_EQ(store->database.airwaySequence[r], 1) << name;
        } else {
            EXPECT_EQ(store->database.airwaySequence[r], last[name] + 1) << name;
        }
        last[name] = store->database.airwaySequence[r];
    }
    // The 38 records make up exactly 7 distinct airways.
    EXPECT_EQ(last.size(), 7u);
    // Airways that cross must store their shared fix at exactly the same micro-degree position.
    EXPECT_EQ(AirwayFix("Y711", "PULAN"), AirwayFix("G597", "PULAN"));
    EXPECT_EQ(AirwayFix("Y711", "DOTRA"), AirwayFix("A582", "DOTRA"));
    EXPECT_EQ(AirwayFix("Y711", "SAKUN"), AirwayFix("Y722", "SAKUN"));
}

TEST_F(SampleWorld, RunwayCacheHoldsEveryRunwayAndIls)
{
    // Each cache table ends at its first entry whose first corner, or apex, has zero longitude.
    EXPECT_EQ(CountWhile(store->database.cachedOutlines, [](const RunwayOutline& o) { return o.corners[0].x != 0; }),
              kRunways);
    EXPECT_EQ(CountWhile(store->database.cachedIlsTriangles, [](const IlsTriangle& t) { return t.apex.x != 0; }),
              kIlsRunwayEnds);
}

TEST_F(SampleWorld, EveryAirportLookupPairsAllItsRunwayEnds)
{
    // Each lookup overwrites the shared plan. outlines adds up the runways over all airports.
    std::size_t outlines = 0;
    for (std::size_t a = 0; a < kAirports; ++a) {
        const std::string icao = store->database.airportIcaos[a];
        LookUpAirport(store->database, store->plan, icao, AirportSide::Departure, *services);
        const auto ends = static_cast<std::size_t>(store->plan.runwayEndLabelCount);
        EXPECT_GE(ends, 2u) << icao;
        EXPECT_EQ(ends % 2, 0u) << icao;
        // Runway ends come in pairs, and each runway draws a four-corner outline. For example, 3
        // runways give 6 ends and 12 outline points.
        EXPECT_EQ(static_cast<std::size_t>(store->plan.departureOutlineCount), 4 * ends / 2) << icao;
        outlines += ends / 2;
        for (std::size_t i = 0; i < ends; ++i) {
            const std::string& label = store->plan.runwayEndLabels[i];
            const GeoPoint position = store->database.airportPositions[a];
            int32_t x = 0, y = 0;
            char designator[4] = {};
            // A label reads as a designator of up to 3 characters, then x and y separated by a
            // comma. %3s fits the 4-byte buffer together with its NUL.
            ASSERT_EQ(std::sscanf(label.c_str(), "%3s %d , %d", designator, &x, &y), 3) << label;
            // Each runway end must lie within 0.05 degrees of the airport's reference point.
            EXPECT_LT(DegreesBetween({x, y}, position), 0.05) << icao << " " << label;
        }
    }
    EXPECT_EQ(outlines, kRunways);
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(SampleWorld, NavaidsOnAnAirwayAreClassifiedWithTheirFrequencies)
{
    // A582 flown backwards from DOTRA to the Fukuoka VOR passes two VORs,
    // an NDB and an intersection.
    std::string route = "DOTRA A582 FKO";
    // Flying the airway against its stored order still lists each fix between the two ends: 6
    // points here.
    const RouteExpansionResult expansion = ExpandRoute(store->database, store->plan, route);
    ASSERT_EQ(expansion.pointCount, 6u);
    const struct {
        const char *fix, *kind, *frequency;
    } expected[] = {
        {"DOTRA", "Intersection", ""}, {"TGU", "VOR", "116.80"}, {"PSN", "VOR", "112.60"},
        {"TSM", "NDB", "380.00"},      {"GENKI", "Intersection", ""}, {"FKO", "VOR", "112.70"},
    };
    // Each point carries the airway, its kind and, for navaids only, a frequency. Intersections
    // carry an empty frequency.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(store->plan.routeFixNames[i], expected[i].fix);
        EXPECT_EQ(store->plan.routeAirways[i], "A582");
        EXPECT_EQ(store->plan.routeKinds[i], expected[i].kind) << expected[i].fix;
        EXPECT_EQ(store->plan.routeFrequencies[i], expected[i].frequency) << expected[i].fix;
    }
}

}  // namespace
}  // namespace corvane::world_test
