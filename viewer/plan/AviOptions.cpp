/*
 * Checks the AVI options dialog's boxes in order, frame rate and then time range, and builds the
 * choice from them; it stops at the first refusal and names the box that takes the focus. Names
 * without the avi extension get ".avi".
 */
#include "AviOptions.h"

#include <cmath>
#include <limits>

#include "Formatting.h"
#include "IniStore.h"
#include "PathUtilities.h"

namespace AVI_Module {

namespace {

// A whole number of a box, halves to even; a number beyond 16 bits keeps its sign at the 16-bit limit.
int16_t WholeOf(std::string_view text) {
    const double v = qx::RoundHalfEven(General_Utilities::ValIfNumeric(text));
    // A NaN is neither finite nor above 0, so it takes the lower limit, which the rate check then
    // refuses.
    if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min();
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

}  // namespace

std::string AviName(std::string_view typed) {
    const General_Utilities::SplitExtParts parts = General_Utilities::SplitPathExt(typed);
    if (General_Utilities::ToUpperAscii(parts.extension) == "AVI") return std::string(typed);
    return parts.folder + parts.name + ".avi";
}

std::string DefaultFileName(std::string_view linkagePath, std::string_view name) {
    return General_Utilities::SplitPathExt(linkagePath).folder + std::string(name);
}

AviChoice CheckEntries(const AviEntries& e) {
    AviChoice choice;
    const int16_t rate = WholeOf(e.framesPerSecond);
    // Halves round to even before this test: "30.5" gives 30 and is taken, while "0.5" gives 0 and
    // is refused.
    if (rate < 1 || rate > 30) {
        choice.outcome = Outcome::Refused(kBadRate);
        choice.box = AviChoice::Box::FramesPerSecond;
        return choice;
    }
    choice.start = General_Utilities::ValIfNumeric(e.start);
    choice.stop = General_Utilities::ValIfNumeric(e.stop);
    // Equal times pass; only a start later than the stop is refused. framesPerSecond is set only
    // after both checks pass, so a refused choice keeps 1.
    if (choice.start > choice.stop) {
        choice.outcome = Outcome::Refused(kBadRange);
        choice.box = AviChoice::Box::Start;
        return choice;
    }
    choice.framesPerSecond = rate;
    const int16_t seconds = WholeOf(e.gridSeconds);
    choice.gridSeconds = seconds < 1 ? 0 : seconds;
    choice.fileName = AviName(e.fileName);
    return choice;
}

}  // namespace AVI_Module
