// The viewer's table of the quantities a linkage file can hold: display name, short name, units,
// decimals and plot range of every quantity, one row each.
//
// Row -1 is the outflow ("Flow", no value block and no range), row 0 the horizontal velocity, row 1
// the vertical velocity, row 2 the temperature and row 2 + j constituent j, for j up to the table's
// constituent capacity n (at least 29, grown to the constituent count of any file that declares more,
// never shrunk by a load). A row number is also the position of the quantity in a slot's parameter
// list; where its values lie in a record is the business of the loaded file (`LinkageFile::BlockOf`),
// so that the table holds no per-slot state.
//
// The captions and units of the constituent rows are those of the linkage file loaded last: one list
// serves all slots.
//
// Two repair rules keep every axis built from the table away from a zero span or a zero interval:
// `Size` repairs rows 1 .. n after a resize, `Init` repairs rows 0 .. n + 2 after a reset; they differ
// (see RepairSized and RepairReset).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ParameterRow {
    std::string Caption;
    std::string ShortName;
    std::string Units;
    int Precision = 0;  // decimals
    float Max = 0.0f;
    float Min = 0.0f;
    float MajInt = 0.0f;
    float MinInt = 0.0f;
};

class ParameterTable {
  public:
    static constexpr int kFlowRow = -1;
    static constexpr int kTemperatureRow = 2;
    static constexpr int kMinimumConstituents = 29;

    // A table reset for 29 constituents.
    ParameterTable();

    // Resets the whole table to its defaults for max(constituentCount, 29) constituents and returns
    // that count (the program-wide constituent count is raised to it).
    int Init(int constituentCount);
    // Sizes the table for n constituents (rows -1 .. n + 2). keep: existing rows stay at their index;
    // otherwise every row is cleared. Rows 1 .. n are then repaired (RepairSized).
    void Size(int n, bool keep);
    // Sizes the table for n constituents keeping every row, unless it already holds that many.
    void Grow(int n);

    int ConstituentCapacity() const { return n_; }
    int FirstRow() const { return kFlowRow; }
    int LastRow() const { return n_ + 2; }
    bool HasRow(int row) const { return row >= kFlowRow && row <= n_ + 2; }

    // A row by number; the row must exist (HasRow).
    ParameterRow& Row(int row) { return rows_[static_cast<size_t>(row + 1)]; }
    const ParameterRow& Row(int row) const { return rows_[static_cast<size_t>(row + 1)]; }

    // The first row -1 .. n + 2 whose caption equals the text, ignoring case and blanks at both ends.
    std::optional<int> FindCaption(std::string_view text) const;

    // The repair of a resize: an empty range becomes Min .. Min + 10 with a tenth of it as interval; a
    // missing major interval becomes a tenth of the range; a missing minor interval half the major one.
    static void RepairSized(ParameterRow& row);
    // The repair of a reset: an empty range becomes Min .. Min + 1 with interval 0.1; a missing major
    // interval becomes 1; the minor interval is always half the major one.
    static void RepairReset(ParameterRow& row);

  private:
    int n_ = 0;
    std::vector<ParameterRow> rows_;  // row r at index r + 1
};
