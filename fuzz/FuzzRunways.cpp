// wpNavAPT.txt: the airport lookup of both pages and the rebuild of the
// runway cache, whose file must then read back without a rebuild.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "navdata/AirportLookup.h"
#include "navdata/RunwayCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // One store for the process: a fresh one a run costs more than the run.
    static const auto store = std::make_unique<NavigationStore>();
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    world.Write("NavData/wpNavAPT.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    store->database.navDataPath = world.str() + "/NavData";
    store->database.lookups.Clear();  // the runway file is new every run
    testing::FakeServices services;
    for (const char* icao : {"RKSI", "RJBB", "RJTT"}) {
        LookUpAirport(store->database, store->plan, icao, AirportSide::Departure, services);
        LookUpAirport(store->database, store->plan, icao, AirportSide::Arrival, services);
    }
    std::filesystem::remove(world.path() / "Corvane.dat");
    LoadOrRebuildRunwayCache(store->database, store->plan, world.str(), ReadAiracIdentification(store->database.navDataPath, kIdentificationBytes), services);
    const auto built = store->database.cachedOutlines;
    services.messages.clear();
    LoadOrRebuildRunwayCache(store->database, store->plan, world.str(), ReadAiracIdentification(store->database.navDataPath, kIdentificationBytes), services);
    // What was written is read back as it was built, silently.
    if (!services.messages.empty() || built != store->database.cachedOutlines)
        __builtin_trap();
    return 0;
}
