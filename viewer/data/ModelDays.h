// Model time as calendar dates, by the model's own rule: its days count from the run's start year
// ("Starting Year") with 1 January 00:00 as day 1, so a model time (JDAY) d is 31 December 00:00 of the
// year before plus d days. JDAY 1 of 2021 is 2021-01-01 00:00, JDAY 281.33 is 2021-10-08 08:00 and
// JDAY 0.5 is 2020-12-31 12:00. The calibration pairs measured dates with records by this rule, the
// headwater comparison and the dated series are read by it, and every window that shows the date of a
// model time (the plan view's legend, the animation and Go To Date, the video dialogs) writes it by it,
// so that one day number is one date everywhere, and the same date as the model's and the editor's
// time control give it.
#pragma once

namespace General_Utilities {

// The date serial (days since 30 December 1899) of day 0 of the model's time: 31 December 00:00 of
// startYear - 1.
double ModelDayZero(int startYear);

// The date serial of a model time.
double ModelDate(double jday, int startYear);

// The model time of a date serial.
double ModelDay(double serial, int startYear);

}  // namespace General_Utilities
