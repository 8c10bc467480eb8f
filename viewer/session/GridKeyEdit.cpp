/*
 * Handles keyboard editing on an EditableGrid. GridKeyEdit acts on the key code: Enter moves the
 * cursor, copy and cut put a tab- and newline-separated block from GridBlockText on the clipboard,
 * paste spreads the clipboard's lines over the selected rows, backspace drops the last UTF-8
 * character, and any other key appends the typed text. Clipboard, message, focus and question
 * calls go through GridEditServices callbacks, each skipped when empty. key is set to 0 only for
 * Enter, copy and cut.
 */
#include "GridKeyEdit.h"

#include <algorithm>
#include <vector>

#include "Formatting.h"

namespace General_Utilities {

namespace {

// Empty pieces are kept: "a\t\tb" gives "a", "", "b", and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Lines of pasted text; text from other programs may end its lines with CR LF.
std::vector<std::string> PastedLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    // Only one final newline is dropped, so "1\t2\r\n3\r\n" gives the lines "1\t2" and "3".
    if (text.back() == '\n') text.remove_suffix(1);
    lines = Split(text, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

void Paste(EditableGrid& grid, int top, int left, int bottom, const GridEditServices& services) {
    if (!services.ClipboardText) return;
    const std::optional<std::string> text = services.ClipboardText();
    if (!text) return;
    const std::vector<std::string> lines = PastedLines(*text);
    const int selected = bottom - top + 1;
    const int n = static_cast<int>(lines.size());
    // The block repeats down the selected rows, covering them all.
    const int repeats = n == 0 ? selected : static_cast<int>(static_cast<double>(selected) / n + 0.99999);
    const int lastCol = grid.Cols() - 1;
    int row = top;
    for (int k = 0; k < repeats; ++k) {
        for (const std::string& line : lines) {
            if (row > grid.Rows() - 1) return;
            std::vector<std::string> pieces = Split(line, '\t');
            const bool trailingTab = !line.empty() && line.back() == '\t';
            // A trailing tab would leave an empty last piece from Split; it is dropped here.
            if (trailingTab) pieces.pop_back();
            int col = left;
            for (const std::string& piece : pieces) {
                if (col > lastCol) break;
                grid.SetText(row, col++, piece);
            }
            // Example: left 1, lastCol 3 and line "a\tb\t" fill columns 1 and 2, which leaves col
            // at 3, so column 3 is cleared.
            if (trailingTab && col == lastCol) grid.SetText(row, col, std::string());
            ++row;
        }
    }
}

void RemoveLastCharacter(std::string& text) {
    if (text.empty()) return;
    size_t end = text.size() - 1;
    // A UTF-8 character is its lead byte and the continuation bytes after it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

}  // namespace

std::string GridBlockText(const EditableGrid& grid, int top, int left, int bottom, int right) {
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        // Rows are joined with '\n' and cells with '\t', with no separator after the last row or
        // cell.
        if (r > top) text += '\n';
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            text += grid.Text(r, c);
        }
    }
    return text;
}

void GridKeyEdit(EditableGrid& grid, int& key, std::string_view typed, bool numericOnly,
                 const GridEditServices& services) {
    const int row = grid.Row(), col = grid.Col();
    // A cursor on a fixed row or column ignores every key.
    if (row < grid.FixedRows() || col < grid.FixedCols()) return;
    // The selection is put in order so top ≤ bottom and left ≤ right, whichever way it was
    // dragged.
    int top = std::min(row, grid.RowSel()), bottom = std::max(row, grid.RowSel());
    int left = std::min(col, grid.ColSel()), right = std::max(col, grid.ColSel());

    switch (key) {
        case kKeyEnter:
        case kKeyLineFeed: {
            // A non-numeric cell only raises the warning; the cursor still moves on.
            if (numericOnly && !IsNumeric(grid.Text(row, col))) {
                if (services.Message) services.Message("Bad Value!  Try Again!");
                if (services.FocusGrid) services.FocusGrid();
            }
            // From the last row the cursor wraps to row 1 of the next column; in the last column
            // it stays in that column.
            if (row < grid.Rows() - 1)
                grid.SetCurrent(row + 1, col);
            else
                grid.SetCurrent(1, col < grid.Cols() - 1 ? col + 1 : col);
            key = 0;
            return;
        }
        case kKeyPaste:
            Paste(grid, top, left, bottom, services);
            return;
        case kKeyCopy:
        case kKeyCut: {
            const bool cut = key == kKeyCut;
            key = 0;
            // The clipboard is cleared before the headers question, so Cancel leaves it empty.
            if (services.ClearClipboard) services.ClearClipboard();
            if (top == grid.FixedRows() && left == grid.FixedCols() && bottom == grid.Rows() - 1 &&
                right == grid.Cols() - 1 && services.AskYesNoCancel) {
                const auto answer = services.AskYesNoCancel("Do you want to copy the headers also?");
                if (answer == GridEditServices::Answer::Cancel) return;
                // Yes widens the block to row 0 and column 0 so the fixed headers are copied too.
                if (answer == GridEditServices::Answer::Yes) top = left = 0;
            }
            const std::string text = GridBlockText(grid, top, left, bottom, right);
            // The text is taken before the cells are cleared, so a cut still copies the old
            // contents.
            if (cut)
                for (int r = top; r <= bottom; ++r)
                    for (int c = left; c <= right; ++c) grid.SetText(r, c, std::string());
            if (services.SetClipboard) services.SetClipboard(text);
            return;
        }
        case kKeyBackspace: {
            std::string text = grid.Text(row, col);
            RemoveLastCharacter(text);
            grid.SetText(row, col, text);
            return;
        }
        default:
            // Typed text is appended at the end of the cell, whatever the numericOnly setting.
            grid.SetText(row, col, grid.Text(row, col) + std::string(typed));
            return;
    }
}

}  // namespace General_Utilities
