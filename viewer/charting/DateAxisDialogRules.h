// The date axis dialog ("Date Axis Control") without its window: the label formats, the texts of
// the date boxes, what a typed year, day count or month name does, the scroll bars' steps, and OK.
//
// Dates are day serials (Formatting.h). The date boxes show a date as "d-mmm-yyyy", followed by the
// time of day ("hh:nn:ss") when it is not midnight, which reads back as the same date.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "StyleRecords.h"

namespace DateAxisDialog {

inline constexpr size_t kFormatCount = 46;
extern const std::array<std::string_view, kFormatCount> kLabelFormats;
inline constexpr int kDefaultFormat = 25;  // "yymmdd hh", for a format not in the list
// The major tick options "Hour", "Day", "Week", "Month", "Year" and their codes.
inline constexpr std::array<std::string_view, 5> kTickFlags = {"h", "d", "ww", "m", "yyyy"};
inline constexpr int kScrollRange = 731;  // the scroll bars run from -731 to 731

inline constexpr std::string_view kBadMinimum = "Bad Minimum Date!  Try again.";
inline constexpr std::string_view kBadMaximum = "Bad Maximum Date!  Try again.";
inline constexpr std::string_view kMinAfterMax =
    "The axis maximum date must be later than the axis minimum date.";
inline constexpr std::string_view kBadFrequency = "Bad label frequency!  Try again.";
inline constexpr std::string_view kBadFrequencyValue = "Bad label frequency value!  Try again.";

// A date as the date boxes show it.
std::string GeneralDate(double serial);
// The moment `now` in a label format of the list: besides the date patterns of FormatDate, "ddddd"
// is the short date (m/d/yyyy), "dddddd" the long date ("Saturday, January 15, 2005"), "ttttt" the
// time (hh:nn:ss), a lone "y" the day of the year and "General Date" GeneralDate.
std::string LabelSample(double now, std::string_view format);

struct DateAxisForm {
    std::string txtCaption;
    bool chkAuto = false;  // the date boxes, scroll bars and "Select" buttons are disabled
    std::string txtDateMin, txtDateMax;
    int minScroll = 0, maxScroll = 0;  // the scroll bars' last positions
    bool chkShowGrid = false;
    int tickOption = -1;  // 0 Hour .. 4 Year; -1 none
    int formatIndex = kDefaultFormat;
    std::string txtFreq;
    std::array<bool, 6> minorTicks{};  // every minute, hour, day, week, at month and year boundaries
};

DateAxisForm OpenDateAxis(const DateAxis& axis);
// The tick part of the form from the record.
void ShowTickSettings(DateAxisForm& form, const DateAxis& axis);
// "Set Ticks Based on Min/Max": the record's ticks from the span of the two boxes, shown again.
void SetTicksFromBounds(DateAxisForm& form, DateAxis& axis);
// A date box left (or Enter in it): a year, a number of days after the minimum ("+30" in the
// maximum box) or a month name; see the dialog. `today` gives the year for a month name when the
// record's date is not one.
void DateBoxLeft(DateAxisForm& form, bool maxBox, DateAxis& axis, double today);
// A scroll bar moved to `position`: its box's date one step in that direction (a day or a month when
// the bounds are more than 14 days apart, an hour or a day otherwise, the larger step for a move of
// more than 2 positions). Nothing while either box holds no date.
void ScrollDate(DateAxisForm& form, bool maxBox, int position);

struct DateRefusal {
    std::string message;
    enum class Box { Min, Max, Frequency, None } box = Box::None;
};
// OK: stores the form into the record (sizes of the title and label fonts as whole numbers).
std::optional<DateRefusal> AcceptDateAxis(const DateAxisForm& form, DateAxis& axis);

}  // namespace DateAxisDialog
