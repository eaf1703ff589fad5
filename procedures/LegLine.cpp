#include "procedures/LegLine.h"

namespace corvane {

void SplitLegLine(std::string_view legLine, LegFields& fields)
{
    for (auto& field : fields)
        field.clear();
    std::size_t slot = 0;
    for (const char c : legLine) {
        if (c == ' ') {
            // A leg text holds at most 12 fields; anything beyond the last
            // slot is dropped rather than written past it.
            if (++slot >= fields.size())
                return;
        } else {
            fields[slot].push_back(c);
        }
    }
}

}  // namespace corvane
