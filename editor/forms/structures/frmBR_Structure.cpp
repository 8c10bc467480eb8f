/*
 * Describes the branch structures form as a Blocks table with one band per branch, read and
 * written through the clsBranch accessors of branch at.item. A band holds the NSTR count and the
 * DYNELEV switch, then a list whose length is that NSTR, with one row per structure at at.element.
 * Fill lays the table, which is built once, and adds a store step that resets the global NST.
 */
#include "frmBR_Structure.h"

#include "FormShapes.h"

namespace {

// Every field here finds its branch through this, by at.item; at.element is used only as the
// structure index.
clsBranch& Branch(clsControlFile& cf, At at) {
    return cf.Branches.BRANCH(at.item);
}

// A structure list of branch `item`, at structure `element`.
template <class T, class Get, class Set>
FormField Structure(std::string name, Get get, Set set) {
    return FieldOfKind<T>(
        std::move(name), [get](clsControlFile& cf, At at) -> T { return (Branch(cf, at).*get)(at.element); },
        [set](clsControlFile& cf, At at, T v) { (Branch(cf, at).*set)(at.element, std::move(v)); });
}

using const_text = const std::string& (clsBranch::*)(int32_t) const;
using set_text = void (clsBranch::*)(int32_t, std::string);

const Blocks& Table() {
    // The immediately invoked lambda builds the table on the first call, and later Fill calls
    // reuse it.
    static const Blocks table = [] {
        // Kept as one value so that the same field serves as the count cell and as the list's
        // length: the number of structure rows follows each branch's NSTR.
        const FormField nstr = IntegerField(
            "NSTR", [](clsControlFile& cf, At at) { return Branch(cf, at).NSTR(); },
            [](clsControlFile& cf, At at, int32_t n) { Branch(cf, at).setNSTR(n); });
        const FormField dynelev = TextField(
            "DYNELEV", [](clsControlFile& cf, At at) { return Branch(cf, at).DYNELEV(); },
            [](clsControlFile& cf, At at, std::string v) { Branch(cf, at).setDYNELEV(std::move(v)); });
        Blocks t{
            .items = [](clsControlFile& cf) { return cf.Branches.NumBranch(); },
            .header = {{.offset = 2, .text = "BR #"}, {.offset = 3, .text = "DYNELEV", .numbered = false}},
            .firstCol = 1,
            .width = 6,
            .extraRows = 2,
            .extraCols = 3,
            .itemName = "branch",
        };
        t.parts.push_back({.kind = Blocks::Part::Kind::Row,
                           .label = "Num. [NSTR]",
                           .cells = {{.offset = 2, .count = CountCell{"Num.", "[NSTR]", nstr}},
                                     {.offset = 3,
                                      .value = FormRow{.label = "Dynamic elevation",
                                                       .keyword = "[DYNELEV]",
                                                       .field = dynelev,
                                                       .edit = EditType::OnOff}}}});
        // Six columns, 0 to 5, one per structure card, fill the band's width of 6. The casts on
        // STRIC and setSTRIC fix the Get and Set types the template deduces; the other columns
        // pass their member pointers directly.
        t.parts.push_back(
            {.kind = Blocks::Part::Kind::List,
             .length = nstr,
             .indexCol = 0,
             .columns = {
                 {0, "Str Int", "[STRIC]",
                  FormRow{.field = Structure<std::string>("STRIC", static_cast<const_text>(&clsBranch::STRIC),
                                                          static_cast<set_text>(&clsBranch::setSTRIC)),
                          .edit = EditType::OnOff,
                          .shownDefault = WhenEmpty(std::string("OFF"))}},
                 {1, "Str Top", "[KTSTR]",
                  FormRow{.field = Structure<int32_t>("KTSTR", &clsBranch::ESTRT, &clsBranch::setESTRT)}},
                 {2, "Str Bot", "[KBSTR]",
                  FormRow{.field = Structure<int32_t>("KBSTR", &clsBranch::ESTRB, &clsBranch::setESTRB)}},
                 {3, "Sink Type", "[SINKC]",
                  FormRow{.field = Structure<std::string>("SINKC", &clsBranch::SINKC, &clsBranch::setSINKC),
                          .edit = KeywordList::PointLine,
                          .shownDefault = WhenEmpty(std::string("POINT"))}},
                 {4, "E Struc", "[ESTR]",
                  FormRow{.field = Structure<float>("ESTR", &clsBranch::ESTR, &clsBranch::setESTR)}},
                 {5, "W Struc", "[WSTR]",
                  FormRow{.field = Structure<float>("WSTR", &clsBranch::WSTR, &clsBranch::setWSTR)}},
             }});
        // As the form has always set them: the first NBR + 1 columns, not every branch column.
        t.columns = LabelAndValueColumns(
            1400, 1, [](int32_t n) { return n + 1; }, 1000);
        return t;
    }();
    return table;
}

}  // namespace

void frmBR_Structure::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
    // The model's structure count is the sum of the branches' own, whichever cells OK stored.
    layout.alsoStore.push_back([](clsControlFile& doc) {
        int32_t sum = 0;
        // Example: three branches holding 2, 0 and 1 structures give an NST of 3, and with no
        // branches the loop is skipped and NST is set to 0. The lambda reads the document it is
        // handed when storing.
        for (int32_t ib = 1; ib <= doc.Branches.NumBranch(); ++ib) sum += doc.Branches.BRANCH(ib).NSTR();
        doc.GlobalParam.setNST(sum);
    });
}
