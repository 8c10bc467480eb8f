#include "UtmConversion.h"

#include <cmath>
#include <cstdlib>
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
    p.a_ = shape.a;
    const double f = 1 / shape.inverseFlattening;
    p.e2_ = 2 * f - f * f;
    p.ep2_ = p.e2_ / (1 - p.e2_);
    const double b = p.a_ * (1 - f);
    const double n = (p.a_ - b) / (p.a_ + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    p.meridianA_ = p.a_ * (1 - n) * (1 - n2) * (1 + 9 * n2 / 4 + 225 * n4 / 64);
    const double b2 = 3 * n / 2 - 27 * n3 / 32, b4 = 21 * n2 / 16 - 55 * n4 / 32, b6 = 151 * n3 / 96,
                 b8 = 1097 * n4 / 512;
    p.c0_ = 2 * (b2 - 2 * b4 + 3 * b6 - 4 * b8);
    p.c2_ = 8 * (b4 - 4 * b6 + 10 * b8);
    p.c4_ = 32 * (b6 - 6 * b8);
    p.c6_ = 128 * b8;
    p.falseNorthing_ = zone < 0 ? kSouthernFalseNorthing : 0;
    p.centralMeridian_ = p.CentralMeridianDegrees() / kDegreesPerRadian;
    return result;
}

GeoPoint UtmProjection::ToGeographic(double northing, double easting) const {
    // The latitude of origin is 0, so the meridian distance of the origin is 0 too.
    const double mu = (northing - falseNorthing_) / (kScale * meridianA_);
    const double sm = std::sin(mu), cm = std::cos(mu), cm2 = cm * cm;
    const double phi1 = mu + sm * cm * (c0_ + cm2 * (c2_ + cm2 * (c4_ + cm2 * c6_)));
    const double s1 = std::sin(phi1), c1 = std::cos(phi1), t1 = std::tan(phi1);
    const double nu = a_ / std::sqrt(1 - e2_ * s1 * s1);
    const double d = (easting - kFalseEasting) / (kScale * nu);
    const double t = t1 * t1, c = ep2_ * c1 * c1;
    const double d2 = d * d, d4 = d2 * d2, d6 = d4 * d2;
    const double latitude =
        phi1 - t1 * (1 + c) * d2 / 2 *
                   (1 - (5 + 3 * t + c - 9 * t * c - 4 * c * c) * d2 / 12 +
                    (61 + 90 * t + 45 * t * t + 46 * c - 252 * t * c - 60 * t * t * c) * d4 / 360);
    const double longitude =
        centralMeridian_ + (d / c1) * (1 - (1 + 2 * t + c) * d2 / 6 +
                                       (5 + 28 * t + 24 * t * t + 6 * c + 8 * t * c) * d4 / 120 -
                                       (61 + 662 * t + 1320 * t * t + 720 * t * t * t) * d6 / 5040);
    const double longitudeDegrees = longitude * kSecondsPerRadian / 3600;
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
