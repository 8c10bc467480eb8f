/*
 * Caches each stage of a plan drawing and redoes only the stages whose inputs changed. Geometry is
 * rebuilt only when the layout options differ. A rebuild drops the saved extents and marks the
 * cells stale. Prepare rederives the values and also marks the cells stale. Cells rebuilds the
 * polygons only while they are stale, and Draw passes the model's buffers so their room is reused.
 */
#include "PlanViewModel.h"

namespace PlanView {

// Layouts are equal only when all seven of these fields match.
bool operator==(const PlanLayoutOptions& a, const PlanLayoutOptions& b) {
    return a.PVOption == b.PVOption && a.SegWid_Var == b.SegWid_Var && a.SegFixed == b.SegFixed &&
           a.SegWid_Exag == b.SegWid_Exag && a.BranchOffset == b.BranchOffset && a.WorldX == b.WorldX &&
           a.WorldY == b.WorldY;
}

PlanViewModel::PlanViewModel(std::shared_ptr<const LinkageFile> file) : file_(std::move(file)) {
    // Before any Prepare call, every segment is sized by layer 2 and has no value.
    BathymetryLayers(*file_, 2, values_);
}

const PlanGeometry& PlanViewModel::Geometry(const PlanLayoutOptions& options) {
    if (!geometry_ || !layout_ || !(*layout_ == options)) {
        // The saved extents belong to the old geometry, so they are dropped together with it.
        buffers_.Forget();
        geometry_ = std::make_unique<PlanGeometry>(file_, options);
        layout_ = options;
        cellsStale_ = true;
    }
    return *geometry_;
}

Outcome PlanViewModel::ReadField(const LinkageReader& reader, int parameter, int64_t snapshot) {
    FieldExtremes extremes;
    const Outcome read = ReadSnapshotField(reader, parameter, snapshot, field_, extremes);
    // The dimension check runs whatever the read's outcome.
    hasField_ = field_.imx == file_->IMX() && field_.kmx == file_->KMX();
    return read;
}

void PlanViewModel::Prepare(bool results, LayerOption option, int layer, float gridInvalid) {
    if (results && hasField_)
        PrepareSegmentValues(*file_, field_, option, layer, gridInvalid, values_);
    else
        BathymetryLayers(*file_, layer, values_);
    cellsStale_ = true;
}

const std::vector<CellPolygon>& PlanViewModel::Cells(const PlanLayoutOptions& layout) {
    // The layout is checked first because a rebuilt geometry marks the cells stale, and that must
    // happen before the staleness test below.
    const PlanGeometry& geometry = Geometry(layout);
    if (cellsStale_) {
        BuildCellPolygons(geometry, values_, cells_);
        cellsStale_ = false;
    }
    return cells_;
}

Loaded<PlanPage> PlanViewModel::Draw(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                     const PlanBoxes* boxes, double pageWidth, double pageHeight,
                                     const PlanLayoutOptions& layout, const PlanDrawOptions& options,
                                     const PlanPageRecords& records) {
    // Cells sets geometry_ before the dereference on the next line.
    const std::vector<CellPolygon>& cells = Cells(layout);
    return DrawPlanView(chart, picture, boxes, pageWidth, pageHeight, *geometry_, cells, options, records, &buffers_);
}

}  // namespace PlanView
