/*
 * Runs LoadNavigationData end to end on real files in a temporary working directory, with
 * FakeServices recording each message and requested exit status instead of showing or exiting.
 * Each test rewrites some of the files the fixture prepared, loads, then checks store->database's
 * fixed-capacity tables, the view and plan fields, or the recorded messages. A table's end is
 * checked through the entry just after the last expected one, which must still hold its default.
 * Coordinates in degrees are expected back as integers in millionths of a degree. Looping tests
 * call SetUp again for each row and clear the recorded messages and statuses first.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navdata/Cp949.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "navdata/TextReader.h"
#include "tests/navdata/NavDataFiles.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using testing::NavaidRecordLine;

// A working directory with Corvane.ini naming nav/ and sid/, and every data
// file present but holding only a comment. Tests overwrite what they need.
class LoaderTest : public ::testing::Test {
protected:
    // Gives a configuration that loads without errors: Corvane.ini with a [PATH] section and CR LF
    // line ends, and each data file holding one comment line, so every table starts empty. Looping
    // tests call it again to rewrite the same files in the same directory.
    void SetUp() override
    {
        // Relative names such as Corvane.ini and worldmap.txt are looked up here, which is why the
        // missing-file messages begin with dir.str().
        services.workingDirectory = dir.str();
        navDir = dir.str() + "/nav";
        // NavData is an absolute path, so the nav files are found under dir. The sid folder is
        // never created; tests only check that the SIDSTARS path is read back.
        dir.Write("Corvane.ini", "[PATH]\r\nNavData=" + navDir + "\r\nSIDSTARS=" + dir.str() + "/sid\r\n");
        dir.Write("worldmap.txt", "; coastline\n");
        dir.Write("nav/airports.dat", "; airports\n");
        dir.Write("nav/wpNavRTE.txt", "; airways\n");
        dir.Write("nav/wpNavAID.txt", "; navaids\n");
        dir.Write("nav/wpNavAPT.txt", "; runways\n");
        // ReadAiracIdentification returns this value in full when its buffer is large enough.
        dir.Write("nav/fmc_ident.txt", "[Ident]\r\nNavData=AIRAC 2413\r\n");
    }

    // False means loading stopped on a missing or unreadable file; the cause then shows in
    // services.messages and services.exitStatuses.
    bool Load() { return LoadNavigationData(*store, services); }

    testing::TempDir dir;
    std::string navDir;
    testing::FakeServices services;
    // Held through a pointer so looping tests can swap in a fresh store, keeping entries from an
    // earlier row from passing a later row's checks.
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
};

TEST_F(LoaderTest, CoastlineRoundsTheExtraDecimalAndTruncatesTowardZero)
{
    // Each coastline line is longitude, latitude, then pen, and GeoPoint holds longitude first.
    // The values fit a scale of ten million, plus 4, then truncation toward zero: 126.4505166
    // gives 1264505166 + 4 = 1264505170, then 126450517; 126.4505165 gives 1264505169, then
    // 126450516; -2 gives -20000000 + 4 = -19999996, then -1999999. A negative pen such as -3 is
    // stored as read.
    struct Row {
        const char* line;
        GeoPoint point;
        int32_t pen;
    } rows[] = {
        {"126.4505166 37.5 1", {126450517, 37500000}, 1},
        {"126.4505165 37.5 1", {126450516, 37500000}, 1},
        // The offset of 4 is added before truncating, also below zero.
        {"-126.4505166 -37.5 0", {-126450516, -37499999}, 0},
        {"\t1.00000005   -1.00000005 7", {1000000, -999999}, 7},
        {"+1e1 -2 -3", {10000000, -1999999}, -3},
    };
    // Comment lines before and between records take no entry, so rows[i] must land at index i.
    std::string file = ";first comment\n";
    for (const Row& row : rows)
        file += std::string(row.line) + "\r\n;comment between records\r\n";
    dir.Write("worldmap.txt", file);

    ASSERT_TRUE(Load());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(store->database.coastlinePoints[i], rows[i].point) << rows[i].line;
        EXPECT_EQ(store->database.coastlinePens[i], rows[i].pen) << rows[i].line;
    }
    // The slot after the last row keeps its default, so neither the comments nor the final CR LF
    // added an entry.
    EXPECT_EQ(store->database.coastlinePoints[std::size(rows)], GeoPoint{});
    EXPECT_EQ(store->database.coastlinePens[std::size(rows)], 0);
}

TEST_F(LoaderTest, AirportsAreMicroDegreesTruncatedTowardZero)
{
    // Airport lines give latitude before longitude, while GeoPoint stores longitude first. Values
    // are scaled by a million and truncated, with no rounding. XXXX shows that a latitude of
    // -129.2 is still stored, and that -129.2 becomes -129199999.
    dir.Write("nav/airports.dat",
              "; ICAO LAT LON\r\n"
              "RKSS 37.558311 126.790586\r\n"
              "RKSI 37.469075 126.450517\r\n"
              "YSSY -33.946111 151.177222\r\n"
              ";\r\n"
              "NZSP-89.981978-142.258353\r\n"  // the code ends after four characters
              "ABCDE 37.0 127.0\r\n"           // code too long: not an airport
              "ABCD5 37.0 127.0\r\n"           // code too long, even where it looks like a number
              "XXXX -129.2 -129.2\r\n");
    // The two five-character codes must be rejected outright, not cut to four characters, or they
    // would take slots before XXXX.
    ASSERT_TRUE(Load());
    struct Row {
        const char* icao;
        GeoPoint position;
    } expected[] = {
        {"RKSS", {126790586, 37558311}}, {"RKSI", {126450517, 37469075}}, {"YSSY", {151177222, -33946111}},
        {"NZSP", {-142258353, -89981978}}, {"XXXX", {-129199999, -129199999}},
    };
    // Skipped lines take no slot, so the five accepted airports fill indexes 0 to 4 in file order.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(store->database.airportIcaos[i], expected[i].icao) << i;
        EXPECT_EQ(store->database.airportPositions[i], expected[i].position) << expected[i].icao;
    }
    EXPECT_EQ(store->database.airportIcaos[std::size(expected)], "");
}

TEST_F(LoaderTest, AirwayRecordsKeepFileOrderAndSkipWhatDoesNotParse)
{
    // Each line holds airway name, sequence, fix name, latitude and longitude. Names may have at
    // most 9 characters and fixes at most 6.
    dir.Write("nav/wpNavRTE.txt",
              "; airways\n"
              "A1 1 SEL 37.412222 126.928889\n"
              "A1 3 ABCDE 35.1 129.2\n"
              "\n"                                  // empty: not a record
              "garbage\n"                           // does not parse
              "A1 4 FIX 35.5\n"                     // longitude missing
              "ABCDEFGHIJ 1 FIX 1.0 2.0\n"          // airway name over 9
              "A1 5 ABCDEFG 35.1 129.2\n"           // fix name over 6
              "A1 6 ABCDEF1 35.1 129.2\n"           // fix name over 6, rest looks like numbers
              "ABCDEFGHI 2 ABCDEF 1.5 -2.5\n"       // both at their limits
              "; trailing comment\n");
    // Sequences are kept as read: A1 keeps 1 and 3 with no 2 between them and is not renumbered.
    ASSERT_TRUE(Load());
    struct Row {
        const char* airway;
        int32_t sequence;
        const char* fix;
        GeoPoint position;
    } expected[] = {
        {"A1", 1, "SEL", {126928889, 37412222}},
        {"A1", 3, "ABCDE", {129199999, 35100000}},  // 129.2 x 1,000,000 lies just below 129200000
        {"ABCDEFGHI", 2, "ABCDEF", {-2500000, 1500000}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(store->database.airwayNames[i], expected[i].airway) << i;
        EXPECT_EQ(store->database.airwaySequence[i], expected[i].sequence) << i;
        EXPECT_EQ(store->database.airwayFixNames[i], expected[i].fix) << i;
        EXPECT_EQ(store->database.airwayFixPositions[i], expected[i].position) << i;
    }
    // The fourth slot keeps its defaults, so each rejected line took no entry.
    EXPECT_EQ(store->database.airwayNames[3], "");
    EXPECT_EQ(store->database.airwaySequence[3], 0);
    EXPECT_EQ(store->database.airwayFixPositions[3], GeoPoint{});
}

// The original reader re-entered the previous line's values whenever a line
// did not parse; such a line must take no table entry at all.
TEST_F(LoaderTest, RegressionShortLineDoesNotRepeatThePreviousRecord)
{
    // "127.5 36.5" lacks its pen and the empty line holds nothing, so both are dropped and 128.0
    // 36.0 moves up to index 1. Likewise "RKSI" with no coordinates lets RKPC take index 1.
    dir.Write("worldmap.txt", "126.5 37.5 1\n127.5 36.5\n\n128.0 36.0 0\n");
    dir.Write("nav/airports.dat", "RKSS 37.558311 126.790586\nRKSI\nRKPC 33.5 126.5\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(store->database.coastlinePoints[0], (GeoPoint{126500000, 37500000}));
    EXPECT_EQ(store->database.coastlinePoints[1], (GeoPoint{128000000, 36000000}));
    EXPECT_EQ(store->database.coastlinePens[1], 0);
    // The third point stays default: only two of the four coastline lines became entries.
    EXPECT_EQ(store->database.coastlinePoints[2], GeoPoint{});
    EXPECT_EQ(store->database.airportIcaos[1], "RKPC");
    EXPECT_EQ(store->database.airportIcaos[2], "");
}

TEST_F(LoaderTest, LinesOverNinetyNineCharactersGoOnAsTheNextPiece)
{
    // A record padded with blanks: its remainder holds nothing and is passed over.
    const std::string padded = "126.5 37.5 1" + std::string(120, ' ') + "\n";
    // A piece boundary inside a line: the remainder is read as a record of its own.
    std::string split = "1.0 2.0 3";
    // Pads the first record to exactly 99 bytes, so the next piece begins at "4.0" and is read as
    // record 2.
    split += std::string(99 - split.size(), ' ');
    split += "4.0 5.0 6\n";
    dir.Write("worldmap.txt", padded + split + "7.0 8.0 9\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(store->database.coastlinePoints[0], (GeoPoint{126500000, 37500000}));
    EXPECT_EQ(store->database.coastlinePens[1], 3);
    EXPECT_EQ(store->database.coastlinePens[2], 6);
    EXPECT_EQ(store->database.coastlinePoints[2], (GeoPoint{4000000, 5000000}));
    // The line after the split line lands at index 3, so its pen 9 shows the split produced
    // exactly two entries.
    EXPECT_EQ(store->database.coastlinePens[3], 9);
    EXPECT_EQ(store->database.coastlinePoints[4], GeoPoint{});
}

TEST_F(LoaderTest, NavaidsByTypeWithTrimmedIdentifiersAndFrequenciesAsRead)
{
    // NavaidRecordLine places each field in fixed columns. Identifiers are trimmed (" AB" becomes
    // "AB"), while frequencies keep all six columns with their blanks. Only exact "VORD" and "NDB
    // " type columns are accepted. The overlong record keeps its first 61 columns and replaces the
    // "H" and line end with extra text, so fields are still read by column position. LAST ends
    // with LF alone.
    dir.Write("nav/wpNavAID.txt",
              ";" + std::string(120, '-') + "\r\n" +  // a comment longer than 80 characters
              NavaidRecordLine("SEL", "VORD", "37.412222", "126.928889", "113.60", "\r\n") +
              NavaidRecordLine(" AB", "NDB ", "-33.946111", "151.177222", "  415 ", "\r\n") +
              NavaidRecordLine("XYZ", "VOR ", "1.0", "2.0", "110.00", "\r\n") +   // VOR without DME: skipped
              NavaidRecordLine("DM", "DME ", "1.0", "2.0", "110.00", "\r\n") +    // other type: skipped
              NavaidRecordLine("LOW", "vord", "1.0", "2.0", "110.00", "\r\n") +   // types compare exactly
              NavaidRecordLine("BAD", "VORD", "", "2.0", "110.00", "\r\n") +      // no latitude: skipped
              "SHORT LINE              ABC  VORD  37.0\r\n" +                       // cut short: skipped
              NavaidRecordLine("KAE", "NDB ", "37.0", "127.0", "  300 ").substr(0, 61) +
              "   trailing columns\r\n" +                                         // over-long: fields stand
              NavaidRecordLine("LAST", "VORD", "-37.5", "-129.2", "117.00"));      // no CR
    ASSERT_TRUE(Load());

    // VORD records go to the VOR table and NDB records to the NDB table, each in file order. Index
    // 1 is LAST because every line between them was rejected.
    EXPECT_EQ(store->database.vorIdents[0], "SEL");
    EXPECT_EQ(store->database.vorPositions[0], (GeoPoint{126928889, 37412222}));
    EXPECT_EQ(store->database.vorFrequencies[0], "113.60");
    EXPECT_EQ(store->database.vorIdents[1], "LAST");
    // -129.2 truncates toward zero to -129199999; -37.5 scales exactly.
    EXPECT_EQ(store->database.vorPositions[1], (GeoPoint{-129199999, -37500000}));
    EXPECT_EQ(store->database.vorFrequencies[1], "117.00");
    EXPECT_EQ(store->database.vorIdents[2], "");

    EXPECT_EQ(store->database.ndbIdents[0], "AB");
    EXPECT_EQ(store->database.ndbPositions[0], (GeoPoint{151177222, -33946111}));
    // The frequency is stored as the raw column text, leading and trailing blanks included.
    EXPECT_EQ(store->database.ndbFrequencies[0], "  415 ");
    EXPECT_EQ(store->database.ndbIdents[1], "KAE");
    EXPECT_EQ(store->database.ndbFrequencies[1], "  300 ");
    EXPECT_EQ(store->database.ndbIdents[2], "");
}

TEST_F(LoaderTest, EmptyNavaidFileLeavesBothTablesEmpty)
{
    // A zero-byte file, not even a comment line: both navaid tables must stay empty.
    dir.Write("nav/wpNavAID.txt", "");
    ASSERT_TRUE(Load());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store->database.vorIdents[i], "");
        EXPECT_EQ(store->database.ndbIdents[i], "");
        EXPECT_EQ(store->database.vorPositions[i], GeoPoint{});
        EXPECT_EQ(store->database.ndbPositions[i], GeoPoint{});
    }
}

TEST_F(LoaderTest, ReadsPathsAndResetsTheViewBeforeLoading)
{
    // Sets view and plan fields to nonzero values so the test can show that loading resets them.
    // Zoom resets to 1, while the other fields reset to 0.
    store->view.zoom = 64;
    store->view.panX = store->view.panY = 5;
    store->view.dragAnchorX = store->view.dragAnchorY = 6;
    store->plan.departureOutlineCount = 8;
    store->plan.departureIlsCount = 3;
    store->plan.arrivalOutlineCount = 4;
    store->plan.arrivalIlsCount = 6;
    ASSERT_TRUE(Load());
    EXPECT_EQ(store->database.navDataPath, navDir);
    EXPECT_EQ(store->database.sidStarsPath, dir.str() + "/sid");
    EXPECT_EQ(store->view.zoom, 1);
    EXPECT_EQ(store->view.panX, 0);
    EXPECT_EQ(store->view.panY, 0);
    EXPECT_EQ(store->view.dragAnchorX, 0);
    EXPECT_EQ(store->view.dragAnchorY, 0);
    EXPECT_EQ(store->plan.departureOutlineCount, 0);
    EXPECT_EQ(store->plan.departureIlsCount, 0);
    EXPECT_EQ(store->plan.arrivalOutlineCount, 0);
    EXPECT_EQ(store->plan.arrivalIlsCount, 0);
    // A successful load requests no exit.
    EXPECT_TRUE(services.exitStatuses.empty());
    // The runway cache did not exist yet: its own message, then the file.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], testing::kCacheMissingCp949);
    // With only a comment line in the runway file, the Corvane.dat written still comes to 688,050
    // bytes.
    EXPECT_EQ(dir.Read("Corvane.dat").size(), 688'050u);
}

TEST_F(LoaderTest, EachMissingFileEndsTheProgramWithItsMessage)
{
    // Rows follow the order in which the loader opens the files, so the checks at the end can tell
    // which tables were filled before it stopped.
    struct Row {
        const char* file;       // relative to the working directory
        const char* shownPath;  // as it appears in the message
        std::string_view suffix;
    } rows[] = {
        {"Corvane.ini", "Corvane.ini", testing::kIniMissingSuffixCp949},
        {"worldmap.txt", "worldmap.txt", testing::kDataFileMissingSuffixCp949},
        {"nav/airports.dat", "nav/airports.dat", testing::kDataFileMissingSuffixCp949},
        {"nav/wpNavRTE.txt", "nav/wpNavRTE.txt", testing::kDataFileMissingSuffixCp949},
        {"nav/wpNavAID.txt", "nav/wpNavAID.txt", testing::kDataFileMissingSuffixCp949},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        SetUp();
        services.messages.clear();
        services.exitStatuses.clear();
        // A fresh store keeps entries from the previous row from satisfying this row's checks.
        store = std::make_unique<NavigationStore>();
        // Each data file gets one record, so a filled first entry shows that the file was read.
        dir.Write("worldmap.txt", "126.5 37.5 1\n");
        dir.Write("nav/airports.dat", "RKSS 37.558311 126.790586\n");
        dir.Write("nav/wpNavRTE.txt", "A1 1 SEL 37.412222 126.928889\n");
        std::filesystem::remove(dir.path() / row.file);

        EXPECT_FALSE(Load());
        ASSERT_EQ(services.messages.size(), 1u);
        // The message is the full path followed by the suffix, in the legacy code page.
        EXPECT_EQ(services.messages[0], dir.str() + "/" + row.shownPath + std::string(row.suffix));
        // The exit status 255 is asked for through the services, so the test process keeps
        // running.
        EXPECT_EQ(services.exitStatuses, std::vector<int>{255});
        // A failed load leaves no cache file behind.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "Corvane.dat"));
        // Loading stopped at the missing file.
        const std::string file = row.file;
        // The coastline is filled only when both the configuration and worldmap.txt were read.
        // Airports need airports.dat too. Airways are filled only when the navaid file is the one
        // missing, so airways are read before navaids.
        EXPECT_EQ(store->database.coastlinePens[0], file == "Corvane.ini" || file == "worldmap.txt" ? 0 : 1);
        EXPECT_EQ(store->database.airportIcaos[0].empty(),
                  file == "Corvane.ini" || file == "worldmap.txt" || file == "nav/airports.dat");
        EXPECT_EQ(store->database.airwayNames[0].empty(), file != "nav/wpNavAID.txt");
    }
}

TEST_F(LoaderTest, MissingPathKeysLookInTheRootFolder)
{
    // NavData under [OTHER] is not taken, so both path fields stay empty.
    dir.Write("Corvane.ini", "[OTHER]\nNavData=" + navDir + "\n");
    EXPECT_FALSE(Load());
    EXPECT_EQ(store->database.navDataPath, "");
    EXPECT_EQ(store->database.sidStarsPath, "");
    // The configuration is named as the fault first, then the file tried.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0], dir.str() + "/Corvane.ini" + Utf8ToCp949(ui::kIniWithoutDataFolderSuffix));
    // With an empty data folder the loader looks for "/" plus the file name. worldmap.txt, in the
    // working directory, loads first, so airports.dat is the first file it cannot find.
    EXPECT_EQ(services.messages[1], "/airports.dat" + std::string(testing::kDataFileMissingSuffixCp949));
    EXPECT_EQ(services.exitStatuses, std::vector<int>{255});
}

// Configurations that read but name no data folder: each says so before the
// described message about the file the program tried.
TEST_F(LoaderTest, ConfigurationWithoutDataFolderIsNamedAsTheFault)
{
    // A UTF-16 little-endian byte order mark and "[PATH]\r\n" in two-byte units: 2 + 8 × 2 = 18
    // bytes. The length argument keeps the embedded NULs that a plain literal would end at.
    const std::string utf16 = std::string("\xFF\xFE[\0P\0A\0T\0H\0]\0\r\0\n\0", 18);
    // Four configurations, none of which gives a data folder: an empty file, UTF-16 text, CR-only
    // line ends and stray bytes.
    for (const std::string& ini : {std::string(), utf16, "[PATH]\rNavData=" + navDir + "\r",
                                    std::string("\x01\x7F\xFE garbage ==== ]]]")}) {
        SetUp();
        services.messages.clear();
        services.exitStatuses.clear();
        dir.Write("Corvane.ini", ini);
        EXPECT_FALSE(Load());
        ASSERT_EQ(services.messages.size(), 2u);
        EXPECT_EQ(services.messages[0],
                  dir.str() + "/Corvane.ini" + Utf8ToCp949(ui::kIniWithoutDataFolderSuffix));
        EXPECT_EQ(services.messages[1], "/airports.dat" + std::string(testing::kDataFileMissingSuffixCp949));
        EXPECT_EQ(services.exitStatuses, std::vector<int>{255});
    }
}

// A file that opens but cannot be read (a folder, or a link to
// /proc/self/mem, which answers EIO) once ended the program with an
// uncaught exception; it is a missing file now, with that message.
TEST_F(LoaderTest, FileThatCannotBeReadEndsAsAMissingOneDoes)
{
    struct Row {
        const char* file;
        std::string_view suffix;
    } rows[] = {
        {"Corvane.ini", testing::kIniMissingSuffixCp949},      {"worldmap.txt", testing::kDataFileMissingSuffixCp949},
        {"nav/airports.dat", testing::kDataFileMissingSuffixCp949}, {"nav/wpNavRTE.txt", testing::kDataFileMissingSuffixCp949},
        {"nav/wpNavAID.txt", testing::kDataFileMissingSuffixCp949},
    };
    for (const bool folder : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.file) + (folder ? " as a folder" : " giving EIO"));
            SetUp();
            services.messages.clear();
            services.exitStatuses.clear();
            store = std::make_unique<NavigationStore>();
            // The regular file written by SetUp has to go first, since neither a folder nor a link
            // can be created over it.
            std::filesystem::remove(dir.path() / row.file);
            if (folder)
                std::filesystem::create_directories(dir.path() / row.file);
            else
                std::filesystem::create_symlink("/proc/self/mem", dir.path() / row.file);

            EXPECT_FALSE(Load());
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], dir.str() + "/" + row.file + std::string(row.suffix));
            EXPECT_EQ(services.exitStatuses, std::vector<int>{255});
            // Removes the folder or the link itself, not the link's target, so the next row's
            // SetUp can write a regular file at this path.
            std::filesystem::remove_all(dir.path() / row.file);
        }
    }
}

TEST_F(LoaderTest, NulInsideTheDataFolderValueNamesNoFolder)
{
    // "nav\0junk" must not read nav/ (nor a folder named "nav" as a file).
    dir.Write("Corvane.ini", std::string("[PATH]\r\nNavData=") + navDir + std::string("\0junk\r\n", 7));
    EXPECT_FALSE(Load());
    ASSERT_EQ(services.messages.size(), 1u);
    // The value counts as a folder, so there is no configuration message, only the missing-file
    // one. That path keeps the NUL and "junk" before "/airports.dat", 18 bytes in all.
    EXPECT_EQ(services.messages[0], navDir + std::string("\0junk/airports.dat", 18) +
                                        std::string(testing::kDataFileMissingSuffixCp949));
    EXPECT_EQ(services.exitStatuses, std::vector<int>{255});
}

TEST_F(LoaderTest, AiracIdentificationWithItsDefaultAndBufferSize)
{
    // The second argument acts as a buffer size holding one byte for the terminator: 6 yields the
    // five characters "AIRAC" and 50 yields up to 49.
    EXPECT_EQ(ReadAiracIdentification(navDir, 50), "AIRAC 2413");
    EXPECT_EQ(ReadAiracIdentification(navDir, 6), "AIRAC");

    dir.Write("nav/fmc_ident.txt", "[Ident]\nNavData=" + std::string(70, 'x') + "\n");
    // A 70-character value is cut to 49 characters in a 50-byte buffer and kept whole in an
    // 80-byte one.
    EXPECT_EQ(ReadAiracIdentification(navDir, 50), std::string(49, 'x'));
    EXPECT_EQ(ReadAiracIdentification(navDir, 80), std::string(70, 'x'));

    dir.Write("nav/fmc_ident.txt", "[Ident]\nOther=1\n");
    // A missing key and a missing file both give the fixed no-identification text.
    EXPECT_EQ(ReadAiracIdentification(navDir, 50), testing::kNoIdentificationCp949);
    std::filesystem::remove(dir.path() / "nav/fmc_ident.txt");
    EXPECT_EQ(ReadAiracIdentification(navDir, 50), testing::kNoIdentificationCp949);
}

TEST_F(LoaderTest, NumbersReadTheSameUnderAGermanLocale)
{
    dir.Write("worldmap.txt", "126.4505166 37.5 1\n");
    dir.Write("nav/airports.dat", "RKSS 37.558311 126.790586\n");
    dir.Write("nav/wpNavRTE.txt", "A1 3 ABCDE 35.1 129.2\n");
    dir.Write("nav/wpNavAID.txt", NavaidRecordLine("SEL", "VORD", "37.412222", "126.928889", "113.60"));
    dir.Write("nav/wpNavAPT.txt", testing::RunwayRecordLine("RKSS", "14", "L", "37.5", "126.5", "110") +
                                       testing::RunwayRecordLine("RKSS", "32", "R", "37.4", "126.6", "000"));

    // The string returned by setlocale can be overwritten by the next setlocale call, so it is
    // copied before the locale is changed.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    const bool loaded = Load();
    // The locale is restored before any ASSERT can return early, so a failure does not leave later
    // tests reading numbers under a German locale.
    std::setlocale(LC_ALL, saved.c_str());

    ASSERT_TRUE(loaded);
    EXPECT_EQ(store->database.coastlinePoints[0], (GeoPoint{126450517, 37500000}));
    EXPECT_EQ(store->database.airportPositions[0], (GeoPoint{126790586, 37558311}));
    EXPECT_EQ(store->database.airwayFixPositions[0], (GeoPoint{129199999, 35100000}));
    EXPECT_EQ(store->database.vorPositions[0], (GeoPoint{126928889, 37412222}));
    // The German locale uses a comma as the decimal separator; these two checks show the runway
    // file's dotted values are read the same way.
    EXPECT_EQ(store->database.cachedOutlines[0].corners[0], (GeoPoint{126499681, 37499681}));  // the runway file too
    // The label joins runway number and letter, then longitude and latitude in millionths.
    EXPECT_EQ(store->plan.runwayEndLabels[0], "14L 126500000 , 37500000");
}

// Every table of two loaded databases, entry by entry.
void ExpectSameTables(const NavigationDatabase& a, const NavigationDatabase& b)
{
    // Each check compares a whole table at once, so a failure names the table but not the entry.
    EXPECT_TRUE(a.coastlinePens == b.coastlinePens);
    EXPECT_TRUE(a.coastlinePoints == b.coastlinePoints);
    EXPECT_TRUE(a.airwaySequence == b.airwaySequence);
    EXPECT_TRUE(a.airwayNames == b.airwayNames);
    EXPECT_TRUE(a.airwayFixNames == b.airwayFixNames);
    EXPECT_TRUE(a.airwayFixPositions == b.airwayFixPositions);
    EXPECT_TRUE(a.airportPositions == b.airportPositions);
    EXPECT_TRUE(a.airportIcaos == b.airportIcaos);
    EXPECT_TRUE(a.cachedOutlines == b.cachedOutlines);
    EXPECT_TRUE(a.cachedIlsTriangles == b.cachedIlsTriangles);
    EXPECT_TRUE(a.ndbPositions == b.ndbPositions);
    EXPECT_TRUE(a.vorPositions == b.vorPositions);
    EXPECT_TRUE(a.ndbFrequencies == b.ndbFrequencies);
    EXPECT_TRUE(a.vorFrequencies == b.vorFrequencies);
    EXPECT_TRUE(a.ndbIdents == b.ndbIdents);
    EXPECT_TRUE(a.vorIdents == b.vorIdents);
}

// The loader cuts lines in the file's own bytes. Files with every oddity of
// text mode must load exactly as the text TextReader makes of them (the
// former way of reading), written back with CR LF line ends, which any
// reader reads alike: the same tables, entry for entry.
TEST_F(LoaderTest, OddBytesLoadAsTheTextModeCopyOfTheFile)
{
    using namespace std::string_literals;
    // After the lone CR joins this text to "128.0 36.0 0\r", 13 bytes come before it, 115 in all
    // before "128.5". The first 99-byte piece therefore ends among the blanks, and "128.5 38.5 0"
    // becomes record 3.
    const std::string longRecord = "127.5 37.5 1" + std::string(90, ' ') + "128.5 38.5 0";  // cut at 99 bytes
    // Airports: a NUL inside a code is kept, and the Ctrl+Z after RKPC ends the file, so RKPK is
    // never read. Airways: the lone CR puts SAKUN on PULAN's line, and HAMAZ has no final line
    // end.
    const std::vector<std::pair<std::string, std::string>> files{
        {"worldmap.txt", "126.5 37.5 1\n\n127.5 36.5 1\r\n\r\n128.0 36.0 0\r" + longRecord +
                             "\r\r\n129 35 1\r\n130 34 1"},  // a lone CR joins two lines; no final line feed
        {"nav/airports.dat", "; ICAO\r\nRKSS 37.5 126.7\r\n\r\nRK\xb9\xf6 37.4 126.4\r\r\n"
                             "AB\0C 1.0 2.0\r\nRKPC 33.5 126.5\x1a\r\nRKPK 35.1 128.9\r\n"s},  // Ctrl+Z ends the file
        {"nav/wpNavRTE.txt", "Y711 1 KAMSO 37.1 127.2\r\nY711 2 PULAN 37.0 128.0\rY711 3 SAKUN 37.5 130.0\n"
                             "\r\n;comment\r\nY722 1 HAMAZ 34.8 138.5"},
        {"nav/wpNavAID.txt", NavaidRecordLine("SEL", "VORD", "37.41", "126.92", "113.60", "\r\r\n") +
                             NavaidRecordLine("AB", "NDB ", "-33.9", "151.1", "  415 ", "\n") + "\r\n\n" +
                             NavaidRecordLine("KAE", "NDB ", "37.0", "127.0", "  300 ", "\r\n") +
                             NavaidRecordLine("LAST", "VORD", "-37.5", "-129.2", "117.00", "")},
    };
    for (const auto& [name, bytes] : files)
        dir.Write(name, bytes);
    ASSERT_TRUE(Load());

    testing::TempDir folded;
    for (const auto& [name, bytes] : files) {
        // FromWindowsTextMode gives the text as text-mode reading would; each LF then becomes CR
        // LF, a form both ways of reading agree on.
        std::string text = FromWindowsTextMode(bytes);
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        folded.Write(name, crlf);
    }
    // The reference directory still needs the runway and identification files for its load to
    // succeed.
    folded.Write("nav/wpNavAPT.txt", "; runways\n");
    folded.Write("nav/fmc_ident.txt", "[Ident]\r\nNavData=AIRAC 2413\r\n");
    // No SIDSTARS key is given; sidStarsPath is not among the compared tables.
    folded.Write("Corvane.ini", "[PATH]\r\nNavData=" + folded.str() + "/nav\r\n");
    testing::FakeServices foldedServices;
    foldedServices.workingDirectory = folded.str();
    auto reference = std::make_unique<NavigationStore>();
    ASSERT_TRUE(LoadNavigationData(*reference, foldedServices));

    ExpectSameTables(store->database, reference->database);
    // And the files did hold what the oddities are about.
    EXPECT_EQ(store->database.airportIcaos[1], "RK\xb9\xf6");
    EXPECT_EQ(store->database.airportIcaos[3], "RKPC");
    EXPECT_EQ(store->database.airportIcaos[4], "");
    // The s literal keeps the NUL, so the comparison covers all four bytes.
    EXPECT_EQ(store->database.airportIcaos[2], "AB\0C"s);
    EXPECT_EQ(store->database.airwayFixNames[1], "PULAN");
    EXPECT_EQ(store->database.airwayFixNames[2], "HAMAZ");  // SAKUN went with PULAN's line
    EXPECT_EQ(store->database.vorIdents[0], "SEL");
    EXPECT_EQ(store->database.vorIdents[1], "LAST");
    EXPECT_EQ(store->database.ndbIdents[1], "KAE");
    EXPECT_EQ(store->database.coastlinePens[2], 0);
    EXPECT_EQ(store->database.coastlinePoints[3], (GeoPoint{128500000, 38500000}));  // the piece after the cut
    EXPECT_EQ(store->database.coastlinePoints[5], (GeoPoint{130000000, 34000000}));
}

// No table may be filled past its capacity, whatever the file holds.
TEST_F(LoaderTest, TablesStopAtTheirCapacities)
{
    constexpr std::size_t kCoastExtra = 3;
    std::string coast;
    for (std::size_t i = 0; i < NavigationDatabase::kCoastlineCapacity + kCoastExtra; ++i)
        coast += std::to_string(1 + i % 100) + " 2 " + std::to_string(i + 1) + "\n";
    dir.Write("worldmap.txt", coast);

    std::string airports;
    for (std::size_t i = 0; i < NavigationDatabase::kAirportCapacity + 2; ++i)
        airports += "A" + std::to_string(i % 1000) + " 1.0 " + std::to_string(i % 170) + ".5\n";
    dir.Write("nav/airports.dat", airports);

    std::string airways;
    for (std::size_t i = 0; i < NavigationDatabase::kAirwayCapacity + 2; ++i)
        airways += "W1 " + std::to_string(i + 1) + " F 1.0 2.0\n";
    dir.Write("nav/wpNavRTE.txt", airways);

    std::string navaids;
    // i % 10000 keeps identifiers within the five identifier columns.
    for (std::size_t i = 0; i < NavigationDatabase::kVorCapacity + 2; ++i)
        navaids += NavaidRecordLine("V" + std::to_string(i % 10000), "VORD", "1.0", "2.0", "110.00");
    // NDB records follow the surplus VOR records, so a filled NDB table shows that a full VOR
    // table does not stop the rest of the file from being read.
    for (std::size_t i = 0; i < NavigationDatabase::kNdbCapacity + 2; ++i)
        navaids += NavaidRecordLine("N" + std::to_string(i % 10000), "NDB ", "1.0", "2.0", "  300 ");
    dir.Write("nav/wpNavAID.txt", navaids);

    ASSERT_TRUE(Load());
    const std::size_t lastCoast = NavigationDatabase::kCoastlineCapacity - 1;
    EXPECT_EQ(store->database.coastlinePens[lastCoast], static_cast<int32_t>(lastCoast + 1));
    EXPECT_EQ(store->database.coastlinePoints[lastCoast], (GeoPoint{static_cast<int32_t>((1 + lastCoast % 100) * 1000000), 2000000}));
    // What lies right after the coastline tables is untouched.
    EXPECT_EQ(store->database.coastlinePoints[0], (GeoPoint{1000000, 2000000}));
    EXPECT_EQ(store->database.coastlinePens[0], 1);
    EXPECT_EQ(store->database.airwaySequence[0], 1);
    EXPECT_EQ(store->database.airwaySequence[NavigationDatabase::kAirwayCapacity - 1],
              static_cast<int32_t>(NavigationDatabase::kAirwayCapacity));
    EXPECT_EQ(store->database.airportIcaos[NavigationDatabase::kAirportCapacity - 1], "A999");
    EXPECT_EQ(store->database.airportIcaos[0], "A0");
    EXPECT_EQ(store->database.vorIdents[NavigationDatabase::kVorCapacity - 1], "V3999");
    EXPECT_EQ(store->database.ndbIdents[NavigationDatabase::kNdbCapacity - 1], "N7999");
    // N0 at index 0 shows the NDB table started from the file's first NDB record, even though it
    // came after the surplus VOR records.
    EXPECT_EQ(store->database.ndbIdents[0], "N0");
}

}  // namespace
}  // namespace corvane
