#include "GridKeyEdit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace General_Utilities;

namespace {

// A grid with one header row and one header column:
//   row 0:  ""   "A"  "B"  "C"
//   row r:  "r"  cells (r, 1..3)
class MemoryGrid : public EditableGrid {
  public:
    MemoryGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {
        for (int c = 1; c < cols; ++c) SetText(0, c, std::string(1, static_cast<char>('A' + c - 1)));
        for (int r = 1; r < rows; ++r) SetText(r, 0, std::to_string(r));
    }
    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    int Row() const override { return row_; }
    int Col() const override { return col_; }
    int RowSel() const override { return rowSel_; }
    int ColSel() const override { return colSel_; }
    void SetCurrent(int row, int col) override { row_ = rowSel_ = row, col_ = colSel_ = col; }
    std::string Text(int r, int c) const override { return cells_[static_cast<size_t>(r * cols_ + c)]; }
    void SetText(int r, int c, const std::string& t) override {
        cells_[static_cast<size_t>(r * cols_ + c)] = t;
    }
    void Select(int row, int col, int rowSel, int colSel) {
        row_ = row, col_ = col, rowSel_ = rowSel, colSel_ = colSel;
    }

  private:
    int rows_, cols_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    std::vector<std::string> cells_;
};

struct Services {
    std::string clipboard;
    bool hasText = true;
    std::vector<std::string> messages;
    GridEditServices::Answer answer = GridEditServices::Answer::No;
    GridEditServices Get() {
        GridEditServices s;
        s.ClipboardText = [this]() -> std::optional<std::string> {
            if (!hasText) return std::nullopt;
            return clipboard;
        };
        s.ClearClipboard = [this] { clipboard.clear(); };
        s.SetClipboard = [this](const std::string& t) { clipboard = t; };
        s.Message = [this](const std::string& m) { messages.push_back(m); };
        s.AskYesNoCancel = [this](const std::string& m) {
            messages.push_back(m);
            return answer;
        };
        return s;
    }
};

void Key(MemoryGrid& grid, Services& services, int key, std::string_view typed = {}, bool numeric = false) {
    GridKeyEdit(grid, key, typed, numeric, services.Get());
}

TEST(GridKeyEdit, TypingAndEnter) {
    MemoryGrid grid(4, 4);
    Services services;
    grid.SetCurrent(3, 2);
    Key(grid, services, 'x', "x");
    Key(grid, services, 0xC3, "\xC3\xA9");  // é
    EXPECT_EQ(grid.Text(3, 2), "x\xC3\xA9");
    Key(grid, services, kKeyBackspace);
    EXPECT_EQ(grid.Text(3, 2), "x");
    // Enter in the last row moves to row 1 of the next column, with a note when the cell must be a number.
    int key = kKeyEnter;
    GridKeyEdit(grid, key, {}, true, services.Get());
    EXPECT_EQ(key, 0);
    EXPECT_EQ(services.messages, std::vector<std::string>{"Bad Value!  Try Again!"});
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 3);
    grid.SetCurrent(3, 3);  // the last column stays
    Key(grid, services, kKeyEnter);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 3);
    Key(grid, services, kKeyEnter);
    EXPECT_EQ(grid.Row(), 2);
    // Nothing happens on a header cell.
    grid.SetCurrent(0, 1);
    Key(grid, services, 'y', "y");
    EXPECT_EQ(grid.Text(0, 1), "A");
}

TEST(GridKeyEdit, CopyCutAndPaste) {
    MemoryGrid grid(6, 4);
    Services services;
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 4; ++c) grid.SetText(r, c, std::to_string(r * 10 + c));
    // Made from the bottom right or from the top left, the block is the same.
    grid.Select(3, 3, 2, 2);
    Key(grid, services, kKeyCopy);
    EXPECT_EQ(services.clipboard, "22\t23\n32\t33");
    grid.Select(2, 2, 3, 3);
    Key(grid, services, kKeyCopy);
    EXPECT_EQ(services.clipboard, "22\t23\n32\t33");

    // Copy and paste elsewhere reproduces the block.
    grid.Select(4, 1, 4, 1);
    Key(grid, services, kKeyPaste);
    EXPECT_EQ(grid.Text(4, 1), "22");
    EXPECT_EQ(grid.Text(4, 2), "23");
    EXPECT_EQ(grid.Text(5, 1), "32");
    // Two lines into five selected rows: written three times, stopping at the grid's last row.
    services.clipboard = "a\nb\r\n";
    grid.Select(1, 3, 5, 3);
    Key(grid, services, kKeyPaste);
    std::vector<std::string> column;
    for (int r = 1; r < 6; ++r) column.push_back(grid.Text(r, 3));
    EXPECT_EQ(column, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
    // Pieces beyond the last column are dropped; a trailing tab empties the last column.
    services.clipboard = "p\tq\tr";
    grid.Select(1, 2, 1, 2);
    Key(grid, services, kKeyPaste);
    EXPECT_EQ(grid.Text(1, 2), "p");
    EXPECT_EQ(grid.Text(1, 3), "q");
    grid.SetText(2, 3, "full");
    services.clipboard = "s\t";
    grid.Select(2, 2, 2, 2);
    Key(grid, services, kKeyPaste);
    EXPECT_EQ(grid.Text(2, 3), "");
    services.hasText = false;
    Key(grid, services, kKeyPaste);
    EXPECT_EQ(grid.Text(2, 2), "s");

    // The whole grid selected: the headers come along on Yes, nothing on Cancel.
    grid.Select(1, 1, 5, 3);
    services.answer = GridEditServices::Answer::Cancel;
    services.clipboard = "old";
    Key(grid, services, kKeyCopy);
    EXPECT_EQ(services.clipboard, "");
    services.answer = GridEditServices::Answer::Yes;
    Key(grid, services, kKeyCut);
    EXPECT_EQ(services.clipboard.substr(0, 8), "\tA\tB\tC\n1");
    EXPECT_EQ(grid.Text(0, 1), "");
    EXPECT_EQ(grid.Text(5, 3), "");
}

}  // namespace
