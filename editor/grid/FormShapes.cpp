/*
 * Lays the parameter forms' grids out from the control file through five table shapes, whose Lay
 * methods share one order: read the item counts, check and size the grid, write fixed texts and
 * labels, bind each editable cell under an identity and a display name, then apply the column
 * rule. Every shape sizes through Size, so a layout beyond kGridLimit throws LayoutTooLarge before
 * the grid changes, and a grid sized by an earlier shape only grows. Count cells get a maximum
 * from the rows or columns the grid has left. DatedOutput lays nothing itself; it rewrites itself
 * as a Blocks.
 */
#include "FormShapes.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace {

// No space is inserted: "WB #" and 3 give "WB #3", so a prefix that wants a space carries it ("#
// ").
std::string Numbered(const std::string& prefix, int32_t n) {
    return prefix + std::to_string(n);
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The identity of a row's cell across layouts: its keyword (or label) and its place.
std::string CellId(const FormRow& row, const std::string& part, int32_t item,
                   std::optional<int32_t> element = {}) {
    // For keyword "QWD", item 3 and element 2 the identity is "QWD/3/2"; a row without a keyword
    // falls back to its label.
    std::string id = (row.keyword.empty() ? row.label : row.keyword) + "/" + part + std::to_string(item);
    if (element) id += "/" + std::to_string(*element);
    return id;
}

// The name a message gives a row: "label KEYWORD", or whichever of the two is not empty.
std::string RowName(const FormRow& row) {
    if (row.keyword.empty()) return row.label;
    if (row.label.empty()) return row.keyword;
    return row.label + " " + row.keyword;
}

// Refuses a layout that the grid cannot address, naming what made it so large.
void CheckFits(int64_t rows, int64_t cols, const std::string& what) {
    // Both limits are inclusive: 32767 rows fit, 32768 throw. The callers add their offsets in 64
    // bits, so a huge count plus offsets is caught here instead of wrapping.
    if (rows > kGridLimit || cols > kGridLimit)
        throw LayoutTooLarge("The form cannot show " + what + ": it would need " + std::to_string(rows) +
                             " rows and " + std::to_string(cols) + " columns, more than " +
                             std::to_string(kGridLimit) + ".");
}

// Sizes the grid once the layout is known to fit, and fixes its label rows and columns. A grid that
// another shape of the same form has sized already only grows, so shapes can be laid one beside or
// below another.
void Size(FormLayout& layout, int64_t rows, int64_t cols, int fixedRows, int fixedCols,
          const std::string& what) {
    // The check comes before the casts to int below, so they never narrow a value past kGridLimit,
    // and a refused layout leaves the grid as it was.
    CheckFits(rows, cols, what);
    // The max with the current Rows and Cols lets a second shape laid into the same grid keep the
    // first one's cells; the fixed rows and columns, by contrast, are those of whichever shape is
    // laid last.
    layout.gm.Init(std::max<int>(static_cast<int>(rows), layout.gm.Rows),
                   std::max<int>(static_cast<int>(cols), layout.gm.Cols));
    layout.gm.FixedRows = static_cast<int16_t>(fixedRows);
    layout.gm.FixedCols = static_cast<int16_t>(fixedCols);
}

// The count cell at (row, col), its label and keyword beside it; the count may grow by `room`, what
// the grid has left.
void CountRow(FormLayout& layout, clsControlFile& cf, CountCell count, int row, int labelCol, int keywordCol,
              int col, int64_t room) {
    // The count's own maximum wins when it is smaller; for items from column 2 with no extra
    // columns the caller passes 32767 - 2 as room.
    count.max = std::min<int32_t>(count.max, static_cast<int32_t>(room));
    layout.Label(row, labelCol, count.label);
    layout.Label(row, keywordCol, count.keyword);
    // The place is empty because the count belongs to the form, not to an item; its identity is
    // its keyword, or its label when it has none.
    BindCount(layout, cf, row, col, count, {}, count.keyword.empty() ? count.label : count.keyword);
}

// A negative count read from the document lays out as no items.
int32_t NonNegative(int32_t n) {
    return n > 0 ? n : 0;
}

int32_t ReadCount(const FormField& field, clsControlFile& cf, At at) {
    // Any value other than an int32_t counts as 0, so a count the document does not hold as a
    // number lays out no items instead of failing.
    const GridValue v = field.get(cf, at);
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    return 0;
}

void Texts(FormLayout& layout, const std::vector<TextCell>& texts) {
    for (const TextCell& t : texts) layout.Label(t.row, t.col, t.text);
}

void Columns(const ColumnRule& rule, FormLayout& layout, int32_t items) {
    // A shape without a rule leaves the grid's default widths.
    if (rule) rule(layout, items);
}

}  // namespace

std::string CountOf(int64_t n, const std::string& noun) {
    std::string text = std::to_string(n) + " " + noun;
    // Only 1 stays singular; 0 takes the plural ("0 water bodies").
    if (n == 1 || noun.empty()) return text;
    // "bodies" but "days"; "branches", "fluxes"; else an "s".
    const char last = noun.back();
    const char before = noun.size() >= 2 ? noun[noun.size() - 2] : ' ';
    // The letter before the final y decides: "body" has a d and becomes "bodies", "day" has an a
    // and becomes "days"; a one-letter noun counts the blank before it as a consonant.
    if (last == 'y' && std::string_view("aeiou").find(before) == std::string_view::npos)
        return text.substr(0, text.size() - 1) + "ies";
    // "branch" gives "branches" and "flux" "fluxes"; the test looks at the noun, whose ending the
    // whole text shares.
    if (last == 's' || last == 'x' || last == 'z' || EndsWith(noun, "ch") || EndsWith(noun, "sh"))
        return text + "es";
    return text + "s";
}

void SizeGrid(FormLayout& layout, int64_t rows, int64_t cols, int fixedRows, int fixedCols,
              const std::string& what) {
    Size(layout, rows, cols, fixedRows, fixedCols, what);
}

ColumnRule LabelAndValueColumns(int labelTwips, int first, std::function<int(int32_t)> last, int valueTwips) {
    return [=](FormLayout& layout, int32_t items) {
        layout.columnWidths[0] = labelTwips;
        // last is called with the item count on every pass, so the last value column can follow
        // the number of items.
        for (int c = first; c <= last(items); ++c) {
            layout.columnWidths[c] = valueTwips;
            layout.centredColumns.push_back(c);
        }
    };
}

ColumnRule MatrixColumns(MatrixWidths w) {
    return [w](FormLayout& layout, int32_t items) {
        // Item k's value column is k + 1, behind the number column 0 and the name column 1; with
        // both flags false only column 2 is widened and centred.
        layout.columnWidths[0] = 500;
        layout.columnWidths[1] = w.nameTwips;
        if (w.namesCentred) layout.centredColumns.push_back(1);
        for (int32_t k = 1; k <= items; ++k) {
            if (k == 1 || w.everyValueWide) layout.columnWidths[k + 1] = w.valueTwips;
            if (k == 1 || w.everyValueCentred) layout.centredColumns.push_back(k + 1);
        }
    };
}

ItemColumns WaterBodyRateGrid(std::vector<FormRow> rows, int emptyRows, int labelTwips, int keywordTwips) {
    // The header row and the first value row are both row 0, and the one fixed row keeps that
    // shared row in view.
    return ItemColumns{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 0,
        .fixedRows = 1,
        .extraRows = emptyRows,
        .rows = std::move(rows),
        .columns =
            [labelTwips, keywordTwips](FormLayout& layout, int32_t n) {
                layout.columnWidths[0] = labelTwips;
                layout.columnWidths[1] = keywordTwips;
                // Without a water body column 2 keeps its default width; the centred columns run
                // from the keyword column 1 to the last water body's column n + 1.
                if (n > 0) layout.columnWidths[2] = 1300;
                for (int c = 1; c <= n + 1; ++c) layout.centredColumns.push_back(c);
            },
    };
}

void ScalarRows::Lay(clsControlFile& cf, FormLayout& layout) const {
    // A scalar form needs only the columns up to its value column: valueCol 2 gives 3 columns.
    Size(layout, firstRow + static_cast<int64_t>(rows.size()) + extraRows, valueCol + 1, fixedRows, fixedCols,
         "these rows");
    Texts(layout, texts);
    for (size_t i = 0; i < rows.size(); ++i) {
        const FormRow& row = rows[i];
        const int r = firstRow + static_cast<int>(i);
        layout.Label(r, labelCol, row.label);
        if (keywordCol >= 0) layout.Label(r, keywordCol, row.keyword);
        // A row without a field is a label only, such as a section heading.
        if (row.field)
            BindCell(layout, cf, r, valueCol, row, row.at, CellId(row, "", row.at.item, row.at.element),
                     RowName(row), {});
    }
    // The rule is told 1 item, as a scalar form has one value column.
    Columns(columns, layout, 1);
}

void ItemColumns::Lay(clsControlFile& cf, FormLayout& layout) const {
    // With a count cell the number of items is the count as stored, otherwise the items callback;
    // either is floored at 0.
    const int32_t n = NonNegative(count ? ReadCount(count->field, cf, {}) : items(cf));
    // With no item a count keeps its own column at firstItemCol: firstItemCol 2 gives 3 columns
    // with a count and 2 without, while 4 items give 6 either way, each plus extraCols.
    const int64_t cols =
        (n == 0 ? (count ? firstItemCol + 1 : firstItemCol) : int64_t{n} + firstItemCol) + extraCols;
    Size(layout, firstRow + static_cast<int64_t>(rows.size()) + extraRows, cols, fixedRows, fixedCols,
         CountOf(n, itemName));
    // The count may grow to as many items as there are columns right of the label columns, less
    // the extra ones.
    if (count)
        CountRow(layout, cf, *count, countRow, labelCol, keywordCol, firstItemCol,
                 kGridLimit - firstItemCol - extraCols);
    Texts(layout, texts);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = firstRow + static_cast<int>(i);
        layout.Label(r, labelCol, rows[i].label);
        if (keywordCol >= 0) layout.Label(r, keywordCol, rows[i].keyword);
        // Rows beyond the end of notes get no note.
        if (noteCol >= 0 && i < notes.size()) layout.Label(r, noteCol, notes[i]);
    }
    for (int32_t j = 1; j <= n; ++j) {
        const int c = firstItemCol + j - 1;
        const std::string header = Numbered(itemHeader, j);
        layout.Label(headerRow, c, header);
        for (size_t i = 0; i < rows.size(); ++i) {
            const FormRow& row = rows[i];
            // The item's number replaces the row's own item, while its element is kept.
            const At at{j, row.at.element};
            // exists lets a row skip items that lack that value, leaving their cell empty.
            if (!row.field || (row.exists && !row.exists(cf, at))) continue;
            // Rows of one field tell their cells apart by the element of their place.
            const std::optional<int32_t> element =
                row.at.element != 1 ? std::optional<int32_t>(row.at.element) : std::nullopt;
            BindCell(layout, cf, firstRow + static_cast<int>(i), c, row, at, CellId(row, "", j, element),
                     RowName(row), itemName + " " + header);
        }
    }
    Columns(columns, layout, n);
}

void ItemRows::Lay(clsControlFile& cf, FormLayout& layout) const {
    const int32_t n = NonNegative(count ? ReadCount(count->field, cf, {}) : items(cf));
    // Only the rows follow the data: the columns are those before firstValueCol plus one per entry
    // of columns.
    Size(layout, int64_t{firstItemRow} + n, firstValueCol + static_cast<int64_t>(columns.size()), fixedRows,
         fixedCols, CountOf(n, itemName));
    // The count stands in row 0 with its label and keyword in columns 0 and 1, and may grow by
    // every row from firstItemRow down.
    if (count) CountRow(layout, cf, *count, 0, 0, 1, firstValueCol, kGridLimit - firstItemRow);
    Texts(layout, texts);
    for (size_t k = 0; k < columns.size(); ++k) {
        const int c = firstValueCol + static_cast<int>(k);
        if (captionRow >= 0) layout.Label(captionRow, c, columns[k].label);
        if (keywordRow >= 0) layout.Label(keywordRow, c, columns[k].keyword);
    }
    for (int32_t i = 1; i <= n; ++i) {
        const int r = firstItemRow + i - 1;
        const std::string label = Numbered(itemLabel, i);
        layout.Label(r, itemLabelCol, label);
        for (size_t k = 0; k < columns.size(); ++k) {
            const FormRow& column = columns[k];
            // A column without a field is a caption only and binds nothing in any item row.
            if (!column.field) continue;
            BindCell(layout, cf, r, firstValueCol + static_cast<int>(k), column, {i}, CellId(column, "", i),
                     RowName(column), itemName + " " + label);
        }
    }
    Columns(columnRule, layout, n);
}

namespace {

// The rows a band takes from firstRow on, with its counts as the document holds them.
int64_t ListRows(const Blocks::Part& part, clsControlFile& cf, int32_t item) {
    // Each band reads its own list length at place {item}.
    const int32_t n = NonNegative(ReadCount(part.length, cf, {item}));
    // A length of 0 with atLeastOneRow and both heading rows takes 3 rows. Blocks::Lay's walk and
    // GovernedList::Rows add rows by the same rule, so the rows counted here are the rows that get
    // filled.
    return (part.atLeastOneRow ? std::max(n, 1) : n) + (part.captionRow ? 1 : 0) + (part.keywordRow ? 1 : 0);
}

int64_t PartRows(const Blocks::Part& part, clsControlFile& cf, int32_t item) {
    switch (part.kind) {
        case Blocks::Part::Kind::Row:
            return 1;
        case Blocks::Part::Kind::Gap:
            return part.rows;
        case Blocks::Part::Kind::List:
            return ListRows(part, cf, item);
    }
    // Reached only for a kind outside the enum's three.
    return 0;
}

}  // namespace

namespace {

// A list of a band whose length a count cell of the band edits, as it takes rows.
struct GovernedList {
    bool atLeastOneRow = false;
    int64_t headingRows = 0;
    // The rows the list would take with its count set to count, the same sum as ListRows but
    // without reading the document.
    int64_t Rows(int32_t count) const {
        const int64_t n = std::max(count, 0);
        return (atLeastOneRow ? std::max<int64_t>(n, 1) : n) + headingRows;
    }
};

}  // namespace

void Blocks::Lay(clsControlFile& cf, FormLayout& layout) const {
    // The lists each count cell governs, by the count's field.
    std::set<std::string> countsOfBand;
    // Lists are matched to counts by field name, so a count without a name governs no list.
    for (const Part& part : parts)
        for (const Cell& cell : part.cells)
            if (cell.count && !cell.count->field.name.empty()) countsOfBand.insert(cell.count->field.name);
    std::map<std::string, std::vector<GovernedList>> governed;
    // Each named count gets an entry even when no list uses its field, so governed.count below
    // holds for every named count of the band.
    for (const std::string& name : countsOfBand) governed[name];
    for (const Part& part : parts)
        if (part.kind == Part::Kind::List && countsOfBand.count(part.length.name))
            governed[part.length.name].push_back(
                {part.atLeastOneRow, (part.captionRow ? 1 : 0) + (part.keywordRow ? 1 : 0)});

    const int32_t n = NonNegative(items(cf));
    std::vector<int64_t> bandRows(static_cast<size_t>(n));
    int64_t used = 0;
    for (int32_t i = 1; i <= n; ++i) {
        int64_t rows = 0;
        for (const Part& part : parts) rows += PartRows(part, cf, i);
        bandRows[static_cast<size_t>(i - 1)] = rows;
        // Bands stand side by side and share grid rows, so the grid takes the rows of the longest
        // band.
        used = std::max(used, rows);
    }
    // For firstCol 1, width 2 and 5 bands: 11 columns plus extraCols.
    Size(layout, firstRow + used + extraRows, firstCol + int64_t{n} * width + extraCols, fixedRows, fixedCols,
         "these lists of " + CountOf(n, itemName));
    Texts(layout, texts);

    for (int32_t i = 1; i <= n; ++i) {
        const int base = firstCol + (i - 1) * width;
        const std::string band = numberedBands ? itemName + " " + std::to_string(i) : itemName;
        for (const Heading& h : header)
            layout.Label(0, base + h.offset, h.numbered ? Numbered(h.text, i) : h.text);
        // A count may grow by what the grid has left below the band's longest list.
        const int32_t room =
            static_cast<int32_t>(kGridLimit - firstRow - extraRows - bandRows[static_cast<size_t>(i - 1)]);
        // The band's counts share those rows: the lists each governs at a count, and the rows of the
        // band besides them.
        int64_t otherRows = firstRow + extraRows + bandRows[static_cast<size_t>(i - 1)];
        for (const Part& part : parts)
            if (part.kind == Part::Kind::List && countsOfBand.count(part.length.name))
                otherRows -= ListRows(part, cf, i);
        int r = firstRow;
        for (const Part& part : parts) {
            switch (part.kind) {
                case Part::Kind::Gap:
                    r += part.rows;
                    break;
                case Part::Kind::Row:
                    layout.Label(r, 0, part.label);
                    for (const Cell& cell : part.cells) {
                        const int c = base + cell.offset;
                        if (cell.count) {
                            CountCell count = *cell.count;
                            // A count may grow from its stored value only by the rows the grid has
                            // left below the band.
                            count.max = std::min(count.max, ReadCount(count.field, cf, {i}) + room);
                            if (governed.count(count.field.name))
                                count.shared = CellBinding::SharedRows{
                                    .group = band,
                                    .what = "the lists of " + band,
                                    .otherRows = otherRows,
                                    .limit = kGridLimit,
                                    .rows = [lists = governed.at(count.field.name)](int32_t v) {
                                        int64_t rows = 0;
                                        for (const GovernedList& l : lists) rows += l.Rows(v);
                                        return rows;
                                    }};
                            // This identity is keyword and band number ("NDAY/2"), a form of its
                            // own, not CellId's.
                            BindCount(layout, cf, r, c, count, {i}, count.keyword + "/" + std::to_string(i));
                        } else if (cell.value) {
                            BindCell(layout, cf, r, c, *cell.value, {i}, CellId(*cell.value, "", i),
                                     RowName(*cell.value), band);
                        } else {
                            // A cell with neither value nor count is a fixed text.
                            layout.Label(r, c, cell.text);
                        }
                    }
                    ++r;
                    break;
                case Part::Kind::List: {
                    if (part.captionRow) {
                        for (const ListColumn& col : part.columns)
                            layout.Label(r, base + col.offset, col.caption);
                        ++r;
                    }
                    if (part.keywordRow) {
                        // indexCol is absolute, not offset by base: every band writes its heading
                        // and element numbers into the same column.
                        if (part.indexCol >= 0) layout.Label(r, part.indexCol, part.indexHeading);
                        for (const ListColumn& col : part.columns)
                            if (!col.keyword.empty()) layout.Label(r, base + col.offset, col.keyword);
                        ++r;
                    }
                    const int32_t length = NonNegative(ReadCount(part.length, cf, {i}));
                    for (int32_t e = 1; e <= length; ++e) {
                        const int er = r + e - 1;
                        if (part.indexCol >= 0) layout.Label(er, part.indexCol, std::to_string(e));
                        for (const ListColumn& col : part.columns) {
                            const int c = base + col.offset;
                            if (!col.value) {
                                // A column without a value shows the element's number as plain
                                // grid data, bound to nothing.
                                layout.gm.setGridData(er, c, e);
                                continue;
                            }
                            FormRow value = *col.value;
                            // An unnamed value takes the list column's keyword and caption, for
                            // its identity and its messages.
                            if (value.keyword.empty()) value.keyword = col.keyword;
                            if (value.label.empty()) value.label = col.caption;
                            // Place {i, e}: the band's item and the element; the message name ends
                            // in the element's number.
                            BindCell(layout, cf, er, c, value, {i, e}, CellId(value, "", i, e),
                                     RowName(value) + " " + std::to_string(e), band);
                        }
                    }
                    // The heading rows were passed above; this advance matches ListRows, so the
                    // next part starts where bandRows counted it.
                    r += part.atLeastOneRow ? std::max(length, 1) : length;
                    break;
                }
            }
        }
    }
    Columns(columns, layout, n);
}

void Matrix::Lay(clsControlFile& cf, FormLayout& layout) const {
    const int32_t rowsN = NonNegative(rowItems(cf));
    const int32_t colsN = NonNegative(columnItems(cf));
    // extraCols count only when there are column items; minCols then floors the total, so firstCol
    // 2, no column items and minCols 3 give 3 columns.
    const int64_t cols = std::max<int64_t>(firstCol + int64_t{colsN} + (colsN > 0 ? extraCols : 0), minCols);
    Size(layout, int64_t{firstRow} + rowsN, cols, fixedRows, fixedCols, CountOf(rowsN, rowNoun));
    Texts(layout, texts);
    if (headerRow >= 0)
        for (int32_t k = 1; k <= colsN; ++k)
            layout.Label(headerRow, firstCol + k - 1, Numbered(columnHeader, k));
    for (int32_t i = 1; i <= rowsN; ++i) {
        const int r = firstRow + i - 1;
        // The row number is plain grid data, bound to nothing.
        if (numberCol >= 0) layout.gm.setGridData(r, numberCol, i);
        const std::string name = rowName ? rowName(cf, i) : std::string();
        layout.Label(r, nameCol, name);
        // The identity rests on the cell's keyword (or label) and {i, k}, so it is the same in
        // every row item unless matrices in one grid use different keywords.
        for (int32_t k = 1; k <= colsN; ++k)
            BindCell(layout, cf, r, firstCol + k - 1, cell, {i, k}, CellId(cell, "", i, k),
                     rowNoun + " " + std::to_string(i) + (name.empty() ? "" : " " + name),
                     Numbered(columnHeader, k));
    }
    Columns(columns, layout, colsN);
}

Blocks DatedOutput::AsBlocks() const {
    // firstRow and the fixed rows and columns keep Blocks' defaults of 1, so the band headers
    // stand in row 0 and the parts from row 1.
    Blocks b;
    b.items = items;
    b.texts = texts;
    b.firstCol = firstCol;
    b.width = 2;
    b.itemName = itemName;
    b.columns = columns;
    b.numberedBands = numberedBands;
    b.extraRows = extraRows;
    b.extraCols = extraCols;
    // The header stands over offset 1, each band's value column, numbered per band.
    if (!bandHeader.empty()) b.header.push_back({.offset = 1, .text = bandHeader});
    for (const Single& s : singles) {
        Blocks::Part row{.kind = Blocks::Part::Kind::Row, .label = s.label};
        // Each single fills both columns of its band: the keyword at offset 0, the count or value
        // at offset 1.
        row.cells.push_back({.offset = 0, .text = s.keyword});
        if (s.count) {
            row.cells.push_back({.offset = 1, .count = CountCell{s.label, s.keyword, *s.count}});
        } else {
            FormRow value = s.value;
            // An unnamed value takes the single's label and keyword, for its identity and its
            // messages.
            if (value.label.empty()) value.label = s.label;
            if (value.keyword.empty()) value.keyword = s.keyword;
            row.cells.push_back({.offset = 1, .value = std::move(value)});
        }
        b.parts.push_back(std::move(row));
    }
    for (const List& l : lists) {
        // Every list is preceded by one empty row.
        b.parts.push_back({.kind = Blocks::Part::Kind::Gap, .rows = 1});
        Blocks::Part list{.kind = Blocks::Part::Kind::List,
                          .length = l.length,
                          .atLeastOneRow = l.atLeastOneRow,
                          .indexCol = l.indexCol,
                          .indexHeading = l.indexHeading,
                          .columns = l.columns};
        // Captions beyond the columns are dropped; columns beyond the captions keep the caption
        // they already hold.
        for (size_t k = 0; k < list.columns.size() && k < l.captions.size(); ++k)
            list.columns[k].caption = l.captions[k];
        b.parts.push_back(std::move(list));
    }
    return b;
}
