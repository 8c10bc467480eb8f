// The rules of the measured-data dialog that need no window: the start-year check, the texts of its
// lists and the mapping of its unit options.
#pragma once

#include <string>
#include <string_view>

#include "MeasuredData.h"

namespace ActualData {

inline constexpr int kFirstYear = 1930;
inline constexpr int kLastYear = 2100;

// The year in the box: the whole part of its number when the text is a number within 1930 to 2100.
bool ValidStartYear(std::string_view text, int& year);
// The year "Load File" and "Return" take: the whole part of the number at the start of the text.
int LeadingYear(std::string_view text);

// The branch list's entry of a branch: "Br 1".
std::string BranchEntry(int branch);
// A mouth distance as the "Downstream Loc:" box shows it; "0" when it was never set.
std::string MouthText(float mouthRM);

// A line of the "Location Summary": branch, segment, the model day of the profile (ModelDays.h) in
// the year, the distance as written in the file, and the date and time, separated by tabs.
std::string LocationLine(const MeasuredProfile& profile, double baseDate);

}  // namespace ActualData
