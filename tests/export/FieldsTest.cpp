/*
 * Checks the text helpers used by the export writers. FormatDegrees renders a signed micro-degree
 * count as printf's "%9lf" renders that count divided by a million. PositionLine builds one
 * position line with hemisphere letters from a GeoPoint and a tail, and SplitLegLine cuts a leg's
 * text at blanks into the slots of a LegFields. Table cases pin the edge values, a seeded random
 * sweep compares FormatDegrees with snprintf, and the GermanLocale fixture shows the output keeps
 * its decimal point under a decimal-comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "export/Writers.h"
#include "procedures/LegLine.h"

namespace corvane {
namespace {

struct DegreesCase {
    const char* name;
    int32_t microDegrees;
    const char* text;
};

TEST(FormatDegrees, WidthSignAndDigits)
{
    // Nine characters is a minimum, never a cut: 5'500'000 gets one leading blank as " 5.500000",
    // while -33'940'000 prints all ten characters of "-33.940000". The int32 extremes show the
    // input is only divided by a million, with no clamping to ±180 degrees.
    const DegreesCase cases[] = {
        {"one digit gets a leading blank", 5'500'000, " 5.500000"},
        {"zero", 0, " 0.000000"},
        {"one micro-degree", 1, " 0.000001"},
        {"negative below one degree", -1, "-0.000001"},
        {"negative one digit fills the width", -5'500'000, "-5.500000"},
        {"two digits fill the width", 37'469'075, "37.469075"},
        {"negative two digits are not cut", -33'940'000, "-33.940000"},
        {"hundred degrees and more are not cut", 126'450'517, "126.450517"},
        {"negative hundreds", -179'999'999, "-179.999999"},
        {"just under ten", 9'999'999, " 9.999999"},
        {"ten", 10'000'000, "10.000000"},
        {"largest value", std::numeric_limits<int32_t>::max(), "2147.483647"},
        {"smallest value", std::numeric_limits<int32_t>::min(), "-2147.483648"},
    };
    for (const DegreesCase& c : cases)
        EXPECT_EQ(FormatDegrees(c.microDegrees), c.text) << c.name;
}

// The printf form it replaces, checked over many values in the C locale.
TEST(FormatDegrees, MatchesPrintfInTheCLocale)
{
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    // Each round checks one value from the whole int32 range and one from the ±180-degree band of
    // real positions, and the fixed seed repeats the same 40'000 values on every run.
    std::uniform_int_distribution<int32_t> earth(-180'000'000, 180'000'000);
    for (int k = 0; k < 20'000; ++k) {
        for (const int32_t v : {any(random), earth(random)}) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%9lf", v / 1'000'000.0);
            ASSERT_EQ(FormatDegrees(v), expected) << v;
        }
    }
}

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    // setlocale changes the whole process, so restoring "C" keeps the snprintf reference text of
    // later tests on a decimal point.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, DecimalPointStaysAPoint)
{
    char printed[32];
    std::snprintf(printed, sizeof printed, "%9lf", 5.5);
    // Guards the premise: if snprintf does not print a comma here, the checks below would prove
    // nothing about independence from the locale.
    ASSERT_STREQ(printed, " 5,500000") << "the locale is not really active";

    EXPECT_EQ(FormatDegrees(5'500'000), " 5.500000");
    EXPECT_EQ(FormatDegrees(-126'450'517), "-126.450517");
    EXPECT_EQ(PositionLine({126'450'517, 37'469'075}, " 30"), "1 N 37.469075 E 126.450517 30");
}

struct PositionCase {
    const char* name;
    GeoPoint p;
    const char* tail;
    const char* line;
};

TEST(PositionLine, HemispheresAndTails)
{
    // North is written as "N " and east as " E " with a blank, south as "S" and west as "W"
    // without one, so the blank or minus sign from FormatDegrees follows the letter. A coordinate
    // of exactly zero counts as south or west, so {0, 0} gives "1 S 0.000000W 0.000000 30". The
    // point is {longitude, latitude}, yet latitude is written first.
    const PositionCase cases[] = {
        {"north east, airport", {126'450'517, 37'469'075}, " 30", "1 N 37.469075 E 126.450517 30"},
        {"north east below ten degrees", {5'500'000, 5'500'000}, " 0", "1 N  5.500000 E  5.500000 0"},
        {"zero is south and west", {0, 0}, " 30", "1 S 0.000000W 0.000000 30"},
        {"south west keeps the minus signs", {-70'500'000, -33'940'000}, " 0", "1 S-33.940000W-70.500000 0"},
        {"south west below ten degrees", {-5'500'000, -5'500'000}, " 0", "1 S-5.500000W-5.500000 0"},
        {"just south, east", {179'999'999, -1}, " 0", "1 S-0.000001 E 179.999999 0"},
        {"just north, west", {-1, 1}, " 0", "1 N  0.000001W-0.000001 0"},
        {"west beyond a hundred", {-122'375'000, 37'618'972}, " 30", "1 N 37.618972W-122.375000 30"},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(PositionLine(c.p, c.tail), c.line) << c.name;
}

struct SplitCase {
    const char* name;
    const char* legLine;
    std::vector<std::string> fields;  // the leading slots; all later slots empty
};

TEST(SplitLegLine, FieldsAtEveryBlank)
{
    const SplitCase cases[] = {
        {"one field", "BOPTA", {"BOPTA"}},
        {"empty text", "", {}},
        {"constraint", "ABC 5000 A -1000000 250", {"ABC", "5000", "A", "-1000000", "250"}},
        {"adjacent blanks enclose an empty field", "ABC  5000", {"ABC", "", "5000"}},
        {"trailing blank gives an empty last field", "ABC ", {"ABC", ""}},
        {"leading blank gives an empty name", " ABC", {"", "ABC"}},
        {"hold without altitude",
         "ABC     090 L -1e+006 4 230 -1000000 -1000000",
         {"ABC", "", "", "", "", "090", "L", "-1e+006", "4", "230", "-1000000", "-1000000"}},
        {"twelve fields",
         "ABC 5000 - -1000000 -1000000 270 R 1 -1e+006 230 -1000000 -1000000",
         {"ABC", "5000", "-", "-1000000", "-1000000", "270", "R", "1", "-1e+006", "230", "-1000000", "-1000000"}},
        {"thirteen fields fill every slot",
         "a b c d e f g h i j k l m",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}},
        {"fields past the last slot are dropped",
         "a b c d e f g h i j k l m n o",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}},
    };
    for (const SplitCase& c : cases) {
        LegFields fields;
        // Pre-filling with "stale" shows that each call overwrites every slot, emptying the ones
        // its text does not reach.
        fields.fill("stale");
        SplitLegLine(c.legLine, fields);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::string expected = k < c.fields.size() ? c.fields[k] : "";
            EXPECT_EQ(fields[k], expected) << c.name << ", slot " << k;
        }
    }
}

TEST(SplitLegLine, ShortTextEmptiesTheSlotsOfTheLongOneBefore)
{
    LegFields fields;
    SplitLegLine("ABC 5000 - -1000000 -1000000 270 R 1 -1e+006 230 -1000000 -1000000", fields);
    ASSERT_EQ(fields[6], "R");
    SplitLegLine("XYZ", fields);
    EXPECT_EQ(fields[0], "XYZ");
    for (std::size_t k = 1; k < fields.size(); ++k)
        EXPECT_EQ(fields[k], "") << "slot " << k;
}

}  // namespace
}  // namespace corvane
