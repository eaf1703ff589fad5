#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FrameworkServices.h"
#include "GeoPoint.h"
#include "NavigationStore.h"
#include "TextLines.h"
#include "TextReader.h"

namespace corvane {

inline constexpr std::size_t kCacheFileSize = 688'050;
inline constexpr std::size_t kIdentificationBytes = 50;
inline constexpr std::size_t kMaxRunwayEnds = 20;

// One record of wpNavAPT.txt, held while its airport is processed.
struct RunwayEnd {
    std::string numberText;  // columns 29-30 as read
    int32_t number = 0;
    std::string letter;  // column 31 as read
    GeoPoint position;
    int32_t ilsFlag = 0;
    std::string label;  // "%s%s %d , %d": number, letter, x, y
};

// A runway end with the airport it belongs to (columns 25-28 as read).
struct RunwayRecord {
    std::string icao;
    RunwayEnd end;
};

struct RunwayGeometry {
    std::vector<RunwayOutline> outlines;    // at most 10
    std::vector<IlsTriangle> ilsTriangles;  // at most 20
};

// The label of a runway end: "%s%s %d , %d" of number text, letter, x, y.
std::string RunwayEndLabel(std::string_view numberText, std::string_view letter, GeoPoint position);

// One line of wpNavAPT.txt (without its line feed) as a runway-end record;
// false for a comment, an empty line, or a position that does not read as
// numbers.
bool ParseRunwayLine(std::string_view line, RunwayRecord& record);

// Next runway-end record of wpNavAPT.txt; comment lines and lines whose
// position does not read as numbers are passed over. False at the end.
bool ReadRunwayRecord(TextReader& reader, RunwayRecord& record);

// Every runway-end record of the file's raw bytes, read in place as
// ReadRunwayRecord reads them: record is filled, then found() is called.
template <typename Found>
void ForEachRunwayRecord(std::string_view fileBytes, RunwayRecord& record, Found&& found)
{
    ForEachTextLine(fileBytes, [&](std::string_view line, bool) {
        if (ParseRunwayLine(line, record))
            found();
        return true;
    });
}

// Pairs the runway ends of one airport (at most 20, file order; more are
// ignored) and gives their outlines and ILS triangles in the order the map
// draws them.
RunwayGeometry ComputeRunwayGeometry(std::span<const RunwayEnd> ends);

// Loads Corvane.dat from the working directory into the cache blocks, or
// rebuilds it from wpNavAPT.txt when it is missing, holds another
// identification (both with their message) or is cut short (silently).
// Building it leaves the labels of the last airport in plan, as every
// airport processed writes them there.
void LoadOrRebuildRunwayCache(NavigationDatabase& database, PlanPaths& plan, const std::string& workingDirectory,
                              const std::string& identification, FrameworkServices& services);

}  // namespace corvane
