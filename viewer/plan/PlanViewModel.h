// What the plan view keeps between its drawings: the grid laid out for the current layout options (laid
// out again only when they change), the field of the parameter and time step read last, the values per
// segment and the cell records drawn from them. A change of layer or layer option derives the values
// again from the field already read; a change of time step or parameter reads one field; a zoom or a
// moved box only draws again.
//
// The arrays of every step (the field, the values, the cell records, the drawing's scene and points)
// are kept from one drawing to the next and filled afresh each time: a drawing after the first asks
// the system for no new memory, whose fresh pages would cost more than the drawing itself.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "LinkageReader.h"
#include "PlanPlot.h"
#include "SnapshotField.h"

namespace PlanView {

class PlanViewModel {
  public:
    explicit PlanViewModel(std::shared_ptr<const LinkageFile> file);

    const LinkageFile& File() const { return *file_; }

    // The grid laid out with these options.
    const PlanGeometry& Geometry(const PlanLayoutOptions& options);

    // Reads a parameter list position of a snapshot of the model's file (results).
    Outcome ReadField(const LinkageReader& reader, int parameter, int64_t snapshot);
    bool HasField() const { return hasField_; }
    const SnapshotField& Field() const { return field_; }

    // The values per segment: in results the field's by the layer option, else every segment sized by
    // the plan layer.
    void Prepare(bool results, LayerOption option, int layer, float gridInvalid);
    const SegmentValues& Values() const { return values_; }

    // Draws the plan page (DrawPlanView) from the values prepared last, the cell records made again
    // when the layout or the values changed.
    Loaded<PlanPage> Draw(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                          const PlanBoxes* boxes, double pageWidth, double pageHeight,
                          const PlanLayoutOptions& layout, const PlanDrawOptions& options,
                          const PlanPageRecords& records);

    // The cell records of the values prepared last, laid out with these options.
    const std::vector<CellPolygon>& Cells(const PlanLayoutOptions& layout);

  private:
    std::shared_ptr<const LinkageFile> file_;
    std::optional<PlanLayoutOptions> layout_;
    std::unique_ptr<PlanGeometry> geometry_;
    SnapshotField field_;
    bool hasField_ = false;
    SegmentValues values_;
    std::vector<CellPolygon> cells_;
    bool cellsStale_ = true;
    PlanBuffers buffers_;
};

bool operator==(const PlanLayoutOptions& a, const PlanLayoutOptions& b);

}  // namespace PlanView
