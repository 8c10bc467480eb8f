#include "DayCalendar.h"

#include <chrono>
#include <cmath>

#include "NumberText.h"

namespace DayCalendar {
namespace {

constexpr int32_t kFirstYear = 100, kLastYear = 9999;

namespace ch = std::chrono;

// Days since 1970-01-01 of a valid date.
int64_t Serial(const Date& d) {
    const ch::year_month_day ymd{ch::year{d.year}, ch::month{static_cast<unsigned>(d.month)},
                                 ch::day{static_cast<unsigned>(d.day)}};
    return ch::sys_days{ymd}.time_since_epoch().count();
}

std::optional<Date> FromSerial(int64_t serial) {
    // Far outside the calendar's years: no date, and no overflow of the day count.
    if (serial < -800000 || serial > 3000000) return std::nullopt;
    const ch::year_month_day ymd{ch::sys_days{ch::days{serial}}};
    const Date d{static_cast<int>(ymd.year()), static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
                 static_cast<int32_t>(static_cast<unsigned>(ymd.day()))};
    if (d.year < kFirstYear || d.year > kLastYear) return std::nullopt;
    return d;
}

// The last day of the year before: the base of the year's day numbers.
int64_t Base(int32_t year) {
    return Serial({year, 1, 1}) - 1;
}

// A box's whole text as a number, rounded to a whole number; nothing for any other text.
std::optional<int64_t> WholeNumber(const std::string& text) {
    const std::string_view t = qx::TrimBlanks(text);
    const qx::ScannedNumber n = qx::ScanNumber(t);
    if (!n.found || n.end != t.size() || !std::isfinite(n.value) || std::fabs(n.value) > 1e15)
        return std::nullopt;
    return static_cast<int64_t>(qx::RoundHalfEven(n.value));
}

std::optional<int32_t> Year(const std::string& text) {
    const std::optional<int64_t> y = WholeNumber(text);
    if (!y || *y < kFirstYear || *y > kLastYear) return std::nullopt;
    return static_cast<int32_t>(*y);
}

bool IsEmpty(const std::string& text) {
    return qx::TrimBlanks(text).empty();
}

}  // namespace

std::optional<Date> DateOfDay(int32_t year, int64_t day) {
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return FromSerial(Base(year) + day);
}

int64_t DayOfDate(int32_t year, const Date& date) {
    return Serial(date) - Base(year);
}

std::optional<Date> OpenAt(const std::string& yearText, const std::string& dayText, const Date& today) {
    if (IsEmpty(yearText)) return today;
    const std::optional<int32_t> year = Year(yearText);
    if (!year) return std::nullopt;
    if (IsEmpty(dayText)) return Date{*year, 1, 1};
    const std::optional<int64_t> day = WholeNumber(dayText);
    if (!day) return std::nullopt;
    return DateOfDay(*year, *day);
}

std::optional<Picked> AfterPick(const std::string& yearText, const Date& chosen) {
    if (IsEmpty(yearText))
        return Picked{std::to_string(chosen.year), std::to_string(DayOfDate(chosen.year, chosen))};
    const std::optional<int32_t> year = Year(yearText);
    if (!year) return std::nullopt;
    return Picked{yearText, std::to_string(DayOfDate(*year, chosen))};
}

}  // namespace DayCalendar
