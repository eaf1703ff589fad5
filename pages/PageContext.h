#pragma once

#include "export/CorvaneDoc.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// What a page acts on: the navigation database it looks names up in, the
// plan's paths it fills, the map view it centres on an airport, the
// flight-plan document and the window-framework services. The desktop sheet
// passes the main frame's active view and document; the plan tool and the
// tests pass their own.
struct PageContext {
    const NavigationDatabase& database;
    PlanPaths& plan;
    MapViewState& view;
    CCorvaneDoc& doc;
    FrameworkServices& services;
};

inline PageContext PageContextOf(NavigationStore& store, CCorvaneDoc& doc, FrameworkServices& services)
{
    return PageContext{store.database, store.plan, store.view, doc, services};
}

}  // namespace corvane
