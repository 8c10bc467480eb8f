// Universal Transverse Mercator coordinates (zone, northing, easting in metres) to geographic latitude
// and longitude in degrees, for the KML export of the plan.
//
// The inverse transverse Mercator projection in its classical series form: the footpoint latitude
// from the rectifying meridian distance (a series in the third flattening n to n^4), then series in
// the normalised easting offset D to D^6. Scale factor 0.9996 on the central meridian, false easting
// 500 000 m, false northing 0 (northern zones) or 10 000 000 m (southern zones, given as negative zone
// numbers); the central meridian of zone z is 6 |z| - 183 degrees. Degrees and radians convert with
// the factors 180 / 3.14159265358979 and 206264.8062471 / 3600 (so zone 17's central meridian comes
// out as -81.00000000000136).
//
// A projection is made once for a zone and an ellipsoid: an unknown ellipsoid or a zone outside
// -60 .. -1, 1 .. 60 is refused there, with one message, before any point is converted; the series
// constants are then computed once for all points.
#pragma once

#include <cstdint>

#include "Outcome.h"

namespace Coord_Conv {

// Ellipsoid codes.
enum Ellipsoid : int16_t { kClarke1866 = 1, kGRS80 = 2, kInternational1924 = 3, kWGS72 = 4 };

struct GeoPoint {
    double latitude = 0, longitude = 0;  // degrees, north and east positive
};

class UtmProjection {
  public:
    // The projection of a zone (negative: southern hemisphere) on an ellipsoid.
    static Loaded<UtmProjection> For(int zone, int ellipsoid);

    GeoPoint ToGeographic(double northing, double easting) const;

    int Zone() const { return zone_; }
    // The zone's central meridian, 6 |zone| - 183 degrees.
    double CentralMeridianDegrees() const;

  private:
    int zone_ = 0;
    double a_ = 0, e2_ = 0, ep2_ = 0;  // semi-major axis, first and second eccentricity squared
    double falseNorthing_ = 0, centralMeridian_ = 0;  // metres, radians
    double meridianA_ = 0;                            // rectifying radius A
    double c0_ = 0, c2_ = 0, c4_ = 0, c6_ = 0;        // footpoint series in powers of cos^2(mu)
};

// One point: the projection made and used once (refused as `UtmProjection::For` refuses).
Loaded<GeoPoint> UTMToGeographic(int zone, double northing, double easting, int ellipsoid);

}  // namespace Coord_Conv
