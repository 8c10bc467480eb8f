// UTM to latitude and longitude: the zone 17 example, southern zones, central meridians, the refusals,
// every ellipsoid against an independent projection library, and points up to 29 degrees from the
// meridian against a reference of our own.
#include "UtmConversion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Coord_Conv;

namespace {

GeoPoint Convert(int zone, double northing, double easting, int ellipsoid = kGRS80) {
    const Loaded<GeoPoint> p = UTMToGeographic(zone, northing, easting, ellipsoid);
    EXPECT_TRUE(p) << p.outcome.Message();
    return p.value;
}

// The central meridian of zone 17 comes out as -81.00000000000136: the degrees-to-radians factor from
// 3.14159265358979 and the radians-to-degrees factor from 206264.8062471 differ in the last digits.
TEST(UtmConversion, CentralMeridianAndEquator) {
    const GeoPoint north = Convert(17, 0, 500000);
    EXPECT_EQ(north.latitude, 0);
    EXPECT_NEAR(north.longitude, -81.00000000000136, 1e-13);
    EXPECT_NE(north.longitude, -81.0);
    const GeoPoint south = Convert(-17, 10000000, 500000);
    EXPECT_EQ(south.latitude, north.latitude);
    EXPECT_EQ(south.longitude, north.longitude);
    // An easting of 500000 is the central meridian whatever the northing; east of it lies east.
    for (const double northing : {1000000.0, 4500000.0, 8000000.0}) {
        EXPECT_NEAR(Convert(17, northing, 500000).longitude, -81, 1e-9) << northing;
        EXPECT_GT(Convert(17, northing, 600000).longitude, -81) << northing;
        EXPECT_LT(Convert(17, northing, 400000).longitude, -81) << northing;
    }
    struct Zone {
        int zone;
        double meridian;
    };
    for (const Zone z : {Zone{30, -3}, Zone{31, 3}, Zone{1, -177}, Zone{60, 177}, Zone{-1, -177}, Zone{-60, 177}})
        EXPECT_NEAR(Convert(z.zone, 5000000, 500000).longitude, z.meridian, 1e-9) << z.zone;
    // The southern hemisphere's northings count down from 10,000 km at the equator.
    EXPECT_LT(Convert(-17, 9000000, 500000).latitude, -9);
    EXPECT_GT(Convert(17, 1000000, 500000).latitude, 9);
}

// Longitudes come within -180 .. 180: a point of zone 60 or 1 beyond the 180th meridian lies on its
// other side, and its offset from the zone's meridian stays as the series give it.
TEST(UtmConversion, LongitudesWithin180) {
    struct Case {
        double degrees, within;
    };
    for (const Case c : {Case{180.0007, -179.9993}, Case{-180.5, 179.5}, Case{179, 179}, Case{-179, -179},
                         Case{-81.00000000000136, -81.00000000000136}, Case{-330, 30},
                         Case{725, 5}})
        EXPECT_NEAR(LongitudeWithin180(c.degrees), c.within, 1e-9) << c.degrees;
    EXPECT_EQ(LongitudeWithin180(-81.00000000000136), -81.00000000000136);  // unchanged to the last bit
    for (const double edge : {180.0, -180.0, 540.0}) EXPECT_EQ(std::fabs(LongitudeWithin180(edge)), 180) << edge;
    EXPECT_TRUE(std::isnan(LongitudeWithin180(std::nan(""))));
    EXPECT_TRUE(std::isinf(LongitudeWithin180(INFINITY)));

    struct Point {
        int zone;
        double northing, easting, longitudeFrom, longitudeTo, offsetFrom, offsetTo;
    };
    for (const Point p : {Point{60, 0, 900000, -179.6, -179.2, 3.5, 4}, Point{-60, 5000000, 850000, -179, -178, 4, 5},
                          Point{1, 4000000, 150000, 179, 180, -4, -3}, Point{60, 0, 600000, 177.5, 178.5, 0.5, 1.5}}) {
        const GeoPoint g = Convert(p.zone, p.northing, p.easting);
        EXPECT_GE(g.longitude, p.longitudeFrom) << p.zone << " " << p.easting;
        EXPECT_LE(g.longitude, p.longitudeTo) << p.zone << " " << p.easting;
        EXPECT_GE(g.eastOfCentralMeridian, p.offsetFrom) << p.zone << " " << p.easting;
        EXPECT_LE(g.eastOfCentralMeridian, p.offsetTo) << p.zone << " " << p.easting;
    }
}

// A zone outside 1 .. 60 (either sign) or an unknown ellipsoid is refused before anything is converted,
// with one message.
TEST(UtmConversion, Refusals) {
    struct Case {
        int zone, ellipsoid;
        const char* says;
    };
    for (const Case c : {Case{0, 2, "UTM zone 0"}, Case{61, 2, "UTM zone 61"}, Case{-61, 2, "UTM zone -61"},
                         Case{17, 0, "Ellipsoid code 0"}, Case{17, 5, "Ellipsoid code 5"}}) {
        const Loaded<UtmProjection> p = UtmProjection::For(c.zone, c.ellipsoid);
        EXPECT_FALSE(p) << c.says;
        EXPECT_NE(p.outcome.Message().find(c.says), std::string::npos) << p.outcome.Message();
        EXPECT_EQ(p.outcome.Message().rfind("Bad Conversion!", 0), 0u) << p.outcome.Message();
        EXPECT_FALSE(UTMToGeographic(c.zone, 0, 500000, c.ellipsoid)) << c.says;
    }
    for (const int zone : {1, -1, 60, -60}) EXPECT_TRUE(UtmProjection::For(zone, kGRS80)) << zone;
}

// Reference points of PROJ 9.1.1 (Debian's proj-bin), computed once with
//   echo "EASTING NORTHING" | cs2cs -f %.10f +proj=utm +zone=|Z| [+south] +a=A +rf=RF +no_defs
//       +to +proj=longlat +a=A +rf=RF +no_defs           (one command line)
// for each ellipsoid's semi-major axis A and inverse flattening RF as the conversion has them.
TEST(UtmConversion, AgreesWithAnIndependentProjectionLibrary) {
    struct Reference {
        int ellipsoid, zone;
        double northing, easting, longitude, latitude;
    };
    const Reference table[] = {
        {kClarke1866, 17, 4000000, 300000, -83.2223894745, 36.1259055604},
        {kClarke1866, 17, 4000000, 700000, -78.7776105255, 36.1259055604},
        {kClarke1866, 33, 6500000, 450000, 14.1387216453, 58.6392957199},
        {kClarke1866, -23, 7400000, 650000, -43.5309386153, -23.5046243526},
        {kClarke1866, -56, 6000000, 350000, 151.3329608854, -36.1349256758},
        {kClarke1866, 1, 100000, 550000, -176.5506164999, 0.9047604064},
        {kClarke1866, 60, 8500000, 400000, 173.1453794837, 76.5528367488},
        {kGRS80, 17, 4000000, 300000, -83.2223913855, 36.1240958331},
        {kGRS80, 17, 4000000, 700000, -78.7776086145, 36.1240958331},
        {kGRS80, 33, 6500000, 450000, 14.1387351409, 58.6374148939},
        {kGRS80, -23, 7400000, 650000, -43.5309289984, -23.5032663924},
        {kGRS80, -56, 6000000, 350000, 151.3329594629, -36.1331153423},
        {kGRS80, 1, 100000, 550000, -176.5506116129, 0.9047026035},
        {kGRS80, 60, 8500000, 400000, 173.1455717181, 76.5515206778},
        {kInternational1924, 17, 4000000, 300000, -83.2222766885, 36.1235177786},
        {kInternational1924, 17, 4000000, 700000, -78.7777233115, 36.1235177786},
        {kInternational1924, 33, 6500000, 450000, 14.1388109115, 58.6360763419},
        {kInternational1924, -23, 7400000, 650000, -43.5309935370, -23.5029574522},
        {kInternational1924, -56, 6000000, 350000, 151.3330455233, -36.1325364673},
        {kInternational1924, 1, 100000, 550000, -176.5506292997, 0.9046927665},
        {kInternational1924, 60, 8500000, 400000, 173.1463872999, 76.5493482264},
        {kWGS72, 17, 4000000, 300000, -83.2223923726, 36.1241052753},
        {kWGS72, 17, 4000000, 700000, -78.7776076274, 36.1241052753},
        {kWGS72, 33, 6500000, 450000, 14.1387344525, 58.6374310873},
        {kWGS72, -23, 7400000, 650000, -43.5309284639, -23.5032723981},
        {kWGS72, -56, 6000000, 350000, 151.3329587222, -36.1331247931},
        {kWGS72, 1, 100000, 550000, -176.5506114720, 0.9047028305},
        {kWGS72, 60, 8500000, 400000, 173.1455641922, 76.5515426957},
    };
    for (const Reference& r : table) {
        const Loaded<UtmProjection> projection = UtmProjection::For(r.zone, r.ellipsoid);
        ASSERT_TRUE(projection);
        const GeoPoint p = projection.value.ToGeographic(r.northing, r.easting);
        EXPECT_NEAR(p.latitude, r.latitude, 1e-7) << "ellipsoid " << r.ellipsoid << ", zone " << r.zone;
        EXPECT_NEAR(p.longitude, r.longitude, 1e-7) << "ellipsoid " << r.ellipsoid << ", zone " << r.zone;
    }
}

// Points 0, 10, 20, 25 and 29 degrees from the central meridian, east and west, in both hemispheres, on
// GRS 80: as far as a KML export lets corners through (30 degrees), the conversion holds to 1e-9 degrees
// (a tenth of a millimetre). The classical series in the easting offset were 10 to 34 m off at 20 degrees
// and up to a kilometre at 29. The northings and eastings come from a reference computed in 80-bit
// floating point from the definitions alone: the meridian arc by Gauss-Legendre quadrature, the
// conformal latitude and the spherical transverse Mercator in closed form, and the conformal map from
// the sphere to the ellipsoid's plane as the continuation of conformal latitude -> rectifying latitude,
// whose Fourier sine coefficients were taken by the trapezoidal rule (256 points) to eight terms.
TEST(UtmConversion, HoldsToATenthOfAMillimetreAcrossTheZonesReach) {
    struct Reference {
        int zone;
        double northing, easting, latitude, offset;  // offset: degrees east of the meridian, -81
    };
    const Reference table[] = {
        {17, 5538630.7027443, 500000.0000000, 50, 0},
        {-17, 6126956.9355715, 500000.0000000, -35, 0},
        {17, 1682897.7704008, 1579861.0238758, 15, 10},
        {-17, 2202849.0102100, 119774.6784445, -70, -10},
        {17, 4061520.6116993, 2337422.9523271, 35, 20},
        {-17, 4266862.6597004, -927743.7751767, -50, -20},
        {17, 7960501.0976795, 1430808.8692157, 70, 25},
        {-17, 8177881.8977500, -2264796.8061506, -15, -25},
        {17, 0.0000000, 3875420.0186454, 0, 29},
        {17, 5954062.4343530, 2559278.5901500, 50, 29},
        {-17, 5716747.9401459, -2182521.6729339, -35, -29},
    };
    const Loaded<UtmProjection> north = UtmProjection::For(17, kGRS80),
                                south = UtmProjection::For(-17, kGRS80);
    ASSERT_TRUE(north && south);
    for (const Reference& r : table) {
        const GeoPoint p = (r.zone > 0 ? north : south).value.ToGeographic(r.northing, r.easting);
        EXPECT_NEAR(p.latitude, r.latitude, 1e-9) << r.latitude << ", " << r.offset;
        EXPECT_NEAR(p.longitude, -81 + r.offset, 1e-9) << r.latitude << ", " << r.offset;
        EXPECT_NEAR(p.eastOfCentralMeridian, r.offset, 1e-9) << r.latitude << ", " << r.offset;
    }
}

}  // namespace
