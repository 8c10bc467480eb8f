/*
 * Lays out the title form as one table built on first use, with one free-text row for each title
 * line of water body 1; each row reaches its line through a TitleLine made from the row's
 * position.
 */
#include "frmGP_Title.h"

#include "FormShapes.h"

namespace {

const ScalarRows& Table() {
    static const ScalarRows table = [] {
        // Stored as typed, without trimming; no longer than the 72 columns the card reader takes back.
        const FormField title = CardField(clsWaterBodies::TitleField(), [](clsControlFile& cf, At at) {
            // Always water body 1; at.item is the title line number, 1 to kTitleLines, taken from
            // the row.
            return clsWaterBodies::TitleLine{&cf.WaterBodies.WaterBody(1), at.item};
        });
        ScalarRows t{
            .firstRow = 1, .labelCol = 1, .keywordCol = -1, .valueCol = 2, .fixedRows = 1, .fixedCols = 2};
        for (int32_t i = 1; i <= clsWaterBody::kTitleLines; ++i)
            t.rows.push_back({.label = "Title " + std::to_string(i),
                              .field = title,
                              .at = {i},
                              .maxLength = clsWaterBody::kTitleColumns,
                              .asTyped = true});
        t.columns = [](FormLayout& layout, int32_t) {
            // A narrow empty column 0, a centred label column 1, and a wide column 2 for the text.
            layout.columnWidths = {{0, 60}, {1, 900}, {2, 5500}};
            layout.centredColumns = {1};
        };
        return t;
    }();
    return table;
}

}  // namespace

void frmGP_Title::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
