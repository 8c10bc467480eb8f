// The model's days as dates: day 1 is 1 January 00:00 of the start year, day d is 31 December of the
// year before plus d days. Every case here moves by a day if the count starts one day off.
#include <gtest/gtest.h>

#include "Formatting.h"
#include "ModelDays.h"

namespace {

using General_Utilities::DateSerial;
using General_Utilities::FormatDate;
using General_Utilities::ModelDate;
using General_Utilities::ModelDay;
using General_Utilities::ModelDayZero;

TEST(ModelDays, DayOneIsTheFirstOfJanuary) {
    struct Case {
        double jday;
        int year;
        const char* date;
    } const cases[] = {
        {1, 2021, "2021-01-01 00:00"},
        {0, 2021, "2020-12-31 00:00"},
        {0.5, 2021, "2020-12-31 12:00"},
        {-1, 2021, "2020-12-30 00:00"},
        {1.5, 2020, "2020-01-01 12:00"},
        {32, 2021, "2021-02-01 00:00"},
        {60, 2020, "2020-02-29 00:00"},  // a leap year
        {60, 2021, "2021-03-01 00:00"},
        {200, 2021, "2021-07-19 00:00"},
        {281.25, 2021, "2021-10-08 06:00"},
        {281 + 1.0 / 3, 2021, "2021-10-08 08:00"},
        {104 + 9.5 / 24, 2021, "2021-04-14 09:30"},
        {365, 2021, "2021-12-31 00:00"},
        {366, 2020, "2020-12-31 00:00"},
        {366, 2021, "2022-01-01 00:00"},
        {1000.25, 2005, "2007-09-27 06:00"},
        {0, 2001, "2000-12-31 00:00"},  // the year before a leap year
    };
    for (const Case& c : cases) {
        const double serial = ModelDate(c.jday, c.year);
        EXPECT_EQ(FormatDate(serial, "yyyy-mm-dd hh:nn"), c.date) << c.jday << " of " << c.year;
        EXPECT_NEAR(ModelDay(serial, c.year), c.jday, 1e-9) << c.jday << " of " << c.year;
    }
    EXPECT_EQ(ModelDayZero(2021), DateSerial(2020, 12, 31));
    EXPECT_EQ(ModelDay(DateSerial(2021, 1, 1), 2021), 1.0);
    EXPECT_EQ(ModelDay(DateSerial(2022, 1, 1), 2021), 366.0);
}

}  // namespace
