// The grid window's rules without its windows: the view a stored option opens, the number box's
// checks, the export names, and the rules of "Plan View Options", "Width Color Range" and "Branch
// Coordinates".
#include <gtest/gtest.h>

#include "Formatting.h"
#include "GridWindowRules.h"

using namespace PlanView;
using Kind = NumberBoxCheck::Kind;

namespace {

// Stored option 0 opens the plan and 1 the sections; every other value, negative or far out of
// range included, falls through to the profile.
TEST(GridWindowRules, ViewOfTheStoredOption) {
    EXPECT_EQ(ViewOfGridOption(0), GridView::Plan);
    EXPECT_EQ(ViewOfGridOption(1), GridView::Sections);
    for (int16_t other : {2, 3, -1, 200}) EXPECT_EQ(ViewOfGridOption(other), GridView::Profile) << other;
    EXPECT_EQ(ViewCaption(GridView::Sections), "Segment Sections");
    EXPECT_EQ(NumberFrameCaption(GridView::Profile), "Branch");
}

// Each case gives the box's text, its bounds and the kind and value expected; a refused text
// reports the bound it broke as its value, and an empty or unreadable one reports the minimum.
TEST(GridWindowRules, NumberBox) {
    struct Case {
        const char* text;
        int min, max;
        Kind kind;
        // Fractions round half to even, so "2.6" gives 3 and "2.5" gives 2, while "0.4" rounds to
        // 0 and is then too small for a minimum of 1; surrounding spaces are ignored.
        int value;
    } cases[] = {
        {"5", 1, 10, Kind::Accepted, 5},   {"10", 1, 10, Kind::Accepted, 10}, {"11", 1, 10, Kind::TooLarge, 10},
        {"0", 1, 10, Kind::TooSmall, 1},   {"0", 0, 10, Kind::TooSmall, 0},   {"-3", 1, 10, Kind::TooSmall, 1},
        {"abc", 1, 10, Kind::TooSmall, 1}, {"5a", 1, 10, Kind::TooSmall, 1},  {"", 1, 10, Kind::Empty, 1},
        {"2.6", 1, 10, Kind::Accepted, 3}, {"2.5", 1, 10, Kind::Accepted, 2}, {"0.4", 1, 10, Kind::TooSmall, 1},
        {" 7 ", 1, 10, Kind::Accepted, 7},
    };
    for (const Case& c : cases) {
        const NumberBoxCheck check = CheckNumberBox(c.text, c.min, c.max);
        EXPECT_EQ(check.kind, c.kind) << c.text;
        EXPECT_EQ(check.value, c.value) << c.text;
        // Only the two out-of-range kinds carry a message; an accepted or empty box has none.
        const std::string_view message = c.kind == Kind::TooLarge   ? kSelectionTooLarge
                                         : c.kind == Kind::TooSmall ? kSelectionTooSmall
                                                                    : "";
        EXPECT_EQ(check.message, message) << c.text;
    }
}

// The plan's name ignores both the text and the branch, the sections' name keeps the box's text as
// typed, leading zeros included, and the profile's name uses only the branch number.
TEST(GridWindowRules, ExportNames) {
    EXPECT_EQ(GridExportBase(GridView::Plan, "3", 1), "Grid_Plan");
    EXPECT_EQ(GridExportBase(GridView::Sections, "012", 1), "Grid_Segment012");
    EXPECT_EQ(GridExportBase(GridView::Profile, "x", 3), "Grid_LongProfile_Br3");
}

// Every field differs from a default, and the coordinates carry fractions, so the round trip below
// checks that each one survives being shown as text and read back.
PlanOptionsValues SomeOptions() {
    PlanOptionsValues v;
    v.SegFixed = 1500;
    v.PlanLayer = 4;
    v.SegWid_Exag = 2.5;
    v.BranchOffset = 30;
    v.WorldX = 512345.25;
    v.WorldY = 4123456.5;
    v.PVOption = 0;
    v.SegLab = 2;
    v.SegWid_Var = true;
    v.bColorCells = true;
    v.ShowBranchIDs = true;
    return v;
}

// Each row maps the format and the varying-width choice to the five enabled flags, in the order of
// PlanOptionsEnabled's members: width, layer, exaggeration, angles and colours.
TEST(PlanOptions, EnabledControls) {
    struct Case {
        int16_t format;
        bool varies;
        PlanOptionsEnabled opened;
    } cases[] = {
        {0, false, {true, true, true, false, true}},
        {1, false, {true, true, true, true, true}},
        {2, false, {true, false, false, false, false}},
        {2, true, {false, false, false, false, false}},
        {1, true, {false, true, true, true, true}},
    };
    // Format 2 leaves only the width box on, and varying widths then turn that off too; format 0
    // differs from format 1 only in angles.
    for (const Case& c : cases) {
        PlanOptionsForm form;
        form.format = c.format;
        form.varies = c.varies;
        const PlanOptionsEnabled e = PlanOptionsOpened(form);
        EXPECT_EQ(e.width, c.opened.width) << c.format << c.varies;
        EXPECT_EQ(e.layer, c.opened.layer) << c.format << c.varies;
        EXPECT_EQ(e.exaggeration, c.opened.exaggeration) << c.format << c.varies;
        EXPECT_EQ(e.angles, c.opened.angles) << c.format << c.varies;
        EXPECT_EQ(e.colors, c.opened.colors) << c.format << c.varies;
    }
    // The handlers change the flags in place: choosing varying widths swaps the fixed width box
    // for the layer and exaggeration boxes, and format 2 or 1 turns the four format-dependent
    // boxes off or on together.
    PlanOptionsEnabled e;
    WidthsChosen(e, false);
    EXPECT_TRUE(e.width);
    EXPECT_FALSE(e.layer || e.exaggeration);
    WidthsChosen(e, true);
    EXPECT_FALSE(e.width);
    EXPECT_TRUE(e.layer && e.exaggeration);
    FormatChosen(e, 2);
    EXPECT_FALSE(e.layer || e.exaggeration || e.colors || e.angles);
    FormatChosen(e, 1);
    EXPECT_TRUE(e.layer && e.exaggeration && e.colors && e.angles);
}

TEST(PlanOptions, LayerWarningWhileTyping) {
    // Only a layer above the maximum warns; the maximum itself, empty text, non-numbers and
    // negative numbers stay quiet while typing.
    EXPECT_EQ(LayerBoxWarning("12", 10), "Must be less than 10");
    for (const char* quiet : {"10", "1", "", "x", "-4"}) EXPECT_EQ(LayerBoxWarning(quiet, 10), "") << quiet;
}

// The values are turned into the dialog's texts and accepted against 10 layers, and each field
// must come back equal.
TEST(PlanOptions, AcceptedValuesReadBackWhatTheDialogShowed) {
    const PlanOptionsValues v = SomeOptions();
    const Loaded<PlanOptionsValues> back = AcceptPlanOptions(PlanOptionsFormOf(v), 10);
    ASSERT_TRUE(back) << back.outcome.Message();
    EXPECT_EQ(back.value.SegFixed, v.SegFixed);
    EXPECT_EQ(back.value.PlanLayer, v.PlanLayer);
    EXPECT_EQ(back.value.SegWid_Exag, v.SegWid_Exag);
    EXPECT_EQ(back.value.BranchOffset, v.BranchOffset);
    EXPECT_EQ(back.value.WorldX, v.WorldX);
    EXPECT_EQ(back.value.WorldY, v.WorldY);
    EXPECT_EQ(back.value.PVOption, v.PVOption);
    EXPECT_EQ(back.value.SegLab, v.SegLab);
    EXPECT_EQ(back.value.SegWid_Var, v.SegWid_Var);
    EXPECT_EQ(back.value.bColorCells, v.bColorCells);
    EXPECT_EQ(back.value.ShowBranchIDs, v.ShowBranchIDs);
}

// A member pointer picks the one box to overwrite on an otherwise valid form; a refusal's message
// must quote that box's label.
TEST(PlanOptions, RefusedBoxesAreNamedAndNoLayerOutsideTheGrid) {
    struct Case {
        std::string PlanOptionsForm::*box;
        const char* text;
        const char* named;  // empty: accepted
        // The layer rounds half to even ("2.5" gives 2, "3.5" gives 4); 10 is accepted and 11
        // refused against 10 layers, as are 0, non-numbers and empty text.
        int16_t layer;
    } cases[] = {
        {&PlanOptionsForm::layer, "2.5", "", 2},     {&PlanOptionsForm::layer, "3.5", "", 4},
        {&PlanOptionsForm::layer, "10", "", 10},     {&PlanOptionsForm::layer, "11", "\"Layer:\"", 0},
        {&PlanOptionsForm::layer, "0", "\"Layer:\"", 0}, {&PlanOptionsForm::layer, "x", "\"Layer:\"", 0},
        {&PlanOptionsForm::layer, "", "\"Layer:\"", 0},  {&PlanOptionsForm::width, "wide", "\"Width:\"", 0},
        {&PlanOptionsForm::exaggeration, "1,5", "\"Width Exageration:\"", 0},
        {&PlanOptionsForm::branchGap, "-", "\"Branch Gap:\"", 0},
        {&PlanOptionsForm::easting, "12 E", "\"Easting:\"", 0},
        {&PlanOptionsForm::northing, "N", "\"Northing:\"", 0},
    };
    for (const Case& c : cases) {
        PlanOptionsForm form = PlanOptionsFormOf(SomeOptions());
        form.*c.box = c.text;
        const Loaded<PlanOptionsValues> accepted = AcceptPlanOptions(form, 10);
        if (std::string(c.named).empty()) {
            ASSERT_TRUE(accepted) << c.text << ": " << accepted.outcome.Message();
            EXPECT_EQ(accepted.value.PlanLayer, c.layer) << c.text;
        } else {
            EXPECT_FALSE(accepted) << c.text;
            EXPECT_NE(accepted.outcome.Message().find(c.named), std::string::npos) << accepted.outcome.Message();
        }
    }
}

TEST(WidthRange, OkRules) {
    // The current range is 80 down to 0 in steps of 4; it matters only for the automatic cases,
    // which keep its maximum and interval.
    const WidthRangeValues current{80, 0, 4, "Width  (m)", false};
    struct Case {
        const char *max, *min, *interval;
        bool automatic;
        std::string_view refusal;
        // The box index names the refused box: 0 for maximum, 1 for minimum and 2 for the
        // interval.
        int box;
    } cases[] = {
        {"10", "0", "10", false, "", 0},                 // ratio exactly 1
        {"10", "0", "11", false, kBadIntervalRatio, 2},  // below 1
        {"0", "10", "-5", false, "", 0},                 // a negative interval with the range falling
        {"10", "0", "-5", false, kBadIntervalRatio, 2},
        {"10", "0", "0", false, kInvalidInterval, 2},
        {"10", "0", "x", false, kInvalidInterval, 2},
        {"x", "0", "1", false, kInvalidNumber, 0},
        {"10", "", "1", false, kInvalidNumber, 1},
        {"x", "0", "1", true, kInvalidNumber, 0},  // automatic still needs numbers
        {"10", "0", "0", true, kInvalidInterval, 2},
        {"10", "0", "11", true, "", 0},  // automatic: the ratio is not looked at
    };
    for (const Case& c : cases) {
        WidthRangeValues accepted;
        const std::optional<WidthRangeRefusal> refused =
            AcceptWidthRange({c.max, c.min, c.interval, "Breite", c.automatic}, current, accepted);
        // An accepted form always takes the typed label and the automatic flag, while a manual one
        // also takes the typed numbers.
        if (c.refusal.empty()) {
            ASSERT_FALSE(refused) << c.max << " " << c.min << " " << c.interval << ": " << refused->message;
            EXPECT_EQ(accepted.AxisLabel, "Breite");
            EXPECT_EQ(accepted.automatic, c.automatic);
            // With "Automatic Labeling" the range stays as it was.
            EXPECT_EQ(accepted.MaxValue, c.automatic ? 80 : General_Utilities::Val(c.max));
            EXPECT_EQ(accepted.Interval, c.automatic ? 4 : General_Utilities::Val(c.interval));
        } else {
            ASSERT_TRUE(refused) << c.max << " " << c.min << " " << c.interval;
            EXPECT_EQ(refused->message, c.refusal);
            EXPECT_EQ(refused->box, c.box);
        }
    }
}

TEST(BranchAngles, RowsAndOk) {
    // The angles are indexed by branch number, so slot 0 is not shown and branch 3 lies beyond the
    // three-entry table; -99999 marks an unset angle.
    std::vector<float> slot = {-99999, 1.5708f, -99999};
    const std::vector<BranchAngleRow> rows = BranchAngleRows(slot, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].branch, "Branch 1");
    EXPECT_EQ(rows[2].branch, "Branch 3");
    EXPECT_EQ(rows[0].angle, "1.5708");
    EXPECT_EQ(rows[1].angle, "-99999");
    EXPECT_EQ(rows[2].angle, "-99999");  // beyond the table: unset
    // Empty or unreadable texts store 0, the slot grows to hold branch 3, and slot 0 keeps its
    // value.
    AcceptBranchAngles({"0.5", "", "east"}, slot);
    EXPECT_EQ(slot, (std::vector<float>{-99999, 0.5f, 0, 0}));
}

}  // namespace
