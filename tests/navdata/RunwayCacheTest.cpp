/*
 * Tests the runway layer of the nav data. ReadRunwayRecord parses fixed-column runway lines into
 * RunwayEnd values, and ComputeRunwayGeometry pairs those ends into outlines and ILS triangles.
 * LoadOrRebuildRunwayCache either reads these tables back from Corvane.dat or rebuilds them from
 * nav/wpNavAPT.txt and writes the file. The fixture keeps a temporary working folder with an
 * identification file, and each Start uses a fresh NavigationStore and FakeServices, so the
 * messages and tables come from that one call. The cache tests fix the file layout by offset: a
 * 50-byte identification header, 32-byte outline slots from offset 50, 24-byte triangle slots from
 * 560,050 and 8 spare bytes at the end, all little-endian.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navdata/RunwayCache.h"
#include "navdata/TextReader.h"
#include "tests/navdata/NavDataFiles.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFailure.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using testing::RunwayRecordLine;

// Builds an end the way ReadRunwayRecord would, with the number parsed from its text ("09" gives
// 9) and the label made by RunwayEndLabel, so a geometry case needs only text, letter, position
// and ILS flag.
RunwayEnd End(const std::string& number, const std::string& letter, GeoPoint position, int32_t ils = 0)
{
    RunwayEnd end;
    end.numberText = number;
    end.number = std::stoi(number);
    end.letter = letter;
    end.position = position;
    end.ilsFlag = ils;
    end.label = RunwayEndLabel(number, letter, position);
    return end;
}

RunwayOutline Outline(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) { return RunwayOutline{{a, b, c, d}}; }

TEST(RunwayEndLabel, NumberLetterAndPosition)
{
    // The label is the number, the letter, a blank, then x and y joined by " , "; a blank letter
    // therefore leaves two blanks after "27".
    EXPECT_EQ(RunwayEndLabel("09", "L", {126790586, 37558311}), "09L 126790586 , 37558311");
    EXPECT_EQ(RunwayEndLabel("27", " ", {-1, -2}), "27  -1 , -2");
}

TEST(RunwayRecord, ReadsTheFixedColumnsAndPassesOverWhatIsNotARecord)
{
    // The reader must pass over a comment longer than 80 characters, a blank line and the short
    // line, and still find the record that follows each of them.
    auto reader = TextReader::FromBytes(
        ";" + std::string(150, '=') + "\r\n" +  // a comment longer than 80 characters
        RunwayRecordLine("RKSS", "14", "L", "37.558311", "126.790586", "110", "\r\n") + "\r\n" +
        "SHORT LINE              RKSS32R\r\n" +
        RunwayRecordLine("RKSS", "32", " ", "-33.946111", "-129.2", "000", "   more columns\r\n") +
        RunwayRecordLine("RKSI", "05", "W", "37.0", "126.0", "ILS"));
    RunwayRecord record;
    ASSERT_TRUE(ReadRunwayRecord(reader, record));
    EXPECT_EQ(record.icao, "RKSS");
    EXPECT_EQ(record.end.numberText, "14");
    EXPECT_EQ(record.end.number, 14);
    EXPECT_EQ(record.end.letter, "L");
    // Positions are degrees times 1,000,000, stored as {longitude, latitude}: 37.558311 N
    // 126.790586 E becomes {126790586, 37558311}.
    EXPECT_EQ(record.end.position, (GeoPoint{126790586, 37558311}));
    EXPECT_EQ(record.end.ilsFlag, 110);
    EXPECT_EQ(record.end.label, "14L 126790586 , 37558311");

    ASSERT_TRUE(ReadRunwayRecord(reader, record));
    // The expected -129199999 for "-129.2" shows that the conversion cuts toward zero instead of
    // rounding.
    EXPECT_EQ(record.end.label, "32  -129199999 , -33946111");
    EXPECT_EQ(record.end.ilsFlag, 0);

    ASSERT_TRUE(ReadRunwayRecord(reader, record));
    EXPECT_EQ(record.icao, "RKSI");
    EXPECT_EQ(record.end.number, 5);
    EXPECT_EQ(record.end.letter, "W");
    EXPECT_EQ(record.end.ilsFlag, 0);  // not a number: no ILS

    EXPECT_FALSE(ReadRunwayRecord(reader, record));
}

// One worked example: the ends fed in, and the outlines and triangles expected in the order
// ComputeRunwayGeometry emits them.
struct GeometryCase {
    const char* name;
    std::vector<RunwayEnd> ends;
    std::vector<RunwayOutline> outlines;
    std::vector<IlsTriangle> triangles;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class RunwayGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(RunwayGeometryTest, OutlinesAndTrianglesInDrawingOrder)
{
    const GeometryCase& c = GetParam();
    // The order of the ends matters: it decides which ends are first ends and which matching end
    // is taken.
    const RunwayGeometry geometry = ComputeRunwayGeometry(c.ends);
    EXPECT_EQ(geometry.outlines, c.outlines);
    EXPECT_EQ(geometry.ilsTriangles, c.triangles);
}

// Outline corners are A+n, A−n, B−n and B+n, where n is 450 units along the normal of the line
// from end A to end B; for 09 at (0,0) and 27 at (1000,0), n = (0,450). An ILS on B gives a
// triangle with its apex at A and its base 250,000 along A→B, 4,000 to either side; for 04R/22L
// that puts the base at x = 250,000, y = 2000 ± 4000. Offsets stay fractional until the final cut
// toward zero: 1000 − 318.2 becomes 681, not 682.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RunwayGeometryTest,
    ::testing::Values(
        GeometryCase{"EastWest09Without27WithIls",
                     {End("09", " ", {0, 0}), End("27", " ", {1000, 0}, 110)},
                     {Outline({0, 450}, {0, -450}, {1000, -450}, {1000, 450})},
                     {IlsTriangle{{0, 0}, {250000, 4000}, {250000, -4000}}}},
        // dx = 0: the slope is +infinity, c = 0, s = 1, D = -1.
        GeometryCase{"NorthSouth18And36WithIls",
                     {End("18", " ", {0, 1000}), End("36", " ", {0, 0}, 109)},
                     {Outline({-450, 1000}, {450, 1000}, {450, 0}, {-450, 0})},
                     {IlsTriangle{{0, 1000}, {-4000, -249000}, {4000, -249000}}}},
        // Both ILS: B's triangle first (apex at A), then A's (apex at B);
        // truncation goes toward zero on both sides of zero.
        GeometryCase{"DiagonalBothIls",
                     {End("04", " ", {0, 0}, 110), End("22", " ", {1000, 1000}, 111)},
                     {Outline({-318, 318}, {318, -318}, {1318, 681}, {681, 1318})},
                     {IlsTriangle{{0, 0}, {173947, 179604}, {179604, 173947}},
                      IlsTriangle{{1000, 1000}, {-172947, -178604}, {-178604, -172947}}}},
        GeometryCase{"NegativeSlopeFlipsTheNormal",
                     {End("13", " ", {0, 0}, 110), End("31", " ", {1000, -1000}, 111)},
                     {Outline({-318, -318}, {318, 318}, {1318, -681}, {681, -1318})},
                     {IlsTriangle{{0, 0}, {173947, -179604}, {179604, -173947}},
                      IlsTriangle{{1000, -1000}, {-172947, 178604}, {-178604, 172947}}}},
        GeometryCase{"RealisticPairAtGimpo",
                     {End("14", "L", {126790586, 37558311}, 110), End("32", "R", {126800000, 37540000}, 109)},
                     {Outline({126790185, 37558105}, {126790986, 37558516}, {126800400, 37540205},
                              {126799599, 37539794})},
                     {IlsTriangle{{126790586, 37558311}, {126901335, 37334144}, {126908450, 37337801}},
                      IlsTriangle{{126800000, 37540000}, {126689249, 37764165}, {126682134, 37760508}}}},
        // Ascending order: the first half are first ends, the rest only second ends.
        GeometryCase{"AscendingFourEndsPairNineWithTwentySevenAndEighteenWithThirtySix",
                     {End("09", " ", {0, 0}), End("18", " ", {5000, 1000}), End("27", " ", {1000, 0}),
                      End("36", " ", {5000, 0})},
                     {Outline({0, 450}, {0, -450}, {1000, -450}, {1000, 450}),
                      Outline({4550, 1000}, {5450, 1000}, {5450, 0}, {4550, 0})},
                     {}},
        GeometryCase{"LeftPairsWithRightNeverWithLeft",
                     {End("04", "L", {0, 0}), End("04", "R", {0, 2000}), End("22", "L", {1000, 2000}, 110),
                      End("22", "R", {1000, 0})},
                     {Outline({0, 450}, {0, -450}, {1000, -450}, {1000, 450}),
                      Outline({0, 2450}, {0, 1550}, {1000, 1550}, {1000, 2450})},
                     {IlsTriangle{{0, 2000}, {250000, 6000}, {250000, -2000}}}},
        GeometryCase{"CentreMatchesCentre",
                     {End("16", "C", {0, 1000}), End("34", "C", {0, 0})},
                     {Outline({-450, 1000}, {450, 1000}, {450, 0}, {-450, 0})},
                     {}},
        GeometryCase{"LetterWFindsNoOpposite", {End("09", "W", {0, 0}, 110), End("27", "W", {1000, 0}, 110)}, {}, {}},
        GeometryCase{"SamePositionGivesNothing", {End("09", " ", {7, 7}, 110), End("27", " ", {7, 7}, 110)}, {}, {}},
        // The opposite of 27 is written "9", which no two-digit label matches.
        GeometryCase{"FirstEndAboveEighteenFindsNoSingleDigitOpposite",
                     {End("27", " ", {1000, 0}), End("09", " ", {0, 0})},
                     {},
                     {}},
        GeometryCase{"LastMatchingEndIsTheSecondEnd",
                     {End("09", " ", {0, 0}), End("27", " ", {1000, 0}), End("27", " ", {2000, 0})},
                     {Outline({0, 450}, {0, -450}, {2000, -450}, {2000, 450})},
                     {}},
        GeometryCase{"OddEndAlone", {End("09", " ", {0, 0})}, {}, {}},
        GeometryCase{"NoEnds", {}, {}, {}}),
    [](const ::testing::TestParamInfo<GeometryCase>& row) { return std::string(row.param.name); });

TEST(RunwayGeometry, UsesAtMostTwentyEnds)
{
    // 01..11 then 19..29: only the first 20 ends count, so 10 has no 28 and 11 is a second end.
    std::vector<RunwayEnd> ends;
    for (int n = 1; n <= 11; ++n)
        ends.push_back(End((n < 10 ? "0" : "") + std::to_string(n), " ", {n * 10000, 0}));
    for (int n = 19; n <= 29; ++n)
        ends.push_back(End(std::to_string(n), " ", {n * 10000, 5000}));
    const RunwayGeometry geometry = ComputeRunwayGeometry(ends);
    // A first end n looks for n + 18 among the counted ends, so 01..09 find 19..27, which gives
    // the nine outlines.
    EXPECT_EQ(geometry.outlines.size(), 9u);
}

// A working directory with nav/ for the runway cache.
class RunwayCacheTest : public ::testing::Test {
protected:
    // Points the initial store at nav/ and writes the identification file, so tests that call
    // LoadOrRebuildRunwayCache directly, without Start, also find their nav data.
    void SetUp() override
    {
        store->database.navDataPath = dir.str() + "/nav";
        SetIdentification("AIRAC 2413");
    }

    // Keeps the member in step with nav/fmc_ident.txt; Start passes this member to the loader, not
    // the contents of the file.
    void SetIdentification(const std::string& text)
    {
        identification = text;
        dir.Write("nav/fmc_ident.txt", "[Ident]\r\nNavData=" + text + "\r\n");
    }

    // A fresh store and fresh services on every call, so a second Start sees only what the first
    // left on disk, never its tables or messages.
    void Start()
    {
        store = std::make_unique<NavigationStore>();
        store->database.navDataPath = dir.str() + "/nav";
        services = testing::FakeServices{};
        // The working folder doubles as the cache folder: Corvane.dat is read and written at its
        // top level.
        LoadOrRebuildRunwayCache(store->database, store->plan, dir.str(), identification, services);
    }

    std::string CacheBytes() const { return dir.Read("Corvane.dat"); }

    static int32_t Int32At(const std::string& bytes, std::size_t offset)
    {
        // Each byte goes through unsigned char first, so a byte such as 0xC0 is not sign-extended
        // into the upper bits before the shifts assemble the value low byte first.
        const auto b = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])); };
        return static_cast<int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }

    static std::size_t CountUsedOutlines(const NavigationStore& s)
    {
        std::size_t n = 0;
        // Counting stops at the first slot whose first corner has x = 0, which relies on every
        // slot after the last used one being zero.
        while (n < s.database.cachedOutlines.size() && s.database.cachedOutlines[n].corners[0].x != 0)
            ++n;
        return n;
    }

    // Two airports: RKSS with 14L/32R (32R with ILS) and a last airport with 09/27.
    static std::string TwoAirports(std::string_view lineEnd = "\n")
    {
        // 14L and 32R lie on latitude 37, 0.001 degrees apart in longitude, so the runway runs
        // east-west; ZZZZ comes last in the file.
        return "; runway file\n" + RunwayRecordLine("RKSS", "14", "L", "37.0", "127.0", "000", lineEnd) +
               RunwayRecordLine("RKSS", "32", "R", "37.0", "127.001", "110", lineEnd) +
               RunwayRecordLine("ZZZZ", "09", " ", "-10.0", "-50.0", "000", lineEnd) +
               RunwayRecordLine("ZZZZ", "27", " ", "-10.0", "-49.998", "000", lineEnd);
    }

    testing::TempDir dir;
    testing::FakeServices services;
    std::string identification;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
};

TEST_F(RunwayCacheTest, FirstStartBuildsAndWritesTheFileLittleEndian)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    // No Corvane.dat exists yet, so the load rebuilds and gives the missing-cache message exactly
    // once.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], testing::kCacheMissingCp949);

    // 14L-32R at 37N: the outline, then the ILS of 32R with its apex at 14L.
    const RunwayOutline rkss = Outline({127000000, 37000450}, {127000000, 36999550}, {127001000, 36999550},
                                       {127001000, 37000450});
    // The base lies 250,000 east of 14L, 4,000 on either side of latitude 37.
    const IlsTriangle rkssIls{{127000000, 37000000}, {127250000, 37004000}, {127250000, 36996000}};
    // The last airport of the file is processed like the others.
    const RunwayOutline zzzz = Outline({-50000000, -9999550}, {-50000000, -10000450}, {-49998000, -10000450},
                                       {-49998000, -9999550});
    EXPECT_EQ(store->database.cachedOutlines[0], rkss);
    EXPECT_EQ(store->database.cachedOutlines[1], zzzz);
    // Slots after the last used one stay zero: outline 2 and triangle 1.
    EXPECT_EQ(store->database.cachedOutlines[2], RunwayOutline{});
    EXPECT_EQ(store->database.cachedIlsTriangles[0], rkssIls);
    EXPECT_EQ(store->database.cachedIlsTriangles[1], IlsTriangle{});
    EXPECT_EQ(store->plan.runwayEndLabels[0], "09  -50000000 , -10000000");  // labels of the last airport
    EXPECT_EQ(store->plan.runwayEndLabelCount, 2);

    const std::string bytes = CacheBytes();
    // The size is fixed; the same 688,050 bytes appear with one airport and with both blocks full.
    ASSERT_EQ(bytes.size(), 688'050u);
    // The identification is stored with its NUL at offset 0; the rest of the 50-byte header must
    // stay zero.
    EXPECT_EQ(bytes.substr(0, 11), std::string("AIRAC 2413\0", 11));
    EXPECT_EQ(bytes.substr(50, 4), "\xC0\xDD\x91\x07");  // 127000000 = 0x0791DDC0, low byte first
    EXPECT_EQ(Int32At(bytes, 50), 127000000);
    EXPECT_EQ(Int32At(bytes, 54), 37000450);
    // 50 + 28 is the y of corner 3, the eighth int32 of the slot, which repeats the latitude
    // 37000450 of corner 0 on this east-west runway.
    EXPECT_EQ(Int32At(bytes, 50 + 7 * 4), 37000450);
    EXPECT_EQ(Int32At(bytes, 50 + 32), -50000000);
    // In a triangle slot the apex x is at +0, the second point's x at +8 and the third point's y
    // at +20.
    EXPECT_EQ(Int32At(bytes, 560'050), 127000000);
    EXPECT_EQ(Int32At(bytes, 560'050 + 8), 127250000);
    EXPECT_EQ(Int32At(bytes, 560'050 + 20), 36996000);
    // Everything from the third outline slot up to the triangle block is zero.
    EXPECT_EQ(bytes.find_first_not_of('\0', 50 + 64), 560'050u);
    EXPECT_EQ(bytes.find_first_not_of('\0', 560'050 + 24), std::string::npos);  // includes the 8 spare bytes
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "temporary file left behind";
}

TEST_F(RunwayCacheTest, SecondStartUsesTheCacheSilently)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    const auto first = store->database.cachedOutlines;
    const auto firstIls = store->database.cachedIlsTriangles;
    const std::string firstBytes = CacheBytes();

    // Without the runway file a rebuild would give nothing: the cache is read instead.
    std::filesystem::remove(dir.path() / "nav/wpNavAPT.txt");
    Start();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(store->database.cachedOutlines, first);
    EXPECT_EQ(store->database.cachedIlsTriangles, firstIls);
    // Same bytes on disk: the cache was read and not written again.
    EXPECT_EQ(CacheBytes(), firstBytes);
}

TEST_F(RunwayCacheTest, ChangedIdentificationRebuildsWithZerosAfterTheLastRecord)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    // The first build put ZZZZ into outline slot 1; the rebuild must clear it.
    ASSERT_NE(Int32At(CacheBytes(), 50 + 32), 0);

    SetIdentification("AIRAC 2501");
    // The new file has one airport with no ILS ("000"), so it gives one outline and no triangle.
    dir.Write("nav/wpNavAPT.txt", RunwayRecordLine("RKSS", "14", "L", "37.0", "127.0", "000") +
                                       RunwayRecordLine("RKSS", "32", "R", "37.0", "127.001", "000"));
    Start();
    ASSERT_EQ(services.messages.size(), 1u);
    // An identification that differs from the current one gives the outdated-cache message, not
    // the missing one.
    EXPECT_EQ(services.messages[0], testing::kCacheOutdatedCp949);
    EXPECT_EQ(CountUsedOutlines(*store), 1u);
    EXPECT_EQ(store->database.cachedIlsTriangles[0], IlsTriangle{});

    const std::string bytes = CacheBytes();
    ASSERT_EQ(bytes.size(), 688'050u);
    EXPECT_EQ(bytes.substr(0, 11), std::string("AIRAC 2501\0", 11));
    EXPECT_EQ(Int32At(bytes, 50), 127000000);
    // Everything after the single outline is zero again, the old ZZZZ slot included.
    EXPECT_EQ(bytes.find_first_not_of('\0', 50 + 32), std::string::npos);
}

TEST_F(RunwayCacheTest, MissingIdentificationIsStoredAsTheDefaultText)
{
    std::filesystem::remove(dir.path() / "nav/fmc_ident.txt");
    // When fmc_ident.txt is absent the caller passes the default text, and the loader stores it
    // like any other identification.
    identification = std::string(testing::kNoIdentificationCp949);
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    const std::string bytes = CacheBytes();
    // substr(0, 17) covers the default text and its NUL.
    EXPECT_EQ(bytes.substr(0, 17), std::string(testing::kNoIdentificationCp949) + '\0');
    Start();
    // The stored default text matches the next start's identification, so the cache is reused
    // without a message.
    EXPECT_TRUE(services.messages.empty());
}

// A truncated file is damaged data, even when its identification matches.
TEST_F(RunwayCacheTest, TruncatedCacheIsRebuiltSilently)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    const auto built = store->database.cachedOutlines;
    const std::string bytes = CacheBytes();
    // Keeps only the header and part of the first outline slot.
    dir.Write("Corvane.dat", bytes.substr(0, 60));  // identification and part of a record

    Start();
    // A short file is rebuilt without any message, unlike the damaged bodies further on, which
    // give the missing-cache message.
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(store->database.cachedOutlines, built);
    // The rebuild writes the full file back.
    EXPECT_EQ(CacheBytes(), bytes);
}

TEST_F(RunwayCacheTest, CommentsAndCrLfChangeNothing)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    const auto plain = store->database.cachedOutlines;
    const auto plainIls = store->database.cachedIlsTriangles;

    std::string commented = TwoAirports("\r\n");
    // Finds the second "TEST FIELD" by searching again from just past the first, and inserts the
    // comment line there.
    const std::size_t secondRecord = commented.find("TEST FIELD", commented.find("TEST FIELD") + 1);
    commented.insert(secondRecord, "; a comment between the two ends of one airport\r\n");
    dir.Write("nav/wpNavAPT.txt", commented);
    // Removing the cache forces a rebuild from the commented CR LF file.
    std::filesystem::remove(dir.path() / "Corvane.dat");
    Start();
    EXPECT_EQ(store->database.cachedOutlines, plain);
    EXPECT_EQ(store->database.cachedIlsTriangles, plainIls);
}

TEST_F(RunwayCacheTest, WithoutRunwayFileTheGeometryIsEmptyAndNoCacheIsWritten)
{
    // With neither file the loader still gives the missing-cache message, builds nothing and
    // writes no file here.
    Start();  // neither Corvane.dat nor wpNavAPT.txt
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(CountUsedOutlines(*store), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Corvane.dat"));

    // Once the file is there, the next start builds the cache.
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    EXPECT_EQ(CountUsedOutlines(*store), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Corvane.dat"));
}

TEST_F(RunwayCacheTest, RebuildClearsWhatTheBlocksHeldBefore)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    // Stale entries in slots that TwoAirports never fills; the store from the fixture is used
    // directly, without Start.
    store->database.cachedOutlines[5].corners[0] = {1, 1};
    store->database.cachedIlsTriangles[9].apex = {1, 1};
    services = testing::FakeServices{};
    LoadOrRebuildRunwayCache(store->database, store->plan, dir.str(), identification, services);
    EXPECT_EQ(store->database.cachedOutlines[5], RunwayOutline{});
    EXPECT_EQ(store->database.cachedIlsTriangles[9], IlsTriangle{});
}

TEST_F(RunwayCacheTest, UnwritableFolderKeepsTheBuiltTables)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    store->database.navDataPath = dir.str() + "/nav";
    // The cache folder does not exist: the tables built from nav/ stay, and the loader does not
    // create the folder.
    LoadOrRebuildRunwayCache(store->database, store->plan, dir.str() + "/no such folder", identification, services);
    EXPECT_EQ(CountUsedOutlines(*store), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no such folder"));
}

TEST_F(RunwayCacheTest, BlocksStopAtTheirCapacities)
{
    // Every airport gives one outline and two triangles.
    constexpr std::size_t kAirports = NavigationDatabase::kCachedOutlineCapacity + 2;
    std::string file;
    file.reserve(kAirports * 2 * 75);
    for (std::size_t i = 0; i < kAirports; ++i) {
        std::string icao(4, 'A');
        std::size_t v = i;
        // Writes i in base 26 as four letters, with the last letter least significant; i = 27
        // gives "AABB", so each airport gets its own code.
        for (int k = 3; k >= 0; --k, v /= 26)
            icao[static_cast<std::size_t>(k)] = static_cast<char>('A' + v % 26);
        // Latitudes cycle through 1.5 .. 80.5, so every runway stays on the globe.
        const std::string lat = std::to_string(1 + i % 80) + ".5";
        file += RunwayRecordLine(icao, "09", " ", lat, "10.0", "110");
        // 27 lies 0.01 degrees east of 09 and both ends carry ILS 110, so each airport takes one
        // outline slot and two triangle slots, and the triangle block is full too.
        file += RunwayRecordLine(icao, "27", " ", lat, "10.01", "110");
    }
    dir.Write("nav/wpNavAPT.txt", file);
    Start();
    EXPECT_EQ(CountUsedOutlines(*store), NavigationDatabase::kCachedOutlineCapacity);
    const std::size_t last = NavigationDatabase::kCachedOutlineCapacity - 1;
    // Slot last holds airport last: latitude (1 + last % 80) + 0.5 degrees, times 1,000,000, plus
    // 450 for the north side of an east-west runway.
    EXPECT_EQ(store->database.cachedOutlines[last].corners[0].y, static_cast<int32_t>((1 + last % 80) * 1000000 + 500000 + 450));
    EXPECT_NE(store->database.cachedIlsTriangles[NavigationDatabase::kCachedIlsCapacity - 1].apex.x, 0);
    // The tables that follow each block in the store are untouched.
    EXPECT_EQ(store->database.cachedIlsTriangles[0].apex, (GeoPoint{10000000, 1500000}));
    EXPECT_EQ(store->database.ndbPositions[0], GeoPoint{});

    const std::string bytes = CacheBytes();
    ASSERT_EQ(bytes.size(), 688'050u);
    // The file holds the same last outline; its y lies 4 bytes into slot last.
    EXPECT_EQ(Int32At(bytes, 50 + last * 32 + 4), store->database.cachedOutlines[last].corners[0].y);
    // The 8 spare bytes at the end stay zero even with both blocks full.
    EXPECT_EQ(bytes.substr(688'042), std::string(8, '\0'));
}

// A cache whose identification is right but whose body is not what the
// builder writes once filled the map with stray runway lines.
TEST_F(RunwayCacheTest, DamagedBodyIsRebuiltWithTheMessage)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    Start();
    const std::string good = CacheBytes();
    const auto goodOutlines = store->database.cachedOutlines;

    // Each entry overwrites bytes of a good file, and each must make the load treat the cache as
    // missing, rebuild and write the good bytes back. 50 + 5 × 32 + 3 is the high byte of the
    // sixth outline slot, past the first empty slot 2, and 560,049 is the last byte of the outline
    // block.
    struct Damage {
        const char* name;
        std::size_t offset;
        std::string bytes;
    } damages[] = {
        {"longitude off the globe", 50, std::string("\x00\x00\x00\x40", 4)},       // 1,073 degrees
        {"latitude off the globe", 50 + 4, std::string("\x00\x00\x00\xC0", 4)},    // -1,073 degrees
        {"record after the first empty one", 50 + 5 * 32 + 3, "\x01"},
        {"byte in the last outline slot", 560'049, "\x01"},
        {"triangle off the globe", 560'050 + 8 + 3, "\x7F"},
        {"byte in the spare bytes", 688'049, "\x01"},
        {"byte after the identification", 40, "x"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::string bytes = good;
        bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
        dir.Write("Corvane.dat", bytes);
        Start();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0], testing::kCacheMissingCp949);
        EXPECT_EQ(store->database.cachedOutlines, goodOutlines);
        EXPECT_EQ(CacheBytes(), good);
    }

    // The cache as built, read back: no message.
    dir.Write("Corvane.dat", good);
    Start();
    // An intact file passes every one of these checks, so there is no message.
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(store->database.cachedOutlines, goodOutlines);
}

TEST_F(RunwayCacheTest, ShapesOffTheGlobeAreNotCachedSoTheCacheReadsBack)
{
    // An end misread at longitude 500 gives an outline no check would pass.
    dir.Write("nav/wpNavAPT.txt", TwoAirports() + RunwayRecordLine("XXXX", "09", " ", "10.0", "500.0", "000") +
                                      RunwayRecordLine("XXXX", "27", " ", "10.0", "500.002", "000"));
    Start();
    EXPECT_EQ(CountUsedOutlines(*store), 2u);
    Start();
    EXPECT_TRUE(services.messages.empty()) << "the cache written is the cache read";
}

TEST_F(RunwayCacheTest, CacheThatCannotBeReadIsRebuiltAsAMissingOne)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "EIO");
        // Clears the folder or link left by the previous round.
        std::filesystem::remove_all(dir.path() / "Corvane.dat");
        if (folder)
            std::filesystem::create_directories(dir.path() / "Corvane.dat");
        else
            std::filesystem::create_symlink("/proc/self/mem", dir.path() / "Corvane.dat");
        Start();
        // Only the first message is checked; the rebuild must still fill the tables.
        ASSERT_FALSE(services.messages.empty());
        EXPECT_EQ(services.messages[0], testing::kCacheMissingCp949);
        EXPECT_EQ(CountUsedOutlines(*store), 2u);
    }
}

// A cache that cannot be written says why, once, after the cache message.
TEST_F(RunwayCacheTest, FailedCacheWriteIsReportedOnce)
{
    dir.Write("nav/wpNavAPT.txt", TwoAirports());
    {
        // File writes are held to 1000 bytes while limit lives, far below the 688,050 that the
        // cache needs; the limit ends with the block, before the checks.
        testing::FileSizeLimit limit(1000);
        Start();
    }
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0], testing::kCacheMissingCp949);
    // The second message is the write-failure text, the cache path and the system's reason, joined
    // by line feeds.
    EXPECT_EQ(services.messages[1], Utf8ToCp949(ui::kCacheWriteFailed) + "\n" + dir.str() + "/Corvane.dat\nFile too large");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Corvane.dat"));
    // Only nav/ remains in the folder: there is neither a Corvane.dat nor a partial temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file left behind";
    // The tables built in memory survive the failed write.
    EXPECT_EQ(CountUsedOutlines(*store), 2u);
}

}  // namespace
}  // namespace corvane
