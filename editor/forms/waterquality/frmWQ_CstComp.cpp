/*
 * Lays out the three settings of the computation card as single values of the global parameters,
 * one row each under three header texts.
 */
#include "frmWQ_CstComp.h"

#include "FormShapes.h"
#include "GlobalParamCards.h"

namespace {

FormField Computation(std::string_view name) {
    // The At is ignored: every row addresses the one clsGlobalParam of the document, its field
    // found by name among the computation cards.
    return CardField(FindField(GlobalParamCards::ComputationCards(), "CST COMP", name),
                     [](clsControlFile& cf, At) -> clsGlobalParam& { return cf.GlobalParam; });
}

const ScalarRows& Table() {
    // The switches show as stored: the card has no default for them.
    static const ScalarRows table{
        .texts = {{0, 0, "Parameter"}, {0, 1, "Variable name"}, {0, 2, "Parameter value"}},
        .rows = {{"Compute constituents", "[CCC]", Computation("CCC"), EditType::OnOff},
                 {"Limiting Concentration", "[LIMC]", Computation("LIMC"), EditType::OnOff},
                 {"CST kinetics update freq.", "[CUF]", Computation("CUF")}},
        .columns =
            [](FormLayout& layout, int32_t) {
                // One width per header column: label, keyword and value.
                layout.columnWidths = {{0, 2800}, {1, 2000}, {2, 2000}};
                layout.centredColumns = {1, 2};
            },
    };
    return table;
}

}  // namespace

void frmWQ_CstComp::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
