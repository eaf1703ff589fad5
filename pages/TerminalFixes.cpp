#include "TerminalFixes.h"

namespace corvane {

std::optional<std::size_t> FindAirportIndex(const NavigationStore& view, const std::string& icao)
{
    if (icao.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < NavigationStore::kAirportCapacity; ++i)
        if (view.airportIcaos[i] == icao)
            return i;
    return std::nullopt;
}

void CopyTerminalFixes(const ProcedureStore& procedures, NavigationStore& view)
{
    static_assert(ProcedureStore::kFixCapacity == NavigationStore::kTerminalFixCapacity);
    for (std::size_t k = 0; k < NavigationStore::kTerminalFixCapacity; ++k) {
        if (procedures.fixPositions[k].x == 0) {
            view.terminalFixNames[k] = "end";
            view.terminalFixPositions[k] = GeoPoint{};
            return;
        }
        view.terminalFixNames[k] = procedures.fixNames[k];
        view.terminalFixPositions[k] = procedures.fixPositions[k];
    }
}

}  // namespace corvane
