/*
 * Lays out the graph settings grid for the clsGraph the form was given: three Section
 * descriptions, for constituents, hydrodynamic variables and derived constituents, are laid out
 * one below the other, each as a title row followed by one row per item. The item count and the
 * names come from the document's global parameters. The four setting cells of each row read and
 * write the captured clsGraph by item number, not the control file.
 */
#include "frmGraph.h"

#include "FormShapes.h"
#include "clsGraph.h"

namespace {

// One section of the grid: its titles and the four settings of each of its items.
struct Section {
    // titles[0] heads the name column; titles[1] to titles[4] head the setting columns and prefix
    // the cell names, as in "CMIN/3".
    std::string titles[5];  // name column and the four settings
    std::string itemName;
    std::function<int32_t(clsControlFile&)> count;
    std::function<std::string(clsControlFile&, int32_t)> name;
    FormRow settings[4];
};

// Makes a field of type T whose getter and setter call the clsGraph accessors on the item number
// BindCell passes; the field name is the bare keyword, and edit selects the cell's editor.
template <class T>
FormRow Setting(std::string keyword, clsGraph& g, T (clsGraph::*get)(int32_t),
                void (clsGraph::*set)(int32_t, T), int32_t edit = 0) {
    std::string name = keyword;
    FormField field = FieldOfKind<T>(
        std::move(name), [&g, get](clsControlFile&, At at) { return (g.*get)(at.item); },
        [&g, set](clsControlFile&, At at, T v) { (g.*set)(at.item, std::move(v)); });
    field.inCard = false;  // the graph settings file, which the editor never writes
    return {.keyword = "[" + keyword + "]", .field = std::move(field), .edit = edit};
}

}  // namespace

void frmGraph::Fill(clsControlFile& cf, FormLayout& layout) {
    clsGraph& g = graph_;
    // The derived constituents' lower limit is a number like every other limit.
    const Section sections[] = {
        {{"Constituent Name", "CMULT", "CMIN", "CMAX", "CPLTC"},
         "constituent",
         [](clsControlFile& doc) { return doc.GlobalParam.NCP(); },
         [&g](clsControlFile& doc, int32_t j) {
             // A name read from "graph.npt" takes precedence; otherwise the document's constituent
             // name is shown.
             const std::string read = g.CNameRead(j);
             return read.empty() ? doc.GlobalParam.CName(j) : read;
         },
         {Setting<float>("CMULT", g, &clsGraph::CMult, &clsGraph::setCMult),
          Setting<float>("CMIN", g, &clsGraph::CMin, &clsGraph::setCMin),
          Setting<float>("CMAX", g, &clsGraph::CMax, &clsGraph::setCMax),
          Setting<std::string>("CPLTC", g, &clsGraph::CPLTC, &clsGraph::setCPLTC, EditType::OnOff)}},
        {{"Hydraulic Variable Name", "HFMT", "HMIN", "HMAX", "HPLTC"},
         "hydrodynamic variable",
         [](clsControlFile& doc) { return doc.GlobalParam.NHP(); },
         [](clsControlFile& doc, int32_t j) { return doc.GlobalParam.HName(j); },
         {Setting<std::string>("HFMT", g, &clsGraph::HFmt, &clsGraph::setHFmt, EditType::Text),
          Setting<float>("HMIN", g, &clsGraph::HMin, &clsGraph::setHMin),
          Setting<float>("HMAX", g, &clsGraph::HMax, &clsGraph::setHMax),
          Setting<std::string>("HPLTC", g, &clsGraph::HPLTC, &clsGraph::setHPLTC, EditType::OnOff)}},
        {{"Derived Constituent Name", "CDMULT", "CDMIN", "CDMAX", "CDPLTC"},
         "derived constituent",
         [](clsControlFile& doc) { return doc.GlobalParam.NDP(); },
         [](clsControlFile& doc, int32_t j) { return doc.GlobalParam.CDName(j); },
         {Setting<float>("CDMULT", g, &clsGraph::CDMult, &clsGraph::setCDMult),
          Setting<float>("CDMIN", g, &clsGraph::CDMin, &clsGraph::setCDMin),
          Setting<float>("CDMAX", g, &clsGraph::CDMax, &clsGraph::setCDMax),
          Setting<std::string>("CDPLTC", g, &clsGraph::CDPLTC, &clsGraph::setCDPLTC, EditType::OnOff)}},
    };
    int64_t rows = 1;
    // Counts one leading row, plus for each section a title row, an empty row and its items, with
    // negative counts taken as 0: NCP 3, NHP 5 and NDP 0 give 1 + 5 + 7 + 2 = 15 rows.
    for (const Section& s : sections) rows += 2 + std::max(s.count(cf), 0);
    SizeGrid(layout, rows, 6, 0, 1, "these graph settings");

    // An empty row before each section and after the last; the first holds one blank.
    layout.Label(0, 0, " ");
    // r is the current section's title row; its items follow on r + 1 to r + n, so with three
    // constituents the title is row 1, the items are rows 2 to 4, and the next title is row 6.
    int r = 1;
    for (const Section& s : sections) {
        for (int c = 0; c < 5; ++c) layout.Label(r, c, s.titles[c]);
        layout.Label(r, 5, "#");
        const int32_t n = s.count(cf);
        for (int32_t j = 1; j <= n; ++j) {
            const int row = r + j;
            const std::string name = s.name(cf, j);
            layout.Label(row, 0, name);
            // Column 5 holds the item number as grid data beside its "#" title.
            layout.gm.setGridData(row, 5, j);
            for (int k = 0; k < 4; ++k)
                BindCell(layout, cf, row, k + 1, s.settings[k], {j},
                         s.titles[k + 1] + "/" + std::to_string(j), s.settings[k].keyword,
                         s.itemName + " " + std::to_string(j) + " " + name);
        }
        r += n + 2;
    }
    // The name column is 3750 wide; the four settings and the number column are 1200 wide and
    // centred.
    layout.columnWidths[0] = 3750;
    for (int c = 1; c <= 5; ++c) {
        layout.columnWidths[c] = 1200;
        layout.centredColumns.push_back(c);
    }
}
