// Cell editing by typed keys for small grids that have no cell editor of their own: characters go into
// the current cell, Enter moves on, and Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste rectangular blocks
// through the clipboard as text (cells separated by tabs, rows by line feeds).
//
// The grid is numbered like a flex grid: row 0 and column 0 are the fixed header row and column when the
// grid has them, so the first editable cell is (FixedRows, FixedCols). The selection runs from the
// current cell to the selection corner, in either direction.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class EditableGrid {
  public:
    virtual ~EditableGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    // The current cell and the selection corner.
    virtual int Row() const = 0;
    virtual int Col() const = 0;
    virtual int RowSel() const = 0;
    virtual int ColSel() const = 0;
    virtual void SetCurrent(int row, int col) = 0;
    virtual std::string Text(int row, int col) const = 0;
    virtual void SetText(int row, int col, const std::string& text) = 0;
};

// What the editing needs of the window: the clipboard, a message, a question and the focus.
struct GridEditServices {
    enum class Answer { Yes, No, Cancel };
    std::function<std::optional<std::string>()> ClipboardText;  // none when the clipboard holds no text
    std::function<void()> ClearClipboard;
    std::function<void(const std::string&)> SetClipboard;
    std::function<void(const std::string&)> Message;
    std::function<Answer(const std::string&)> AskYesNoCancel;
    std::function<void()> FocusGrid;
};

namespace General_Utilities {

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyLineFeed = 12;
inline constexpr int kKeyCopy = 3;
inline constexpr int kKeyCut = 24;
inline constexpr int kKeyPaste = 22;
inline constexpr int kKeyBackspace = 8;

// Handles one typed key. `key` is the character code; `typed` the text the key types (UTF-8), appended
// to the cell for any key without a meaning of its own. Enter, copy and cut set key to 0 (consumed).
void GridKeyEdit(EditableGrid& grid, int& key, std::string_view typed, bool numericOnly,
                 const GridEditServices& services);

// The text of a block of cells: rows top to bottom separated by line feeds, cells left to right by tabs.
std::string GridBlockText(const EditableGrid& grid, int top, int left, int bottom, int right);

}  // namespace General_Utilities
