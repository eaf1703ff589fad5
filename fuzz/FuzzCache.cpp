// Corvane.dat: the cache read, its checks and the rebuild they ask for.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "navdata/RunwayCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // One store for the process: a fresh one a run costs more than the run.
    static const auto store = std::make_unique<NavigationStore>();
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    world.Write("Corvane.dat", std::string_view(reinterpret_cast<const char*>(data), size));
    store->database.navDataPath = world.str() + "/NavData";
    testing::FakeServices services;
    // The sample world's identification, as the seeds hold it.
    LoadOrRebuildRunwayCache(store->database, store->plan, world.str(), ReadAiracIdentification(store->database.navDataPath, kIdentificationBytes), services);
    return 0;
}
