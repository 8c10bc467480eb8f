// The value-axis dialogs without their windows: what their boxes show when they open, the switch
// into and out of logarithmic mode, the unit conversion of the axis scale dialog, the spin buttons
// and the checks and storing of OK.
//
// The forms hold the boxes' texts as typed; OK reads them. Text that is not a number is refused with
// the dialog's message and the box named, and so is a number an axis cannot use as typed (OK never
// changes a typed value without a word): bounds and conversion numbers beyond the single-precision
// range, a major step finer than a thousandth of the range (an axis draws at most 1000 major
// intervals), label decimals outside 0 .. 20 and a label scaling (a power of ten) outside -20 .. 20.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StyleRecords.h"

namespace AxisDialogs {

inline constexpr int16_t kAutomaticDecimals = -999;
inline constexpr int kMaxLabelDecimals = 20;
inline constexpr int kMaxScaleFactor = 20;

inline constexpr std::string_view kInvalidEntry = "Invalid entry.  Please enter a number.";
inline constexpr std::string_view kInvalidInterval = "Invalid Interval value.  Please re-enter value.";
inline constexpr std::string_view kBadPrecision = "Bad precision number!  Try again.";
inline constexpr std::string_view kBadScaling = "Bad scaling factor!  Try again.";
inline constexpr std::string_view kBadValue = "Bad value!  Try again";
inline constexpr std::string_view kBadOffset = "Bad Offset value!  Must be numeric.  Try Again!";
inline constexpr std::string_view kBadSlope = "Bad Slope value!  Must be numeric.  Try Again!";
inline constexpr std::string_view kZeroSlope = "Can't enter a zero.  Try again.";
inline constexpr std::string_view kInvalidScaling = "Invalid Scaling!  Try Again";
inline constexpr std::string_view kTooManyIntervals =
    "Too many intervals: an axis draws at most 1000.  Please enter a larger interval.";
inline constexpr std::string_view kPrecisionRange = "The precision must be 0 to 20 decimals.  Try again.";
inline constexpr std::string_view kScalingRange =
    "The scaling must be a power of ten from -20 to 20.  Try again.";
inline constexpr std::string_view kTooLarge =
    "The number is too large for an axis.  Please enter a smaller one.";

// The boxes a refusal points at.
enum class Box { None, Max, Min, Major, Minor, Precision, Scaling, Offset, Slope };

struct Refusal {
    std::string message;  // the dialog's message, the box named on a line of its own
    Box box = Box::None;
};

// The captions by axis kind: the axis options dialog (0 to 5) and the axis scale dialog (1 to 4);
// other kinds keep "Axis Labeling Options".
std::string_view AxisOptionsCaption(int axisKind);
std::string_view AxisScaleCaption(int axisKind);

// A number as a box shows it: the shortest text that reads back as the same single-precision value
// (an axis keeps singles: 18.7 shows as "18.7"), no grouping.
std::string BoxText(double value);
std::string BoxText(float value);

// The precision and scaling spinners: the box's number minus or plus 1 (the precision not below 0),
// written with a blank in the sign place of a value that is not negative.
std::string PrecisionSpin(std::string_view text, bool up);
std::string ScalingSpin(std::string_view text, bool up);

// The repairs of a font sample: a size of 1 or less becomes 10, a font name shorter than 3 characters
// the default font; both written into the style.
void RepairSampleFont(TextStyle& style, std::string_view defaultFont);

// The title's share of the text dialog: the sample's caption with the title's font, size, bold,
// italic, colour and (withAngle) angle; and those fields taken back after OK.
TextStyle TitleForTextDialog(const TextStyle& title, std::string_view caption, bool withAngle);
void TakeTitleFromTextDialog(TextStyle& title, const TextStyle& edited, bool withAngle);

// ---- Axis options ("Axis Labeling Options") --------------------------------------------------------

struct AxisOptionsForm {
    std::string txtLabel;
    bool chkLog = false;
    bool Check3D1 = false;                  // automatic scaling: the range boxes are disabled
    std::array<std::string, 4> txtScaling;  // Max, Min, Major, Minor
    std::array<bool, 2> chkAutoInc{};       // Major, Minor
    bool chkReverse = false;
    bool chkShowLogTicks = false;
    bool stepsShown = true;  // the Major and Minor boxes and their Auto boxes (hidden in log mode)
    bool precisionManual = false;
    std::string txtPrecision;
    std::string txtLabelScaling;
    bool chkDisplayScaling = false;
    bool chkShowGrid = false;
};

// The boxes of the record; the record's own repairs (a minor step of 0 becomes the major one, a major
// step of 0 a tenth of the range, an axis line of thickness 0 that draws becomes 0.02 in thick, the
// fonts of title and labels as RepairSampleFont) are made in it.
AxisOptionsForm OpenAxisOptions(ValueAxis& axis, std::string_view defaultFont);

// "Logarithmic Axis" ticked or cleared. On: the linear bounds are stored and the boxes go out to the
// decades around them (Max 200 becomes 1000, Min 2 becomes 0.1; a Min of 0 or below becomes 1, or
// Max / 1000 for a Max not above 1). Off: the logarithmic bounds are stored and the linear ones
// shown again. A box without a number is left as it is and stores nothing.
void SwitchLogarithmic(AxisOptionsForm& form, ValueAxis& axis, bool on);

// Typing into the Major box clears its Auto box; into the Minor box clears both.
void StepTyped(AxisOptionsForm& form, bool major);

// OK: stores the boxes into the record; a refusal stops where the dialog stops, with what was stored
// before it kept (as "Set Default" copies the record whatever happened).
std::optional<Refusal> AcceptAxisOptions(const AxisOptionsForm& form, ValueAxis& axis);

// ---- Axis scale with unit conversion -------------------------------------------------------------

struct AxisScaleForm {
    std::string txtLabel;
    bool Check3D1 = false;  // "Auto Scaling"
    bool chkReverse = false;
    std::string dataMax;               // "Data Max:", the maximum at opening
    std::array<std::string, 4> model;  // Max, Min, Major, Minor in model units
    std::string txtOffset, txtSlope;
    std::array<std::string, 4> display;  // the same in display units
    bool precisionManual = false;
    std::string txtPrecision;
};

// The boxes of the record (a minor step of 0 opens as the major one, in the record).
AxisScaleForm OpenAxisScale(ValueAxis& axis);
// A model box left: every display box from the model boxes (display = model x slope, + offset for
// the bounds). Refused when the box is not a number; nothing changes while a model box, the slope
// or the offset holds no number.
std::optional<Refusal> ModelBoxLeft(AxisScaleForm& form, int index);
// A display box left: the model boxes from the display boxes; nothing changes while the slope is 0.
std::optional<Refusal> DisplayBoxLeft(AxisScaleForm& form, int index);
// The offset or slope box left: the display boxes again.
std::optional<Refusal> ConversionBoxLeft(AxisScaleForm& form, bool slope);
// The font chosen for the title: size, name and bold; the labels take the name, 0.8 of the size and
// no bold.
void TitleFontChosen(ValueAxis& axis, std::string_view face, float size, bool bold);
std::optional<Refusal> AcceptAxisScale(const AxisScaleForm& form, ValueAxis& axis);

}  // namespace AxisDialogs
