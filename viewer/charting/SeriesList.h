// The data series of the line charts (values against time), their keys in the settings file and
// their export as text.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "IniStore.h"
#include "Outcome.h"
#include "StyleRecords.h"

struct DataSeries {
    bool InUse = false;  // entries in use survive a growing of the list
    std::string Legend;
    bool Show = false;  // drawn and exported
    int16_t WhichAxis = 0;
    int32_t nPoints = 0;          // points 1 to nPoints are used
    std::vector<double> XValues;  // index 0 to nPoints: time, date or distance
    std::vector<double> YValues;
    double InvalidFlag = -999;  // marks a missing point
    double Conv_Mult = 1;
    double Conv_Add = 0;
    SeriesStyle MainStyle;
    int16_t MinMaxType = 0;  // 0 none, 1 hi/lo, 2 min/max lines, 3 min line, 4 max line
    std::array<SeriesStyle, 2> MinMaxStyle;
};

// Entries 0 to at least 10; entry 0 exists and no chart uses it.
using SeriesList = std::vector<DataSeries>;

// The series chart's module state.
struct SeriesChartState {
    SeriesList Series;
    std::array<TextStyle, 2> HeadingStyleTemplate;  // also the series chart's own two headings
    bool bBackgroundFrame = true;                   // the background of exported metafiles reaches less far
    DateAxis SeriesDateAxis;
    std::array<ValueAxis, 3> SeriesAxes;  // main, secondary and rainfall value axes
    bool bSeriesXIsDate = false;
};

namespace Plot_Series_Module {

// Makes the list hold entries 0 to max(count, 10), keeping what it has, and resets every entry
// from 1 that is not in use (every entry with bResetAll): not shown, no points, invalid flag -999,
// axis 0, a solid line of 0.001 inch in palette colour (entry mod 14).
void SizeSeriesArray(SeriesList& list, int count, bool bResetAll);
// Entries 1 to 10 (the list grown to them when shorter) taken out of use: not shown, no points. Their
// lines and markers stay as they are: they are the user's line settings, which the time series draws
// with and the settings file keeps, whatever chart used the list last.
void ClearSeries(SeriesList& list);

// The chart's start-up: the list sized, the background frame on, the heading templates (bold
// 14 pt and plain 12 pt in the default font, black).
void InitSeriesDefaults(SeriesChartState& state, std::string_view defaultFont);

// The list created afresh with entries 0 to 10, as every start and every project opening begin:
// entry n (1..10) a 0.01-inch solid line in palette colour n-1 without marker (size 0.1), no
// conversion, no points, not shown; entry 4 twice as thick, entry 2 dark red, and the legends of
// entries 1 to 4 for the bathymetry comparisons.
void ResetSeriesList(SeriesList& list);

// Sections "Line_Settings1" to "Line_Settings10": "Color", "Thickness", "Style" (line pattern),
// "Symbol" and "Symbol_Size" of entries 1 to 10 (grown to 10 when shorter).
void LoadLineSettings(const IniStore& store, SeriesList& list);
void SaveLineSettings(IniStore& store, const SeriesList& list);

// The shown series 1 to count with points as tab-separated text: for each, the line " n \t legend"
// (n the points with xMin <= x <= xMax), then one line "x \t y" per such point; x as a date
// "dd-mmm-yyyy hh:nn" when xIsDate, else as general number text; CR LF line ends.
std::string SeriesText(const SeriesList& list, int count, double xMin, double xMax, bool xIsDate);
// The same written to a file (replaced atomically).
Outcome ExportSeriesText(const std::filesystem::path& path, const SeriesList& list, int count, double xMin,
                         double xMax, bool xIsDate);

}  // namespace Plot_Series_Module
