// Every plan format's reader on the same bytes: whatever a file holds, a
// reader returns choices or an error naming a line of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "export/PlanFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const PlanFormat& format : PlanFormats()) {
        const PlanReadResult result = format.reader(bytes);
        if (const auto* error = std::get_if<PlanReadError>(&result)) {
            if (error->line == 0 || error->line > lines || error->reason.empty())
                __builtin_trap();
        } else {
            // Choices are only returned with both airports.
            const PlanChoices& choices = std::get<PlanChoices>(result);
            if (choices.departureId.empty() || choices.destinationId.empty())
                __builtin_trap();
        }
    }
    return 0;
}
