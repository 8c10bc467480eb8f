/*
 * Builds the time form over a working copy of the time parameters: Begin copies the document's
 * values into working_, and Fill binds boxes and grid cells to functions that capture references
 * to that copy. A store action pushed onto layout.alsoStore copies the working copy back into the
 * document after the cells are stored on OK. Begin has to run before Fill, and the form must
 * outlive the layout, whose functions refer to working_. The interval count is read from the
 * working copy, so a changed count resizes the grid without touching the document.
 */
#include "frmGP_Time.h"

#include <algorithm>

#include "FormShapes.h"
#include "Utilities.h"
#include "WaterBodyCards.h"

namespace {

// Frame names that group the boxes; the first three boxes share one frame, and the step boxes
// share the other.
constexpr const char* kTimeFrame = "Time Control";
constexpr const char* kStepFrame = "Timestep Control";

// A real of the working copy, read from its box by the leading number.
FormRow Real(std::string label, std::string keyword, float clsTimeParam::*member, clsTimeParam& working) {
    // "[TMSTRT]" gives the field name "TMSTRT".
    std::string name = keyword.substr(1, keyword.size() - 2);
    // The getter and setter ignore the document and the position, and read and write the member
    // through the pointer to member on the captured working copy.
    FormRow row{std::move(label), std::move(keyword),
                RealField(
                    std::move(name), [&working, member](clsControlFile&, At) { return working.*member; },
                    [&working, member](clsControlFile&, At, float v) { working.*member = v; })};
    row.reading = Reading::LeadingNumber;
    return row;
}

// An interval table of the working copy, at interval `at.item`.
FormRow Interval(std::string name, float (clsTimeParam::*get)(int32_t) const,
                 void (clsTimeParam::*set)(int32_t, float), clsTimeParam& working) {
    // at.item is the interval number, 1 to NDT, that BindCell passes for the row.
    return {.label = name,
            .keyword = "[" + name + "]",
            .field = RealField(
                name, [&working, get](clsControlFile&, At at) { return (working.*get)(at.item); },
                [&working, set](clsControlFile&, At at, float v) { (working.*set)(at.item, v); })};
}

// A time-step limit switch of a water body; an empty one shows the card writer's "ON".
FormRow TimeStepLimit(std::string label, std::string keyword) {
    // Strips the brackets, so "[VISC]" gives "VISC", the field name on the time-step limit card of
    // each water body.
    const std::string name = keyword.substr(1, keyword.size() - 2);
    return FormRow{.label = std::move(label),
                   .keyword = std::move(keyword),
                   .field = WaterBodyField(WaterBodyCards::TimeStepLimitCard(), name),
                   .edit = EditType::OnOff,
                   .shownDefault = WhenEmpty(std::string("ON"))};
}

}  // namespace

void frmGP_Time::Begin(clsControlFile& cf) {
    // Overwrites the whole working copy, so anything typed earlier and not stored is lost.
    cf.TimeParam.CopyTo(working_);
}

void frmGP_Time::Fill(clsControlFile& cf, FormLayout& layout) {
    clsTimeParam& w = working_;
    const int32_t n = cf.WaterBodies.NumWaterBody();
    const int32_t m = w.NDT();
    // At least column 5, so the three interval columns and their labels always fit: two water
    // bodies give 5, and six give 8; the grid gets lastCol + 1 columns.
    const int32_t lastCol = std::max(n + 2, 5);
    SizeGrid(layout, int64_t{m} + 6, int64_t{lastCol} + 1, 1, 1, CountOf(m, "time-step interval"));

    // The boxes: the days have a calendar that counts them in the year of the year box.
    BindBox(layout, cf, Real("Start Julian Date", "[TMSTRT]", &clsTimeParam::TMSTRT, w), kTimeFrame,
            FormBox::Tool::Calendar, "[YEAR]");
    BindBox(layout, cf, Real("End Julian Date", "[TMEND]", &clsTimeParam::TMEND, w), kTimeFrame,
            FormBox::Tool::Calendar, "[YEAR]");
    BindBox(layout, cf, Real("Reference Year", "[YEAR]", &clsTimeParam::YEAR, w), kTimeFrame);
    // The limit of kGridLimit - 6 keeps the m + 6 rows that SizeGrid asks for within the grid
    // limit.
    BindCountBox(layout, cf,
                 CountCell{.label = "Number of Timestep Intervals",
                           .keyword = "[NDT]",
                           .field = IntegerField(
                               "NDT", [&w](clsControlFile&, At) { return w.NDT(); },
                               [&w](clsControlFile&, At, int32_t v) { w.setNDT(v); }),
                           .max = kGridLimit - 6,
                           .working = true,
                           .reading = Reading::LeadingNumber},
                 kStepFrame);
    BindBox(layout, cf, Real("Minimum Timestep", "[DLTMIN]", &clsTimeParam::DLTMIN, w), kStepFrame);
    BindBox(layout, cf,
            FormRow{"Time step interpolation ", "[DLTINTR]",
                    TextField(
                        "DLTINTR", [&w](clsControlFile&, At) { return w.DLTINTR; },
                        [&w](clsControlFile&, At, std::string v) {
                            // Blanks are trimmed before the switch is stored in the working copy.
                            w.DLTINTR = std::string(Utilities::TrimBlanks(v));
                        })},
            kStepFrame);

    // The grid: the water bodies' limit switches, a gap, the intervals.
    layout.Label(0, 0, "DLT Control");
    const FormRow limits[] = {TimeStepLimit("Timestep limit Viscosity", "[VISC]"),
                              TimeStepLimit("Timestep limit Celerity", "[CELC]")};
    // The limit switches take rows 1 and 2, and water body i takes column i + 1; cell names such
    // as "VISC/3" tell water bodies apart.
    for (int r = 1; r <= 2; ++r) {
        const FormRow& row = limits[r - 1];
        layout.Label(r, 0, row.label);
        layout.Label(r, 1, row.keyword);
        for (int32_t i = 1; i <= n; ++i)
            BindCell(layout, cf, r, i + 1, row, {i}, row.field.name + "/" + std::to_string(i),
                     row.label + " " + row.keyword, "water body " + std::to_string(i));
    }
    for (int32_t i = 1; i <= n; ++i) layout.Label(0, i + 1, "WB # " + std::to_string(i));

    // The three interval tables take columns 1 to 3 under their names in row 4; row 3 stays empty
    // as the gap.
    const FormRow intervals[] = {Interval("DLTD", &clsTimeParam::DLTD, &clsTimeParam::setDLTD, w),
                                 Interval("DLTMAX", &clsTimeParam::DLTMAX, &clsTimeParam::setDLTMAX, w),
                                 Interval("DLTF", &clsTimeParam::DLTF, &clsTimeParam::setDLTF, w)};
    layout.Label(4, 0, "NDT # ");
    for (int k = 0; k < 3; ++k) layout.Label(4, k + 1, intervals[k].label);
    // Interval j lies on row 4 + j, so interval 1 is on row 5 and interval m on row 4 + m.
    for (int32_t j = 1; j <= m; ++j) {
        const std::string label = "# " + std::to_string(j);
        layout.Label(4 + j, 0, label);
        for (int k = 0; k < 3; ++k)
            BindCell(layout, cf, 4 + j, k + 1, intervals[k], {j},
                     intervals[k].label + "/" + std::to_string(j), intervals[k].keyword, "interval " + label);
    }

    // OK hands the working copy back once its cells are stored.
    layout.alsoStore.push_back([this](clsControlFile& doc) { working_.CopyTo(doc.TimeParam); });

    // Column 0 is 2500 wide and every other column up to lastCol is 1250; all of them, column 0
    // included, are centred.
    layout.columnWidths[0] = 2500;
    for (int c = 0; c <= lastCol; ++c) {
        if (c > 0) layout.columnWidths[c] = 1250;
        layout.centredColumns.push_back(c);
    }
}
