#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "ExportFixtures.h"
#include "export/ApproachName.h"
#include "export/PlanFormats.h"
#include "export/PlanReaders.h"
#include "export/Writers.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::ExpectEachNamesItsLine;
using testing::FullPlan;
using testing::MinimalPlan;
using testing::Plan;
using testing::ReadBytes;

constexpr PlanFormatId kNewFormats[] = {PlanFormatId::XPlaneFms, PlanFormatId::MsfsPlan,
                                        PlanFormatId::FlightGearRoute};

PlanChoices Read(PlanFormatId id, const std::string& text)
{
    PlanReadResult result = PlanFormatOf(id).reader(text);
    if (const auto* error = std::get_if<PlanReadError>(&result))
        ADD_FAILURE() << PlanFormatOf(id).name << ": line " << error->line << ": " << error->reason;
    return std::holds_alternative<PlanChoices>(result) ? std::get<PlanChoices>(result) : PlanChoices{};
}

std::string Write(PlanFormatId id, const Plan& plan)
{
    return PlanFormatOf(id).writer(plan.doc, plan.view->database, plan.view->plan);
}

std::vector<std::string> Idents(const PlanChoices& c)
{
    std::vector<std::string> idents;
    for (const PlanFilePoint& p : c.routePoints)
        idents.push_back(p.ident);
    return idents;
}

// The full plan of the writer tests in the southern and western
// hemispheres: every latitude and longitude negated.
Plan SouthWestPlan()
{
    Plan plan = FullPlan();
    const auto mirror = [](GeoPoint& p) {
        if (p.x != 0)
            p = GeoPoint{-p.x, -p.y};
    };
    PlanPaths& paths = plan.view->plan;
    for (auto* path : {&paths.sidPath, &paths.sidTransitionPath, &paths.starTransitionPath, &paths.starPath,
                       &paths.approachTransitionPath, &paths.approachPath})
        for (GeoPoint& p : path->points)
            mirror(p);
    for (GeoPoint& p : paths.routePositions)
        mirror(p);
    mirror(plan.doc.departurePoint);
    mirror(plan.doc.destinationPoint);
    return plan;
}

// The simulators' plans name the procedures, so each reads back every
// choice of the full plan and the route between the procedures.
TEST(SimulatorPlans, EachNewFormatReadsBackTheChoicesItWrote)
{
    for (const PlanFormatId id : kNewFormats) {
        SCOPED_TRACE(std::string(PlanFormatOf(id).name));
        const PlanChoices c = Read(id, Write(id, FullPlan()));
        EXPECT_EQ(c.departureId, "RKSI");
        EXPECT_EQ(c.destinationId, "RJAA");
        EXPECT_EQ(c.departureRunway, "15L");
        EXPECT_EQ(c.sid, "BOPTA1L");
        EXPECT_EQ(c.star, "AKSEL2");
        EXPECT_EQ(c.approach, "ILS34L");
        // MSFS 2020 names no transitions: the points where they would end
        // or begin stand for them.
        if (id == PlanFormatId::MsfsPlan) {
            EXPECT_EQ(c.guessedTransitions.sid, "KARBU");
            EXPECT_EQ(c.guessedTransitions.star, "MOLKA");
            EXPECT_EQ(c.guessedTransitions.approach, "TT506");
            EXPECT_EQ(c.cruiseAltitude, "35000");
            EXPECT_EQ(c.flightPlanType, "IFR");
        } else {
            EXPECT_EQ(c.sidTransition, "KARBU");
            EXPECT_EQ(c.starTransition, "KAGIS");
            EXPECT_EQ(c.approachTransition, "BOSO");
        }
        // The fixture's route starts at the SID's last point, not at the
        // transition's; MSFS, which lists that point once, as the SID's,
        // starts the route where the SID transition ends, as the route
        // file does.
        EXPECT_EQ(c.routeText, id == PlanFormatId::MsfsPlan ? "KARBU Y711 PULGA Y722 MOLKA"
                                                            : "BOPTA Y711 PULGA Y722 MOLKA");
    }
}

// A plan without procedures and route gives airports only; the X-Plane
// file still lists both airports in its en-route block.
TEST(SimulatorPlans, MinimalPlanGivesTheAirportsAndNothingElse)
{
    for (const PlanFormatId id : kNewFormats) {
        SCOPED_TRACE(std::string(PlanFormatOf(id).name));
        const PlanChoices c = Read(id, Write(id, MinimalPlan()));
        EXPECT_EQ(c.departureId, "RKSI");
        EXPECT_EQ(c.destinationId, "RJAA");
        EXPECT_EQ(c.sid, "");
        EXPECT_EQ(c.star, "");
        EXPECT_EQ(c.approach, "");
        EXPECT_EQ(c.routeText, "");
        EXPECT_TRUE(c.routePoints.empty());
    }
}

// South of the equator and west of Greenwich the signs and hemisphere
// letters must survive: the route points come back where they were
// (MSFS stores seconds to the hundredth, about 3 micro-degrees).
TEST(SimulatorPlans, SouthernAndWesternPositionsComeBack)
{
    const Plan plan = SouthWestPlan();
    for (const PlanFormatId id : kNewFormats) {
        SCOPED_TRACE(std::string(PlanFormatOf(id).name));
        const std::string text = Write(id, plan);
        const PlanChoices c = Read(id, text);
        ASSERT_EQ(c.routePoints.size(), 5u);
        const int32_t tolerance = id == PlanFormatId::MsfsPlan ? 3 : 0;
        // MSFS: point 0 is the SID transition's last (see above).
        for (std::size_t k = id == PlanFormatId::MsfsPlan ? 1 : 0; k < c.routePoints.size(); ++k) {
            const GeoPoint want = plan.view->plan.routePositions[k];
            EXPECT_LT(want.x, 0);
            EXPECT_NEAR(c.routePoints[k].position.x, want.x, tolerance) << k;
            EXPECT_NEAR(c.routePoints[k].position.y, want.y, tolerance) << k;
        }
    }
    const std::string msfs = Write(PlanFormatId::MsfsPlan, plan);
    EXPECT_NE(msfs.find("<DestinationLLA>S35\xC2\xB0 45' 53.00\",W140\xC2\xB0 23' 11.00\",+000000.00</DestinationLLA>"),
              std::string::npos)
        << msfs;
    EXPECT_NE(Write(PlanFormatId::XPlaneFms, plan).find("\r\n1 RJAA ADES 0.000000 -35.764722 -140.386389\r\n"),
              std::string::npos);
}

// "The file must be I, 1100 Version, CYCLE and a four-digit cycle, the
// departure and destination blocks, NUMENR and that many waypoint lines
// of type, ident, via, altitude, latitude and longitude": checked line by
// line against what the writer made of the full, minimal and mirrored plans.
TEST(SimulatorPlans, XPlaneFileKeepsThePublishedRules)
{
    const std::set<std::string> blockKeys = {"ADEP", "DEPRWY", "SID", "SIDTRANS", "ADES", "DESRWY",
                                             "STAR", "STARTRANS", "APP", "APPTRANS"};
    for (const Plan& plan : {FullPlan(), MinimalPlan(), SouthWestPlan()}) {
        const std::vector<std::string> lines = testing::Lines(Write(PlanFormatId::XPlaneFms, plan));
        ASSERT_GE(lines.size(), 7u);
        EXPECT_EQ(lines[0], "I");
        EXPECT_EQ(lines[1], "1100 Version");
        ASSERT_EQ(lines[2].size(), 10u);
        EXPECT_EQ(lines[2].substr(0, 6), "CYCLE ");
        EXPECT_EQ(lines[2].substr(6).find_first_not_of("0123456789"), std::string::npos);
        std::size_t k = 3;
        for (; k < lines.size() && lines[k].rfind("NUMENR ", 0) != 0; ++k) {
            const std::string key = lines[k].substr(0, lines[k].find(' '));
            EXPECT_TRUE(blockKeys.count(key)) << lines[k];
            EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ' '), 1) << lines[k];
        }
        ASSERT_LT(k, lines.size());
        EXPECT_EQ(lines[3].substr(0, 5), "ADEP ");
        const std::size_t listed = std::stoul(lines[k].substr(7));
        ASSERT_EQ(lines.size(), k + 1 + listed);
        for (std::size_t w = k + 1; w < lines.size(); ++w) {
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t end; (end = lines[w].find(' ', start)) != std::string::npos; start = end + 1)
                fields.push_back(lines[w].substr(start, end - start));
            fields.push_back(lines[w].substr(start));
            ASSERT_EQ(fields.size(), 6u) << lines[w];
            EXPECT_TRUE(fields[0] == "1" || fields[0] == "2" || fields[0] == "3" || fields[0] == "11") << lines[w];
            const std::string via = w == k + 1 ? "ADEP" : w + 1 == lines.size() ? "ADES" : "";
            if (!via.empty()) {
                EXPECT_EQ(fields[0], "1");
                EXPECT_EQ(fields[2], via);
            } else {
                EXPECT_NE(fields[2], "ADEP");
                EXPECT_NE(fields[2], "ADES");
            }
            for (std::size_t f = 3; f < 6; ++f) {
                char* end = nullptr;
                std::strtod(fields[f].c_str(), &end);
                EXPECT_EQ(*end, '\0') << fields[f];
                EXPECT_EQ(fields[f].size() - fields[f].find('.'), 7u) << fields[f];
            }
        }
    }
}

// Both XML files pass a real XML parser, with names that need escaping.
TEST(SimulatorPlans, XmlFilesAreWellFormedForAnXmlParser)
{
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    Plan odd = SouthWestPlan();
    odd.doc.destinationName = "A & B <C> \"D\"";
    odd.view->plan.routeFixNames[2] = "P&Q";
    odd.view->plan.routeAirways[3] = "Y<7";
    testing::TempDir dir;
    for (const PlanFormatId id : {PlanFormatId::MsfsPlan, PlanFormatId::FlightGearRoute}) {
        for (const Plan* plan : {&odd}) {
            const std::string path = dir.Write("plan.xml", Write(id, *plan));
            EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0)
                << PlanFormatOf(id).name << "\n" << Write(id, *plan);
        }
        for (const Plan& plan : {FullPlan(), MinimalPlan()}) {
            const std::string path = dir.Write("plan.xml", Write(id, plan));
            EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0)
                << PlanFormatOf(id).name;
        }
    }
    // And the readers take the escaped names back.
    const PlanChoices fg = Read(PlanFormatId::FlightGearRoute, Write(PlanFormatId::FlightGearRoute, odd));
    EXPECT_EQ(Idents(fg)[2], "P&Q");
    EXPECT_EQ(fg.routePoints[3].airway, "Y<7");
}

// Files written by hand from the published layouts, as other planners
// write them: LF line ends and tabs, a latitude/longitude point and a VOR
// (X-Plane); degrees, minutes and seconds, regions, a second RNAV approach
// and no transitions named (MSFS); FlightGear's own airport and procedure
// points marked in the route, a flight level, the southern hemisphere.
TEST(SimulatorPlans, PlansOfOtherPlannersOpen)
{
    const std::string folder = std::string(CORVANE_TEST_DATA_DIR) + "/export/";
    {
        const PlanChoices c = Read(PlanFormatId::XPlaneFms, ReadBytes(folder + "other_planner.fms"));
        EXPECT_EQ(c.departureId, "KSEA");
        EXPECT_EQ(c.departureRunway, "16L");
        EXPECT_EQ(c.sid, "SUMMA2");
        EXPECT_EQ(c.sidTransition, "SEA");
        EXPECT_EQ(c.destinationId, "KPDX");
        EXPECT_EQ(c.star, "HHOOD4");
        EXPECT_EQ(c.starTransition, "LTJ");
        EXPECT_EQ(c.approach, "ILS10R");
        EXPECT_EQ(c.approachTransition, "UBG");
        EXPECT_EQ(c.cruiseAltitude, "16000");
        EXPECT_EQ(c.routeText, "SEA V23 BTG DCT +45.500_-122.400");
        ASSERT_EQ(c.routePoints.size(), 3u);
        EXPECT_EQ(c.routePoints[2].position, (GeoPoint{-122'400'000, 45'500'000}));
    }
    {
        const PlanChoices c = Read(PlanFormatId::MsfsPlan, ReadBytes(folder + "other_planner_msfs.pln"));
        EXPECT_EQ(c.departureId, "SCEL");
        EXPECT_EQ(c.departureRunway, "17L");
        EXPECT_EQ(c.sid, "UMKAL1B");
        EXPECT_EQ(c.guessedTransitions.sid, "UMKAL");
        EXPECT_EQ(c.destinationId, "SAEZ");
        EXPECT_EQ(c.star, "ASIV1A");
        EXPECT_EQ(c.approach, "RNAVZ11");
        EXPECT_EQ(c.guessedTransitions.approach, "EZE");
        EXPECT_EQ(c.cruiseAltitude, "37000");
        EXPECT_EQ(c.routeText, "UMKAL UL550 DORVO");
        ASSERT_EQ(c.routePoints.size(), 2u);
        EXPECT_EQ(c.routePoints[1].position, (GeoPoint{-60'250'000, -34'500'000}));
    }
    {
        const PlanChoices c = Read(PlanFormatId::FlightGearRoute, ReadBytes(folder + "other_planner_flightgear.xml"));
        EXPECT_EQ(c.departureId, "YSSY");
        EXPECT_EQ(c.departureRunway, "34L");
        EXPECT_EQ(c.sid, "KEVIN7");
        EXPECT_EQ(c.destinationId, "NZAA");
        EXPECT_EQ(c.star, "LIDM3A");
        EXPECT_EQ(c.approach, "ILS23L");
        EXPECT_EQ(c.cruiseAltitude, "FL380");
        EXPECT_EQ(c.routeText, "ESDIG DCT S35E170");
        ASSERT_EQ(c.routePoints.size(), 2u);
        EXPECT_EQ(c.routePoints[1].position, (GeoPoint{170'000'000, -35'000'000}));
    }
}

// A file that is not a plan of its row, or is broken, names its line.
TEST(SimulatorPlans, MalformedFilesNameTheirLine)
{
    const std::string fms = Write(PlanFormatId::XPlaneFms, FullPlan());
    const std::string msfs = Write(PlanFormatId::MsfsPlan, FullPlan());
    const std::string fg = Write(PlanFormatId::FlightGearRoute, FullPlan());
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    ExpectEachNamesItsLine({
        {"fms empty", PlanFormatId::XPlaneFms, "", 1},
        {"fms an FS9 plan", PlanFormatId::XPlaneFms, "[flightplan]\r\n", 1},
        {"fms version 3", PlanFormatId::XPlaneFms, "I\r\n3 version\r\n1\r\n", 2},
        {"fms no cycle", PlanFormatId::XPlaneFms, "I\r\n1100 Version\r\nADEP RKSI\r\n", 3},
        // A file cut short names its last line, not one past the file
        // (found by fuzzing).
        {"fms ends after the version", PlanFormatId::XPlaneFms, "I\n1100 Version", 2},
        {"fms ends after I", PlanFormatId::XPlaneFms, "I\n", 1},
        {"rte cut after its first line", PlanFormatId::Pmdg747Route, "PMDG7I\n1100 ", 2},
        {"fs9 only blank lines", PlanFormatId::Fs9Plan, "\r\n\r\n", 2},
        {"fms unknown line", PlanFormatId::XPlaneFms, replaced(fms, "SID BOPTA1L", "SIDE BOPTA1L"), 6},
        {"fms two names", PlanFormatId::XPlaneFms, replaced(fms, "STAR AKSEL2", "STAR AKSEL 2"), 10},
        {"fms no NUMENR", PlanFormatId::XPlaneFms, "I\r\n1100 Version\r\nCYCLE 2612\r\nADEP RKSI\r\nADES RJAA\r\n", 5},
        {"fms bad latitude", PlanFormatId::XPlaneFms, replaced(fms, " 37.469075 ", " 97.469075 "), 15},
        {"fms five fields", PlanFormatId::XPlaneFms, replaced(fms, "3 SAPRA Y711 35000.000000 ", "3 SAPRA 35000.000000 "), 17},
        {"fms unknown type", PlanFormatId::XPlaneFms, replaced(fms, "3 SAPRA", "7 SAPRA"), 17},
        {"fms too few waypoints", PlanFormatId::XPlaneFms, replaced(fms, "NUMENR 7", "NUMENR 9"), 21},
        {"fms no airports", PlanFormatId::XPlaneFms, "I\r\n1100 Version\r\nCYCLE 2612\r\nNUMENR 0\r\n", 4},
        {"msfs an FG route", PlanFormatId::MsfsPlan, fg, 2},
        {"msfs unclosed waypoint", PlanFormatId::MsfsPlan, replaced(msfs, "</ATCWaypoint>\r\n        <ATCWaypoint id=\"SAPRA\">", "<ATCWaypoint id=\"SAPRA\">"), 0},
        {"msfs bad position", PlanFormatId::MsfsPlan, replaced(msfs, "N36\xC2\xB0 0' 0.00\"", "N36\xC2\xB0 0' 0.00"), 0},
        {"msfs no destination", PlanFormatId::MsfsPlan, replaced(msfs, "<DestinationID>RJAA</DestinationID>", ""), 3},
        {"fg an MSFS plan", PlanFormatId::FlightGearRoute, msfs, 3},
        {"fg version 9", PlanFormatId::FlightGearRoute, replaced(fg, ">2</version>", ">9</version>"), 3},
        {"fg bad lat", PlanFormatId::FlightGearRoute, replaced(fg, "<lat type=\"double\">36.000000", "<lat type=\"double\">north"), 0},
        {"fg no ident", PlanFormatId::FlightGearRoute, replaced(fg, "<ident type=\"string\">PULGA</ident>", ""), 0},
        {"fg mismatched tag", PlanFormatId::FlightGearRoute, replaced(fg, "</departure>", "</destination>"), 10},
        {"fg no route", PlanFormatId::FlightGearRoute, "<PropertyList><departure><airport>A</airport></departure><destination><airport>B</airport></destination></PropertyList>", 1},
    }, 3);
}

// XML allows line breaks inside a tag, also right before its ">"; such a
// tag once threw out of the parser (found by fuzzing).
TEST(SimulatorPlans, LineBreaksInsideTagsAreBlanks)
{
    std::string fg = Write(PlanFormatId::FlightGearRoute, FullPlan());
    const PlanChoices expected = Read(PlanFormatId::FlightGearRoute, fg);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<cruise>", "<cruise\n\r>"},
                                   {"<version type", "<version\r\n type"}}) {
        const std::size_t at = fg.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        fg.replace(at, from.size(), to);
    }
    const PlanChoices c = Read(PlanFormatId::FlightGearRoute, fg);
    EXPECT_EQ(c.departureId, expected.departureId);
    EXPECT_EQ(c.destinationId, expected.destinationId);
    EXPECT_EQ(c.routeText, expected.routeText);
    EXPECT_EQ(c.cruiseAltitude, expected.cruiseAltitude);
}

TEST(ApproachNames, ProcedureArincAndMsfsFormsOfOneApproach)
{
    struct Case {
        const char* procedure;
        const char* arinc;
        const char* msfsType;
        const char* runway;
        char suffix;
    };
    const Case cases[] = {
        {"ILS34L", "I34L", "ILS", "34L", 0},         {"RNAV22", "R22", "RNAV", "22", 0},
        {"RNAVZ34L", "R34LZ", "RNAV", "34L", 'Z'},   {"RNAVY22", "R22-Y", "RNAV", "22", 'Y'},
        {"VORDME16", "D16", "VORDME", "16", 0},      {"VOR04", "V04", "VOR", "04", 0},
        {"NDB18", "N18", "NDB", "18", 0},            {"LOC09C", "L09C", "LOCALIZER", "09C", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const auto parts = SplitApproachName(c.procedure);
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->kind->msfsType, c.msfsType);
        EXPECT_EQ(ApproachRunway(*parts), c.runway);
        EXPECT_EQ(parts->suffix, c.suffix);
        EXPECT_EQ(ProcedureApproachName(*parts), c.procedure);
        EXPECT_EQ(ArincApproachName(*parts), c.arinc);
        const auto back = SplitArincApproachName(c.arinc);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(ProcedureApproachName(*back), c.procedure);
    }
    for (const char* notAnApproach : {"", "ILS", "VISUAL34L", "ILS345", "ILS34LZZ"})
        EXPECT_FALSE(SplitApproachName(notAnApproach).has_value()) << notAnApproach;
    EXPECT_EQ(MsfsRunwayOf("04")->number, "4");
    EXPECT_EQ(MsfsRunwayOf("34L")->designator, "LEFT");
    EXPECT_EQ(MsfsRunwayOf("22")->designator, "NONE");
    EXPECT_FALSE(MsfsRunwayOf("34X").has_value());
    EXPECT_EQ(RunwayOfMsfs("4", "CENTER"), "04C");
    EXPECT_EQ(RunwayOfMsfs("22", "NONE"), "22");
}

}  // namespace
}  // namespace corvane
