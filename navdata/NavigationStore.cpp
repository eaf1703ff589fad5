/*
 * Clamps path and route lengths to their array capacities and tests runway records against the
 * all-zero record.
 */
#include "NavigationStore.h"

#include <algorithm>

namespace corvane {

std::size_t PathLength(const PlanPaths::Path& path)
{
    // Example: count 40 gives 30, and first 1 gives 0.
    return path.first == 0 ? std::min(path.count, PlanPaths::kPathPoints) : 0;
}

std::size_t RouteLength(const PlanPaths& plan) { return std::min(plan.routeCount, PlanPaths::kRouteCapacity); }

bool IsEmptyRecord(const RunwayOutline& outline) { return outline == RunwayOutline{}; }

bool IsEmptyRecord(const IlsTriangle& triangle) { return triangle == IlsTriangle{}; }

}  // namespace corvane
