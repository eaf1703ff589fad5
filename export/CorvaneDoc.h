#pragma once

#include <array>
#include <string>

#include "navdata/GeoPoint.h"
#include "procedures/LegLine.h"

namespace corvane {

// The flight plan as the pilot builds it on the three pages. It holds no
// positions of procedure points or route points: those live in the map's
// navigation store, slot k of a path paired with entry k of its legs here.
struct CCorvaneDoc {
    using Legs = std::array<LegLine, kProcedurePoints>;

    std::string exportFormat = "FSX";  // the name of a row of the plan formats (PlanFormats.h)
    std::string flightPlanType = "VFR";
    std::string departurePosition;
    std::string cruiseAltitude = "10000";
    std::string routeText;
    std::string departureId;
    std::string destinationId;
    std::string departureName;
    std::string destinationName;
    GeoPoint departurePoint;
    GeoPoint destinationPoint;
    std::string fileExtension;
    std::string starName;
    std::string starTransitionName;
    std::string sidName;
    std::string sidTransitionName;
    std::string approachTransitionName;
    std::string approachName;
    std::string departureRunway;
    Legs sidLegs;
    Legs sidTransitionLegs;
    Legs approachLegs;
    Legs approachTransitionLegs;
    Legs starLegs;
    Legs starTransitionLegs;
};

}  // namespace corvane
