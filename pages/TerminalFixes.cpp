#include "TerminalFixes.h"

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
        if (fix.position.x == 0) {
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

std::size_t CopyProcedurePoints(const ProcedureStore::Points& points, const ProcedureStore::LegLines& legs,
                                PlanPaths::Path& path, ProcedureStore::LegLines& pathLegs, std::size_t first)
{
    std::size_t j = 0;
    for (; first + j < kProcedurePoints && points[j].x != 0; ++j) {
        path[first + j] = points[j];
        pathLegs[first + j] = legs[j];
    }
    return first + j;
}

}  // namespace corvane
