// Tick rules of calendar axes: the tick unit, step and label format chosen from the span of dates.
//
//   span (days)   unit     labels      step   flag
//   below 1       "h"      "hh:nn"     1
//   below 3       "h"      "d hh"      2
//   below 30      "d"      "d-mmm-yy"  2
//   below 90      "d"      "d-mmm-yy"  4      DayTick
//   below 366     "m"      "mmm-yy"    1
//   below 732     "m"      "mmm-yy"    2
//   below 1095    "m"      "mmm-yy"    3
//   from 1095     "yyyy"   "yyyy"      1      MonthTick
//
// The span is taken in single precision; a negative span takes the first row.
#pragma once

#include <string_view>

#include "StyleRecords.h"

namespace Plotting_Module {

// Sets the tick flags, unit, label format and step of `axis` for the span dateMin..dateMax (other
// fields stay), and gives the series chart's own date axis that range, fixed (Auto off, RangeSet
// on), with the default font for an empty title font.
void AutoDateTicks(DateAxis& axis, DateAxis& seriesDateAxis, double dateMax, double dateMin,
                   std::string_view defaultFont);

}  // namespace Plotting_Module
