#include "RouteFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace corvane {
namespace {

constexpr uint32_t kNone = AirwayGraph::kNone;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Records the expansion walks from a segment's entry record on: in the first
// segment the entry itself is one of its 230, after it the walk starts
// behind the entry, whose fix ended the segment before.
constexpr uint32_t kFirstWalkSpan = 229;
constexpr uint32_t kLaterWalkSpan = 230;

struct Join {
    uint32_t node;
    double metres;
};

// The airway fixes an end joins: the end itself when it is an airway fix of
// the same name (within onNetworkMetres), else the nearest few within the
// join radius, nearest first (equal distances by node number).
std::vector<Join> JoinsOf(const AirwayGraph& graph, const RouteEnd& end, bool start, const RouteFinderSettings& s)
{
    const AuxiliaryPoint here = ToAuxiliary(end.position);
    const double reach = std::max(s.joinRadiusMetres, s.onNetworkMetres);
    // The chord on the auxiliary sphere times its radius is below the lower
    // bound of the geodesic, so a node whose chord alone reaches too far is
    // left out before any root is taken.
    const double b = 6356752.314245;  // WGS84 polar semi-axis, rounded down
    const double chordLimit = reach / b;
    const double chordLimit2 = chordLimit * chordLimit;
    std::vector<Join> near;
    Join same{kNone, kInfinity};
    for (uint32_t n = 0; n < graph.NodeCount(); ++n) {
        if (start ? graph.EntriesAt(n).empty() : !graph.CanEndAt(n))
            continue;
        const AuxiliaryPoint& p = graph.Auxiliary(graph.NodeRecord(n));
        const double dz = p.z - here.z;
        if (std::abs(dz) > chordLimit)
            continue;
        const double dx = p.x - here.x, dy = p.y - here.y;
        if (dx * dx + dy * dy + dz * dz > chordLimit2)
            continue;
        const double metres = GeodesicMetres(end.position, graph.NodePosition(n));
        if (metres <= s.onNetworkMetres && graph.FixName(graph.NodeRecord(n)) == end.name && metres < same.metres)
            same = Join{n, metres};
        if (metres <= s.joinRadiusMetres)
            near.push_back(Join{n, metres});
    }
    if (same.node != kNone)
        return {same};
    std::sort(near.begin(), near.end(), [](const Join& a, const Join& c) {
        return a.metres != c.metres ? a.metres < c.metres : a.node < c.node;
    });
    if (near.size() > s.joinCandidates)
        near.resize(s.joinCandidates);
    return near;
}

// The search's states: "at node n between airways" (n), "walking airway
// record r forward" (nodeCount + 2r) or backward (nodeCount + 2r + 1), and
// the end.
class Search {
public:
    Search(const AirwayGraph& graph, const RouteEnd& to, double penalty)
        : g_(graph), penalty_(penalty), nodes_(static_cast<uint32_t>(graph.NodeCount())),
          goal_(nodes_ + 2 * static_cast<uint32_t>(graph.RecordCount())), target_(ToAuxiliary(to.position)),
          cost_(goal_ + 1, kInfinity), parent_(goal_ + 1, kNone), entry_(goal_ + 1, kNone),
          firstSegment_(goal_ + 1, 0), settled_(goal_ + 1, 0)
    {
    }

    // Runs the search; the node states of the start joins begin it with the
    // direct leg's length, the end joins lead to the end with theirs.
    bool Run(const std::vector<Join>& starts, const std::vector<Join>& ends)
    {
        for (const Join& j : starts)
            Relax(j.node, j.metres, kNone, kNone, true);
        while (!open_.empty()) {
            const Open top = open_.top();
            open_.pop();
            const uint32_t id = top.id;
            if (settled_[id])
                continue;
            settled_[id] = 1;
            if (id == goal_)
                return true;
            const double here = cost_[id];
            if (id < nodes_) {
                for (const Join& j : ends)
                    if (j.node == id)
                        Relax(goal_, here + j.metres, id, kNone, false);
                const bool first = parent_[id] == kNone;
                for (const uint32_t r : g_.EntriesAt(id)) {
                    if (r < g_.RunLast(r))
                        Step(id, r, r + 1, +1, here + penalty_, r, first);
                    if (r > g_.RunFirst(r))
                        Step(id, r, r - 1, -1, here + penalty_, r, first);
                }
                continue;
            }
            const uint32_t r = (id - nodes_) / 2;
            const int direction = ((id - nodes_) & 1) ? -1 : +1;
            if (direction > 0 ? g_.IsForwardExit(r) : g_.IsBackwardExit(r))
                Relax(g_.NodeOf(r), here, id, kNone, false);
            if (direction > 0 && r < g_.RunLast(r))
                Step(id, r, r + 1, +1, here, entry_[id], firstSegment_[id]);
            else if (direction < 0 && r > g_.RunFirst(r))
                Step(id, r, r - 1, -1, here, entry_[id], firstSegment_[id]);
        }
        return false;
    }

    uint32_t Nodes() const { return nodes_; }
    uint32_t Goal() const { return goal_; }
    uint32_t Parent(uint32_t id) const { return parent_[id]; }
    uint32_t Entry(uint32_t id) const { return entry_[id]; }
    double Cost(uint32_t id) const { return cost_[id]; }

private:
    struct Open {
        double estimate;
        uint32_t id;
        // The queue's top is the least estimate, then the least state.
        bool operator<(const Open& o) const { return estimate != o.estimate ? estimate > o.estimate : id > o.id; }
    };

    // From record r (reached at cost `at` by state `from`) to the next
    // record of its run, within the walk's span from its entry.
    void Step(uint32_t from, uint32_t r, uint32_t next, int direction, double at, uint32_t entry, bool first)
    {
        if (!g_.Passable(next))
            return;
        const uint32_t span = next > entry ? next - entry : entry - next;
        if (span > (first ? kFirstWalkSpan : kLaterWalkSpan))
            return;
        const double leg = direction > 0 ? g_.LegToNext(r) : g_.LegToNext(next);
        Relax(nodes_ + 2 * next + (direction < 0 ? 1 : 0), at + leg, from, entry, first);
    }

    void Relax(uint32_t id, double cost, uint32_t from, uint32_t entry, bool first)
    {
        if (settled_[id] || !(cost < cost_[id]))
            return;
        cost_[id] = cost;
        parent_[id] = from;
        entry_[id] = entry;
        firstSegment_[id] = first ? 1 : 0;
        open_.push(Open{cost + Estimate(id), id});
    }

    double Estimate(uint32_t id) const
    {
        if (id == goal_)
            return 0;
        const uint32_t record = id < nodes_ ? g_.NodeRecord(id) : (id - nodes_) / 2;
        return GeodesicLowerBound(g_.Auxiliary(record), target_);
    }

    const AirwayGraph& g_;
    double penalty_;
    uint32_t nodes_;
    uint32_t goal_;
    AuxiliaryPoint target_;
    std::vector<double> cost_;
    std::vector<uint32_t> parent_;
    std::vector<uint32_t> entry_;
    std::vector<uint8_t> firstSegment_;
    std::vector<uint8_t> settled_;
    std::priority_queue<Open> open_;
};

// The route of a finished search: its segments as (entry, exit) records,
// and from them the text and the route points.
RouteSearchResult Collect(const AirwayGraph& graph, const Search& search, const RouteEnd& from, const RouteEnd& to)
{
    RouteSearchResult result;
    std::vector<uint32_t> states;
    for (uint32_t id = search.Parent(search.Goal()); id != kNone; id = search.Parent(id))
        states.push_back(id);
    std::reverse(states.begin(), states.end());

    struct Segment {
        uint32_t entry;
        uint32_t exit;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        // A walk state followed by a node state ends a segment.
        if (states[i] >= search.Nodes() && states[i + 1] < search.Nodes())
            segments.push_back(Segment{search.Entry(states[i]), (states[i] - search.Nodes()) / 2});
    }

    const uint32_t endNode = states.back();
    if (segments.empty()) {
        // One fix: named twice around its first airway.
        const uint32_t r = graph.EntriesAt(endNode).front();
        result.text = graph.FixName(r) + " " + graph.AirwayName(r) + " " + graph.FixName(r);
        result.records.push_back(r);
    } else {
        result.text = graph.FixName(segments.front().entry);
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment& s = segments[k];
            result.text += " " + graph.AirwayName(s.entry) + " " + graph.FixName(s.exit);
            const int direction = s.exit > s.entry ? 1 : -1;
            uint32_t r = k == 0 ? s.entry : s.entry + direction;
            for (;; r += direction) {
                result.records.push_back(r);
                if (r == s.exit)
                    break;
            }
        }
    }
    result.segments = segments.size();
    result.costMetres = search.Cost(search.Goal());
    GeoPoint last = from.position;
    for (const uint32_t r : result.records) {
        result.distanceMetres += GeodesicMetres(last, graph.Position(r));
        last = graph.Position(r);
    }
    result.distanceMetres += GeodesicMetres(last, to.position);
    return result;
}

}  // namespace

RouteSearchResult FindAirwayRoute(const AirwayGraph& graph, const RouteEnd& from, const RouteEnd& to,
                                  const RouteFinderSettings& settings)
{
    RouteSearchResult result;
    const std::vector<Join> starts = JoinsOf(graph, from, true, settings);
    if (starts.empty()) {
        result.outcome = RouteSearchOutcome::kNoFixNearStart;
        return result;
    }
    const std::vector<Join> ends = JoinsOf(graph, to, false, settings);
    if (ends.empty()) {
        result.outcome = RouteSearchOutcome::kNoFixNearEnd;
        return result;
    }

    double penalty = settings.airwayPenaltyMetres;
    for (int attempt = 0; attempt < 4; ++attempt, penalty = penalty > 0 ? penalty * 4 : 4 * 1852.0) {
        Search search(graph, to, penalty);
        if (!search.Run(starts, ends)) {
            result.outcome = RouteSearchOutcome::kNoConnection;
            return result;
        }
        result = Collect(graph, search, from, to);
        if (result.records.size() > kFinderPointLimit)
            break;
        if (1 + 2 * result.segments <= kFinderWordLimit) {
            result.outcome = RouteSearchOutcome::kFound;
            return result;
        }
    }
    result.outcome = RouteSearchOutcome::kTooLong;
    result.text.clear();
    result.records.clear();
    return result;
}

}  // namespace corvane
