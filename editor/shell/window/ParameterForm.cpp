/*
 * Shows one parameter form of the control file: a heading, a grid that ParamFormEngine fills and
 * reads back, an edit box for the cell being edited, and OK, Cancel and an optional Apply button.
 * Create builds the form description from a leaf key, and the constructor hands it to the engine
 * that Impl owns. Load copies the document pointer CF into the engine and fills the grid. OK,
 * Apply and Unload first end any open cell edit, then read the grid back, selecting the cell the
 * engine reports when a value is rejected. Close hides the form and emits Closed; the dirty flag
 * lives in the engine.
 */
#include "ParameterForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "EditorPrompts.h"
#include "FlexGrid.h"
#include "ParamFormEngine.h"
#include "SectionTree.h"
#include "clsControlFile.h"
#include "myEditBox.h"

namespace {

// Converts twips to pixels at 15 twips per pixel, truncating: Px(7920) is 528 and Px(240) is 16.
constexpr int Px(int twips) {
    return twips / 15;
}  // twips at 96 dots per inch

}  // namespace

// The engine owns the description. kind is copied from it once so Kind() can return a reference.
// loaded is set only by a successful Load and cleared by Close. focusWatch is kept so the
// destructor can cut the application-wide connection.
struct ParameterForm::Impl {
    explicit Impl(std::unique_ptr<ParamFormDescription> description)
        : engine(std::move(description)), kind(engine.Description().Kind()) {}
    ParamFormEngine engine;
    std::string kind;
    EditorPrompts* prompts = nullptr;
    bool loaded = false;
    QMetaObject::Connection focusWatch;
};

// Returns nullptr when SectionTree has no description for the key, so callers must check the
// result before using it.
std::unique_ptr<ParameterForm> ParameterForm::Create(const std::string& leafKey, EditorPrompts& prompts,
                                                     QWidget* parent) {
    std::unique_ptr<ParamFormDescription> description = SectionTree::MakeForm(leafKey);
    if (!description) return nullptr;
    return std::make_unique<ParameterForm>(std::move(description), prompts, parent);
}

ParameterForm::ParameterForm(std::unique_ptr<ParamFormDescription> description, EditorPrompts& prompts,
                             QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>(std::move(description))) {
    d_->prompts = &prompts;
    setWindowTitle("Global Parameters");
    QFont font("Arial");
    font.setPointSizeF(9.75);
    setFont(font);
    // The starting size is 528 by 476 pixels.
    resize(Px(7920), Px(7140));

    picTop = new QWidget(this);
    Label1 = new QLabel(QString::fromStdString(d_->engine.Description().Heading()), picTop);
    Label1->setGeometry(Px(240), Px(360) - 6, Px(3975), Px(255) + 4);
    picBot = new QWidget(this);
    const bool apply = d_->engine.Description().HasApply();
    cmdApply = new QPushButton("&Apply", picBot);
    cmkOK = new QPushButton("&OK", picBot);
    cmbCancel = new QPushButton("&Cancel", picBot);
    cmdApply->setGeometry(Px(1920), Px(120), Px(975), Px(375));
    // Without Apply, OK moves into Apply's slot at 128 pixels, so the gap left by the hidden
    // button is filled.
    cmkOK->setGeometry(Px(apply ? 3360 : 1920), Px(120), Px(975), Px(375));
    cmbCancel->setGeometry(Px(4800), Px(120), Px(975), Px(375));
    cmdApply->setVisible(apply);
    cmkOK->setDefault(d_->engine.Description().OkIsDefault());
    // Auto-default is off on all three buttons, so the focus alone never makes one of them the
    // Enter target; only the description's OkIsDefault can.
    cmkOK->setAutoDefault(false);
    cmbCancel->setAutoDefault(false);
    cmdApply->setAutoDefault(false);

    MSFlexGrid1 = new FlexGrid(this);
    ebEB1 = new myEditBox(this);
    // The box stays hidden until the grid manager's PrepareCellEditing shows it over a cell.
    ebEB1->hide();

    connect(cmkOK, &QPushButton::clicked, this, &ParameterForm::OK);
    connect(cmbCancel, &QPushButton::clicked, this, &ParameterForm::Cancel);
    connect(cmdApply, &QPushButton::clicked, this, &ParameterForm::Apply);
    connect(MSFlexGrid1, &FlexGrid::KeyTyped, this, &ParameterForm::GridKeyPress);
    // A double-click acts as Enter (13): it opens the cell's edit without typing anything into it.
    connect(MSFlexGrid1, &FlexGrid::CellDoubleClicked, this, [this] { GridKeyPress(13); });
    connect(ebEB1, &myEditBox::KeyPress, this, &ParameterForm::EditBoxKeyPress);
    // Any change in the box marks the form dirty at once, before the value reaches the grid.
    connect(ebEB1, &myEditBox::Change, this, [this] { setbDirty(true); });
    // The edit ends when the box loses the focus: a click elsewhere, a scroll, Enter or Esc.
    d_->focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only a move of the focus from inside the visible box to somewhere outside it ends the
        // edit; moves between the box's own parts keep it open.
        if (ebEB1->isVisible() && ebEB1->Contains(old) && !ebEB1->Contains(now))
            d_->engine.gm().CleanupCellEditing(*MSFlexGrid1, *ebEB1);
    });
}

// The focus watch goes first: destroying the child widgets moves the focus.
ParameterForm::~ParameterForm() {
    disconnect(d_->focusWatch);
}

const std::string& ParameterForm::Kind() const {
    return d_->kind;
}

bool ParameterForm::bDirty() const {
    return d_->engine.bDirty();
}
void ParameterForm::setbDirty(bool value) {
    d_->engine.setbDirty(value);
}
bool ParameterForm::IsLoaded() const {
    return d_->loaded;
}
bool ParameterForm::DesignedMaximised() const {
    return d_->engine.Description().DesignedMaximised();
}

// An exception while the grid is filled is shown as a message and leaves the form not loaded, so a
// later Unload returns true at once.
bool ParameterForm::Load() {
    try {
        setText();
    } catch (const std::exception& e) {
        d_->prompts->Tell(this, QString::fromStdString(e.what()), EditorPrompts::Icon::Exclamation);
        return false;
    }
    d_->loaded = true;
    return true;
}

void ParameterForm::setText() {
    // The engine works on its own CF, so it is copied before every fill or read back.
    d_->engine.CF = CF;
    d_->engine.setText(*MSFlexGrid1);
    ApplyColumnLayout();
    // Filling the grid is not an edit, so the flag is cleared after it.
    d_->engine.setbDirty(false);
}

// Only the listed columns change width (given in twips); centring is only ever switched on here.
void ParameterForm::ApplyColumnLayout() {
    const FormLayout& layout = d_->engine.Layout();
    for (const auto& [col, twips] : layout.columnWidths) MSFlexGrid1->SetColumnWidthTwips(col, twips);
    for (int col : layout.centredColumns) MSFlexGrid1->SetColumnCentred(col, true);
}

void ParameterForm::EndOpenEdit() {
    if (ebEB1->isVisible()) d_->engine.gm().CleanupCellEditing(*MSFlexGrid1, *ebEB1);
}

void ParameterForm::ShowBadCell(int row, int col, const std::string& message) {
    MSFlexGrid1->SelectCell(row, col);
    MSFlexGrid1->setFocus();
    d_->prompts->Tell(this, QString::fromStdString(message), EditorPrompts::Icon::Exclamation);
}

bool ParameterForm::setValue() {
    // The open edit is ended first so that a value still in the box reaches the grid before the
    // engine reads it.
    EndOpenEdit();
    d_->engine.CF = CF;
    // On a bad value the cell is selected and focused, its message shown, and the form stays open.
    if (const auto bad = d_->engine.setValue(*MSFlexGrid1)) {
        ShowBadCell(bad->row, bad->col, bad->message);
        return false;
    }
    ApplyColumnLayout();
    return true;
}

// The dirty flag is cleared only after a successful write, so a bad cell keeps the form open and
// dirty.
void ParameterForm::OK() {
    if (!setValue()) return;
    setbDirty(false);
    Close();
}

// Edits are dropped without a question; the flag is cleared before Close so that nothing later
// sees unsaved changes.
void ParameterForm::Cancel() {
    EndOpenEdit();
    setbDirty(false);
    Close();
}

void ParameterForm::Apply() {
    EndOpenEdit();
    d_->engine.CF = CF;
    // The wait cursor covers only the engine's Apply and is restored before any message. Apply
    // keeps the form open and leaves the dirty flag as it is.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto bad = d_->engine.Apply(*MSFlexGrid1);
    QApplication::restoreOverrideCursor();
    if (bad) {
        ShowBadCell(bad->row, bad->col, bad->message);
        return;
    }
    ApplyColumnLayout();
}

// Returns false when the user cancels, or answers Yes and a cell is bad; the form then stays open.
// A form that was never loaded counts as closed.
bool ParameterForm::Unload() {
    if (!d_->loaded) return true;
    EndOpenEdit();
    if (bDirty()) {
        switch (d_->prompts->Ask(this, "Do you want to keep the changes?",
                                 EditorPrompts::Buttons::YesNoCancel, EditorPrompts::Icon::Exclamation)) {
            case EditorPrompts::Answer::Yes:
                if (!setValue()) return false;
                break;
            case EditorPrompts::Answer::No:
                break;
            default:
                return false;
        }
    }
    setbDirty(false);
    Close();
    return true;
}

// loaded goes false before Closed is emitted, so handlers of the signal already see the form as
// closed.
void ParameterForm::Close() {
    d_->loaded = false;
    ebEB1->hide();
    hide();
    emit Closed();
}

// Codes are ASCII: 27 (Esc) does nothing; 13 (Enter) only opens the edit; 8 (Backspace) opens it
// and goes on only when the description allows; any other key opens the edit and is typed into it.
void ParameterForm::GridKeyPress(int keyAscii) {
    if (keyAscii == 27) return;
    d_->engine.gm().PrepareCellEditing(*MSFlexGrid1, *ebEB1);
    if (keyAscii == 8 && !d_->engine.Description().GridKeyDeliversBackspace()) return;
    // When PrepareCellEditing did not show the box, the key is dropped.
    if (keyAscii == 13 || !ebEB1->isVisible()) return;
    // An edit started by typing replaces the value, as in a spreadsheet; Backspace edits the value
    // from its end (a double-click or Enter leaves the cursor there too).
    if (keyAscii != 8) ebEB1->Text1->selectAll();
    ebEB1->DeliverKey(keyAscii);
}

// Esc also clears bCommitEdit. Both keys then move the focus to the grid, which makes the focus
// watch end the edit, and the key is zeroed for the caller.
void ParameterForm::EditBoxKeyPress(int* keyAscii) {
    if (*keyAscii == 27) {
        bCommitEdit = false;
        MSFlexGrid1->setFocus();
        *keyAscii = 0;
    } else if (*keyAscii == 13) {
        MSFlexGrid1->setFocus();
        *keyAscii = 0;
    }
}

// The top band is 41 px and the bottom band 49 px, both full width. The grid fills the space
// between them with 20 px side margins and is never smaller than 6 px either way. For example, a
// 528 by 476 window gives a 488 by 386 grid.
void ParameterForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = Px(615), bottom = Px(735);
    picTop->setGeometry(0, 0, width(), top);
    picBot->setGeometry(0, height() - bottom, width(), bottom);
    MSFlexGrid1->setGeometry(Px(300), top, std::max(Px(100), width() - Px(600)),
                             std::max(Px(100), height() - top - bottom));
}
