#include "legs/LegTable.h"

#include <GeographicLib/Geodesic.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "legs/MagneticVariation.h"

namespace corvane {
namespace {

double Degrees(int32_t microDegrees) { return microDegrees / 1'000'000.0; }

double Normalised(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    // A course that rounds to 360.0 is north, 0.
    return d >= 360.0 ? 0.0 : d;
}

// The navaid at a procedure point, by the rule the route points are
// classified with: same ident, same 0.01-degree band of longitude, the last
// VOR that matches, else the last NDB.
void FindNavaid(const NavigationDatabase& database, const std::string& ident, GeoPoint at, Leg& leg)
{
    if (ident.empty())
        return;
    const int32_t band = at.x / 10'000;
    for (std::size_t k = 0; k < NavigationDatabase::kVorCapacity; ++k) {
        if (database.vorPositions[k].x / 10'000 == band && database.vorIdents[k] == ident) {
            leg.navaidKind = "VOR";
            leg.frequency = database.vorFrequencies[k];
        }
    }
    if (!leg.navaidKind.empty())
        return;
    for (std::size_t k = 0; k < NavigationDatabase::kNdbCapacity; ++k) {
        if (database.ndbPositions[k].x / 10'000 == band && database.ndbIdents[k] == ident) {
            leg.navaidKind = "NDB";
            leg.frequency = database.ndbFrequencies[k];
        }
    }
}

bool ArrivalSection(PlanSection s)
{
    return s == PlanSection::StarTransition || s == PlanSection::Star || s == PlanSection::ApproachTransition ||
           s == PlanSection::Approach;
}

// What the leg into a point flies. Each arrival section begins at the point
// where the one before it ends (its repeat there is not listed), so the leg
// into that first point still belongs to the section before: the route's
// last airway or the transition that ends there.
std::string Via(const PlanWaypoint& point, const PlanWaypoint* previous, const std::string& previousVia,
                const CCorvaneDoc& doc, const PlanPaths& plan)
{
    if (previous && previous->section != point.section && ArrivalSection(point.section)) {
        if (ArrivalSection(previous->section))
            return previousVia;
        const std::size_t next = previous->routeIndex + 1;
        if (previous->section == PlanSection::Route && next < RouteLength(plan))
            return plan.routeAirways[next];
        return "DCT";
    }
    switch (point.section) {
    case PlanSection::DepartureAirport: return {};
    case PlanSection::Sid: return doc.sidName;
    case PlanSection::SidTransition: return doc.sidTransitionName;
    case PlanSection::Route:
        // The airway of a route point is the one it was walked along; the
        // route's first point is only where the first airway is joined.
        return point.routeIndex == 0 ? std::string("DCT") : plan.routeAirways[point.routeIndex];
    case PlanSection::StarTransition: return doc.starTransitionName;
    case PlanSection::Star: return doc.starName;
    case PlanSection::ApproachTransition: return doc.approachTransitionName;
    case PlanSection::Approach: return doc.approachName;
    case PlanSection::ArrivalAirport: return point.reachedByApproach ? doc.approachName : std::string("DCT");
    }
    return {};
}

}  // namespace

Geodesic InverseGeodesic(GeoPoint from, GeoPoint to)
{
    double metres = 0, azimuth1 = 0, azimuth2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(Degrees(from.y), Degrees(from.x), Degrees(to.y), Degrees(to.x), metres,
                                             azimuth1, azimuth2);
    return Geodesic{metres, azimuth1};
}

LegTable BuildLegTable(const std::vector<PlanWaypoint>& waypoints, const CCorvaneDoc& doc,
                       const NavigationDatabase& database, const PlanPaths& plan, const LegOptions& options,
                       const MagneticVariation& model)
{
    LegTable table;
    table.options = options;
    table.legs.reserve(waypoints.size());
    const bool timed = options.groundSpeedKnots > 0;
    const PlanWaypoint* previous = nullptr;
    for (const PlanWaypoint& point : waypoints) {
        const bool airport = point.section == PlanSection::DepartureAirport ||
                             point.section == PlanSection::ArrivalAirport;
        if (airport && point.fs9Name.empty())
            continue;
        Leg leg;
        leg.ident = point.fs9Name;
        leg.via = Via(point, previous, table.legs.empty() ? std::string() : table.legs.back().via, doc, plan);
        leg.section = point.section;
        leg.position = point.position;
        if (point.section == PlanSection::Route) {
            const std::string& kind = plan.routeKinds[point.routeIndex];
            if (kind == "VOR" || kind == "NDB") {
                leg.navaidKind = kind;
                leg.frequency = plan.routeFrequencies[point.routeIndex];
            }
        } else if (!airport) {
            FindNavaid(database, leg.ident, leg.position, leg);
        }

        if (!table.legs.empty()) {
            const Leg& from = table.legs.back();
            const Geodesic g = InverseGeodesic(from.position, leg.position);
            leg.hasCourse = true;
            leg.distanceNm = g.metres / kMetresPerNauticalMile;
            leg.trueCourse = Normalised(g.initialAzimuth);
            leg.variation = model.Declination(Degrees(from.position.y), Degrees(from.position.x), 0.0,
                                              options.decimalYear);
            leg.magneticCourse = Normalised(leg.trueCourse - leg.variation);
            leg.cumulativeNm = from.cumulativeNm + leg.distanceNm;
            leg.legMinutes = timed ? leg.distanceNm / options.groundSpeedKnots * 60.0 : 0.0;
            leg.elapsedMinutes = from.elapsedMinutes + leg.legMinutes;
        }
        table.legs.push_back(std::move(leg));
        previous = &point;
    }

    if (!table.legs.empty()) {
        table.totals.distanceNm = table.legs.back().cumulativeNm;
        table.totals.minutes = table.legs.back().elapsedMinutes;
    }
    if (table.legs.size() >= 2) {
        table.totals.directNm =
            InverseGeodesic(table.legs.front().position, table.legs.back().position).metres / kMetresPerNauticalMile;
        if (table.totals.directNm > 0)
            table.totals.routeRatio = table.totals.distanceNm / table.totals.directNm;
    }
    return table;
}

LegTable BuildLegTable(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan,
                       const LegOptions& options)
{
    // One model for the process: building it is the costly part.
    static const MagneticVariation model;
    return BuildLegTable(CollectPlanWaypoints(doc, plan), doc, database, plan, options, model);
}

double TodayDecimalYear()
{
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    return DecimalYear(static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
                       static_cast<int>(static_cast<unsigned>(today.day())));
}

}  // namespace corvane
