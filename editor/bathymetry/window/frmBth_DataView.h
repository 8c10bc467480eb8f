// "Data View": the whole bathymetry in one grid, edited in place. Edits are held by the grid until OK
// stores them into the working copy and writes it back into the document and the bathymetry object;
// the selection picks the segments and layers the merges act on and the views' current segment and
// layer.
#pragma once

#include <QWidget>

#include "BthGrid.h"

class BthCellEdit;
class BthGridModel;
class BthGridView;
class BthViews;
class QLabel;
class QPushButton;

class frmBth_DataView : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kRecalculateStores =
        "Recalculate Layer Elev stores the edits into the control file and the bathymetry first, as OK "
        "does; Cancel cannot take them back afterwards.\nStore the edits and recalculate?";

    // Asked when the view closes with edits: the words name the view, as a form open beside it asks
    // about its own edits in its own words.
    static constexpr const char* kKeepQuestion =
        "Do you want to keep the bathymetry changes typed in the Data View?";

    explicit frmBth_DataView(BthViews& views, QWidget* parent = nullptr);
    ~frmBth_DataView() override;

    // Edits typed but not yet stored (an edit still open in the edit box counts).
    bool bDirty() const;

    // Lays the grid out anew from the working copy, dropping edits not stored.
    void setText();
    // Stores the edited cells into the working copy. When a cell is not a number it is selected, a
    // message names it, nothing is stored and the result is false.
    bool setValue();

    // The buttons, as a click runs them.
    bool OK();  // setValue, the write-back into the document, the document marked changed
    void Cancel();
    // With edits in the grid it asks kRecalculateStores first; No changes nothing.
    void Recalculate();
    void RefreshViews();

    // The closing question kKeepQuestion when there are edits: Yes does what OK
    // does, No drops them. False when the view must stay open (a cell that is not a number).
    bool Unload();
    // The closing question without the closing, for a caller that may still turn back (Exit, then
    // Cancel to "Save changes?"): Yes stores the edits as OK does (Stored, or Failed when the view
    // must stay as it is); No leaves them in the grid (Drop) for the caller to drop once it goes on.
    enum class Keep { Nothing, Stored, Drop, Failed };
    Keep AskToKeep();
    // Lays the grid out again from the working copy, keeping the edits not stored yet (an edit open
    // in the edit box among them): after a save changed what the working copy holds.
    void ShowValues();

    // Makes the grid cells (row, col) to (rowSel, colSel) the selection, as a drag of the mouse does
    // (grid coordinates, row 0 and column 0 being the headers).
    void SelectCells(int row, int col, int rowSel, int colSel);
    // Types `text` into the current cell as a user does: the first key opens the edit box over the
    // cell; with `pressEnter` the edit then ends as Enter ends it.
    void TypeIntoCurrentCell(const QString& text, bool pressEnter);

    const BthGrid& Grid() const { return grid_; }

    // Every button and a few rows of the grid shown whole: the least an arranged window keeps.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    QWidget* picTop;
    BthGridView* MSFlexGrid1;
    BthCellEdit* ebEB1;
    QWidget* picBot;
    QLabel* lblWB;
    QLabel* lblBR;
    QLabel* lblSEG;
    QLabel* lblLay;
    QPushButton* cmdSetCurSegLayer;
    QPushButton* cmkOK;
    QPushButton* cmbCancel;
    QPushButton* cmdReCalcElev;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The grid laid out from the working copy and its edits, the place in it kept.
    void LayOut();
    void SelectionChanged();
    void OpenEditor(int keyAscii);
    void EditorDone(bool keep);
    void EndOpenEdit();
    void ShowBadCell(int row, int col, const std::string& message);
    void ApplyColumnLayout();
    // OK's write-back, shared with Recalculate and the closing Yes.
    bool StoreAndWriteBack();

    BthViews& views_;
    BthGrid grid_;
    BthGridModel* model_;
    int editRow_ = 0, editCol_ = 0;
    bool closing_ = false;     // Cancel closes without the question
    bool viewsStale_ = false;  // the current segment or layer moved since the views were drawn
};
