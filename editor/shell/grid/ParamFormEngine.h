// The parameter-form template without its window.
//
// A form is described by a ParamFormDescription: its kind, heading and buttons, and a Fill that lays out the
// grid from the document, writing every label and value into the grid manager and binding every
// editable cell to the document field it edits. The engine runs the template's life cycle over that
// description: fill (setText), check and store (setValue), Apply of a count, and the dirty flag.
//
// Invariants the engine keeps for every form:
// - Nothing is half-stored: every editable cell is checked against its kind and limits before
//   anything reaches the document; the first bad cell is reported and the document stays as it was.
// - A cell whose text is still the text it was filled with is not stored again, so a real shown with
//   7 significant digits keeps every bit of the stored value.
// - A count cell re-lays the grid out. Apply stores the count, marks the document changed and keeps the
//   texts of the cells that survive the new layout (matched by their binding's identity, not their
//   place); OK with a changed count that was not applied applies it first.
// - A cell that shows a default the document does not hold yet (FormRow::shownDefault) reaches the
//   document with OK, even when not edited, and never before: Cancel leaves the document as it was.
// - What a form stores without a cell (FormLayout::alsoStore) follows the cells on OK; Apply does not
//   store it. Counts that must change as one (FormLayout::storeCounts) are judged together and either
//   all stored or all refused.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clsGridMan.h"

class clsControlFile;

// An editable cell and the document field behind it.
struct CellBinding {
    std::string id;        // the cell's identity across layouts, such as "IUSeg/3"
    std::string rowLabel;  // how a message names the cell
    std::string colLabel;
    int32_t editType = EditType::Text;
    std::string field;  // the name of the field on its card, such as "IUPI"
    // Inclusive limits of an integer or real cell.
    std::optional<double> min, max;
    // Stores the cell's checked text into the document.
    std::function<void(clsControlFile&, const std::string&)> store;
    // A count cell: its store changes the layout, and it is stored before every other cell.
    bool isCount = false;
    // The cell shows a default that the document does not hold yet: it is stored on OK even when not
    // edited.
    bool storeUnedited = false;
    // The longest text a text cell takes once trimmed; none: any length.
    std::optional<int32_t> maxLength;
};

// What a form's Fill produces besides the manager's tables.
class FormLayout {
  public:
    explicit FormLayout(clsGridMan& gm) : gm(gm) {}

    clsGridMan& gm;

    void Label(int row, int col, std::string text) { gm.setGridData(row, col, std::move(text)); }
    // A value cell: its value, its edit type and the field behind it.
    void Value(int row, int col, GridValue value, CellBinding binding);

    // Column widths in twips and the centred columns; columns not named keep the grid's defaults.
    std::map<int, int> columnWidths;
    std::vector<int> centredColumns;

    const std::map<std::pair<int, int>, CellBinding>& Bindings() const { return bindings_; }

    // The form's own stores that follow its cells on OK (Apply does not run them): values without a
    // cell, such as the defaults of a group that another form shows (the light extinction of a new
    // algal group), or a rule over items the form does not show (the linkage output of every water
    // body but the first). Fill adds them; a new layout starts without any.
    std::vector<std::function<void(clsControlFile&)>> alsoStore;
    // Counts that are judged and stored as one, because a change of one moves what another indexes:
    // given the value of every count cell by its binding's id, returns a message that refuses them
    // all (nothing is stored), or stores them all and returns nothing. Unset: each changed count cell
    // is stored through its own binding.
    using CountStore =
        std::function<std::optional<std::string>(clsControlFile&, const std::map<std::string, int32_t>&)>;
    CountStore storeCounts;

  private:
    std::map<std::pair<int, int>, CellBinding> bindings_;
};

class ParamFormDescription {
  public:
    virtual ~ParamFormDescription() = default;
    virtual std::string Kind() const = 0;     // the form's class name, such as "frmSS_Pipe"
    virtual std::string Heading() const = 0;  // the label of the top band, such as "Pipes:"
    virtual bool HasApply() const { return false; }
    virtual bool DesignedMaximised() const { return false; }
    // Whether OK is the default button, which Enter presses.
    virtual bool OkIsDefault() const { return true; }
    // Whether a Backspace typed on the grid reaches the edit box it opens as a typed key; a few forms
    // only open the box with it. Enter never reaches the box.
    virtual bool GridKeyDeliversBackspace() const { return true; }
    // Lays out the grid from the document: Init, the fixed rows and columns, every cell and binding.
    // May store defaults into the document; those writes do not mark it changed.
    virtual void Fill(clsControlFile& cf, FormLayout& layout) = 0;
};

// A cell that does not hold a value of its kind.
struct BadCell {
    int row = 0, col = 0;
    std::string message;  // names the cell by its row and column labels
};

// Checks a cell's text against its binding; the message names the cell when it fails.
std::optional<std::string> CheckCell(const CellBinding& binding, const std::string& text);
// The conversions of checked texts.
int32_t CellInteger(const std::string& text);
float CellReal(const std::string& text);

class ParamFormEngine {
  public:
    explicit ParamFormEngine(std::unique_ptr<ParamFormDescription> description);

    const ParamFormDescription& Description() const { return *form_; }
    clsGridMan& gm() { return *gm_; }
    const FormLayout& Layout() const { return *layout_; }

    clsControlFile* CF = nullptr;

    bool bDirty() const { return dirty_; }
    void setbDirty(bool value);
    std::function<void(bool)> DirtyChanged;

    // Lays the grid out anew from the document and shows it; the form is clean afterwards.
    void setText(GridSurface& grid);
    // Checks every editable cell, then stores the grid into the document and marks the document
    // changed. A bad cell: nothing is stored and it is returned.
    std::optional<BadCell> setValue(GridSurface& grid);
    // Stores the count cells and lays the grid out anew, keeping the other cells' texts.
    std::optional<BadCell> Apply(GridSurface& grid);

    // The binding of a cell, or nullptr for a read-only cell.
    const CellBinding* BindingAt(int row, int col) const;

  private:
    std::optional<BadCell> CheckAll() const;
    bool CountChanged() const;
    // Stores the changed count cells, lays the grid out anew and puts back the other cells' texts. A
    // refusal of the counts (the layout's storeCounts) is returned, and then nothing has changed.
    std::optional<BadCell> Relayout(GridSurface& grid);
    std::optional<BadCell> StoreCounts();

    std::unique_ptr<ParamFormDescription> form_;
    std::unique_ptr<clsGridMan> gm_;
    std::unique_ptr<FormLayout> layout_;
    std::map<std::pair<int, int>, std::string> shown_;  // each editable cell's text at fill time
    bool dirty_ = false;
};
