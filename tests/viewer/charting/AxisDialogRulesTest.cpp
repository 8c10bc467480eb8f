// The value-axis dialogs' rules, without a window: opening, the logarithmic switch, the unit
// conversion and OK.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "AxisDialogRules.h"

using namespace AxisDialogs;

namespace {

// Builds a linear axis record with automatic label decimals, a conversion slope of 1 and the title
// and label fonts filled in, so each test meets only the faults it sets up itself.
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
    // Opens the form on the record and accepts it straight away; an empty optional means OK went
    // through and the record now holds what the boxes showed.
    const AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
    return AcceptAxisOptions(form, axis);
}

}  // namespace

// The options caption names the axis for indexes 0, 2 and 5, and index 7 gets the plain caption;
// the scale caption names only index 4, with 0 and 5 falling back to the plain text.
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
    // Builds a record with Min 100, Max 0, a major step of -10 and a minor step of 0; the zero
    // title size, the short font name and the zero thickness check the repairs made on opening.
    ValueAxis reversed = Linear(0, 100, -10, 0);  // stored reversed below
    std::swap(reversed.MinValue, reversed.MaxValue);
    reversed.Title.TextSize = 0;
    reversed.Label.TextFont = "Ar";
    reversed.MainLine.LineThickness = 0;
    const AxisOptionsForm f = OpenAxisOptions(reversed, "DejaVu Sans");
    // Opening sees Min above Max, ticks Reverse and shows the larger bound, 100, in the Max box.
    EXPECT_TRUE(f.chkReverse);
    EXPECT_EQ(f.txtScaling[0], "100");
    EXPECT_EQ(f.txtScaling[1], "0");
    EXPECT_EQ(f.txtScaling[2], "10");  // shown as absolute values
    EXPECT_EQ(f.txtScaling[3], "10");  // a minor step of 0 opens as the major one
    // The zero minor step is replaced in the record by the major step, keeping its sign (-10),
    // while the box shows it as 10.
    EXPECT_EQ(reversed.MinorInc, -10);
    EXPECT_EQ(reversed.Title.TextSize, 10);  // font repairs go into the record
    EXPECT_EQ(reversed.Label.TextFont, "DejaVu Sans");
    EXPECT_EQ(reversed.MainLine.LineThickness, 0.02f);
    // Automatic label decimals open with the manual precision box unticked and its text empty.
    EXPECT_FALSE(f.precisionManual);
    EXPECT_EQ(f.txtPrecision, "");

    // A major step of 0 over 0..50 is written back into the record as 5, and both Auto boxes open
    // ticked; the own steps of 8 and 1 below open with both unticked.
    ValueAxis noMajor = Linear(0, 50, 0, 2.5);
    const AxisOptionsForm g = OpenAxisOptions(noMajor, "Arial");
    EXPECT_EQ(noMajor.MajorInc, 5);  // a tenth of the range
    EXPECT_TRUE(g.chkAutoInc[0]);
    EXPECT_TRUE(g.chkAutoInc[1]);
    ValueAxis ownSteps = Linear(0, 50, 8, 1);
    const AxisOptionsForm h = OpenAxisOptions(ownSteps, "Arial");
    EXPECT_FALSE(h.chkAutoInc[0]);
    EXPECT_FALSE(h.chkAutoInc[1]);

    // A logarithmic record shows LogMax and LogMin in the bound boxes, the single 0.1f as "0.1",
    // and hides the step boxes.
    ValueAxis log = Linear(0, 50, 5, 1);
    log.LogAxis = true;
    log.LogMax = 1000;
    log.LogMin = 0.1f;
    const AxisOptionsForm l = OpenAxisOptions(log, "Arial");
    EXPECT_EQ(l.txtScaling[0], "1000");
    EXPECT_EQ(l.txtScaling[1], "0.1");
    EXPECT_FALSE(l.stepsShown);
}

// Each case types two bounds and switches to logarithmic. A power of ten such as 1000 stays, 500
// goes out to 10000, and a minimum of 0 or below still comes out positive (0 beside 500 becomes
// 1). Text that is no number, such as "lots", is left as typed.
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

    // The limits themselves are kept as typed: a thousandth of the range, 20 decimals, scaling -20.
    ValueAxis limits = Linear(0, 40, 8, 1);
    form = OpenAxisOptions(limits, "Arial");
    form.txtScaling[2] = "0.04";
    form.txtScaling[3] = "0.02";
    form.precisionManual = true;
    form.txtPrecision = "20";
    form.txtLabelScaling = "-20";
    ASSERT_FALSE(AcceptAxisOptions(form, limits));
    // Comparing with double{0.04f} shows the step is stored at single precision.
    EXPECT_EQ(limits.MajorInc, double{0.04f});
    EXPECT_EQ(limits.LabelDecimals, 20);
    EXPECT_EQ(limits.ScaleFactor, -20);
}

// Values kept in single precision show as typed, not as the double nearest to the single.
TEST(AxisDialogRules, BoxesShowTheShortestSingleText) {
    // The float arguments widen to doubles with extra digits; the boxes still show the shortest
    // text that reads back as the same single.
    ValueAxis axis = Linear(6.6f, 18.7f, 1.4f, 0.7f);
    const AxisOptionsForm f = OpenAxisOptions(axis, "Arial");
    EXPECT_EQ(f.txtScaling[0], "18.7");
    EXPECT_EQ(f.txtScaling[1], "6.6");
    EXPECT_EQ(f.txtScaling[2], "1.4");
    EXPECT_EQ(f.txtScaling[3], "0.7");
    // The scale form shows the same text in its model and display boxes here, because Linear sets
    // a slope of 1.
    const AxisScaleForm g = OpenAxisScale(axis);
    EXPECT_EQ(g.model[0], "18.7");
    EXPECT_EQ(g.display[1], "6.6");
    EXPECT_EQ(BoxText(11.1f), "11.1");
    // Small numbers print in exponent form, and a number beyond the single range, such as 1e300,
    // prints from the double itself.
    EXPECT_EQ(BoxText(1e-5), "1E-05");
    EXPECT_EQ(BoxText(1e300), "1E+300");  // beyond the singles: the double's own text
}

// Each case changes one box of an otherwise valid 0..40 form. The refusal names that box, and its
// message ends with the box's label in parentheses. A major step of 0.039 gives about 1026
// intervals over 40 and is refused, and -4e38 lies beyond the single range.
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
        // Numbers an axis cannot use as typed are refused, not changed without a word.
        {"huge max", 0, "1e60", Box::Max,
         "The number is too large for an axis.  Please enter a smaller one.\n(Max:)"},
        {"huge min", 1, "-4e38", Box::Min,
         "The number is too large for an axis.  Please enter a smaller one.\n(Min:)"},
        {"fine major", 2, "0.039", Box::Major,
         "Too many intervals: an axis draws at most 1000.  Please enter a larger interval.\n(Major:)"},
        {"many decimals", 4, "21", Box::Precision,
         "The precision must be 0 to 20 decimals.  Try again.\n(Label Precision)"},
        {"negative decimals", 4, "-1", Box::Precision,
         "The precision must be 0 to 20 decimals.  Try again.\n(Label Precision)"},
        {"scaling too low", 5, "-21", Box::Scaling,
         "The scaling must be a power of ten from -20 to 20.  Try again.\n(Label Scaling)"},
    };
    for (const Case& c : cases) {
        ValueAxis axis = Linear(0, 40, 8, 1);
        AxisOptionsForm form = OpenAxisOptions(axis, "Arial");
        // Indexes 0 to 3 are the Max, Min, Major and Minor boxes. The precision text is read only
        // when precisionManual is ticked, so case 4 ticks it.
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
    // The spinners return the stepped value as text, with a leading space where there is no minus
    // sign. Unreadable text stepped down gives "-1", and "2.6" stepped up gives " 4".
    EXPECT_EQ(PrecisionSpin("0", false), " 0");
    EXPECT_EQ(PrecisionSpin("2", true), " 3");
    EXPECT_EQ(ScalingSpin("x", false), "-1");
    EXPECT_EQ(ScalingSpin("2.6", true), " 4");
    TextStyle style;
    style.TextSize = 1;
    style.TextFont = " X ";
    // A size of 1 and a blank-padded one-letter font are both repaired: the size becomes 10 and
    // the font becomes the fallback passed in.
    RepairSampleFont(style, "Arial");
    EXPECT_EQ(style.TextSize, 10);
    EXPECT_EQ(style.TextFont, "Arial");
}

TEST(AxisDialogRules, ScaleConvertsBetweenModelAndDisplayUnits) {
    // Bounds convert as model × slope + offset: 100 × 2 + 5 = 205 and 0 × 2 + 5 = 5. Steps are
    // only multiplied: 20 × 2 = 40. The zero minor step opens as the major one and is written back
    // into the record.
    ValueAxis axis = Linear(0, 100, 20, 0);
    axis.ConvOffset = 5;
    axis.ConvSlope = 2;
    AxisScaleForm form = OpenAxisScale(axis);
    EXPECT_EQ(axis.MinorInc, 20);
    EXPECT_EQ(form.dataMax, "100");
    // The offset shifts only the bounds.
    EXPECT_EQ(form.display, (std::array<std::string, 4>{"205", "5", "40", "40"}));
    // Leaving a display bound converts it back: (405 − 5) / 2 = 200. Leaving the model major step
    // converts it without the offset: 25 × 2 = 50.
    form.display[0] = "405";
    ASSERT_FALSE(DisplayBoxLeft(form, 0));
    EXPECT_EQ(form.model[0], "200");
    form.model[2] = "25";
    ASSERT_FALSE(ModelBoxLeft(form, 2));
    EXPECT_EQ(form.display[2], "50");
    // Text that is no number in a model box is refused with a message naming that box.
    form.model[3] = "five";
    EXPECT_EQ(ModelBoxLeft(form, 3)->message, "Bad value!  Try again\n(Model Units Minor:)");
    form.model[3] = "5";
    form.txtOffset = "?";
    EXPECT_EQ(ConversionBoxLeft(form, false)->box, Box::Offset);
    form.txtOffset = "5";
    form.txtSlope = "0";
    ASSERT_FALSE(ConversionBoxLeft(form, true));
    form.display[1] = "7";
    // With a slope of 0, the display value of 7 gives a model value of 0 instead of a division by
    // zero.
    ASSERT_FALSE(DisplayBoxLeft(form, 1));  // a slope of 0 converts nothing back
    EXPECT_EQ(form.model[1], "0");
}

TEST(AxisDialogRules, ScaleOk) {
    struct Case {
        const char* slope;
        bool accepted;
    };
    // A slope whose size is below 0.000001 is refused on OK as a zero, in either sign; 0.000001
    // itself is accepted.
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
    // With Check3D1 and Reverse ticked, the typed model Max of 500 is ignored. The bounds 0..100
    // are stored swapped, the steps 20 and 10 are negated to -20 and -10, and Auto ends up
    // cleared.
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
    // A zero major step is refused with a message that names no box; the text "abc" is refused
    // naming Box::Major.
    form.model[2] = "0";
    EXPECT_EQ(AcceptAxisScale(form, zero)->message, "Invalid Scaling!  Try Again");
    form.model[2] = "abc";
    EXPECT_EQ(AcceptAxisScale(form, zero)->box, Box::Major);

    ValueAxis fonts = Linear(0, 100, 20, 10);
    // The chosen font goes to the title alone, setting its size and bold; the label keeps Linear's
    // Arial at 8 points, not bold.
    TitleFontChosen(fonts, "Arial", 10, true);
    EXPECT_EQ(fonts.Title.TextSize, 10);
    EXPECT_TRUE(fonts.Title.TextBold);
    EXPECT_EQ(fonts.Label.TextSize, 8);
    EXPECT_FALSE(fonts.Label.TextBold);
    EXPECT_EQ(fonts.Label.TextFont, "Arial");
}

// Numbers the axis cannot keep as typed (beyond single precision, a step finer than a thousandth of
// the range) are refused naming the box, and the record keeps what it held; a slope too small for
// single precision is a zero slope.
TEST(AxisDialogRules, ScaleOkRefusesWhatTheAxisCannotKeep) {
    // Each case puts one number beyond the single range into one box. After the refusal, the
    // record's bounds and slope are checked against a copy taken before the dialog opened.
    struct Case {
        int box;  // 0..3 the model boxes, 4 offset, 5 slope
        const char* text;
        Box refused;
        const char* message;
    };
    const std::string tooLarge = "The number is too large for an axis.  Please enter a smaller one.\n(";
    const Case cases[] = {
        {0, "1e60", Box::Max, "Model Units Max:)"},
        {1, "-1e39", Box::Min, "Model Units Min:)"},
        {2, "1e300", Box::Major, "Model Units Major:)"},
        {4, "-1e40", Box::Offset, "Offset:)"},
        {5, "1e39", Box::Slope, "Slope:)"},
    };
    for (const Case& c : cases) {
        ValueAxis axis = Linear(0, 100, 20, 10);
        const ValueAxis before = axis;
        AxisScaleForm form = OpenAxisScale(axis);
        if (c.box < 4) form.model[static_cast<size_t>(c.box)] = c.text;
        if (c.box == 4) form.txtOffset = c.text;
        if (c.box == 5) form.txtSlope = c.text;
        const std::optional<Refusal> r = AcceptAxisScale(form, axis);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->box, c.refused) << c.text;
        EXPECT_EQ(r->message, tooLarge + c.message) << c.text;
        EXPECT_EQ(axis.MaxValue, before.MaxValue) << c.text;
        EXPECT_EQ(axis.ConvSlope, before.ConvSlope) << c.text;
    }
    // 0 .. 100000 with a major step of 1: refused, not stored with a step of 100.
    ValueAxis wide = Linear(0, 100000, 10000, 5000);
    AxisScaleForm form = OpenAxisScale(wide);
    form.model[2] = "1";
    std::optional<Refusal> r = AcceptAxisScale(form, wide);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->box, Box::Major);
    EXPECT_EQ(r->message,
              "Too many intervals: an axis draws at most 1000.  Please enter a larger interval.\n(Model "
              "Units Major:)");
    EXPECT_EQ(wide.MajorInc, 10000);
    form.model[2] = "100";
    ASSERT_FALSE(AcceptAxisScale(form, wide));
    EXPECT_EQ(wide.MajorInc, 100);

    // A slope of 1e-50 becomes zero at single precision, so it is refused as a slope, and
    // ConvSlope keeps its 1.
    ValueAxis axis = Linear(0, 100, 20, 10);
    form = OpenAxisScale(axis);
    form.txtSlope = "1e-50";
    r = AcceptAxisScale(form, axis);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->box, Box::Slope);
    EXPECT_EQ(axis.ConvSlope, 1.0f);
}
