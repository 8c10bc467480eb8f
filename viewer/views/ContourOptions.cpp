/*
 * Converts stored contour settings to the text of the dialog's number boxes, and checks and parses
 * that text back. BoxesFor fills the boxes and collects load errors without stopping.
 * CheckLeavingBox and FillOnEnter react as the focus moves between boxes. ApplyBoxes checks every
 * box in a fixed order and returns either the first refusal or the settings with new levels,
 * intervals, spacing, sectors, power and grid. No state lives between calls; each function works
 * only from its arguments.
 */
#include "ContourOptions.h"

#include <cmath>

#include "Formatting.h"

using namespace General_Utilities;

namespace Contour_Module {

namespace {

// Added on its own line after every load error's reason.
constexpr const char* kLoadAdvice =
    "Bad Coutour Settings!  Try recovering by checking the coutour intervals and other parameters.";

// Callers that must refuse non-numbers test IsNumeric themselves; this only reads the number.
float Value(const std::string& text) {
    return ValIfNumeric(text);
}

// Whitespace-only text counts as blank, so a box holding spaces is still filled on entry.
bool Blank(const std::string& text) {
    return TrimBlanks(text).empty();
}

// The contour range rises when the maximum contour lies above the minimum.
bool Rising(const ContourBoxes& boxes) {
    return Value(boxes.MaxContour) > Value(boxes.MinContour);
}

// An interval box left: a number, and above 0 for a rising range.
std::optional<ContourRefusal> CheckInterval(const std::string& text, const std::string& name, ContourBox box,
                                            const ContourBoxes& boxes) {
    if (!IsNumeric(text))
        return ContourRefusal{"Bad " + name + " interval!  Please re-enter it.", "Interval Error", box};
    // A zero or negative interval passes here unless the range rises; ApplyBoxes refuses zero
    // later whatever the direction.
    if (Value(text) <= 0 && Rising(boxes))
        return ContourRefusal{"The " + name + " interval must be greater than zero.  Please re-enter it.",
                              "Interval Error", box};
    return std::nullopt;
}

// The title is left empty, so the message box uses the program's title.
ContourRefusal GridRefusal(ContourBox box) {
    return {"Number of grid points must be a number from " + std::to_string(kMinGridPoints) + " to " +
                std::to_string(kMaxGridPoints) + "!  Try Again",
            "", box};
}

}  // namespace

std::string BoxText(float value) {
    return ShortestText(value);
}

std::string RangeText(float value) {
    // Infinite or NaN values show as empty text rather than a spelled-out non-number.
    if (!std::isfinite(value)) return {};
    // For example, 123.456789 is shown as 123.46.
    return ShortestText(RoundSignificant(value, 5));
}

ContourBoxes BoxesFor(const ContourSettings& c, std::vector<std::string>& loadErrors) {
    const auto failed = [&loadErrors](const std::string& reason) {
        loadErrors.push_back("Error!  " + reason + "\n" + kLoadAdvice);
    };
    ContourBoxes boxes;
    // With no levels the two contour boxes stay empty, but the remaining boxes are still filled so
    // the dialog can open.
    if (c.Levels.empty()) {
        failed("There are no contour levels.");
    } else {
        boxes.MinContour = BoxText(c.Levels.front());
        boxes.MaxContour = BoxText(c.Levels.back());
    }
    boxes.MajorInterval = BoxText(c.MajorInterval);
    boxes.MinorInterval = BoxText(c.MinorInterval);
    boxes.LabelSpacing = BoxText(c.LabelSpacing);
    // An unknown option is only reported; no box shows the precision.
    if (c.LegendPrecisionOpt != 0 && c.LegendPrecisionOpt != 1)
        failed("The legend precision option " + std::to_string(c.LegendPrecisionOpt) +
               " is neither Float (0) nor Fixed (1).");
    boxes.Sectors = std::to_string(c.nSectors);
    boxes.Power = BoxText(c.InvPower);
    boxes.XGrid = std::to_string(c.nXGrid);
    boxes.YGrid = std::to_string(c.nYGrid);
    return boxes;
}

std::optional<ContourRefusal> CheckLeavingBox(ContourBox box, const ContourBoxes& boxes) {
    switch (box) {
        case ContourBox::MajorInterval:
            return CheckInterval(boxes.MajorInterval, "major", box, boxes);
        case ContourBox::MinorInterval:
            return CheckInterval(boxes.MinorInterval, "minor", box, boxes);
        case ContourBox::XGrid:
        case ContourBox::YGrid: {
            const std::string& text = box == ContourBox::XGrid ? boxes.XGrid : boxes.YGrid;
            // This lower bound is fixed at 3 here, while the upper bound below uses kMaxGridPoints
            // after rounding.
            if (!IsNumeric(text) || Value(text) < 3)
                return ContourRefusal{"Number of grid points must be a number > 2!  Try Again", "", box};
            // Half-even rounding comes first, so "3.5" counts as 4, the same count ApplyBoxes
            // would store.
            if (RoundHalfEven(Value(text)) > kMaxGridPoints) return GridRefusal(box);
            return std::nullopt;
        }
        case ContourBox::Sectors:
            if (!IsNumeric(boxes.Sectors) || Value(boxes.Sectors) < 2 || Value(boxes.Sectors) > kMaxSectors)
                return ContourRefusal{"Number of Sectors must be a number between 2 and 16!  Try Again", "",
                                      box};
            return std::nullopt;
        case ContourBox::Power:
            if (!IsNumeric(boxes.Power) || Value(boxes.Power) < 0.1f || Value(boxes.Power) > 6)
                return ContourRefusal{"Power must be a number between 0.1 and 6!  Try Again", "", box};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FillOnEnter(ContourBox box, const ContourBoxes& boxes) {
    // Min 0 and max 100 give "20". Min 100 and max 0 give "-20", the negative major interval a
    // falling range needs.
    if (box == ContourBox::MajorInterval && Blank(boxes.MajorInterval))
        return BoxText((Value(boxes.MaxContour) - Value(boxes.MinContour)) / 5);
    // The copied text makes the ratio exactly 1, which passes OK's integer-multiple check.
    if (box == ContourBox::MinorInterval && Blank(boxes.MinorInterval)) return boxes.MajorInterval;
    return std::nullopt;
}

std::variant<ContourSettings, ContourRefusal> ApplyBoxes(ContourSettings edited, const ContourBoxes& boxes) {
    // Focus goes to the minor box only when the major interval is numeric; if both are bad, the
    // major box gets it.
    if (!IsNumeric(boxes.MajorInterval) || !IsNumeric(boxes.MinorInterval))
        return ContourRefusal{
            "The major increment must be numeric!  Please re-enter the value.", "Increment Error",
            IsNumeric(boxes.MajorInterval) ? ContourBox::MinorInterval : ContourBox::MajorInterval};
    const float major = Value(boxes.MajorInterval), minor = Value(boxes.MinorInterval);
    const float minimum = Value(boxes.MinContour), maximum = Value(boxes.MaxContour);
    // Checked before the ratio below, so that division never divides by zero.
    if (major == 0 || minor == 0)
        return ContourRefusal{
            "The neither increment can be equal to ZERO.  Please re-enter one or both of these values.",
            "Increment Error", major == 0 ? ContourBox::MajorInterval : ContourBox::MinorInterval};
    // Only a rising range is compared; in a falling range both intervals are negative and this
    // order would reverse.
    if (maximum > minimum && minor > major)
        return ContourRefusal{
            "The major increment must be greater than or equal to the minor increment.  Please re-enter one "
            "or "
            "both of these values.",
            "Increment Error", ContourBox::MajorInterval};
    const double ratio = static_cast<double>(major) / minor;
    // The ratio passes when its floor, nudged by 1e-5, equals its value rounded to float. Major 1
    // and minor 0.1f give 9.99999985, whose floor is 10 and whose float is 10, so it is accepted.
    // Major 1 and minor 0.3 give 3.33…, with floor 3, so it is refused.
    if (std::floor(ratio + 0.00001) != static_cast<double>(static_cast<float>(ratio)))
        return ContourRefusal{
            "The major increment must be an integer multiple of the minor increment.  Please re-enter one or "
            "both "
            "of these values.",
            "Incremente Error", ContourBox::MajorInterval};
    // A falling range is entered with a negative major interval.
    if (minimum > maximum && major > 0)
        return ContourRefusal{
            "The maximum contour must be greater than or equal to the minimum contour.  Please re-enter one "
            "or "
            "both of these values.",
            "Contour Level Error", ContourBox::MaxContour};
    // The step's sign follows the range rather than the typed sign, so MakeLevels always walks
    // from minimum toward maximum.
    const float sign = minimum <= maximum ? 1.0f : -1.0f;
    std::vector<float> levels;
    // The span passed to MakeLevels is negative for a falling range; its failure message is shown
    // unchanged.
    if (const Outcome made = MakeLevels(levels, minimum, maximum - minimum, sign * std::fabs(minor)); !made)
        return ContourRefusal{made.Message(), "Increment Error", ContourBox::MinorInterval};
    // One level bounds no band and crosses no cell: the plot would show nothing.
    if (levels.size() < 2)
        return ContourRefusal{
            "The maximum contour must differ from the minimum contour by at least half the minor increment.  "
            "Please re-enter one or both of these values.",
            "Contour Level Error", ContourBox::MaxContour};
    const float spacing = Value(boxes.LabelSpacing);
    // The number is read before the IsNumeric test, but it is only used once that test has passed.
    if (!IsNumeric(boxes.LabelSpacing) || spacing < kMinLabelSpacing || spacing > kMaxLabelSpacing)
        return ContourRefusal{"The label spacing must be a number from " + ShortestText(kMinLabelSpacing) +
                                  " to " + ShortestText(kMaxLabelSpacing) + " inches.  Please re-enter it.",
                              "Label Spacing Error", ContourBox::LabelSpacing};
    if (!IsNumeric(boxes.Sectors))
        return ContourRefusal{" Bad quadrant value!  Must be between 1 and 16.", "", ContourBox::Sectors};
    const float sectors = Value(boxes.Sectors);
    if (sectors < kMinSectors || sectors > kMaxSectors)
        return ContourRefusal{" Out of range quadrants!  Must be between 1 and 16.", "", ContourBox::Sectors};
    const float power = Value(boxes.Power);
    // Written as !(power > 0) so that NaN is refused as well.
    if (!IsNumeric(boxes.Power) || !(power > 0) || power > kMaxInvPower)
        return ContourRefusal{
            "The inverse power must be a number greater than 0 and at most 16.  Please re-enter it.", "",
            ContourBox::Power};
    for (const ContourBox box : {ContourBox::XGrid, ContourBox::YGrid}) {
        const std::string& text = box == ContourBox::XGrid ? boxes.XGrid : boxes.YGrid;
        // Compared after the same half-even rounding used when the value is stored below.
        const double points = RoundHalfEven(Value(text));
        if (!IsNumeric(text) || points < kMinGridPoints || points > kMaxGridPoints) return GridRefusal(box);
    }

    // Nothing is written until every check has passed; edited is a by-value copy, so a refusal
    // never touches the caller's settings.
    edited.Levels = std::move(levels);
    // A typed -5 for a rising range is stored as 5, and a typed 5 for a falling range as -5.
    edited.MinorInterval = sign * std::fabs(minor);
    edited.MajorInterval = sign * std::fabs(major);
    edited.LabelSpacing = spacing;
    // Sectors and grid counts were bounded above by kMaxSectors and kMaxGridPoints before these
    // int16_t casts.
    edited.nSectors = static_cast<int16_t>(RoundHalfEven(sectors));
    edited.InvPower = power;
    edited.nXGrid = static_cast<int16_t>(RoundHalfEven(Value(boxes.XGrid)));
    edited.nYGrid = static_cast<int16_t>(RoundHalfEven(Value(boxes.YGrid)));
    return edited;
}

}  // namespace Contour_Module
