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
//   place); OK with a changed count that was not applied applies it first. The count of a working
//   copy (a form that edits a copy and hands it back on OK) re-lays the grid out without touching
//   the document.
// - A cell that shows a default the document does not hold yet (FormRow::shownDefault) reaches the
//   document with OK, even when not edited, and never before: Cancel leaves the document as it was.
//   The one exception is an item that a stored count has just added: it starts with the defaults its
//   cells show, as the count reaches the document.
// - What a form stores without a cell (FormLayout::alsoStore) follows the cells on OK; Apply does not
//   store it. Counts that must change as one (FormLayout::storeCounts) are judged together and either
//   all stored or all refused.
// - Boxes above the grid are cells by another name: checked, kept across a new layout and stored
//   with the rest.
// - Counts are judged as one before any is stored (CellBinding::shared): a refused Apply or OK leaves
//   the document as it was. A layout that still fails after its counts were stored puts the counts
//   back, so that no failure of a layout leaves the document changed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CardDescriptions.h"
#include "clsGridMan.h"

class clsControlFile;

// How the text of a number cell becomes its value.
enum class Reading {
    Checked,        // the whole text must be a number of the cell's kind
    LeadingNumber,  // the number the text begins with, blanks dropped; no number is 0
};

// An editable cell and the document field behind it.
struct CellBinding {
    std::string id;        // the cell's identity across layouts, such as "IUSeg/3"
    std::string rowLabel;  // how a message names the cell
    std::string colLabel;
    int32_t editType = EditType::Text;
    std::string field;  // the name of the field on its card, such as "IUPI"
    // Inclusive limits of an integer or real cell.
    std::optional<double> min, max;
    // How the value is written into its 8-column card field (CardIO's field texts), or none for a
    // value the control file does not hold in one. A whole number wider than its field is refused as
    // out of range; a real whose field text reads back as another value is told at OK, with that text.
    std::optional<FieldKind> written;
    // Stores the cell's checked text into the document.
    std::function<void(clsControlFile&, const std::string&)> store;
    // A count cell: its store changes the layout, and it is stored before every other cell.
    bool isCount = false;
    // A count of the form's working copy: storing it changes nothing in the document.
    bool working = false;
    // The cell shows a default that the document does not hold yet: it is stored on OK even when not
    // edited.
    bool storeUnedited = false;
    Reading reading = Reading::Checked;
    // The longest text a text cell takes once trimmed (or as typed, with asTyped); none: any length.
    std::optional<int32_t> maxLength;
    // The text is stored as typed, blanks around included, so they count towards maxLength.
    bool asTyped = false;
    // Counts whose lists share the rows the grid has left (the lists of one band of a form): each may
    // fit alone where all of them together do not, so they are judged together before any is stored.
    struct SharedRows {
        std::string group;      // the counts of one group are judged together
        std::string what;       // how a message names what they lay out: "the lists of water body 1"
        int64_t otherRows = 0;  // the rows the layout takes besides the lists of the group
        int64_t limit = 0;      // the most rows the grid has
        std::function<int64_t(int32_t count)> rows;  // the rows this count's lists take at a count
    };
    std::optional<SharedRows> shared;
};

// A value edited in a box of its own above the grid (the time form's days and interval count),
// checked and stored with the cells.
struct FormBox {
    std::string group;    // the caption of the frame the box stands in
    std::string label;    // the caption left of the box
    std::string keyword;  // the bracketed field name beside it
    // A button beside the box: a spin that steps a count, or a calendar that turns a picked date into
    // the day number of the year in the box `yearBox`.
    enum class Tool { None, Spin, Calendar } tool = Tool::None;
    std::string yearBox;  // the id of the year's box, for a calendar
    CellBinding binding;  // id, kind, limits and store; the box accepts any key
};

// What a form's Fill produces besides the manager's tables.
class FormLayout {
  public:
    explicit FormLayout(clsGridMan& gm) : gm(gm) {}

    clsGridMan& gm;

    void Label(int row, int col, std::string text) { gm.setGridData(row, col, std::move(text)); }
    // A value cell: its value, its edit type and the field behind it.
    void Value(int row, int col, GridValue value, CellBinding binding);

    // A box above the grid and the text it shows.
    void Box(FormBox box, GridValue value);

    // Column widths in twips and the centred columns; columns not named keep the grid's defaults.
    std::map<int, int> columnWidths;
    std::vector<int> centredColumns;

    const std::map<std::pair<int, int>, CellBinding>& Bindings() const { return bindings_; }
    const std::vector<FormBox>& Boxes() const { return boxes_; }
    const std::vector<std::string>& BoxTexts() const { return boxTexts_; }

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
    std::vector<FormBox> boxes_;
    std::vector<std::string> boxTexts_;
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
    // Loading, before the first Fill: a form that edits a working copy takes it from the document (and
    // hands it back through FormLayout::alsoStore).
    virtual void Begin(clsControlFile&) {}
    // What is worth a word once OK has stored the form: values the model cannot run with, which the
    // form stores as typed all the same. Nothing when there is none.
    virtual std::optional<std::string> AfterStore(clsControlFile&) const { return std::nullopt; }
};

// A cell that does not hold a value of its kind.
struct BadCell {
    int row = 0, col = 0;
    std::string message;  // names the cell by its row and column labels
    int box = -1;         // a box above the grid, by its index, instead of a cell
};

// Checks a cell's text against its binding; the message names the cell when it fails.
std::optional<std::string> CheckCell(const CellBinding& binding, const std::string& text);
// The text a checked cell stores: read by its leading number, the number it stands for.
std::string StoredText(const CellBinding& binding, const std::string& text);
// What the card field of a checked real cell will hold (trimmed), when it reads back as another value
// than the cell's: more digits were typed than the field's 8 columns take. Nothing otherwise.
std::optional<std::string> WrittenOtherwise(const CellBinding& binding, const std::string& text);
// The leading number of a text (blanks dropped, no number 0), and the whole number it rounds to
// (halves to even), or nothing when that lies outside a 32-bit integer.
double LeadingValue(const std::string& text);
std::optional<int32_t> LeadingInteger(const std::string& text);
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

    // Loads the form: lets the description begin (a working copy taken from the document), lays the
    // grid out anew from the document and shows it; the form is clean afterwards.
    void setText(GridSurface& grid);
    // Checks every editable cell, then stores the grid into the document and marks the document
    // changed. A bad cell: nothing is stored and it is returned.
    std::optional<BadCell> setValue(GridSurface& grid);
    // Stores the count cells and lays the grid out anew, keeping the other cells' texts.
    std::optional<BadCell> Apply(GridSurface& grid);
    // The same, checking only the counts: the other cells keep their texts, whatever they hold, until
    // OK checks them (a count box that re-lays the form out while the user works on the grid).
    std::optional<BadCell> ApplyCounts(GridSurface& grid);

    // The binding of a cell, or nullptr for a read-only cell.
    const CellBinding* BindingAt(int row, int col) const;

    // The boxes above the grid and what they hold now; the window reports every edit of a box.
    const std::vector<FormBox>& Boxes() const { return layout_->Boxes(); }
    const std::string& BoxText(size_t box) const { return boxTexts_.at(box); }
    void SetBoxText(size_t box, std::string text);
    // The box of an id, or -1.
    int BoxIndex(const std::string& id) const;

    // The fields (by their card names) that the last setValue stored.
    const std::vector<std::string>& StoredFields() const { return storedFields_; }
    // What the form had to say about the values the last setValue stored: the reals written shorter
    // than typed (WrittenOtherwise), then the form's own word (AfterStore).
    const std::optional<std::string>& StoreWarning() const { return storeWarning_; }

  private:
    // The text the grid holds in a cell now.
    std::string TextAt(const std::pair<int, int>& cell) const;
    std::optional<BadCell> Check(bool countsOnly) const;
    // The counts that share rows (CellBinding::shared), by their group, judged at the texts they hold.
    std::optional<BadCell> CheckSharedRows() const;
    std::optional<BadCell> CheckAll() const { return Check(false); }
    bool CountChanged() const;
    // Lays the grid out from the document (or the description's working copy) and shows it.
    void Lay(GridSurface& grid);
    // Stores the changed count cells, lays the grid out anew and puts back the other cells' texts. A
    // refusal of the counts (the layout's storeCounts) is returned, and then nothing has changed.
    std::optional<BadCell> Relayout(GridSurface& grid);
    // Stores the changed counts (all of them through storeCounts, when the layout has one); tells
    // whether one of the document's counts changed.
    std::optional<BadCell> StoreCounts(bool& documentCount);

    std::unique_ptr<ParamFormDescription> form_;
    std::unique_ptr<clsGridMan> gm_;
    std::unique_ptr<FormLayout> layout_;
    std::map<std::pair<int, int>, std::string> shown_;  // each editable cell's text at fill time
    std::vector<std::string> boxTexts_, boxShown_;      // each box's text now and at fill time
    std::vector<std::string> storedFields_;
    std::optional<std::string> storeWarning_;
    bool dirty_ = false;
};
