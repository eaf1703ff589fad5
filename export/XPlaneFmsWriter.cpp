// The flight plan of X-Plane 11 and 12 (.fms, version 1100): the airports,
// runways and procedures by name, for the simulator's FMS and GPS to load
// from its own data, and the en-route points between them.
//
// Fields the layout leaves to the writer, as chosen here:
// - CYCLE: the first four digits in a row of the navigation data's
//   identification ("AIRAC 2612"); "0000" when it has none.
// - The en-route block holds the departure airport (ADEP), every point the
//   route text expands to, from its first fix to its last even where these
//   are the SID's last or the STAR's first point (the FMS joins them), and
//   the arrival airport (ADES). The route's first point is DRCT.
// - Altitudes: 0 for the airports (their elevation is not known here), the
//   cruise altitude for the en-route points.
// - DESRWY: the runway of the approach; without an approach none.
// - APP: the approach's ARINC 424 name ("I34L") where its name tells kind
//   and runway, otherwise the name as the procedure file gives it.

#include <cstddef>
#include <string>
#include <string_view>

#include "export/ApproachName.h"
#include "export/FileText.h"
#include "export/Writers.h"
#include "navdata/Cp949.h"
#include "navdata/NavDataLoader.h"

namespace corvane {
namespace {

using fileText::LineBuilder;
using fileText::PlainDegrees;

std::string AiracCycle(const NavigationDatabase& database)
{
    const std::string identification = ReadAiracIdentification(database.navDataPath, 256);
    std::size_t run = 0;
    for (std::size_t i = 0; i < identification.size(); ++i) {
        const char c = identification[i];
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        const bool runEnds = i + 1 == identification.size() || identification[i + 1] < '0' || identification[i + 1] > '9';
        if (run == 4 && runEnds)
            return identification.substr(i - 3, 4);
    }
    return "0000";
}

// The altitude of the en-route points in feet: "35000", or "FL350".
long CruiseFeet(std::string_view text)
{
    long scale = 1;
    if (text.size() > 2 && (text.substr(0, 2) == "FL" || text.substr(0, 2) == "fl")) {
        text.remove_prefix(2);
        scale = 100;
    }
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return std::stol(std::string(text)) * scale;
}

std::string FmsNumber(long feet) { return std::to_string(feet) + ".000000"; }

std::string TypeCode(std::string_view kind)
{
    if (kind == "VOR")
        return "3";
    if (kind == "NDB")
        return "2";
    return "11";
}

std::string WaypointLine(std::string_view code, std::string_view ident, std::string_view via, long feet, GeoPoint p)
{
    std::string line(code);
    line.append(" ").append(Cp949ToUtf8(ident)).append(" ").append(Cp949ToUtf8(via)).append(" ");
    line.append(FmsNumber(feet)).append(" ").append(PlainDegrees(p.y)).append(" ").append(PlainDegrees(p.x));
    return line;
}

// The runway the approach leads to: the designator after its RNW leg.
std::string ApproachRunwayOf(const CCorvaneDoc& doc)
{
    for (std::size_t i = 0; i + 1 < doc.approachLegs.size(); ++i)
        if (doc.approachLegs[i] == "RNW")
            return doc.approachLegs[i + 1];
    return {};
}

void NamedLine(LineBuilder& out, std::string_view key, std::string_view prefix, const std::string& value)
{
    if (!value.empty())
        out.Line({key, " ", prefix, Cp949ToUtf8(value)});
}

}  // namespace

std::string WriteXPlaneFms(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    LineBuilder out;
    out.Line("I");
    out.Line("1100 Version");
    out.Line({"CYCLE ", AiracCycle(database)});
    NamedLine(out, "ADEP", "", doc.departureId);
    NamedLine(out, "DEPRWY", "RW", doc.departureRunway);
    NamedLine(out, "SID", "", doc.sidName);
    if (!doc.sidName.empty())
        NamedLine(out, "SIDTRANS", "", doc.sidTransitionName);
    NamedLine(out, "ADES", "", doc.destinationId);
    NamedLine(out, "DESRWY", "RW", ApproachRunwayOf(doc));
    NamedLine(out, "STAR", "", doc.starName);
    if (!doc.starName.empty())
        NamedLine(out, "STARTRANS", "", doc.starTransitionName);
    if (!doc.approachName.empty()) {
        const auto parts = SplitApproachName(doc.approachName);
        NamedLine(out, "APP", "", parts ? ArincApproachName(*parts) : doc.approachName);
        NamedLine(out, "APPTRANS", "", doc.approachTransitionName);
    }

    const long cruise = CruiseFeet(doc.cruiseAltitude);
    const std::size_t count = RouteLength(plan);
    out.Line({"NUMENR ", std::to_string(count + 2)});
    out.Line(WaypointLine("1", doc.departureId, "ADEP", 0, doc.departurePoint));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& airway = plan.routeAirways[i];
        const std::string via = i == 0 || airway.empty() || airway == "DCT" ? std::string("DRCT") : airway;
        out.Line(WaypointLine(TypeCode(plan.routeKinds[i]), plan.routeFixNames[i], via, cruise, plan.routePositions[i]));
    }
    out.Line(WaypointLine("1", doc.destinationId, "ADES", 0, doc.destinationPoint));
    return out.Take();
}

}  // namespace corvane
