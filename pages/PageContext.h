#pragma once

#include "export/CorvaneDoc.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// What a page acts on: the map view's navigation store, the flight-plan
// document and the window-framework services. The desktop sheet passes the
// main frame's active view and document; the plan tool and the tests pass
// their own.
struct PageContext {
    NavigationStore& view;
    CCorvaneDoc& doc;
    FrameworkServices& services;
};

}  // namespace corvane
