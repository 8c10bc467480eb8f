// Model time as calendar dates. A model time (JDAY) is a number of days after 1 January 00:00 of the
// run's start year ("Starting Year"): JDAY 281.33 of 2021 is 2021-10-09 08:00. The calibration pairs
// measured dates with records by this rule, the headwater comparison and the dated series read by it,
// and every window that shows the date of a model time (the plan view's legend, the animation, the
// video dialogs) writes it by it, so that one day number is one date everywhere.
#pragma once

namespace General_Utilities {

// The date serial (days since 30 December 1899) of day 0 of the model's time: 1 January 00:00 of
// startYear.
double ModelDayZero(int startYear);

// The date serial of a model time.
double ModelDate(double jday, int startYear);

// The model time of a date serial.
double ModelDay(double serial, int startYear);

}  // namespace General_Utilities
