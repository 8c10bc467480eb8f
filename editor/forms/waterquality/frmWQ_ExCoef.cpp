#include "frmWQ_ExCoef.h"

#include "FormShapes.h"

namespace {

clsWaterBody& WaterBodyAt(clsControlFile& cf, At at) {
    return cf.WaterBodies.WaterBody(at.item);
}

FormField Extinction(std::string_view name) {
    return CardField(FindField(clsWaterBodies::KineticCards(), "EX COEF", name), WaterBodyAt);
}

// A water body without any extinction settings (the four coefficients 0, both switches empty) shows
// the usual coefficients; the test reads the document, so it judges every field by what the water
// body holds, not by the defaults shown beside it.
ShownDefault WhenNoSettings(float value) {
    return [value](clsControlFile& cf, At at, const GridValue&) -> std::optional<GridValue> {
        const clsWaterBody& wb = WaterBodyAt(cf, at);
        if (wb.EXH2O == 0.0f && wb.EXSS == 0.0f && wb.EXOM == 0.0f && wb.BETA == 0.0f && wb.EXC.empty() &&
            wb.EXIC.empty())
            return value;
        return std::nullopt;
    };
}

FormRow Coefficient(std::string label, std::string_view name, float byDefault) {
    return {.label = std::move(label),
            .keyword = "[" + std::string(name) + "]",
            .field = Extinction(name),
            .shownDefault = WhenNoSettings(byDefault)};
}

FormRow OnOff(std::string label, std::string_view name) {
    return {.label = std::move(label),
            .keyword = "[" + std::string(name) + "]",
            .field = Extinction(name),
            .edit = EditType::OnOff,
            .shownDefault = WhenEmpty(std::string("OFF"))};
}

// The coefficient of group `g` of a group table, in the column of water body 1 only.
FormRow Group(const std::string& label, const std::string& field, int32_t g,
              float (clsGlobalParam::*get)(int32_t) const, void (clsGlobalParam::*set)(int32_t, float)) {
    const std::string n = std::to_string(g);
    return {.label = label + " #" + n,
            .keyword = "[" + field + n + "]",
            .field = RealField(
                field, [get, g](clsControlFile& cf, At) { return (cf.GlobalParam.*get)(g); },
                [set, g](clsControlFile& cf, At, float v) { (cf.GlobalParam.*set)(g, v); }),
            .exists = [](clsControlFile&, At at) { return at.item == 1; }};
}

ItemColumns Table(clsControlFile& cf) {
    // Row 0 holds the headers only.
    ItemColumns t =
        WaterBodyRateGrid({FormRow{}, Coefficient("Water", "EXH2O", 0.25f),
                           Coefficient("Inorganic Suspended Solids", "EXSS", 0.01f),
                           Coefficient("Organic Suspended Solids", "EXOM", 0.4f),
                           Coefficient("Frac. of Solar Rad Absorbed at Water Surface", "BETA", 0.45f),
                           OnOff("Read Dynamic Light Extinction File?", "EXC"),
                           OnOff("Interpolate Dynamic Light Extinction File?", "EXIC"), FormRow{}},
                          4, 3900, 1200);
    // The group counts are at most 40, the size of the coefficient tables.
    for (int32_t g = 1, n = cf.GlobalParam.NAL(); g <= n; ++g)
        t.rows.push_back(Group("Algae", "EXA", g, &clsGlobalParam::EXA, &clsGlobalParam::setEXA));
    for (int32_t g = 1, n = cf.GlobalParam.nzoo(); g <= n; ++g)
        t.rows.push_back(Group("Zooplankton", "EXZ", g, &clsGlobalParam::EXZ, &clsGlobalParam::setEXZ));
    for (int32_t g = 1, n = cf.GlobalParam.nmac(); g <= n; ++g)
        t.rows.push_back(Group("Macrophyte", "EXM", g, &clsGlobalParam::EXM, &clsGlobalParam::setEXM));
    return t;
}

}  // namespace

void frmWQ_ExCoef::Fill(clsControlFile& cf, FormLayout& layout) {
    Table(cf).Lay(cf, layout);
}
