#include "TerminalFixes.h"

#include <algorithm>

namespace corvane {

std::optional<std::size_t> FindAirportIndex(const NavigationDatabase& database, const std::string& icao)
{
    if (icao.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < NavigationDatabase::kAirportCapacity; ++i)
        if (database.airportIcaos[i] == icao)
            return i;
    return std::nullopt;
}

void CopyTerminalFixes(const ProcedureStore& procedures, PlanPaths& plan)
{
    static_assert(ProcedureStore::kFixCapacity == PlanPaths::kTerminalFixCapacity);
    for (std::size_t k = 0; k < PlanPaths::kTerminalFixCapacity; ++k) {
        const ProcedureFix& fix = procedures.fixes[k];
        // Every fix the file gave has a name; the table ends at its marker,
        // or at the first entry never written when the section was not
        // closed. A fix on the prime meridian is a fix like any other.
        if (fix.name == "end" || fix.name.empty()) {
            plan.terminalFixNames[k] = "end";
            plan.terminalFixPositions[k] = GeoPoint{};
            return;
        }
        plan.terminalFixNames[k] = fix.name;
        plan.terminalFixPositions[k] = fix.position;
    }
}

std::optional<std::size_t> FindTransition(const ProcedureStore& procedures, const std::string& fullName)
{
    return FindByName(procedures.transitions, fullName);
}

std::size_t CopyProcedurePoints(const Procedure& procedure, PlanPaths::Path& path, ProcedureStore::LegLines& pathLegs,
                                std::size_t first)
{
    const std::size_t n = std::min(procedure.pointCount, kProcedurePoints);
    std::size_t j = 0;
    for (; j < n && first + j < kProcedurePoints; ++j) {
        path[first + j] = procedure.points[j];
        pathLegs[first + j] = procedure.legs[j];
    }
    path.count = std::max(path.count, first + j);
    return first + j;
}

}  // namespace corvane
