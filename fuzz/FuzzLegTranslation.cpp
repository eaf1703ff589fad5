// The leg translation alone, on one procedure line: the words of the input
// (at most a line's worth) become the tokens, translated against a small fix
// table and the runway ends of one airport, so the fuzzer spends its time in
// the leg grammar (fixes, holds, headings, courses to radials and DME arcs)
// instead of in the file's sections.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "procedures/ProcedureStore.h"
#include "tests/support/FixTable.h"

namespace {

std::unique_ptr<corvane::ProcedureStore> FixTable()
{
    return corvane::testing::StoreWithFixes({
        {"NCN", {126'437'500, 37'500'000}},  {"OLMIK", {126'750'000, 37'200'000}},
        {"SI150", {126'600'000, 37'330'000}}, {"KAMSO", {127'250'000, 37'125'000}},
        {"MERID", {0, 51'000'000}},          {"SOUTH", {-70'785'803, -33'392'975}},
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    static const std::unique_ptr<ProcedureStore> store = FixTable();
    // Runway ends as the airport lookup labels them: "%s%s %d , %d".
    static const std::string labels[] = {"15L 126440000 , 37480000", "33R 126460000 , 37440000",
                                         "34 0 , 51000000"};
    static const auto out = std::make_unique<LegTranslation>();

    const std::string_view line(reinterpret_cast<const char*>(data), size);
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size() && tokens.size() + 1 < ProcedureStore::kTokenCapacity) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\n' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\n' && line[i] != '\r')
            ++i;
        if (i > start)
            tokens.emplace_back(line.substr(start, i - start));
    }
    tokens.emplace_back("end");

    *out = LegTranslation{};
    store->TranslateLegs(tokens, labels, *out);
    // The count says how many slots were written; it never passes the table.
    if (out->count > kProcedurePoints)
        __builtin_trap();
    return 0;
}
