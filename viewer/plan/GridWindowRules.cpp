/*
 * Holds the rules behind the grid window's controls. It maps the stored grid option to a view with
 * its captions and export name, and checks the number box with a clamped fallback value. It also
 * carries the values of three dialogs to and from their box texts. Each dialog has a FormOf
 * routine that turns stored values into texts, enabling rules that follow the format and widths
 * choices, and an Accept routine that parses the texts and changes values only after every check
 * passes. Nothing here draws, and no state is kept between calls.
 */
#include "GridWindowRules.h"

#include <cmath>

#include "Formatting.h"
#include "IniStore.h"

namespace PlanView {

using General_Utilities::IsNumeric;
using General_Utilities::ShortestText;
using General_Utilities::TrimBlanks;
using General_Utilities::Val;

// Any option other than 0 or 1, including a negative one, gives the profile.
GridView ViewOfGridOption(int16_t gridOption) {
    if (gridOption == 0) return GridView::Plan;
    if (gridOption == 1) return GridView::Sections;
    return GridView::Profile;
}

std::string_view ViewCaption(GridView view) {
    // Profile breaks out to the return after the switch, so every path returns, including an enum
    // value outside the three cases.
    switch (view) {
        case GridView::Plan: return "Plan View";
        case GridView::Sections: return "Segment Sections";
        case GridView::Profile: break;
    }
    return "Longitudinal Profile";
}

std::string_view NumberFrameCaption(GridView view) {
    switch (view) {
        case GridView::Plan: return "Layer";
        case GridView::Sections: return "Segment";
        case GridView::Profile: break;
    }
    return "Branch";
}

NumberBoxCheck CheckNumberBox(std::string_view text, int minimum, int maximum) {
    NumberBoxCheck check;
    // Text that is not a number counts as 0 and falls through to the empty or too-small cases.
    const double v = IsNumeric(text) ? Val(text) : 0;
    if (v > 0) {
        // For example, with a range of 1 to 10: "12" is TooLarge with value 10; "3.5" rounds to 4
        // and is Accepted; "2.5" rounds to 2.
        if (v > maximum) {
            check.kind = NumberBoxCheck::Kind::TooLarge;
            check.value = maximum;
            check.message = kSelectionTooLarge;
            return check;
        }
        // A fraction takes the nearest whole number, which may still lie below the range.
        const double whole = General_Utilities::RoundHalfEven(v);
        if (whole >= minimum) {
            check.kind = NumberBoxCheck::Kind::Accepted;
            check.value = static_cast<int>(whole);
            return check;
        }
    }
    // Blank text, or text made only of blanks, is Empty, with the minimum and no message. Other
    // failing text, such as "0.4" (which rounds to 0) or "-2", is TooSmall.
    if (TrimBlanks(text).empty()) {
        check.kind = NumberBoxCheck::Kind::Empty;
        check.value = minimum;
        return check;
    }
    check.kind = NumberBoxCheck::Kind::TooSmall;
    check.value = minimum;
    check.message = kSelectionTooSmall;
    return check;
}

std::string GridExportBase(GridView view, std::string_view segmentText, int branch) {
    switch (view) {
        case GridView::Plan: return "Grid_Plan";
        // The section name uses the segment box's text as typed, not the rounded segment number.
        case GridView::Sections: return "Grid_Segment" + std::string(segmentText);
        case GridView::Profile: break;
    }
    return "Grid_LongProfile_Br" + std::to_string(branch);
}

// ---- "Plan View Options" -----------------------------------------------------------------------------------

PlanOptionsForm PlanOptionsFormOf(const PlanOptionsValues& v) {
    // Numbers become their shortest text, except the layer, which is a whole number.
    PlanOptionsForm f;
    f.width = ShortestText(v.SegFixed);
    f.layer = std::to_string(v.PlanLayer);
    f.exaggeration = ShortestText(v.SegWid_Exag);
    f.branchGap = ShortestText(v.BranchOffset);
    f.easting = ShortestText(v.WorldX);
    f.northing = ShortestText(v.WorldY);
    f.format = v.PVOption;
    f.labelling = v.SegLab;
    f.varies = v.SegWid_Var;
    f.colors = v.bColorCells;
    f.branchIDs = v.ShowBranchIDs;
    return f;
}

PlanOptionsEnabled PlanOptionsOpened(const PlanOptionsForm& form) {
    PlanOptionsEnabled e;
    // Format 2 (the code's `line`) disables layer, exaggeration and colours. Angles are enabled
    // only for format 1. Width is enabled only while widths do not vary.
    const bool line = form.format == 2;
    e.width = !form.varies;
    e.layer = e.exaggeration = !line;
    e.angles = form.format == 1;
    e.colors = !line;
    return e;
}

void WidthsChosen(PlanOptionsEnabled& e, bool varies) {
    // Here layer and exaggeration follow the widths choice alone, whatever the format.
    e.width = !varies;
    e.layer = e.exaggeration = varies;
}

void FormatChosen(PlanOptionsEnabled& e, int16_t format) {
    // The width box is left as it is. The format enables or disables angles, colours, layer and
    // exaggeration.
    e.angles = format == 1;
    e.colors = e.layer = e.exaggeration = format != 2;
}

std::string LayerBoxWarning(std::string_view text, int layerCount) {
    // The warning appears only for a number above layerCount. A number equal to it, or text that
    // is not a number, gives no warning.
    if (!IsNumeric(text) || !(Val(text) > layerCount)) return {};
    return "Must be less than " + std::to_string(layerCount);
}

namespace {

// The number of a box, or the refusal naming it.
bool Number(std::string_view text, std::string_view caption, double& value, Outcome& refusal) {
    // Once a box has failed, later boxes are not read, so the refusal names the first bad box in
    // the form's order.
    if (!refusal.IsOk()) return false;
    double v = 0;
    if (!General_Utilities::ParseValue(text, v)) {
        refusal = Outcome::Refused("\"" + std::string(caption) + "\" must be a number; \"" +
                                   std::string(TrimBlanks(text)) + "\" is none.");
        return false;
    }
    value = v;
    return true;
}

}  // namespace

Loaded<PlanOptionsValues> AcceptPlanOptions(const PlanOptionsForm& form, int layerCount) {
    Loaded<PlanOptionsValues> result;
    PlanOptionsValues& v = result.value;
    Outcome& refusal = result.outcome;
    double width = 0, layer = 0, exaggeration = 0, gap = 0, east = 0, north = 0;
    Number(form.width, "Width:", width, refusal);
    Number(form.layer, "Layer:", layer, refusal);
    Number(form.exaggeration, "Width Exageration:", exaggeration, refusal);
    Number(form.branchGap, "Branch Gap:", gap, refusal);
    Number(form.easting, "Easting:", east, refusal);
    Number(form.northing, "Northing:", north, refusal);
    // values is left untouched on any refusal.
    if (!refusal.IsOk()) return result;
    // The layer rounds half to even before the range test, so "2.5" is layer 2, and "0.4" is
    // refused as 0.
    const double whole = General_Utilities::RoundHalfEven(layer);
    if (!(whole >= 1 && whole <= layerCount)) {
        refusal = Outcome::Refused("\"Layer:\" must be a layer of the grid, 1 to " + std::to_string(layerCount) +
                                   ".");
        return result;
    }
    v.SegFixed = General_Utilities::ToSingle(width);
    v.PlanLayer = static_cast<int16_t>(whole);
    v.SegWid_Exag = General_Utilities::ToSingle(exaggeration);
    v.BranchOffset = General_Utilities::ToSingle(gap);
    // Easting and northing keep double precision. The other numbers are reduced to single
    // precision.
    v.WorldX = east;
    v.WorldY = north;
    v.SegWid_Var = form.varies;
    v.SegLab = form.labelling;
    v.PVOption = form.format;
    v.bColorCells = form.colors;
    v.ShowBranchIDs = form.branchIDs;
    return result;
}

// ---- "Width Color Range" ---------------------------------------------------------------------------------

WidthRangeForm WidthRangeFormOf(const WidthRangeValues& v) {
    return {ShortestText(v.MaxValue), ShortestText(v.MinValue), ShortestText(v.Interval), v.AxisLabel,
            v.automatic};
}

std::optional<WidthRangeRefusal> AcceptWidthRange(const WidthRangeForm& form, const WidthRangeValues& current,
                                                  WidthRangeValues& accepted) {
    // The number in each refusal marks the failing box: 0 for the maximum, 1 for the minimum, 2
    // for the interval. An interval of 0 is refused before any division.
    if (!IsNumeric(form.maximum)) return WidthRangeRefusal{std::string(kInvalidNumber), 0};
    if (!IsNumeric(form.minimum)) return WidthRangeRefusal{std::string(kInvalidNumber), 1};
    if (!IsNumeric(form.interval) || Val(form.interval) == 0)
        return WidthRangeRefusal{std::string(kInvalidInterval), 2};
    accepted = current;
    accepted.automatic = form.automatic;
    // In automatic mode only the flag and the label are taken. The numbers stay as they were in
    // current.
    if (form.automatic) {
        accepted.AxisLabel = form.label;
        return std::nullopt;
    }
    const float max = General_Utilities::ToSingle(Val(form.maximum));
    const float min = General_Utilities::ToSingle(Val(form.minimum));
    const float interval = General_Utilities::ToSingle(Val(form.interval));
    const float ratio = (max - min) / interval;
    // For example, max 10, min 0 and interval 2 give 5, which is accepted. Max 10, min 9 and
    // interval 2 give 0.5, which is refused. A negative ratio or a NaN fails the negated test as
    // well. accepted is reset to current before the refusal.
    if (!(ratio >= 1.0f)) {
        accepted = current;
        return WidthRangeRefusal{std::string(kBadIntervalRatio), 2};
    }
    accepted.MaxValue = max;
    accepted.MinValue = min;
    accepted.Interval = interval;
    accepted.AxisLabel = form.label;
    return std::nullopt;
}

// ---- "Branch Coordinates" ----------------------------------------------------------------------------------

std::vector<BranchAngleRow> BranchAngleRows(const std::vector<float>& slotAngles, int branchCount) {
    std::vector<BranchAngleRow> rows;
    for (int i = 1; i <= branchCount; ++i) {
        // Slots are indexed from 1. A branch without a slot shows -99999.
        const float a = static_cast<size_t>(i) < slotAngles.size() ? slotAngles[static_cast<size_t>(i)] : -99999.0f;
        rows.push_back({"Branch " + std::to_string(i), ShortestText(a)});
    }
    return rows;
}

void AcceptBranchAngles(const std::vector<std::string>& angleTexts, std::vector<float>& slotAngles) {
    // The vector is grown, with -99999 in the new slots, to hold one slot per text after the
    // unused slot 0. Text i goes to slot i + 1.
    if (slotAngles.size() < angleTexts.size() + 1) slotAngles.resize(angleTexts.size() + 1, -99999.0f);
    for (size_t i = 0; i < angleTexts.size(); ++i) slotAngles[i + 1] = General_Utilities::ValIfNumeric(angleTexts[i]);
}

}  // namespace PlanView
