/*
 * Gathers the runway ends of one airport code, either by scanning wpNavAPT.txt or from the
 * lookups' cached lines. It writes their labels into the plan and turns the ends into outline
 * corners and ILS triangle points with ComputeRunwayGeometry. It then copies those points into the
 * departure or arrival arrays and asks for a redraw.
 */
#include "AirportLookup.h"

#include <algorithm>
#include <vector>

#include "ProfileReader.h"
#include "RunwayCache.h"
#include "TextReader.h"

namespace corvane {
namespace {

template <std::size_t N>
int32_t CopyPoints(std::array<GeoPoint, N>& target, const std::vector<GeoPoint>& points)
{
    // Points beyond the array size N are dropped, and the returned count says how many were kept:
    // 13 points into an array of 12 copy the first 12 and return 12.
    const std::size_t count = std::min(points.size(), N);
    std::copy_n(points.begin(), count, target.begin());
    return static_cast<int32_t>(count);
}

}  // namespace

void LookUpAirport(const NavigationDatabase& database, PlanPaths& plan, const std::string& icao, AirportSide side,
                   FrameworkServices& services)
{
    // The ends of one code need not be consecutive. Without the file the
    // airport simply has no ends.
    std::vector<RunwayEnd> ends;
    ends.reserve(kMaxRunwayEnds);
    RunwayRecord record;
    if (database.lookups.scanTables) {
        if (auto reader = TextReader::Open(JoinPath(database.navDataPath, "wpNavAPT.txt")))
            while (ends.size() < kMaxRunwayEnds && ReadRunwayRecord(*reader, record))
                if (record.icao == icao)
                    ends.push_back(std::move(record.end));
    } else {
        // The file is read once, at the first lookup after loading.
        database.lookups.RunwayEnds(database).ForEachLineOf(icao, [&](std::string_view line) {
            if (ParseRunwayLine(line, record))
                ends.push_back(std::move(record.end));
            // The callback answers false once kMaxRunwayEnds ends are held, the same limit the
            // scanning loop checks.
            return ends.size() < kMaxRunwayEnds;
        });
    }

    for (std::size_t i = 0; i < ends.size(); ++i)
        plan.runwayEndLabels[i] = ends[i].label;
    plan.runwayEndLabelCount = static_cast<int32_t>(ends.size());

    const RunwayGeometry geometry = ComputeRunwayGeometry(ends);
    std::vector<GeoPoint> outlinePoints;
    // The corners of all outlines follow one another in one flat list, so the outline count is a
    // number of points, not of runways.
    for (const RunwayOutline& outline : geometry.outlines)
        outlinePoints.insert(outlinePoints.end(), std::begin(outline.corners), std::end(outline.corners));
    std::vector<GeoPoint> ilsPoints;
    // Each triangle adds three points in the order apex, base1, base2.
    for (const IlsTriangle& triangle : geometry.ilsTriangles)
        ilsPoints.insert(ilsPoints.end(), {triangle.apex, triangle.base1, triangle.base2});

    switch (side) {
    case AirportSide::Departure:
        plan.departureOutlineCount = CopyPoints(plan.departureOutlines, outlinePoints);
        plan.departureIlsCount = CopyPoints(plan.departureIls, ilsPoints);
        // The shown flag is set even when no end was found, so the side then shows with counts of
        // 0.
        plan.departureGeometryShown = 1;
        break;
    case AirportSide::Arrival:
        plan.arrivalOutlineCount = CopyPoints(plan.arrivalOutlines, outlinePoints);
        plan.arrivalIlsCount = CopyPoints(plan.arrivalIls, ilsPoints);
        plan.arrivalGeometryShown = 1;
        break;
    }
    services.RequestRedraw();
}

}  // namespace corvane
