/*
 * Checks the points, lines and text that WriteFsxPlan and WriteFs9Plan produce. FsxWaypoints and
 * Fs9Waypoints skip each file's fixed header and return its waypoint part, so tests can index into
 * it. PlanWithApproach, FillPath and FillRoute build small plans with chosen procedure legs and
 * route points on top of MinimalPlan. The walk tests show which legs become points, where the
 * arrival airport is written and which airway each point names. The remaining tests cover
 * coordinate width, UTF-8 conversion and escaping, and an empty plan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ExportFixtures.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using testing::FillPath;
using testing::FillRoute;
using testing::Lines;
using testing::Plan;

// These count the header lines before the first waypoint, and the tests also index header lines
// directly, so a change to the header layout moves these counts and those indexes together.
constexpr std::size_t kFsxHeaderLines = 21;
constexpr std::size_t kFs9HeaderLines = 12;

// The ATCWaypoint elements of an FSX file, each as its lines.
std::vector<std::vector<std::string>> FsxWaypoints(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::vector<std::string>> points;
    for (std::size_t k = kFsxHeaderLines; k < lines.size(); ++k) {
        // A new element starts at its opening-tag line, and lines are then kept until the
        // element's closing tag, so the text between elements and the file's closing lines are
        // dropped.
        if (lines[k].rfind("        <ATCWaypoint id=", 0) == 0)
            points.emplace_back();
        if (!points.empty() && (points.back().empty() || points.back().back() != "        </ATCWaypoint>"))
            points.back().push_back(lines[k]);
    }
    return points;
}

std::vector<std::string> Fs9Waypoints(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    // min stops a file shorter than its header from producing an iterator past the end, in which
    // case the result is empty.
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(kFs9HeaderLines, lines.size())),
                                    lines.end());
}

Plan PlanWithApproach(std::initializer_list<testing::Slot> slots)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.approachName = "ILS34L";
    FillPath(plan.view->plan.approachPath, plan.doc.approachLegs, slots);
    return plan;
}

TEST(PlnWalk, ApproachWithoutRunwayHasNoArrivalAirport)
{
    // With no runway leg, the approach's points end the file: departure airport, CIVIC, KUBOX and
    // no RJAA. Only the first field of the CIVIC leg names the point, and KUBOX takes the approach
    // name as its airway.
    const Plan plan = PlanWithApproach({{{140'300'000, 35'500'000}, "CIVIC 3000 A -1000000 -1000000"},
                                        {{140'350'000, 35'650'000}, "KUBOX"}});
    const auto fsx = FsxWaypoints(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    ASSERT_EQ(fsx.size(), 3u);
    EXPECT_EQ(fsx[1][0], "        <ATCWaypoint id=\"CIVIC\">");
    EXPECT_EQ(fsx[2][0], "        <ATCWaypoint id=\"KUBOX\">");
    EXPECT_EQ(fsx[2][3], "            <ATCAirway>ILS34L</ATCAirway>");

    const auto fs9 = Fs9Waypoints(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    EXPECT_EQ(fs9, (std::vector<std::string>{
                       "waypoint.0=, RKSI, , RKSI, A, 37.469075, 126.450517, +000000.00, ",
                       "waypoint.1=, CIVIC, , CIVIC, I, 35.500000, 140.300000, +000000.00, ",
                       "waypoint.2=, KUBOX, , KUBOX, I, 35.650000, 140.350000, +000000.00, ",
                   }));
}

TEST(PlnWalk, RunwayEndsTheWalkWithTheArrivalAirport)
{
    // The RNW leg ends the walk. The legs after it (34L, MA1 and the second RNW) are not written,
    // and RJAA is written instead at 35.764722, 140.386389, not at the RNW leg's position.
    const Plan plan = PlanWithApproach({{{140'350'000, 35'650'000}, "KUBOX"},
                                        {{140'380'000, 35'750'000}, "RNW"},
                                        {{140'370'000, 35'780'000}, "34L"},
                                        {{140'360'000, 35'810'000}, "MA1"},
                                        {{140'340'000, 35'820'000}, "RNW"}});
    const auto fs9 = Fs9Waypoints(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    EXPECT_EQ(fs9, (std::vector<std::string>{
                       "waypoint.0=, RKSI, , RKSI, A, 37.469075, 126.450517, +000000.00, ",
                       "waypoint.1=, KUBOX, , KUBOX, I, 35.650000, 140.350000, +000000.00, ",
                       "waypoint.2=, RJAA, , RJAA, A, 35.764722, 140.386389, +000000.00, ",
                   }));
    const std::string fsx = WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan);
    EXPECT_EQ(FsxWaypoints(fsx).size(), 3u);
    const std::vector<std::string> lines = Lines(fsx);
    ASSERT_GE(lines.size(), 2u);
    // The FsxPlan file still ends with both closing tags after the walk stops early.
    EXPECT_EQ(lines[lines.size() - 2], "    </FlightPlan.FlightPlan>");
    EXPECT_EQ(lines.back(), "</SimBase.Document>");
}

TEST(PlnWalk, NoArrivalAirportWithoutDestination)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.destinationId.clear();
    // Without a destination id, only the departure airport's waypoint line remains.
    EXPECT_EQ(Fs9Waypoints(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan)).size(), 1u);
}

TEST(PlnWalk, AirwaysOfTheLastSidPoint)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.sidName = "BOPTA1L";
    FillPath(plan.view->plan.sidPath, plan.doc.sidLegs,
             {{{126'435'000, 37'475'000}, "RNW"},
              {{126'465'000, 37'440'000}, "15L"},
              {{126'700'000, 37'200'000}, "SI730"},
              {{127'000'000, 36'900'000}, "BOPTA"}});
    // The route's first point, BOPTA, is also the SID's last point and is written once.
    FillRoute(*plan.view, {{"BOPTA", "Y711", "Intersection", {127'000'000, 36'900'000}},
                           {"SAPRA", "Y711", "VOR", {127'900'000, 36'000'000}}});

    // Without a transition the last SID point leads onto the first airway.
    auto fsx = FsxWaypoints(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    // Five points: the departure airport, SI730, BOPTA, SAPRA and the arrival airport; the RNW and
    // 15L legs are not written.
    ASSERT_EQ(fsx.size(), 5u);
    EXPECT_EQ(fsx[1][3], "            <ATCAirway>BOPTA1L</ATCAirway>");
    EXPECT_EQ(fsx[2][0], "        <ATCWaypoint id=\"BOPTA\">");
    EXPECT_EQ(fsx[2][3], "            <ATCAirway>Y711</ATCAirway>");
    EXPECT_EQ(fsx[3][1], "            <ATCWaypointType>VOR</ATCWaypointType>");

    // With one it carries the SID's name.
    FillPath(plan.view->plan.sidTransitionPath, plan.doc.sidTransitionLegs,
             {{{127'000'000, 36'900'000}, "BOPTA"}, {{127'300'000, 36'600'000}, "ANSAM"}});
    fsx = FsxWaypoints(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    // There is still one BOPTA, which now ends the SID with the SID's name, while Y711 moves to
    // ANSAM, the transition's last point.
    ASSERT_EQ(fsx.size(), 6u);
    EXPECT_EQ(fsx[2][3], "            <ATCAirway>BOPTA1L</ATCAirway>");
    EXPECT_EQ(fsx[3][0], "        <ATCWaypoint id=\"ANSAM\">");
    EXPECT_EQ(fsx[3][3], "            <ATCAirway>Y711</ATCAirway>");
}

TEST(PlnWalk, EmptyFieldOneNamesTheWholeLegInFsxAndFieldZeroInFs9)
{
    // Several blanks follow ANSAM, so field 1 of this hold is empty and the FsxPlan file names the
    // point by the whole leg text. KARBU's leg has a non-empty field 1 and is named by field 0
    // alone.
    const char* hold = "ANSAM     090 L -1e+006 4 230 -1000000 -1000000";
    Plan plan = testing::MinimalPlan();
    FillPath(plan.view->plan.sidTransitionPath, plan.doc.sidTransitionLegs,
             {{{127'000'000, 36'900'000}, "BOPTA"},
              {{127'300'000, 36'600'000}, hold},
              {{127'600'000, 36'300'000}, "KARBU 11000 W 9000 -1000000"}});
    const auto fsx = FsxWaypoints(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    // Four points: the departure airport, the hold, KARBU and the arrival airport; the
    // transition's first leg, BOPTA, is not written.
    ASSERT_EQ(fsx.size(), 4u);
    EXPECT_EQ(fsx[1][0], std::string("        <ATCWaypoint id=\"") + hold + "\">");
    EXPECT_EQ(fsx[1][5], std::string("                <ICAOIdent>") + hold + "</ICAOIdent>");
    EXPECT_EQ(fsx[2][0], "        <ATCWaypoint id=\"KARBU\">");

    const auto fs9 = Fs9Waypoints(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    ASSERT_EQ(fs9.size(), 4u);
    EXPECT_EQ(fs9[1], "waypoint.1=, ANSAM, , ANSAM, I, 36.600000, 127.300000, +000000.00, ");
    EXPECT_EQ(fs9[2], "waypoint.2=, KARBU, , KARBU, I, 36.300000, 127.600000, +000000.00, ");
}

TEST(PlnPositions, OneDigitDegreesKeepTheirLeadingBlank)
{
    Plan plan = testing::MinimalPlan();
    plan.doc.departurePoint = {5'500'000, 5'500'000};
    plan.doc.destinationPoint = {-70'500'000, -33'940'000};
    FillRoute(*plan.view, {{"AAA", "", "NDB", {5'500'000, -5'500'000}}});

    const std::vector<std::string> fsx = Lines(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    EXPECT_EQ(fsx[10], "        <DepartureLLA> 5.500000, 5.500000,+00000.00</DepartureLLA>");
    EXPECT_EQ(fsx[12], "        <DestinationLLA>-33.940000,-70.500000,+00000.00</DestinationLLA>");
    const auto points = FsxWaypoints(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1][2], "            <WorldPosition>-5.500000, 5.500000,+00000.00</WorldPosition>");
    // An empty airway still gives an ATCAirway element, with no text.
    EXPECT_EQ(points[1][3], "            <ATCAirway></ATCAirway>");

    const std::vector<std::string> fs9 = Lines(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    EXPECT_EQ(fs9[7], "departure_id=RKSI,  5.500000,  5.500000, +000000.00");
    EXPECT_EQ(fs9[9], "destination_id=RJAA, -33.940000, -70.500000, +000000.00");
    EXPECT_EQ(fs9[13], "waypoint.1=, AAA, , AAA, N, -5.500000,  5.500000, +000000.00, ");
}

// The FSX file declares UTF-8: the held CP949 names are converted, and
// markup characters are escaped.
TEST(FsxPlan, ConvertsToUtf8AndEscapesMarkup)
{
    Plan plan = testing::MinimalPlan();
    const std::string incheonCp949 = "\xC0\xCE\xC3\xB5\xB1\xB9\xC1\xA6\xB0\xF8\xC7\xD7";  // 인천국제공항
    plan.doc.departureName = incheonCp949;
    plan.doc.destinationName = "A&B <C>";
    FillRoute(*plan.view, {{"X\"&<Y>", "J&1", "Intersection", {127'000'000, 36'000'000}}});

    const std::string text = WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan);
    const std::vector<std::string> lines = Lines(text);
    // The CP949 name comes out as different UTF-8 bytes, and none of its original byte sequence is
    // left in the text.
    EXPECT_EQ(lines[15], "        <DepartureName>\xEC\x9D\xB8\xEC\xB2\x9C\xEA\xB5\xAD\xEC\xA0\x9C\xEA\xB3\xB5"
                         "\xED\x95\xAD</DepartureName>");
    EXPECT_EQ(lines[16], "        <DestinationName>A&amp;B &lt;C&gt;</DestinationName>");
    const auto points = FsxWaypoints(text);
    ASSERT_EQ(points.size(), 3u);
    // In the id attribute the double quote becomes &quot;. In element text it stays as it is,
    // while &, < and > are escaped in both.
    EXPECT_EQ(points[1][0], "        <ATCWaypoint id=\"X&quot;&amp;&lt;Y&gt;\">");
    EXPECT_EQ(points[1][3], "            <ATCAirway>J&amp;1</ATCAirway>");
    EXPECT_EQ(points[1][5], "                <ICAOIdent>X\"&amp;&lt;Y&gt;</ICAOIdent>");
    EXPECT_EQ(text.find(incheonCp949), std::string::npos);

    // FS9 keeps the bytes as held.
    const std::vector<std::string> fs9 = Lines(WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    // The Fs9Plan file writes names and idents byte for byte, without conversion or escaping.
    EXPECT_EQ(fs9[10], "departure_name=" + incheonCp949);
    EXPECT_EQ(fs9[11], "destination_name=A&B <C>");
    EXPECT_EQ(fs9[13], "waypoint.1=, X\"&<Y>, , X\"&<Y>, I, 36.000000, 127.000000, +000000.00, ");
}

TEST(FsxPlan, EmptyFieldsGiveEmptyElements)
{
    // A default Plan: the empty airport fields give the title " to ", the file states VFR and
    // CruisingAlt 10000, the zero position prints as " 0.000000", and the single waypoint has an
    // empty id.
    Plan plan;
    const std::vector<std::string> lines = Lines(WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    ASSERT_EQ(lines.size(), kFsxHeaderLines + 7 + 2);  // departure airport only, no airway line
    EXPECT_EQ(lines[5], "        <Title> to </Title>");
    EXPECT_EQ(lines[6], "        <FPType>VFR</FPType>");
    EXPECT_EQ(lines[8], "        <CruisingAlt>10000</CruisingAlt>");
    EXPECT_EQ(lines[10], "        <DepartureLLA> 0.000000, 0.000000,+00000.00</DepartureLLA>");
    EXPECT_EQ(lines[14], "        <DeparturePosition></DeparturePosition>");
    EXPECT_EQ(lines[21], "        <ATCWaypoint id=\"\">");
}

}  // namespace
}  // namespace corvane
