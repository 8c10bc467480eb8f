/*
 * Checks and steps the numbers typed into the plot dialogs' boxes, and lays out the page preview.
 * Spins read a box with Val, so text without a number counts as 0. The checks use ParseValue or
 * IsNumeric and give no value for bad text. Results go back as text through NumberText or
 * SignedNumberText. PaperRatio and ComputePagePreview share the PaperSizes table.
 */
#include "DialogRules.h"

#include <cmath>

#include "Formatting.h"

using namespace General_Utilities;

namespace DialogRules {

std::optional<int16_t> LabelPrecision(std::string_view text) {
    if (!IsNumeric(text)) return std::nullopt;
    const double v = Val(text);
    // The negated range test also refuses NaN. Rounding is half to even, so "2.5" gives 2 and
    // "3.5" gives 4.
    if (!(v >= 0 && v <= kMaxPrecision)) return std::nullopt;
    return static_cast<int16_t>(RoundHalfEven(v));
}

std::string SymbolSizeSpin(std::string_view text, bool up) {
    const double v = Val(text) + (up ? 0.01 : -0.01);
    if (!up && v <= 0) return "0.01";
    if (up && v >= 1) return "0.99";
    return NumberText(v);
}

std::optional<float> SymbolSize(std::string_view text) {
    double v = 0;
    // The lower bound is eased by 1e-9, so a value a hair under 0.01 from inexact decimal
    // arithmetic still passes.
    if (!ParseValue(text, v) || !(v >= 0.01 - 1e-9 && v < 1)) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<int16_t> SymbolSkip(std::string_view text) {
    double v = 0;
    // The floor test refuses fractions such as 2.5, and NaN fails it too.
    if (!ParseValue(text, v) || v != std::floor(v) || v < 0 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

std::string MarginSpin(std::string_view text, bool up) {
    const double v = Val(text) + (up ? 0.05 : -0.05);
    if (v < 0) return "0";
    return NumberText(v);
}

double PaperRatio(int paperIndex) {
    // An index outside 1..PaperCount falls back to row 1 instead of reading past the table.
    if (paperIndex < 1 || paperIndex > PaperCount) paperIndex = 1;
    const PaperSize& p = PaperSizes[static_cast<size_t>(paperIndex)];
    return RoundSignificant(std::min(p.Width, p.Height) / double(std::max(p.Width, p.Height)), 3);
}

PagePreview ComputePagePreview(int paperIndex, bool landscape, const std::array<std::string, 4>& margins) {
    if (paperIndex < 1 || paperIndex > PaperCount) paperIndex = 1;
    const PaperSize& paper = PaperSizes[static_cast<size_t>(paperIndex)];
    const double shortSide = std::min(paper.Width, paper.Height),
                 longSide = std::max(paper.Width, paper.Height);
    const double pageW = landscape ? longSide : shortSide;
    const double pageH = landscape ? shortSide : longSide;
    const double ratio = PaperRatio(paperIndex);
    PagePreview p;
    // The long side is 2600 units. For example, a ratio of 0.773 gives lround(2009.8) = 2010 for
    // the short side.
    p.width = landscape ? 2600 : static_cast<int>(std::lround(ratio * 2600));
    p.height = landscape ? static_cast<int>(std::lround(ratio * 2600)) : 2600;
    const double left = Val(margins[0]), right = Val(margins[1]), top = Val(margins[2]),
                 bottom = Val(margins[3]);
    // Each margin is divided by the paper's side in the chosen orientation. The line therefore
    // marks the same fraction of the box as the margin takes of the paper.
    p.topLine = top / pageH * p.height;
    p.bottomLine = p.height - bottom / pageH * p.height;
    p.leftLine = left / pageW * p.width;
    p.rightLine = p.width - right / pageW * p.width;
    p.printableWidth = NumberText(RoundSignificant(pageW - (left + right), 4));
    p.printableHeight = NumberText(RoundSignificant(pageH - (top + bottom), 4));
    return p;
}

MarginCheck CheckMargins(const std::array<std::string, 4>& texts, double pageWidth, double pageHeight) {
    static constexpr const char* kNames[4] = {"left", "right", "top", "bottom"};
    MarginCheck check;
    for (size_t i = 0; i < 4; ++i) {
        double v = 0;
        if (!ParseValue(texts[i], v)) {
            check.message = std::string("The ") + kNames[i] + " margin is not a number of inches.";
            return check;
        }
        if (v < 0) {
            check.message = std::string("The ") + kNames[i] + " margin must not be negative.";
            return check;
        }
        check.margins[i] = static_cast<float>(v);
    }
    // The sums are tested only once all four boxes have parsed and none is negative. The left and
    // right pair is reported before the top and bottom pair.
    if (check.margins[0] + check.margins[1] >= pageWidth)
        check.message = "The left and right margins leave no room on the page, which is " +
                        NumberText(RoundSignificant(pageWidth, 4)) + " inches wide.";
    else if (check.margins[2] + check.margins[3] >= pageHeight)
        check.message = "The top and bottom margins leave no room on the page, which is " +
                        NumberText(RoundSignificant(pageHeight, 4)) + " inches high.";
    return check;
}

std::string SignedNumberText(float value) {
    const std::string text = ToText(value);
    return value < 0 ? text : " " + text;
}

std::string ThicknessSpin(std::string_view text, bool up) {
    constexpr float step = 0.01f;
    float t = static_cast<float>(Val(text));
    if (up) {
        if (t < step || t >= 1) t = 0;
        return SignedNumberText(t + step);
    }
    if (t <= step || t >= 1) t = 1;
    return SignedNumberText(t - step);
}

int ExampleLineWidth(float thickness, int dpi, bool atLeastOne) {
    // Rounded half to even. A thickness of 0.03 inch at 96 dpi is 2.88, giving 3. With atLeastOne,
    // a line that rounds to 0 still draws one pixel.
    const int w = static_cast<int>(RoundHalfEven(static_cast<double>(thickness) * dpi));
    return atLeastOne ? std::max(1, w) : w;
}

}  // namespace DialogRules
