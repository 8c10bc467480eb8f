// The window of a parameter form: the heading band, the grid with its in-cell edit box, and the OK,
// Cancel and Apply buttons. One class hosts every form; what a form shows and stores comes from its
// layout description, so the control-file window knows forms only through this interface.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BadCell;
class clsControlFile;
class EditorPrompts;
class FlexGrid;
class ParamFormDescription;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class myEditBox;

class ParameterForm : public QWidget {
    Q_OBJECT

  public:
    // The form of a leaf of the section tree, not loaded yet; nullptr when that leaf has no form in
    // this version.
    static std::unique_ptr<ParameterForm> Create(const std::string& leafKey, EditorPrompts& prompts,
                                                 QWidget* parent = nullptr);
    ~ParameterForm() override;

    // The form's kind, its class name such as "frmSS_Pipe": the control-file window keeps a parked form
    // when its leaf asks for the same kind.
    const std::string& Kind() const;

    // The document to edit; set before the form loads.
    clsControlFile* CF = nullptr;

    // Unsaved edits in the grid.
    bool bDirty() const;
    void setbDirty(bool value);

    // Loads the form: a new grid laid out and filled from CF, clean. Parking a form that is not loaded
    // loads it. A document the form cannot lay out (counts beyond what the grid holds) is said in a
    // message and the form stays unloaded: false.
    bool Load();
    bool IsLoaded() const;

    // Lays out and fills the grid from the document.
    void setText();
    // Stores the grid into the document and marks the document changed. Every cell is checked first:
    // when one does not hold a value of its kind, it is selected, a message names it, nothing is stored
    // and the result is false.
    bool setValue();

    // Closes the form as its unload does: with unsaved edits it asks "Do you want to keep the changes?"
    // (Yes stores them, No drops them, Cancel keeps the form open). False when the form stays open.
    bool Unload();
    // Asks about unsaved edits as Unload does, and leaves the form open: Yes stores them, No leaves
    // them in the grid (the caller drops them when it closes the form), Cancel answers false.
    bool AskToKeep();

    // A form designed to fill the parking area by its window state rather than by being sized to it.
    bool DesignedMaximised() const;

    // The buttons and a few rows of the grid shown whole.
    QSize minimumSizeHint() const override;

    // The form built from a layout description; Create() is the usual way in.
    ParameterForm(std::unique_ptr<ParamFormDescription> description, EditorPrompts& prompts,
                  QWidget* parent = nullptr);

    // The controls, for the tests and the parking.
    QWidget* picTop;
    QWidget* picBot;
    QLabel* Label1;
    QPushButton* cmkOK;
    QPushButton* cmbCancel;
    QPushButton* cmdApply;
    FlexGrid* MSFlexGrid1;
    myEditBox* ebEB1;

    // The buttons' handlers, as a click runs them.
    void OK();
    void Cancel();
    void Apply();

    // The boxes above the grid of a form that has them (the time form's days and interval count), in
    // frames by their group: the box of an id ("[NDT]"), its spin or calendar button, or nullptr.
    QWidget* boxPanel = nullptr;
    QLineEdit* Box(const std::string& id) const;
    QToolButton* BoxButton(const std::string& id, bool up = true) const;
    // The calendar a day box's button shows: the date picked, or nothing when the user cancelled.
    std::function<std::optional<QDate>(const QDate& initial)> pickDate;

    // The fields (by their card names) that the last OK stored.
    std::vector<std::string> StoredFields() const;

  signals:
    // The form has unloaded itself (OK, Cancel, or Unload).
    void Closed();
    // OK (or Yes to keeping the changes) has stored the form into the document.
    void ValuesStored();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void GridKeyPress(int keyAscii);
    void EditBoxKeyPress(int* keyAscii);
    void EndOpenEdit();
    void ShowBadCell(int row, int col, const std::string& message);
    void ShowBad(const BadCell& bad);
    void BuildBoxes();
    void RefreshBoxes();
    void BoxEdited(size_t box, const QString& text);
    // Runs an engine step of a handler; an exception comes back as a bad cell at the current cell.
    std::optional<BadCell> Run(const std::function<std::optional<BadCell>()>& step);
    void ApplyBoxCount(bool sayWhatIsWrong);
    void StepCount(size_t box, int step);
    void PickDay(size_t box);
    void ApplyColumnLayout();
    // Widens every column that a text of its cells, or a keyword of the list a cell of it offers,
    // would not fit.
    void FitColumnsToTexts();
    void Close();

    struct Impl;
    std::unique_ptr<Impl> d_;
};
