/*
 * Converts model days and date serials both ways by offsetting from day 0, 31 December before the
 * start year.
 */
#include "ModelDays.h"

#include "Formatting.h"

namespace General_Utilities {

double ModelDayZero(int startYear) {
    return DateSerial(startYear - 1, 12, 31);
}

double ModelDate(double jday, int startYear) {
    return ModelDayZero(startYear) + jday;
}

double ModelDay(double serial, int startYear) {
    return serial - ModelDayZero(startYear);
}

}  // namespace General_Utilities
