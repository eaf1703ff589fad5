// Route entry: the route page's expansion of a typed route on the sample
// world, then the four writers.
#include <cstddef>
#include <cstdint>

#include "export/CorvaneDoc.h"
#include "export/Writers.h"
#include "fuzz/FuzzWorld.h"
#include "pages/PageContext.h"
#include "pages/RoutePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // Loaded once per process as in the procedure harness; a failed first load traps.
    static const auto store = std::make_unique<NavigationStore>();
    static bool loaded = false;
    static testing::FakeServices services;
    if (!loaded) {
        loaded = fuzz::FuzzWorld::Get().Load(*store, services);
        if (!loaded)
            __builtin_trap();
    }
    CCorvaneDoc doc;
    // The airports are fixed so only the typed route comes from the fuzzed bytes, expanded between
    // two sample-world airports.
    doc.departureId = "RKSI";
    doc.destinationId = "RJBB";
    RoutePage route{PageContextOf(*store, doc, services)};
    route.Activate();
    route.routeText.assign(reinterpret_cast<const char*>(data), size);
    route.Confirm();
    // The written texts are discarded; these runs only drive each writer over the expanded route.
    for (const char* format : {"747", "FSX", "FS9"}) {
        doc.exportFormat = format;
        doc.fileExtension = format[0] == 'F' ? "PLN" : "RTE";
        (void)WriteFlightPlan(doc, store->database, store->plan);
    }
    return 0;
}
