// What the AVI options dialog ("AVI File Export Options") accepts, without the dialog: the frame rate,
// the seconds the cell grid is shown, the file name and the time range; and the AVI settings that last
// from one recording to the next while the program runs (written to no file; the frame rate is the
// working settings' `VideoFrameRate`).
//
// Rules: the frame rate is the box's number rounded to a whole number (halves to even), 1 to 30; grid
// seconds the same, below 1 taken as 0; a name whose extension is not "avi" (any case) gets ".avi" in
// its place; a start later than the stop is refused (a recording of no frames is no recording).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Outcome.h"

namespace AVI_Module {

inline constexpr const char* kBadRate = "The frames/sec must be between 1 and 30!";
inline constexpr const char* kBadRange = "Bad Timing.  Starting and Ending times are not valid.";
inline constexpr const char* kWriteFailed = "Error writing AVI Stream!  Aborting.";
inline constexpr const char* kAnimationName = "Animation_.avi";
inline constexpr const char* kPlanViewName = "PlanView_.avi";

// Which window records (`AviSource`).
enum class Source : int32_t { PlanView = 0, Animation = 1 };

struct AviSettings {
    std::string fileName;      // `AviFileName`
    int16_t gridSeconds = 0;   // `AviGridSeconds`
    bool recording = false;    // `AviRecording`
    Source source = Source::PlanView;
};

// The dialog's boxes as typed.
struct AviEntries {
    std::string framesPerSecond, gridSeconds, fileName, start, stop;
};

struct AviChoice {
    Outcome outcome;  // Refused with the message to show (the dialog stays open)
    enum class Box { None, FramesPerSecond, Start } box = Box::None;  // the box that takes the focus
    int16_t framesPerSecond = 1;
    int16_t gridSeconds = 0;
    std::string fileName;
    float start = 0, stop = 0;
};
AviChoice CheckEntries(const AviEntries& entries);

// The file name with the extension ".avi" unless it has it (in any case).
std::string AviName(std::string_view typed);
// The default file of a recording: the folder of the linkage file's path followed by `name`.
std::string DefaultFileName(std::string_view linkagePath, std::string_view name);

}  // namespace AVI_Module
