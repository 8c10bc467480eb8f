// The KML export: colours, the description, the document read back by an XML parser (element order,
// placemark count, five corners a ring), the invalid-cell filter, a southern zone, texts that could
// break the document, refusals and failed writes. The temperature plan of the sample is left in
// test-output/ as a KML file.
#include "KmlExport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Formatting.h"
#include "LinkageReader.h"
#include "ParameterTable.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "UtmConversion.h"

using namespace PlanView;
namespace fs = std::filesystem;

namespace {

constexpr Colour kRed = General_Utilities::Rgb(255, 0, 0);
constexpr Colour kBlue = General_Utilities::Rgb(0, 0, 255);

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a folder that begin with a prefix (what a save left beside its file).
std::vector<std::string> Names(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(prefix) != std::string::npos) names.push_back(name);
    }
    return names;
}

// A file in the tests' folder, removed when the program ends.
fs::path Scratch(const std::string& name) {
    static const TempDir folder("qx_kml");
    return folder.Path() / name;
}

// A square cell of side 100 m with its lower-left corner at (easting, northing).
CellPolygon Cell(int segment, double easting, double northing, std::optional<float> value = {}) {
    CellPolygon c;
    c.segment = segment;
    c.layer = 2;
    c.corners = {PlanPoint{easting, northing}, PlanPoint{easting, northing + 100},
                 PlanPoint{easting + 100, northing + 100}, PlanPoint{easting + 100, northing}};
    if (value) {
        c.value = *value;
        c.hasValue = true;
    } else {
        c.value = -9999;
    }
    return c;
}

// What the parser finds: per placemark its name, style id, styleUrl, the two colours and the
// coordinate text; and the top level's order.
struct Placemark {
    std::string name, id, url, line, fill, coordinates;
};
struct ReadBack {
    std::vector<std::string> topLevel;  // "comment", then element names of the document's top
    std::string comment, description, documentName;
    std::vector<std::string> kmlAttributes;
    std::vector<std::string> documentChildren;  // element names directly under Document
    std::vector<Placemark> placemarks;
    std::string error;
};

ReadBack Parse(const std::string& bytes) {
    ReadBack r;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    std::vector<std::string> path;
    Placemark* mark = nullptr;
    std::string section;  // LineStyle / PolyStyle
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Comment && path.empty()) {
            r.topLevel.push_back("comment");
            r.comment = xml.text().toString().toStdString();
        } else if (token == QXmlStreamReader::StartElement) {
            const std::string name = xml.qualifiedName().toString().toStdString();
            if (path.empty()) {
                r.topLevel.push_back(name);
                for (const auto& a : xml.namespaceDeclarations())
                    r.kmlAttributes.push_back(a.prefix().toString().toStdString() + "=" +
                                              a.namespaceUri().toString().toStdString());
            }
            if (path.size() == 2 && path.back() == "Document") r.documentChildren.push_back(name);
            path.push_back(name);
            if (name == "Placemark") {
                r.placemarks.emplace_back();
                mark = &r.placemarks.back();
            } else if (name == "Style" && mark) {
                mark->id = xml.attributes().value("id").toString().toStdString();
            } else if (name == "LineStyle" || name == "PolyStyle") {
                section = name;
            }
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            const std::string text = xml.text().toString().toStdString();
            const std::string& here = path.back();
            if (path.size() == 3 && here == "description") r.description += text;
            if (path.size() == 3 && here == "name") r.documentName += text;
            if (mark) {
                if (here == "name") mark->name += text;
                if (here == "styleUrl") mark->url += text;
                if (here == "coordinates") mark->coordinates += text;
                if (here == "color") (section == "LineStyle" ? mark->line : mark->fill) += text;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.pop_back();
        }
    }
    if (xml.hasError()) r.error = xml.errorString().toStdString();
    return r;
}

std::vector<std::string> Tuples(const std::string& coordinates) {
    std::vector<std::string> tuples;
    std::istringstream in(coordinates);
    for (std::string t; in >> t;) tuples.push_back(t);
    return tuples;
}

// The longitude and latitude of a "longitude,latitude,altitude" tuple, read with a point whatever the
// locale (the file always has one; sscanf would take the locale's comma). NaN where a number is missing.
std::pair<double, double> LonLat(const std::string& tuple) {
    double lon = std::nan(""), lat = std::nan("");
    const char* end = tuple.data() + tuple.size();
    const auto first = std::from_chars(tuple.data(), end, lon);
    if (first.ec == std::errc() && first.ptr != end && *first.ptr == ',') std::from_chars(first.ptr + 1, end, lat);
    return {lon, lat};
}

TEST(KmlExport, Colours) {
    struct Case {
        Colour colour;
        double opacity;
        const char* text;
    };
    for (const Case c : {Case{kRed, 100, "FF0000FF"}, Case{kBlue, 100, "FFFF0000"}, Case{kRed, 50, "7F0000FF"},
                         Case{kRed, 30, "4C0000FF"}, Case{kRed, 10, "1A0000FF"}, Case{kRed, 5, "0D0000FF"},
                         Case{General_Utilities::Rgb(1, 2, 3), 0, "00030201"}, Case{kRed, 250, "FF0000FF"},
                         Case{kRed, -5, "000000FF"}})
        EXPECT_EQ(KmlColour(c.colour, c.opacity), c.text) << c.opacity;
    EXPECT_EQ(KmlDoneMessage(1200), "Created a KML file with 1200 elements.");
}

// The grid (no values): every cell takes the fill colour; the document's parts in their order; five
// corners a ring, the fifth the first, each "longitude,latitude,1000" in the general number form.
TEST(KmlExport, GridDocument) {
    const std::vector<CellPolygon> cells = {Cell(2, 400000, 4000000), Cell(3, 400100, 4000000),
                                            Cell(4, 400200, 4000000)};
    KmlStyle style;
    style.zone = 17;
    style.fillOpacity = 100;
    style.fillColor = kRed;
    style.lineOpacity = 50;
    style.lineColor = General_Utilities::ColorGrey;
    KmlContent content{"QXSIM", "Grid", "Time Independent", ColourRange{}, -9999};
    EXPECT_EQ(KmlDescription(content), "QXSIM\nGrid\nTime:Time Independent\n\nPrepared by ZE_Vuzo3");
    content.title = "  ";
    EXPECT_EQ(KmlDescription(content).rfind("Grid\nTime:", 0), 0u);
    content.title = "QXSIM";

    const fs::path path = Scratch("grid.kml");
    std::vector<int64_t> heard;
    const Loaded<int64_t> n = WriteKMLFile(path.string(), content, cells, style, [&](int64_t i) { heard.push_back(i); });
    ASSERT_TRUE(n) << n.outcome.Message();
    EXPECT_EQ(n.value, 3);
    EXPECT_EQ(heard, std::vector<int64_t>{3});
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    const ReadBack r = Parse(bytes);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.topLevel, (std::vector<std::string>{"comment", "kml"}));
    EXPECT_EQ(r.comment, KmlDescription(content));
    EXPECT_EQ(r.description, KmlDescription(content));
    EXPECT_EQ(r.kmlAttributes, (std::vector<std::string>{"=http://www.opengis.net/kml/2.2",
                                                         "gx=http://www.google.com/kml/ext/2.2",
                                                         "kml=http://www.opengis.net/kml/2.2",
                                                         "atom=http://www.w3.org/2005/Atom"}));
    EXPECT_EQ(r.documentChildren,
              (std::vector<std::string>{"description", "open", "name", "Placemark", "Placemark", "Placemark"}));
    EXPECT_EQ(r.documentName, path.string());
    ASSERT_EQ(r.placemarks.size(), 3u);
    const auto projection = Coord_Conv::UtmProjection::For(17, Coord_Conv::kGRS80);
    ASSERT_TRUE(projection);
    for (size_t i = 0; i < 3; ++i) {
        const Placemark& p = r.placemarks[i];
        EXPECT_EQ(p.name, cells[i].Label());
        EXPECT_EQ(p.id, "Cell_" + std::to_string(i + 1));
        EXPECT_EQ(p.url, "#Cell_" + std::to_string(i + 1));
        EXPECT_EQ(p.fill, "FF0000FF");
        EXPECT_EQ(p.line, "7F808080");
        EXPECT_EQ(p.coordinates.back(), ' ');
        const std::vector<std::string> tuples = Tuples(p.coordinates);
        ASSERT_EQ(tuples.size(), 5u);
        EXPECT_EQ(tuples[4], tuples[0]);
        for (size_t c = 0; c < 4; ++c) {
            const PlanPoint& corner = cells[i].corners[c];
            const Coord_Conv::GeoPoint g = projection.value.ToGeographic(corner.y, corner.x);
            EXPECT_EQ(tuples[c], General_Utilities::NumberText(g.longitude) + "," +
                                     General_Utilities::NumberText(g.latitude) + ",1000");
        }
    }
    // Corner 2 lies 100 m north of corner 1, corner 3 100 m east of corner 2.
    const auto t = Tuples(r.placemarks[0].coordinates);
    EXPECT_GT(LonLat(t[1]).second, LonLat(t[0]).second);
    EXPECT_GT(LonLat(t[2]).first, LonLat(t[1]).first);
    EXPECT_NEAR(LonLat(t[0]).first, -82.1, 0.1);
    EXPECT_NEAR(LonLat(t[0]).second, 36.1, 0.1);
}

// Results: each cell coloured on the ramp of the range, a cell without a value in the no-data colour;
// "Blank Invalid Cells" leaves out the cells without a value (or holding the invalid value) and the
// count is the placemarks written; an outline of opacity 0 takes its cell's fill text.
TEST(KmlExport, ValuesAndTheInvalidCellFilter) {
    const std::vector<CellPolygon> cells = {Cell(2, 500000, 100, 10.0f), Cell(3, 500100, 100),
                                            Cell(4, 500200, 100, 30.0f), Cell(5, 500300, 100, -9999.0f)};
    KmlContent content{"QXSIM\nTop Layer", "Temperature deg C", "169.000", ColourRange{10, 30, false}, -9999};
    EXPECT_EQ(KmlDescription(content),
              "QXSIM\nTop Layer\nTemperature deg C\nRange: 10 to 30\nTime:169.000\n\nPrepared by ZE_Vuzo3");
    KmlStyle style;
    style.fillOpacity = 5;
    style.lineOpacity = 0;
    style.fillColor = kRed;
    struct Case {
        bool blank;
        ColourRange range;
        std::vector<std::string> ids, fills;
    };
    const std::string noData = "0DC0C0C0";
    const Case cases[] = {
        {false, {10, 30, false}, {"Cell_1", "Cell_2", "Cell_3", "Cell_4"}, {"0DFF0000", noData, "0D0000FF", noData}},
        {true, {10, 30, false}, {"Cell_1", "Cell_3"}, {"0DFF0000", "0D0000FF"}},
        // No values shown (one value, or no data): the fill colour, and the filter keeps every cell.
        {true, {10, 10, false}, {"Cell_1", "Cell_2", "Cell_3", "Cell_4"}, {"0D0000FF", "0D0000FF", "0D0000FF", "0D0000FF"}},
        {true, {0, 0, true}, {"Cell_1", "Cell_2", "Cell_3", "Cell_4"}, {"0D0000FF", "0D0000FF", "0D0000FF", "0D0000FF"}},
    };
    for (const Case& c : cases) {
        style.blankInvalid = c.blank;
        content.range = c.range;
        const fs::path path = Scratch("values.kml");
        const Loaded<int64_t> n = WriteKMLFile(path.string(), content, cells, style);
        ASSERT_TRUE(n) << n.outcome.Message();
        EXPECT_EQ(n.value, static_cast<int64_t>(c.ids.size()));
        const ReadBack r = Parse(ReadAll(path));
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.placemarks.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(r.placemarks[i].id, c.ids[i]) << c.blank;
            EXPECT_EQ(r.placemarks[i].fill, c.fills[i]) << c.ids[i];
            EXPECT_EQ(r.placemarks[i].line, r.placemarks[i].fill) << c.ids[i];
        }
        EXPECT_EQ(r.description.find("Range:") != std::string::npos, c.range.max != c.range.min && !c.range.noData);
    }
}

// Zone -17 takes northings as southern (10,000 km at the equator); zone 17 as northern (0 at the equator,
// 9,000 km at about 81 degrees north, where zone -17 lies at about 9 degrees south).
TEST(KmlExport, SouthernZone) {
    struct Case {
        int zone;
        double northing, latitudeFrom, latitudeTo;
    };
    for (const Case c : {Case{-17, 10000000, -1e-9, 1e-9}, Case{17, 0, -1e-9, 1e-9}, Case{17, 9000000, 80.5, 81.5},
                         Case{-17, 9000000, -9.5, -8.5}}) {
        KmlStyle style;
        style.zone = c.zone;
        const std::vector<CellPolygon> cells = {Cell(2, 500000, c.northing)};
        const fs::path path = Scratch("south.kml");
        ASSERT_TRUE(WriteKMLFile(path.string(), KmlContent{}, cells, style));
        const ReadBack r = Parse(ReadAll(path));
        ASSERT_EQ(r.placemarks.size(), 1u);
        const auto [lon, lat] = LonLat(Tuples(r.placemarks[0].coordinates).at(0));
        EXPECT_NEAR(lon, -81, 1e-9) << c.zone << " " << c.northing;
        EXPECT_GE(lat, c.latitudeFrom) << c.zone << " " << c.northing;
        EXPECT_LE(lat, c.latitudeTo) << c.zone << " " << c.northing;
    }
}

// Texts from a file or a user cannot break the document: markup is escaped, control characters are
// dropped, the comment holds no "--".
TEST(KmlExport, TextsThatCouldBreakTheDocument) {
    CellPolygon cell = Cell(2, 500000, 4000000);
    const KmlContent content{"A <b>&\"x\"</b> -- end-", std::string("Sub\x01title\x1B") + "--->", "1,000.5",
                             ColourRange{}, -9999};
    const fs::path path = Scratch("texts.kml");
    ASSERT_TRUE(WriteKMLFile(path.string(), content, std::span(&cell, 1), KmlStyle{}));
    const ReadBack r = Parse(ReadAll(path));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.description, "A <b>&\"x\"</b> -- end-\nSubtitle--->\nTime:1,000.5\n\nPrepared by ZE_Vuzo3");
    EXPECT_EQ(r.comment.find("--"), std::string::npos);
    EXPECT_EQ(r.placemarks.size(), 1u);
}

// A zone outside 1 .. 60 is refused before anything is written; a file that cannot be written is
// reported and leaves the previous file as it was (or no file at all).
TEST(KmlExport, RefusalsAndFailedWrites) {
    CellPolygon cell = Cell(2, 500000, 4000000);
    KmlStyle style;
    for (const int zone : {0, 61, -61}) {
        style.zone = zone;
        const fs::path path = Scratch("refused.kml");
        fs::remove(path);
        const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, std::span(&cell, 1), style);
        EXPECT_FALSE(n) << zone;
        EXPECT_NE(n.outcome.Message().find("UTM zone " + std::to_string(zone)), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
    }
    style.zone = 17;
    const fs::path missing = Scratch("no-such-folder") / "a.kml";
    const Loaded<int64_t> n = WriteKMLFile(missing.string(), KmlContent{}, std::span(&cell, 1), style);
    EXPECT_TRUE(n.outcome.IsFailure());
    EXPECT_NE(n.outcome.Message().find("a.kml"), std::string::npos) << n.outcome.Message();
    EXPECT_FALSE(fs::exists(missing));

    if (geteuid() != 0) {  // root writes read-only files
        const fs::path locked = Scratch("locked.kml");
        { std::ofstream(locked) << "old"; }
        fs::permissions(locked, fs::perms::owner_read);
        EXPECT_TRUE(WriteKMLFile(locked.string(), KmlContent{}, std::span(&cell, 1), style).outcome.IsFailure());
        EXPECT_EQ(ReadAll(locked), "old");
        fs::permissions(locked, fs::perms::owner_all);
    }
}

// A corner far outside its zone (a world offset or lengths in other units) refuses the export, naming the
// first such cell and why: a longitude more than 30 degrees from the zone's central meridian, where the
// series put the corner across the globe, or no place on the earth at all. The previous file stays, and
// the next export of good cells works.
TEST(KmlExport, CornersFarOutsideTheZoneAreRefused) {
    constexpr const char* kFar = "more than 30 degrees from the zone's central meridian";
    constexpr const char* kNowhere = "no place on the earth";
    struct Case {
        const char* name;
        int zone;
        double easting, northing;  // lower-left corner of the second and third cell
        std::string why;
    };
    const Case cases[] = {
        {"world offset in kilometres times a thousand", 17, 5.0e9, 4.0e6, kFar},
        {"a northing beyond the pole's", 17, 500000, 4.0e13, kNowhere},
        {"an easting that is no number", 17, std::nan(""), 4.0e6, kNowhere},
        {"a latitude that is no number", 60, 880000, std::nan(""), kNowhere},
        // The series give longitude -139 at latitude 0 and longitude 133 at latitude -77: places on the
        // earth, but none near zone 17.
        {"an easting of -1e7 m on the equator", 17, -1.0e7, 0, std::string(kFar) + " (-81)"},
        {"an easting of -1e7 m at 4,000 km north", 17, -1.0e7, 4.0e6, std::string(kFar) + " (-81)"},
        {"a southern zone", -33, -1.0e7, 6.0e6, std::string(kFar) + " (15)"},
    };
    for (const Case& c : cases) {
        KmlStyle style;
        style.zone = c.zone;
        const std::vector<CellPolygon> cells = {Cell(2, 500000, 100000), Cell(7, c.easting, c.northing),
                                                Cell(8, c.easting, c.northing)};
        const fs::path path = Scratch("offset.kml");
        { std::ofstream(path) << "old"; }
        const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, cells, style);
        EXPECT_EQ(n.outcome.kind(), Outcome::Kind::Refused) << c.name;
        const std::string& message = n.outcome.Message();
        EXPECT_NE(message.find(path.string() + " was not written: cell 2 (" + cells[1].Label() + ")"),
                  std::string::npos)
            << c.name << ": " << message;
        EXPECT_NE(message.find("in UTM zone " + std::to_string(c.zone)), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("; the previous file is unchanged."), std::string::npos) << message;
        EXPECT_EQ(ReadAll(path), "old") << c.name;
    }
    // Where no file stood, none is made, and the message speaks of no previous file.
    {
        KmlStyle style;
        const std::vector<CellPolygon> cells = {Cell(2, 5.0e9, 4.0e6)};
        const fs::path path = Scratch("offset-new.kml");
        fs::remove(path);
        const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, cells, style);
        EXPECT_EQ(n.outcome.kind(), Outcome::Kind::Refused);
        EXPECT_NE(n.outcome.Message().find("; no file was made."), std::string::npos) << n.outcome.Message();
        EXPECT_EQ(n.outcome.Message().find("previous file"), std::string::npos) << n.outcome.Message();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(Names(path.parent_path(), "offset-new"), std::vector<std::string>{});
    }

    // The edge of the reach: on the equator of zone 17, the easting e30 whose longitude is the central
    // meridian plus 30 degrees. A cell ending 1 km short of it is written, one starting 1 km past it is
    // refused.
    const Loaded<Coord_Conv::UtmProjection> zone17 = Coord_Conv::UtmProjection::For(17, Coord_Conv::kGRS80);
    ASSERT_TRUE(zone17);
    double low = 500000, high = 1.0e7;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (zone17.value.ToGeographic(0, mid).longitude < -81 + 30 ? low : high) = mid;
    }
    KmlStyle style;
    const fs::path edge = Scratch("edge.kml");
    const std::vector<CellPolygon> inside = {Cell(2, low - 1100, 0)};
    const Loaded<int64_t> written = WriteKMLFile(edge.string(), KmlContent{}, inside, style);
    ASSERT_TRUE(written) << written.outcome.Message();
    const std::vector<CellPolygon> outside = {Cell(2, low + 1000, 0)};
    const Loaded<int64_t> refused = WriteKMLFile(edge.string(), KmlContent{}, outside, style);
    EXPECT_EQ(refused.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.outcome.Message().find(kFar), std::string::npos) << refused.outcome.Message();
    EXPECT_EQ(Parse(ReadAll(edge)).placemarks.size(), 1u);

    // The pole bounds the latitude: a cell ending 1 km short of the pole's northing (a quarter meridian,
    // times 0.9996, from the equator) is written, one starting 1 km past it is refused as no place, in
    // either hemisphere.
    {
        constexpr double kPole = 0.9996 * 10001965.729;  // GRS 80's quarter meridian, to the millimetre
        struct Edge {
            int zone;
            double inside, outside;  // lower northing of a cell short of the pole and of one past it
        };
        for (const Edge e :
             {Edge{17, kPole - 1100, kPole + 1000}, Edge{-17, 1e7 - kPole + 1000, 1e7 - kPole - 1100}}) {
            KmlStyle polar;
            polar.zone = e.zone;
            const fs::path pole = Scratch("pole.kml");
            const std::vector<CellPolygon> shortOfIt = {Cell(2, 500000, e.inside)};
            ASSERT_TRUE(WriteKMLFile(pole.string(), KmlContent{}, shortOfIt, polar)) << e.zone;
            for (const std::string& t : Tuples(Parse(ReadAll(pole)).placemarks.at(0).coordinates))
                EXPECT_NEAR(std::fabs(LonLat(t).second), 89.99, 0.01) << e.zone << " " << t;
            const std::vector<CellPolygon> past = {Cell(2, 500000, e.outside)};
            const Loaded<int64_t> beyond = WriteKMLFile(pole.string(), KmlContent{}, past, polar);
            EXPECT_EQ(beyond.outcome.kind(), Outcome::Kind::Refused) << e.zone;
            EXPECT_NE(beyond.outcome.Message().find(kNowhere), std::string::npos) << beyond.outcome.Message();
        }
    }

    // The edge of the earth is still a place: the central meridian at the equator, and the last good
    // cell before the date line.
    style.zone = 60;
    const std::vector<CellPolygon> good = {Cell(2, 500000, 0), Cell(3, 820000, 0)};
    const fs::path path = Scratch("offset.kml");
    const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, good, style);
    ASSERT_TRUE(n) << n.outcome.Message();
    EXPECT_EQ(n.value, 2);
    EXPECT_EQ(Parse(ReadAll(path)).placemarks.size(), 2u);
}

// Zones 1 and 60 border the 180th meridian, and a grid of theirs may cross it: its longitudes are
// written within -180 .. 180 (a corner 3.0007 degrees east of zone 60's meridian, 177, lies at
// -179.9993), and the 30 degrees of the zone's reach are measured across the meridian, so the edge of
// the reach lies at 207 (-153) degrees east in zone 60 and at -207 (153) in zone 1.
TEST(KmlExport, GridsAcrossTheDateLine) {
    struct Case {
        const char* name;
        int zone;
        double northing;
        double cornerSide;  // +1: the reach's edge lies east of the meridian, -1: west
    };
    for (const Case c : {Case{"zone 60 on the equator", 60, 0, +1}, Case{"zone 60 at 60 north", 60, 6.7e6, +1},
                         Case{"zone -60", -60, 6.0e6, +1}, Case{"zone 1", 1, 4.0e6, -1},
                         Case{"zone -1", -1, 8.0e6, -1}}) {
        const Loaded<Coord_Conv::UtmProjection> zone = Coord_Conv::UtmProjection::For(c.zone, Coord_Conv::kGRS80);
        ASSERT_TRUE(zone);
        const double meridian = zone.value.CentralMeridianDegrees();
        // The easting at which the series reach a given offset from the meridian at this northing.
        const auto eastingAt = [&](double offset) {
            double low = 500000, high = 500000 + c.cornerSide * 1.0e7;
            for (int i = 0; i < 100; ++i) {
                const double mid = (low + high) / 2;
                (std::fabs(zone.value.ToGeographic(c.northing, mid).eastOfCentralMeridian) < offset ? low : high) =
                    mid;
            }
            return low;
        };
        KmlStyle style;
        style.zone = c.zone;
        // A cell whose corners lie 50 m on either side of the 180th meridian.
        const double across = eastingAt(3) - 50;  // the meridian of zone 1 is -177, 3 degrees from -180
        const std::vector<CellPolygon> cells = {Cell(2, across, c.northing), Cell(3, eastingAt(2.5), c.northing)};
        const fs::path path = Scratch("date-line.kml");
        const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, cells, style);
        ASSERT_TRUE(n) << c.name << ": " << n.outcome.Message();
        const ReadBack r = Parse(ReadAll(path));
        ASSERT_EQ(r.placemarks.size(), 2u) << c.name;
        const std::vector<std::string> t = Tuples(r.placemarks[0].coordinates);
        ASSERT_EQ(t.size(), 5u);
        // Corners 1 and 2 lie west of corners 3 and 4 (by 100 m of easting).
        const double west = LonLat(t[0]).first, east = LonLat(t[3]).first;
        // Zone 60: the west corners short of 180, the east ones past it; zone 1: the west corners past
        // -180, the east ones short of it. Either way the same 100 m apart as the series have them.
        EXPECT_GT(west, 179.99) << c.name;
        EXPECT_LE(west, 180) << c.name;
        EXPECT_LT(east, -179.99) << c.name;
        EXPECT_GE(east, -180) << c.name;
        EXPECT_NEAR(east + 360 - west,
                    zone.value.ToGeographic(c.northing, across + 100).eastOfCentralMeridian -
                        zone.value.ToGeographic(c.northing, across).eastOfCentralMeridian,
                    1e-9)
            << c.name;
        EXPECT_NEAR(LonLat(t[1]).first, west, 0.01) << c.name;
        EXPECT_NEAR(LonLat(t[2]).first, east, 0.01) << c.name;
        // The cell inside the zone, 2.5 degrees from the meridian, is written as it was.
        EXPECT_NEAR(LonLat(Tuples(r.placemarks[1].coordinates)[0]).first, meridian + c.cornerSide * 2.5, 0.01)
            << c.name;

        // The edge of the reach, 30 degrees from the meridian across the 180th: a cell ending 1 km short
        // of it is written (its longitudes brought into range), one starting 1 km past it is refused.
        const double edge = eastingAt(30);
        const std::vector<CellPolygon> inside = {Cell(2, c.cornerSide > 0 ? edge - 1100 : edge + 1000, c.northing)};
        const Loaded<int64_t> written = WriteKMLFile(path.string(), KmlContent{}, inside, style);
        ASSERT_TRUE(written) << c.name << ": " << written.outcome.Message();
        const auto [lon, lat] = LonLat(Tuples(Parse(ReadAll(path)).placemarks.at(0).coordinates).at(0));
        EXPECT_NEAR(lon, c.cornerSide > 0 ? -153 : 153, 0.1) << c.name;
        EXPECT_LE(std::fabs(lat), 90) << c.name;
        const std::vector<CellPolygon> outside = {Cell(2, c.cornerSide > 0 ? edge + 1000 : edge - 1100, c.northing)};
        const Loaded<int64_t> refused = WriteKMLFile(path.string(), KmlContent{}, outside, style);
        EXPECT_EQ(refused.outcome.kind(), Outcome::Kind::Refused) << c.name;
        EXPECT_NE(refused.outcome.Message().find("more than 30 degrees from the zone's central meridian (" +
                                                 std::string(c.cornerSide > 0 ? "177" : "-177") + ")"),
                  std::string::npos)
            << c.name << ": " << refused.outcome.Message();
    }
}

// A writable file in a folder that takes no new file is written in place, and the outcome carries the
// warning that such a save is not atomic.
TEST(KmlExport, AFileWrittenInPlaceSaysSo) {
    const TempDir dir("qx_kml_in_place");
    const fs::path shared = dir.Path() / "shared";
    fs::create_directories(shared);
    const fs::path path = shared / "grid.kml";
    { std::ofstream(path) << "old"; }
    const UnprivilegedUser user = Unprivileged();
    ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0);
    ::chmod(shared.c_str(), 0555);
    CellPolygon cell = Cell(2, 500000, 4000000);
    const bool ok = RunUnprivileged([&] {
        const Loaded<int64_t> n = WriteKMLFile(path.string(), KmlContent{}, std::span(&cell, 1), KmlStyle{});
        return n && n.value == 1 && n.outcome.HasWarning() &&
               n.outcome.Message().find("not atomic") != std::string::npos;
    });
    ::chmod(shared.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Parse(ReadAll(path)).placemarks.size(), 1u);
}

// The temperature plan of the sample, laid out in zone 17 with the world offset of a place in the
// eastern United States, written into test-output/ and read back.
TEST(KmlExport, TemperaturePlanOfTheSample) {
    std::shared_ptr<const LinkageFile> file;
    const LinkageLoadResult loaded =
        LinkageFile::Load(std::string(QX_SOURCE_DIR) + "/examples/sample.qxl", {}, file);
    ASSERT_TRUE(loaded.IsLoaded()) << loaded.outcome.Message();
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    SnapshotField field;
    FieldExtremes extremes;
    const int64_t last = file->LastSnapshotIndex();
    ASSERT_TRUE(ReadSnapshotField(reader, ParameterTable::kTemperatureRow, last, field, extremes));
    const SegmentValues values = PrepareSegmentValues(*file, field, LayerOption::TopLayer, 2, -9999);
    ViewerSettings settings;
    settings.PVOption = 0;
    settings.SegWid_Var = true;
    settings.SegWid_Exag = 20;
    settings.WorldX = 350000;
    settings.WorldY = 4000000;
    const PlanGeometry geometry(file, LayoutOptionsOf(settings));
    const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, values);
    ASSERT_FALSE(cells.empty());
    KmlContent content{"QXSIM\nTop Layer", "Temperature deg C", General_Utilities::FormatGrouped(file->SnapshotJday(last), 3),
                       PlanColourRange(true, values.range, 0, 30), -9999};
    KmlStyle style;
    style.fillOpacity = 70;
    fs::create_directories(QX_TEST_OUTPUT);
    const std::string path = std::string(QX_TEST_OUTPUT) + "/plan-sample-temperature.kml";
    const Loaded<int64_t> n = WriteKMLFile(path, content, cells, style);
    ASSERT_TRUE(n) << n.outcome.Message();
    EXPECT_EQ(n.value, static_cast<int64_t>(cells.size()));
    const ReadBack r = Parse(ReadAll(path));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.placemarks.size(), cells.size());
}

}  // namespace
