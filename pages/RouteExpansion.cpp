#include "RouteExpansion.h"

#include <algorithm>

#include "PageText.h"
#include "pages/DirectLeg.h"

namespace corvane {
namespace {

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
std::size_t RunFirst(const NavigationDatabase& database, std::size_t r)
{
    std::size_t first = r;
    while (first > 0 && database.airwaySequence[first] != 1 &&
           database.airwayNames[first - 1] == database.airwayNames[r])
        --first;
    return first;
}

// The first record of the whole table with this fix and airway name, or
// the capacity when there is none.
std::size_t EntryRecord(const NavigationDatabase& database, const std::string& fix, const std::string& airway)
{
    if (!database.lookups.scanTables) {
        const uint32_t r = database.lookups.FirstAirwayRecord(database, fix, airway);
        return r == KeyGroups<std::string_view>::kNone ? NavigationDatabase::kAirwayCapacity : r;
    }
    std::size_t r = 0;
    while (r < NavigationDatabase::kAirwayCapacity &&
           !(database.airwayFixNames[r] == fix && database.airwayNames[r] == airway))
        ++r;
    return r;
}

std::size_t RunLast(const NavigationDatabase& database, std::size_t r)
{
    std::size_t last = r;
    while (last + 1 < NavigationDatabase::kAirwayCapacity && database.airwayNames[last + 1] == database.airwayNames[r] &&
           database.airwaySequence[last + 1] != 1)
        ++last;
    return last;
}

}  // namespace

void ClassifyRoutePoint(const NavigationDatabase& database, PlanPaths& plan, std::size_t i)
{
    if (i >= PlanPaths::kRouteCapacity)
        return;
    std::string& kind = plan.routeKinds[i];
    std::string& frequency = plan.routeFrequencies[i];
    kind.clear();
    frequency.clear();
    const std::string& name = plan.routeFixNames[i];
    // Same ident within the same 0.01-degree band of longitude; latitude is
    // not compared. Integer division truncates toward zero on both sides.
    const int32_t band = plan.routePositions[i].x / 10'000;
    const NavigationLookups& lookups = database.lookups;
    constexpr uint32_t kNone = KeyGroups<std::string_view>::kNone;
    const auto take = [&](const char* what, const std::string& frequencyText) {
        kind = what;
        frequency = frequencyText;
    };
    if (lookups.scanTables) {
        for (std::size_t k = 0; k < NavigationDatabase::kVorCapacity; ++k)
            if (database.vorIdents[k] == name && database.vorPositions[k].x / 10'000 == band)
                take("VOR", database.vorFrequencies[k]);
    } else {
        for (uint32_t k = lookups.FirstVor(database, name); k != kNone; k = lookups.NextVor(k))
            if (database.vorPositions[k].x / 10'000 == band)
                take("VOR", database.vorFrequencies[k]);
    }
    if (kind.empty()) {
        if (lookups.scanTables) {
            for (std::size_t k = 0; k < NavigationDatabase::kNdbCapacity; ++k)
                if (database.ndbIdents[k] == name && database.ndbPositions[k].x / 10'000 == band)
                    take("NDB", database.ndbFrequencies[k]);
        } else {
            for (uint32_t k = lookups.FirstNdb(database, name); k != kNone; k = lookups.NextNdb(k))
                if (database.ndbPositions[k].x / 10'000 == band)
                    take("NDB", database.ndbFrequencies[k]);
        }
    }
    if (kind.empty())
        kind = "Intersection";
}

RouteExpansionResult ExpandRoute(const NavigationDatabase& database, PlanPaths& plan, std::string& routeText)
{
    RouteExpansionResult result;
    UpperCaseAscii(routeText);
    const std::vector<std::string> tokens = Tokenise(routeText, result.tokensIgnored);

    for (auto& p : plan.routePositions)
        p = GeoPoint{};
    plan.routeCount = 0;

    const std::size_t n = tokens.size();
    static const std::string kNone;
    auto token = [&](std::size_t j) -> const std::string& { return j < n ? tokens[j] : kNone; };

    std::size_t c = 0;  // route points so far
    for (std::size_t j = 0; j < n; j += 2) {
        const std::string& entryFix = token(j);
        const std::string& airway = token(j + 1);
        const std::string& exitFix = token(j + 2);
        if (airway == kDirectWord) {
            ExpandDirectSegment(database, plan, entryFix, exitFix, c, result);
            continue;
        }

        const std::size_t r = EntryRecord(database, entryFix, airway);
        if (r == NavigationDatabase::kAirwayCapacity) {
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
        const std::size_t first = RunFirst(database, r);
        const std::size_t last = RunLast(database, r);
        bool exitSeenFirst = false;
        for (std::size_t v = first; v <= r && !exitSeenFirst; ++v)
            exitSeenFirst = database.airwayFixNames[v] == exitFix;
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
            if (c >= PlanPaths::kRouteCapacity) {
                ++result.pointsDropped;
            } else {
                plan.routePositions[c] = database.airwayFixPositions[v];
                plan.routeFixNames[c] = database.airwayFixNames[v];
                plan.routeAirways[c] = database.airwayNames[v];
                ClassifyRoutePoint(database, plan, c);
                ++c;
            }
            if (database.airwayFixNames[v] == exitFix)
                break;
        }
    }

    for (const auto& t : tokens) {
        result.normalisedText += t;
        result.normalisedText += ' ';
    }
    result.pointCount = c;
    plan.routeCount = c;
    return result;
}

void LookUpAirway(const NavigationDatabase& database, PlanPaths& plan, const std::string& airwayName,
                  FrameworkServices& services)
{
    plan.queryAirwayNames.clear();
    plan.queryFixNames.clear();
    plan.queryFixPositions.clear();
    bool matched = false;
    for (std::size_t r = 0; r < NavigationDatabase::kAirwayCapacity; ++r) {
        if (database.airwayNames[r] == airwayName) {
            matched = true;
            plan.queryAirwayNames.push_back(database.airwayNames[r]);
            plan.queryFixNames.push_back(database.airwayFixNames[r]);
            plan.queryFixPositions.push_back(database.airwayFixPositions[r]);
        } else if (matched) {
            break;
        }
    }
    plan.showQueriedAirway = 1;
    services.RequestRedraw();
}

}  // namespace corvane
