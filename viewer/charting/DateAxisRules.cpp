/*
 * Picks a calendar axis's tick unit, label format and step by scanning a table ordered by span for
 * the first row whose bound lies above the span. It then fixes the series chart's own date axis to
 * that range.
 */
#include "DateAxisRules.h"

#include "Formatting.h"

namespace Plotting_Module {

namespace {

struct TickRule {
    float below;  // span in days; the last row has no bound
    const char* tickFlag;
    const char* labelFormat;
    int16_t frequency;
    bool dayTick;
    bool monthTick;
};

constexpr TickRule kRules[] = {
    {1, "h", "hh:nn", 1, false, false},     {3, "h", "d hh", 2, false, false},
    {30, "d", "d-mmm-yy", 2, false, false}, {90, "d", "d-mmm-yy", 4, true, false},
    {366, "m", "mmm-yy", 1, false, false},  {732, "m", "mmm-yy", 2, false, false},
    {1095, "m", "mmm-yy", 3, false, false}, {0, "yyyy", "yyyy", 1, false, true},
};

}  // namespace

void AutoDateTicks(DateAxis& axis, DateAxis& seriesDateAxis, double dateMax, double dateMin,
                   std::string_view defaultFont) {
    const float span = General_Utilities::ToSingle(dateMax - dateMin);
    axis.HourTick = axis.DayTick = axis.WeekTick = axis.MonthTick = axis.YearTick = false;
    axis.Frequency = 1;
    const size_t last = std::size(kRules) - 1;
    size_t row = 0;
    while (row < last && !(span < kRules[row].below)) ++row;
    const TickRule& r = kRules[row];
    axis.TickFlag = r.tickFlag;
    axis.LabelFormat = r.labelFormat;
    axis.Frequency = r.frequency;
    axis.DayTick = r.dayTick;
    axis.MonthTick = r.monthTick;

    seriesDateAxis.Auto = false;
    seriesDateAxis.RangeSet = true;
    seriesDateAxis.MinValue = dateMin;
    seriesDateAxis.MaxValue = dateMax;
    if (seriesDateAxis.Title.TextFont.empty()) seriesDateAxis.Title.TextFont = defaultFont;
}

}  // namespace Plotting_Module
