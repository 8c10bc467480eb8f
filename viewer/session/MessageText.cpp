/*
 * Prepares a text for the enhanced message box: line ends become CR LF, the result is measured in
 * lines and longest line, and that measure, the font size and the screen give the box's size in
 * twips.
 */
#include "MessageText.h"

#include <algorithm>

#include "IniStore.h"

namespace MessageBoxText {

std::string NormaliseLineEnds(std::string_view text) {
    if (text.find("\r\n") != std::string_view::npos) return std::string(text);
    // Only one kind of lone end is converted: in "a\rb\nc" the CR becomes CR LF and the LF stays.
    const char end = text.find('\r') != std::string_view::npos ? '\r' : '\n';
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == end)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

Measure MeasureText(std::string_view text) {
    Measure m;
    int lineEnds = 0;
    size_t longest = 0;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        const size_t length = end - start;
        // For "ab\r\ncdef" the first line counts 3 and "cdef" is never measured, so longest is 3
        // before clamping raises it to 30.
        longest = std::max(longest, lineEnds == 0 ? length + 1 : length);
        ++lineEnds;
        start = end + 2;
    }
    if (lineEnds == 0) longest = text.size();
    m.lines = std::min(lineEnds + 1, 49);
    m.longest = static_cast<int>(std::clamp<size_t>(longest, 30, 200));
    return m;
}

Layout SizeFor(const Measure& measure, double fontSize, double dpiY, int screenWidth, int screenHeight) {
    Layout l;
    // At 8 points, 10 lines and 96 dpi: 8/72*10*96/72*1440 gives 2133, plus 350 gives 2483.
    l.textHeight = static_cast<int>(fontSize / 72 * measure.lines * dpiY / 72 * 1440 + 350);
    l.windowHeight = std::min(l.textHeight + 1390, screenHeight - 720);
    l.textWidth = static_cast<int>(fontSize / 72 * measure.longest * 1440 * 0.7 + 150);
    l.windowWidth = std::min(l.textWidth + 360, screenWidth);
    return l;
}

float FontSizeFromText(std::string_view text) {
    const float size = General_Utilities::ValIfNumeric(text);
    return size < 2 || size > 72 ? 8.0f : size;
}

}  // namespace MessageBoxText
