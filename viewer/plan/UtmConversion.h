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
// A longitude is given within -180 .. 180 degrees: zones 1 and 60 border the 180th meridian, and a grid
// that crosses it lies at longitudes just beyond 180 east (or -180 west) by the series, which are the
// same places as those just past -180 (or 180). How far the point lies from its zone's central meridian
// is kept as the series give it, so a point that the series put half way round the globe is not mistaken
// for one near the meridian once its longitude is brought into range.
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
    double latitude = 0, longitude = 0;  // degrees, north and east positive; longitude within -180 .. 180
    double eastOfCentralMeridian = 0;    // degrees, the series' offset from the zone's meridian, unwrapped
};

// A longitude in degrees brought into -180 .. 180 (an exact remainder of 360, so a longitude already in
// range is returned unchanged); one that is no finite number is returned as it is.
double LongitudeWithin180(double degrees);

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
