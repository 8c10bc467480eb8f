/*
 * Supplies the pieces the file-name forms are built from: a text row for each clsFileNames card,
 * item counts held within the names the document keeps, a column-width rule and the common
 * per-item table shape. Rows read through Stored and write through SetName. A row shows the Name
 * default only where it differs from the stored name. Each form's Table combines these pieces into
 * one static table.
 */
#include "FileNameRows.h"

#include <algorithm>

#include "Utilities.h"

namespace FileNameRows {

FormRow Name(std::string label, clsFileNames::Card c) {
    const clsFileNames::CardInfo& info = clsFileNames::Info(c);
    FormField field = TextField(
        std::string(info.field), [c](clsControlFile& cf, At at) { return cf.FileNames.Stored(c, at.item); },
        [c](clsControlFile& cf, At at, std::string v) {
            // Blanks are trimmed before SetName, so the stored name is the one the card reader
            // would read back.
            cf.FileNames.SetName(c, at.item, std::string(Utilities::TrimBlanks(v)));
        });
    return {.label = std::move(label),
            .field = std::move(field),
            .edit = EditType::Text,
            .shownDefault = [c](clsControlFile& cf, At at, const GridValue&) -> std::optional<GridValue> {
                std::string shown = cf.FileNames.Name(c, at.item);
                // When the name shown equals the stored one, no default is reported and the cell
                // shows the held value. When they differ, for example nothing stored while Name
                // gives a default, that default is shown.
                if (shown == cf.FileNames.Stored(c, at.item)) return std::nullopt;
                return shown;
            },
            .maxLength = kCardColumns};
}

// A count that the document changed without resizing its names yet shows only the items that have
// names, so a form never reads or writes past them.
int32_t WaterBodies(clsControlFile& cf) {
    return std::min(cf.WaterBodies.NumWaterBody(), cf.FileNames.NWB);
}
int32_t Branches(clsControlFile& cf) {
    return std::min(cf.Branches.NumBranch(), cf.FileNames.NBR);
}
int32_t Tributaries(clsControlFile& cf) {
    // A negative kept tributary count is treated as zero, so the result is never negative even if
    // NTR is.
    return std::min(cf.Tributaries.NTR(), std::max(cf.FileNames.NTR, 0));
}

ColumnRule Columns(int labelTwips) {
    return [labelTwips](FormLayout& layout, int32_t items) {
        layout.columnWidths[0] = labelTwips;
        // For 3 items, column 0 is labelTwips wide and columns 1, 2 and 3 are 2000 each; other
        // columns keep whatever width the layout already had.
        for (int32_t c = 1; c <= items; ++c) layout.columnWidths[c] = 2000;
    };
}

ItemColumns PerItem(std::function<int32_t(clsControlFile&)> items, std::string header, std::string itemName,
                    std::vector<FormRow> rows) {
    // keywordCol -1 means no keyword column, so the item columns start right after the single
    // fixed label column.
    return ItemColumns{.items = std::move(items),
                       .headerRow = 0,
                       .itemHeader = std::move(header),
                       .itemName = std::move(itemName),
                       .firstRow = 1,
                       .keywordCol = -1,
                       .firstItemCol = 1,
                       .fixedRows = 1,
                       .fixedCols = 1,
                       .extraRows = 1,
                       .rows = std::move(rows),
                       .columns = Columns(2500)};
}

}  // namespace FileNameRows
