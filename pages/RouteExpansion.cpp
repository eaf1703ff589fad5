#include "RouteExpansion.h"

#include <algorithm>

#include "PageText.h"

namespace corvane {
namespace {

using Store = NavigationStore;

std::vector<std::string> Tokenise(const std::string& text, std::size_t& ignored)
{
    std::vector<std::string> tokens;
    ignored = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
            ++i;
        if (i >= text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n')
            ++i;
        if (tokens.size() < kRouteTokenCapacity)
            tokens.emplace_back(text, start, i - start);
        else
            ++ignored;
    }
    return tokens;
}

// First and last record of the run of records that holds record r: the
// records of one airway are consecutive and start with sequence 1, so the
// run ends before a record of another name or a new sequence 1.
std::size_t RunFirst(const Store& view, std::size_t r)
{
    std::size_t first = r;
    while (first > 0 && view.airwaySequence[first] != 1 &&
           view.airwayNames[first - 1] == view.airwayNames[r])
        --first;
    return first;
}

std::size_t RunLast(const Store& view, std::size_t r)
{
    std::size_t last = r;
    while (last + 1 < Store::kAirwayCapacity && view.airwayNames[last + 1] == view.airwayNames[r] &&
           view.airwaySequence[last + 1] != 1)
        ++last;
    return last;
}

}  // namespace

void ClassifyRoutePoint(NavigationStore& view, std::size_t i)
{
    if (i >= Store::kRouteCapacity)
        return;
    std::string& kind = view.routeKinds[i];
    std::string& frequency = view.routeFrequencies[i];
    kind.clear();
    frequency.clear();
    const std::string& name = view.routeFixNames[i];
    // Same ident within the same 0.01-degree band of longitude; latitude is
    // not compared. Integer division truncates toward zero on both sides.
    const int32_t band = view.routePositions[i].x / 10'000;
    for (std::size_t k = 0; k < Store::kVorCapacity; ++k) {
        if (view.vorIdents[k] == name && view.vorPositions[k].x / 10'000 == band) {
            kind = "VOR";
            frequency = view.vorFrequencies[k];
        }
    }
    if (kind.empty()) {
        for (std::size_t k = 0; k < Store::kNdbCapacity; ++k) {
            if (view.ndbIdents[k] == name && view.ndbPositions[k].x / 10'000 == band) {
                kind = "NDB";
                frequency = view.ndbFrequencies[k];
            }
        }
    }
    if (kind.empty())
        kind = "Intersection";
}

RouteExpansionResult ExpandRoute(NavigationStore& view, std::string& routeText)
{
    RouteExpansionResult result;
    UpperCaseAscii(routeText);
    const std::vector<std::string> tokens = Tokenise(routeText, result.tokensIgnored);

    for (auto& p : view.routePositions)
        p = GeoPoint{};

    const std::size_t n = tokens.size();
    static const std::string kNone;
    auto token = [&](std::size_t j) -> const std::string& { return j < n ? tokens[j] : kNone; };

    std::size_t c = 0;  // route points so far
    for (std::size_t j = 0; j < n; j += 2) {
        const std::string& entryFix = token(j);
        const std::string& airway = token(j + 1);
        const std::string& exitFix = token(j + 2);

        std::size_t r = 0;
        while (r < Store::kAirwayCapacity &&
               !(view.airwayFixNames[r] == entryFix && view.airwayNames[r] == airway))
            ++r;
        if (r == Store::kAirwayCapacity) {
            // The last step of a text with an odd number of tokens has no
            // airway and is no segment the pilot typed.
            if (j + 1 < n)
                result.segmentsNotFound.push_back(entryFix + " " + airway);
            continue;
        }

        // The walk stays on the records of this airway: when the exit fix is
        // not met it ends at the airway's last (or first) record. It runs
        // backward when the exit fix comes first on this run (or is the
        // entry fix itself); an exit fix on another run of the same name
        // (the designator reused in another region) has no say, or it would
        // send the walk away from an exit fix that lies ahead.
        const std::size_t first = RunFirst(view, r);
        const std::size_t last = RunLast(view, r);
        bool exitSeenFirst = false;
        for (std::size_t v = first; v <= r && !exitSeenFirst; ++v)
            exitSeenFirst = view.airwayFixNames[v] == exitFix;
        std::vector<std::size_t> visits;
        if (!exitSeenFirst) {
            const std::size_t s = c > 0 ? r + 1 : r;
            for (std::size_t v = s; v <= last && v < s + kRouteWalkLimit; ++v)
                visits.push_back(v);
        } else if (!(c > 0 && r == first)) {
            const std::size_t s = c > 0 ? r - 1 : r;
            for (std::size_t v = s, steps = 0; steps < kRouteWalkLimit && v >= first; ++steps) {
                visits.push_back(v);
                if (v == first)
                    break;
                --v;
            }
        }

        for (const std::size_t v : visits) {
            if (c >= Store::kRouteCapacity) {
                ++result.pointsDropped;
            } else {
                view.routePositions[c] = view.airwayFixPositions[v];
                view.routeFixNames[c] = view.airwayFixNames[v];
                view.routeAirways[c] = view.airwayNames[v];
                ClassifyRoutePoint(view, c);
                ++c;
            }
            if (view.airwayFixNames[v] == exitFix)
                break;
        }
    }

    for (const auto& t : tokens) {
        result.normalisedText += t;
        result.normalisedText += ' ';
    }
    result.pointCount = c;
    return result;
}

void LookUpAirway(NavigationStore& view, const std::string& airwayName, FrameworkServices& services)
{
    view.queryAirwayNames.clear();
    view.queryFixNames.clear();
    view.queryFixPositions.clear();
    bool matched = false;
    for (std::size_t r = 0; r < Store::kAirwayCapacity; ++r) {
        if (view.airwayNames[r] == airwayName) {
            matched = true;
            view.queryAirwayNames.push_back(view.airwayNames[r]);
            view.queryFixNames.push_back(view.airwayFixNames[r]);
            view.queryFixPositions.push_back(view.airwayFixPositions[r]);
        } else if (matched) {
            break;
        }
    }
    view.showQueriedAirway = 1;
    services.RequestRedraw();
}

}  // namespace corvane
