/*
 * Tests BuildLegTable, which turns a document, a navigation database and a plan into one row per
 * waypoint. Each row carries its ident, what it is flown via, a frequency, its position, geodesic
 * distance and course, magnetic course, and times. The rows are checked against the waypoint lines
 * of the FS9 plan text and against CollectPlanWaypoints. Distances and courses are checked against
 * GeographicLib's WGS84 inverse solution, and variation against MagneticVariation::Declination at
 * each leg's start. Inputs come from the FullPlan, MinimalPlan and default Plan fixtures, with
 * options built by At. The empty and departure-only plans pin the totals that stay at zero.
 */
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "export/PlanWaypoints.h"
#include "legs/LegTable.h"
#include "legs/MagneticVariation.h"
#include "tests/export/ExportFixtures.h"

namespace corvane {
namespace {

using testing::FullPlan;
using testing::Lines;
using testing::MinimalPlan;
using testing::Plan;

// Sets only ground speed in knots and the decimal year handed to the magnetic model. The default
// of 2026.5 keeps every test that does not care about the date on one epoch, so variations stay
// repeatable between runs.
LegOptions At(double groundSpeed, double year = 2026.5)
{
    LegOptions options;
    options.groundSpeedKnots = groundSpeed;
    options.decimalYear = year;
    return options;
}

// The waypoint lines of the FS9 file: "waypoint.N=, NAME, , NAME, L, lat, lon, ".
struct FileWaypoint {
    std::string name;
    // Degrees as parsed from the file text. They are compared with the table's micro-degree
    // positions after those are divided by 1e6.
    double latitude;
    double longitude;
};

// Each "waypoint." line is split after its '=' into comma-separated fields, keeping empty ones.
// The name is field 1 without its leading space, latitude is field 5 and longitude is field 6. A
// line with fewer than seven fields is reported but skipped, so the indexing below stays in range.
std::vector<FileWaypoint> Fs9Waypoints(const std::string& text)
{
    std::vector<FileWaypoint> points;
    for (const std::string& line : Lines(text)) {
        // rfind with start position 0 can only match at index 0, so this is a prefix test.
        if (line.rfind("waypoint.", 0) != 0)
            continue;
        std::vector<std::string> fields;
        // If a line has no '=', find returns npos and npos + 1 wraps to 0, so the whole line is
        // split from its start.
        std::size_t start = line.find('=') + 1;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            // The piece after the last comma runs to the end of the line. A trailing ", "
            // therefore still yields one final field.
            fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // EXPECT rather than ASSERT, so a malformed line is shown with its text while the
        // remaining lines are still read.
        EXPECT_GE(fields.size(), 7u) << line;
        if (fields.size() >= 7)
            points.push_back({fields[1].substr(1), std::stod(fields[5]), std::stod(fields[6])});
    }
    return points;
}

// The table must list exactly the waypoints the FS9 writer emits, in the same order. Positions
// must agree within 1e-9 degrees, a thousandth of the micro-degree unit, so the file has to carry
// the full stored value.
TEST(LegWalk, RowsAreTheWaypointsOfTheFlightPlanFiles)
{
    const Plan plan = FullPlan();
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    const std::vector<FileWaypoint> file = Fs9Waypoints(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    ASSERT_EQ(table.legs.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.legs[i].ident, file[i].name);
        // position.y holds latitude and position.x longitude, both in millionths of a degree.
        EXPECT_NEAR(table.legs[i].position.y / 1e6, file[i].latitude, 1e-9);
        EXPECT_NEAR(table.legs[i].position.x / 1e6, file[i].longitude, 1e-9);
    }
    // And the walk itself, field by field.
    const std::vector<PlanWaypoint> walk = CollectPlanWaypoints(plan.doc, plan.view->plan);
    ASSERT_EQ(walk.size(), table.legs.size());
    for (std::size_t i = 0; i < walk.size(); ++i) {
        // Section tags and exact integer positions must match the shared waypoint walk, so the
        // table and the exporters cannot drift apart.
        EXPECT_EQ(table.legs[i].section, walk[i].section) << i;
        EXPECT_EQ(table.legs[i].position, walk[i].position) << i;
    }
}

TEST(LegWalk, EveryLegSaysWhatItFlies)
{
    Plan plan = FullPlan();
    // This frequency is expected on the SAPRA row below, together with navaidKind "VOR" at row 6.
    plan.view->plan.routeFrequencies[1] = "116.10";
    NavigationDatabase& database = plan.view->database;
    database.vorIdents[3] = "SWAMP";
    database.vorFrequencies[3] = "112.70";
    // Row 12 (SWAMP) expects this VOR's "112.70" and kind "VOR". Row 16 (KUBOX) expects neither,
    // even though an NDB carries the same ident. A match therefore needs the position band as well
    // as the ident.
    database.vorPositions[3] = {139'004'000, 35'310'000};  // same 0.01-degree band as the STAR point
    database.ndbIdents[0] = "KUBOX";
    database.ndbFrequencies[0] = "385   ";
    database.ndbPositions[0] = {140'420'000, 35'650'000};  // another band: not this fix
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));

    struct Row {
        const char* ident;
        const char* via;
        const char* frequency;
    };
    // The departure row has no via. Each later row names the procedure, transition or airway that
    // reaches it.
    const std::vector<Row> expected = {
        {"RKSI", "", ""},
        {"(600)", "BOPTA1L", ""},
        {"SI730", "BOPTA1L", ""},
        {"BOPTA", "BOPTA1L", ""},
        {"ANSAM", "KARBU", ""},
        {"KARBU", "KARBU", ""},
        {"SAPRA", "Y711", "116.10"},  // route points: the airway walked
        {"PULGA", "Y711", ""},
        {"KAMPO", "Y722", ""},
        {"MOLKA", "Y722", ""},    // the route's last point, listed as the transition's first
        {"KAGIS", "KAGIS", ""},
        {"AKSEL", "KAGIS", ""},   // the leg into the STAR's first point is the transition's
        {"SWAMP", "AKSEL2", "112.70"},
        {"TT506", "AKSEL2", ""},
        {"BOSO", "BOSO", ""},
        {"CIVIC", "BOSO", ""},
        {"KUBOX", "ILS34L", ""},
        {"RJAA", "ILS34L", ""},   // the runway of the approach stands for the airport
    };
    ASSERT_EQ(table.legs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].ident);
        EXPECT_EQ(table.legs[i].ident, expected[i].ident);
        EXPECT_EQ(table.legs[i].via, expected[i].via);
        EXPECT_EQ(table.legs[i].frequency, expected[i].frequency);
    }
    // Indices 6, 12 and 16 are SAPRA, SWAMP and KUBOX in the expected list above.
    EXPECT_EQ(table.legs[6].navaidKind, "VOR");
    EXPECT_EQ(table.legs[12].navaidKind, "VOR");
    EXPECT_EQ(table.legs[16].navaidKind, "");
}

// With no SID or STAR, the legs from the departure to the first route point and from the last
// route point to the destination are labelled "DCT". That gives four rows: departure, BOPTA, SAPRA
// and RJAA.
TEST(LegWalk, RouteWithoutProceduresStartsAndEndsDirect)
{
    Plan plan = MinimalPlan();
    testing::FillRoute(*plan.view, {{"BOPTA", "Y711", "Intersection", {127'000'000, 36'900'000}},
                                    {"SAPRA", "Y711", "VOR", {127'900'000, 36'000'000}}});
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    ASSERT_EQ(table.legs.size(), 4u);
    EXPECT_EQ(table.legs[1].via, "DCT");
    EXPECT_EQ(table.legs[2].via, "Y711");
    EXPECT_EQ(table.legs[3].via, "DCT");
    EXPECT_EQ(table.legs[3].ident, "RJAA");
}

// A default Plan selects nothing, so there are no rows. Every total, including the route ratio, is
// exactly 0 rather than the result of dividing zero by zero.
TEST(LegWalk, NothingChosenGivesAnEmptyTable)
{
    const Plan plan;
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    EXPECT_TRUE(table.legs.empty());
    EXPECT_EQ(table.totals.distanceNm, 0.0);
    EXPECT_EQ(table.totals.minutes, 0.0);
    EXPECT_EQ(table.totals.directNm, 0.0);
    EXPECT_EQ(table.totals.routeRatio, 0.0);
}

// A lone departure has no previous point, so its row has no course. With no direct distance the
// ratio stays at 0.
TEST(LegWalk, DepartureAloneIsOneRowWithoutLeg)
{
    Plan plan;
    plan.doc.departureId = "RKSI";
    plan.doc.departurePoint = {126'450'517, 37'469'075};
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    ASSERT_EQ(table.legs.size(), 1u);
    EXPECT_FALSE(table.legs[0].hasCourse);
    EXPECT_EQ(table.totals.routeRatio, 0.0);
}

// RKSI and RJTT at their reference points. The distance and the course
// come from Vincenty's inverse formula, worked independently of this
// program: 1,211,723.568 m (654.2784 NM), initial course 96.078 degrees.
TEST(Geodesics, IncheonToHanedaAsAKnownPair)
{
    Plan plan;
    plan.doc.departureId = "RKSI";
    // GeoPoint is {longitude, latitude} in micro-degrees.
    plan.doc.departurePoint = {126'450'517, 37'469'075};
    plan.doc.destinationId = "RJTT";
    plan.doc.destinationPoint = {139'779'694, 35'552'250};
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(480));
    ASSERT_EQ(table.legs.size(), 2u);
    EXPECT_NEAR(table.legs[1].distanceNm, 654.2784, 0.01);
    EXPECT_NEAR(table.legs[1].trueCourse, 96.078, 0.001);
    EXPECT_NEAR(table.totals.directNm, 654.2784, 0.01);
    // With a single leg, the route is the direct distance, so the ratio must be exactly 1.0.
    EXPECT_DOUBLE_EQ(table.totals.routeRatio, 1.0);
    // At 480 kt, 654.2784 NM takes 654.2784 / 480 * 60, about 81.78 minutes.
    EXPECT_NEAR(table.legs[1].legMinutes, 654.2784 / 480 * 60, 0.01);
}

// Each leg runs from the previous row to this one. Courses are compared through std::remainder
// modulo 360 so that 359.9999 and 0.0 agree. The range checks still require the table to normalise
// them into [0, 360). At 300 kt the aircraft covers 5 NM a minute, so total minutes are the summed
// distance divided by 5.
TEST(Geodesics, EveryLegAgreesWithTheInverseSolution)
{
    const Plan plan = FullPlan();
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(300));
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    double sum = 0;
    for (std::size_t i = 1; i < table.legs.size(); ++i) {
        SCOPED_TRACE(i);
        const GeoPoint a = table.legs[i - 1].position;
        const GeoPoint b = table.legs[i].position;
        double metres = 0, azimuth = 0, back = 0;
        // GeographicLib takes latitude before longitude, hence y then x. 1852 metres make one
        // nautical mile.
        wgs84.Inverse(a.y * 1e-6, a.x * 1e-6, b.y * 1e-6, b.x * 1e-6, metres, azimuth, back);
        EXPECT_NEAR(table.legs[i].distanceNm, metres / 1852.0, 0.01);
        EXPECT_NEAR(std::remainder(table.legs[i].trueCourse - azimuth, 360.0), 0.0, 1e-9);
        EXPECT_GE(table.legs[i].trueCourse, 0.0);
        EXPECT_LT(table.legs[i].trueCourse, 360.0);
        sum += metres / 1852.0;
        EXPECT_NEAR(table.legs[i].cumulativeNm, sum, 1e-6);
        EXPECT_NEAR(table.legs[i].elapsedMinutes, sum / 300 * 60, 1e-6);
    }
    EXPECT_NEAR(table.totals.distanceNm, sum, 1e-6);
    EXPECT_NEAR(table.totals.minutes, sum / 5, 1e-6);
    EXPECT_GT(table.totals.routeRatio, 1.0);
    // The route ratio is defined by total distance over direct distance, so ratio times direct
    // must give the total back.
    EXPECT_NEAR(table.totals.routeRatio * table.totals.directNm, table.totals.distanceNm, 1e-6);
}

// Variation is looked up at the leg's start point, at height 0 and for the year in the options.
// East is positive and west is negative. A true course of 96 with variation -8 gives a magnetic
// course of 104, wrapped into [0, 360).
TEST(MagneticCourse, TrueCourseLessEastVariationAtTheLegStart)
{
    const Plan plan = FullPlan();
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420, 2027.0));
    const MagneticVariation model;
    for (std::size_t i = 1; i < table.legs.size(); ++i) {
        SCOPED_TRACE(i);
        const GeoPoint from = table.legs[i - 1].position;
        const double variation = model.Declination(from.y * 1e-6, from.x * 1e-6, 0, 2027.0);
        EXPECT_NEAR(table.legs[i].variation, variation, 1e-9);
        EXPECT_NEAR(std::remainder(table.legs[i].magneticCourse - (table.legs[i].trueCourse - variation), 360.0),
                    0.0, 1e-9);
        EXPECT_GE(table.legs[i].magneticCourse, 0.0);
        EXPECT_LT(table.legs[i].magneticCourse, 360.0);
        // Korea and Japan lie in westerly variation of 6 to 10 degrees.
        EXPECT_LT(variation, -5.0);
        EXPECT_GT(variation, -11.0);
    }
}

TEST(MagneticCourse, WrapsPastNorth)
{
    // Due north from a place of westerly variation: the magnetic course is
    // just past 000, and due north where variation is easterly it is just
    // below 360.
    Plan plan;
    plan.doc.departureId = "AAAA";
    plan.doc.departurePoint = {126'000'000, 37'000'000};
    plan.doc.destinationId = "BBBB";
    plan.doc.destinationPoint = {126'000'000, 38'000'000};
    LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    ASSERT_EQ(table.legs.size(), 2u);
    EXPECT_NEAR(table.legs[1].trueCourse, 0.0, 1e-9);
    // For a due-north leg the true course is 0, so magnetic equals minus the variation. That is a
    // small positive number where the variation is westerly, that is, negative.
    EXPECT_NEAR(table.legs[1].magneticCourse, -table.legs[1].variation, 1e-9);

    plan.doc.departurePoint = {-122'000'000, 37'000'000};  // California: easterly
    plan.doc.destinationPoint = {-122'000'000, 38'000'000};
    // The same plan is rebuilt with both points moved, so it still has two rows.
    table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(420));
    EXPECT_GT(table.legs[1].variation, 10.0);
    // With easterly variation v, the magnetic course for due north is 0 - v, which wraps to 360 -
    // v. For example, v = 13 gives 347.
    EXPECT_NEAR(table.legs[1].magneticCourse, 360.0 - table.legs[1].variation, 1e-9);
}

// With ground speed 0, distances are still computed but total minutes stay 0. Every leg's minutes
// must be finite, so no division by zero leaves an infinity or NaN in a row.
TEST(LegTimes, NoGroundSpeedGivesNoTimes)
{
    const Plan plan = FullPlan();
    const LegTable table = BuildLegTable(plan.doc, plan.view->database, plan.view->plan, At(0));
    EXPECT_GT(table.totals.distanceNm, 0.0);
    EXPECT_EQ(table.totals.minutes, 0.0);
    for (const Leg& leg : table.legs)
        EXPECT_TRUE(std::isfinite(leg.legMinutes));
}

}  // namespace
}  // namespace corvane
