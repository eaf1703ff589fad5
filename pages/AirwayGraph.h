#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "navdata/GeoPoint.h"

namespace corvane {

// The airway table as the route finder reads it: the four columns of the
// airway records, record r in row r of each. Records past those loaded
// have an empty airway name.
struct AirwayRecords {
    std::span<const int32_t> sequence;
    std::span<const std::string> airwayNames;
    std::span<const std::string> fixNames;
    std::span<const GeoPoint> positions;
};

// A point on the auxiliary sphere of the WGS84 ellipsoid (reduced latitude,
// same longitude), as a unit vector. The great-circle distance between two
// such points times the polar semi-axis never exceeds the geodesic distance
// between the points on the ellipsoid: along a geodesic ds = b sqrt(1 +
// k^2 sin^2 sigma) dsigma >= b dsigma, and the geodesic's arc on the
// auxiliary sphere spans at least the ellipsoidal longitude difference. It
// is a metric, so as the finder's estimate it is also consistent.
struct AuxiliaryPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

AuxiliaryPoint ToAuxiliary(GeoPoint p);
// A lower bound of the geodesic distance in metres.
double GeodesicLowerBound(const AuxiliaryPoint& a, const AuxiliaryPoint& b);
// The geodesic distance on WGS84 in metres (GeographicLib).
double GeodesicMetres(GeoPoint a, GeoPoint b);

// True for a name that a route text can carry as one word and that the
// route expansion compares unchanged: not empty, no blank or line feed (the
// word separators), no letter a-z outside a double-byte character (the
// expansion raises those in the text, never in the table).
bool IsRouteWord(const std::string& name);

// The airway network over the airway records, built once per loaded table.
// It keeps the records as the route expansion walks them and marks which
// records a route text can name:
//
// - A run is the stretch of consecutive records of one airway name from a
//   sequence-1 record (or a change of name) on; the expansion never walks
//   out of a run.
// - A node is a fix of one name at one position; the records of all runs at
//   a node meet there, so a route can change airway at a node.
// - An entry record is the first record of the whole table with its fix name
//   and airway name: the expansion of "FIX AIRWAY ..." starts there, so a
//   segment can begin only at an entry record.
// - A forward exit is the first record of its fix name within its run, a
//   backward exit the last: a walk toward it stops there and nowhere before,
//   and the expansion walks forward exactly when the exit fix does not occur
//   in the run up to the entry record.
// - An airway whose name no word can carry cannot be written: no route
//   passes it.
//
// Leg lengths between consecutive records of a run are geodesic distances,
// computed once here.
class AirwayGraph {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit AirwayGraph(const AirwayRecords& records);

    // Up to the last record with an airway name.
    std::size_t RecordCount() const { return fixNames_.size(); }
    std::size_t NodeCount() const { return nodePositions_.size(); }

    uint32_t RunFirst(std::size_t r) const { return runFirst_[r]; }
    uint32_t RunLast(std::size_t r) const { return runLast_[r]; }
    // kNone for a record whose fix name no word can carry.
    uint32_t NodeOf(std::size_t r) const { return nodeOf_[r]; }
    bool Passable(std::size_t r) const { return flags_[r] & kPassable; }
    bool IsEntry(std::size_t r) const { return flags_[r] & kEntry; }
    bool IsForwardExit(std::size_t r) const { return flags_[r] & kForwardExit; }
    bool IsBackwardExit(std::size_t r) const { return flags_[r] & kBackwardExit; }
    // Geodesic metres from record r to record r + 1 of the same run.
    double LegToNext(std::size_t r) const { return legToNext_[r]; }
    const std::string& AirwayName(std::size_t r) const { return airwayNames_[r]; }
    const std::string& FixName(std::size_t r) const { return fixNames_[r]; }
    GeoPoint Position(std::size_t r) const { return positions_[r]; }
    const AuxiliaryPoint& Auxiliary(std::size_t r) const { return auxiliary_[r]; }

    // Any record of the node gives its name and position.
    uint32_t NodeRecord(std::size_t n) const { return nodeRecord_[n]; }
    GeoPoint NodePosition(std::size_t n) const { return nodePositions_[n]; }
    // The entry records at node n, in table order.
    std::span<const uint32_t> EntriesAt(std::size_t n) const
    {
        return std::span<const uint32_t>(entries_).subspan(entryStart_[n], entryStart_[n + 1] - entryStart_[n]);
    }
    // A route can end at node n: a walk stops there, or it holds an entry.
    bool CanEndAt(std::size_t n) const { return nodeEndable_[n] != 0; }

private:
    enum : uint8_t { kPassable = 1, kEntry = 2, kForwardExit = 4, kBackwardExit = 8 };

    std::vector<std::string> airwayNames_;
    std::vector<std::string> fixNames_;
    std::vector<GeoPoint> positions_;
    std::vector<AuxiliaryPoint> auxiliary_;
    std::vector<uint32_t> runFirst_;
    std::vector<uint32_t> runLast_;
    std::vector<uint32_t> nodeOf_;
    std::vector<uint8_t> flags_;
    std::vector<double> legToNext_;

    std::vector<uint32_t> nodeRecord_;
    std::vector<GeoPoint> nodePositions_;
    std::vector<uint32_t> entryStart_;  // node n's entries: [entryStart_[n], entryStart_[n + 1])
    std::vector<uint32_t> entries_;
    std::vector<uint8_t> nodeEndable_;
};

}  // namespace corvane
