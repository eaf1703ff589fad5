// Generated airway networks for the route finder's tests and benchmark:
// fixes scattered over a region, airways as chains of fixes that keep a
// rough heading, so that they cross and share fixes as real ones do.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"
#include "pages/AirwayGraph.h"

namespace corvane::testing {

struct AirwayWorldShape {
    uint32_t seed = 1;
    std::size_t fixes = 300;
    std::size_t records = 1'000;  // airway records, at most
    std::size_t minLength = 3;    // fixes per airway
    std::size_t maxLength = 12;
    // Region in degrees.
    double west = 125, east = 145, south = 30, north = 45;
    // Step between consecutive fixes of an airway, in degrees.
    double step = 1.0;
    // The untidy parts of real tables: an airway name used again for a run
    // elsewhere, fix names shared by fixes at other positions, an airway
    // that passes one of its fixes twice, and one airway far longer than a
    // route walk. All off for a tidy network.
    bool reuseAirwayNames = false;
    bool shareFixNames = false;
    bool revisitFixes = false;
    std::size_t longAirway = 0;
};

struct AirwayWorld {
    std::vector<std::string> fixNames;  // per fix
    std::vector<GeoPoint> fixPositions;
    std::vector<int32_t> sequence;  // per record
    std::vector<std::string> airwayNames;
    std::vector<std::string> recordFixNames;
    std::vector<GeoPoint> recordPositions;
    std::vector<std::size_t> recordFix;  // the fix of each record

    AirwayRecords Records() const { return AirwayRecords{sequence, airwayNames, recordFixNames, recordPositions}; }

    // Fills the database's airway table (the records past ours stay empty).
    void FillStore(NavigationDatabase& database) const
    {
        for (std::size_t r = 0; r < sequence.size() && r < NavigationDatabase::kAirwayCapacity; ++r) {
            database.airwaySequence[r] = sequence[r];
            database.airwayNames[r] = airwayNames[r];
            database.airwayFixNames[r] = recordFixNames[r];
            database.airwayFixPositions[r] = recordPositions[r];
        }
    }
};

// Five capital letters from a number: distinct numbers, distinct names.
inline std::string FixNameOf(std::size_t i)
{
    std::string name(5, 'A');
    for (std::size_t k = 5; k-- > 0; i /= 26)
        name[k] = static_cast<char>('A' + i % 26);
    return name;
}

inline AirwayWorld GenerateAirwayWorld(const AirwayWorldShape& shape)
{
    AirwayWorld world;
    std::mt19937 random(shape.seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };

    // Fixes, and a grid of one-degree cells to find them by.
    const int columns = static_cast<int>(std::ceil(shape.east - shape.west));
    const int rows = static_cast<int>(std::ceil(shape.north - shape.south));
    std::vector<std::vector<std::size_t>> cells(static_cast<std::size_t>(columns * rows));
    auto cellOf = [&](double lon, double lat) {
        const int c = std::clamp(static_cast<int>(lon - shape.west), 0, columns - 1);
        const int r = std::clamp(static_cast<int>(lat - shape.south), 0, rows - 1);
        return static_cast<std::size_t>(r * columns + c);
    };
    for (std::size_t i = 0; i < shape.fixes; ++i) {
        const double lon = uniform(shape.west, shape.east);
        const double lat = uniform(shape.south, shape.north);
        world.fixPositions.push_back(GeoPoint{static_cast<int32_t>(lon * 1e6), static_cast<int32_t>(lat * 1e6)});
        std::string name = FixNameOf(i);
        if (shape.shareFixNames && i >= shape.fixes / 2 && i % 7 == 0)
            name = FixNameOf(i - shape.fixes / 2);  // the same name far away
        world.fixNames.push_back(name);
        cells[cellOf(lon, lat)].push_back(i);
    }

    // The fix nearest to a point among those of the cells around it, not on
    // the airway being laid.
    auto nearest = [&](double lon, double lat, const std::vector<std::size_t>& taken) {
        std::size_t best = SIZE_MAX;
        double bestDistance = 1e300;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const double clon = lon + dc, clat = lat + dr;
                if (clon < shape.west || clon >= shape.east || clat < shape.south || clat >= shape.north)
                    continue;
                for (const std::size_t i : cells[cellOf(clon, clat)]) {
                    if (std::find(taken.begin(), taken.end(), i) != taken.end())
                        continue;
                    const double dx = world.fixPositions[i].x / 1e6 - lon;
                    const double dy = world.fixPositions[i].y / 1e6 - lat;
                    const double d = dx * dx + dy * dy;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
            }
        }
        return best;
    };

    std::size_t airway = 0;
    std::vector<std::string> names;
    while (world.sequence.size() < shape.records) {
        std::size_t length = shape.minLength + pick(shape.maxLength - shape.minLength + 1);
        if (airway == 0 && shape.longAirway > 0)
            length = shape.longAirway;
        std::vector<std::size_t> chain{pick(shape.fixes)};
        double heading = uniform(0, 2 * 3.141592653589793);
        while (chain.size() < length) {
            heading += uniform(-0.35, 0.35);
            const GeoPoint at = world.fixPositions[chain.back()];
            const double lon = at.x / 1e6 + shape.step * std::cos(heading);
            const double lat = at.y / 1e6 + shape.step * std::sin(heading);
            // The long airway may run back over its own fixes, as a long
            // airway of the real tables never does but nothing forbids.
            const std::size_t next = nearest(lon, lat, airway == 0 && shape.longAirway ? std::vector<std::size_t>{chain.back()} : chain);
            if (next == SIZE_MAX) {
                heading += 3.141592653589793;  // turn back at the edge of the region
                continue;
            }
            chain.push_back(next);
        }
        if (shape.revisitFixes && airway % 5 == 1 && chain.size() >= 4)
            chain.push_back(chain[chain.size() - 3]);  // back over a fix of its own

        std::string name = "W" + std::to_string(airway + 1);
        if (shape.reuseAirwayNames && airway % 4 == 3)
            name = names[pick(names.size())];
        names.push_back(name);
        for (std::size_t k = 0; k < chain.size() && world.sequence.size() < shape.records; ++k) {
            world.sequence.push_back(static_cast<int32_t>(k + 1));
            world.airwayNames.push_back(name);
            world.recordFixNames.push_back(world.fixNames[chain[k]]);
            world.recordPositions.push_back(world.fixPositions[chain[k]]);
            world.recordFix.push_back(chain[k]);
        }
        ++airway;
    }
    return world;
}

}  // namespace corvane::testing
