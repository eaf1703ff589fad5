#pragma once

#include <cstdint>

#include "mapview/Viewport.h"

namespace corvane::testing {

// Answers every pixel with one map point, so a test places a click exactly
// where it wants it relative to the label and pick boxes.
class FixedMapper : public ScreenMapper {
public:
    explicit FixedMapper(GeoPoint p) : p_(p) {}
    GeoPoint ScreenToMap(int32_t, int32_t) const override { return p_; }

private:
    GeoPoint p_;
};

}  // namespace corvane::testing
