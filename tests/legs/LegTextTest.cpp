/*
 * Tests the legText formatters: positions as hemisphere, degrees and decimal minutes; courses,
 * times, variation and distance; and the text, CSV and JSON renderings of a LegTable. It covers
 * carry on rounding, quoting of odd names, independence from the C locale, and the header and
 * totals of an empty table.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "legs/LegText.h"
#include "tests/export/ExportFixtures.h"

namespace corvane {
namespace {

TEST(LegText, PositionsInDegreesAndDecimalMinutes)
{
    struct Case {
        GeoPoint p;
        const char* text;
    };
    // Rounding to one decimal of a minute can carry into the degrees. 59.99950 degrees is 59°
    // 59.97', which prints as 60 00.0. 179.999999 degrees becomes E180 00.0.
    for (const Case c : {Case{{126'450'517, 37'469'075}, "N37 28.1 E126 27.0"},
                         Case{{-3'500'000, -1'250'000}, "S01 15.0 W003 30.0"},
                         Case{{179'999'999, 59'999'500}, "N60 00.0 E180 00.0"},  // 59.97' carries
                         Case{{0, 0}, "N00 00.0 E000 00.0"}}) {
        EXPECT_EQ(legText::Position(c.p), c.text);
    }
}

TEST(LegText, CoursesTimesAndVariation)
{
    // Courses round to whole degrees, and 359.6 rounds to 360, which is shown as 000. Minutes
    // print as h:mm rounded to the minute, so 125.2 gives 2:05. Variation takes W when negative
    // and E when positive, and shows no letter when it rounds to 0.0.
    EXPECT_EQ(legText::Course(359.6), "000");
    EXPECT_EQ(legText::Course(5.4), "005");
    EXPECT_EQ(legText::Course(96.078), "096");
    EXPECT_EQ(legText::Minutes(0), "0:00");
    EXPECT_EQ(legText::Minutes(59.6), "1:00");
    EXPECT_EQ(legText::Minutes(125.2), "2:05");
    EXPECT_EQ(legText::Variation(-8.94), "8.9W");
    EXPECT_EQ(legText::Variation(12.05), "12.1E");
    EXPECT_EQ(legText::Variation(-0.01), "0.0");
    EXPECT_EQ(legText::Distance(654.2784), "654.3");
}

// de_DE uses a decimal comma, so these formatters must not go through the C locale. The saved
// locale name is restored at the end.
TEST(LegText, NumbersIgnoreTheUsersLocale)
{
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string restore = saved ? saved : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(legText::Distance(12.25), "12.2");
    EXPECT_EQ(legText::Fixed(1.5, 3), "1.500");
    std::setlocale(LC_ALL, restore.c_str());
}

TEST(LegText, TableFormatsAgreeOnEveryRow)
{
    testing::Plan plan = testing::FullPlan();
    plan.doc.sidName = "BOP,\"TA";  // a name CSV must quote
    LegOptions options;
    options.decimalYear = 2026.5;
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, options);

    const std::string text = legText::AsText(table);
    const std::string csv = legText::AsCsv(table);
    const std::string json = legText::AsJson(table);
    // Header plus one line a leg, then the totals.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(table.legs.size() + 2));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(table.legs.size() + 1));
    // CSV doubles the embedded quote and wraps the field in quotes. JSON escapes the quote with a
    // backslash.
    EXPECT_NE(csv.find("\"BOP,\"\"TA\""), std::string::npos);
    EXPECT_NE(json.find("\"via\": \"BOP,\\\"TA\""), std::string::npos);
    for (const Leg& leg : table.legs) {
        EXPECT_NE(text.find(legText::Position(leg.position)), std::string::npos) << leg.ident;
        EXPECT_NE(json.find("\"ident\": \"" + leg.ident + "\""), std::string::npos) << leg.ident;
    }
    EXPECT_NE(text.find(legText::TotalsLine(table)), std::string::npos);
    EXPECT_NE(json.find("\"distance_nm\": " + legText::Fixed(table.totals.distanceNm, 2) + ", \"minutes\""),
              std::string::npos);
}

// Even with no legs, the text form prints the header and a zero totals line. The ratio shows as
// "-" in the text form and as null in JSON.
TEST(LegText, EmptyTableStillHasItsHeaderAndTotals)
{
    const LegTable table;
    EXPECT_EQ(legText::AsText(table),
              "#  IDENT  VIA  POSITION  FREQ  DIST  TC  MC  CUM  TIME  ETE\n"
              "TOTAL 0.0 NM  0:00 at 420 KT  DIRECT 0.0 NM  RATIO -\n");
    EXPECT_NE(legText::AsJson(table).find("\"legs\": [],"), std::string::npos);
    EXPECT_NE(legText::AsJson(table).find("\"route_ratio\": null"), std::string::npos);
}

}  // namespace
}  // namespace corvane
