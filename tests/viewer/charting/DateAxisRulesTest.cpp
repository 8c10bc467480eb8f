/*
 * Checks AutoDateTicks, which reads the span between a maximum and a minimum date value and sets a
 * date axis's tick flag, label format, frequency and day or month tick flags, while writing the
 * range into a second, series axis. The table shows the bands: spans under 3 tick by hour, 3 up to
 * 90 by day, 90 up to 1095 by month, and 1095 or more by year, with the frequency growing inside a
 * band. A negative span falls into the smallest band.
 */
#include "DateAxisRules.h"

#include <gtest/gtest.h>

using namespace Plotting_Module;

namespace {

TEST(AutoDateTicks, SpanTable) {
    const struct {
        double span;
        const char* flag;
        const char* format;
        int frequency;
        bool dayTick, monthTick;
    } cases[] = {
        {0.5, "h", "hh:nn", 1, false, false},   {1, "h", "d hh", 2, false, false},
        {2.99, "h", "d hh", 2, false, false},   {3, "d", "d-mmm-yy", 2, false, false},
        {30, "d", "d-mmm-yy", 4, true, false},  {89.9, "d", "d-mmm-yy", 4, true, false},
        {90, "m", "mmm-yy", 1, false, false},   {366, "m", "mmm-yy", 2, false, false},
        {731, "m", "mmm-yy", 2, false, false},  {732, "m", "mmm-yy", 3, false, false},
        {1095, "yyyy", "yyyy", 1, false, true}, {40000, "yyyy", "yyyy", 1, false, true},
        {-10, "h", "hh:nn", 1, false, false},
    };
    for (const auto& c : cases) {
        DateAxis axis, series;
        // These flags are set beforehand so that the check below shows the call clears them;
        // MinTick is left as set.
        axis.HourTick = axis.WeekTick = axis.YearTick = true;
        axis.MinTick = true;
        const double start = 38000;
        // The later date goes first: maximum, then minimum.
        AutoDateTicks(axis, series, start + c.span, start, "Arial");
        EXPECT_EQ(axis.TickFlag, c.flag) << c.span;
        EXPECT_EQ(axis.LabelFormat, c.format) << c.span;
        EXPECT_EQ(axis.Frequency, c.frequency) << c.span;
        EXPECT_EQ(axis.DayTick, c.dayTick) << c.span;
        EXPECT_EQ(axis.MonthTick, c.monthTick) << c.span;
        EXPECT_FALSE(axis.HourTick || axis.WeekTick || axis.YearTick) << c.span;
        EXPECT_TRUE(axis.MinTick) << c.span;  // not touched
    }
}

TEST(AutoDateTicks, SecondCallLeavesOnlyItsFlag) {
    DateAxis axis, series;
    AutoDateTicks(axis, series, 2000, 0, "Arial");
    EXPECT_TRUE(axis.MonthTick);
    // The day tick of this call replaces the month tick of the first one rather than adding to it.
    AutoDateTicks(axis, series, 45, 0, "Arial");
    EXPECT_TRUE(axis.DayTick);
    EXPECT_FALSE(axis.MonthTick);
}

TEST(AutoDateTicks, SeriesAxisTakesTheRange) {
    DateAxis axis, series;
    series.Auto = true;
    AutoDateTicks(axis, series, 40010.5, 40000.25, "Verdana");
    EXPECT_FALSE(series.Auto);
    EXPECT_TRUE(series.RangeSet);
    EXPECT_EQ(series.MinValue, 40000.25);
    EXPECT_EQ(series.MaxValue, 40010.5);
    EXPECT_EQ(series.Title.TextFont, "Verdana");
    series.Title.TextFont = "Mine";
    // The first call cleared Auto, so this call leaves the title font that the caller put in
    // place.
    AutoDateTicks(axis, series, 3, 1, "Verdana");
    EXPECT_EQ(series.Title.TextFont, "Mine");
}

}  // namespace
