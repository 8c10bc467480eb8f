// The chart side of the viewer's settings file: the plot defaults, the series chart, the plot
// headings of the file slots and the working value axis of the axis dialogs, connected to the
// settings file's procedures (ViewerSettings.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ProgramSettings.h"
#include "SeriesList.h"
#include "StyleRecords.h"
#include "ViewerSettings.h"

struct ChartSettings {
    PlotDefaults Plot;
    SeriesChartState SeriesChart;
    // Headings[slot][n]: the three plot heading lines of file slots 1 to 4 (slot 0 unused).
    std::array<std::array<TextStyle, 3>, 5> Headings;
    ValueAxis WorkingValueAxis;
};

namespace Plotting_Module {

// Sets the chart hooks of `hooks` to work on `chart`; the program's settings (default font and
// colour) are read from and written to `program`, which must outlive the hooks, as must `chart`.
// Hooks of other parts (contours, model arrays, parameter table, colour ramp, dpi) are left as they
// are. The series list's stored line styles are applied again when InitDefaults recreates the list,
// so that a user's line styles survive start-up.
void ConnectChartSettings(ViewerSettingsHooks& hooks, ChartSettings& chart, ProgramSettings& program,
                          const std::vector<std::string>& fonts);

}  // namespace Plotting_Module
