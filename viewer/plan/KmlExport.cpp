#include "KmlExport.h"

#include <QIODevice>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Formatting.h"
#include "NumberText.h"
#include "SafeSave.h"
#include "UtmConversion.h"

namespace PlanView {

namespace {

constexpr const char* kKmlNamespace = "http://www.opengis.net/kml/2.2";
constexpr const char* kExtensionNamespace = "http://www.google.com/kml/ext/2.2";
constexpr const char* kAtomNamespace = "http://www.w3.org/2005/Atom";
constexpr const char* kCreditLine = "Prepared by ZE_Vuzo3";
constexpr int64_t kProgressStep = 1000;
constexpr size_t kChunkBytes = 1 << 20;  // placemarks handed to the save at a time

// A write-only device that hands what the XML writer writes to the save in pieces of about 1 MB.
class SaveDevice : public QIODevice {
  public:
    explicit SaveDevice(qx::SafeSave& save) : save_(save) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Hands the rest to the save; the first failure of the save, or Ok.
    Outcome Flush() {
        if (status_ && !pending_.empty()) status_ = save_.Write(pending_);
        pending_.clear();
        return status_;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!status_) return -1;
        if (pending_.empty() && size >= (1 << 20)) {  // a large piece goes to the save as it is
            status_ = save_.Write(std::string_view(data, static_cast<size_t>(size)));
            return status_ ? size : -1;
        }
        pending_.append(data, static_cast<size_t>(size));
        if (pending_.size() >= (1u << 20) && !Flush()) return -1;
        return size;
    }

  private:
    qx::SafeSave& save_;
    std::string pending_;
    Outcome status_;
};

// Leaves out what XML 1.0 cannot hold (control characters other than tab, line feed and carriage
// return, lone surrogates), so no text of a file or a user breaks the document.
QString XmlText(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
            continue;
        }
        if (c.isSurrogate()) continue;
        out += c;
    }
    return out;
}

// A comment may hold no "--" and may not end in "-".
QString CommentText(const std::string& text) {
    QString s = XmlText(text);
    while (s.contains("--")) s.replace("--", "- -");
    if (s.endsWith('-')) s += ' ';
    return s;
}

// The general text of a double with a zero before the point, up to 15 significant digits: "-81.5",
// "36.1240958331", "1E-05" (as NumberText has it), written fast for the five corners of every cell.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += General_Utilities::NumberText(value);
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    for (const char* p = buffer; p != result.ptr; ++p) out += *p == 'e' ? 'E' : *p;
}

std::string Hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[static_cast<size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return s;
}

// A corner far outside its zone comes from a world offset or lengths of another unit, not from a grid
// of the zone: a grid that belongs to a zone (6 degrees wide) lies within a few degrees of its meridian.
// A corner is written only where its longitude lies within kZoneReachDegrees of the zone's central
// meridian, as far as the conversion holds to well under a millimetre (UtmConversion.h); farther out a
// place is refused rather than drawn where the user did not mean it (an easting of -1e7 m at a northing
// of 4e6 m in zone 17 lies some 72 degrees west of the meridian). The reach is measured by the
// conversion's own offset from the meridian, so a corner of zone 60 just past the 180th meridian
// (longitude 180.0007, written as -179.9993) lies 3 degrees from it, not 357. Within that reach, only a
// finite longitude and a latitude within -90 .. 90 is a place a geographic viewer can show (a northing
// beyond the pole's gives a latitude beyond it). The reason a corner is refused, or empty.
constexpr double kZoneReachDegrees = 30;

std::string WhyNotWritten(const Coord_Conv::GeoPoint& g, const Coord_Conv::UtmProjection& projection) {
    if (std::isfinite(g.eastOfCentralMeridian) && std::fabs(g.eastOfCentralMeridian) > kZoneReachDegrees) {
        std::string why = "more than " + std::to_string(static_cast<int>(kZoneReachDegrees)) +
                          " degrees from the zone's central meridian (";
        AppendNumber(why, projection.CentralMeridianDegrees());
        return why + "), far outside the zone";
    }
    if (std::isfinite(g.longitude) && std::isfinite(g.latitude) && std::fabs(g.longitude) <= 180 &&
        std::fabs(g.latitude) <= 90)
        return {};
    return "no place on the earth";
}

std::string NotWritten(const std::string& fileName, int64_t number, const CellPolygon& cell, const PlanPoint& corner,
                       const Coord_Conv::GeoPoint& g, int zone, const std::string& why,
                       const std::string& whatIsLeft) {
    std::string text = fileName + " was not written: cell " + std::to_string(number) + " (" + cell.Label() +
                       ") has a corner at easting ";
    AppendNumber(text, corner.x);
    text += ", northing ";
    AppendNumber(text, corner.y);
    text += ", which in UTM zone " + std::to_string(zone) + " gives longitude ";
    AppendNumber(text, g.longitude);
    text += " and latitude ";
    AppendNumber(text, g.latitude);
    text += ", " + why + ". Check the \"World Coordinate Offset\" of the plan view's options and the UTM zone; " +
            whatIsLeft + ".";
    return text;
}

// A text as the XML writer writes it between tags: what XML cannot hold left out, markup escaped. The
// cells' labels ("K 2, I 11") need no escaping, so they are copied; any other text goes through a writer.
void AppendText(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
               c == ',' || c == '.' || c == '-' || c == '_';
    });
    if (plain) {
        out += text;
        return;
    }
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeCharacters(XmlText(text));
    out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A placemark as the XML writer writes it, cut at the six texts that change from cell to cell: the
// label, the style's number, the outline colour, the fill colour, the number again and the
// coordinates. Made once, by writing a placemark of marker texts through the writer itself, so that
// every placemark is, byte for byte, what the writer writes, without its cost of some 25 elements a
// cell (the conversion of every name and text to UTF-8 and a write of each).
struct PlacemarkPieces {
    std::array<std::string, 7> fixed;
};

const PlacemarkPieces& Pieces() {
    static const PlacemarkPieces pieces = [] {
        const char* markers[] = {"@@label@@", "@@id@@", "@@line@@", "@@fill@@", "@@url@@", "@@ring@@"};
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        xml.writeStartElement("Placemark");
        xml.writeTextElement("name", markers[0]);
        xml.writeTextElement("visibility", "1");
        xml.writeStartElement("Style");
        xml.writeAttribute("id", QString("Cell_") + markers[1]);
        xml.writeStartElement("LineStyle");
        xml.writeTextElement("color", markers[2]);
        xml.writeTextElement("width", "1");
        xml.writeTextElement("gx:labelVisibility", "1");
        xml.writeEndElement();
        xml.writeStartElement("PolyStyle");
        xml.writeTextElement("color", markers[3]);
        xml.writeTextElement("fill", "1");
        xml.writeTextElement("outline", "1");
        xml.writeEndElement();
        xml.writeEndElement();  // Style
        xml.writeTextElement("styleUrl", QString("#Cell_") + markers[4]);
        xml.writeStartElement("Polygon");
        xml.writeTextElement("extrude", "0");
        xml.writeTextElement("tessellate", "0");
        xml.writeStartElement("outerBoundaryIs");
        xml.writeStartElement("LinearRing");
        xml.writeTextElement("coordinates", markers[5]);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();  // Polygon
        xml.writeEndElement();  // Placemark
        const std::string text = bytes.toStdString();
        PlacemarkPieces p;
        size_t from = 0;
        for (size_t m = 0; m < 6; ++m) {
            const size_t at = text.find(markers[m], from);
            p.fixed[m] = text.substr(from, at - from);
            from = at + std::strlen(markers[m]);
        }
        p.fixed[6] = text.substr(from);
        return p;
    }();
    return pieces;
}

bool HasNoValue(const CellPolygon& cell, float invalidValue) {
    return !cell.hasValue || cell.value == invalidValue;
}

}  // namespace

bool KmlValuesShown(const ColourRange& range) {
    return !range.noData && range.max != range.min;
}

std::string KmlAlpha(double opacityPercent) {
    double a = qx::RoundHalfEven(opacityPercent * 2.55);
    if (!(a >= 0)) a = 0;
    if (a > 255) a = 255;
    return Hex(static_cast<unsigned>(a), 2);
}

std::string KmlColour(Colour colour, double opacityPercent) {
    return KmlAlpha(opacityPercent) + Hex(static_cast<unsigned>(colour) & 0xFFFFFFu, 6);
}

std::string KmlDescription(const KmlContent& content) {
    std::string text;
    if (!qx::TrimBlanks(content.title).empty()) text = content.title + "\n";
    text += content.subtitle + "\n";
    if (KmlValuesShown(content.range)) {
        text += "Range: " + General_Utilities::SignificantText(content.range.min, 4) + " to " +
                General_Utilities::SignificantText(content.range.max, 4) + "\n";
    }
    text += "Time:" + content.timeText + "\n\n" + kCreditLine;
    return text;
}

std::string KmlDoneMessage(int64_t written) {
    return "Created a KML file with " + std::to_string(written) + " elements.";
}

Loaded<int64_t> WriteKMLFile(const std::string& fileName, const KmlContent& content,
                             std::span<const CellPolygon> cells, const KmlStyle& style,
                             const std::function<void(int64_t)>& progress) {
    Loaded<int64_t> result;
    const Loaded<Coord_Conv::UtmProjection> projection =
        Coord_Conv::UtmProjection::For(style.zone, Coord_Conv::kGRS80);
    if (!projection) {
        result.outcome = Outcome::Refused(fileName + ": " + projection.outcome.Message());
        return result;
    }
    qx::SafeSave save(fileName);
    if (Outcome begun = save.Begin(); !begun) {
        result.outcome = begun;
        return result;
    }
    SaveDevice device(save);
    QXmlStreamWriter xml(&device);

    const bool valuesShown = KmlValuesShown(content.range);
    const std::string lineText = KmlColour(style.lineColor, style.lineOpacity);
    const std::string fillAlpha = KmlAlpha(style.fillOpacity);
    const std::string plainFill = KmlColour(style.fillColor, style.fillOpacity);

    xml.writeStartDocument();
    xml.writeComment(CommentText(KmlDescription(content)));
    xml.writeStartElement("kml");
    xml.writeAttribute("xmlns", kKmlNamespace);
    xml.writeAttribute("xmlns:gx", kExtensionNamespace);
    xml.writeAttribute("xmlns:kml", kKmlNamespace);
    xml.writeAttribute("xmlns:atom", kAtomNamespace);
    xml.writeStartElement("Document");
    xml.writeTextElement("description", XmlText(KmlDescription(content)));
    xml.writeTextElement("open", "1");
    xml.writeTextElement("name", XmlText(fileName));

    // The placemarks go to the device between the writer's own elements: after the name above the
    // writer holds no open tag, and it writes every element straight to the device.
    const PlacemarkPieces& pieces = Pieces();
    std::string chunk, coordinates;
    chunk.reserve(kChunkBytes + 4096);
    const auto flush = [&] {
        const bool put = device.write(chunk.data(), static_cast<qint64>(chunk.size())) ==
                         static_cast<qint64>(chunk.size());
        chunk.clear();
        return put;
    };
    int64_t written = 0;
    const int64_t count = static_cast<int64_t>(cells.size());
    for (int64_t i = 1; i <= count; ++i) {
        const CellPolygon& cell = cells[static_cast<size_t>(i - 1)];
        if (progress && i % kProgressStep == 0) progress(i);
        if (style.blankInvalid && valuesShown && HasNoValue(cell, content.invalidValue)) continue;

        std::string fill = plainFill;
        if (valuesShown) {
            Colour c = kNoDataColour;
            if (!HasNoValue(cell, content.invalidValue)) {
                c = General_Utilities::ValueToColor(cell.value, content.range.min, content.range.max, false, false);
                if (c == General_Utilities::kNoColour) c = kNoDataColour;
            }
            fill = fillAlpha + Hex(static_cast<unsigned>(c) & 0xFFFFFFu, 6);
        }
        const std::string& outline = style.lineOpacity == 0 ? fill : lineText;

        // Four corners, the first again to close the ring.
        coordinates.clear();
        size_t firstEnd = 0;
        for (int c = 0; c < 4; ++c) {
            const PlanPoint& p = cell.corners[static_cast<size_t>(c)];
            const Coord_Conv::GeoPoint g = projection.value.ToGeographic(p.y, p.x);
            if (const std::string why = WhyNotWritten(g, projection.value); !why.empty()) {
                // The save is not committed: a previous file stays as it was, and none is made where
                // none stood.
                result.outcome =
                    Outcome::Refused(NotWritten(fileName, i, cell, p, g, style.zone, why, save.WhatIsLeft()));
                return result;
            }
            AppendNumber(coordinates, g.longitude);
            coordinates += ',';
            AppendNumber(coordinates, g.latitude);
            coordinates += ",1000 ";
            if (c == 0) firstEnd = coordinates.size();
        }
        coordinates.append(coordinates, 0, firstEnd);

        char number[24];
        const auto digits = std::to_chars(number, number + sizeof number, i);
        const std::string_view id(number, static_cast<size_t>(digits.ptr - number));
        chunk += pieces.fixed[0];
        AppendText(chunk, cell.Label());
        chunk += pieces.fixed[1];
        chunk += id;
        chunk += pieces.fixed[2];
        chunk += outline;
        chunk += pieces.fixed[3];
        chunk += fill;
        chunk += pieces.fixed[4];
        chunk += id;
        chunk += pieces.fixed[5];
        chunk += coordinates;
        chunk += pieces.fixed[6];
        ++written;
        if (chunk.size() >= kChunkBytes && !flush()) break;
    }
    if (!chunk.empty()) flush();
    xml.writeEndElement();  // Document
    xml.writeEndElement();  // kml
    xml.writeEndDocument();
    if (progress) progress(count);

    Outcome flushed = device.Flush();
    if (!flushed) {
        result.outcome = flushed;
        return result;
    }
    if (xml.hasError()) {
        result.outcome = Outcome::FileError(fileName + ": the KML document could not be written.");
        return result;
    }
    result.outcome = save.Commit();
    if (result.outcome) result.value = written;
    return result;
}

}  // namespace PlanView
