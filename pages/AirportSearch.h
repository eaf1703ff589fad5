#pragma once

#include <string>

#include "navdata/AirportLookup.h"
#include "pages/PageContext.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

// The search of the departure or the arrival page. The code typed
// (upper-cased in place) becomes the plan's airport of that side, the map
// centres on it at zoom 64, and its runway ends and then its procedure
// file are read (the leg translation of the file needs the runway-end
// labels). A code the airport table lacks is not the plan's airport: that
// side's code is cleared, so that a save says the airport is missing as
// before any search, and the no-match message is shown. False then.
bool SearchAirport(const PageContext& ctx, std::string& icaoText, AirportSide side, ProcedureStore& procedures);

}  // namespace corvane
