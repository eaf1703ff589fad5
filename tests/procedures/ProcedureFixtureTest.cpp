// The procedure file of a large invented airport (tests/data/procedures/
// RKZZ.txt), loaded end to end: two pairs of parallel runways and a single
// one, SIDs with common legs and transitions, STARs with runway lines,
// approaches with holds, missed approaches and transitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::PointsOf;
using testing::RunwayEndLabel;
using testing::NamesOf;

// The data folder comes from the CORVANE_TEST_DATA_DIR macro, and RKZZ.txt is read from its
// procedures subfolder.
const std::string kFixtureFolder = std::string(CORVANE_TEST_DATA_DIR) + "/procedures";

// Runway end positions written into the labels. Runway points start with the named end and then
// the other one, as in 15R followed by 33L.
const GeoPoint k15L{126'440'000, 37'480'000};
const GeoPoint k33R{126'460'000, 37'450'000};
const GeoPoint k15R{126'430'000, 37'475'000};
const GeoPoint k33L{126'450'000, 37'445'000};
const GeoPoint k16{126'470'000, 37'470'000};
const GeoPoint k34{126'475'000, 37'440'000};

void WriteLabels(NavigationStore& nav)
{
    // As the airport lookup leaves them: this airport's ends first, an
    // older airport's label after them.
    const std::vector<std::string> labels = {
        RunwayEndLabel("15", "L", k15L.x, k15L.y), RunwayEndLabel("33", "R", k33R.x, k33R.y),
        RunwayEndLabel("15", "R", k15R.x, k15R.y), RunwayEndLabel("33", "L", k33L.x, k33L.y),
        RunwayEndLabel("16", " ", k16.x, k16.y),   RunwayEndLabel("34", " ", k34.x, k34.y),
        RunwayEndLabel("15", " ", 1'000'000, 1'000'000)};
    std::copy(labels.begin(), labels.end(), nav.plan.runwayEndLabels.begin());
    // Only the first six labels count. The seventh, a stale "15" at (1'000'000, 1'000'000), lies
    // beyond the count and appears in no expected point.
    nav.plan.runwayEndLabelCount = 6;
}

template <std::size_t N>
std::vector<std::string> Listed(const std::array<std::string, N>& table)
{
    // Unlike the helper of the same name in ProcedureFileTest.cpp, this one treats a missing end
    // marker as a failure and then returns the whole table.
    const auto end = std::find(table.begin(), table.end(), "end");
    EXPECT_NE(end, table.end()) << "no end marker";
    return std::vector<std::string>(table.begin(), end);
}

// Leg texts up to the first point whose x is 0.
std::vector<std::string> LegsOf(const ProcedureStore::Points& points, const ProcedureStore::LegLines& legs)
{
    std::vector<std::string> used;
    for (std::size_t j = 0; j < kProcedurePoints && points[j].x != 0; ++j)
        used.push_back(legs[j]);
    return used;
}

// Everything a page can reach, as text: the lists up to their end markers
// and each entry's points and leg texts up to its first x of 0.
std::vector<std::string> Reachable(const ProcedureStore& s)
{
    // The title opens the dump, so a difference in the title also shows.
    std::vector<std::string> dump{"title " + s.airportTitle};
    // Writes a procedure's name, then one "x,y leg" line for each used point.
    auto procedure = [&](const std::string& name, const ProcedureStore::Points& points,
                         const ProcedureStore::LegLines& legs) {
        dump.push_back(name);
        for (std::size_t j = 0; j < kProcedurePoints && points[j].x != 0; ++j)
            dump.push_back(std::to_string(points[j].x) + "," + std::to_string(points[j].y) + " " + legs[j]);
    };
    for (std::size_t i = 0; i < ProcedureStore::kFixCapacity && s.fixes[i].name != "end"; ++i)
        dump.push_back("fix " + s.fixes[i].name + " " + std::to_string(s.fixes[i].position.x) + "," +
                       std::to_string(s.fixes[i].position.y));
    // SIDs are reached only through the runway blocks before the runway end marker, with empty
    // slots skipped.
    for (std::size_t b = 0; b < ProcedureStore::kRunwayCapacity && s.runwayNames[b] != "end"; ++b) {
        dump.push_back("runway " + s.runwayNames[b]);
        for (std::size_t k = 0; k < ProcedureStore::kSidsPerRunway; ++k) {
            const std::size_t i = b * ProcedureStore::kSidsPerRunway + k;
            if (!s.sids[i].name.empty())
                procedure("sid " + s.sids[i].name, s.sids[i].points, s.sids[i].legs);
        }
    }
    for (std::size_t i = 0; i < ProcedureStore::kTransitionCapacity && s.transitions[i].name != "end"; ++i)
        procedure("transition " + s.transitions[i].name, s.transitions[i].points, s.transitions[i].legs);
    for (std::size_t i = 0; i < ProcedureStore::kStarCapacity && s.stars[i].name != "end"; ++i)
        procedure("star " + s.stars[i].name, s.stars[i].points, s.stars[i].legs);
    for (std::size_t i = 0; i < ProcedureStore::kApproachCapacity && s.approaches[i].name != "end"; ++i)
        procedure("approach " + s.approaches[i].name, s.approaches[i].points, s.approaches[i].legs);
    return dump;
}

class LargeAirportFile : public ::testing::Test {
protected:
    // Every test starts from RKZZ.txt loaded with the labels in place.
    LargeAirportFile()
    {
        nav->database.sidStarsPath = kFixtureFolder;
        WriteLabels(*nav);
        store->LoadProcedureFile("RKZZ", nav->database, nav->plan, services);
    }

    // Index of slot k in the block of the first runway called runway.
    std::size_t Sid(const std::string& runway, std::size_t k = 0) const
    {
        const auto b = std::find(store->runwayNames.begin(), store->runwayNames.end(), runway);
        EXPECT_NE(b, store->runwayNames.end()) << runway;
        return static_cast<std::size_t>(b - store->runwayNames.begin()) * ProcedureStore::kSidsPerRunway + k;
    }

    GeoPoint Fix(const std::string& name) const
    {
        const auto position = store->FindProcedureFix(name);
        EXPECT_TRUE(position.has_value()) << name;
        // A missing fix fails the test and yields a default GeoPoint, so the comparison can go on.
        return position.value_or(GeoPoint{});
    }

    std::unique_ptr<NavigationStore> nav = std::make_unique<NavigationStore>();
    std::unique_ptr<ProcedureStore> store = std::make_unique<ProcedureStore>();
    testing::FakeServices services;
};

// A clean load posts no message.
TEST_F(LargeAirportFile, Lists)
{
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(store->airportTitle, "CORVANE INTERNATIONAL");
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"AKDAN", "BOSEN", "CILMA", "DOGUN", "EMGOR",
                                                                 "FOXUL", "GIRUN", "HANUL", "FF15L", "FF33R",
                                                                 "IKOSA", "JUKRA", "MISAP"}));
    // The stale seventh label's 15 is not among the runways.
    EXPECT_EQ(Listed(store->runwayNames), (std::vector<std::string>{"15L", "33R", "15R", "33L", "16", "34"}));
    const std::vector<std::pair<std::string, std::string>> sidOfRunway = {
        {"15L", "AKDAN1A"}, {"33R", "AKDAN1B"}, {"15R", "AKDAN1A"},
        {"33L", "AKDAN1B"}, {"16", "BOSEN2C"},  {"34", "CILMA3D"}};
    // Each runway has exactly one SID: slot 0 is named and slot 1 is empty.
    for (const auto& [runway, sid] : sidOfRunway) {
        EXPECT_EQ(store->sids[Sid(runway)].name, sid) << runway;
        EXPECT_EQ(store->sids[Sid(runway, 1)].name, "") << runway;
    }
    EXPECT_EQ(Listed(NamesOf(store->transitions)),
              (std::vector<std::string>{"AKDAN1A EMGOR", "AKDAN1B EMGOR", "BOSEN2C FOXUL", "CILMA1K EMGOR",
                                        "GIRUN1P EMGOR", "ILS15L EMGOR", "ILS15L DOGUN", "VOR33R DOGUN"}));
    // STAR names list the last fix and every runway of the RNW line.
    EXPECT_EQ(Listed(NamesOf(store->stars)), (std::vector<std::string>{"CILMA1K DOGUN 15L 15R 16", "GIRUN1P DOGUN 33R 33L",
                                                                  "HANUL1Q HANUL 15L"}));
    EXPECT_EQ(Listed(NamesOf(store->approaches)), (std::vector<std::string>{"ILS15L 15L", "VOR33R 33R", "RNAV16 16"}));
}

TEST_F(LargeAirportFile, FixPositions)
{
    // Positions are in millionths of a degree, with x from longitude and y from latitude.
    EXPECT_EQ(Fix("AKDAN"), (GeoPoint{126'166'666, 37'500'000}));
    EXPECT_EQ(Fix("HANUL"), (GeoPoint{126'416'666, 37'250'000}));
    EXPECT_EQ(Fix("IKOSA"), (GeoPoint{126'239'601, 37'352'227}));
    EXPECT_EQ(Fix("JUKRA"), (GeoPoint{126'299'839, 37'412'465}));
    EXPECT_EQ(Fix("MISAP"), (GeoPoint{126'500'000, 37'530'362}));
}

TEST_F(LargeAirportFile, SidsWithComputedLegs)
{
    // Both runways of the first line fly from the last runway it names.
    for (const char* runway : {"15L", "15R"}) {
        SCOPED_TRACE(runway);
        const std::size_t i = Sid(runway);
        // Computed points for the bracketed legs follow the two runway ends, and the two fix legs
        // end the list.
        EXPECT_EQ(PointsOf(store->sids[i].points),
                  (std::vector<GeoPoint>{k15R, k33L, {126'458'336, 37'432'495}, {126'452'536, 37'416'559},
                                         Fix("HANUL"), Fix("AKDAN")}));
        EXPECT_EQ(LegsOf(store->sids[i].points, store->sids[i].legs),
                  (std::vector<std::string>{"RNW", "15R", "(1000)", "(HANUL-10)", "HANUL 4000 A -1000000 -1000000",
                                            "AKDAN"}));
    }
    const std::size_t right = Sid("33R");
    // 33R's second point is 15L's end, and its computed (1500) point equals the one that VOR33R's
    // (1500) leg reaches.
    EXPECT_EQ(PointsOf(store->sids[right].points),
              (std::vector<GeoPoint>{k33R, k15L, {126'427'495, 37'498'757}, {126'416'665, 37'492'504}, Fix("HANUL"),
                                     Fix("AKDAN")}));
    EXPECT_EQ(LegsOf(store->sids[right].points, store->sids[right].legs),
              (std::vector<std::string>{"RNW", "33R", "(1500)", "(INTC)", "HANUL 5000 A -1000000 -1000000", "AKDAN"}));
    const std::size_t left = Sid("33L");
    // 33L has one computed point, so HANUL sits at index 3.
    EXPECT_EQ(PointsOf(store->sids[left].points),
              (std::vector<GeoPoint>{k33L, k15R, {126'413'326, 37'500'009}, Fix("HANUL"), Fix("AKDAN")}));
    EXPECT_EQ(LegsOf(store->sids[Sid("16")].points, store->sids[Sid("16")].legs),
              (std::vector<std::string>{"RNW", "16", "BOSEN 8000 W 6000 -1000000"}));
    const std::size_t single = Sid("34");
    EXPECT_EQ(PointsOf(store->sids[single].points),
              (std::vector<GeoPoint>{k34, k16, {126'467'035, 37'487'789}, Fix("CILMA")}));
    EXPECT_EQ(LegsOf(store->sids[single].points, store->sids[single].legs),
              (std::vector<std::string>{"RNW", "34", "(1200)", "CILMA 7000 - -1000000 -1000000"}));
}

TEST_F(LargeAirportFile, StarsWithHoldAndOverfly)
{
    EXPECT_EQ(LegsOf(store->stars[0].points, store->stars[0].legs),
              (std::vector<std::string>{"FOXUL", "CILMA 11000 A -1000000 -1000000", "DOGUN 7000 - -1000000 220"}));
    EXPECT_EQ(PointsOf(store->stars[1].points), (std::vector<GeoPoint>{Fix("AKDAN"), Fix("GIRUN"), Fix("DOGUN")}));
    EXPECT_EQ(LegsOf(store->stars[1].points, store->stars[1].legs),
              (std::vector<std::string>{"AKDAN", "GIRUN", "DOGUN"}));
    // HANUL appears twice: once as a plain fix leg and once as the leg that carries the extra
    // fields.
    EXPECT_EQ(PointsOf(store->stars[2].points), (std::vector<GeoPoint>{Fix("MISAP"), Fix("HANUL"), Fix("HANUL")}));
    EXPECT_EQ(LegsOf(store->stars[2].points, store->stars[2].legs),
              (std::vector<std::string>{"MISAP", "HANUL",
                                        "HANUL 6000 - -1000000 210 330 L 1.5 -1e+006 230 -1000000 -1000000"}));
}

TEST_F(LargeAirportFile, ApproachesWithMissedApproachAndHolds)
{
    // The approach runs from FF15L to the runway's two ends, then to MISAP twice, and the second
    // MISAP leg carries the extra fields.
    EXPECT_EQ(PointsOf(store->approaches[0].points),
              (std::vector<GeoPoint>{Fix("FF15L"), k15L, k33R, Fix("MISAP"), Fix("MISAP")}));
    EXPECT_EQ(LegsOf(store->approaches[0].points, store->approaches[0].legs),
              (std::vector<std::string>{"FF15L 2000 - -1000000 -1000000", "RNW", "15L", "MISAP 5000 - -1000000 -1000000",
                                        "MISAP 5000 - -1000000 -1000000 330 R 1 -1e+006 230 -1000000 -1000000"}));
    EXPECT_EQ(PointsOf(store->approaches[1].points),
              (std::vector<GeoPoint>{Fix("GIRUN"), Fix("FF33R"), k33R, k15L, {126'427'495, 37'498'757}, Fix("BOSEN")}));
    EXPECT_EQ(LegsOf(store->approaches[1].points, store->approaches[1].legs),
              (std::vector<std::string>{"GIRUN 4000 - -1000000 -1000000", "FF33R 2500 A -1000000 -1000000", "RNW", "33R",
                                        "(1500)", "BOSEN     150 L -1e+006 5 230 -1000000 -1000000"}));
    // A computed "(DOGUN-5)" point lies between the far runway end 34 and DOGUN.
    EXPECT_EQ(PointsOf(store->approaches[2].points), (std::vector<GeoPoint>{Fix("CILMA"), Fix("JUKRA"), k16, k34,
                                                                         {126'590'748, 37'121'985}, Fix("DOGUN")}));
    EXPECT_EQ(LegsOf(store->approaches[2].points, store->approaches[2].legs),
              (std::vector<std::string>{"CILMA", "JUKRA", "RNW", "16", "(DOGUN-5)", "DOGUN"}));
}

TEST_F(LargeAirportFile, Transitions)
{
    EXPECT_EQ(LegsOf(store->transitions[0].points, store->transitions[0].legs),
              (std::vector<std::string>{"AKDAN", "EMGOR 9000 A -1000000 250"}));
    // Transitions 5 and 6 both belong to ILS15L, and index 6 is the DOGUN one.
    EXPECT_EQ(PointsOf(store->transitions[6].points), (std::vector<GeoPoint>{Fix("DOGUN"), Fix("HANUL"), Fix("FF15L")}));
    EXPECT_EQ(LegsOf(store->transitions[7].points, store->transitions[7].legs),
              (std::vector<std::string>{"DOGUN", "GIRUN"}));
}

TEST_F(LargeAirportFile, WindowsLineEndsReadTheSame)
{
    // Read in binary mode, so the bytes are taken and converted unchanged.
    std::ifstream in(kFixtureFolder + "/RKZZ.txt", std::ios::binary);
    const std::string lf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixture must have LF line ends only, so that the conversion below yields pure CRLF.
    ASSERT_NE(lf.find('\n'), std::string::npos);
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::string crlf;
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    testing::TempDir dir;
    dir.Write("RKZZ.txt", crlf);
    auto windowsNav = std::make_unique<NavigationStore>();
    windowsNav->database.sidStarsPath = dir.str();
    WriteLabels(*windowsNav);
    auto windows = std::make_unique<ProcedureStore>();
    windows->LoadProcedureFile("RKZZ", windowsNav->database, windowsNav->plan, services);
    // Every reachable item must match the LF load.
    EXPECT_EQ(Reachable(*windows), Reachable(*store));
    // This guards against both dumps being nearly empty and therefore trivially equal.
    EXPECT_GT(Reachable(*store).size(), 100u);
}

TEST_F(LargeAirportFile, GermanLocaleReadsTheSame)
{
    // Copies the current locale name before it is changed.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // In this locale the C library uses a comma as the decimal separator, so any number parsing
    // that follows the locale would read "2.0" differently.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    auto german = std::make_unique<ProcedureStore>();
    german->LoadProcedureFile("RKZZ", nav->database, nav->plan, services);
    // Restores the locale before the checks, so a failed expectation does not leave it set.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(Reachable(*german), Reachable(*store));
    EXPECT_EQ(german->FindProcedureFix("FF15L"), (GeoPoint{126'383'333, 37'533'333}));
}

TEST_F(LargeAirportFile, ReloadingAfterAnotherAirportGivesTheSameStore)
{
    const std::vector<std::string> fresh = Reachable(*store);
    testing::TempDir dir;
    // RKYY's SID and transition have seven fix legs each. That is longer than RKZZ's SID in slot 0
    // (six points) and its first transition (two points), so any point left over from RKYY would
    // show up in the dump.
    dir.Write("RKYY.txt",
              "// RKYY(OTHER FIELD)\nFIXES\nFIX OTHER LATLON N 1 0 E 1 0\nENDFIXES\nRNWS\nRNW 15L\nENDRNWS\n"
              "SIDS\nSID LONG9Z RNW 15L FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER\n"
              "TRANSITION T FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER FIX OTHER\nENDSIDS\n");
    nav->database.sidStarsPath = dir.str();
    store->LoadProcedureFile("RKYY", nav->database, nav->plan, services);
    // RKYY's only runway, 15L, puts LONG9Z in slot 0.
    ASSERT_EQ(store->sids[0].name, "LONG9Z");
    nav->database.sidStarsPath = kFixtureFolder;
    store->LoadProcedureFile("RKZZ", nav->database, nav->plan, services);
    // The reload must replace every one of RKYY's entries.
    EXPECT_EQ(Reachable(*store), fresh);
}

}  // namespace
}  // namespace corvane
