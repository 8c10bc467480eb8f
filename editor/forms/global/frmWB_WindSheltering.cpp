/*
 * Lays out the wind sheltering form as blocks, two columns wide for each water body from column 1:
 * a row with the count NWSC, then a list of that many date and coefficient pairs. The list length
 * is read through the same field as the count, so the list rows follow the count that is shown.
 */
#include "frmWB_WindSheltering.h"

#include "FormShapes.h"

namespace {

clsWaterBody& Body(clsControlFile& cf, At at) {
    // at.item is the water body number from the block that the cell lies in.
    return cf.WaterBodies.WaterBody(at.item);
}

// A list of water body `item`, at date `element`.
FormRow Dated(std::string name, float (clsWaterBody::*get)(int32_t) const,
              void (clsWaterBody::*set)(int32_t, float)) {
    // The getter and setter pass at.element, the position within the list, to the water body's
    // indexed accessors.
    return {.field = RealField(
                std::move(name), [get](clsControlFile& cf, At at) { return (Body(cf, at).*get)(at.element); },
                [set](clsControlFile& cf, At at, float v) { (Body(cf, at).*set)(at.element, v); })};
}

const Blocks& Table() {
    static const Blocks table = [] {
        const FormField nwsc = IntegerField(
            "NWSC", [](clsControlFile& cf, At at) { return Body(cf, at).NWSC(); },
            [](clsControlFile& cf, At at, int32_t n) { Body(cf, at).setNWSC(n); });
        Blocks t{.items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
                 .header = {{.offset = 0, .text = "WB #"}},
                 .firstCol = 1,
                 .width = 2,
                 .itemName = "water body"};
        t.parts.push_back({.kind = Blocks::Part::Kind::Row,
                           .label = "Num. [NWSC]",
                           .cells = {{.offset = 0, .count = CountCell{"Num.", "[NWSC]", nwsc}}}});
        // The length comes from the nwsc field, so a changed count changes how many date and
        // coefficient rows each water body shows.
        t.parts.push_back(
            {.kind = Blocks::Part::Kind::List,
             .length = nwsc,
             .indexCol = 0,
             .columns = {{0, "Date", "[WSCD]", Dated("WSCD", &clsWaterBody::WSCD, &clsWaterBody::setWSCD)},
                         {1, "Coef.", "[WSC]", Dated("WSC", &clsWaterBody::WSC, &clsWaterBody::setWSC)}}});
        // The label column is 1400 wide; n water bodies take 2 * n value columns of 1000 each.
        t.columns = LabelAndValueColumns(
            1400, 1, [](int32_t n) { return 2 * n; }, 1000);
        return t;
    }();
    return table;
}

}  // namespace

void frmWB_WindSheltering::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
