/*
 * Pins down the readers that the nav data loaders use: TextReader's text-mode lines, CScan's
 * width-limited fields and locale-free numbers, LeadingInt, ReadProfileString, JoinPath and the
 * CP949 conversions. Each test feeds in bytes held in memory or a temporary file and compares
 * exact results, so truncation to a buffer size and input that ends early are checked to the byte.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "navdata/CScan.h"
#include "navdata/Cp949.h"
#include "navdata/ProfileReader.h"
#include "navdata/TextReader.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

TEST(TextReader, ReadsCrLfAsLfAndStopsAtCtrlZ)
{
    // Ctrl+Z (0x1A) ends the input, so "tail" is never returned and the third call fails.
    auto reader = TextReader::FromBytes("ab\r\ncd\rx\r\n\x1atail");
    std::string line;
    ASSERT_TRUE(reader.GetLine(line, 100));
    EXPECT_EQ(line, "ab\n");
    ASSERT_TRUE(reader.GetLine(line, 100));
    EXPECT_EQ(line, "cd\rx\n");  // a lone CR stays, as in text mode
    EXPECT_FALSE(reader.GetLine(line, 100));
}

TEST(TextReader, LongLineContinuesAsNextPiece)
{
    auto reader = TextReader::FromBytes("abcdef\n");
    std::string line;
    // A buffer of 4 holds only 3 bytes, so "abcdef\n" comes back as "abc", then "def", then the
    // line feed on its own.
    ASSERT_TRUE(reader.GetLine(line, 4));
    EXPECT_EQ(line, "abc");
    ASSERT_TRUE(reader.GetLine(line, 4));
    EXPECT_EQ(line, "def");
    ASSERT_TRUE(reader.GetLine(line, 4));
    EXPECT_EQ(line, "\n");
    EXPECT_FALSE(reader.GetLine(line, 4));
    EXPECT_EQ(reader.Get(), -1);
}

TEST(CScan, WidthLimitedCodeEndsBeforeMinusSign)
{
    CScan scan("NZSP-89.981978-142.258353\n");
    std::string code;
    double lat = 0, lon = 0;
    // Width 4 stops the code at "NZSP" even with no separator, and each Double then stops where
    // the next minus sign begins.
    ASSERT_TRUE(scan.Word(code, 4));
    ASSERT_TRUE(scan.Double(lat));
    ASSERT_TRUE(scan.Double(lon));
    EXPECT_EQ(code, "NZSP");
    EXPECT_DOUBLE_EQ(lat, -89.981978);
    EXPECT_DOUBLE_EQ(lon, -142.258353);
}

TEST(CScan, FailedConversionLeavesOutputAlone)
{
    CScan scan("  abc");
    int32_t i = 7;
    double d = 1.5;
    // Both failed reads leave "abc" in place for Word, and the Word after that fails at end of
    // input.
    EXPECT_FALSE(scan.Int(i));
    EXPECT_FALSE(scan.Double(d));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(d, 1.5);
    std::string word;
    EXPECT_TRUE(scan.Word(word, 9));
    EXPECT_EQ(word, "abc");
    EXPECT_FALSE(scan.Word(word, 9));
}

TEST(CScan, NumbersIgnoreTheUserLocale)
{
    // A German locale writes decimal commas; the data files never do.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale may overwrite the string it returned on its next call, so the name is copied
    // first; the restore at the end still runs after a failed EXPECT, because EXPECT does not
    // leave the test.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    double d = 0;
    CScan scan("+126.4505166 1e+3");
    EXPECT_TRUE(scan.Double(d));
    EXPECT_DOUBLE_EQ(d, 126.4505166);
    EXPECT_TRUE(scan.Double(d));
    EXPECT_DOUBLE_EQ(d, 1000.0);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(LeadingInt, ReadsLikeAtoi)
{
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"090", 90}, {"15L", 15}, {"-12x", -12}, {"ABC", 0}, {"", 0}, {" 7", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(ProfileReader, FollowsPrivateProfileRules)
{
    testing::TempDir dir;
    const std::string ini = dir.Write("Corvane.ini",
                                      "; comment\r\n[other]\r\nNavData=wrong\r\n"
                                      "[ path ]\r\n  navdata =  C:\\Nav Data  \r\nSIDSTARS=\"quoted\"\r\n"
                                      "[PATH]\r\nNavData=second\r\n");
    // Section and key match regardless of case and surrounding blanks, the value loses its outer
    // blanks and quotes, and only the first matching section counts, so "second" is never
    // returned.
    EXPECT_EQ(ReadProfileString(ini, "PATH", "NavData", "", 255), "C:\\Nav Data");
    EXPECT_EQ(ReadProfileString(ini, "Path", "SidStars", "", 255), "quoted");
    EXPECT_EQ(ReadProfileString(ini, "PATH", "Missing", "dflt", 255), "dflt");
    // The size leaves room for a terminator: 5 keeps four characters, and for an absent file a
    // size of 4 cuts the default down to "def".
    EXPECT_EQ(ReadProfileString(ini, "PATH", "NavData", "", 5), "C:\\N");
    EXPECT_EQ(ReadProfileString(dir.str() + "/absent.ini", "PATH", "NavData", "default", 4), "def");
}

TEST(JoinPath, AcceptsBackslashFoldersAndKeepsEmptyFolderAtRoot)
{
    EXPECT_EQ(JoinPath("C:\\nav\\", "a.txt"), "C:/nav/a.txt");
    EXPECT_EQ(JoinPath("/data/nav", "a.txt"), "/data/nav/a.txt");
    EXPECT_EQ(JoinPath("", "a.txt"), "/a.txt");
}

TEST(Cp949, RoundTripsHangulIncludingCharactersOutsideEucKr)
{
    const std::string utf8 = "버젼 정보가 없음 똠방각하";  // 똠 is outside EUC-KR
    const std::string cp949 = Utf8ToCp949(utf8);
    // 25 = 11 × 2 + 3, so the syllable outside EUC-KR also takes two bytes.
    EXPECT_EQ(cp949.size(), 25u);  // 11 syllables of two bytes, 3 blanks
    EXPECT_EQ(Cp949ToUtf8(cp949), utf8);
    EXPECT_EQ(Cp949ToUtf8("RKSI"), "RKSI");
    EXPECT_EQ(Cp949ToUtf8("\xB0"), "\xEF\xBF\xBD");  // truncated lead byte
    EXPECT_EQ(Utf8ToCp949("A\xF0\x9F\x98\x80" "B"), "A?B");
}

}  // namespace
}  // namespace corvane
