#pragma once

#include <memory>

namespace corvane {

// Magnetic variation (declination) from the World Magnetic Model 2025.
// The spherical-harmonic sum and the geodetic frame come from GeographicLib;
// this class only feeds it the model's coefficients from memory, so nothing
// is read from disk at run time.
class MagneticVariation {
public:
    MagneticVariation();
    ~MagneticVariation();
    MagneticVariation(const MagneticVariation&) = delete;
    MagneticVariation& operator=(const MagneticVariation&) = delete;

    // Field at a geodetic place (degrees, metres above the WGS84 ellipsoid)
    // and a decimal year, in nT: east, north, up.
    struct Field {
        double east;
        double north;
        double up;
    };
    Field FieldAt(double latitude, double longitude, double height, double year) const;

    // Degrees east of true north, (-180, 180]. The year is held inside the
    // model's validity (2025.0 to 2030.0): past its end the linear rates
    // would drift without bound.
    double Declination(double latitude, double longitude, double height, double year) const;

    static double ClampYear(double year);

private:
    struct Model;
    std::unique_ptr<Model> model_;
};

// Decimal year of a calendar date (noon), as the model counts time.
double DecimalYear(int year, int month, int day);

}  // namespace corvane
