/*
 * Builds settings participants, each a bundle of load, defaults and save callbacks that capture
 * the chart, program settings and font list by reference. Those objects must therefore outlive the
 * participant. The plot-defaults participant reads and writes the plot defaults together with the
 * program's font and colour and the export background. The series participant rebuilds the series
 * defaults from the program font as it stands when its load runs. ConfigureChart copies the loaded
 * settings onto a Chart.
 */
#include "StyleRecordsSettings.h"

#include "Chart.h"

namespace Plotting_Module {

SettingsParticipant PlotDefaultsParticipant(ChartSettings& chart, ProgramSettings& program,
                                            const std::vector<std::string>& fonts) {
    SettingsParticipant participant;
    participant.load = [&chart, &program, &fonts](const IniStore& store) {
        LoadPlotDefaults(store, chart.Plot, program.DefaultFont, program.DefaultColor,
                         chart.Export.BackgroundColor, fonts);
        return Outcome::Ok();
    };
    participant.defaults = [&chart](const IniStore&) {
        // Resets the working axis to the loaded value-axis defaults with Auto forced on; the store
        // is not read.
        chart.WorkingValueAxis = chart.Plot.ValueAxisDefaults;
        chart.WorkingValueAxis.Auto = true;
    };
    participant.save = [&chart, &program](IniStore& store) {
        SavePlotDefaults(store, chart.Plot, program.DefaultFont, program.DefaultColor,
                         chart.Export.BackgroundColor);
    };
    return participant;
}

SettingsParticipant SeriesLinesParticipant(ChartSettings& chart, const ProgramSettings& program) {
    SettingsParticipant participant;
    participant.load = [&chart, &program](const IniStore& store) {
        // Uses program.DefaultFont at the moment this runs, so the font read by the plot-defaults
        // participant is seen only if that participant loaded first.
        Plot_Series_Module::InitSeriesDefaults(chart.SeriesChart, program.DefaultFont);
        // Starts at slot 1, so slot 0's headings are left untouched. LoadPlotLabels then
        // overwrites the font name, size and bold flag of headings 0 and 1 in slot 1.
        for (size_t slot = 1; slot < chart.Headings.size(); ++slot)
            chart.Headings[slot].fill(chart.SeriesChart.HeadingStyleTemplate[0]);
        LoadPlotLabels(store, chart.Headings[1]);
        Plot_Series_Module::LoadLineSettings(store, chart.SeriesChart.Series);
        return Outcome::Ok();
    };
    participant.defaults = [&chart](const IniStore& store) {
        // Empties the series list before rereading it, so series left from an earlier load do not
        // survive.
        Plot_Series_Module::ResetSeriesList(chart.SeriesChart.Series);
        Plot_Series_Module::LoadLineSettings(store, chart.SeriesChart.Series);
    };
    participant.save = [&chart](IniStore& store) {
        Plot_Series_Module::SaveLineSettings(store, chart.SeriesChart.Series);
    };
    return participant;
}

void ConfigureChart(Chart& chart, const ChartSettings& settings, const ProgramSettings& program) {
    chart.DefaultFont = program.DefaultFont;
    chart.PlotBackColor = settings.Export.BackgroundColor;
    chart.bFillBackground = settings.Export.BackgroundFill;
    chart.bBackgroundFrame = settings.SeriesChart.bBackgroundFrame;
}

}  // namespace Plotting_Module
