// The plan's cells as a KML 2.2 file for a geographic viewer: one placemark per cell, a filled polygon
// through its four corners, coloured by the value the plan shows (or one fill colour for the grid).
//
// The corners are world coordinates of the plan layout taken as UTM easting and northing in metres and
// converted to longitude and latitude in one zone on the GRS 80 ellipsoid (UtmConversion.h); the zone
// is checked once, before anything is written. Longitudes are written within -180 .. 180, also for a
// grid of zone 1 or 60 that crosses the 180th meridian. A corner far outside the zone (from a world
// offset or lengths in other units) refuses the export, naming the first such cell, and the previous
// file stays: one more than 30 degrees from the zone's central meridian (measured across the 180th
// meridian where the zone borders it; within it the conversion holds to well under a millimetre), or
// one that converts to no place on the earth (a longitude or latitude that is no finite number, or a
// latitude beyond +-90 degrees, as a northing beyond the pole's gives). The document is streamed
// through QXmlStreamWriter into the one save routine (qx::SafeSave), so a file of any size is never held
// as a tree, every text is escaped by the writer, and a failed write leaves the previous file as it was.
//
// Document: the XML declaration, a comment holding the description, then
//   <kml xmlns=... xmlns:gx=... xmlns:kml=... xmlns:atom=...><Document>
//     <description/><open>1</open><name>file name</name>
//     <Placemark> name, visibility, Style id="Cell_i" (LineStyle, PolyStyle), styleUrl, Polygon
//   </Document></kml>
// with i the cell's number among all cells of the plan (from 1), written or not. Colours are KML's
// AABBGGRR in upper-case hexadecimal: the alpha of an opacity in percent is opacity x 2.55 rounded
// with halves to even (100 FF, 50 7F, 5 0D), and a colour number (red in the low byte) written as six
// hexadecimal digits is already blue-green-red. An outline of opacity 0 takes its cell's fill text.
//
// "Blank Invalid Cells" leaves out, while values are shown, the cells without a value (those the plan
// gives the invalid-data value); the count returned is the number of placemarks written.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "ColourRamp.h"
#include "Outcome.h"
#include "PlanGeometry.h"
#include "PlanValues.h"

namespace PlanView {

// The KML settings of the export ("KML Export Options" and the project's section "Coordinates").
struct KmlStyle {
    int zone = 17;             // UTM zone 1 .. 60, negative for the southern hemisphere
    double fillOpacity = 50;   // percent
    double lineOpacity = 100;  // percent
    Colour fillColor = 0;      // every cell's fill when no values are shown
    Colour lineColor = 0;
    bool blankInvalid = false;
};

// What the description says and which colours the cells take.
struct KmlContent {
    std::string title;     // may be empty; may hold a line feed
    std::string subtitle;
    std::string timeText;  // after "Time:"
    // The plan's colour range; values are shown when it is not empty and min differs from max.
    ColourRange range;
    float invalidValue = -9999;  // a cell holding it has no value either
};

// Values are shown: the range has data and is not one value.
bool KmlValuesShown(const ColourRange& range);

// The alpha digits of an opacity in percent ("FF" for 100, "7F" for 50, "0D" for 5); clamped to 0 .. FF.
std::string KmlAlpha(double opacityPercent);
// Alpha digits followed by the colour number's six hexadecimal digits.
std::string KmlColour(Colour colour, double opacityPercent);

// The description: the title (when it is not blank), the subtitle, "Range: min to max" (4 significant
// digits, only while values are shown), "Time:" and the time, an empty line and the credit line.
std::string KmlDescription(const KmlContent& content);

// The closing message: "Created a KML file with 1200 elements." (one blank before the number).
std::string KmlDoneMessage(int64_t written);

// Writes the file (created or replaced) and gives the number of placemarks written. progress, when
// given, hears the number of the cell in hand now and then (every 1,000 cells and at the end).
Loaded<int64_t> WriteKMLFile(const std::string& fileName, const KmlContent& content,
                             std::span<const CellPolygon> cells, const KmlStyle& style,
                             const std::function<void(int64_t)>& progress = {});

}  // namespace PlanView
