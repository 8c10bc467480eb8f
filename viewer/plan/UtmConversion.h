// Universal Transverse Mercator coordinates (zone, northing, easting in metres) to geographic latitude
// and longitude in degrees, for the KML export of the plan.
//
// The inverse transverse Mercator projection by Krueger's series in the third flattening n, to n^6:
// the normalised northing and easting (xi, eta, in units of the rectifying radius A) are taken back to
// the conformal sphere (xi', eta') by the series in sin 2j(xi + i eta) with the coefficients beta_j, to
// the conformal latitude and the longitude in closed form, and to the latitude by the series in
// sin 2j chi with the coefficients delta_j. It holds to a few nanometres as far as a grid is written in
// a zone (30 degrees from its meridian), where the classical series in the easting offset to D^6 were
// up to a kilometre off (10 to 34 m at 20 degrees). Scale factor 0.9996 on the central meridian, false
// easting 500 000 m, false northing 0 (northern zones) or 10 000 000 m (southern zones, given as
// negative zone numbers); the central meridian of zone z is 6 |z| - 183 degrees. Degrees and radians
// convert with the factors 180 / 3.14159265358979 and 206264.8062471 / 3600 (so zone 17's central
// meridian comes out as -81.00000000000136).
//
// What names no place gives numbers that say so: a northing beyond the pole's (more than a quarter
// meridian from the equator) gives a latitude beyond +-90 degrees, as far past the pole as the
// northing is; an easting so far out that the series no longer converge (some 16,000 km from the
// meridian) is taken on the conformal sphere alone, which puts it more than 80 degrees from the
// meridian, outside any zone.
//
// A longitude is given within -180 .. 180 degrees: zones 1 and 60 border the 180th meridian, and a grid
// that crosses it lies at longitudes just beyond 180 east (or -180 west) by the conversion, which are the
// same places as those just past -180 (or 180). How far the point lies from its zone's central meridian
// is kept as the conversion gives it (-180 .. 180 degrees), so a point half way round the globe is not
// mistaken for one near the meridian once its longitude is brought into range.
//
// A projection is made once for a zone and an ellipsoid: an unknown ellipsoid or a zone outside
// -60 .. -1, 1 .. 60 is refused there, with one message, before any point is converted; the series
// constants are then computed once for all points.
#pragma once

#include <array>
#include <cstdint>

#include "Outcome.h"

namespace Coord_Conv {

// Ellipsoid codes.
enum Ellipsoid : int16_t { kClarke1866 = 1, kGRS80 = 2, kInternational1924 = 3, kWGS72 = 4 };

struct GeoPoint {
    double latitude = 0, longitude = 0;  // degrees, north and east positive; longitude within -180 .. 180
    double eastOfCentralMeridian = 0;    // degrees, the offset from the zone's meridian, unwrapped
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
    static constexpr int kOrder = 6;  // of the series in n
    // The zone's central meridian, 6 |zone| - 183 degrees.
    double CentralMeridianDegrees() const;

  private:
    int zone_ = 0;
    double falseNorthing_ = 0, centralMeridian_ = 0;  // metres, radians
    double scaledA_ = 0;                              // k0 times the rectifying radius A, metres
    std::array<double, kOrder + 1> beta_{}, delta_{};  // the series' coefficients from index 1
};

// One point: the projection made and used once (refused as `UtmProjection::For` refuses).
Loaded<GeoPoint> UTMToGeographic(int zone, double northing, double easting, int ellipsoid);

}  // namespace Coord_Conv
