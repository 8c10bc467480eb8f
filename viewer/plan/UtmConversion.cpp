#include "UtmConversion.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace Coord_Conv {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDegreesPerRadian = 180 / kPi;
constexpr double kSecondsPerRadian = 206264.8062471;
constexpr double kScale = 0.9996;  // k0
constexpr double kFalseEasting = 500000;
constexpr double kSouthernFalseNorthing = 10000000;

struct Shape {
    double a, inverseFlattening;
};

bool ShapeOf(int code, Shape& shape) {
    switch (code) {
        case kClarke1866:
            shape = {6378206.4, 294.978698};
            return true;
        case kGRS80:
            shape = {6378137.0, 298.257222101};
            return true;
        case kInternational1924:
            shape = {6378388.0, 297.0};
            return true;
        case kWGS72:
            shape = {6378135.0, 298.26};
            return true;
        default:
            return false;
    }
}

}  // namespace

Loaded<UtmProjection> UtmProjection::For(int zone, int ellipsoid) {
    Loaded<UtmProjection> result;
    Shape shape{};
    if (!ShapeOf(ellipsoid, shape)) {
        result.outcome = Outcome::Refused("Bad Conversion!  Ellipsoid code " + std::to_string(ellipsoid) +
                                          " is none of 1 (Clarke 1866), 2 (GRS 80), 3 (International 1924) "
                                          "and 4 (WGS 72).");
        return result;
    }
    if (zone == 0 || std::abs(zone) > 60) {
        result.outcome = Outcome::Refused("Bad Conversion!  UTM zone " + std::to_string(zone) +
                                          " is outside 1 to 60 (negative for the southern hemisphere).");
        return result;
    }
    UtmProjection& p = result.value;
    p.zone_ = zone;
    const double f = 1 / shape.inverseFlattening;
    const double n = f / (2 - f);  // third flattening, (a - b) / (a + b)
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    // The rectifying radius: the quarter meridian over pi / 2.
    p.scaledA_ = kScale * shape.a / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256 + 25 * n4 * n4 / 16384);
    p.beta_ = {0,
               n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800,
               n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720,
               17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720,
               4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600,
               4583 * n5 / 161280 - 108847 * n6 / 3991680,
               20648693 * n6 / 638668800};
    p.delta_ = {0,
                2 * n - 2 * n2 / 3 - 2 * n3 + 116 * n4 / 45 + 26 * n5 / 45 - 2854 * n6 / 675,
                7 * n2 / 3 - 8 * n3 / 5 - 227 * n4 / 45 + 2704 * n5 / 315 + 2323 * n6 / 945,
                56 * n3 / 15 - 136 * n4 / 35 - 1262 * n5 / 105 + 73814 * n6 / 2835,
                4279 * n4 / 630 - 332 * n5 / 35 - 399572 * n6 / 14175,
                4174 * n5 / 315 - 144838 * n6 / 6237,
                601676 * n6 / 22275};
    p.falseNorthing_ = zone < 0 ? kSouthernFalseNorthing : 0;
    p.centralMeridian_ = p.CentralMeridianDegrees() / kDegreesPerRadian;
    return result;
}

namespace {

// Beyond this eta (some 16,000 km from the meridian) the series are not summed: those of beta converge
// only while n exp(2 |eta|) stays below 1, and every point there lies more than 80 degrees from the
// meridian.
constexpr double kSeriesReach = 2.5;

// The sum of c_j sin(j theta), j = 1 .. kOrder, by Clenshaw's recurrence from sin theta and cos theta.
double SineSeries(const std::array<double, UtmProjection::kOrder + 1>& c, double sinTheta, double cosTheta) {
    double b1 = 0, b2 = 0;
    for (int j = UtmProjection::kOrder; j >= 1; --j) {
        const double b0 = c[static_cast<size_t>(j)] + 2 * cosTheta * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return b1 * sinTheta;
}

}  // namespace

GeoPoint UtmProjection::ToGeographic(double northing, double easting) const {
    const double xi = (northing - falseNorthing_) / scaledA_;
    const double eta = (easting - kFalseEasting) / scaledA_;
    double latitude = 0, offset = 0;  // radians
    if (std::fabs(xi) > std::numbers::pi / 2) {
        // Beyond the pole: no place, told by a latitude as far past +-90 degrees as the northing goes.
        latitude = xi;
        offset = std::atan(std::sinh(eta));
    } else {
        const bool series = std::fabs(eta) <= kSeriesReach;
        // To the conformal sphere: xi' + i eta' = zeta - sum beta_j sin(2 j zeta), zeta = xi + i eta, by
        // Clenshaw's recurrence in complex numbers (written out in their parts): b_j = beta_j +
        // 2 cos(2 zeta) b_(j+1) - b_(j+2), the sum b_1 sin(2 zeta).
        double xiPrime = xi, etaPrime = eta;
        if (series) {
            const double sin2 = std::sin(2 * xi), cos2 = std::cos(2 * xi);
            const double grow = std::exp(2 * eta), sinh2 = (grow - 1 / grow) / 2,
                         cosh2 = (grow + 1 / grow) / 2;
            const double ar = 2 * cos2 * cosh2, ai = -2 * sin2 * sinh2;  // 2 cos(2 zeta)
            double b1r = 0, b1i = 0, b2r = 0, b2i = 0;
            for (int j = kOrder; j >= 1; --j) {
                const double b0r = beta_[static_cast<size_t>(j)] + ar * b1r - ai * b1i - b2r;
                const double b0i = ar * b1i + ai * b1r - b2i;
                b2r = b1r, b2i = b1i;
                b1r = b0r, b1i = b0i;
            }
            xiPrime -= b1r * sin2 * cosh2 - b1i * cos2 * sinh2;
            etaPrime -= b1r * cos2 * sinh2 + b1i * sin2 * cosh2;
        }
        // On the sphere: the conformal latitude chi and the offset in closed form; cos chi cosh eta' =
        // hypot(sinh eta', cos xi') and sin chi cosh eta' = sin xi', with cosh^2 eta' = 1 + sinh^2 eta'.
        const double sinhEta = std::sinh(etaPrime), sinXi = std::sin(xiPrime), cosXi = std::cos(xiPrime);
        const double across = std::sqrt(sinhEta * sinhEta + cosXi * cosXi);
        const double chi = std::atan2(sinXi, across);
        offset = std::atan2(sinhEta, cosXi);
        latitude = chi;
        if (series) {
            // The latitude from the conformal one: phi = chi + sum delta_j sin(2 j chi).
            const double cosh2 = 1 + sinhEta * sinhEta;
            latitude +=
                SineSeries(delta_, 2 * sinXi * across / cosh2, (across * across - sinXi * sinXi) / cosh2);
        }
    }
    const double longitudeDegrees = (centralMeridian_ + offset) * kSecondsPerRadian / 3600;
    return {latitude * kSecondsPerRadian / 3600, LongitudeWithin180(longitudeDegrees),
            longitudeDegrees - CentralMeridianDegrees()};
}

double UtmProjection::CentralMeridianDegrees() const {
    return 6.0 * std::abs(zone_) - 183;
}

double LongitudeWithin180(double degrees) {
    return std::isfinite(degrees) ? std::remainder(degrees, 360.0) : degrees;
}

Loaded<GeoPoint> UTMToGeographic(int zone, double northing, double easting, int ellipsoid) {
    Loaded<GeoPoint> result;
    const Loaded<UtmProjection> projection = UtmProjection::For(zone, ellipsoid);
    result.outcome = projection.outcome;
    if (projection) result.value = projection.value.ToGeographic(northing, easting);
    return result;
}

}  // namespace Coord_Conv
