// Corvane.ini and fmc_ident.txt: the private-profile reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "navdata/ProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    world.Write("fuzzed.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string path = world.str() + "/fuzzed.ini";
    // Both PATH keys are read with a size of 260, and the check below traps when a returned value
    // is longer than 259 characters, the most that fits beside its terminating byte.
    for (const char* key : {"NavData", "SIDSTARS"}) {
        const std::string value = ReadProfileString(path, "PATH", key, "", 260);
        if (value.size() > 259)
            __builtin_trap();
    }
    (void)ReadProfileString(path, "Ident", "NavData", "none", 50);
    return 0;
}
