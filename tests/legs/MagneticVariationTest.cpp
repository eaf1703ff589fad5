/*
 * Checks MagneticVariation against NOAA's published World Magnetic Model 2025 test values and
 * against one set of field components. It also checks how years outside the model are held at its
 * ends, how DecimalYear places a date in its year, and that the wmm2025 coefficient table has
 * every degree and order once. Heights are passed in metres, and latitudes and longitudes in
 * geodetic degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "legs/MagneticVariation.h"
#include "legs/Wmm2025Coefficients.h"

namespace corvane {
namespace {

// NOAA NCEI's published test values of the World Magnetic Model 2025
// (WMM2025_TestValues.txt in WMM2025COF.zip): decimal year, height above
// the WGS84 ellipsoid in km, geodetic latitude and longitude, declination
// in degrees as printed (two decimals).
struct NoaaValue {
    double year;
    double heightKm;
    double latitude;
    double longitude;
    double declination;
};

// Lets GoogleTest name a failing parameter by its year, height and position instead of dumping raw
// bytes.
void PrintTo(const NoaaValue& v, std::ostream* out)
{
    *out << v.year << " " << v.heightKm << "km " << v.latitude << "," << v.longitude;
}

class NoaaTestValues : public ::testing::TestWithParam<NoaaValue> {
protected:
    // static inline gives one model, built once and shared by every parameterised case of the
    // suite.
    static inline const MagneticVariation model;
};

TEST_P(NoaaTestValues, DeclinationWithinOneHundredthOfADegree)
{
    const NoaaValue& v = GetParam();
    // The reference heights are in kilometres, and Declination takes metres, as FieldAt does below
    // with 65'000.
    const double declination = model.Declination(v.latitude, v.longitude, v.heightKm * 1000.0, v.year);
    // Printed to 0.01: a correct model lies within half of that, plus the
    // rounding of the sum.
    EXPECT_NEAR(declination, v.declination, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Wmm2025, NoaaTestValues,
                         ::testing::Values(NoaaValue{2025.0, 28, 89, -121, -99.77},
                                           NoaaValue{2025.0, 48, 80, -96, -29.91},
                                           NoaaValue{2025.0, 54, 82, 87, 54.89},
                                           NoaaValue{2025.0, 65, 43, 93, 0.50},
                                           NoaaValue{2025.0, 51, -33, 109, -5.49},
                                           NoaaValue{2025.0, 39, -59, -8, -15.75},
                                           NoaaValue{2025.0, 3, -50, -103, 27.96},
                                           NoaaValue{2025.0, 66, 14, 143, -0.19},
                                           NoaaValue{2025.0, 18, 0, 21, 1.29},
                                           NoaaValue{2025.5, 6, -36, -137, 20.28},
                                           NoaaValue{2025.5, 63, 26, 81, 0.51},
                                           NoaaValue{2025.5, 44, 33, -118, 11.10},
                                           NoaaValue{2026.0, 74, -57, 3, -22.51},
                                           NoaaValue{2026.0, 46, -24, -122, 14.01},
                                           NoaaValue{2026.0, 69, 23, 63, 1.17},
                                           NoaaValue{2027.0, 37, -66, -5, -17.22},
                                           NoaaValue{2027.0, 44, 22, 174, 6.46},
                                           NoaaValue{2028.0, 49, 20, 167, 5.10},
                                           NoaaValue{2029.0, 57, 34, -13, -1.89}));

TEST(MagneticField, ComponentsOfTheNoaaTestValue)
{
    // The same file gives the field itself at 2025.0, 65 km, 43N 93E:
    // X (north) 24299.852822 nT, Y (east) 210.517066 nT, Z (down)
    // 50037.923998 nT.
    const MagneticVariation model;
    // FieldAt returns north, east and up components. NOAA's Z points down, hence the negated up.
    // 0.5 nT is far below the values' magnitudes.
    const MagneticVariation::Field f = model.FieldAt(43, 93, 65'000, 2025.0);
    EXPECT_NEAR(f.north, 24299.852822, 0.5);
    EXPECT_NEAR(f.east, 210.517066, 0.5);
    EXPECT_NEAR(-f.up, 50037.923998, 0.5);
}

TEST(MagneticField, YearsOutsideTheModelAreHeldAtItsEnds)
{
    struct Case {
        double year;
        double held;
    };
    // ClampYear holds years to the span 2025.0 to 2030.0. Values inside pass through unchanged.
    // NaN is held at the start, 2025.0.
    for (const Case c : {Case{2024.2, 2025.0}, Case{2025.0, 2025.0}, Case{2027.25, 2027.25}, Case{2030.0, 2030.0},
                         Case{2041.0, 2030.0}, Case{NAN, 2025.0}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(MagneticVariation::ClampYear(c.year), c.held);
    }
    const MagneticVariation model;
    // Clamping makes 2050 give exactly the 2030 result, while 2029 and 2025 differ, so the year
    // does matter inside the span.
    EXPECT_EQ(model.Declination(37.5, 126.5, 0, 2050.0), model.Declination(37.5, 126.5, 0, 2030.0));
    EXPECT_NE(model.Declination(37.5, 126.5, 0, 2029.0), model.Declination(37.5, 126.5, 0, 2025.0));
}

TEST(MagneticField, DecimalYearCountsDaysOfTheYear)
{
    // DecimalYear puts a date at its midday: (day of year - 0.5) / days in year. 2 July 2026 is
    // day 183, giving 182.5 / 365. 31 December 2028 is day 366 of a leap year, giving 365.5 / 366.
    EXPECT_NEAR(DecimalYear(2025, 1, 1), 2025.0 + 0.5 / 365, 1e-12);
    EXPECT_NEAR(DecimalYear(2028, 12, 31), 2028.0 + 365.5 / 366, 1e-12);  // a leap year
    EXPECT_NEAR(DecimalYear(2026, 7, 2), 2026.0 + 182.5 / 365, 1e-12);
}

TEST(MagneticField, CoefficientTableIsTheWholeModel)
{
    // Every (n, m) of degree 1 to 12 once, in NOAA's order.
    std::size_t k = 0;
    // Degrees 1 to 12 give 2 + 3 + ... + 13 = 90 entries. The final check that k equals the size
    // rejects any extra entries.
    for (int n = 1; n <= wmm2025::kDegree; ++n) {
        for (int m = 0; m <= n; ++m, ++k) {
            ASSERT_LT(k, wmm2025::kCoefficients.size());
            EXPECT_EQ(wmm2025::kCoefficients[k].n, n);
            EXPECT_EQ(wmm2025::kCoefficients[k].m, m);
            if (m == 0) {
                // Terms with order m = 0 carry no h coefficient.
                EXPECT_EQ(wmm2025::kCoefficients[k].h, 0.0);
            }
        }
    }
    EXPECT_EQ(k, wmm2025::kCoefficients.size());
    EXPECT_EQ(wmm2025::kCoefficients[0].g, -29351.8);
}

}  // namespace
}  // namespace corvane
