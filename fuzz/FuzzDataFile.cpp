// One start-up data file (CORVANE_FUZZ_DATA_FILE: the coastline, airports,
// airways or navaids) read by the whole start-up load; the other files and
// the runway cache are the sample world's.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // One store for the process: a fresh one a run costs more than the run.
    static const auto store = std::make_unique<NavigationStore>();
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    world.Write(CORVANE_FUZZ_DATA_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
    testing::FakeServices services;
    world.Load(*store, services);
    return 0;
}
