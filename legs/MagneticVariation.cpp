#include "legs/MagneticVariation.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "legs/Wmm2025Coefficients.h"

namespace corvane {

namespace {

using GeographicLib::Geocentric;
using GeographicLib::SphericalHarmonic1;

// GeographicLib stores the coefficients column by column (m outer, n
// inner): C holds n = m..N for every m, S the same without the column
// m = 0, which has N + 1 entries.
std::size_t CosineIndex(int n, int m, int degree)
{
    return static_cast<std::size_t>(n + m * degree - m * (m - 1) / 2);
}
std::size_t SineIndex(int n, int m, int degree)
{
    return CosineIndex(n, m, degree) - static_cast<std::size_t>(degree + 1);
}

}  // namespace

struct MagneticVariation::Model {
    std::vector<double> c, s, cRate, sRate;
    // SphericalHarmonic1 keeps references to the vectors above, so it is
    // built after them and lives no longer than they do.
    std::unique_ptr<SphericalHarmonic1> harmonic;
    const Geocentric& earth = Geocentric::WGS84();
};

MagneticVariation::MagneticVariation() : model_(std::make_unique<Model>())
{
    constexpr int degree = wmm2025::kDegree;
    const std::size_t cosines = static_cast<std::size_t>((degree + 1) * (degree + 2) / 2);
    const std::size_t sines = static_cast<std::size_t>(degree * (degree + 1) / 2);
    model_->c.assign(cosines, 0.0);
    model_->cRate.assign(cosines, 0.0);
    model_->s.assign(sines, 0.0);
    model_->sRate.assign(sines, 0.0);
    for (const wmm2025::GaussCoefficient& k : wmm2025::kCoefficients) {
        model_->c[CosineIndex(k.n, k.m, degree)] = k.g;
        model_->cRate[CosineIndex(k.n, k.m, degree)] = k.gDot;
        if (k.m > 0) {
            model_->s[SineIndex(k.n, k.m, degree)] = k.h;
            model_->sRate[SineIndex(k.n, k.m, degree)] = k.hDot;
        }
    }
    model_->harmonic = std::make_unique<SphericalHarmonic1>(model_->c, model_->s, degree, model_->cRate,
                                                            model_->sRate, degree, wmm2025::kReferenceRadius,
                                                            SphericalHarmonic1::SCHMIDT);
}

MagneticVariation::~MagneticVariation() = default;

double MagneticVariation::ClampYear(double year)
{
    if (!(year >= wmm2025::kEpoch))
        return wmm2025::kEpoch;
    return std::min(year, wmm2025::kValidUntil);
}

MagneticVariation::Field MagneticVariation::FieldAt(double latitude, double longitude, double height,
                                                    double year) const
{
    double x = 0, y = 0, z = 0;
    std::vector<double> rotation(9);  // 3 x 3, row by row
    model_->earth.Forward(latitude, longitude, height, x, y, z, rotation);

    // The sum gives the potential without its leading factor a; the field is
    // minus the gradient of a times it.
    double gx = 0, gy = 0, gz = 0;
    (*model_->harmonic)(ClampYear(year) - wmm2025::kEpoch, x, y, z, gx, gy, gz);
    const double a = wmm2025::kReferenceRadius;
    gx *= -a;
    gy *= -a;
    gz *= -a;

    // Geocentric to local east, north, up: the transpose of the rotation.
    const std::vector<double>& m = rotation;
    return Field{m[0] * gx + m[3] * gy + m[6] * gz, m[1] * gx + m[4] * gy + m[7] * gz,
                 m[2] * gx + m[5] * gy + m[8] * gz};
}

double MagneticVariation::Declination(double latitude, double longitude, double height, double year) const
{
    const Field f = FieldAt(latitude, longitude, height, year);
    return std::atan2(f.east, f.north) * 180.0 / M_PI;
}

double DecimalYear(int year, int month, int day)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days start{std::chrono::year{year} / January / 1};
    const sys_days next{std::chrono::year{year + 1} / January / 1};
    const double length = static_cast<double>((next - start).count());
    return year + (static_cast<double>((date - start).count()) + 0.5) / length;
}

}  // namespace corvane
