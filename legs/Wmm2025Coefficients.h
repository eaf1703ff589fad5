#pragma once

#include <array>
#include <cstddef>

namespace corvane::wmm2025 {

// One row of the model as NOAA's WMM.COF lists it.
struct GaussCoefficient {
    int n;
    int m;
    double g;     // nT
    double h;     // nT
    double gDot;  // nT per year
    double hDot;  // nT per year
};

inline constexpr int kDegree = 12;
inline constexpr std::size_t kCoefficientCount = (kDegree + 1) * (kDegree + 2) / 2 - 1;  // n = 1..12
inline constexpr double kEpoch = 2025.0;
inline constexpr double kValidUntil = 2030.0;
// The model's geomagnetic reference radius, metres.
inline constexpr double kReferenceRadius = 6'371'200.0;

extern const std::array<GaussCoefficient, kCoefficientCount> kCoefficients;

}  // namespace corvane::wmm2025
