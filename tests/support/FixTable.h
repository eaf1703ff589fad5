#pragma once

// Procedure stores with a hand-made fix table, for the tests and the leg
// translation's fuzzing harness alike (no test framework needed).

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "procedures/ProcedureStore.h"

namespace corvane::testing {

// A store whose fix table holds exactly the given fixes.
inline std::unique_ptr<ProcedureStore> StoreWithFixes(const std::vector<std::pair<std::string, GeoPoint>>& fixes)
{
    auto store = std::make_unique<ProcedureStore>();
    std::size_t i = 0;
    for (const auto& [name, position] : fixes) {
        store->fixes[i].name = name;
        store->fixes[i].position = position;
        ++i;
    }
    store->fixes[i].name = "end";
    return store;
}

}  // namespace corvane::testing
