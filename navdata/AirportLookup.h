#pragma once

#include <string>

#include "FrameworkServices.h"
#include "NavigationStore.h"

namespace corvane {

enum class AirportSide { Departure = 0, Arrival = 1 };

// Reads the runway ends of one ICAO code from wpNavAPT.txt, stores their
// labels in runwayEndLabels (and their count in runwayEndLabelCount) and
// their outlines and ILS triangles in the departure or arrival geometry,
// then asks for a redraw. At most 20 ends are taken. A code without ends,
// or a missing runway file, leaves that side with counts 0 and its shown
// flag at 1.
void LookUpAirport(const NavigationDatabase& database, PlanPaths& plan, const std::string& icao, AirportSide side,
                   FrameworkServices& services);

}  // namespace corvane
