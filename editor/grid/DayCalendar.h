// Day numbers of a reference year and the calendar button of a day box.
//
// The model counts days from its reference year: day 1 is 1 January, so day d is 31 December of the
// year before plus d days, day 0 that 31 December, and a negative day lies before it. Converting is
// date arithmetic on the proleptic Gregorian calendar, never a date read back from text, so no
// setting of the machine (month-first or day-first dates) changes a result. The calendar knows the
// years 100 to 9999; a text that is not a number, or a day that leaves those years, is no date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace DayCalendar {

struct Date {
    int32_t year = 0;
    int32_t month = 0;  // 1 to 12
    int32_t day = 0;    // 1 to 31
    bool operator==(const Date&) const = default;
};

inline constexpr const char* kInvalidDate = "Invalid date format.";

// The date of day `day` of year `year`; nothing outside the calendar's years.
std::optional<Date> DateOfDay(int32_t year, int64_t day);
// The day number of `date` counted in year `year` (0 for 31 December of the year before).
int64_t DayOfDate(int32_t year, const Date& date);

// The date a calendar opens at for a day box: today when the year box is empty, 1 January of the year
// when the day box is empty, else that day of the year (the day rounded, halves to even). Nothing when
// a box holds something other than a number or the day gives no date.
std::optional<Date> OpenAt(const std::string& yearText, const std::string& dayText, const Date& today);

// The boxes' texts once `chosen` was picked: the day number in the year of the year box, or, when the
// year box is empty, the chosen year and the day of that year. Nothing when the year box holds
// something other than a number of a calendar year.
struct Picked {
    std::string year;
    std::string day;
};
std::optional<Picked> AfterPick(const std::string& yearText, const Date& chosen);

}  // namespace DayCalendar
