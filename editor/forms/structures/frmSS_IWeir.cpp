/*
 * Describes the internal weirs form as an ItemRows table with a weir count cell and one row per
 * weir. Each column is an integer list on cf.IntWeirs indexed by at.item, and Fill lays the table.
 */
#include "frmSS_IWeir.h"

#include "FormShapes.h"

namespace {

// A list of the internal weirs, at weir i.
FormField Weirs(std::string name, int32_t (clsIntWeirs::*get)(int32_t) const,
                void (clsIntWeirs::*set)(int32_t, int32_t)) {
    // Both lambdas call the given member pointers on the one clsIntWeirs, so every column passes a
    // getter and a setter that take an int32_t index.
    return IntegerField(
        std::move(name), [get](clsControlFile& cf, At at) { return (cf.IntWeirs.*get)(at.item); },
        [set](clsControlFile& cf, At at, int32_t v) { (cf.IntWeirs.*set)(at.item, v); });
}

const ItemRows& Table() {
    static const ItemRows table{
        .count = CountCell{"Num Int. Weirs", "[NIW]", DocumentCount(clsControlFile::Counted::InternalWeirs)},
        .texts = {{1, 1, ""}},
        .itemName = "internal weir",
        .columns = {{"Segment #", "[IWR]", Weirs("IWR", &clsIntWeirs::IWR, &clsIntWeirs::setIWR)},
                    {"Top Layer", "[KTWR]", Weirs("KTWR", &clsIntWeirs::EWRT, &clsIntWeirs::setEWRT)},
                    {"Bot Layer", "[KBWR]", Weirs("KBWR", &clsIntWeirs::EWRB, &clsIntWeirs::setEWRB)}},
        .columnRule = LabelAndValueColumns(
            1500, 1, [](int32_t) { return 4; }, 1300),
    };
    return table;
}

}  // namespace

void frmSS_IWeir::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
