#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

// Index of the first of all 15,000 airport entries whose code equals icao;
// an empty code matches nothing.
std::optional<std::size_t> FindAirportIndex(const NavigationDatabase& database, const std::string& icao);

// Copies the procedure file's fixes to the map's terminal fix labels, up to
// the fix table's end, where "end" is written.
void CopyTerminalFixes(const ProcedureStore& procedures, PlanPaths& plan);

// Index of the first transition entry (of all 300) named exactly
// "<procedure> <transition>".
std::optional<std::size_t> FindTransition(const ProcedureStore& procedures, const std::string& fullName);

// Copies a procedure's points and leg texts into a map path and the
// document's legs from slot `first` on, never past slot 29, and counts them
// in the path. Gives the slot after the last one copied.
std::size_t CopyProcedurePoints(const Procedure& procedure, PlanPaths::Path& path, ProcedureStore::LegLines& pathLegs,
                                std::size_t first = 0);

}  // namespace corvane
