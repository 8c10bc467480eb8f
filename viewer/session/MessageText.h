// The text rules of the enhanced message box, which shows a long text (a table) in the fixed-pitch font:
// line ends, the measure the box is sized by, and the font size a user types.
//
// Sizes are in twips (1/1440 inch), as the box's layout is given.
#pragma once

#include <string>
#include <string_view>

namespace MessageBoxText {

// Every line end becomes CR LF: when the text holds no CR LF pair, each lone CR (or, when it holds no CR
// at all, each lone LF) is taken as a line end.
std::string NormaliseLineEnds(std::string_view text);

struct Measure {
    int lines = 1;     // line ends + 1, at most 49
    int longest = 30;  // characters of the longest line, 30 to 200
};
// Measures a text whose line ends are CR LF: the first line counts one more than its length, and text
// after the last line end is not measured (a text without a line end is measured whole).
Measure MeasureText(std::string_view text);

struct Layout {
    int textWidth = 0, textHeight = 0;      // the text box
    int windowWidth = 0, windowHeight = 0;  // the window
};
// The box's size for a measure, a font size in points and the screen's pixels per inch down.
Layout SizeFor(const Measure& measure, double fontSize, double dpiY, int screenWidth, int screenHeight);

// The font size a user typed: its number, or 8 when it is no number or lies outside 2 to 72.
float FontSizeFromText(std::string_view text);

}  // namespace MessageBoxText
