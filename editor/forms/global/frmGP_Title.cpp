#include "frmGP_Title.h"

#include "clsControlFile.h"

void frmGP_Title::Fill(clsControlFile& cf, FormLayout& layout) {
    clsGridMan& gm = layout.gm;
    gm.Init(11, 3);
    gm.FixedCols = 2;
    gm.FixedRows = 1;
    for (int i = 1; i <= clsWaterBody::kTitleLines; ++i) {
        const std::string label = "Title " + std::to_string(i);
        layout.Label(i, 1, label);
        // Stored as typed: no trimming and no length limit; the card reader takes 72 columns back.
        layout.Value(i, 2, cf.WaterBodies.WaterBody(1).TitleLines(i),
                     {.id = "Title/" + std::to_string(i),
                      .rowLabel = label,
                      .editType = EditType::Text,
                      .store = [i](clsControlFile& doc, const std::string& text) {
                          doc.WaterBodies.WaterBody(1).setTitleLines(i, text);
                      }});
    }
    layout.columnWidths = {{0, 60}, {1, 900}, {2, 5500}};
    layout.centredColumns = {1};
}
