// The rules of the grid window and its options dialogs, without their windows: the number box of the
// layer, segment or branch shown, the views and their export names, the plan-view options ("Plan View
// Options"), the width colour range ("Width Color Range") and the branch angles ("Branch
// Coordinates").
//
// Numbers the user types into the options are read whole: a box whose text is no number is refused
// with a message naming the box, never taken as 0, and the plan layer must be a layer of the grid
// shown, since it picks the widths the plan is drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

namespace PlanView {

// ---- The window ------------------------------------------------------------------------------------------

enum class GridView : int16_t { Plan = 0, Sections = 1, Profile = 2 };

// The view a stored `GridOption` opens: 0 and 1 as they are, any other value the profile.
GridView ViewOfGridOption(int16_t gridOption);

// The view's caption ("Plan View", "Segment Sections", "Longitudinal Profile") and the caption of the
// frame of its number box ("Layer", "Segment", "Branch").
std::string_view ViewCaption(GridView view);
std::string_view NumberFrameCaption(GridView view);

// Enter (or any key) in the number box: the text as it stood is checked against the scroll bar's range.
struct NumberBoxCheck {
    enum class Kind {
        Accepted,  // `value` becomes the scroll value
        TooLarge,  // message, the box shows the maximum
        TooSmall,  // 0 or below, or no number: message, the box shows the minimum
        Empty,     // nothing
    };
    Kind kind = Kind::Empty;
    int value = 0;        // the scroll value to take (the maximum or minimum after a refusal)
    std::string message;  // empty when accepted
};
inline constexpr std::string_view kSelectionTooLarge = "Bad selection!  Greater than the maximum used.";
inline constexpr std::string_view kSelectionTooSmall = "Bad selection!  The selection can't be < 1.";
NumberBoxCheck CheckNumberBox(std::string_view text, int minimum, int maximum);

// The base name an image or metafile export of the view proposes: "Grid_Plan", "Grid_Segment" and the
// segment box's text, "Grid_LongProfile_Br" and the branch number.
std::string GridExportBase(GridView view, std::string_view segmentText, int branch);

// ---- "Plan View Options" -----------------------------------------------------------------------------------

struct PlanOptionsForm {
    // The boxes as typed.
    std::string width, layer, exaggeration, branchGap, easting, northing;
    int16_t format = 1;    // 0 "Normal View", 1 "Simple Angle View", 2 "Line View"
    int32_t labelling = 0;  // 0 "No Labeling", 1 "Label Ends", 2 "Label All"
    bool varies = false;    // "Varies by bathymetry" (else "Fixed")
    bool colors = false;    // "Show Colors"
    bool branchIDs = false;  // "Branch ID's"
};

struct PlanOptionsValues {
    float SegFixed = 2000;
    int16_t PlanLayer = 2;
    double SegWid_Exag = 1;
    float BranchOffset = 0;
    double WorldX = 0, WorldY = 0;
    int16_t PVOption = 1;
    int32_t SegLab = 0;
    bool SegWid_Var = false;
    bool bColorCells = false;
    bool ShowBranchIDs = false;
};

// The dialog's boxes for the values (numbers in their shortest form).
PlanOptionsForm PlanOptionsFormOf(const PlanOptionsValues& values);

// Which controls are enabled.
struct PlanOptionsEnabled {
    bool width = true, layer = true, exaggeration = true, angles = false, colors = true;
};
// As the dialog opens.
PlanOptionsEnabled PlanOptionsOpened(const PlanOptionsForm& form);
// "Fixed" or "Varies by bathymetry" chosen: the width box for a fixed width, the layer and the
// exaggeration for widths by bathymetry.
void WidthsChosen(PlanOptionsEnabled& enabled, bool varies);
// A format chosen: "Angles" only for the simple angle view; colours, layer and exaggeration unless it
// is the line view.
void FormatChosen(PlanOptionsEnabled& enabled, int16_t format);

// The warning of the layer box while it is typed: "Must be less than " and the layer count when the
// text is a number above it; empty otherwise.
std::string LayerBoxWarning(std::string_view text, int layerCount);

// OK: the values of the boxes, or the refusal naming the first box in error (a text that is no number;
// a layer outside 1 .. layerCount).
Loaded<PlanOptionsValues> AcceptPlanOptions(const PlanOptionsForm& form, int layerCount);

// ---- "Width Color Range" ---------------------------------------------------------------------------------

struct WidthRangeForm {
    std::string maximum, minimum, interval, label;
    bool automatic = false;  // "Automatic Labeling"
};
struct WidthRangeValues {
    double MaxValue = 0, MinValue = 0, Interval = 0;
    std::string AxisLabel;
    bool automatic = false;
};
// The refusal of OK, with the box that gets the focus (0 maximum, 1 minimum, 2 interval).
struct WidthRangeRefusal {
    std::string message;
    int box = 0;
};
inline constexpr std::string_view kInvalidNumber = "Invalid entry.  Please enter a number.";
inline constexpr std::string_view kInvalidInterval = "Invalid entry.  Please enter a number > 0.";
inline constexpr std::string_view kBadIntervalRatio = "Invalid Interval value.  Please re-enter value.";

WidthRangeForm WidthRangeFormOf(const WidthRangeValues& values);
// OK: the values to store (with "Automatic Labeling" only the flag and the label change), or the refusal.
std::optional<WidthRangeRefusal> AcceptWidthRange(const WidthRangeForm& form, const WidthRangeValues& current,
                                                  WidthRangeValues& accepted);

// ---- "Branch Coordinates" ----------------------------------------------------------------------------------

// The rows of the grid: "Branch " and the number, and the slot's entry of the branch (-99999 when unset).
struct BranchAngleRow {
    std::string branch, angle;
};
std::vector<BranchAngleRow> BranchAngleRows(const std::vector<float>& slotAngles, int branchCount);
// OK: the numbers of the angle cells into the slot's entries of branches 1 .. the rows' count (a cell
// that is no number gives 0); the table grows when shorter.
void AcceptBranchAngles(const std::vector<std::string>& angleTexts, std::vector<float>& slotAngles);

}  // namespace PlanView
