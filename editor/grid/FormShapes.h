// The layouts that the parameter forms share, each a table that lays a grid out from the document.
//
// A form is one of these tables plus the few rules that are its own; `Lay` sizes the grid manager,
// writes every label and value, binds every editable cell to its field (FormTable.h) and sets the
// column layout. Counts are count cells: storing one lays the form out anew (the engine keeps the
// other cells' texts by their identity), so a shape never reads a count cell back as a value.
//
//   ScalarRows   one value per row: label, keyword, value (title lines, computation switches)
//   ItemColumns  an optional count, then one column per item under a header row (pipes, spillways,
//                gates, pumps; water bodies, branches and groups without a count)
//   ItemRows     an optional count, captions and keywords, then one row per item (internal weirs,
//                withdrawals, tributaries, branch interpolation, segments)
//   Blocks       a band of columns per water body or branch, or one band for the whole model, and
//                down each band a stack of parts sized by the band's own counts: single rows, gaps
//                and lists (wind sheltering, branch structures, and every dated output list through
//                DatedOutput)
//   Matrix       one row per constituent and one column per branch, tributary or water body
//
// Sizes are checked before the grid is sized: a layout that would need more rows or columns than the
// grid manager addresses is refused with a message, never truncated. Shapes may be laid one after
// another into one grid (two blocks of groups one below the other): the grid only grows, so it takes
// the larger of their sizes, and each shape writes its own cells.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormTable.h"

// Column widths (twips) and centred columns for a layout of `items` items; every shape takes one.
using ColumnRule = std::function<void(FormLayout&, int32_t items)>;

// The usual rule: column 0 `labelTwips` wide, columns first..last `valueTwips` wide and centred.
ColumnRule LabelAndValueColumns(int labelTwips, int first, std::function<int(int32_t items)> last,
                                int valueTwips);

// The columns of a matrix: the numbers 500 twips wide, the names `nameTwips`, and the value columns
// `valueTwips` and centred, either every one of them or the first item's only.
struct MatrixWidths {
    int nameTwips = 4000;
    int valueTwips = 1300;
    bool everyValueWide = false;     // false: the first item's column only; the others keep the default
    bool everyValueCentred = false;  // false: the first item's column only
    bool namesCentred = true;
};
ColumnRule MatrixColumns(MatrixWidths widths = {});

// One value per row. Row i of `rows` stands in grid row firstRow + i; its value at its own place.
struct ScalarRows {
    std::vector<TextCell> texts;  // headers and other fixed texts
    int firstRow = 1;
    int labelCol = 0;
    int keywordCol = 1;  // < 0: no keyword column
    int valueCol = 2;
    int fixedRows = 1, fixedCols = 1;
    int extraRows = 0;  // empty rows below the last
    std::vector<FormRow> rows;
    ColumnRule columns;

    void Lay(clsControlFile& cf, FormLayout& layout) const;
};

// One column per item behind the label and keyword columns. With a count, the count cell stands at
// (countRow, firstItemCol), and the grid keeps that column when there is no item.
struct ItemColumns {
    std::optional<CountCell> count;
    int countRow = 0;
    std::function<int32_t(clsControlFile&)> items;  // the number of items when there is no count
    std::vector<TextCell> texts;
    int headerRow = 1;       // "#1", "WB #1", ... above the items
    std::string itemHeader;  // "#", "WB #", "BR #": the header is this and the item's number
    std::string itemName;    // how a message names an item: "pipe", "water body"
    int firstRow = 2;        // of the value rows
    // keywordCol < 0: no keyword column
    int labelCol = 0, keywordCol = 1;
    int noteCol = -1;  // a column of fixed notes, one per row (a default-values column)
    std::vector<std::string> notes;
    int firstItemCol = 2;
    int fixedRows = 0, fixedCols = 2;
    int extraRows = 0;
    int extraCols = 0;  // empty columns right of the last item (or of the count cell)
    std::vector<FormRow> rows;
    ColumnRule columns;

    void Lay(clsControlFile& cf, FormLayout& layout) const;
};

// One value column per water body behind the labels (column 0) and keywords (column 1), headed "WB #"
// and its number in row 0: the grid of the water bodies' rates and coefficients. `rows` stand from
// row 0 on, so a first section heading shares row 0 with the headers; `emptyRows` follow. Column 0
// `labelTwips` wide, column 1 `keywordTwips`, the first water body's column 1300 (when there is one);
// the keywords and values centred.
ItemColumns WaterBodyRateGrid(std::vector<FormRow> rows, int emptyRows, int labelTwips = 3800,
                              int keywordTwips = 1250);

// One row per item under the caption and keyword rows; the values of item i stand in row
// firstItemRow + i - 1, one column per row of `columns`, from firstValueCol on. With a count, the count
// cell stands at (0, firstValueCol).
struct ItemRows {
    std::optional<CountCell> count;
    std::function<int32_t(clsControlFile&)> items;
    std::vector<TextCell> texts;
    int captionRow = 1, keywordRow = 2;  // < 0: no such row
    int firstItemRow = 3;
    int itemLabelCol = 1;
    std::string itemLabel = "# ";  // the item's label is this and its number
    int firstValueCol = 2;
    int fixedRows = 0, fixedCols = 2;
    std::string itemName;
    std::vector<FormRow> columns;  // label: the caption, keyword: the keyword
    ColumnRule columnRule;

    void Lay(clsControlFile& cf, FormLayout& layout) const;
};

// A band of `width` columns per item from firstCol on (item i at firstCol + (i - 1) * width); every
// part of `parts` is laid down each band in turn, with offsets counted from the band's first column.
// Labels of single rows stand in column 0, which all bands share.
struct Blocks {
    // A cell of a band: a fixed text, a value, or a count.
    struct Cell {
        int offset = 0;
        std::string text;              // a fixed text when there is no value
        std::optional<FormRow> value;  // the value of the band's item (place {item})
        std::optional<CountCell> count;
    };
    // A list the band's item holds: caption and keyword rows, then one row per element.
    struct ListColumn {
        int offset = 0;
        std::string caption;
        std::string keyword;
        std::optional<FormRow> value;  // at place {item, element}; none: the element's number, read-only
    };
    struct Part {
        enum class Kind { Row, Gap, List } kind = Kind::Row;
        // Row: one grid row with its label in column 0.
        std::string label;
        std::vector<Cell> cells;
        // Gap: empty rows.
        int rows = 1;
        // List: the number of elements, read from the item; at least one row when `atLeastOneRow`.
        FormField length;
        bool atLeastOneRow = false;
        bool captionRow = true;
        bool keywordRow = true;
        int indexCol = -1;         // an absolute column for the element numbers, or none
        std::string indexHeading;  // in the keyword row at indexCol
        std::vector<ListColumn> columns;
    };

    // A text in row 0 of every band, followed by the band's number unless told otherwise.
    struct Heading {
        int offset = 0;
        std::string text;
        bool numbered = true;
    };

    std::function<int32_t(clsControlFile&)> items;  // water bodies, branches, or 1 for the model
    std::vector<TextCell> texts;
    std::vector<Heading> header;
    int firstCol = 1, width = 2;
    int firstRow = 1;
    int fixedRows = 1, fixedCols = 1;
    int extraRows = 0, extraCols = 0;
    std::string itemName;  // how a message names a band: "water body"
    // false: a message names the one band without a number
    bool numberedBands = true;
    std::vector<Part> parts;
    ColumnRule columns;

    void Lay(clsControlFile& cf, FormLayout& layout) const;
};

// One row per constituent (or other row item) and one column per column item; every cell is `cell`'s
// field at place {row item, column item}. Row item i stands in row firstRow + i - 1. Groups of rows of
// other items (epiphyton and macrophyte groups below the constituents) are further matrices laid
// below it into the same grid, each with its own firstRow, no header and no numbers.
struct Matrix {
    std::function<int32_t(clsControlFile&)> rowItems;
    std::function<int32_t(clsControlFile&)> columnItems;
    std::function<std::string(clsControlFile&, int32_t)> rowName;
    std::vector<TextCell> texts;
    std::string columnHeader;  // in headerRow, followed by the column item's number
    int headerRow = 0;         // < 0: no header
    int firstRow = 1;
    int numberCol = 0, nameCol = 1, firstCol = 2;  // numberCol < 0: no numbers
    int fixedRows = 1, fixedCols = 2;
    int extraCols = 0;
    int minCols = 0;  // the grid keeps at least these columns, empty where there is no column item
    std::string rowNoun = "constituent";
    std::string columnNoun;
    // Its keyword (or, without one, its label) is part of every cell's identity, so matrices laid into
    // one grid give theirs different ones; neither is shown.
    FormRow cell;
    ColumnRule columns;

    void Lay(clsControlFile& cf, FormLayout& layout) const;
};

// The dated output list of an output-control form: a switch and the count of dates in single rows,
// further single rows (a second count, a second switch), a gap, the dates with their frequencies,
// and optionally a second list (segments). Per water body (a band of two columns each) or for the
// whole model (one band in columns 1 and 2).
struct DatedOutput {
    struct Single {
        std::string label;  // column 0
        std::string keyword;
        FormRow value;                   // the switch and other values
        std::optional<FormField> count;  // a count instead of a value
    };
    struct List {
        FormField length;
        bool atLeastOneRow = true;
        int indexCol = -1;
        std::string indexHeading;
        std::vector<Blocks::ListColumn> columns;
        std::vector<std::string> captions;  // over the columns, in the caption row
    };
    std::function<int32_t(clsControlFile&)> items;  // NWB, or 1 for the whole model
    std::vector<TextCell> texts;
    std::string bandHeader;  // over each band's value column, with its number ("#1"); empty: none
    int firstCol = 1;
    std::vector<Single> singles;
    std::vector<List> lists;
    std::string itemName;
    ColumnRule columns;
    int extraRows = 0, extraCols = 0;  // empty rows and columns beyond the bands
    bool numberedBands = true;         // as in Blocks

    Blocks AsBlocks() const;
    void Lay(clsControlFile& cf, FormLayout& layout) const { AsBlocks().Lay(cf, layout); }
};

// Thrown by Lay when a layout does not fit the grid; the message names the count that is too large.
struct LayoutTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sizes the grid of a form that lays itself out, with the same check as the shapes: a layout of more
// rows or columns than the grid addresses throws LayoutTooLarge naming `what` ("300 intervals").
void SizeGrid(FormLayout& layout, int64_t rows, int64_t cols, int fixedRows, int fixedCols,
              const std::string& what);
// A count and its noun, the noun in the plural unless the count is 1: "1 water body", "10 water
// bodies", "3 branches".
std::string CountOf(int64_t n, const std::string& noun);
// The most rows or columns a grid has.
inline constexpr int32_t kGridLimit = 32767;
