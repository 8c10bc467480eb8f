/*
 * Holds the rules behind two axis dialogs, the labeling options and the model-to-display scale,
 * with no widgets involved. An Open function fills a form of box texts and check states from a
 * ValueAxis and also repairs some of the axis's fields in place. Handlers such as
 * SwitchLogarithmic, StepTyped and the BoxLeft functions rewrite boxes as the user edits. An
 * Accept function parses the boxes back into the axis and stops at the first bad entry with a
 * Refusal that names the message and the box. Numbers pass through single-precision checks and
 * clamps because the axis record keeps singles.
 */
#include "AxisDialogRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "AxisLayout.h"
#include "Formatting.h"
#include "LineDialogRules.h"

using namespace General_Utilities;
using LineDialogs::NamingField;

namespace AxisDialogs {

namespace {

// The number a box holds: the whole text one number ("," may group the whole digits); none otherwise.
std::optional<double> BoxNumber(std::string_view text) {
    double v = 0;
    if (!ParseNumber(text, '.', ',', v)) return std::nullopt;
    return v;
}

// A value an axis record can keep in single precision, and so in double precision too.
double ClampSingle(double v) {
    // NaN becomes 0, and values beyond the single range are pinned to ±FLT_MAX; for example, 1e39
    // becomes FLT_MAX.
    if (std::isnan(v)) return 0;
    return std::clamp(v, double{-FLT_MAX}, double{FLT_MAX});
}
float Single(double v) {
    return static_cast<float>(ClampSingle(v));
}
bool FitsSingle(double v) {
    // False for NaN and for infinities, because either comparison fails.
    return std::fabs(v) <= double{FLT_MAX};
}

Refusal Refuse(std::string_view message, std::string_view field, Box box) {
    return {NamingField(message, field), box};
}

// The number of a box for a record's single: none, with the refusal, when the box holds no number or
// one beyond the single range.
std::optional<double> SingleBox(std::string_view text, std::string_view field, Box box,
                                std::optional<Refusal>& refusal) {
    // Sets refusal only on failure: kInvalidEntry when the text is not a number, kTooLarge when
    // the number is outside the single range.
    const std::optional<double> v = BoxNumber(text);
    if (!v)
        refusal = Refuse(kInvalidEntry, field, box);
    else if (!FitsSingle(*v))
        refusal = Refuse(kTooLarge, field, box);
    else
        return v;
    return std::nullopt;
}

// Parallel arrays in the order Max, Min, Major, Minor, which is also the index order of txtScaling
// and of the model and display boxes.
constexpr std::array<std::string_view, 4> kRangeFields = {"Max:", "Min:", "Major:", "Minor:"};
constexpr std::array<Box, 4> kRangeBoxes = {Box::Max, Box::Min, Box::Major, Box::Minor};

// A non-negative value gets a leading blank where a minus sign would go: 3 gives " 3", and -2
// gives "-2".
std::string SignPlaced(double v) {
    const std::string text = NumberText(v);
    return v < 0 ? text : " " + text;
}

// The decimals of a "Manual" precision box: none and a refusal for text that is not a number.
std::optional<Refusal> StoreDecimals(bool manual, std::string_view text, ValueAxis& axis) {
    if (!manual) {
        axis.LabelDecimals = kAutomaticDecimals;
        return std::nullopt;
    }
    const std::optional<double> v = BoxNumber(text);
    if (!v) return Refuse(kBadPrecision, "Label Precision", Box::Precision);
    // Halves round to even, so 2.5 becomes 2; the negated range test also refuses NaN.
    const double decimals = RoundHalfEven(*v);
    if (!(decimals >= 0 && decimals <= kMaxLabelDecimals))
        return Refuse(kPrecisionRange, "Label Precision", Box::Precision);
    axis.LabelDecimals = static_cast<int16_t>(decimals);
    return std::nullopt;
}

// Whether a major step divides the range into no more intervals than an axis draws.
bool DrawableMajor(double major, double range) {
    // A step typed as a thousandth of the range is one, whatever the single's last bit says.
    return std::fabs(major) * Plotting_Module::kMaxMajorIntervals >= std::fabs(range) * (1 - 1e-6);
}

}  // namespace

// Kinds 0 to 5 index the table, and any other kind gets the generic caption.
std::string_view AxisOptionsCaption(int axisKind) {
    static constexpr std::array<std::string_view, 6> kCaptions = {
        "Secondary X Axis Labeling Options", "X Axis Labeling Options",
        "Main Y Axis Labeling Options",      "Secondary Y Axis Labeling Options",
        "Rainfall Axis Labeling Options",    "Reference Axis Labeling Options"};
    if (axisKind < 0 || axisKind > 5) return "Axis Labeling Options";
    return kCaptions[static_cast<size_t>(axisKind)];
}

std::string_view AxisScaleCaption(int axisKind) {
    // Only kinds 1 to 4 get their own caption for the scale dialog.
    if (axisKind < 1 || axisKind > 4) return "Axis Labeling Options";
    return AxisOptionsCaption(axisKind);
}

std::string BoxText(double value) {
    // A value that fits a single is shown as the shortest text of that single, so a value read
    // from the record does not show extra double digits.
    return FitsSingle(value) ? ShortestText(static_cast<float>(value)) : NumberText(value);
}

std::string BoxText(float value) {
    return ShortestText(value);
}

std::string PrecisionSpin(std::string_view text, bool up) {
    // Steps by one and never goes below 0.
    const double v = Val(text) + (up ? 1 : -1);
    return SignPlaced(std::max(v, 0.0));
}

std::string ScalingSpin(std::string_view text, bool up) {
    // Non-numeric text counts as 0, and the value is rounded before stepping; unlike precision, it
    // can go negative.
    const double v = IsNumeric(text) ? RoundHalfEven(Val(text)) : 0;
    return SignPlaced(v + (up ? 1 : -1));
}

void RepairSampleFont(TextStyle& style, std::string_view defaultFont) {
    // A size of 1 or less becomes 10, and a font name shorter than three characters after trimming
    // becomes the default.
    if (style.TextSize <= 1) style.TextSize = 10;
    if (TrimBlanks(style.TextFont).size() < 3) style.TextFont = std::string(defaultFont);
}

TextStyle TitleForTextDialog(const TextStyle& title, std::string_view caption, bool withAngle) {
    // The edit copy carries the dialog's caption rather than the title's, and the angle only when
    // withAngle; TakeTitleFromTextDialog copies the same fields back and leaves the title's
    // caption alone.
    TextStyle edit;
    edit.Caption = std::string(caption);
    edit.TextSize = title.TextSize;
    edit.TextFont = title.TextFont;
    edit.TextItalic = title.TextItalic;
    edit.TextBold = title.TextBold;
    edit.TextColor = title.TextColor;
    if (withAngle) edit.TextAngle = title.TextAngle;
    return edit;
}

void TakeTitleFromTextDialog(TextStyle& title, const TextStyle& edited, bool withAngle) {
    title.TextSize = edited.TextSize;
    title.TextFont = edited.TextFont;
    title.TextItalic = edited.TextItalic;
    title.TextBold = edited.TextBold;
    title.TextColor = edited.TextColor;
    if (withAngle) title.TextAngle = edited.TextAngle;
}

// ---- Axis options ------------------------------------------------------------------------------------

AxisOptionsForm OpenAxisOptions(ValueAxis& axis, std::string_view defaultFont) {
    // Modifies the axis: a zero minor step takes the major step, a zero major step becomes a tenth
    // of the range, fonts are repaired, and a visible main line with zero thickness gets 0.02.
    AxisOptionsForm f;
    f.txtLabel = axis.Title.Caption;
    if (axis.MinorInc == 0) axis.MinorInc = axis.MajorInc;
    f.chkLog = axis.LogAxis;
    f.stepsShown = !axis.LogAxis;
    if (axis.LogAxis) {
        f.txtScaling[0] = BoxText(axis.LogMax);
        f.txtScaling[1] = BoxText(axis.LogMin);
    } else {
        f.txtScaling[0] = BoxText(axis.MaxValue);
        f.txtScaling[1] = BoxText(axis.MinValue);
    }
    f.chkShowLogTicks = axis.LogTicks;
    // The larger bound always shows as Max; a reversed axis ticks "Reverse Order".
    if (Val(f.txtScaling[0]) < Val(f.txtScaling[1])) {
        f.chkReverse = true;
        const std::string moved = f.txtScaling[0];
        f.txtScaling[0] = f.txtScaling[1];
        // The moved text is parsed again and rounded to a single before it is shown as Min.
        f.txtScaling[1] = BoxText(ToSingle(Val(moved)));
    }
    if (axis.MajorInc == 0) axis.MajorInc = (axis.MaxValue - axis.MinValue) / 10;
    // The step boxes show magnitudes; the direction comes from Reverse Order.
    f.txtScaling[2] = BoxText(std::fabs(axis.MajorInc));
    f.txtScaling[3] = BoxText(std::fabs(axis.MinorInc));
    f.Check3D1 = axis.Auto;
    f.txtLabelScaling = std::to_string(axis.ScaleFactor);
    f.chkDisplayScaling = axis.ShowFactor;
    f.precisionManual = axis.LabelDecimals != kAutomaticDecimals;
    f.txtPrecision = f.precisionManual ? std::to_string(axis.LabelDecimals) : std::string();
    RepairSampleFont(axis.Title, defaultFont);
    RepairSampleFont(axis.Label, defaultFont);
    if (axis.MainLine.LineThickness == 0 && axis.MainLine.LinePattern != LineDialogs::kNoLine)
        axis.MainLine.LineThickness = 0.02f;
    f.chkShowGrid = axis.ShowGrid;
    const double range = axis.MaxValue - axis.MinValue;
    // Major counts as automatic when it is within range/100 of range/10; for example, with range
    // 100, a major step of 10.5 qualifies. Minor counts as automatic when it is within major/20 of
    // major/2, or whenever major does.
    f.chkAutoInc[0] = IsClose(axis.MajorInc, ToSingle(range / 10), ToSingle(range / 100));
    f.chkAutoInc[1] = IsClose(axis.MinorInc, axis.MajorInc / 2, axis.MajorInc / 20) || f.chkAutoInc[0];
    return f;
}

// Switching off stores the boxes' numbers as the log bounds and shows the linear bounds; switching
// on stores them as the linear bounds and proposes bounds at powers of ten.
void SwitchLogarithmic(AxisOptionsForm& form, ValueAxis& axis, bool on) {
    form.chkLog = on;
    form.stepsShown = !on;
    const std::optional<double> max = BoxNumber(form.txtScaling[0]);
    const std::optional<double> min = BoxNumber(form.txtScaling[1]);
    if (!on) {
        if (max) axis.LogMax = Single(*max);
        if (min) axis.LogMin = Single(*min);
        form.txtScaling[0] = BoxText(axis.MaxValue);
        form.txtScaling[1] = BoxText(axis.MinValue);
        return;
    }
    if (max) axis.MaxValue = ClampSingle(*max);
    if (min) axis.MinValue = ClampSingle(*min);
    double newMax = max ? *max : Val(form.txtScaling[0]);
    if (max) {
        const double e = SafeLog10(*max, -999);
        double n = RoundHalfEven(e);
        // An exponent not within 0.001 of a whole number moves up one from its rounded value: 200
        // gives e ≈ 2.30, which rounds to 2 and then becomes 3, so the box shows 1000; exactly 100
        // stays 100.
        if (!IsClose(e, n, 0.001)) n += 1;
        newMax = std::pow(10.0, n);
        form.txtScaling[0] = BoxText(newMax);
    }
    if (min) {
        const double e = SafeLog10(*min, -999);
        double m = RoundHalfEven(e);
        // When SafeLog10 returns its −999 fallback, Min becomes 1, or a thousandth of Max when Max
        // is at most 1.
        if (m == -999) {
            form.txtScaling[1] = newMax > 1 ? std::string("1") : BoxText(ToSingle(newMax / 1000));
        } else {
            // A min that is not an exact power goes down a decade from its rounded exponent: 0.05
            // gives −1.30, which rounds to −1 and becomes −2, so the box shows 0.01.
            if (!IsClose(e, m, 0.001)) m -= 1;
            form.txtScaling[1] = BoxText(std::pow(10.0, m));
        }
    }
}

void StepTyped(AxisOptionsForm& form, bool major) {
    form.chkAutoInc[major ? 0 : 1] = false;
    // A minor step of its own cannot go with an automatic major one.
    if (!form.chkAutoInc[1]) form.chkAutoInc[0] = false;
}

// Fields are written as validation proceeds, so a refusal can come after the bounds have already
// been stored; RangeSet becomes true only when every check passes.
std::optional<Refusal> AcceptAxisOptions(const AxisOptionsForm& form, ValueAxis& axis) {
    std::optional<Refusal> refusal;
    const std::optional<double> max = SingleBox(form.txtScaling[0], kRangeFields[0], Box::Max, refusal);
    if (!max) return refusal;
    const std::optional<double> min = SingleBox(form.txtScaling[1], kRangeFields[1], Box::Min, refusal);
    if (!min) return refusal;
    axis.LogTicks = form.chkShowLogTicks;
    axis.LogAxis = form.chkLog;
    if (axis.LogAxis) {
        axis.LogMax = Single(*max);
        axis.LogMin = Single(*min);
    } else {
        axis.MaxValue = ClampSingle(*max);
        axis.MinValue = ClampSingle(*min);
    }
    axis.Auto = form.Check3D1;
    if (!axis.Auto && !axis.LogAxis) {
        // With manual linear scaling and Reverse Order, the larger number becomes MinValue, which
        // marks a reversed axis.
        if (form.chkReverse && Single(*min) < Single(*max)) {
            axis.MaxValue = ClampSingle(*min);
            axis.MinValue = ClampSingle(*max);
        }
        const double range = axis.MaxValue - axis.MinValue;
        std::optional<double> major = BoxNumber(form.txtScaling[2]);
        std::optional<double> minor = BoxNumber(form.txtScaling[3]);
        // A missing step, or equal major and minor steps, fall back to a tenth of the range and
        // half of that; a range of 50 gives 5 and 2.5.
        if (!major || !minor || *major == *minor) {
            major = range / 10;
            minor = ToSingle(*major / 2);
        }
        float majorStep = std::fabs(Single(*major)), minorStep = std::fabs(Single(*minor));
        // On a reversed axis, both steps are made negative so that range / majorStep stays
        // positive.
        if (ToSingle(axis.MinValue) > ToSingle(axis.MaxValue)) {
            majorStep = -majorStep;
            minorStep = -minorStep;
        }
        // A step longer than the range is refused: a range of 10 with a step of 20 gives 0.5.
        if (!form.chkAutoInc[0] && ToSingle(range / majorStep) < 1)
            return Refuse(kInvalidInterval, kRangeFields[2], Box::Major);
        if (!form.chkAutoInc[0] && !DrawableMajor(majorStep, range))
            return Refuse(kTooManyIntervals, kRangeFields[2], Box::Major);
        axis.MajorInc = majorStep;
        axis.MinorInc = minorStep;
    }
    // The automatic steps apply even in Auto or log mode, and they carry the axis's direction in
    // their sign.
    if (form.chkAutoInc[0]) axis.MajorInc = (axis.MaxValue - axis.MinValue) / 10;
    if (form.chkAutoInc[1]) axis.MinorInc = axis.MajorInc / 2;
    axis.Title.Caption = form.txtLabel;
    const std::optional<double> scaling = BoxNumber(form.txtLabelScaling);
    if (!scaling) return Refuse(kBadScaling, "Label Scaling", Box::Scaling);
    const double factor = RoundHalfEven(*scaling);
    // The factor is rounded half to even and must not exceed kMaxScaleFactor in size; the negated
    // test also refuses NaN.
    if (!(std::fabs(factor) <= kMaxScaleFactor)) return Refuse(kScalingRange, "Label Scaling", Box::Scaling);
    axis.ScaleFactor = static_cast<int16_t>(factor);
    axis.ShowFactor = form.chkDisplayScaling;
    if (std::optional<Refusal> r = StoreDecimals(form.precisionManual, form.txtPrecision, axis)) return r;
    axis.ShowGrid = form.chkShowGrid;
    axis.RangeSet = true;
    return std::nullopt;
}

// ---- Axis scale ----------------------------------------------------------------------------------------

namespace {

// The display boxes from the model boxes, when every number is there.
void ComputeDisplay(AxisScaleForm& form) {
    const std::optional<double> slope = BoxNumber(form.txtSlope), offset = BoxNumber(form.txtOffset);
    if (!slope || !offset) return;
    std::array<double, 4> model{};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> v = BoxNumber(form.model[i]);
        if (!v) return;
        model[i] = *v;
    }
    for (size_t i = 0; i < 4; ++i) form.display[i] = BoxText(model[i] * *slope + (i < 2 ? *offset : 0));
}

}  // namespace

// Applies the same zero-minor repair as OpenAxisOptions, and keeps the axis's maximum text in
// dataMax.
AxisScaleForm OpenAxisScale(ValueAxis& axis) {
    AxisScaleForm f;
    f.txtLabel = axis.Title.Caption;
    if (axis.MinorInc == 0) axis.MinorInc = axis.MajorInc;
    f.dataMax = BoxText(axis.MaxValue);
    f.model = {BoxText(axis.MaxValue), BoxText(axis.MinValue), BoxText(axis.MajorInc),
               BoxText(axis.MinorInc)};
    f.txtOffset = BoxText(axis.ConvOffset);
    f.txtSlope = BoxText(axis.ConvSlope);
    ComputeDisplay(f);
    f.Check3D1 = axis.Auto;
    f.precisionManual = axis.LabelDecimals != kAutomaticDecimals;
    f.txtPrecision = f.precisionManual ? std::to_string(axis.LabelDecimals) : std::string();
    return f;
}

std::optional<Refusal> ModelBoxLeft(AxisScaleForm& form, int index) {
    // The index is clamped to 0–3; only the box being left is checked before the display boxes are
    // recomputed.
    const size_t i = static_cast<size_t>(std::clamp(index, 0, 3));
    if (!BoxNumber(form.model[i]))
        return Refuse(kBadValue, std::string("Model Units ") + std::string(kRangeFields[i]), kRangeBoxes[i]);
    ComputeDisplay(form);
    return std::nullopt;
}

// Applies the inverse conversion, so display 212 with offset 32 and slope 1.8 gives 100. Nothing
// changes when the slope is 0 or any conversion or display box fails to parse, and the refusal
// points at no box.
std::optional<Refusal> DisplayBoxLeft(AxisScaleForm& form, int index) {
    const size_t i = static_cast<size_t>(std::clamp(index, 0, 3));
    if (!BoxNumber(form.display[i]))
        return Refuse(kBadValue, std::string("Display Units ") + std::string(kRangeFields[i]), Box::None);
    const std::optional<double> slope = BoxNumber(form.txtSlope), offset = BoxNumber(form.txtOffset);
    if (!slope || !offset || *slope == 0) return std::nullopt;
    std::array<double, 4> display{};
    for (size_t k = 0; k < 4; ++k) {
        const std::optional<double> v = BoxNumber(form.display[k]);
        if (!v) return std::nullopt;
        display[k] = *v;
    }
    form.model[0] = BoxText((display[0] - *offset) / *slope);
    form.model[1] = BoxText((display[1] - *offset) / *slope);
    form.model[2] = BoxText(display[2] / *slope);
    form.model[3] = BoxText(display[3] / *slope);
    return std::nullopt;
}

std::optional<Refusal> ConversionBoxLeft(AxisScaleForm& form, bool slope) {
    if (!BoxNumber(slope ? form.txtSlope : form.txtOffset))
        return slope ? Refuse(kBadSlope, "Slope:", Box::Slope) : Refuse(kBadOffset, "Offset:", Box::Offset);
    ComputeDisplay(form);
    return std::nullopt;
}

void TitleFontChosen(ValueAxis& axis, std::string_view face, float size, bool bold) {
    // Labels take the same face at 80 % of the title's size and are never bold; a 12-point title
    // gives 9.6-point labels.
    axis.Title.TextSize = size;
    axis.Title.TextFont = std::string(face);
    axis.Title.TextBold = bold;
    axis.Label.TextBold = false;
    axis.Label.TextFont = std::string(face);
    axis.Label.TextSize = 0.8f * size;
}

// All four model boxes must fit a single before the offset is stored, and the offset is stored
// before the slope is checked, so a refused slope leaves the new offset in place.
std::optional<Refusal> AcceptAxisScale(const AxisScaleForm& form, ValueAxis& axis) {
    std::array<double, 4> model{};
    std::optional<Refusal> refusal;
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> v =
            SingleBox(form.model[i], std::string("Model Units ") + std::string(kRangeFields[i]),
                      kRangeBoxes[i], refusal);
        if (!v) return refusal;
        model[i] = *v;
    }
    const std::optional<double> offset = SingleBox(form.txtOffset, "Offset:", Box::Offset, refusal);
    if (!offset) return refusal;
    axis.ConvOffset = Single(*offset);
    const std::optional<double> slope = SingleBox(form.txtSlope, "Slope:", Box::Slope, refusal);
    if (!slope) return refusal;
    const float s = Single(*slope);
    // Any slope whose size is under one millionth counts as zero.
    if (s > -0.000001f && s < 0.000001f) return Refuse(kZeroSlope, "Slope:", Box::Slope);
    axis.ConvSlope = s;
    axis.Title.Caption = form.txtLabel;
    axis.Auto = form.Check3D1;
    if (!axis.Auto) {
        const float major = static_cast<float>(model[2]);
        // A zero major step is refused before the range is divided by it.
        if (major == 0) return Refusal{std::string(kInvalidScaling), Box::None};
        const double range = model[0] - model[1];
        if (ToSingle(range / major) < 1) return Refuse(kInvalidInterval, "Model Units Major:", Box::Major);
        if (!DrawableMajor(major, range)) return Refuse(kTooManyIntervals, "Model Units Major:", Box::Major);
        axis.MaxValue = static_cast<float>(model[0]);
        axis.MinValue = static_cast<float>(model[1]);
        axis.MajorInc = major;
        axis.MinorInc = static_cast<float>(model[3]);
    }
    // Reversing turns Auto off and swaps whatever bounds the axis now holds, negating the steps as
    // well, even when they were not just typed.
    if (form.chkReverse) {
        axis.Auto = false;
        std::swap(axis.MaxValue, axis.MinValue);
        axis.MajorInc = -axis.MajorInc;
        axis.MinorInc = -axis.MinorInc;
    }
    if (std::optional<Refusal> r = StoreDecimals(form.precisionManual, form.txtPrecision, axis)) return r;
    axis.RangeSet = true;
    return std::nullopt;
}

}  // namespace AxisDialogs
