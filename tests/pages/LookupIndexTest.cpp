#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navdata/AirportLookup.h"
#include "navdata/NavDataLoader.h"
#include "pages/RouteExpansion.h"
#include "pages/RoutePage.h"
#include "tests/navdata/NavDataFiles.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::RunwayRecordLine;

// The look-up indexes must answer exactly as walking the tables does
// (NavigationLookups::scanTables), ties and all. The worlds here are
// random but small in names, so that names repeat: the same fix on several
// airways and runs, an airway name reused for a second run, the same ident
// for several VORs and NDBs in the same or another band of longitude.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    std::size_t Below(std::size_t n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state_ >> 33) % n;
    }
    template <typename T, std::size_t N>
    const T& Of(const T (&items)[N])
    {
        return items[Below(N)];
    }

private:
    uint64_t state_;
};

constexpr const char* kFixes[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH"};
constexpr const char* kAirways[] = {"W1", "W2", "W3"};
// Longitudes in three bands of 0.01 degree (two of them a hair apart).
constexpr int32_t kLongitudes[] = {127'000'000, 127'004'000, 127'020'000, -127'004'000};

void FillRandomWorld(NavigationDatabase& d, Random& random)
{
    std::size_t r = 0;
    const std::size_t records = 20 + random.Below(40);
    for (int32_t sequence = 1; r < records; ++r) {
        if (random.Below(6) == 0)
            sequence = 1;  // a new run, of the same or another name
        d.airwayNames[r] = r > 0 && sequence > 1 ? d.airwayNames[r - 1] : random.Of(kAirways);
        d.airwaySequence[r] = sequence++;
        d.airwayFixNames[r] = random.Of(kFixes);
        d.airwayFixPositions[r] = GeoPoint{random.Of(kLongitudes), 37'000'000 + static_cast<int32_t>(r)};
    }
    for (; r < NavigationDatabase::kAirwayCapacity && !d.airwayFixNames[r].empty(); ++r) {
        d.airwayNames[r].clear();
        d.airwayFixNames[r].clear();
        d.airwaySequence[r] = 0;
        d.airwayFixPositions[r] = GeoPoint{};
    }
    for (std::size_t k = 0; k < 40; ++k) {
        const bool used = random.Below(4) != 0;
        d.vorIdents[k] = used ? random.Of(kFixes) : "";
        d.vorPositions[k] = used ? GeoPoint{random.Of(kLongitudes), 1} : GeoPoint{};
        d.vorFrequencies[k] = "11" + std::to_string(k);
        d.ndbIdents[k] = used ? random.Of(kFixes) : "";
        d.ndbPositions[k] = used ? GeoPoint{random.Of(kLongitudes), 2} : GeoPoint{};
        d.ndbFrequencies[k] = "3" + std::to_string(k);
    }
    d.lookups.Clear();  // the tables were written after the last look-up
}

// With withDirectLegs, about a third of the airway words are "DCT".
std::string RandomRouteText(Random& random, bool withDirectLegs = false)
{
    std::string text;
    const std::size_t words = random.Below(9);
    for (std::size_t w = 0; w < words; ++w) {
        if (w % 2 == 1 && withDirectLegs && random.Below(3) == 0)
            text += "DCT";
        else if (w % 2 == 1 && random.Below(8) == 0)
            text += "W9";  // an airway no record has
        else
            text += w % 2 == 0 ? random.Of(kFixes) : random.Of(kAirways);
        text += random.Below(5) == 0 ? "\n" : " ";
    }
    // Lower-case words are raised by the expansion, as typed ones are.
    if (!text.empty() && random.Below(4) == 0)
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

struct Expansion {
    RouteExpansionResult result;
    std::vector<std::string> rows;  // every slot: position, fix, airway, kind, frequency
};

Expansion Expand(NavigationStore& store, std::string text, bool scanTables)
{
    store.database.lookups.scanTables = scanTables;
    store.plan = std::move(*std::make_unique<PlanPaths>());
    Expansion e;
    e.result = ExpandRoute(store.database, store.plan, text);
    for (std::size_t i = 0; i < PlanPaths::kRouteCapacity; ++i) {
        const PlanPaths& p = store.plan;
        e.rows.push_back(std::to_string(p.routePositions[i].x) + "," + std::to_string(p.routePositions[i].y) + " " +
                         p.routeFixNames[i] + " " + p.routeAirways[i] + " " + p.routeKinds[i] + " " +
                         p.routeFrequencies[i]);
    }
    e.rows.push_back(e.result.normalisedText);
    for (const std::string& s : e.result.segmentsNotFound)
        e.rows.push_back("not found: " + s);
    e.rows.push_back(std::to_string(e.result.pointCount) + " " + std::to_string(e.result.tokensIgnored) + " " +
                     std::to_string(e.result.pointsDropped));
    return e;
}

TEST(LookupIndexes, RouteExpansionMatchesTheTableWalk)
{
    auto store = std::make_unique<NavigationStore>();
    Random random(1612);
    std::size_t pointsSeen = 0, vorsSeen = 0, ndbsSeen = 0;
    for (int world = 0; world < 12; ++world) {
        FillRandomWorld(store->database, random);
        for (int route = 0; route < 6; ++route) {
            const std::string text = RandomRouteText(random);
            const Expansion walked = Expand(*store, text, true);
            const Expansion indexed = Expand(*store, text, false);
            ASSERT_EQ(indexed.rows, walked.rows) << "world " << world << ", route \"" << text << "\"";
            pointsSeen += walked.result.pointCount;
            for (const std::string& row : walked.rows) {
                vorsSeen += row.find(" VOR ") != std::string::npos;
                ndbsSeen += row.find(" NDB ") != std::string::npos;
            }
        }
    }
    // The worlds did exercise what is compared.
    EXPECT_GT(pointsSeen, 100u);
    EXPECT_GT(vorsSeen, 20u);
    EXPECT_GT(ndbsSeen, 5u);
}

// A direct leg takes the place of the name nearest to the point before it
// among every airway fix, VOR and NDB of that name; the first of equals in
// table order, airway fixes before VORs before NDBs. Names here repeat at
// the same few longitudes, so equal distances are common.
TEST(LookupIndexes, DirectLegsMatchTheTableWalk)
{
    auto store = std::make_unique<NavigationStore>();
    Random random(1616);
    std::size_t directPoints = 0, directNavaids = 0;
    for (int world = 0; world < 12; ++world) {
        FillRandomWorld(store->database, random);
        for (int route = 0; route < 8; ++route) {
            const std::string text = RandomRouteText(random, true);
            const Expansion walked = Expand(*store, text, true);
            const Expansion indexed = Expand(*store, text, false);
            ASSERT_EQ(indexed.rows, walked.rows) << "world " << world << ", route \"" << text << "\"";
            for (std::size_t i = 0; i < walked.result.pointCount; ++i) {
                const std::string& row = walked.rows[i];
                if (row.find(" DCT ") == std::string::npos)
                    continue;
                ++directPoints;
                // VORs lie at latitude 1, NDBs at 2 (micro-degrees).
                const std::size_t comma = row.find(',');
                const std::string latitude = row.substr(comma + 1, row.find(' ') - comma - 1);
                directNavaids += latitude == "1" || latitude == "2";
            }
        }
    }
    EXPECT_GT(directPoints, 40u);
    EXPECT_GT(directNavaids, 10u);
}

// Ties as described: the last VOR of the ident in the band wins, NDBs only
// without one, the first record of the fix and airway starts the walk.
TEST(LookupIndexes, TiesAreDecidedAsTheTableWalkDecidesThem)
{
    auto store = std::make_unique<NavigationStore>();
    NavigationDatabase& d = store->database;
    const char* records[][2] = {{"W1", "AAA"}, {"W1", "BBB"}, {"W1", "AAA"}, {"W1", "CCC"}};
    for (std::size_t r = 0; r < 4; ++r) {
        d.airwayNames[r] = records[r][0];
        d.airwaySequence[r] = static_cast<int32_t>(r + 1);
        d.airwayFixNames[r] = records[r][1];
        d.airwayFixPositions[r] = GeoPoint{127'000'000 + static_cast<int32_t>(r) * 100'000, 37'000'000};
    }
    d.vorIdents[0] = "BBB", d.vorPositions[0] = {127'100'000, 1}, d.vorFrequencies[0] = "111.00";
    d.vorIdents[5] = "BBB", d.vorPositions[5] = {127'105'000, 1}, d.vorFrequencies[5] = "115.00";
    d.vorIdents[9] = "BBB", d.vorPositions[9] = {128'100'000, 1}, d.vorFrequencies[9] = "119.00";
    d.ndbIdents[3] = "CCC", d.ndbPositions[3] = {127'300'000, 1}, d.ndbFrequencies[3] = "  300 ";
    d.ndbIdents[4] = "CCC", d.ndbPositions[4] = {127'300'000, 1}, d.ndbFrequencies[4] = "  350 ";
    d.vorIdents[7] = "CCC", d.vorPositions[7] = {1'000'000, 1}, d.vorFrequencies[7] = "117.00";

    for (const bool scan : {true, false}) {
        SCOPED_TRACE(scan ? "walking the tables" : "indexed");
        const Expansion e = Expand(*store, "AAA W1 CCC", scan);
        EXPECT_EQ(e.result.pointCount, 4u);  // from the first AAA on
        EXPECT_EQ(e.rows[1], "127100000,37000000 BBB W1 VOR 115.00");
        EXPECT_EQ(e.rows[3], "127300000,37000000 CCC W1 NDB   350 ");
    }
}

// Runway ends of random files: codes that repeat out of order, lines that
// do not read, comments, blank lines, mixed line ends, more than 20 ends.
TEST(LookupIndexes, AirportLookupMatchesRereadingTheFile)
{
    testing::TempDir dir;
    Random random(2026);
    const char* codes[] = {"RKSI", "RKSS", "AB  ", "RKS", "RJTT"};
    const char* numbers[] = {"04", "22", "15", "33", "9 "};
    const char* letters[] = {"L", "R", " ", "C"};
    const char* ends[] = {"\r\n", "\n", "\r\n", "\r\r\n"};
    for (int file = 0; file < 8; ++file) {
        std::string text = "; runway ends\r\n";
        const std::size_t lines = 10 + random.Below(60);
        for (std::size_t i = 0; i < lines; ++i) {
            switch (random.Below(10)) {
            case 0: text += "; comment\r\n"; break;
            case 1: text += "\r\n"; break;
            case 2: text += RunwayRecordLine(random.Of(codes), "04", "L", "", "127.0", "000", "\r\n"); break;
            default: {
                const std::string latitude = "37.00" + std::to_string(random.Below(100));
                const std::string longitude = "127.00" + std::to_string(random.Below(100));
                text += RunwayRecordLine(random.Of(codes), random.Of(numbers), random.Of(letters), latitude,
                                         longitude, random.Below(2) ? "110" : "000", random.Of(ends));
            }
            }
        }
        for (int i = 0; i < 24 && file == 0; ++i)  // one code with more ends than a lookup takes
            text += RunwayRecordLine("RKSI", i % 2 ? "04" : "22", "R", "37.0" + std::to_string(i), "127.0", "000");
        dir.Write("nav/wpNavAPT.txt", text);

        auto store = std::make_unique<NavigationStore>();
        store->database.navDataPath = dir.str() + "/nav";
        for (const char* icao : {"RKSI", "RKSS", "AB  ", "AB", "RKS", "RJTT", "ZZZZ"}) {
            std::vector<std::string> results[2];
            for (const bool scan : {true, false}) {
                testing::FakeServices services;
                store->database.lookups.scanTables = scan;
                store->plan = std::move(*std::make_unique<PlanPaths>());
                PlanPaths& plan = store->plan;
                LookUpAirport(store->database, plan, icao, AirportSide::Arrival, services);
                std::vector<std::string>& out = results[scan ? 0 : 1];
                out.assign(plan.runwayEndLabels.begin(), plan.runwayEndLabels.end());
                out.push_back(std::to_string(plan.runwayEndLabelCount) + " " +
                              std::to_string(plan.arrivalOutlineCount) + " " + std::to_string(plan.arrivalIlsCount));
                for (const GeoPoint& p : plan.arrivalOutlines)
                    out.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
                for (const GeoPoint& p : plan.arrivalIls)
                    out.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
            }
            EXPECT_EQ(results[1], results[0]) << "file " << file << ", code \"" << icao << "\"";
        }
        store->database.lookups.scanTables = false;
        testing::FakeServices services;
        LookUpAirport(store->database, store->plan, "RKSI", AirportSide::Departure, services);
        if (file == 0) {
            EXPECT_EQ(store->plan.runwayEndLabelCount, 20);
        }
    }
}

// The indexes belong to the data they were built from: a new load, or a
// copy of the database changed on its own, never answers from old ones.
TEST(LookupIndexes, ALoadDropsTheIndexesOfTheDataBefore)
{
    testing::TempDir dir;
    const auto writeWorld = [&](const std::string& runwayCode, const std::vector<std::string>& vorIdents) {
        std::string navaids;
        for (const std::string& ident : vorIdents)
            navaids += testing::NavaidRecordLine(ident, "VORD", "37.1", "127.1", "113.60");
        dir.Write("Corvane.ini", "[PATH]\r\nNavData=" + dir.str() + "/nav\r\n");
        dir.Write("worldmap.txt", "; coastline\n");
        dir.Write("nav/airports.dat", "RKSI 37.46 126.45\r\n");
        dir.Write("nav/wpNavRTE.txt", "W1 1 AAA 37.0 127.0\r\nW1 2 BBB 37.1 127.1\r\n");
        dir.Write("nav/wpNavAID.txt", navaids);
        dir.Write("nav/wpNavAPT.txt", RunwayRecordLine(runwayCode, "15", "L", "37.0", "127.0", "000") +
                                          RunwayRecordLine(runwayCode, "33", "R", "37.01", "127.01", "000"));
        dir.Write("nav/fmc_ident.txt", "[Ident]\r\nNavData=X\r\n");
    };
    testing::FakeServices services;
    services.workingDirectory = dir.str();
    auto store = std::make_unique<NavigationStore>();
    const auto kindOfBbb = [&] {
        std::string text = "AAA W1 BBB";
        ExpandRoute(store->database, store->plan, text);
        return store->plan.routeKinds[1];
    };

    writeWorld("RKSI", {"BBB"});
    ASSERT_TRUE(LoadNavigationData(*store, services));
    LookUpAirport(store->database, store->plan, "RKSI", AirportSide::Departure, services);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 2);
    EXPECT_EQ(kindOfBbb(), "VOR");

    // BBB moves to the second VOR entry: indexes of the first load would
    // look for it in the first, and miss it.
    writeWorld("RKSS", {"CCC", "BBB"});
    ASSERT_TRUE(LoadNavigationData(*store, services));
    LookUpAirport(store->database, store->plan, "RKSI", AirportSide::Departure, services);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 0);
    EXPECT_EQ(kindOfBbb(), "VOR");

    auto copy = std::make_unique<NavigationStore>();
    copy->database = store->database;
    copy->database.vorIdents[0] = "BBB";
    copy->database.vorIdents[1] = "XXX";
    std::string text = "AAA W1 BBB";
    ExpandRoute(copy->database, copy->plan, text);
    EXPECT_EQ(copy->plan.routeKinds[1], "VOR");
    EXPECT_EQ(kindOfBbb(), "VOR");
}

// The load builds the indexes, and keeps the runway file it read to
// rebuild the runway cache: tables written after a load (as tests and the
// benchmarks' worlds do) must drop them with Clear(), and are then looked
// up as they are now.
TEST(LookupIndexes, TablesWrittenAfterALoadAreLookedUpAfreshOnceCleared)
{
    testing::TempDir dir;
    dir.Write("Corvane.ini", "[PATH]\r\nNavData=" + dir.str() + "/nav\r\n");
    dir.Write("worldmap.txt", "; coastline\n");
    dir.Write("nav/airports.dat", "RKSI 37.46 126.45\r\n");
    dir.Write("nav/wpNavRTE.txt", "W1 1 AAA 37.0 127.0\r\nW1 2 BBB 37.1 127.1\r\nW1 3 CCC 37.2 127.2\r\n");
    dir.Write("nav/wpNavAID.txt", testing::NavaidRecordLine("BBB", "VORD", "37.1", "127.1", "113.60") +
                                      testing::NavaidRecordLine("NNN", "NDB ", "37.3", "127.3", "  350 "));
    dir.Write("nav/wpNavAPT.txt", RunwayRecordLine("RKSI", "15", "L", "37.0", "127.0", "000") +
                                      RunwayRecordLine("RKSI", "33", "R", "37.01", "127.01", "000"));
    dir.Write("nav/fmc_ident.txt", "[Ident]\r\nNavData=X\r\n");
    testing::FakeServices services;
    services.workingDirectory = dir.str();
    auto store = std::make_unique<NavigationStore>();
    ASSERT_TRUE(LoadNavigationData(*store, services));  // no Corvane.dat yet: the cache is rebuilt
    NavigationDatabase& d = store->database;
    const auto runwayEnds = [&](bool scan) {
        d.lookups.scanTables = scan;
        LookUpAirport(d, store->plan, "RKSI", AirportSide::Departure, services);
        return store->plan.runwayEndLabelCount;
    };

    // The runway file was read in the load: gone from the disk, it still
    // gives the ends to the indexed lookup.
    std::filesystem::remove(dir.path() / "nav" / "wpNavAPT.txt");
    EXPECT_EQ(runwayEnds(false), 2);
    EXPECT_EQ(runwayEnds(true), 0);

    // BBB becomes DDD on W1 and moves to the second VOR entry, and the NDB
    // is renamed.
    const std::vector<std::string> routes = {"AAA W1 DDD", "AAA W1 BBB", "AAA DCT DDD DCT MMM", "CCC DCT NNN"};
    const auto expand = [&](bool scan) {
        std::vector<std::string> rows;
        for (const std::string& text : routes) {
            const Expansion e = Expand(*store, text, scan);
            rows.insert(rows.end(), e.rows.begin(), e.rows.begin() + static_cast<std::ptrdiff_t>(e.result.pointCount));
            rows.insert(rows.end(), e.rows.end() - static_cast<std::ptrdiff_t>(e.result.segmentsNotFound.size() + 1),
                        e.rows.end());
        }
        return rows;
    };
    d.airwayFixNames[1] = "DDD";
    d.vorIdents[0] = "XXX";
    d.vorIdents[1] = "DDD";
    d.vorPositions[1] = d.vorPositions[0];
    d.vorFrequencies[1] = "117.00";
    d.ndbIdents[0] = "MMM";
    // The load built the indexes, so until they are dropped they still
    // answer from the tables as loaded: that is what Clear() is for.
    EXPECT_NE(expand(false), expand(true));

    d.lookups.Clear();
    const std::vector<std::string> walked = expand(true);
    EXPECT_EQ(expand(false), walked);
    const std::vector<std::string> expected = {
        "127000000,37000000 AAA W1 Intersection ", "127100000,37100000 DDD W1 VOR 117.00",
        "2 0 0",
        "127000000,37000000 AAA W1 Intersection ", "127100000,37100000 DDD W1 VOR 117.00",
        "127200000,37200000 CCC W1 Intersection ", "3 0 0",
        "127000000,37000000 AAA DCT Intersection ", "127100000,37100000 DDD DCT VOR 117.00",
        "127300000,37300000 MMM DCT NDB   350 ", "3 0 0",
        "not found: CCC DCT NNN", "0 0 0"};
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(runwayEnds(false), 0);  // the file read in the load was dropped too
    d.lookups.scanTables = false;
}

// The route finder's network is built once per loaded data and shared by
// every route page (a sheet opened again makes new pages).
TEST(LookupIndexes, RoutePagesShareOneAirwayNetwork)
{
    auto store = std::make_unique<NavigationStore>();
    NavigationDatabase& d = store->database;
    for (std::size_t r = 0; r < 3; ++r) {
        d.airwayNames[r] = "W1";
        d.airwaySequence[r] = static_cast<int32_t>(r + 1);
        d.airwayFixNames[r] = std::string(1, static_cast<char>('A' + r)) + "AA";
        d.airwayFixPositions[r] = GeoPoint{127'000'000 + static_cast<int32_t>(r) * 100'000, 37'000'000};
    }
    testing::FakeServices services;
    CCorvaneDoc doc;
    doc.departureId = "AAA";
    doc.departurePoint = d.airwayFixPositions[0];
    doc.destinationId = "CAA";
    doc.destinationPoint = d.airwayFixPositions[2];

    const std::shared_ptr<const AirwayGraph>& slot = d.lookups.AirwayGraphSlot();
    EXPECT_EQ(slot, nullptr);
    RoutePage first(PageContextOf(*store, doc, services));
    ASSERT_EQ(first.FindRoute(), RouteFindStatus::kFound);
    const AirwayGraph* built = slot.get();
    ASSERT_NE(built, nullptr);
    RoutePage second(PageContextOf(*store, doc, services));
    ASSERT_EQ(second.FindRoute(), RouteFindStatus::kFound);
    EXPECT_EQ(slot.get(), built);
    EXPECT_EQ(second.routeText, first.routeText);

    d.lookups.Clear();
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
}  // namespace corvane
