// The chart side of the viewer's settings file: the plot defaults, the series chart, the plot
// headings of the file slots and the working value axis of the axis dialogs, as two participants of
// the settings file (SettingsParticipant.h): the plot defaults' sections stand before the working
// settings in the file, the series lines after them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ExportBitmapSettings.h"
#include "ProgramSettings.h"
#include "SeriesList.h"
#include "SettingsParticipant.h"
#include "StyleRecords.h"

struct ChartSettings {
    PlotDefaults Plot;
    SeriesChartState SeriesChart;
    // Headings[slot][n]: the three plot heading lines of file slots 1 to 4 (slot 0 unused).
    std::array<std::array<TextStyle, 3>, 5> Headings;
    ValueAxis WorkingValueAxis;
    // The graphic exports of every view, bitmap and metafile alike: the last file's name, the
    // resolution and size of the last image, and the page's background (its colour is kept in the
    // settings file as the plot defaults' "Back_Color"; the rest lasts while the program runs).
    ExportBitmap::ExportSettings Export;
    // The last data file exported, which the time series' series export offers: its own last export or
    // the calibration's comparison file (while the program runs).
    std::string LastDataFileName;
};

namespace Plotting_Module {

// "General_Plot", "PlotBorder", "ValueAxisDefaults", "DateAxisDefaults" and "LogAxisDefaults", with
// the program's default font and colour, which are read from and written to `program`, and the
// exports' background colour; the working value axis starts as a copy of the value-axis defaults. `fonts` are
// the installed fonts (empty: not known).
SettingsParticipant PlotDefaultsParticipant(ChartSettings& chart, ProgramSettings& program,
                                            const std::vector<std::string>& fonts);

// The series chart's start values, the slots' headings ("PlotLabels", read only, into slot 1's) and
// "Line_Settings1" .. "Line_Settings10". The stored line styles are applied again whenever the
// defaults make the series list afresh, so that a user's line styles survive start-up. List it after
// the plot defaults, whose default font it takes.
SettingsParticipant SeriesLinesParticipant(ChartSettings& chart, const ProgramSettings& program);

class Chart;
// Gives the chart engine the settings it reads while it draws: the default font, the page background
// of exported metafiles (the export settings') and whether it is filled and framed. Views call it before they
// begin a plot, so that a plot always draws with the settings of the moment.
void ConfigureChart(Chart& chart, const ChartSettings& settings, const ProgramSettings& program);

}  // namespace Plotting_Module
