#pragma once

// The generated worlds the benchmarks run on: random but deterministic data
// the size of a real navigation database, or with every table of the store
// at its capacity. FillWorld writes them straight into a store (the map
// benchmarks); WriteWorldFiles writes them as the data files the loader
// reads (the load and plan benchmarks). No third-party data.

#include <cstddef>
#include <cstdint>
#include <string>

#include "export/CorvaneDoc.h"
#include "navdata/FrameworkServices.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane::bench {

// A small deterministic generator: the same world on every run.
class Lcg {
public:
    explicit Lcg(uint64_t seed = 0x5eed'c0ffee) : state_(seed) {}

    uint32_t Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int32_t Between(int32_t low, int32_t high)  // inclusive
    {
        return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1));
    }
    // Anywhere on the map, never at longitude 0 (which would end a list).
    GeoPoint Anywhere()
    {
        const int32_t x = Between(-179'500'000, 179'500'000);
        return {x == 0 ? 1 : x, Between(-80'000'000, 80'000'000)};
    }
    GeoPoint Near(GeoPoint p, int32_t spread)
    {
        const int32_t x = p.x + Between(-spread, spread);
        return {x == 0 ? 1 : x, p.y + Between(-spread, spread)};
    }

private:
    uint64_t state_;
};

std::string Name(const char* prefix, std::size_t i);

inline constexpr GeoPoint kKorea{127'000'000, 37'000'000};

// How much of each table a world fills.
struct WorldSize {
    const char* name;
    std::size_t coastline;
    std::size_t airways;
    std::size_t airports;
    std::size_t ndbs;
    std::size_t vors;
    std::size_t outlines;
    std::size_t ils;
    // Only in the written files: records of wpNavAPT.txt, and navaids of
    // other types (DME, ILS, ...) that wpNavAID.txt holds beside VOR and NDB.
    std::size_t runwayEnds;
    std::size_t otherNavaids;
};

inline constexpr WorldSize kRealScale{"real-scale", 60'000, 72'700, 13'800, 6'000, 3'900, 12'000, 3'000,
                                      36'500, 5'000};
inline constexpr WorldSize kCapacity{"capacity",
                                     NavigationDatabase::kCoastlineCapacity,
                                     NavigationDatabase::kAirwayCapacity,
                                     NavigationDatabase::kAirportCapacity,
                                     NavigationDatabase::kNdbCapacity,
                                     NavigationDatabase::kVorCapacity,
                                     NavigationDatabase::kCachedOutlineCapacity,
                                     NavigationDatabase::kCachedIlsCapacity,
                                     2 * NavigationDatabase::kCachedOutlineCapacity,
                                     5'000};

// Every table of the store as the world says, a plan with six full paths
// and a 500-point route over Korea, every layer on.
void FillWorld(NavigationStore& s, CCorvaneDoc& doc, FrameworkServices& services, const WorldSize& size);

// Writes a working directory for the loader into folder (which exists):
// Corvane.ini, worldmap.txt and NavData/ with airports.dat, wpNavRTE.txt,
// wpNavAID.txt, wpNavAPT.txt and fmc_ident.txt, with CR LF line ends as
// data made for Windows has. The tables are those FillWorld makes; names
// that do not fit their fields are numbered anew (airports get four
// letters, airway fixes five characters). With sampleFolder (the bundled
// sample world's folder), its airports, runway ends, navaids and airways
// are added after the generated records, and its procedure files copied,
// so a plan between two of its airports can be made.
void WriteWorldFiles(const WorldSize& size, const std::string& folder, const std::string& sampleFolder = {});

}  // namespace corvane::bench
