#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GeoPoint.h"
#include "NavigationLookups.h"

namespace corvane {

// The navigation database: every table read from the data files at start-up
// (and the runway cache built from them). Written only while loading; the
// map and the plan read it. Texts are the bytes read from the data files
// (legacy code page CP949), never converted.
//
// Most tables have no count: readers walk them to capacity, and entries
// never written are empty texts at (0, 0).
struct NavigationDatabase {
    static constexpr std::size_t kPathCapacity = 255;  // bytes incl. NUL
    static constexpr std::size_t kCoastlineCapacity = 237'317;
    static constexpr std::size_t kAirwayCapacity = 99'000;
    static constexpr std::size_t kAirportCapacity = 15'000;
    static constexpr std::size_t kCachedOutlineCapacity = 17'500;
    static constexpr std::size_t kCachedIlsCapacity = 5'333;
    static constexpr std::size_t kNdbCapacity = 8'000;
    static constexpr std::size_t kVorCapacity = 4'000;

    // Folders named by Corvane.ini; at most 254 bytes each.
    std::string navDataPath;
    std::string sidStarsPath;

    // Coastline: pen 0 starts a new polyline at this point.
    std::array<int32_t, kCoastlineCapacity> coastlinePens{};
    std::array<GeoPoint, kCoastlineCapacity> coastlinePoints{};

    // Airway records, consecutive per airway in ascending sequence (1 first).
    std::array<int32_t, kAirwayCapacity> airwaySequence{};
    std::array<std::string, kAirwayCapacity> airwayNames;
    std::array<std::string, kAirwayCapacity> airwayFixNames;
    std::array<GeoPoint, kAirwayCapacity> airwayFixPositions{};

    std::array<GeoPoint, kAirportCapacity> airportPositions{};
    std::array<std::string, kAirportCapacity> airportIcaos;

    // Runway geometry of all airports, byte images of the cache file blocks.
    // The first all-zero record ends each block: a runway end on the prime
    // meridian gives a real corner at x 0, but no runway has all its
    // corners at (0, 0).
    std::array<RunwayOutline, kCachedOutlineCapacity> cachedOutlines{};
    std::array<IlsTriangle, kCachedIlsCapacity> cachedIlsTriangles{};

    std::array<GeoPoint, kNdbCapacity> ndbPositions{};
    std::array<GeoPoint, kVorCapacity> vorPositions{};
    std::array<std::string, kNdbCapacity> ndbFrequencies;  // 6 bytes as read
    std::array<std::string, kVorCapacity> vorFrequencies;
    std::array<std::string, kNdbCapacity> ndbIdents;  // white space trimmed
    std::array<std::string, kVorCapacity> vorIdents;

    // Indexes over the tables above for the plan's look-ups, built by the
    // load and dropped when the data is loaded again.
    NavigationLookups lookups;
};

// What the plan puts on the map: the two airports' runway geometry and the
// working tables their look-ups leave behind, the six procedure paths, the
// expanded route and the queried airway, each with the flag that shows it.
// The pages and the map's airway query write it; drawing and the writers
// read it. Lists of names end at "end"; lists of points carry their counts,
// since a fix on the prime meridian sits at x 0 like any slot never written.
struct PlanPaths {
    static constexpr std::size_t kRunwayEndLabelCapacity = 20;
    static constexpr std::size_t kAirportOutlinePoints = 40;  // 10 outlines
    static constexpr std::size_t kAirportIlsPoints = 60;      // 20 triangles
    static constexpr std::size_t kTerminalFixCapacity = 500;
    static constexpr std::size_t kPathPoints = 30;
    static constexpr std::size_t kRouteCapacity = 500;

    // One procedure path. Slots first .. count-1 are points; a transition
    // that joins no procedure point leaves slot 0 empty (first is then 1):
    // it is not drawn, but the writers still fly its own points.
    struct Path {
        std::array<GeoPoint, kPathPoints> points{};
        std::size_t count = 0;
        std::size_t first = 0;

        GeoPoint& operator[](std::size_t i) { return points[i]; }
        const GeoPoint& operator[](std::size_t i) const { return points[i]; }
        // Is slot i a point? Slots past the end count as empty.
        bool Used(std::size_t i) const { return i >= first && i < count && i < kPathPoints; }
    };

    // Runway ends of the airport processed last: "%s%s %d , %d"
    // (number, letter, x, y). The leg translation reads them back.
    std::array<std::string, kRunwayEndLabelCapacity> runwayEndLabels;
    // How many leading labels belong to the airport looked up last; the
    // entries after them are left over from earlier airports.
    int32_t runwayEndLabelCount = 0;

    int32_t departureOutlineCount = 0;
    std::array<GeoPoint, kAirportOutlinePoints> departureOutlines{};
    int32_t departureGeometryShown = 0;
    int32_t departureIlsCount = 0;
    std::array<GeoPoint, kAirportIlsPoints> departureIls{};
    int32_t arrivalOutlineCount = 0;
    std::array<GeoPoint, kAirportOutlinePoints> arrivalOutlines{};
    int32_t arrivalGeometryShown = 0;
    int32_t arrivalIlsCount = 0;
    std::array<GeoPoint, kAirportIlsPoints> arrivalIls{};

    // Fixes of the procedure file looked up last; ends at "end".
    std::array<std::string, kTerminalFixCapacity> terminalFixNames;
    std::array<GeoPoint, kTerminalFixCapacity> terminalFixPositions{};

    Path sidPath{};
    Path sidTransitionPath{};
    Path approachPath{};
    Path starPath{};
    Path approachTransitionPath{};
    Path starTransitionPath{};

    // Expanded route: routeCount points (the slots after them are cleared).
    std::size_t routeCount = 0;
    std::array<GeoPoint, kRouteCapacity> routePositions{};
    std::array<std::string, kRouteCapacity> routeFixNames;
    std::array<std::string, kRouteCapacity> routeAirways;
    std::array<std::string, kRouteCapacity> routeKinds;  // "VOR", "NDB", "Intersection"
    std::array<std::string, kRouteCapacity> routeFrequencies;

    // Queried airway, three lists of equal length.
    std::vector<std::string> queryAirwayNames;
    std::vector<std::string> queryFixNames;
    std::vector<GeoPoint> queryFixPositions;

    std::string departureIcao;
    std::string arrivalIcao;

    // Flags count as on when equal to 1.
    int32_t showSidPath = 0;
    int32_t showSidTransitionPath = 0;
    int32_t showApproachPath = 0;
    int32_t showStarPath = 0;
    int32_t showApproachTransitionPath = 0;
    int32_t showStarTransitionPath = 0;
    int32_t showRoute = 0;
    int32_t showQueriedAirway = 0;
};

// Where the map looks and which of its layers the pilot has switched on.
struct MapViewState {
    int32_t zoom = 1;  // power of two, 1 to 8,192
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t dragAnchorX = 0;
    int32_t dragAnchorY = 0;
    int32_t panX = 0;  // the map centre is at (-panX, -panY)
    int32_t panY = 0;

    // Flags count as on when equal to 1.
    int32_t showFixNames = 1;
    int32_t showAirways = 1;
    int32_t showIcaoCodes = 1;
    int32_t showGrid = 1;
    int32_t showRunways = 1;
    int32_t showVorFrequencies = 0;
    int32_t showNdbFrequencies = 0;
};

// The three parts in the one block that the map view allocates once and
// never resizes (only the queried-airway lists grow).
struct NavigationStore {
    NavigationDatabase database;
    PlanPaths plan;
    MapViewState view;
};

// Toggle as the layer commands do: 1 becomes 0, anything else becomes 1.
inline void ToggleFlag(int32_t& flag) { flag = (flag == 1) ? 0 : 1; }

// Number of points of a path drawn from slot 0: none when slot 0 is empty.
std::size_t PathLength(const PlanPaths::Path& path);

// Route points in use, never more than the table holds.
std::size_t RouteLength(const PlanPaths& plan);

// Records of a runway cache block in use: those before the first all-zero
// record.
bool IsEmptyRecord(const RunwayOutline& outline);
bool IsEmptyRecord(const IlsTriangle& triangle);

}  // namespace corvane
