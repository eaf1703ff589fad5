#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "navdata/FrameworkServices.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"
#include "procedures/LegLine.h"

namespace corvane {

using Tokens = std::vector<std::string>;

// Degrees to radians as the procedure geometry has always converted them:
// slightly less than pi/180, which the stored positions reflect.
inline constexpr double kDegreeFactor = 0.01745328888888889;
// Micro-degrees per unit of distance of COLOCATED fixes and of
// distance-from-fix legs (a flat offset, no meridian convergence).
inline constexpr double kMicroDegreesPerMile = 17038.0;
// Altitude-terminated legs: micro-degrees of ground per foot before the
// division by the tangent of the climb angle.
inline constexpr double kClimbGradientFactor = 2.65;
inline constexpr double kClimbAngle = 0.1745328888888889;  // ten degree factors

using ProcedurePoints = std::array<GeoPoint, kProcedurePoints>;
using ProcedureLegLines = std::array<LegLine, kProcedurePoints>;

// One procedure of the file (a SID of one runway, a transition, a STAR or an
// approach): the name the pages look it up by, its points (pointCount of
// them; the slots after them are cleared), and the leg text of each point.
struct Procedure {
    std::string name;
    std::size_t pointCount = 0;
    ProcedurePoints points{};
    ProcedureLegLines legs;
};

// A named fix of the file's FIXES section.
struct ProcedureFix {
    std::string name;
    GeoPoint position{};
};

// What a name lookup compares: the whole name, or its first word (the
// procedure of "<procedure> <last fix> <runway> ..." entries).
enum class NameMatch { Whole, FirstWord };

// The records of a table before its first one named "end" (all of them
// without an end marker).
template <typename Record, std::size_t N>
std::span<const Record> BeforeEndMarker(const std::array<Record, N>& table)
{
    std::size_t n = 0;
    while (n < N && table[n].name != "end")
        ++n;
    return std::span<const Record>(table.data(), n);
}

// Index (within records) of the first record whose name, or first word of
// it, equals name. Looks at every record it is given: pass BeforeEndMarker
// of a table to stop at its end marker.
template <typename Record>
std::optional<std::size_t> FindByName(std::span<const Record> records, std::string_view name,
                                      NameMatch match = NameMatch::Whole)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string_view key = records[i].name;
        if (match == NameMatch::FirstWord)
            key = key.substr(0, key.find(' '));
        if (key == name)
            return i;
    }
    return std::nullopt;
}

template <typename Record, std::size_t N>
std::optional<std::size_t> FindByName(const std::array<Record, N>& records, std::string_view name,
                                      NameMatch match = NameMatch::Whole)
{
    return FindByName(std::span<const Record>(records), name, match);
}

// What TranslateLegs gives for one procedure line: count points and their
// leg texts.
struct LegTranslation {
    std::size_t count = 0;
    std::array<GeoPoint, kProcedurePoints> points{};
    std::array<LegLine, kProcedurePoints> texts;
};

// One airport's procedure file in fixed tables. Lists of names end at the
// first entry "end"; each procedure counts its points. Large (about
// 1.5 MB): allocate it on the heap or inside an object that lives there.
class ProcedureStore {
public:
    static constexpr std::size_t kRunwayCapacity = 20;
    static constexpr std::size_t kSidsPerRunway = 50;
    static constexpr std::size_t kSidCapacity = kRunwayCapacity * kSidsPerRunway;
    static constexpr std::size_t kFixCapacity = 500;
    static constexpr std::size_t kTransitionCapacity = 300;
    static constexpr std::size_t kStarCapacity = 150;
    static constexpr std::size_t kApproachCapacity = 50;
    static constexpr std::size_t kTokenCapacity = 110;  // including "end"
    // COLOCATED fix lines held until the end of the fix section.
    static constexpr std::size_t kPendingColocatedCapacity = 150;

    using Points = ProcedurePoints;
    using LegLines = ProcedureLegLines;

    std::array<std::string, kRunwayCapacity> runwayNames;
    // Runway block b holds the SIDs of runwayNames[b] in entries 50*b ...
    std::array<Procedure, kSidCapacity> sids;
    std::array<ProcedureFix, kFixCapacity> fixes;
    // "<procedure> <transition>" for SIDs, STARs and approaches alike.
    std::array<Procedure, kTransitionCapacity> transitions;
    // "<STAR> <last fix> <runway> <runway> ..."
    std::array<Procedure, kStarCapacity> stars;
    // "<approach> <runway>"
    std::array<Procedure, kApproachCapacity> approaches;
    std::string airportTitle;

    // Reads "<sidStarsPath>/<icao>.txt" of the database. The runway-end
    // labels of the same airport must already be in plan (the airport lookup
    // writes them); the missing-file message goes through services.
    void LoadProcedureFile(const std::string& icao, const NavigationDatabase& database, const PlanPaths& plan,
                           FrameworkServices& services);

    // Enters sidName into the block of every runway that the tokens name
    // after "RNW" and appends the filled SID indexes to runwaySlots. A full
    // block is skipped; registration stops once runwaySlots holds
    // kRunwayCapacity indexes. An empty name is a free entry and registers
    // nothing (a runway line before any SID line of the section).
    void RegisterSidRunways(const Tokens& tokens, const std::string& sidName,
                            std::vector<int>& runwaySlots);

    // The 50 SID entries of runway block b (an empty name is a free entry).
    std::span<const Procedure> RunwaySids(std::size_t block) const
    {
        return std::span<const Procedure>(sids).subspan(block * kSidsPerRunway, kSidsPerRunway);
    }

    // First entry of the fix table (up to its "end") with this name.
    std::optional<GeoPoint> FindProcedureFix(std::string_view name) const;

    // Turns the tokens of one procedure line (ending in "end") into points
    // and leg texts. runwayEndLabels are the labels of the current airport.
    // The distance-from-fix and intercept legs rewrite a "FIX" keyword of the
    // caller's tokens to "xxx".
    // A point whose position cannot be had (unknown fix, no previous point,
    // a course line that misses its circle or never meets its course) is
    // left out; the points that follow move up.
    void TranslateLegs(Tokens& tokens, std::span<const std::string> runwayEndLabels,
                       LegTranslation& out) const;
};

// Labels of the airport looked up last, as the leg translation reads them.
inline std::span<const std::string> CurrentRunwayEndLabels(const PlanPaths& plan)
{
    const int32_t count = plan.runwayEndLabelCount;
    const std::size_t n = count <= 0 ? 0
                          : static_cast<std::size_t>(count) > plan.runwayEndLabels.size()
                              ? plan.runwayEndLabels.size()
                              : static_cast<std::size_t>(count);
    return std::span<const std::string>(plan.runwayEndLabels.data(), n);
}

}  // namespace corvane
