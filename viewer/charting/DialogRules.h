// The arithmetic and checks of the plot dialogs, kept out of the windows so that they are tested
// without one: the spin buttons of sizes, margins and line thicknesses, the checks of typed numbers,
// and the page preview of the page set-up.
//
// Boxes hold what the user typed; a spin button takes the number at the start of the box's text (0
// when there is none), steps it and writes it back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PageSetup.h"

namespace DialogRules {

// ---- Text dialog ----------------------------------------------------------------------------------------

inline constexpr int kMaxPrecision = 20;
// A label precision typed into the text dialog: a number from 0 to 20, rounded to a whole one; none
// for other text.
std::optional<int16_t> LabelPrecision(std::string_view text);

// ---- Symbol dialog ----------------------------------------------------------------------------------------

// The size box after a spin: 0.01 inch a step, never below 0.01 nor from 1 up (0.99 then).
std::string SymbolSizeSpin(std::string_view text, bool up);
// A size typed into the symbol dialog: inches from 0.01 to below 1, as the spin button goes; none for
// other text.
std::optional<float> SymbolSize(std::string_view text);
// A skip typed into the symbol dialog: a whole number from 0 (no skip) to 32767; none for other text.
std::optional<int16_t> SymbolSkip(std::string_view text);

// ---- Page set-up
// --------------------------------------------------------------------------------------------

// A margin box after a spin: 0.05 inch a step, never below 0, no upper limit.
std::string MarginSpin(std::string_view text, bool up);

// The preview of a page and its margins, in 1/1440 inch, relative to the page box's top-left corner:
// the page's long side is 2600 long, the short side that times the paper's proportion.
struct PagePreview {
    int width = 0, height = 0;
    double leftLine = 0, rightLine = 0, topLine = 0, bottomLine = 0;
    std::string printableWidth, printableHeight;  // inches, 4 significant digits
};
// The paper's short side over its long side, 3 significant digits (rows 1 .. PaperCount).
double PaperRatio(int paperIndex);
// margins: the texts of the left, right, top and bottom boxes.
PagePreview ComputePagePreview(int paperIndex, bool landscape, const std::array<std::string, 4>& margins);

// The margins of the boxes, when each is a number, none is negative and each pair leaves room on the
// page of pageWidth x pageHeight inches; otherwise the message that says which is wrong.
struct MarginCheck {
    std::array<float, 4> margins{};  // left, right, top, bottom
    std::string message;             // empty when the margins are kept
};
MarginCheck CheckMargins(const std::array<std::string, 4>& texts, double pageWidth, double pageHeight);

// ---- General settings
// --------------------------------------------------------------------------------------

// A thickness as the border box shows it: a blank before a number that is not negative, no zero before
// the point (" .03", " 1", "-.5").
std::string SignedNumberText(float value);
// The thickness box after a spin: 0.01 inch a step in single precision, wrapping between 0.01 and 1
// (down from 0.01 gives 0.99, up from 1 or a box without a number gives 0.01).
std::string ThicknessSpin(std::string_view text, bool up);
// The example line's width in pixels at dpi pixels per inch; at least 1 when atLeastOne.
int ExampleLineWidth(float thickness, int dpi, bool atLeastOne);

}  // namespace DialogRules
