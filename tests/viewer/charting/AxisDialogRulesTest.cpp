// The value-axis dialogs' rules, without a window: opening, the logarithmic switch, the unit
// conversion and OK.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "AxisDialogRules.h"

using namespace AxisDialogs;

namespace {

ValueAxis Linear(double min, double max, double major, double minor) {
    ValueAxis a;
    a.MinValue = min;
    a.MaxValue = max;
    a.MajorInc = major;
    a.MinorInc = minor;
    a.LabelDecimals = kAutomaticDecimals;
    a.ConvSlope = 1;
    a.Title.Caption = "Elevation (m)";
    a.Title.TextFont = "Arial";
    a.Title.TextSize = 10;
    a.Label.TextFont = "Arial";
    a.Label.TextSize = 8;
    return a;
}

// The boxes of an axis, OK pressed on them unchanged.
std::optional<Refusal> OkUnchanged(ValueAxis& axis) {
    const AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
    return AcceptAxisOptions(form, axis);
}

}  // namespace

TEST(AxisDialogRules, Captions) {
    EXPECT_EQ(AxisOptionsCaption(0), "Secondary X Axis Labeling Options");
    EXPECT_EQ(AxisOptionsCaption(2), "Main Y Axis Labeling Options");
    EXPECT_EQ(AxisOptionsCaption(5), "Reference Axis Labeling Options");
    EXPECT_EQ(AxisOptionsCaption(7), "Axis Labeling Options");
    EXPECT_EQ(AxisScaleCaption(4), "Rainfall Axis Labeling Options");
    EXPECT_EQ(AxisScaleCaption(0), "Axis Labeling Options");
    EXPECT_EQ(AxisScaleCaption(5), "Axis Labeling Options");
}

TEST(AxisDialogRules, OpeningShowsTheLargerBoundAsMax) {
    ValueAxis reversed = Linear(0, 100, -10, 0);  // stored reversed below
    std::swap(reversed.MinValue, reversed.MaxValue);
    reversed.Title.TextSize = 0;
    reversed.Label.TextFont = "Ar";
    reversed.MainLine.LineThickness = 0;
    const AxisOptionsForm f = OpenAxisOptions(reversed, "DejaVu Sans");
    EXPECT_TRUE(f.chkReverse);
    EXPECT_EQ(f.txtScaling[0], "100");
    EXPECT_EQ(f.txtScaling[1], "0");
    EXPECT_EQ(f.txtScaling[2], "10");  // shown as absolute values
    EXPECT_EQ(f.txtScaling[3], "10");  // a minor step of 0 opens as the major one
    EXPECT_EQ(reversed.MinorInc, -10);
    EXPECT_EQ(reversed.Title.TextSize, 10);  // font repairs go into the record
    EXPECT_EQ(reversed.Label.TextFont, "DejaVu Sans");
    EXPECT_EQ(reversed.MainLine.LineThickness, 0.02f);
    EXPECT_FALSE(f.precisionManual);
    EXPECT_EQ(f.txtPrecision, "");

    ValueAxis noMajor = Linear(0, 50, 0, 2.5);
    const AxisOptionsForm g = OpenAxisOptions(noMajor, "Arial");
    EXPECT_EQ(noMajor.MajorInc, 5);  // a tenth of the range
    EXPECT_TRUE(g.chkAutoInc[0]);
    EXPECT_TRUE(g.chkAutoInc[1]);
    ValueAxis ownSteps = Linear(0, 50, 8, 1);
    const AxisOptionsForm h = OpenAxisOptions(ownSteps, "Arial");
    EXPECT_FALSE(h.chkAutoInc[0]);
    EXPECT_FALSE(h.chkAutoInc[1]);

    ValueAxis log = Linear(0, 50, 5, 1);
    log.LogAxis = true;
    log.LogMax = 1000;
    log.LogMin = 0.1f;
    const AxisOptionsForm l = OpenAxisOptions(log, "Arial");
    EXPECT_EQ(l.txtScaling[0], "1000");
    EXPECT_EQ(l.txtScaling[1], "0.1");
    EXPECT_FALSE(l.stepsShown);
}

TEST(AxisDialogRules, LogarithmicSwitchGoesOutToDecades) {
    struct Case {
        const char* max;
        const char* min;
        const char* newMax;
        const char* newMin;
    };
    const Case cases[] = {
        {"1000", "5", "1000", "1"}, {"200", "2", "1000", "0.1"}, {"500", "0", "10000", "1"},
        {"0.5", "-3", "10", "1"},   {"0.05", "0", "1", "0.001"}, {"lots", "2", "lots", "0.1"},
    };
    for (const Case& c : cases) {
        ValueAxis axis = Linear(0, 1, 0.1, 0.05);
        AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
        form.txtScaling[0] = c.max;
        form.txtScaling[1] = c.min;
        SwitchLogarithmic(form, axis, true);
        EXPECT_EQ(form.txtScaling[0], c.newMax) << c.max;
        EXPECT_EQ(form.txtScaling[1], c.newMin) << c.min;
        EXPECT_FALSE(form.stepsShown);
    }
    // Back off: the log bounds are kept, the linear ones shown again.
    ValueAxis axis = Linear(0, 1, 0.1, 0.05);
    AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
    form.txtScaling[0] = "40";
    SwitchLogarithmic(form, axis, true);
    EXPECT_EQ(axis.MaxValue, 40);
    form.txtScaling[1] = "0.01";
    SwitchLogarithmic(form, axis, false);
    EXPECT_EQ(axis.LogMax, 1000);  // 40 went out to the decade above
    EXPECT_EQ(axis.LogMin, 0.01f);
    EXPECT_EQ(form.txtScaling[0], "40");
    EXPECT_TRUE(form.stepsShown);
}

TEST(AxisDialogRules, OkStoresTheBoxes) {
    // A reversed axis stays reversed, with negative steps.
    ValueAxis reversed = Linear(100, 0, -10, -5);
    ASSERT_FALSE(OkUnchanged(reversed));
    EXPECT_EQ(reversed.MaxValue, 0);
    EXPECT_EQ(reversed.MinValue, 100);
    EXPECT_EQ(reversed.MajorInc, -10);
    EXPECT_EQ(reversed.MinorInc, -5);
    EXPECT_TRUE(reversed.RangeSet);

    // Automatic scaling neither validates the steps nor reverses; ticked Auto boxes still compute.
    ValueAxis automatic = Linear(100, 0, -10, -5);
    automatic.Auto = true;
    AxisOptionsForm form = OpenAxisOptions(automatic, "Arial");
    form.chkAutoInc = {true, true};
    ASSERT_FALSE(AcceptAxisOptions(form, automatic));
    EXPECT_EQ(automatic.MaxValue, 100);
    EXPECT_EQ(automatic.MajorInc, 10);
    EXPECT_EQ(automatic.MinorInc, 5);

    // Equal steps become a tenth and a twentieth of the range.
    ValueAxis equal = Linear(0, 40, 8, 1);
    form = OpenAxisOptions(equal, "Arial");
    form.txtScaling[3] = "8";
    ASSERT_FALSE(AcceptAxisOptions(form, equal));
    EXPECT_EQ(equal.MajorInc, 4);
    EXPECT_EQ(equal.MinorInc, 2);

    // Precision and scaling: clamped to what an axis can use.
    ValueAxis typed = Linear(0, 40, 8, 1);
    form = OpenAxisOptions(typed, "Arial");
    form.precisionManual = true;
    form.txtPrecision = "25";
    form.txtLabelScaling = "-99";
    form.txtScaling[0] = "1e60";
    form.txtScaling[2] = "0.000001";
    ASSERT_FALSE(AcceptAxisOptions(form, typed));
    EXPECT_EQ(typed.LabelDecimals, kMaxLabelDecimals);
    EXPECT_EQ(typed.ScaleFactor, -kMaxScaleFactor);
    EXPECT_EQ(typed.MaxValue, double{FLT_MAX});
    EXPECT_DOUBLE_EQ(typed.MajorInc, typed.MaxValue / 1000);  // at most 1000 intervals
}

TEST(AxisDialogRules, OkRefusesNamingTheBox) {
    struct Case {
        const char* name;
        int box;  // the form field changed
        const char* text;
        Box refused;
        const char* message;
    };
    const Case cases[] = {
        {"max", 0, "top", Box::Max, "Invalid entry.  Please enter a number.\n(Max:)"},
        {"min", 1, "", Box::Min, "Invalid entry.  Please enter a number.\n(Min:)"},
        {"interval", 2, "50", Box::Major, "Invalid Interval value.  Please re-enter value.\n(Major:)"},
        {"precision", 4, "two", Box::Precision, "Bad precision number!  Try again.\n(Label Precision)"},
        {"scaling", 5, "x", Box::Scaling, "Bad scaling factor!  Try again.\n(Label Scaling)"},
    };
    for (const Case& c : cases) {
        ValueAxis axis = Linear(0, 40, 8, 1);
        AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
        if (c.box < 4) form.txtScaling[static_cast<size_t>(c.box)] = c.text;
        if (c.box == 4) {
            form.precisionManual = true;
            form.txtPrecision = c.text;
        }
        if (c.box == 5) form.txtLabelScaling = c.text;
        const std::optional<Refusal> r = AcceptAxisOptions(form, axis);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->box, c.refused) << c.name;
        EXPECT_EQ(r->message, c.message) << c.name;
    }
}

TEST(AxisDialogRules, SpinnersAndFontRepairs) {
    EXPECT_EQ(PrecisionSpin("0", false), " 0");
    EXPECT_EQ(PrecisionSpin("2", true), " 3");
    EXPECT_EQ(ScalingSpin("x", false), "-1");
    EXPECT_EQ(ScalingSpin("2.6", true), " 4");
    TextStyle style;
    style.TextSize = 1;
    style.TextFont = " X ";
    RepairSampleFont(style, "Arial");
    EXPECT_EQ(style.TextSize, 10);
    EXPECT_EQ(style.TextFont, "Arial");
}

TEST(AxisDialogRules, ScaleConvertsBetweenModelAndDisplayUnits) {
    ValueAxis axis = Linear(0, 100, 20, 0);
    axis.ConvOffset = 5;
    axis.ConvSlope = 2;
    AxisScaleForm form = OpenAxisScale(axis);
    EXPECT_EQ(axis.MinorInc, 20);
    EXPECT_EQ(form.dataMax, "100");
    // The offset shifts only the bounds.
    EXPECT_EQ(form.display, (std::array<std::string, 4>{"205", "5", "40", "40"}));
    form.display[0] = "405";
    ASSERT_FALSE(DisplayBoxLeft(form, 0));
    EXPECT_EQ(form.model[0], "200");
    form.model[2] = "25";
    ASSERT_FALSE(ModelBoxLeft(form, 2));
    EXPECT_EQ(form.display[2], "50");
    form.model[3] = "five";
    EXPECT_EQ(ModelBoxLeft(form, 3)->message, "Bad value!  Try again\n(Model Units Minor:)");
    form.model[3] = "5";
    form.txtOffset = "?";
    EXPECT_EQ(ConversionBoxLeft(form, false)->box, Box::Offset);
    form.txtOffset = "5";
    form.txtSlope = "0";
    ASSERT_FALSE(ConversionBoxLeft(form, true));
    form.display[1] = "7";
    ASSERT_FALSE(DisplayBoxLeft(form, 1));  // a slope of 0 converts nothing back
    EXPECT_EQ(form.model[1], "0");
}

TEST(AxisDialogRules, ScaleOk) {
    struct Case {
        const char* slope;
        bool accepted;
    };
    for (const Case c : {Case{"0.0000005", false}, Case{"0.000001", true}, Case{"-0.0000009", false}}) {
        ValueAxis axis = Linear(0, 100, 20, 10);
        AxisScaleForm form = OpenAxisScale(axis);
        form.txtSlope = c.slope;
        const std::optional<Refusal> r = AcceptAxisScale(form, axis);
        EXPECT_EQ(!r, c.accepted) << c.slope;
        if (r) {
            EXPECT_EQ(r->message, "Can't enter a zero.  Try again.\n(Slope:)");
        }
    }
    // Reverse Direction swaps and negates, and clears Auto even when it was ticked; with Auto the
    // model boxes are not read.
    ValueAxis axis = Linear(0, 100, 20, 10);
    AxisScaleForm form = OpenAxisScale(axis);
    form.Check3D1 = true;
    form.chkReverse = true;
    form.model[0] = "500";
    ASSERT_FALSE(AcceptAxisScale(form, axis));
    EXPECT_FALSE(axis.Auto);
    EXPECT_EQ(axis.MaxValue, 0);
    EXPECT_EQ(axis.MinValue, 100);
    EXPECT_EQ(axis.MajorInc, -20);
    EXPECT_EQ(axis.MinorInc, -10);

    ValueAxis zero = Linear(0, 100, 20, 10);
    form = OpenAxisScale(zero);
    form.model[2] = "0";
    EXPECT_EQ(AcceptAxisScale(form, zero)->message, "Invalid Scaling!  Try Again");
    form.model[2] = "abc";
    EXPECT_EQ(AcceptAxisScale(form, zero)->box, Box::Major);

    ValueAxis fonts = Linear(0, 100, 20, 10);
    TitleFontChosen(fonts, "Arial", 10, true);
    EXPECT_EQ(fonts.Title.TextSize, 10);
    EXPECT_TRUE(fonts.Title.TextBold);
    EXPECT_EQ(fonts.Label.TextSize, 8);
    EXPECT_FALSE(fonts.Label.TextBold);
    EXPECT_EQ(fonts.Label.TextFont, "Arial");
}

// Numbers typed beyond single precision are kept at its largest finite value, never as an infinity:
// the range, the steps drawn from it and the conversion stay usable; a slope too small for single
// precision is a zero slope.
TEST(AxisDialogRules, ScaleOkClampsTypedNumbersToWhatTheAxisKeeps) {
    struct Case {
        const char* max;
        const char* min;
        const char* major;
        const char* offset;
        const char* slope;
        bool reverse;
        double wantMax, wantMin;
        float wantOffset, wantSlope;
    };
    const Case cases[] = {
        {"1e60", "-1e60", "1e59", "0", "1", false, FLT_MAX, -FLT_MAX, 0, 1},
        {"1e39", "0", "1e38", "-1e40", "1e39", false, FLT_MAX, 0, -FLT_MAX, FLT_MAX},
        {"100", "-1e300", "1e300", "1e50", "-1e50", true, -FLT_MAX, 100, FLT_MAX, -FLT_MAX},
    };
    for (const Case& c : cases) {
        ValueAxis axis = Linear(0, 100, 20, 10);
        AxisScaleForm form = OpenAxisScale(axis);
        form.model[0] = c.max;
        form.model[1] = c.min;
        form.model[2] = c.major;
        form.txtOffset = c.offset;
        form.txtSlope = c.slope;
        form.chkReverse = c.reverse;
        ASSERT_FALSE(AcceptAxisScale(form, axis)) << c.max;
        EXPECT_EQ(axis.MaxValue, c.wantMax) << c.max;
        EXPECT_EQ(axis.MinValue, c.wantMin) << c.max;
        EXPECT_EQ(axis.ConvOffset, c.wantOffset) << c.max;
        EXPECT_EQ(axis.ConvSlope, c.wantSlope) << c.max;
        EXPECT_TRUE(std::isfinite(axis.MajorInc) && axis.MajorInc != 0) << c.max;
        EXPECT_LE(std::fabs(axis.MajorInc), double{FLT_MAX}) << c.max;
        EXPECT_TRUE(std::isfinite(axis.MinorInc)) << c.max;
    }
    ValueAxis axis = Linear(0, 100, 20, 10);
    AxisScaleForm form = OpenAxisScale(axis);
    form.txtSlope = "1e-50";
    const std::optional<Refusal> r = AcceptAxisScale(form, axis);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->box, Box::Slope);
    EXPECT_EQ(axis.ConvSlope, 1.0f);
}
