#include "pages/DirectLeg.h"

#include <limits>
#include <optional>
#include <vector>

#include "pages/AirwayGraph.h"

namespace corvane {
namespace {

// Every place the tables give the name: airway fixes first, then VORs and
// NDBs, each in table order. The same fix on several airways comes once per
// record; that only repeats a candidate.
std::vector<GeoPoint> Candidates(const NavigationDatabase& database, const std::string& name)
{
    std::vector<GeoPoint> found;
    if (name.empty())
        return found;
    const NavigationLookups& lookups = database.lookups;
    if (lookups.scanTables) {
        for (std::size_t r = 0; r < NavigationDatabase::kAirwayCapacity; ++r)
            if (database.airwayFixNames[r] == name)
                found.push_back(database.airwayFixPositions[r]);
        for (std::size_t k = 0; k < NavigationDatabase::kVorCapacity; ++k)
            if (database.vorIdents[k] == name)
                found.push_back(database.vorPositions[k]);
        for (std::size_t k = 0; k < NavigationDatabase::kNdbCapacity; ++k)
            if (database.ndbIdents[k] == name)
                found.push_back(database.ndbPositions[k]);
        return found;
    }
    constexpr uint32_t kNone = KeyGroups<std::string_view>::kNone;
    for (uint32_t r = lookups.FirstAirwayFix(database, name); r != kNone; r = lookups.NextAirwayFix(r))
        found.push_back(database.airwayFixPositions[r]);
    for (uint32_t k = lookups.FirstVor(database, name); k != kNone; k = lookups.NextVor(k))
        found.push_back(database.vorPositions[k]);
    for (uint32_t k = lookups.FirstNdb(database, name); k != kNone; k = lookups.NextNdb(k))
        found.push_back(database.ndbPositions[k]);
    return found;
}

// The candidate nearest to the point; the first of equals, so that the
// table order decides a tie as it does everywhere else in the expansion.
GeoPoint Nearest(const std::vector<GeoPoint>& candidates, GeoPoint from, double* metres = nullptr)
{
    GeoPoint best = candidates.front();
    double bestMetres = std::numeric_limits<double>::infinity();
    for (const GeoPoint& p : candidates) {
        const double d = GeodesicMetres(from, p);
        if (d < bestMetres) {
            bestMetres = d;
            best = p;
        }
    }
    if (metres)
        *metres = bestMetres;
    return best;
}

void Append(const NavigationDatabase& database, PlanPaths& plan, const std::string& name, GeoPoint position,
            std::size_t& c, RouteExpansionResult& result)
{
    if (c >= PlanPaths::kRouteCapacity) {
        ++result.pointsDropped;
        return;
    }
    plan.routePositions[c] = position;
    plan.routeFixNames[c] = name;
    plan.routeAirways[c] = std::string(kDirectWord);
    ClassifyRoutePoint(database, plan, c);
    ++c;
}

}  // namespace

void ExpandDirectSegment(const NavigationDatabase& database, PlanPaths& plan, const std::string& entryFix,
                         const std::string& exitFix, std::size_t& c, RouteExpansionResult& result)
{
    const std::string segment = entryFix + " " + std::string(kDirectWord) + (exitFix.empty() ? "" : " " + exitFix);
    const std::vector<GeoPoint> exits = Candidates(database, exitFix);
    if (c > 0) {
        // The entry fix is the point before, added by the previous segment.
        if (exits.empty()) {
            result.segmentsNotFound.push_back(segment);
            return;
        }
        const GeoPoint from = plan.routePositions[c - 1];
        Append(database, plan, exitFix, Nearest(exits, from), c, result);
        return;
    }

    // The first segment: nothing before it, so the entry and the exit are
    // taken as the pair of places nearest to each other.
    const std::vector<GeoPoint> entries = Candidates(database, entryFix);
    if (entries.empty() || exits.empty()) {
        result.segmentsNotFound.push_back(segment);
        return;
    }
    GeoPoint entry = entries.front();
    double bestMetres = std::numeric_limits<double>::infinity();
    for (const GeoPoint& candidate : entries) {
        double metres = 0;
        Nearest(exits, candidate, &metres);
        if (metres < bestMetres) {
            bestMetres = metres;
            entry = candidate;
        }
    }
    Append(database, plan, entryFix, entry, c, result);
    Append(database, plan, exitFix, Nearest(exits, entry), c, result);
}

}  // namespace corvane
