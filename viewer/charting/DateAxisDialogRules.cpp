/*
 * Converts between a DateAxis record and the fields of its dialog, and supplies the dialog's label
 * formats, sample labels and box-editing rules. OpenDateAxis fills a DateAxisForm from the axis.
 * DateBoxLeft and ScrollDate then rewrite the date boxes as the user edits them, and
 * SetTicksFromBounds reruns the automatic tick rule on the axis and shows the result.
 * AcceptDateAxis checks every field before it writes anything, so a refusal leaves the axis
 * exactly as it was.
 */
#include "DateAxisDialogRules.h"

#include <cmath>

#include "DateAxisRules.h"
#include "Formatting.h"
#include "LineDialogRules.h"

using namespace General_Utilities;

namespace DateAxisDialog {

// A form's format index points into this list, and an axis's format is matched against it as an
// exact string.
const std::array<std::string_view, kFormatCount> kLabelFormats = {"yyyy-mm-dd",
                                                                  "yyyy-mm-dd hh",
                                                                  "yyyy-mm-dd hh:nn",
                                                                  "d-mmm-yy",
                                                                  "d-mmm-yy hh",
                                                                  "d-mmm-yy hh:nn",
                                                                  "d-mmm-yyyy",
                                                                  "d-mmm-yyyy hh",
                                                                  "d-mmm-yyyy hh:nn",
                                                                  "dd-mmm-yyyy",
                                                                  "dd-mmm-yyyy hh",
                                                                  "dd-mmm-yyyy hh:nn",
                                                                  "dd-mm-yyyy",
                                                                  "dd-mm-yyyy hh",
                                                                  "dd-mm-yyyy hh:nn",
                                                                  "m/d/yy",
                                                                  "m/d/yy hh",
                                                                  "m/d/yy hh:nn",
                                                                  "m/d/yyyy",
                                                                  "m/d/yyyy hh",
                                                                  "m/d/yyyy hh:nn",
                                                                  "mm/dd/yyyy",
                                                                  "mm/dd/yyyy hh",
                                                                  "mm/dd/yyyy hh:nn",
                                                                  "yymmdd",
                                                                  "yymmdd hh",
                                                                  "yymmdd hhnn",
                                                                  "General Date",
                                                                  "mmm-yy",
                                                                  "mmm-yyyy",
                                                                  "yy-mmm",
                                                                  "yyyy-mmm",
                                                                  "yyyy",
                                                                  "mmm-d",
                                                                  "d-mmm",
                                                                  "ddddd",
                                                                  "dddddd",
                                                                  "mmm",
                                                                  "y",
                                                                  "dd ttttt",
                                                                  "dd hh",
                                                                  "dd hhnn",
                                                                  "hhnn",
                                                                  "hh:nn",
                                                                  "hh",
                                                                  "nn"};

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::optional<double> DateOf(std::string_view text) {
    double serial = 0;
    if (!ParseDate(TrimBlanks(text), serial)) return std::nullopt;
    return serial;
}

// Pads with leading zeros to four digits: 7 becomes "0007". Longer years are left as they are.
std::string Year4(int year) {
    std::string y = std::to_string(year);
    if (y.size() < 4) y.insert(y.begin(), 4 - y.size(), '0');
    return y;
}

// The date a month later or earlier, the day kept within the month.
double AddMonths(double serial, int months) {
    const DateParts p = SplitDate(serial);
    // Works in months counted from zero. For example, January plus -1 gives -1, which % 12 keeps
    // at -1; the negative fix then makes it 11 and moves back a year, so the result is December of
    // the year before.
    int month = p.month - 1 + months;
    int year = p.year + month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    ++month;
    int days = static_cast<int>(DaysInMonth[static_cast<size_t>(month)]);
    if (month == 2 && IsLeapYear(year)) days = 29;
    // The day is capped at the month's length: 31 January plus one month gives 28 February, or 29
    // in a leap year.
    return CombineDate(year, month, std::min(p.day, days), p.hour, p.minute, p.second);
}

}  // namespace

std::string GeneralDate(double serial) {
    const DateParts p = SplitDate(serial);
    std::string text = FormatDate(serial, "d-mmm-yyyy");
    // The time is added only when the hour, minute or second is not zero.
    if (p.hour != 0 || p.minute != 0 || p.second != 0) text += " " + FormatDate(serial, "hh:nn:ss");
    return text;
}

std::string LabelSample(double now, std::string_view format) {
    if (EqualsIgnoreCase(format, "General Date")) return GeneralDate(now);
    std::string out;
    size_t i = 0;
    // Runs of one letter are read as one token, with case ignored. Runs not handled below are
    // passed to FormatDate exactly as written.
    while (i < format.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        size_t run = 1;
        while (i + run < format.size() &&
               std::tolower(static_cast<unsigned char>(format[i + run])) == static_cast<unsigned char>(c))
            ++run;
        const std::string_view token = format.substr(i, run);
        if (c == 'd' && run == 5) {
            out += FormatDate(now, "m/d/yyyy");
        } else if (c == 'd' && run >= 6) {
            const long day = static_cast<long>(std::floor(now));
            // Day serial 1 maps to index 0, Sunday. The double modulo keeps the index between 0
            // and 6 for serials below 1.
            out += std::string(kWeekdays[static_cast<size_t>(((day - 1) % 7 + 7) % 7)]) + ", " +
                   FormatDate(now, "mmmm d, yyyy");
        } else if (c == 't' && run == 5) {
            out += FormatDate(now, "hh:nn:ss");
        } else if (c == 'y' && run == 1) {
            const DateParts p = SplitDate(now);
            // A single 'y' gives the day of the year: 1 January gives 1.
            out += std::to_string(static_cast<long>(std::floor(now) - DateSerial(p.year, 1, 1)) + 1);
        } else {
            out += FormatDate(now, token);
        }
        i += run;
    }
    return out;
}

void ShowTickSettings(DateAxisForm& form, const DateAxis& axis) {
    // An axis format not in the list shows the default format. tickOption takes the last matching
    // flag, or -1 when none matches.
    form.formatIndex = kDefaultFormat;
    for (size_t i = 0; i < kLabelFormats.size(); ++i)
        if (kLabelFormats[i] == axis.LabelFormat) {
            form.formatIndex = static_cast<int>(i);
            break;
        }
    form.tickOption = -1;
    for (size_t i = 0; i < kTickFlags.size(); ++i)
        if (kTickFlags[i] == axis.TickFlag) form.tickOption = static_cast<int>(i);
    form.minorTicks = {axis.MinTick,  axis.HourTick,  axis.DayTick,
                       axis.WeekTick, axis.MonthTick, axis.YearTick};
    form.txtFreq = std::to_string(axis.Frequency);
}

DateAxisForm OpenDateAxis(const DateAxis& axis) {
    DateAxisForm f;
    f.txtCaption = axis.Title.Caption;
    f.txtDateMin = GeneralDate(axis.MinValue);
    f.txtDateMax = GeneralDate(axis.MaxValue);
    f.chkAuto = axis.Auto;
    ShowTickSettings(f, axis);
    f.chkShowGrid = axis.ShowGrid;
    return f;
}

void SetTicksFromBounds(DateAxisForm& form, DateAxis& axis) {
    // The series chart's own date axis is no business of this dialog: its share of the rule goes to
    // a scratch record.
    DateAxis scratch;
    // The rule works on the axis itself. The form's date boxes are parsed as the range's bounds.
    Plotting_Module::AutoDateTicks(axis, scratch, ParseDateTime(form.txtDateMax),
                                   ParseDateTime(form.txtDateMin), "Arial");
    // The form is shown again from the axis the rule has just changed.
    ShowTickSettings(form, axis);
}

void DateBoxLeft(DateAxisForm& form, bool maxBox, DateAxis& axis, double today) {
    std::string& box = maxBox ? form.txtDateMax : form.txtDateMin;
    const std::string text(TrimBlanks(box));
    if (IsNumeric(text)) {
        // In the maximum box, a number containing '+' is a count of days added to the minimum
        // date. For example, a minimum of 1-Mar-2020 with "+10" gives 11-Mar-2020. If the minimum
        // does not parse, the text is handled as a year instead.
        if (maxBox && text.find('+') != std::string::npos) {
            if (const std::optional<double> min = DateOf(form.txtDateMin)) {
                box = FormatDate(*min + Val(text), "dd-mmm-yyyy");
                SetTicksFromBounds(form, axis);
                return;
            }
        }
        const double n = RoundHalfEven(Val(text));
        // A year is accepted only from 0 to 2100 after half-even rounding, and anything under 1940
        // is moved into the 2000s: 24 gives 2024, while 1995 stays 1995. Both boxes are then
        // rewritten to span that year.
        if (!(n >= 0 && n <= 2100)) return;
        const int year = static_cast<int>(n) + (n < 1940 ? 2000 : 0);
        form.txtDateMin = "1-Jan-" + Year4(year);
        form.txtDateMax = "1-Jan-" + Year4(year + 1);
        SetTicksFromBounds(form, axis);
        return;
    }
    if (text.empty()) return;
    // A month name or its abbreviation becomes the first day of that month. The year comes from
    // the axis's recorded bound when that bound is nonzero and finite, else from today. Only the
    // edited box changes, and the ticks are not recomputed.
    for (size_t m = 1; m <= 12; ++m) {
        if (!EqualsIgnoreCase(text, MonthNames[m]) && !EqualsIgnoreCase(text, MonthAbbrevs[m])) continue;
        const double recorded = maxBox ? axis.MaxValue : axis.MinValue;
        const int year =
            recorded != 0 && std::isfinite(recorded) ? SplitDate(recorded).year : SplitDate(today).year;
        box = "1-" + std::string(MonthAbbrevs[m]) + "-" + Year4(year);
        return;
    }
}

void ScrollDate(DateAxisForm& form, bool maxBox, int position) {
    int& last = maxBox ? form.maxScroll : form.minScroll;
    const int delta = position - last;
    // The new position is stored even when the dates cannot be parsed and nothing else changes.
    last = position;
    const std::optional<double> min = DateOf(form.txtDateMin), max = DateOf(form.txtDateMax);
    if (delta == 0 || !min || !max) return;
    const int sign = delta > 0 ? 1 : -1;
    const bool small = std::abs(delta) <= 2;
    double date = maxBox ? *max : *min;
    // Across more than 14 days, a small move of up to 2 steps a day and a larger one steps a
    // month. Across a shorter range the steps are an hour and a day.
    if (std::fabs(*max - *min) > 14)
        date = small ? date + sign : AddMonths(date, sign);
    else
        date += small ? sign / 24.0 : sign;
    (maxBox ? form.txtDateMax : form.txtDateMin) = GeneralDate(date);
}

std::optional<DateRefusal> AcceptDateAxis(const DateAxisForm& form, DateAxis& axis) {
    using LineDialogs::NamingField;
    // The checks go in this order, and the first one that fails is returned.
    const std::optional<double> min = DateOf(form.txtDateMin);
    if (!min) return DateRefusal{NamingField(kBadMinimum, "Minimum"), DateRefusal::Box::Min};
    const std::optional<double> max = DateOf(form.txtDateMax);
    if (!max) return DateRefusal{NamingField(kBadMaximum, "Maximum"), DateRefusal::Box::Max};
    if (*min > *max) return DateRefusal{std::string(kMinAfterMax), DateRefusal::Box::None};
    double frequency = 0;
    if (!ParseValue(form.txtFreq, frequency))
        return DateRefusal{NamingField(kBadFrequency, "Label Every:"), DateRefusal::Box::Frequency};
    if (frequency < 1 || frequency > 30)
        return DateRefusal{NamingField(kBadFrequencyValue, "Label Every:"), DateRefusal::Box::Frequency};
    axis.MinValue = *min;
    axis.MaxValue = *max;
    axis.LabelFormat = std::string(kLabelFormats[static_cast<size_t>(
        form.formatIndex >= 0 && form.formatIndex < int(kFormatCount) ? form.formatIndex : kDefaultFormat)]);
    axis.Title.TextSize = static_cast<float>(RoundHalfEven(axis.Title.TextSize));
    axis.Label.TextSize = static_cast<float>(RoundHalfEven(axis.Label.TextSize));
    axis.ShowGrid = form.chkShowGrid;
    axis.Auto = form.chkAuto;
    axis.TickFlag = "yyyy";
    // Only options 0 to 4 choose a tick flag; any other option keeps "yyyy".
    if (form.tickOption >= 0 && form.tickOption < 5)
        axis.TickFlag = kTickFlags[static_cast<size_t>(form.tickOption)];
    // The frequency is already checked to be from 1 to 30, so rounding keeps it in that range;
    // 2.5, for example, rounds to 2.
    axis.Frequency = static_cast<int16_t>(RoundHalfEven(frequency));
    axis.MinTick = form.minorTicks[0];
    axis.HourTick = form.minorTicks[1];
    axis.DayTick = form.minorTicks[2];
    axis.WeekTick = form.minorTicks[3];
    axis.MonthTick = form.minorTicks[4];
    axis.YearTick = form.minorTicks[5];
    axis.RangeSet = true;
    axis.Title.Caption = form.txtCaption;
    return std::nullopt;
}

}  // namespace DateAxisDialog
