#pragma once

// Flight plans filled by hand into a navigation store and a document, as
// the pages would leave them, for the writer tests.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "export/CorvaneDoc.h"
#include "export/PlanFormats.h"
#include "export/PlanReaders.h"
#include "export/Writers.h"
#include "navdata/NavigationStore.h"

namespace corvane::testing {

struct Plan {
    std::unique_ptr<NavigationStore> view = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
};

struct Slot {
    GeoPoint position;
    std::string leg;
};

// Fills a path and its leg texts from slot 0 and counts them; later slots
// stay empty.
inline void FillPath(PlanPaths::Path& path, CCorvaneDoc::Legs& legs, std::initializer_list<Slot> slots)
{
    std::size_t i = 0;
    for (const Slot& slot : slots) {
        path[i] = slot.position;
        legs[i] = slot.leg;
        ++i;
    }
    path.count = i;
}

struct RoutePoint {
    std::string name;
    std::string airway;
    std::string kind;
    GeoPoint position;
};

inline void FillRoute(NavigationStore& view, std::initializer_list<RoutePoint> points)
{
    std::size_t i = 0;
    for (const RoutePoint& p : points) {
        view.plan.routeFixNames[i] = p.name;
        view.plan.routeAirways[i] = p.airway;
        view.plan.routeKinds[i] = p.kind;
        view.plan.routePositions[i] = p.position;
        ++i;
    }
    view.plan.routeCount = i;
}

// Both airports set; the airport table holds them at positions that differ
// from the document's, since the route file looks them up again and the PLN
// files take the document's.
inline Plan MinimalPlan()
{
    Plan plan;
    NavigationStore& view = *plan.view;
    view.database.airportIcaos[2] = "RJAA";
    view.database.airportPositions[2] = {140'390'000, 35'760'000};
    view.database.airportIcaos[6] = "RKSI";
    view.database.airportPositions[6] = {126'440'000, 37'460'000};

    CCorvaneDoc& doc = plan.doc;
    doc.departureId = "RKSI";
    doc.destinationId = "RJAA";
    doc.departureName = "INCHEON INTL";
    doc.destinationName = "NARITA INTL";
    doc.departurePosition = "15L";
    doc.departurePoint = {126'450'517, 37'469'075};
    doc.destinationPoint = {140'386'389, 35'764'722};
    return plan;
}

inline constexpr const char* kBosoHold = "BOSO     090 L -1e+006 4 230 -1000000 -1000000";

// Every section filled: SID with its runway slots, SID transition, a route
// that starts at the last SID point and ends at the first STAR-transition
// point, STAR transition, STAR, approach transition with a hold, approach
// with runway, missed approach and a final hold.
inline Plan FullPlan()
{
    Plan plan = MinimalPlan();
    NavigationStore& view = *plan.view;
    CCorvaneDoc& doc = plan.doc;
    doc.flightPlanType = "IFR";
    doc.cruiseAltitude = "35000";
    doc.departureRunway = "15L";
    doc.sidName = "BOPTA1L";
    doc.sidTransitionName = "KARBU";
    doc.starName = "AKSEL2";
    doc.starTransitionName = "KAGIS";
    doc.approachName = "ILS34L";
    doc.approachTransitionName = "BOSO";

    FillPath(view.plan.sidPath, doc.sidLegs,
             {{{126'435'000, 37'475'000}, "RNW"},
              {{126'465'000, 37'440'000}, "15L"},
              {{126'480'000, 37'420'000}, "(600)"},
              {{126'700'000, 37'200'000}, "SI730 5000 A -1000000 -1000000"},
              {{127'000'000, 36'900'000}, "BOPTA"}});
    FillPath(view.plan.sidTransitionPath, doc.sidTransitionLegs,
             {{{127'000'000, 36'900'000}, "BOPTA"},
              {{127'300'000, 36'600'000}, "ANSAM 8000 B -1000000 250"},
              {{127'600'000, 36'300'000}, "KARBU 11000 W 9000 -1000000"}});
    FillRoute(view, {{"BOPTA", "Y711", "Intersection", {127'000'000, 36'900'000}},
                     {"SAPRA", "Y711", "VOR", {127'900'000, 36'000'000}},
                     {"PULGA", "Y711", "NDB", {128'500'000, 35'500'000}},
                     {"KAMPO", "Y722", "Intersection", {129'800'000, 34'800'000}},
                     {"MOLKA", "Y722", "VOR", {131'000'000, 34'200'000}}});
    FillPath(view.plan.starTransitionPath, doc.starTransitionLegs,
             {{{131'000'000, 34'200'000}, "MOLKA"},
              {{134'000'000, 34'500'000}, "KAGIS 13000 A -1000000 -1000000"},
              {{137'000'000, 35'000'000}, "AKSEL"}});
    FillPath(view.plan.starPath, doc.starLegs,
             {{{137'000'000, 35'000'000}, "AKSEL 11000 - -1000000 280"},
              {{139'000'000, 35'300'000}, "SWAMP 9000 B -1000000 250"},
              {{139'900'000, 35'400'000}, "TT506"}});
    FillPath(view.plan.approachTransitionPath, doc.approachTransitionLegs,
             {{{139'900'000, 35'400'000}, "TT506"},
              {{140'100'000, 35'200'000}, kBosoHold},
              {{140'300'000, 35'500'000}, "CIVIC"}});
    FillPath(view.plan.approachPath, doc.approachLegs,
             {{{140'300'000, 35'500'000}, "CIVIC 3000 A -1000000 -1000000"},
              {{140'350'000, 35'650'000}, "KUBOX 1800 - -1000000 -1000000"},
              {{140'380'000, 35'750'000}, "RNW"},
              {{140'370'000, 35'780'000}, "34L"},
              {{140'360'000, 35'810'000}, "(1000)"},
              {{140'200'000, 36'000'000}, "TUNAM 4000 A -1000000 -1000000"},
              {{140'200'000, 36'000'000}, "TUNAM     270 R 1 -1e+006 230 -1000000 -1000000"}});
    return plan;
}

// A file text cut at its CR LF line ends. Fails the test on a bare LF or a
// missing last CR LF.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in: " << line;
    return lines;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Byte comparison that names the first differing line.
inline void ExpectSameText(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual == expected)
        return;
    const std::vector<std::string> a = Lines(actual);
    const std::vector<std::string> e = Lines(expected);
    for (std::size_t k = 0; k < a.size() || k < e.size(); ++k) {
        const std::string al = k < a.size() ? a[k] : "<none>";
        const std::string el = k < e.size() ? e[k] : "<none>";
        if (al != el) {
            ADD_FAILURE() << what << ": first difference at line " << (k + 1) << "\n  written:  [" << al
                          << "]\n  expected: [" << el << "]";
            return;
        }
    }
    ADD_FAILURE() << what << ": same lines, different bytes";
}

// Does line k end a record tail of a route file: a run of at least 17 lines
// "0", a flag line "0" or "1", then this empty line?
inline bool EndsRecordTail(const std::vector<std::string>& lines, std::size_t k)
{
    if (k < 18 || !lines[k].empty() || (lines[k - 1] != "0" && lines[k - 1] != "1"))
        return false;
    for (std::size_t z = k - 18; z < k - 1; ++z)
        if (lines[z] != "0")
            return false;
    return true;
}

// A broken file for a reader: its format, its bytes, and the line the
// reader must name (0: a line past `anyLineAfter`, for errors whose line
// depends on the writer's layout).
struct MalformedFile {
    const char* name;
    PlanFormatId format;
    std::string text;
    std::size_t line;
};

inline void ExpectEachNamesItsLine(const std::vector<MalformedFile>& files, std::size_t anyLineAfter)
{
    for (const MalformedFile& file : files) {
        SCOPED_TRACE(file.name);
        const PlanReadResult result = PlanFormatOf(file.format).reader(file.text);
        const auto* error = std::get_if<PlanReadError>(&result);
        ASSERT_NE(error, nullptr) << file.text;
        EXPECT_FALSE(error->reason.empty());
        if (file.line != 0) {
            EXPECT_EQ(error->line, file.line) << error->reason;
        } else {
            EXPECT_GT(error->line, anyLineAfter) << error->reason;
        }
    }
}

}  // namespace corvane::testing
