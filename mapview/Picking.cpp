#include "Picking.h"

namespace corvane {
namespace {

// An airway run never holds more than this many records past the clicked one.
constexpr std::size_t kRunLimit = 230;

// Box of a label anchored at `anchor`, in units of k; from inclusive, to
// exclusive. The map draws the fix name's dark box with the same extent.
bool InBox(GeoPoint anchor, GeoPoint p, int64_t k, int64_t left, int64_t right, int64_t below, int64_t above)
{
    const int64_t x = anchor.x;
    const int64_t y = anchor.y;
    return p.x >= x - left * k && p.x < x + right * k && p.y >= y - below * k && p.y < y + above * k;
}

bool InAirportBox(GeoPoint anchor, GeoPoint p, int64_t k) { return InBox(anchor, p, k, 60, 550, 60, 250); }
bool InFixBox(GeoPoint anchor, GeoPoint p, int64_t k) { return InBox(anchor, p, k, 50, 600, 50, 150); }

std::string PickAirport(const NavigationDatabase& database, GeoPoint p, int64_t k)
{
    for (std::size_t i = 0; i < NavigationDatabase::kAirportCapacity; ++i)
        if (InAirportBox(database.airportPositions[i], p, k))
            return database.airportIcaos[i];
    return {};
}

// Appends the records of the airway of record `hit`: from its first record
// (found by its sequence number) up to the record before the next airway,
// and at most up to 229 records past the hit. The walk stays inside the
// table whatever the sequence numbers say, and the airway last in the file
// ends at its last record rather than running on into the never-loaded
// records (sequence 0, no name, at 0/0) behind it.
void AppendAirwayRun(const NavigationDatabase& database, PlanPaths& plan, std::size_t hit)
{
    constexpr int64_t kLast = static_cast<int64_t>(NavigationDatabase::kAirwayCapacity) - 1;
    int64_t first = static_cast<int64_t>(hit) - database.airwaySequence[hit] + 1;
    if (first < 0)
        first = 0;
    int64_t end = static_cast<int64_t>(hit + kRunLimit);
    for (int64_t j = first; j < end && j <= kLast; ++j) {
        const auto index = static_cast<std::size_t>(j);
        plan.queryAirwayNames.push_back(database.airwayNames[index]);
        plan.queryFixNames.push_back(database.airwayFixNames[index]);
        plan.queryFixPositions.push_back(database.airwayFixPositions[index]);
        if (j == kLast || database.airwaySequence[index + 1] == 1 || database.airwayFixNames[index + 1].empty())
            end = j + 1;
    }
}

int PickFixes(const NavigationDatabase& database, PlanPaths& plan, GeoPoint p, int64_t k)
{
    int hits = 0;
    for (std::size_t i = 0; i < NavigationDatabase::kAirwayCapacity; ++i) {
        // Records never loaded (no name, at 0/0) are no labels one could
        // click; they would only add empty entries.
        if (database.airwayFixNames[i].empty() || !InFixBox(database.airwayFixPositions[i], p, k))
            continue;
        if (hits == 0) {
            plan.queryAirwayNames.clear();
            plan.queryFixNames.clear();
            plan.queryFixPositions.clear();
        }
        ++hits;
        AppendAirwayRun(database, plan, i);
        plan.showQueriedAirway = 1;
    }
    return hits;
}

}  // namespace

PickResult PickAtPoint(const NavigationDatabase& database, PlanPaths& plan, const MapViewState& view, SheetLink* sheet,
                       FrameworkServices& services, const ScreenMapper& lastPaint, int32_t clientX, int32_t clientY)
{
    PickResult result;
    const GeoPoint p = lastPaint.ScreenToMap(clientX, clientY);
    const int64_t k = LabelBoxUnit(view.zoom);

    if (view.zoom >= 4 && view.showIcaoCodes == 1)
        result.icao = PickAirport(database, p, k);

    if (view.zoom >= 8 && view.showFixNames == 1) {
        result.fixHits = PickFixes(database, plan, p, k);
        services.RequestRedraw();
    }

    if (!result.icao.empty() && sheet && sheet->WindowExists()) {
        switch (sheet->ActivePageIndex()) {
        case SheetLink::kDeparturePage:
            plan.departureIcao = result.icao;
            sheet->FindAirportOnPage(SheetLink::kDeparturePage, result.icao);
            break;
        case SheetLink::kArrivalPage:
            plan.arrivalIcao = result.icao;
            sheet->FindAirportOnPage(SheetLink::kArrivalPage, result.icao);
            break;
        default:
            break;  // the route page takes no airport
        }
    }
    return result;
}

}  // namespace corvane
