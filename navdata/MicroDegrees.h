#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace corvane {

// Positions are stored in micro-degrees truncated toward zero, the way a
// plain cast of the double does. A value that is not a number or does not
// fit an int32 has no position at all: casting it would be undefined.
inline std::optional<int32_t> TruncateToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

// Truncation where a result is always needed (screen to map): NaN becomes 0
// and values beyond the int32 range stop at its ends.
inline int32_t SaturateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Degrees to micro-degrees as the navigation files are read: degrees x
// 1,000,000 in double precision, truncated toward zero. False, with out
// untouched, when the result does not fit.
inline bool DegreesToMicro(double degrees, int32_t& out)
{
    const auto micro = TruncateToInt32(degrees * 1'000'000.0);
    if (!micro)
        return false;
    out = *micro;
    return true;
}

}  // namespace corvane
