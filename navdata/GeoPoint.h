#pragma once

#include <cstdint>

namespace corvane {

// A map position in micro-degrees (degrees x 1,000,000; east and north
// positive). Also the drawing coordinate system of the map: x right, y up.
struct GeoPoint {
    int32_t x = 0;  // longitude
    int32_t y = 0;  // latitude

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

// Corners of one runway rectangle, in drawing order.
struct RunwayOutline {
    GeoPoint corners[4];

    friend bool operator==(const RunwayOutline&, const RunwayOutline&) = default;
};

// Apex, first base corner, second base corner of one ILS approach triangle.
struct IlsTriangle {
    GeoPoint apex;
    GeoPoint base1;
    GeoPoint base2;

    friend bool operator==(const IlsTriangle&, const IlsTriangle&) = default;
};

static_assert(sizeof(GeoPoint) == 8);
static_assert(sizeof(RunwayOutline) == 32);
static_assert(sizeof(IlsTriangle) == 24);

}  // namespace corvane
