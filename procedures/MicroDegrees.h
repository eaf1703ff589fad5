#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace corvane::procedures_detail {

// Positions are stored truncated toward zero. A value that is not a number
// or does not fit an int32 has no position at all: casting it would be
// undefined, and no airport lies there anyway.
inline std::optional<int32_t> TruncateToMicroDegrees(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

}  // namespace corvane::procedures_detail
