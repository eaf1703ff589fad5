#include "NavigationStore.h"

namespace corvane {

std::size_t PathLength(const PlanPaths::Path& path)
{
    std::size_t n = 0;
    while (n < path.size() && path[n].x != 0)
        ++n;
    return n;
}

}  // namespace corvane
