#include "AirwayGraph.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "PageText.h"

namespace corvane {
namespace {

// WGS84, as GeographicLib's own constants.
const double kFlattening = GeographicLib::Constants::WGS84_f();
const double kPolarRadius = GeographicLib::Constants::WGS84_a() * (1 - GeographicLib::Constants::WGS84_f());

constexpr double kRadiansPerMicroDegree = std::numbers::pi / 180e6;

struct NodeKey {
    uint32_t fix;
    GeoPoint position;
    bool operator==(const NodeKey&) const = default;
};

struct NodeKeyHash {
    std::size_t operator()(const NodeKey& k) const
    {
        uint64_t h = k.fix;
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.position.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.position.y);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Numbers every distinct text of a column, in order of first appearance.
std::vector<uint32_t> Intern(const std::vector<std::string>& texts)
{
    std::unordered_map<std::string_view, uint32_t> ids;
    ids.reserve(texts.size());
    std::vector<uint32_t> out(texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r)
        out[r] = ids.try_emplace(texts[r], static_cast<uint32_t>(ids.size())).first->second;
    return out;
}

}  // namespace

AuxiliaryPoint ToAuxiliary(GeoPoint p)
{
    const double latitude = p.y * kRadiansPerMicroDegree;
    const double longitude = p.x * kRadiansPerMicroDegree;
    // Reduced latitude: tan(beta) = (1 - f) tan(phi), written without the
    // tangent so that the poles need no special case.
    const double beta = std::atan2((1 - kFlattening) * std::sin(latitude), std::cos(latitude));
    return AuxiliaryPoint{std::cos(beta) * std::cos(longitude), std::cos(beta) * std::sin(longitude),
                          std::sin(beta)};
}

double GeodesicLowerBound(const AuxiliaryPoint& a, const AuxiliaryPoint& b)
{
    // Central angle from the chord, exact for short and long arcs alike.
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const double chord = std::min(2.0, std::sqrt(dx * dx + dy * dy + dz * dz));
    // The last factor keeps rounding from lifting the bound over the
    // geodesic of coincident or nearly coincident points.
    return kPolarRadius * 2 * std::asin(chord / 2) * (1 - 1e-12);
}

double GeodesicMetres(GeoPoint a, GeoPoint b)
{
    // Only the distance is asked for, which spares the azimuths' work.
    double s12 = 0, unused = 0;
    GeographicLib::Geodesic::WGS84().GenInverse(a.y / 1e6, a.x / 1e6, b.y / 1e6, b.x / 1e6,
                                                GeographicLib::Geodesic::DISTANCE, s12, unused, unused, unused,
                                                unused, unused, unused);
    return s12;
}

bool IsRouteWord(const std::string& name)
{
    if (name.empty() || name.find_first_of(" \n") != std::string::npos)
        return false;
    std::string raised = name;
    UpperCaseAscii(raised);
    return raised == name;
}

AirwayGraph::AirwayGraph(const AirwayRecords& records)
{
    // The rows after the last loaded record have empty airway names, which
    // no word of a route text matches: the graph leaves them out.
    std::size_t count = std::min({records.sequence.size(), records.airwayNames.size(),
                                  records.fixNames.size(), records.positions.size()});
    while (count > 0 && records.airwayNames[count - 1].empty())
        --count;
    airwayNames_.assign(records.airwayNames.begin(), records.airwayNames.begin() + count);
    fixNames_.assign(records.fixNames.begin(), records.fixNames.begin() + count);
    positions_.assign(records.positions.begin(), records.positions.begin() + count);

    // Runs, by the rule of the route expansion: a run goes on while the
    // name stays the same and no record starts a new sequence.
    runFirst_.resize(count);
    runLast_.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        const bool starts = r == 0 || records.sequence[r] == 1 || airwayNames_[r - 1] != airwayNames_[r];
        runFirst_[r] = starts ? static_cast<uint32_t>(r) : runFirst_[r - 1];
    }
    for (std::size_t r = count; r-- > 0;) {
        const bool ends = r + 1 == count || runFirst_[r + 1] != runFirst_[r];
        runLast_[r] = ends ? static_cast<uint32_t>(r) : runLast_[r + 1];
    }

    const std::vector<uint32_t> fixIds = Intern(fixNames_);
    const std::vector<uint32_t> airwayIds = Intern(airwayNames_);

    // Which records a route may pass, and which fix names a word can carry
    // (checked once per distinct name).
    flags_.assign(count, 0);
    std::vector<int8_t> wordFix;  // per fix id: -1 unknown, 0 no, 1 yes
    std::vector<int8_t> wordAirway;
    auto isWord = [](std::vector<int8_t>& known, uint32_t id, const std::string& text) {
        if (id >= known.size())
            known.resize(id + 1, -1);
        if (known[id] < 0)
            known[id] = IsRouteWord(text) ? 1 : 0;
        return known[id] == 1;
    };
    std::vector<uint8_t> fixIsWord(count);
    for (std::size_t r = 0; r < count; ++r) {
        fixIsWord[r] = isWord(wordFix, fixIds[r], fixNames_[r]);
        if (isWord(wordAirway, airwayIds[r], airwayNames_[r]))
            flags_[r] |= kPassable;
    }

    // Entries: the first record of each pair of fix name and airway name in
    // the whole table, whether or not a route may use it, since that is the
    // record the expansion finds.
    {
        std::unordered_set<uint64_t> seen;
        seen.reserve(count);
        for (std::size_t r = 0; r < count; ++r) {
            if (airwayNames_[r].empty())
                continue;
            const uint64_t key = (static_cast<uint64_t>(fixIds[r]) << 32) | airwayIds[r];
            if (seen.insert(key).second && (flags_[r] & kPassable) && fixIsWord[r])
                flags_[r] |= kEntry;
        }
    }

    // Exits: first and last occurrence of a fix name within its run.
    {
        std::vector<uint32_t> lastSeen;  // per fix id: run first + 1 where it was last seen
        lastSeen.assign(count == 0 ? 0 : *std::max_element(fixIds.begin(), fixIds.end()) + 1, 0);
        for (std::size_t r = 0; r < count; ++r) {
            uint32_t& mark = lastSeen[fixIds[r]];
            const bool first = mark != runFirst_[r] + 1;
            mark = runFirst_[r] + 1;
            if (first && fixIsWord[r] && (flags_[r] & kPassable))
                flags_[r] |= kForwardExit;
        }
        std::fill(lastSeen.begin(), lastSeen.end(), 0);
        for (std::size_t r = count; r-- > 0;) {
            uint32_t& mark = lastSeen[fixIds[r]];
            const bool last = mark != runFirst_[r] + 1;
            mark = runFirst_[r] + 1;
            if (last && fixIsWord[r] && (flags_[r] & kPassable))
                flags_[r] |= kBackwardExit;
        }
    }

    // Nodes: fixes of one name at one position.
    nodeOf_.assign(count, kNone);
    {
        std::unordered_map<NodeKey, uint32_t, NodeKeyHash> nodes;
        nodes.reserve(count);
        for (std::size_t r = 0; r < count; ++r) {
            if (!(flags_[r] & kPassable) || !fixIsWord[r])
                continue;
            const auto [it, added] =
                nodes.try_emplace(NodeKey{fixIds[r], positions_[r]}, static_cast<uint32_t>(nodeRecord_.size()));
            if (added) {
                nodeRecord_.push_back(static_cast<uint32_t>(r));
                nodePositions_.push_back(positions_[r]);
            }
            nodeOf_[r] = it->second;
        }
    }
    const std::size_t nodeCount = nodeRecord_.size();
    entryStart_.assign(nodeCount + 1, 0);
    nodeEndable_.assign(nodeCount, 0);
    for (std::size_t r = 0; r < count; ++r) {
        if (nodeOf_[r] == kNone)
            continue;
        if (flags_[r] & kEntry)
            ++entryStart_[nodeOf_[r] + 1];
        if (flags_[r] & (kEntry | kForwardExit | kBackwardExit))
            nodeEndable_[nodeOf_[r]] = 1;
    }
    for (std::size_t n = 0; n < nodeCount; ++n)
        entryStart_[n + 1] += entryStart_[n];
    entries_.resize(entryStart_[nodeCount]);
    {
        std::vector<uint32_t> fill(entryStart_.begin(), entryStart_.end() - 1);
        for (std::size_t r = 0; r < count; ++r)
            if (nodeOf_[r] != kNone && (flags_[r] & kEntry))
                entries_[fill[nodeOf_[r]]++] = static_cast<uint32_t>(r);
    }

    // Geometry: the estimate's points and the leg lengths.
    auxiliary_.resize(count);
    legToNext_.assign(count, 0);
    for (std::size_t r = 0; r < count; ++r) {
        if (!(flags_[r] & kPassable))
            continue;
        auxiliary_[r] = ToAuxiliary(positions_[r]);
        if (r + 1 < count && runLast_[r] != r && (flags_[r + 1] & kPassable))
            legToNext_[r] = GeodesicMetres(positions_[r], positions_[r + 1]);
    }
}

}  // namespace corvane
