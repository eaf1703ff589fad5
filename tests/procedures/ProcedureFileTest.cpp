/*
 * Loads small procedure files written into a temporary folder and checks what ProcedureStore makes
 * of them: the airport title, fixes, runway list, SIDs per runway block, transitions, STARs and
 * approaches, and the limits on line length, token count and table sizes. Each test writes a file
 * through Load, which names it after the ICAO code and calls LoadProcedureFile with the fixture's
 * navigation database and plan. The plan must already hold runway end labels, because runway legs
 * take their points from them, so the constructor writes six. Tables end at an entry named "end",
 * and the helpers read them only up to that marker or, for points, up to the first x of 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "navdata/Cp949.h"
#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::RunwayEndLabel;
using testing::NamesOf;

// Entries before the end marker; a table without one is shown with a
// trailing "<no end>" after its last non-empty entry.
template <std::size_t N>
std::vector<std::string> Listed(const std::array<std::string, N>& table)
{
    // When a marker is present, the entries before it form the list, so {"A","end","B"} gives
    // {"A"}.
    const auto end = std::find(table.begin(), table.end(), "end");
    if (end != table.end())
        return std::vector<std::string>(table.begin(), end);
    // Without a marker, trailing empty names are trimmed, so {"S1 T1","",""} lists as {"S1
    // T1","<no end>"} and a table with no end marker can be told apart from an empty one.
    auto last = table.end();
    while (last != table.begin() && (last - 1)->empty())
        --last;
    std::vector<std::string> listed(table.begin(), last);
    listed.push_back("<no end>");
    return listed;
}

// Fixture holding a temporary folder for the procedure file, the navigation store whose database
// path and runway labels the loader reads, the store under test and a fake services object that
// collects messages.
class ProcedureFile : public ::testing::Test {
protected:
    ProcedureFile()
    {
        // Points the loader's file lookup at the temporary folder, so the file that Load writes is
        // the one found.
        nav->database.sidStarsPath = dir.str();
        // The airport lookup has written the runway ends of the airport.
        const std::vector<std::string> labels = {
            RunwayEndLabel("15", "L", 1'000'000, 2'000'000), RunwayEndLabel("33", "R", 1'010'000, 2'010'000),
            RunwayEndLabel("15", "R", 1'100'000, 2'000'000), RunwayEndLabel("33", "L", 1'110'000, 2'010'000),
            RunwayEndLabel("33", " ", 1'200'000, 2'000'000), RunwayEndLabel("15", " ", 1'210'000, 2'010'000)};
        // Overwrites the start of the fixed label array, and the count tells the loader that 6 are
        // valid. The unsuffixed ends 33 and 15 sit at (1'200'000, 2'000'000) and (1'210'000,
        // 2'010'000), and the approach test expects these as runway points.
        std::copy(labels.begin(), labels.end(), nav->plan.runwayEndLabels.begin());
        nav->plan.runwayEndLabelCount = static_cast<int32_t>(labels.size());
    }

    // Each call overwrites <icao>.txt and reloads the store, so one test can load several files in
    // turn.
    void Load(const std::string& content, const std::string& icao = "RKZZ")
    {
        dir.Write(icao + ".txt", content);
        store->LoadProcedureFile(icao, nav->database, nav->plan, services);
    }

    // Collects the non-empty SID names in the block of each runway called runway. Block b holds
    // slots b*kSidsPerRunway up to the next block. The walk stops at the "end" runway entry, so
    // slots behind it are never reported.
    std::vector<std::string> SidsOf(const std::string& runway) const
    {
        std::vector<std::string> sids;
        for (std::size_t b = 0; b < ProcedureStore::kRunwayCapacity && store->runwayNames[b] != "end"; ++b) {
            if (store->runwayNames[b] != runway)
                continue;
            for (std::size_t k = 0; k < ProcedureStore::kSidsPerRunway; ++k) {
                if (!store->sids[b * ProcedureStore::kSidsPerRunway + k].name.empty())
                    sids.push_back(store->sids[b * ProcedureStore::kSidsPerRunway + k].name);
            }
        }
        return sids;
    }

    // Index of the k-th SID of a runway's block.
    std::size_t SidIndex(const std::string& runway, std::size_t k) const
    {
        // Unlike SidsOf, this search ignores the end marker and takes the first matching name:
        // with 15L at block 0, k of 1 gives kSidsPerRunway + 1.
        for (std::size_t b = 0; b < ProcedureStore::kRunwayCapacity; ++b) {
            if (store->runwayNames[b] == runway)
                return b * ProcedureStore::kSidsPerRunway + k;
        }
        // A missing runway fails the test but still returns slot 0, so the caller can go on.
        ADD_FAILURE() << "no runway " << runway;
        return 0;
    }

    std::vector<std::string> SidLegs(std::size_t index) const
    {
        std::vector<std::string> legs;
        // A point with x of 0 ends the used legs, so leg texts past it are never returned.
        for (std::size_t j = 0; j < kProcedurePoints && store->sids[index].points[j].x != 0; ++j)
            legs.push_back(store->sids[index].legs[j]);
        return legs;
    }

    testing::TempDir dir;
    std::unique_ptr<NavigationStore> nav = std::make_unique<NavigationStore>();
    std::unique_ptr<ProcedureStore> store = std::make_unique<ProcedureStore>();
    // Collects the messages the loader posts; the missing-file test reads them.
    testing::FakeServices services;
};

// A header line whose text after its first eight characters, with ")" dropped, becomes the title
// "CORVANE INTERNATIONAL".
const std::string kHead = "// RKZZ(CORVANE INTERNATIONAL)\n";
// Four LATLON fixes near N 2, E 1. AAA lands at (1'000'000, 2'000'000), a millionth of a degree
// per unit, with x from longitude and y from latitude.
const std::string kFixes =
    "FIXES\n"
    "FIX AAA LATLON N 2 0.0 E 1 0.0\n"
    "FIX BBB LATLON N 2 6.0 E 1 30.0\n"
    "FIX DEF LATLON N 2 30.0 E 1 12.0\n"
    "FIX GHI LATLON N 2 45.0 E 1 24.0\n"
    "ENDFIXES\n";
// Six runways in the order of the fixture's labels; "33" and "15" match the labels that have a
// blank side letter.
const std::string kRunways = "RNWS\nRNW 15L\nRNW 33R\nRNW 15R\nRNW 33L\nRNW 33\nRNW 15\nENDRNWS\n";

// --- Head -----------------------------------------------------------------

struct HeadCase {
    const char* name;
    std::string head;
    std::string title;
};

class HeadReads : public ProcedureFile, public ::testing::WithParamInterface<HeadCase> {};

// Each head is followed by kFixes, and the second check shows that the head reads took no line of
// the fix section.
TEST_P(HeadReads, TitleComesFromTheSecondRead)
{
    Load(GetParam().head + kFixes);
    EXPECT_EQ(store->airportTitle, GetParam().title);
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"AAA", "BBB", "DEF", "GHI"}));
}

// Taken together, the cases fit a first read that takes eight characters, or stops earlier at a
// short line's end, followed by a second read that becomes the title. "// RKZZ(" is exactly eight
// characters, so the title is the rest of that line. "12345678\n" leaves only the newline and
// gives "". "RKZZ\n" ends the first read early, so the next line is the title. The title keeps at
// most 49 characters and loses white space at both ends and every ")", while "(" stays.
INSTANTIATE_TEST_SUITE_P(
    Titles, HeadReads,
    ::testing::Values(HeadCase{"RestOfALongFirstLine", "// RKZZ(CORVANE INTERNATIONAL)\n", "CORVANE INTERNATIONAL"},
                      HeadCase{"FirstLineOfEightCharactersGivesNone", "12345678\nNOT A TITLE\n", ""},
                      HeadCase{"ShortFirstLineMakesTheSecondOne", "RKZZ\n  Corvane (Intl)  \n", "Corvane (Intl"},
                      HeadCase{"CutAfter49Characters", "12345678" + std::string(60, 'A') + "\n",
                               std::string(49, 'A')},
                      HeadCase{"WhiteSpaceAndBracketsRemoved", "RKZZ\r\n\t Corvane ) Intl)\t\r\n",
                               "Corvane  Intl"}),
    testing::CaseName());

// --- Fix section ---------------------------------------------------------------

TEST_F(ProcedureFile, LatLonFixesInAllQuadrants)
{
    // Only S and W make a value negative. S 33 56.4 gives y = -(33 + 56.4/60) = -33.94 degrees,
    // stored as -33'940'000.
    Load(kHead +
         "FIXES\n"
         "FIX ABCDE LATLON S 33 56.4 W 070 30.0\n"
         "FIX NE LATLON N 37 33.15 E 126 47.29\n"
         "FIX XY LATLON X 10 30.0 Y 20 15.0\n"
         "FIX NW LATLON N 51 28.6 W 0 27.7\n"
         "ENDFIXES\n");
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"ABCDE", "NE", "XY", "NW"}));
    EXPECT_EQ(store->fixes[0].position, (GeoPoint{-70'500'000, -33'940'000}));
    // E 126 47.29 gives 126 + 47.29/60 = 126.7881666..., stored as 126'788'166, so the fraction is
    // cut rather than rounded.
    EXPECT_EQ(store->fixes[1].position, (GeoPoint{126'788'166, 37'552'500}));
    EXPECT_EQ(store->fixes[2].position, (GeoPoint{20'250'000, 10'500'000}));  // only S and W turn the sign
    // W 0 27.7 gives -0.461666..., stored as -461'666, so negative values are also cut toward
    // zero.
    EXPECT_EQ(store->fixes[3].position, (GeoPoint{-461'666, 51'476'666}));
    EXPECT_EQ(store->FindProcedureFix("NE"), (GeoPoint{126'788'166, 37'552'500}));
    // A name that is not in the fix table gives an empty optional.
    EXPECT_FALSE(store->FindProcedureFix("NOPE").has_value());
}

TEST_F(ProcedureFile, ColocatedFixesFollowTheLatLonFixesInLineOrder)
{
    // COLOCATED lines are resolved after all LATLON lines, in file order. A reference works when
    // its target is a LATLON fix anywhere in the section, or a COLOCATED fix from an earlier line.
    Load(kHead +
         "FIXES\n"
         "FIX C45 COLOCATED REF 45 10\n"
         "FIX FWD COLOCATED LATER 0 5\n"  // refers to a fix defined further down
         "FIX REF LATLON N 2 0.0 E 1 0.0\n"
         "FIX C90 COLOCATED REF 90 10\n"
         "FIX CC COLOCATED C90 0 1\n"  // refers to an earlier COLOCATED fix
         "FIX LATER COLOCATED CC 270 3\n"
         "FIX ZZZ LATLON N 3 0.0 E 3 0.0\n"
         "ENDFIXES\n");
    // FWD is missing from the table. Its reference LATER is a COLOCATED fix from a later line, not
    // yet resolved when FWD is, and the failed line leaves no entry.
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"REF", "ZZZ", "C45", "C90", "CC", "LATER"}));
    // Bearing 45 from REF moves x and y by the same 120'476. Bearing 90 moves only x, by 170'379,
    // for the same distance of 10.
    EXPECT_EQ(store->FindProcedureFix("C45"), (GeoPoint{1'120'476, 2'120'476}));
    EXPECT_EQ(store->FindProcedureFix("C90"), (GeoPoint{1'170'379, 2'000'000}));
    // CC adds distance 1 on bearing 0 to C90: y grows by 17'037 while x changes by one.
    EXPECT_EQ(store->FindProcedureFix("CC"), (GeoPoint{1'170'378, 2'017'037}));
    EXPECT_EQ(store->FindProcedureFix("LATER"), (GeoPoint{1'119'264, 2'017'036}));
    EXPECT_FALSE(store->FindProcedureFix("FWD").has_value());
}

TEST_F(ProcedureFile, FixAndRunwayLinesThatDoNotScanAreIgnored)
{
    // Each bad line is skipped on its own, and the good lines before and after it in the same
    // section still load.
    Load(kHead +
         "FIXES\n"
         "FIX AAA LATLON N 2 0.0 E 1 0.0\n"
         "\n"
         "FIX SHORT LATLON N 37 30.0 E\n"
         "FIX NOKIND\n"
         "FIX TOOLONG LATLON N 1 0.0 E 1 0.0\n"
         "FIXXXXX BBB LATLON N 1 0.0 E 1 0.0\n"
         "FIX VOR1 VORDME N 1 0.0 E 1 0.0\n"
         "FIX CX COLOCATED AAA 45\n"
         "FIX CY COLOCATED TOOLONG 45 3\n"
         "FIX GHI LATLON N 2 45.0 E 1 24.0\n"
         "ENDFIXES\n"
         "RNWS\n"
         "RNW 15L\n"
         "\n"
         "RNW\n"
         "RNW 15LLLLL\n"
         "RUNWAYXXXX 15R\n"
         "RNW 33R\n"
         "ENDRNWS\n");
    // The dropped lines are the one missing its longitude minutes, the one without a kind, the
    // seven-letter name TOOLONG, the misspelt keyword, the VORDME kind, the COLOCATED line without
    // a distance, and the one that names the dropped TOOLONG.
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"AAA", "GHI"}));
    // Among the runway lines, the empty one, the one with no name, the seven-character 15LLLLL and
    // the wrong keyword are all dropped.
    EXPECT_EQ(Listed(store->runwayNames), (std::vector<std::string>{"15L", "33R"}));
}

TEST_F(ProcedureFile, ClosingLineWithTrailingSpaceDoesNotCloseTheSection)
{
    // The section ends only on a line that is exactly "ENDFIXES". BBB after "ENDFIXES " is
    // therefore still read as a fix, and the runway section after the real end loads normally.
    Load(kHead +
         "FIXES\n"
         "FIX AAA LATLON N 2 0.0 E 1 0.0\n"
         "ENDFIXES \n"
         "FIX BBB LATLON N 2 6.0 E 1 30.0\n"
         "ENDFIXES\n" +
         kRunways);
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_EQ(Listed(store->runwayNames), (std::vector<std::string>{"15L", "33R", "15R", "33L", "33", "15"}));
}

TEST_F(ProcedureFile, FileWithoutTitleLineLosesItsFixSection)
{
    // With no title line, "FIXES" is short enough that the second head read takes the first fix
    // line as the title.
    Load(kFixes + kRunways);
    // The head reads took "FIXES\n" and the first fix line; the rest of the
    // fix section arrived outside any section.
    EXPECT_EQ(store->airportTitle, "FIX AAA LATLON N 2 0.0 E 1 0.0");
    // The fix table gets no entries and no end marker, because FIXES never opened a section, while
    // the runway section still opens on its own line.
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"<no end>"}));
    EXPECT_FALSE(store->FindProcedureFix("BBB").has_value());
    EXPECT_EQ(Listed(store->runwayNames), (std::vector<std::string>{"15L", "33R", "15R", "33L", "33", "15"}));
}

// --- SIDs ----------------------------------------------------------------------

TEST_F(ProcedureFile, SidLineNamingSeveralRunwaysGivesEachTheSamePoints)
{
    // A SID line may name several runways, and each named runway's block gets a copy.
    Load(kHead + kFixes + kRunways + "SIDS\nSID ABC1A RNW 15L RNW 15R FIX DEF\nENDSIDS\n");
    EXPECT_EQ(SidsOf("15L"), (std::vector<std::string>{"ABC1A"}));
    EXPECT_EQ(SidsOf("15R"), (std::vector<std::string>{"ABC1A"}));
    EXPECT_TRUE(SidsOf("33R").empty());
    const std::size_t left = SidIndex("15L", 0);
    const std::size_t right = SidIndex("15R", 0);
    EXPECT_EQ(store->sids[left].points, store->sids[right].points);
    // The legs and first point come from the last runway named, 15R, even in 15L's block:
    // points[0] is the 15R label's position (1'100'000, 2'000'000).
    EXPECT_EQ(SidLegs(left), (std::vector<std::string>{"RNW", "15R", "DEF"}));
    EXPECT_EQ(store->sids[left].points[0], (GeoPoint{1'100'000, 2'000'000}));
}

TEST_F(ProcedureFile, SidLineForAbsentRunwayRegistersNothing)
{
    // RNW 04 names no runway in the list, so ABC1A is dropped entirely and ABC1B takes slot 0 of
    // 15L.
    Load(kHead + kFixes + kRunways + "SIDS\nSID ABC1A RNW 04 FIX DEF\nSID ABC1B RNW 15L FIX DEF\nENDSIDS\n");
    EXPECT_EQ(SidsOf("15L"), (std::vector<std::string>{"ABC1B"}));
    for (const char* runway : {"33R", "15R", "33L", "33", "15"})
        EXPECT_TRUE(SidsOf(runway).empty()) << runway;
}

TEST_F(ProcedureFile, CommonLegsFollowEachRunwaysOwnLegs)
{
    // A SID line without RNW holds common legs. Each following RNW line registers the SID for that
    // runway, with its own legs followed by the common ones.
    Load(kHead + kFixes + kRunways +
         "SIDS\n"
         "SID ABC1A FIX DEF FIX GHI\n"
         "RNW 33 HDG 330 UNTIL 2000\n"
         "RNW 15 FIX AAA\n"
         "SID XYZ2B RNW 15L FIX BBB\n"
         "RNW 33R FIX AAA\n"  // XYZ2B has no common legs
         "ENDSIDS\n");
    EXPECT_EQ(SidsOf("33"), (std::vector<std::string>{"ABC1A"}));
    EXPECT_EQ(SidsOf("15"), (std::vector<std::string>{"ABC1A"}));
    // HDG 330 UNTIL 2000 becomes one leg with the text "(2000)" after the runway's two legs, which
    // puts DEF at index 3.
    EXPECT_EQ(SidLegs(SidIndex("33", 0)), (std::vector<std::string>{"RNW", "33", "(2000)", "DEF", "GHI"}));
    EXPECT_EQ(SidLegs(SidIndex("15", 0)), (std::vector<std::string>{"RNW", "15", "AAA", "DEF", "GHI"}));
    // XYZ2B names 15L on its own line, so its FIX BBB is not appended to the 33R line's legs.
    EXPECT_EQ(SidLegs(SidIndex("33R", 0)), (std::vector<std::string>{"RNW", "33R", "AAA"}));
    EXPECT_EQ(store->sids[SidIndex("33", 0)].points[3], store->FindProcedureFix("DEF"));
}

TEST_F(ProcedureFile, SecondSidLineNamingFewerRunwaysLeavesTheFirstAlone)
{
    // The second line's RNW 15R adds ABC1A again in 15R's next slot instead of changing the first
    // line's entries.
    Load(kHead + kFixes + kRunways +
         "SIDS\n"
         "SID ABC1A RNW 15L RNW 15R FIX DEF\n"
         "RNW 15R FIX GHI\n"
         "ENDSIDS\n");
    EXPECT_EQ(SidsOf("15L"), (std::vector<std::string>{"ABC1A"}));
    EXPECT_EQ(SidsOf("15R"), (std::vector<std::string>{"ABC1A", "ABC1A"}));
    EXPECT_EQ(SidLegs(SidIndex("15L", 0)), (std::vector<std::string>{"RNW", "15R", "DEF"}));
    EXPECT_EQ(SidLegs(SidIndex("15R", 0)), (std::vector<std::string>{"RNW", "15R", "DEF"}));
    EXPECT_EQ(SidLegs(SidIndex("15R", 1)), (std::vector<std::string>{"RNW", "15R", "GHI"}));
}

TEST_F(ProcedureFile, RunwayLineBeforeAnySidRegistersNothing)
{
    // An RNW line with no SID before it in the section is skipped, so S1 gets the first 15L slot
    // with only its own legs.
    Load(kHead + kFixes + kRunways + "SIDS\nRNW 15L FIX DEF\nSID S1 RNW 15L FIX GHI\nENDSIDS\n");
    EXPECT_EQ(SidsOf("15L"), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(SidLegs(SidIndex("15L", 0)), (std::vector<std::string>{"RNW", "15L", "GHI"}));
}

TEST_F(ProcedureFile, TabBelongsToItsToken)
{
    // Tokens are split at spaces, not tabs: "FIX\tDEF" is one unknown token, so no DEF leg appears
    // and the later FIX GHI still loads.
    Load(kHead + kFixes + kRunways + "SIDS\nSID S1 RNW 15L FIX\tDEF FIX GHI\nENDSIDS\n");
    EXPECT_EQ(SidLegs(SidIndex("15L", 0)), (std::vector<std::string>{"RNW", "15L", "GHI"}));
}

// --- Transitions, STARs, approaches ----------------------------------------

TEST_F(ProcedureFile, TransitionsAreNamedAfterTheirProcedure)
{
    // One TRANSITION line follows each of a SID, a STAR and an approach, and all three share the
    // transition table in file order.
    Load(kHead + kFixes + kRunways +
         "SIDS\nSID S1 RNW 15L FIX DEF\nTRANSITION T1 FIX DEF FIX GHI\nENDSIDS\n"
         "STARS\nSTAR XYZ1A FIX AAA FIX BBB\nTRANSITION T2 FIX GHI FIX AAA\nRNW 15L\nENDSTARS\n"
         "APPROACHES\nAPPROACH ILS15L FIX BBB RNW 15L\nTRANSITION T1 FIX DEF FIX BBB\nENDAPPROACHES\n");
    // Each name is the enclosing procedure's name, a space, and the transition's own name, so T1
    // appears twice without a clash.
    EXPECT_EQ(Listed(NamesOf(store->transitions)), (std::vector<std::string>{"S1 T1", "XYZ1A T2", "ILS15L T1"}));
    EXPECT_EQ(store->transitions[0].points[0], store->FindProcedureFix("DEF"));
    EXPECT_EQ(store->transitions[0].points[1], store->FindProcedureFix("GHI"));
    // Two FIX legs fill points 0 and 1, and the x of 0 at point 2 ends the transition.
    EXPECT_EQ(store->transitions[0].points[2].x, 0);
    EXPECT_EQ(store->transitions[2].legs[1], "BBB");
}

TEST_F(ProcedureFile, StarNameCarriesLastFixAndRunways)
{
    // A STAR's entry is completed by its RNW line, which may list several runways.
    Load(kHead + kFixes + kRunways +
         "STARS\n"
         "STAR XYZ1A FIX AAA FIX BBB\n"
         "RNW 15L RNW 15R\n"
         "STAR OVR2B FIX DEF FIX OVERFLY GHI\n"
         "RNW 33\n"
         "STAR NOFIX3 TRK 090 UNTIL 5000\n"
         "RNW 15\n"
         "ENDSTARS\n");
    // The name joins the STAR name, the name of its last fix and each runway. OVERFLY before GHI
    // still yields GHI. NOFIX3 has no fix, so its fix field is empty and two spaces result.
    EXPECT_EQ(Listed(NamesOf(store->stars)), (std::vector<std::string>{"XYZ1A BBB 15L 15R", "OVR2B GHI 33", "NOFIX3  15"}));
    EXPECT_EQ(store->stars[0].legs[1], "BBB");
    EXPECT_EQ(store->stars[0].points[2].x, 0);
}

TEST_F(ProcedureFile, StarWithoutRunwayLineIsReplacedByTheNext)
{
    // A STAR keeps its slot only when its RNW line follows. SHORT1B takes LONG1A's slot, and
    // LOST1C, which ends the section without one, is not listed.
    Load(kHead + kFixes + kRunways +
         "STARS\n"
         "STAR LONG1A FIX AAA FIX BBB FIX DEF\n"
         "STAR SHORT1B FIX GHI\n"
         "RNW 15L\n"
         "STAR LOST1C FIX AAA\n"
         "ENDSTARS\n");
    EXPECT_EQ(Listed(NamesOf(store->stars)), (std::vector<std::string>{"SHORT1B GHI 15L"}));
    // None of the replaced STAR's points stay behind the new one's.
    EXPECT_EQ(testing::PointsOf(store->stars[0].points), (std::vector<GeoPoint>{*store->FindProcedureFix("GHI")}));
}

TEST_F(ProcedureFile, ApproachNamesCarryTheirRunway)
{
    // An approach's name takes the runway from its RNW token. CIRCLE has none, so it is stored
    // with an empty name but keeps its slot and legs.
    Load(kHead + kFixes + kRunways +
         "APPROACHES\n"
         "APPROACH VOR33 FIX AAA RNW 33 FIX BBB\n"
         "APPROACH CIRCLE FIX DEF\n"
         "APPROACH ILS15L FIX GHI RNW 15L\n"
         "ENDAPPROACHES\n");
    EXPECT_EQ(Listed(NamesOf(store->approaches)), (std::vector<std::string>{"VOR33 33", "", "ILS15L 15L"}));
    // Once the approach section is read, the transition table has its end marker at index 0, even
    // though no transition line appeared.
    EXPECT_EQ(Listed(NamesOf(store->transitions)), (std::vector<std::string>{}));
    // RNW takes two legs, the keyword and the runway, and two points: the named end 33 at
    // (1'200'000, 2'000'000) and the other end 15 at (1'210'000, 2'010'000). BBB therefore moves
    // to index 3.
    EXPECT_EQ(store->approaches[0].legs[0], "AAA");
    EXPECT_EQ(store->approaches[0].legs[1], "RNW");
    EXPECT_EQ(store->approaches[0].legs[2], "33");
    EXPECT_EQ(store->approaches[0].points[1], (GeoPoint{1'200'000, 2'000'000}));
    EXPECT_EQ(store->approaches[0].points[2], (GeoPoint{1'210'000, 2'010'000}));
    EXPECT_EQ(store->approaches[0].legs[3], "BBB");
    EXPECT_EQ(store->approaches[1].legs[0], "DEF");
}

TEST_F(ProcedureFile, FileWithoutApproachSectionLeavesTransitionsUnmarked)
{
    // A SID section alone leaves the transition and approach tables without end markers.
    Load(kHead + kFixes + kRunways + "SIDS\nSID S1 RNW 15L FIX DEF\nTRANSITION T1 FIX DEF FIX GHI\nENDSIDS\n");
    EXPECT_EQ(store->transitions[0].name, "S1 T1");
    EXPECT_EQ(store->transitions[1].name, "");
    EXPECT_EQ(Listed(NamesOf(store->transitions)), (std::vector<std::string>{"S1 T1", "<no end>"}));
    EXPECT_EQ(Listed(NamesOf(store->approaches)), (std::vector<std::string>{"<no end>"}));
}

// --- Missing file, line ends, long lines ----------------------------------

TEST_F(ProcedureFile, MissingFileShowsItsNameAndEmptiesTheLists)
{
    // A first load fills the tables, so the failed second load shows what it resets.
    Load(kHead + kFixes + kRunways + "SIDS\nSID S1 RNW 15L FIX DEF\nENDSIDS\n" +
         "APPROACHES\nAPPROACH ILS15L FIX GHI RNW 15L\nENDAPPROACHES\n");
    ASSERT_EQ(SidsOf("15L"), (std::vector<std::string>{"S1"}));
    ASSERT_TRUE(services.messages.empty());

    // RKXX.txt was never written, so this load finds no file.
    store->LoadProcedureFile("RKXX", nav->database, nav->plan, services);

    ASSERT_EQ(services.messages.size(), 1u);
    // The message is checked twice, once converted to UTF-8 and once as its raw CP949 bytes.
    EXPECT_EQ(Cp949ToUtf8(services.messages[0]), "RKXX.txt 파일이 존재하지 않습니다!!");
    EXPECT_EQ(services.messages[0], "RKXX.txt \xC6\xC4\xC0\xCF\xC0\xCC \xC1\xB8\xC0\xE7\xC7\xCF\xC1\xF6 "
                                    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9!!");
    // Each list gets its end marker at index 0, the title is cleared, and the first point of each
    // table is zeroed.
    EXPECT_EQ(store->runwayNames[0], "end");
    EXPECT_EQ(store->fixes[0].name, "end");
    EXPECT_EQ(store->transitions[0].name, "end");
    EXPECT_EQ(store->stars[0].name, "end");
    EXPECT_EQ(store->approaches[0].name, "end");
    EXPECT_EQ(store->airportTitle, "");
    EXPECT_EQ(store->sids[0].points[0].x, 0);
    EXPECT_EQ(store->approaches[0].points[0].x, 0);
    EXPECT_EQ(store->fixes[0].position.x, 0);
    EXPECT_EQ(store->sids[0].name, "S1");  // unreachable without runways
    // Fix lookup sees the cleared table, so DEF from the first load is gone.
    EXPECT_FALSE(store->FindProcedureFix("DEF").has_value());
}

TEST_F(ProcedureFile, LineOverFiveHundredNinetyNineCharactersGoesOnAsANewLine)
{
    // The read stops after 599 characters; what follows on the same line is
    // handled as a line of its own, here the closing line of the section.
    Load(kHead + "FIXES\nFIX AAA LATLON N 2 0.0 E 1 0.0" + std::string(599 - 30, ' ') +
         "ENDFIXES\nRNWS\nRNW 15L\nENDRNWS\n");
    // 30 characters of fix line plus 569 spaces fill exactly 599. The trailing "ENDFIXES" is read
    // on its own and closes the section, while AAA still loads with the spaces after its last
    // field.
    EXPECT_EQ(Listed(NamesOf(store->fixes)), (std::vector<std::string>{"AAA"}));
    EXPECT_EQ(Listed(store->runwayNames), (std::vector<std::string>{"15L"}));
}

// --- Capacities ---------------------------------------------------------------

std::string Name(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

TEST_F(ProcedureFile, TablesStopAtTheirCapacities)
{
    // Every table is overfilled: fixes, runways, SIDs on one runway, one SID over many runways,
    // transitions, STARs and approaches.
    std::string file = kHead + "FIXES\n";
    for (std::size_t i = 0; i < 480; ++i)
        file += "FIX " + Name("F", i) + " LATLON N 2 0.0 E 1 " + std::to_string(i % 59) + ".0\n";
    for (std::size_t i = 0; i < 40; ++i)
        file += "FIX " + Name("C", i) + " COLOCATED F0 90 " + std::to_string(i + 1) + "\n";
    file += "ENDFIXES\nRNWS\n";
    for (std::size_t i = 1; i <= 25; ++i)
        file += "RNW " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
    file += "ENDRNWS\nSIDS\n";
    for (std::size_t i = 0; i < 55; ++i)
        file += "SID " + Name("S", i) + " RNW 01 FIX F1\n";
    // One SID line that names runway 02 twenty-five times.
    std::string manyRunways = "SID MANY";
    for (int i = 0; i < 25; ++i)
        manyRunways += " RNW 02";
    file += manyRunways + " FIX F2\n";
    for (std::size_t i = 0; i < 310; ++i)
        file += "TRANSITION " + Name("T", i) + " FIX F3\n";
    file += "ENDSIDS\nSTARS\n";
    // Each STAR is followed by its RNW line, so every one is completed.
    for (std::size_t i = 0; i < 160; ++i)
        file += "STAR " + Name("R", i) + " FIX F4\nRNW 03\n";
    file += "ENDSTARS\nAPPROACHES\n";
    for (std::size_t i = 0; i < 60; ++i)
        file += "APPROACH " + Name("A", i) + " FIX F5 RNW 04\n";
    file += "ENDAPPROACHES\n";
    Load(file);

    // Each table keeps its last slot for the end marker. The 480 LATLON fixes fill indices 0 to
    // 479 and the COLOCATED fixes follow, so index 498 holds C18, the nineteenth.
    EXPECT_EQ(Listed(NamesOf(store->fixes)).size(), ProcedureStore::kFixCapacity - 1);
    EXPECT_EQ(store->fixes[479].name, "F479");
    EXPECT_EQ(store->fixes[498].name, "C18");
    EXPECT_EQ(Listed(store->runwayNames).size(), ProcedureStore::kRunwayCapacity - 1);
    // Runway 19 comes from the nineteenth runway line, at index 18.
    EXPECT_EQ(store->runwayNames[18], "19");
    // Runway 01's block holds kSidsPerRunway SIDs, S0 to S49, and later lines for it are dropped.
    EXPECT_EQ(SidsOf("01").size(), ProcedureStore::kSidsPerRunway);
    EXPECT_EQ(SidsOf("01").back(), "S49");
    // Each repeated RNW 02 puts MANY in another slot of 02's block, and the block ends up with
    // exactly kRunwayCapacity copies.
    EXPECT_EQ(SidsOf("02"), std::vector<std::string>(ProcedureStore::kRunwayCapacity, "MANY"));
    // 03 appears only on STAR runway lines, so its SID block is empty.
    EXPECT_EQ(SidsOf("03"), std::vector<std::string>{});
    EXPECT_EQ(Listed(NamesOf(store->transitions)).size(), ProcedureStore::kTransitionCapacity - 1);
    // The transition lines follow SID MANY, the last SID line, so each one is named after it.
    EXPECT_EQ(store->transitions[298].name, "MANY T298");
    EXPECT_EQ(Listed(NamesOf(store->stars)).size(), ProcedureStore::kStarCapacity - 1);
    // STAR names follow the pattern name, last fix, runway, as in R148 F4 03.
    EXPECT_EQ(store->stars[148].name, "R148 F4 03");
    EXPECT_EQ(Listed(NamesOf(store->approaches)).size(), ProcedureStore::kApproachCapacity - 1);
    EXPECT_EQ(store->approaches[48].name, "A48 04");
    // The last approach kept still gets its FIX point.
    EXPECT_EQ(store->approaches[48].points[0], store->FindProcedureFix("F5"));
}

TEST_F(ProcedureFile, ColocatedLinesBeyondTheHundredFiftiethAreIgnored)
{
    // One LATLON reference followed by 160 COLOCATED lines.
    std::string file = kHead + "FIXES\nFIX REF LATLON N 2 0.0 E 1 0.0\n";
    for (std::size_t i = 0; i < 160; ++i)
        file += "FIX " + Name("C", i) + " COLOCATED REF 90 " + std::to_string(i + 1) + "\n";
    Load(file + "ENDFIXES\n");
    const std::vector<std::string> names = Listed(NamesOf(store->fixes));
    // Only the first kPendingColocatedCapacity COLOCATED lines are kept, C0 to C149, after REF.
    ASSERT_EQ(names.size(), 1 + ProcedureStore::kPendingColocatedCapacity);
    EXPECT_EQ(names.back(), "C149");
    EXPECT_FALSE(store->FindProcedureFix("C150").has_value());
}

TEST_F(ProcedureFile, LineKeepsItsFirst109Tokens)
{
    // 103 one-letter filler tokens, each preceded by a space.
    const std::string fillers103 = [] {
        std::string s;
        for (int i = 0; i < 103; ++i)
            s += " w";
        return s;
    }();
    // Tokens 0-3 are SID S1 RNW 15L, then the fillers; FIX DEF follows at
    // 107 and 108 in the first line and at 108 and 109 (cut) in the second.
    Load(kHead + kFixes + kRunways + "SIDS\nSID S1 RNW 15L" + fillers103 + " FIX DEF\nSID S2 RNW 15L" + fillers103 +
         " w FIX DEF\nENDSIDS\n");
    // DEF survives as the 109th token, at index 108.
    EXPECT_EQ(SidLegs(SidIndex("15L", 0)), (std::vector<std::string>{"RNW", "15L", "DEF"}));
    // In the second line FIX is the last token kept and its name is cut off, so only the runway
    // legs remain.
    EXPECT_EQ(SidLegs(SidIndex("15L", 1)), (std::vector<std::string>{"RNW", "15L"}));
}

}  // namespace
}  // namespace corvane
