/*
 * Checks the profile helpers that store the NavData folder, and the check for missing data files.
 * Each round-trip case writes a value into an existing profile text with ProfileValueText and
 * WithProfileValue. It then reads the value back with ReadProfileString, the start-up reader, and
 * compares the other keys with what that reader found before the edit. The remaining tests pin
 * down which values are refused, how the edited text looks line by line, and which paths
 * MissingDataFiles names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navdata/DataFolders.h"
#include "navdata/NavigationStore.h"
#include "navdata/ProfileReader.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

// The database's path capacity serves as the reader's buffer size, so the length limit checked
// below is the one a loaded path must fit.
constexpr std::size_t kBuffer = NavigationDatabase::kPathCapacity;

// A value written with ProfileValueText and WithProfileValue is what the
// start-up reader reads back, whatever the file held before.
struct RoundTripCase {
    const char* name;
    std::string before;  // Corvane.ini as it was
    std::string value;
};

class ProfileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileRoundTrip, ReaderGivesBackTheValueAndTheOtherKeys)
{
    const RoundTripCase& c = GetParam();
    testing::TempDir dir;
    const std::string beforePath = dir.Write("before.ini", c.before);
    // These are read before the edit, so cases where a key was absent or duplicated compare with
    // what the reader itself gives, not with a fixed value.
    const std::string sidStarsBefore = ReadProfileString(beforePath, "PATH", "SIDSTARS", "", kBuffer);
    const std::string otherBefore = ReadProfileString(beforePath, "Other", "Key", "-", kBuffer);

    const auto text = ProfileValueText(c.value, kBuffer);
    // Every case value is one ProfileValueText accepts; refused values are tested separately
    // below.
    ASSERT_TRUE(text.has_value());
    const std::string path = dir.Write("Corvane.ini", WithProfileValue(c.before, "PATH", "NavData", *text));
    EXPECT_EQ(ReadProfileString(path, "PATH", "NavData", "", kBuffer), c.value);
    EXPECT_EQ(ReadProfileString(path, "PATH", "SIDSTARS", "", kBuffer), sidStarsBefore);
    EXPECT_EQ(ReadProfileString(path, "Other", "Key", "-", kBuffer), otherBefore);
}



INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRoundTrip,
    ::testing::Values(
        RoundTripCase{"SampleFile", "[PATH]\r\nNavData=NavData\r\nSIDSTARS=SIDSTARS\r\n", "/data/pmdg/NavData"},
        RoundTripCase{"EmptyFile", "", "/data/NavData"},
        RoundTripCase{"NoPathSection", "[Other]\nKey=1\n", "/data/NavData"},
        RoundTripCase{"KeyMissingInSection", "[PATH]\r\nSIDSTARS=S\r\n\r\n[Other]\r\nKey=2\r\n", "/n"},
        RoundTripCase{"CaseAndBlanks", "[ path ]\n  navdata  =  old \nSIDSTARS=x\n", "/new"},
        RoundTripCase{"SecondSectionHoldsKey", "[PATH]\nSIDSTARS=a\n[Other]\nKey=3\n[Path]\nNavData=old\n", "/x"},
        RoundTripCase{"DuplicateKeyFirstWins", "[PATH]\nNavData=first\nNavData=second\n", "/third"},
        RoundTripCase{"NoFinalLineEnd", "[PATH]\r\nSIDSTARS=S", "/y"},
        RoundTripCase{"LeadingAndTrailingBlanks", "[PATH]\n", "  /folder with blanks  "},
        RoundTripCase{"WrappedInQuotes", "[PATH]\n", "\"/quoted\""},
        RoundTripCase{"SingleQuotes", "[PATH]\n", "'/a'"},
        RoundTripCase{"EqualsAndSemicolon", "[PATH]\n", "/a=b;c"},
        RoundTripCase{"Empty", "[PATH]\nNavData=x\n", ""},
        RoundTripCase{"Utf8FolderName", "[PATH]\n", "/home/\xea\xb9\x80/\xed\x95\xad\xeb\xb2\x95"},
        RoundTripCase{"LongestThatFits", "[PATH]\n", "/" + std::string(253, 'a')}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.name); });

TEST(ProfileValueText, RefusesWhatNoIniLineCarries)
{
    EXPECT_FALSE(ProfileValueText("/a\nb", kBuffer));
    EXPECT_FALSE(ProfileValueText("/a\rb", kBuffer));
    EXPECT_FALSE(ProfileValueText(std::string("/a\0b", 4), kBuffer));
    // The reader cuts at 254 bytes: a longer folder would be another one.
    EXPECT_FALSE(ProfileValueText("/" + std::string(254, 'a'), kBuffer));
    EXPECT_EQ(ProfileValueText("/plain", kBuffer), "/plain");
    // A value with a leading blank comes back wrapped in double quotes, which lets the round trip
    // above return its blanks unchanged.
    EXPECT_EQ(ProfileValueText(" x", kBuffer), "\" x\"");
}

TEST(WithProfileValue, ChangesOnlyTheOneLine)
{
    // An existing line is replaced in place, keeping its CRLF end and the comment line above the
    // section.
    EXPECT_EQ(WithProfileValue("; mine\r\n[PATH]\r\nNavData=NavData\r\nSIDSTARS=SIDSTARS\r\n", "PATH", "NavData", "/n"),
              "; mine\r\n[PATH]\r\nNavData=/n\r\nSIDSTARS=SIDSTARS\r\n");
    // A missing key goes after the section's last line and before its blank line, using that
    // text's LF ends.
    EXPECT_EQ(WithProfileValue("[PATH]\nSIDSTARS=S\n\n[Other]\nKey=2\n", "PATH", "NavData", "/n"),
              "[PATH]\nSIDSTARS=S\nNavData=/n\n\n[Other]\nKey=2\n");
    // An empty text gets a new section with CRLF line ends.
    EXPECT_EQ(WithProfileValue("", "PATH", "NavData", "/n"), "[PATH]\r\nNavData=/n\r\n");
}

TEST(MissingDataFiles, NamesEachMissingFileAsTheLoaderJoinsIt)
{
    testing::TempDir dir;
    const std::string nav = (dir.path() / "nav").string();
    const std::string sid = (dir.path() / "sid").string();
    dir.Write("nav/airports.dat", "");
    dir.Write("nav/wpNavAID.txt", "");
    // Each missing nav file is named as nav + "/" + its name, in the order shown, and a missing
    // SID folder as sid + "/".
    EXPECT_EQ(MissingDataFiles(nav, sid),
              (std::vector<std::string>{nav + "/wpNavRTE.txt", nav + "/wpNavAPT.txt", sid + "/"}));

    dir.Write("nav/wpNavRTE.txt", "");
    dir.Write("nav/wpNavAPT.txt", "");
    dir.Write("sid/README", "");
    // A SID folder holding only README is still reported as lacking its <ICAO>.txt files; one
    // RKSI.txt is enough to clear it.
    EXPECT_EQ(MissingDataFiles(nav, sid), (std::vector<std::string>{sid + "/<ICAO>.txt"}));

    dir.Write("sid/RKSI.txt", "");
    EXPECT_TRUE(MissingDataFiles(nav, sid).empty());
    // The loader accepts backslashes as separators; so does the check.
    EXPECT_TRUE(MissingDataFiles(dir.str() + "\\nav", dir.str() + "\\sid").empty());
}

}  // namespace
}  // namespace corvane
