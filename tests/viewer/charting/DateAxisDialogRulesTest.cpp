// The date axis dialog's rules, without a window.
#include <gtest/gtest.h>

#include "DateAxisDialogRules.h"
#include "Formatting.h"

using namespace DateAxisDialog;
using General_Utilities::DateSerial;

namespace {

// Builds a dated axis with daily ticks labelled every 2, a 10.5-point title and 8-point labels.
// Tests then change only the fields they check.
DateAxis Axis(double min, double max) {
    DateAxis a;
    a.MinValue = min;
    a.MaxValue = max;
    a.LabelFormat = "yyyy-mm-dd";
    a.TickFlag = "d";
    a.Frequency = 2;
    a.Title.Caption = "Date";
    a.Title.TextSize = 10.5f;
    a.Label.TextSize = 8;
    return a;
}

// A function, not a constant: the date arithmetic is not ready before main.
double Today() {
    // A fixed "today" keeps the month-only case deterministic: it resolves to the year 2026.
    return DateSerial(2026, 6, 15);
}

}  // namespace

TEST(DateAxisDialogRules, OpeningShowsDatesAndTicks) {
    // Pins the size of the format list and one entry, since later tests index it by number.
    EXPECT_EQ(kLabelFormats.size(), 46u);
    EXPECT_EQ(kLabelFormats[25], "yymmdd hh");
    // A quarter-day span puts the maximum at 06:00. The time shows only on the maximum, because
    // the minimum falls at midnight.
    DateAxis axis = Axis(DateSerial(2005, 1, 1), DateSerial(2005, 1, 1) + 0.25);
    // A format missing from the list makes the dialog fall back to kDefaultFormat.
    axis.LabelFormat = "dd/mm";  // not in the list
    // HourTick selects tick option 1 and ticks minor box 1.
    axis.HourTick = true;
    const DateAxisForm f = OpenDateAxis(axis);
    EXPECT_EQ(f.txtDateMin, "1-Jan-2005");
    EXPECT_EQ(f.txtDateMax, "1-Jan-2005 06:00:00");
    EXPECT_EQ(f.formatIndex, kDefaultFormat);
    EXPECT_EQ(f.tickOption, 1);
    EXPECT_TRUE(f.minorTicks[1]);
    EXPECT_EQ(f.txtFreq, "2");
}

TEST(DateAxisDialogRules, TypedDates) {
    struct Case {
        const char* name;
        bool maxBox;
        const char* typed;
        const char* min;
        const char* max;
    };
    // The boxes start at 1-Jan-2005 and 1-Feb-2005, and the stored axis runs from 1-Jul-2004 to
    // 1-Mar-2005. "+30" in the maximum box gives the minimum plus 30 days, 31-Jan. "95" becomes
    // 2095, not 1995. A month name takes the year of the stored value for its own box, so "mar"
    // gets 2004 and "DECEMBER" gets 2005.
    const Case cases[] = {
        {"days after the minimum", true, "+30", "1-Jan-2005", "31-Jan-2005"},
        {"two-digit year", false, "95", "1-Jan-2095", "1-Jan-2096"},
        {"four-digit year", true, "1995", "1-Jan-1995", "1-Jan-1996"},
        {"a year past 2100 changes nothing", false, "2101", "2101", "1-Feb-2005"},
        {"a negative year changes nothing", false, "-5", "-5", "1-Feb-2005"},
        {"a month takes the record's year", false, "mar", "1-Mar-2004", "1-Feb-2005"},
        {"a full month name", true, "DECEMBER", "1-Jan-2005", "1-Dec-2005"},
        {"anything else is left for OK", false, "soon", "soon", "1-Feb-2005"},
    };
    for (const Case& c : cases) {
        DateAxis axis = Axis(DateSerial(2004, 7, 1), DateSerial(2005, 3, 1));
        DateAxisForm form = OpenDateAxis(axis);
        form.txtDateMin = "1-Jan-2005";
        form.txtDateMax = "1-Feb-2005";
        (c.maxBox ? form.txtDateMax : form.txtDateMin) = c.typed;
        DateBoxLeft(form, c.maxBox, axis, Today());
        EXPECT_EQ(form.txtDateMin, c.min) << c.name;
        EXPECT_EQ(form.txtDateMax, c.max) << c.name;
    }
    // A typed year sets the ticks from the new span.
    DateAxis axis = Axis(0, 0);
    DateAxisForm form = OpenDateAxis(axis);
    form.txtDateMin = "1995";
    DateBoxLeft(form, false, axis, Today());
    EXPECT_EQ(axis.TickFlag, "m");
    EXPECT_EQ(form.tickOption, 3);
    EXPECT_EQ(kLabelFormats[static_cast<size_t>(form.formatIndex)], "mmm-yy");
    // No valid record date: a month takes the present year.
    form.txtDateMin = "Jul";
    DateBoxLeft(form, false, axis, Today());
    EXPECT_EQ(form.txtDateMin, "1-Jul-2026");
}

TEST(DateAxisDialogRules, ScrollBarsStepByTheSpan) {
    struct Case {
        const char* name;
        const char* max;
        int position;
        const char* expected;
    };
    // With the maximum at 1-Mar, the span is 59 days, which counts as wide. There a position of 1
    // steps a day and -30 steps a month. With the maximum at 5-Jan, the span is 4 days, so 1 steps
    // an hour and 30 steps a day.
    const Case cases[] = {
        {"arrow, wide span: a day", "1-Mar-2005", 1, "2-Mar-2005"},
        {"page, wide span: a month", "1-Mar-2005", -30, "1-Feb-2005"},
        {"arrow, narrow span: an hour", "5-Jan-2005", 1, "5-Jan-2005 01:00:00"},
        {"page, narrow span: a day", "5-Jan-2005", 30, "6-Jan-2005"},
    };
    for (const Case& c : cases) {
        DateAxis axis = Axis(0, 0);
        DateAxisForm form = OpenDateAxis(axis);
        form.txtDateMin = "1-Jan-2005";
        form.txtDateMax = c.max;
        ScrollDate(form, true, c.position);
        EXPECT_EQ(form.txtDateMax, c.expected) << c.name;
        // The scroll position given is kept in maxScroll.
        EXPECT_EQ(form.maxScroll, c.position);
    }
    DateAxis axis = Axis(0, 0);
    DateAxisForm form = OpenDateAxis(axis);
    // A minimum that cannot be read is left unchanged by scrolling.
    form.txtDateMin = "never";
    ScrollDate(form, false, 2);
    EXPECT_EQ(form.txtDateMin, "never");
}

TEST(DateAxisDialogRules, OkChecksAndStores) {
    struct Case {
        const char* min;
        const char* max;
        const char* freq;
        const char* refusal;  // nullptr: accepted
    };
    // Equal minimum and maximum are accepted, so only a maximum earlier than the minimum is
    // refused. A frequency of 30 passes, while 31 and 0.5 are refused.
    const Case cases[] = {
        {"1-Jan-2005", "1-Jan-2005", "30", nullptr},
        {"1-Jan-2005", "1-Feb-2005", "1.6", nullptr},
        {"someday", "1-Feb-2005", "1", "Bad Minimum Date!  Try again.\n(Minimum)"},
        {"1-Jan-2005", "", "1", "Bad Maximum Date!  Try again.\n(Maximum)"},
        {"1-Feb-2005", "1-Jan-2005", "1", "The axis maximum date must be later than the axis minimum date."},
        {"1-Jan-2005", "1-Feb-2005", "often", "Bad label frequency!  Try again.\n(Label Every:)"},
        {"1-Jan-2005", "1-Feb-2005", "31", "Bad label frequency value!  Try again.\n(Label Every:)"},
        {"1-Jan-2005", "1-Feb-2005", "0.5", "Bad label frequency value!  Try again.\n(Label Every:)"},
    };
    for (const Case& c : cases) {
        DateAxis axis = Axis(0, 0);
        DateAxisForm form = OpenDateAxis(axis);
        form.txtDateMin = c.min;
        form.txtDateMax = c.max;
        form.txtFreq = c.freq;
        // Tick option 4 and format 29 should be stored as "yyyy" and "mmm-yyyy".
        form.tickOption = 4;
        form.formatIndex = 29;
        const std::optional<DateRefusal> r = AcceptDateAxis(form, axis);
        if (!c.refusal) {
            ASSERT_FALSE(r) << r->message;
            EXPECT_EQ(axis.TickFlag, "yyyy");
            EXPECT_EQ(axis.LabelFormat, "mmm-yyyy");
            EXPECT_EQ(axis.Title.TextSize, 10);  // 10.5 points are stored as 10
            EXPECT_TRUE(axis.RangeSet);
            // Only "30" changes the stored frequency; "1.6" passes and leaves it at 2.
            EXPECT_EQ(axis.Frequency, std::string(c.freq) == "30" ? 30 : 2);
        } else {
            ASSERT_TRUE(r) << c.min << " " << c.max << " " << c.freq;
            EXPECT_EQ(r->message, c.refusal);
            // A refusal leaves the range unmarked as set.
            EXPECT_FALSE(axis.RangeSet);
        }
    }
}

TEST(DateAxisDialogRules, LabelSamples) {
    // 15 January 2005 is a Saturday, so "dddddd" names it. "y" gives the day of the year, 15.
    const double at = General_Utilities::CombineDate(2005, 1, 15, 9, 5, 0);
    EXPECT_EQ(LabelSample(at, "yyyy-mm-dd hh:nn"), "2005-01-15 09:05");
    EXPECT_EQ(LabelSample(at, "y"), "15");
    EXPECT_EQ(LabelSample(at, "ddddd"), "1/15/2005");
    EXPECT_EQ(LabelSample(at, "dddddd"), "Saturday, January 15, 2005");
    EXPECT_EQ(LabelSample(at, "dd ttttt"), "15 09:05:00");
    EXPECT_EQ(LabelSample(at, "General Date"), "15-Jan-2005 09:05:00");
    EXPECT_EQ(LabelSample(at, "yymmdd hhnn"), "050115 0905");
}
