/*
 * Window-free helpers of the measured-data dialog: they check and read its start year and build
 * the texts of its branch list, mouth box and Location Summary lines.
 */
#include "MeasuredDataForm.h"

#include <cmath>

#include "Formatting.h"
#include "IniStore.h"
#include "LinkageSlots.h"

using namespace General_Utilities;

namespace ActualData {

bool ValidStartYear(std::string_view text, int& year) {
    if (!IsNumeric(text)) return false;
    // The whole part is taken by flooring, so "1999.7" gives 1999 and a negative fraction rounds
    // down before the range check.
    const double whole = std::floor(Val(text));
    if (whole < kFirstYear || whole > kLastYear) return false;
    year = static_cast<int>(whole);
    return true;
}

int LeadingYear(std::string_view text) {
    const double whole = std::floor(Val(text));
    // Written as a negation so that a NaN also fails; any value outside the 16-bit range gives 0.
    if (!(whole >= -32768 && whole <= 32767)) return 0;
    return static_cast<int>(whole);
}

std::string BranchEntry(int branch) {
    return "Br " + std::to_string(branch);
}

std::string MouthText(float mouthRM) {
    if (mouthRM == LinkageSlots::kNotSet) return "0";
    return ShortestText(mouthRM);
}

std::string LocationLine(const MeasuredProfile& profile, double baseDate) {
    std::string line = FormatToWidth(profile.branch, "3", false);
    line += '\t';
    line += FormatToWidth(profile.segment, "7", false);
    line += '\t';
    line += FormatToWidth(profile.date - baseDate, "7.2", false);
    line += '\t';
    line += FormatToWidth(Val(profile.station), "7.2", false);
    line += "\t ";
    line += FormatDate(profile.date, "yyyy-mm-dd hhnn");
    return line;
}

}  // namespace ActualData
