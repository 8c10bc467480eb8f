// The data view's grid over the working copy: which value every cell shows, which cells can be
// edited, the edits not yet stored, and what a selection means.
//
// The grid has KMX + 7 rows and 2 IMX + NWB + 3 columns; row 0 and column 0 are fixed. Column 0
// holds the row labels and layer numbers, columns 1..NWB the layer heights of each water body
// ("DZ #w"), column NWB + 1 is a narrow separator and NWB + 2 a hidden second copy of the labels;
// then every segment s has a value column NWB + 3 + 2(s - 1) and an elevation column after it. Rows
// 1 to 4 hold DLX, ELWS, PHI0 and friction, row 6 the headings, row 6 + k layer k.
//
// A value shows as the bathymetry file will write it (clsBthFile::FieldText), heights and widths
// with two decimals where the file keeps them.
//
// Nothing is copied per cell: a cell's text is made from the working copy when it is asked for, and
// only edited cells are held, as the text typed. Storing checks every edited cell first and writes
// nothing when one of them is not a number; it writes only the edited cells, so values that were
// merely shown (with two decimals) keep their precision.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Outcome.h"
#include "bthDataStru.h"

class clsBthData;

class BthGrid {
  public:
    static constexpr int32_t kFirstLayerRow = 7;  // row of layer 1
    static constexpr int32_t kHeadingRow = 6;

    explicit BthGrid(const clsBthData& data) : data_(&data) {}
    void Rebind(const clsBthData& data) { data_ = &data; }

    int32_t Rows() const;
    int32_t Cols() const;
    int32_t NWB() const;

    // The column of segment s's value (its elevation column follows); 0 when there is no such segment.
    int32_t ValueColumn(int32_t segment) const;
    // The segment (1-based) a column belongs to, 0 for the columns before the segments.
    int32_t SegmentOfColumn(int32_t col) const;
    // The layer (1-based) a row belongs to, 0 or less for the rows above the layers.
    static int32_t LayerOfRow(int32_t row) { return row - kHeadingRow; }

    // The text a cell shows: the edit typed into it, or its value from the working copy.
    std::string Text(int32_t row, int32_t col) const;
    // The value's own text, ignoring edits.
    std::string ValueText(int32_t row, int32_t col) const;
    bool Editable(int32_t row, int32_t col) const;
    bool Edited(int32_t row, int32_t col) const { return edits_.count({row, col}) != 0; }
    int32_t ColumnWidthTwips(int32_t col) const;
    // What a cell holds, for messages: "the width of segment 5, layer 3".
    std::string CellName(int32_t row, int32_t col) const;

    // Records text typed into an editable cell; the same text as the cell shows records nothing.
    // True when the cell now holds an edit.
    bool SetEdit(int32_t row, int32_t col, const std::string& text);
    bool HasEdits() const { return !edits_.empty(); }
    void ClearEdits() { edits_.clear(); }

    // Stores the edited cells into `data` (a layer height goes to every segment of its water body)
    // and forgets them. When an edited cell is not a number nothing is stored, the edits are kept,
    // and the result is refused with a message naming the cell, whose row and column come back.
    struct StoreResult {
        Outcome outcome;
        int32_t row = -1;
        int32_t col = -1;
    };
    StoreResult Store(clsBthData& data);

    // What a selection from (row, col) to (rowSel, colSel) picks, and what follows for the views.
    struct Selection : BthSelection {
        std::string wbCaption, brCaption, segCaption, layCaption;
        bool mergeSegEnabled = false, mergeLayerEnabled = false;
        int32_t curSeg = 0, curLayer = 0;  // the views' current segment and layer afterwards
        bool moved = false;                // either changed: "Refresh Views" is worth pressing
    };
    Selection Select(int32_t row, int32_t col, int32_t rowSel, int32_t colSel, int32_t curSeg,
                     int32_t curLayer) const;

    // "########.00": two decimals, no leading zero (0 shows ".00", 0.5 ".50", -1.25 "-1.25").
    static std::string TwoDecimals(float v);
    // A height or width as its cell shows it: two decimals while the file keeps them, else the file's
    // own text ("12.35" for 12.345, "12345.7" for 12345.67).
    static std::string CellText(float v);
    // The value rounded down to a multiple of 0.01, as the elevation columns show it.
    static std::string ElevationText(float v);

  private:
    enum class Kind { Empty, Label, SegmentNumber, SegmentValue, HeightCell, WidthCell, ElevationCell, Text };
    Kind KindOf(int32_t row, int32_t col) const;
    // First segment index of water body w (1-based), or -1.
    int32_t FirstSegmentOf(int32_t w) const;

    const clsBthData* data_;
    std::map<std::pair<int32_t, int32_t>, std::string> edits_;
};
