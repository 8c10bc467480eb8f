#include "StyleRecordsSettings.h"

namespace Plotting_Module {

void ConnectChartSettings(ViewerSettingsHooks& hooks, ChartSettings& chart, ProgramSettings& program,
                          const std::vector<std::string>& fonts) {
    hooks.LoadPlotDefaults = [&chart, fonts](const IniStore& store, ProgramSettings& p) {
        LoadPlotDefaults(store, chart.Plot, p.DefaultFont, p.DefaultColor, fonts);
    };
    hooks.InitSeriesDefaults = [&chart, &program] {
        Plot_Series_Module::InitSeriesDefaults(chart.SeriesChart, program.DefaultFont);
    };
    hooks.ResetHeadings = [&chart] {
        for (size_t slot = 1; slot < chart.Headings.size(); ++slot)
            chart.Headings[slot].fill(chart.SeriesChart.HeadingStyleTemplate[0]);
    };
    hooks.LoadPlotLabels = [&chart](const IniStore& store) { LoadPlotLabels(store, chart.Headings[1]); };
    hooks.LoadLineSettings = [&chart](const IniStore& store) {
        Plot_Series_Module::LoadLineSettings(store, chart.SeriesChart.Series);
    };
    hooks.ResetSeriesList = [&chart](const IniStore& store) {
        Plot_Series_Module::ResetSeriesList(chart.SeriesChart.Series);
        Plot_Series_Module::LoadLineSettings(store, chart.SeriesChart.Series);
    };
    hooks.ResetWorkingValueAxis = [&chart] {
        chart.WorkingValueAxis = chart.Plot.ValueAxisDefaults;
        chart.WorkingValueAxis.Auto = true;
    };
    hooks.SavePlotDefaults = [&chart](IniStore& store, const ProgramSettings& p) {
        SavePlotDefaults(store, chart.Plot, p.DefaultFont, p.DefaultColor);
    };
    hooks.SaveLineSettings = [&chart](IniStore& store) {
        Plot_Series_Module::SaveLineSettings(store, chart.SeriesChart.Series);
    };
}

}  // namespace Plotting_Module
