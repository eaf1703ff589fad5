/*
 * Checks the readers held in the format rows, mostly by round trip: a fixture plan is written with
 * a row's writer and read back with the same row's reader. Read reports a PlanReadError as a test
 * failure naming the row, line and reason, and returns an empty PlanChoices so the checks after it
 * still run. Idents lists the idents of the route points in order. Further tests feed RouteTextOf
 * hand-made points, give each reader texts it must reject at a given line, and open plans laid out
 * differently from the writers' output.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ExportFixtures.h"
#include "export/PlanFormats.h"
#include "export/PlanReaders.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using testing::ExpectEachNamesItsLine;
using testing::FullPlan;
using testing::MinimalPlan;
using testing::Plan;

PlanChoices Read(const PlanFormat& format, const std::string& text)
{
    PlanReadResult result = format.reader(text);
    // get_if yields a pointer only when the result holds an error, so a successful read reports
    // nothing.
    if (const auto* error = std::get_if<PlanReadError>(&result))
        ADD_FAILURE() << format.name << ": line " << error->line << ": " << error->reason;
    // std::get on the wrong alternative would throw, so an error result yields a default
    // PlanChoices and the caller's field checks fail instead.
    return std::holds_alternative<PlanChoices>(result) ? std::get<PlanChoices>(result) : PlanChoices{};
}

std::vector<std::string> Idents(const PlanChoices& c)
{
    std::vector<std::string> idents;
    for (const PlanFilePoint& p : c.routePoints)
        idents.push_back(p.ident);
    return idents;
}

// Every row reads what its own writer wrote: both airports and the runway.
TEST(PlanReaders, EveryRowReadsTheAirportsAndRunwayItsWriterWrote)
{
    // Every row, not only the four fixed ones, must read back the airports its own writer wrote,
    // for both fixtures.
    for (const Plan& plan : {MinimalPlan(), FullPlan()}) {
        for (const PlanFormat& format : PlanFormats()) {
            const PlanChoices c = Read(format, format.writer(plan.doc, plan.view->database, plan.view->plan));
            EXPECT_EQ(c.departureId, "RKSI") << format.name;
            EXPECT_EQ(c.destinationId, "RJAA") << format.name;
            // The route file keeps the runway in the SID's record only.
            if (format.requiredExtension == "PLN" || !plan.doc.sidName.empty()) {
                EXPECT_EQ(c.departureRunway, "15L") << format.name;
            }
        }
    }
}

// The route files name all six procedures; the route between them keeps
// its airways, so its text expands again to the same points.
TEST(PlanReaders, RouteFilesGiveTheSixNamesAndTheRoute)
{
    const Plan plan = FullPlan();
    // Both route-file rows must yield the same six procedure names and the same route.
    for (PlanFormatId id : {PlanFormatId::Pmdg747Route, PlanFormatId::Pmdg737Route}) {
        const PlanFormat& format = PlanFormatOf(id);
        const PlanChoices c = Read(format, format.writer(plan.doc, plan.view->database, plan.view->plan));
        EXPECT_EQ(c.sid, "BOPTA1L");
        EXPECT_EQ(c.sidTransition, "KARBU");
        EXPECT_EQ(c.star, "AKSEL2");
        EXPECT_EQ(c.starTransition, "KAGIS");
        EXPECT_EQ(c.approach, "ILS34L");
        EXPECT_EQ(c.approachTransition, "BOSO");
        // The points include SAPRA and KAMPO, the inner fixes of the airways, while routeText
        // keeps only the airway ends: KARBU, then PULGA by Y711, then MOLKA by Y722.
        EXPECT_EQ(Idents(c), (std::vector<std::string>{"KARBU", "SAPRA", "PULGA", "KAMPO", "MOLKA"})) << format.name;
        EXPECT_EQ(c.routeText, "KARBU Y711 PULGA Y722 MOLKA") << format.name;
    }
    // A plan with no procedures and no route reads back as empty names and empty route text, not
    // as an error.
    const PlanChoices none = Read(PlanFormatOf(PlanFormatId::Pmdg747Route),
                                  WriteRouteFile747(MinimalPlan().doc, MinimalPlan().view->database,
                                                    MinimalPlan().view->plan));
    EXPECT_EQ(none.sid, "");
    EXPECT_EQ(none.approachTransition, "");
    EXPECT_EQ(none.routeText, "");
}

// The simulators' plans list points only; FSX keeps the airway (or
// procedure) of each, FS9 nothing, so its legs are direct.
TEST(PlanReaders, SimulatorPlansListTheirPointsAndSettings)
{
    const Plan plan = FullPlan();
    const std::string fsx = WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan);
    const PlanChoices x = Read(PlanFormatOf(PlanFormatId::FsxPlan), fsx);
    // The flight rules and cruise altitude written into the FsxPlan file come back as text.
    EXPECT_EQ(x.flightPlanType, "IFR");
    EXPECT_EQ(x.cruiseAltitude, "35000");
    ASSERT_EQ(x.routePoints.size(), 16u);
    EXPECT_EQ(x.routePoints.front().ident, "(600)");
    EXPECT_EQ(x.routePoints.front().airway, "BOPTA1L");
    // Positions come back as micro-degree GeoPoints, longitude first: {126'480'000, 37'420'000} is
    // 126.48 east, 37.42 north.
    EXPECT_EQ(x.routePoints.front().position, (GeoPoint{126'480'000, 37'420'000}));
    EXPECT_EQ(x.routePoints.back().ident, "KUBOX");

    const std::string fs9 = WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan);
    const PlanChoices n = Read(PlanFormatOf(PlanFormatId::Fs9Plan), fs9);
    // The points are the same and in the same order, but the Fs9Plan file keeps no airways, so the
    // route text joins each pair by DCT, as its first 21 characters show.
    EXPECT_EQ(Idents(n), Idents(x));
    EXPECT_EQ(n.routeText.substr(0, 21), "(600) DCT SI730 DCT B");
}

TEST(PlanReaders, RouteTextJoinsRunsOfOneAirwayAndDirectLegs)
{
    struct Case {
        std::vector<PlanFilePoint> points;
        const char* text;
    };
    // Each leg is named by the airway of the point it ends at, and the first point's airway is
    // unused. A run of points on one airway keeps only its last point, so AAA, BBB and CCC on W1
    // followed by DDD on W2 give "AAA W1 CCC W2 DDD". An empty airway writes DCT, and "DIRECT" is
    // also written as DCT.
    const Case cases[] = {
        {{}, ""},
        {{{"AAA", "", {}}}, "AAA"},
        {{{"AAA", "W1", {}}, {"BBB", "W1", {}}, {"CCC", "W1", {}}, {"DDD", "W2", {}}}, "AAA W1 CCC W2 DDD"},
        {{{"AAA", "", {}}, {"BBB", "", {}}, {"CCC", "W1", {}}}, "AAA DCT BBB W1 CCC"},
        {{{"AAA", "W1", {}}, {"BBB", "", {}}, {"CCC", "W1", {}}}, "AAA DCT BBB W1 CCC"},
        // Files that name a direct leg: each such point is its own leg.
        {{{"AAA", "W1", {}}, {"BBB", "DCT", {}}, {"CCC", "DCT", {}}, {"DDD", "DIRECT", {}}},
         "AAA DCT BBB DCT CCC DCT DDD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteTextOf(c.points), c.text);
}

// A file that is not a plan of its row, or is broken, names the line.
TEST(PlanReaders, MalformedFilesNameTheirLine)
{
    const Plan plan = FullPlan();
    // These texts come from real writer output, so the cut cases begin exactly like files their
    // rows accept.
    const std::string rte = WriteRouteFile747(plan.doc, plan.view->database, plan.view->plan);
    const std::string fsx = WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan);
    // Each case gives a label, the row whose reader gets the text, the text itself and the line
    // the rejection must name.
    ExpectEachNamesItsLine(
        {
            {"747 empty", PlanFormatId::Pmdg747Route, "", 1},
            {"747 no plan", PlanFormatId::Pmdg747Route, "hello\r\n", 1},
            {"747 broken third line", PlanFormatId::Pmdg747Route, "PMDG\r\n\r\nx\r\n", 3},
            {"737 cut in half", PlanFormatId::Pmdg737Route, rte.substr(0, rte.size() / 2), 0},
            // Found by fuzzing: a departure record without its airport was
            // taken as a plan, and a short file that is no 737NG file named
            // its line 35.
            {"747 departure without airport", PlanFormatId::Pmdg747Route,
             "PMDG\n\n1\n\n\n1\n\nN4E1\n\n6\n1\n\nN7E0\n5\n1\n1\n0\nS\nO\n-1e+006\n0", 5},
            {"737 check on a short file", PlanFormatId::Pmdg737Route,
             "PMDG\n\n1\n\nA\n1\n\nN4E1\n\n6\n1\n\nN7E0\n5\n1\n1\n0\nS\nO\n-1e+006\n0", 21},
            {"fsx an FS9 plan", PlanFormatId::FsxPlan, "[flightplan]\r\n", 1},
            {"fsx mismatched tag", PlanFormatId::FsxPlan,
             "<?xml version=\"1.0\"?>\r\n<SimBase.Document>\r\n<A></B>\r\n</SimBase.Document>", 3},
            {"fsx cut short", PlanFormatId::FsxPlan, fsx.substr(0, fsx.size() - 40), 0},
            {"fsx unknown entity", PlanFormatId::FsxPlan, "<a>&bogus;</a>", 1},
            {"fs9 an XML plan", PlanFormatId::Fs9Plan, "<SimBase.Document/>", 1},
            {"fs9 line without equals", PlanFormatId::Fs9Plan, "[flightplan]\r\ntitle=x\r\nno equals here\r\n", 3},
            {"fs9 bad waypoint", PlanFormatId::Fs9Plan,
             "[flightplan]\r\ndeparture_id=A\r\ndestination_id=B\r\nwaypoint.0=, X, , X, I, 95.0, 1.0, 0, \r\n", 4},
        },
        0);
}

// An FS9 plan of another planner: its own line order, positions in
// degrees and minutes, southern and western hemispheres.
TEST(PlanReaders, Fs9PlanOfAnotherPlannerOpens)
{
    const std::string text =
        "\r\n[flightplan]\r\n"
        "title=SAEZ to SCEL\r\n"
        "destination_id=SCEL,S33* 23.45',W70* 47.08',+001555.00\r\n"
        "departure_id=SAEZ,S34* 49.33',W58* 32.15',+000066.00\r\n"
        "type=IFR\r\n"
        "cruising_altitude=36000\r\n"
        "waypoint.0=, SAEZ, , SAEZ, A, S34* 49.33', W58* 32.15', +000066.00,\r\n"
        "waypoint.1=, DORVO, , DORVO, I, S34* 30.00', W60* 15.00', +000000.00,\r\n"
        "waypoint.2=, UMKAL, , UMKAL, I, S33* 45.00', W65* 7.50', +000000.00,\r\n"
        "waypoint.3=, SCEL, , SCEL, A, S33* 23.45', W70* 47.08', +001555.00,\r\n";
    PlanReadResult result = ReadFs9Plan(text);
    // The message after << is built only when the assertion fails, so std::get<PlanReadError> is
    // reached only for a failed read.
    ASSERT_TRUE(std::holds_alternative<PlanChoices>(result)) << std::get<PlanReadError>(result).reason;
    const PlanChoices& c = std::get<PlanChoices>(result);
    EXPECT_EQ(c.departureId, "SAEZ");
    EXPECT_EQ(c.destinationId, "SCEL");
    EXPECT_EQ(c.flightPlanType, "IFR");
    // The airport waypoints at both ends are not route points, which leaves DORVO and UMKAL,
    // joined by DCT because these lines carry no airway.
    EXPECT_EQ(c.routeText, "DORVO DCT UMKAL");
    ASSERT_EQ(c.routePoints.size(), 2u);
    // Minutes add as a fraction of a degree and S or W negates: W60* 15.00' is 60.25 degrees west,
    // giving -60'250'000, and W65* 7.50' is 65.125 degrees west, giving -65'125'000.
    EXPECT_EQ(c.routePoints[0].position, (GeoPoint{-60'250'000, -34'500'000}));
    EXPECT_EQ(c.routePoints[1].position, (GeoPoint{-65'125'000, -33'750'000}));
}


// An FSX plan as the simulator and other planners write it: LF line ends,
// its own indentation, positions in degrees, minutes and seconds, regions,
// the application's version.
TEST(PlanReaders, FsxPlanOfAnotherPlannerOpens)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
        "    <Descr>AceXML Document</Descr>\n"
        "    <FlightPlan.FlightPlan>\n"
        "        <Title>RKSI to RJTT</Title>\n"
        "        <FPType>IFR</FPType>\n"
        "        <RouteType>HighAlt</RouteType>\n"
        "        <CruisingAlt>35000</CruisingAlt>\n"
        "        <DepartureID>RKSI</DepartureID>\n"
        "        <DepartureLLA>N37° 28' 8.67\",E126° 26' 25.00\",+000023.00</DepartureLLA>\n"
        "        <DestinationID>RJTT</DestinationID>\n"
        "        <DestinationLLA>N35° 33' 8.00\",E139° 46' 52.00\",+000021.00</DestinationLLA>\n"
        "        <Descr>RKSI, RJTT</Descr>\n"
        "        <DeparturePosition>15L</DeparturePosition>\n"
        "        <DepartureName>Incheon Intl</DepartureName>\n"
        "        <DestinationName>Tokyo Intl</DestinationName>\n"
        "        <AppVersion>\n"
        "            <AppVersionMajor>10</AppVersionMajor>\n"
        "            <AppVersionBuild>61472</AppVersionBuild>\n"
        "        </AppVersion>\n"
        "        <ATCWaypoint id=\"RKSI\">\n"
        "            <ATCWaypointType>Airport</ATCWaypointType>\n"
        "            <WorldPosition>N37° 28' 8.67\",E126° 26' 25.00\",+000023.00</WorldPosition>\n"
        "            <ICAO>\n"
        "                <ICAOIdent>RKSI</ICAOIdent>\n"
        "            </ICAO>\n"
        "        </ATCWaypoint>\n"
        "        <ATCWaypoint id=\"KAMSO\">\n"
        "            <ATCWaypointType>Intersection</ATCWaypointType>\n"
        "            <WorldPosition>N36° 0' 0.00\",E127° 0' 0.00\",+000000.00</WorldPosition>\n"
        "            <ICAO>\n"
        "                <ICAORegion>RK</ICAORegion>\n"
        "                <ICAOIdent>KAMSO</ICAOIdent>\n"
        "            </ICAO>\n"
        "        </ATCWaypoint>\n"
        "        <ATCWaypoint id=\"RJTT\">\n"
        "            <ATCWaypointType>Airport</ATCWaypointType>\n"
        "            <WorldPosition>N35° 33' 8.00\",E139° 46' 52.00\",+000021.00</WorldPosition>\n"
        "            <ICAO>\n"
        "                <ICAOIdent>RJTT</ICAOIdent>\n"
        "            </ICAO>\n"
        "        </ATCWaypoint>\n"
        "    </FlightPlan.FlightPlan>\n"
        "</SimBase.Document>\n"
        ;
    PlanReadResult result = ReadFsxPlan(text);
    ASSERT_TRUE(std::holds_alternative<PlanChoices>(result)) << std::get<PlanReadError>(result).reason;
    const PlanChoices& c = std::get<PlanChoices>(result);
    EXPECT_EQ(c.departureId, "RKSI");
    EXPECT_EQ(c.destinationId, "RJTT");
    // DeparturePosition supplies the runway.
    EXPECT_EQ(c.departureRunway, "15L");
    EXPECT_EQ(c.flightPlanType, "IFR");
    // Again only the intersection between the two airports is a route point, and its N36° 0'
    // 0.00", E127° 0' 0.00" becomes {127'000'000, 36'000'000}.
    ASSERT_EQ(c.routePoints.size(), 1u);
    EXPECT_EQ(c.routePoints[0].ident, "KAMSO");
    EXPECT_EQ(c.routePoints[0].position, (GeoPoint{127'000'000, 36'000'000}));
}

}  // namespace
}  // namespace corvane
