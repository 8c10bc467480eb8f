/*
 * Runs the views' option dialogs against one ViewerSession. Each function copies the session's
 * current values into its dialog's Values and, only after OK, writes the results back. Cancel
 * leaves those fields as they were, though sub-dialogs opened from inside store their own results
 * at once. Those sub-dialogs reach the session through lambdas handed over in a Services record;
 * the lambdas capture the session, the slot's axes and the services by reference, so they must not
 * outlive the call. The slot-based functions refuse a slot that LinkageSlots rejects before
 * indexing any per-slot array.
 */
#include "ViewOptionDialogs.h"

#include "LongProfile.h"
#include "ViewerSession.h"
#include "frmActualData_Options.h"
#include "frmAxisOptionsScale.h"
#include "frmCellColors.h"
#include "frmContour_Control.h"
#include "frmLongProf_Options.h"
#include "frmOpt_Vectors.h"
#include "frmSymbol.h"
#include "frmText_Options.h"
#include "frmTitles_Options.h"
#include "LineStyleDialogs.h"

// Only the first two of the slot's three heading styles go to the dialog and come back; the third
// is left as it is.
bool EditSlotTitles(ViewerSession& session, int slot, DialogServices& services, QWidget* parent) {
    if (!LinkageSlots::ValidSlot(slot)) return false;
    std::array<TextStyle, 3>& headings = session.Chart.Headings[static_cast<size_t>(slot)];
    std::array<std::string, 11> titles{};
    if (const std::shared_ptr<const LinkageFile> file = session.Slots.File(slot))
        for (int line = 1; line <= LinkageFile::kTitleLines; ++line)
            titles[static_cast<size_t>(line - 1)] = file->Title(line);
    const frmTitles_Options::Values values{{headings[0], headings[1]}, session.Program.CompanyLines};
    const std::optional<frmTitles_Options::Values> edited =
        frmTitles_Options::Edit(values, titles, session.Program.DefaultFont, services, parent);
    if (!edited) return false;
    headings[0] = edited->headings[0];
    headings[1] = edited->headings[1];
    session.Program.CompanyLines = edited->companyLines;
    return true;
}

namespace {

// The project keeps a slot's kept axes, which an open makes the working ones again: an axis set here
// becomes the kept one too, with the branch its range belongs to, so that a project saved now keeps it.
void Keep(SlotAxes& axes, int kind) {
    // Kind 1 keeps the X axis; any other kind keeps the Y axis.
    if (kind == 1)
        axes.KeptX = axes.WorkX;
    else
        axes.KeptY = axes.WorkY;
}

}  // namespace

bool EditGridOptions(ViewerSession& session, int slot, DialogServices& services, QWidget* parent,
                     const ShownAxes* shown) {
    if (!LinkageSlots::ValidSlot(slot)) return false;
    ViewerSettings& v = session.Settings;
    SlotAxes& axes = session.Axes[static_cast<size_t>(slot)];
    frmLongProf_Options::Services s;
    // A colour choice made from within is stored in the session at once, so it stays even if this
    // dialog is then cancelled.
    s.EditCellColors = [&session, &services](QWidget* owner) {
        if (const auto colours = frmCellColors::Edit(session.Settings.CellTypeColors, services, owner))
            session.Settings.CellTypeColors = *colours;
    };
    // The axis dialog starts from what LongProfile::AxisToEdit makes of the record and the drawn
    // axis when `shown` is given, else from the working axis itself. After that dialog's OK the
    // edit lands on the working axis and is kept at once, whatever the outer dialog's answer.
    s.EditAxis = [&axes, &services, shown](QWidget* owner, int kind) {
        ValueAxis& axis = kind == 1 ? axes.WorkX : axes.WorkY;
        const ValueAxis* drawn = shown ? (kind == 1 ? &shown->x : &shown->y) : nullptr;
        const ValueAxis start = drawn ? LongProfile::AxisToEdit(axis, *drawn) : axis;
        if (const std::optional<ValueAxis> edited = frmAxisOptionsScale::Edit(start, kind, services, owner)) {
            // The range branch comes from the drawn axis when there is one, so the edited range
            // belongs to the branch being shown; otherwise the axis keeps its own branch.
            LongProfile::TakeEditedAxis(axis, *edited, start, drawn ? drawn->RangeBranch : axis.RangeBranch);
            Keep(axes, kind);
        }
    };
    const std::optional<frmLongProf_Options::Values> edited =
        frmLongProf_Options::Edit({v.Grid_Active, v.bColorCells, v.Grid_Label, false}, std::move(s), parent);
    if (!edited) return false;
    v.Grid_Active = edited->GridActiveOnly;
    v.bColorCells = edited->ColorCells;
    v.Grid_Label = edited->GridLabelMode;
    // The working distance axis is flipped against the drawn range when given, else against
    // itself, and is then kept so that a later save holds it.
    if (edited->Flip) {
        LongProfile::FlipAxis(axes.WorkX, shown ? shown->x : axes.WorkX);
        Keep(axes, 1);
    }
    return true;
}

bool EditVectorOptions(ViewerSession& session, DialogServices& services, QWidget* parent) {
    ViewerSettings& v = session.Settings;
    VectorOptions& o = session.Options.Vector;
    // The values come from two records, the viewer settings and the vector options; the brace
    // order must follow the Values fields, and each field is written back to the record it came
    // from.
    const frmOpt_Vectors::Values values{v.VerticalExag,   v.ArrowSize,    v.ScaleAuto,       o.VectorScale,
                                        o.VectorScaling,  v.VelocityMin,  o.VectorFill,      o.ShowWaterSurf,
                                        o.VectorColor};
    const std::optional<frmOpt_Vectors::Values> edited = frmOpt_Vectors::Edit(values, services, parent);
    if (!edited) return false;
    v.VerticalExag = edited->VerticalExag;
    v.ArrowSize = edited->ArrowSize;
    v.ScaleAuto = edited->ScaleAuto;
    o.VectorScale = edited->VectorScale;
    o.VectorScaling = edited->VectorScaling;
    v.VelocityMin = edited->VelocityMin;
    o.VectorFill = edited->VectorFill;
    o.ShowWaterSurf = edited->ShowWaterSurf;
    o.VectorColor = edited->VectorColor;
    return true;
}

bool EditMeasuredOptions(ViewerSession& session, DialogServices& services, QWidget* parent) {
    CalibrationOptions& c = session.Options.Calibration;
    frmActualData_Options::Values values;
    values.bUseMeasured = c.bUseCompareData;
    values.CompareTolerance = session.Settings.CompareTolerance;
    values.bClipBottom = c.bClipBottom;
    values.MeasuredPostStyle = session.Options.MeasuredPost;
    values.bShowErrors = c.bShowErrors;
    // The dialog takes each statistic's use flag and precision, one entry at a time.
    for (size_t i = 0; i < values.ErrStats.size(); ++i) values.ErrStats[i] = {c.ErrStats[i].Use, c.ErrStats[i].Precision};
    const std::optional<frmActualData_Options::Values> edited = frmActualData_Options::Edit(
        values, frmActualData_Options::LocationLines(session.Compare), session.Program.DefaultFont, services, parent);
    if (!edited) return false;
    c.bUseCompareData = edited->bUseMeasured;
    session.Settings.CompareTolerance = edited->CompareTolerance;
    c.bClipBottom = edited->bClipBottom;
    session.Options.MeasuredPost = edited->MeasuredPostStyle;
    c.bShowErrors = edited->bShowErrors;
    for (size_t i = 0; i < c.ErrStats.size(); ++i) {
        c.ErrStats[i].Use = edited->ErrStats[i].Use;
        c.ErrStats[i].Precision = edited->ErrStats[i].Precision;
    }
    return true;
}

std::optional<Contour_Module::ContourSettings> EditContourOptions(ViewerSession& session, DialogServices& services,
                                                                  QWidget* parent, float zMin, float zMax) {
    frmContour_Control::Services s;
    // The services' Message takes no caption, so the caption that the contour dialog passes is
    // dropped.
    s.Tell = [&services](QWidget* owner, const QString&, const QString& text) { services.Message(owner, text); };
    s.EditLine = [&services](QWidget* owner, const LineStyle& style) {
        return frmLineProp::Edit(style, services, owner);
    };
    s.EditText = [&services, &session](QWidget* owner, const TextStyle& style) {
        return frmText_Options::Edit(style, session.Program.DefaultFont, services, owner);
    };
    // A symbol chosen from within goes straight into the session's post symbol, even if the
    // contour dialog is later cancelled.
    s.EditSymbol = [&services, &session](QWidget* owner) {
        if (const auto symbol = frmSymbol::Edit(session.Options.PostSymbol, services, owner))
            session.Options.PostSymbol = *symbol;
    };
    // Every drawing contours the section afresh, gridded or not: nothing to make again here.
    s.Regrid = [](const Contour_Module::ContourSettings&) {};
    frmContour_Control dialog(std::move(s), parent);
    const std::optional<Contour_Module::ContourSettings> edited =
        dialog.Edit(session.Options.Contour, zMin, zMax);
    // The session's contour options change only after OK; the same optional is returned so the
    // caller knows whether to redraw.
    if (edited) session.Options.Contour = *edited;
    return edited;
}
