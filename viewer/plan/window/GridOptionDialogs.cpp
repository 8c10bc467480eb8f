/*
 * Builds the grid window's four options dialogs from values handed in by the opener, and later
 * hands the edited values back. Each constructor turns those values into widgets, mostly through a
 * text form from GridWindowRules.h, and connects buttons to the opener's GridDialogServices. Each
 * cmdOK reads the widgets back and either stores the result and accepts, or shows the rule's
 * message and stays open. Every dialog keeps its own copy of the values from construction, so
 * Result() after Cancel still returns what was passed in. CellColourRow is shared by the plan and
 * section dialogs and only repaints its swatches.
 */
#include "GridOptionDialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "GridKeys.h"
#include "Formatting.h"

namespace PlanView {

namespace {

QString Q(std::string_view s) {
    return QText(s);
}
// The acceptance rules take std::string, so each box's QString text is converted here at the
// moment it is read.
std::string S(const QLineEdit* box) {
    return box->text().toStdString();
}

// The caption goes in column 0 and the box in column 1 of the given row. The box is capped at 110
// pixels wide, and its object name is the one passed in.
QLineEdit* LabelledBox(QGridLayout* grid, QWidget* parent, int row, const char* caption, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(110);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// Builds three radio buttons in the column, in caption order. A `chosen` outside 0..2 (for example
// -1 or 3) leaves all three unchecked rather than indexing out of range.
std::array<QRadioButton*, 3> Options(QVBoxLayout* column, QWidget* parent, const std::array<const char*, 3>& captions,
                                     int chosen) {
    std::array<QRadioButton*, 3> options{};
    for (size_t i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(captions[i], parent);
        column->addWidget(options[i]);
    }
    if (chosen >= 0 && chosen < 3) options[static_cast<size_t>(chosen)]->setChecked(true);
    return options;
}

// Returns the index of the first checked button. If none is checked it returns 0, so an unset
// group reads back as its first option.
template <size_t N>
int Chosen(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

}  // namespace

// The six swatches of the cell kinds and "Change".
class CellColourRow : public QWidget {
  public:
    // Captions go in row 0, swatches in row 1 and "Change" in column 6 of row 1. Swatch i shows
    // colours[i], so the kKinds order must match the CellColours order.
    CellColourRow(const CellColours& colours, const GridDialogServices& services, QWidget* parent)
        : QWidget(parent), services_(services) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        static constexpr std::array<const char*, 6> kKinds = {"InAct", "Std", "With", "Out", "Strc", "Trib"};
        for (size_t i = 0; i < 6; ++i) {
            grid->addWidget(new QLabel(kKinds[i], this), 0, static_cast<int>(i), Qt::AlignHCenter);
            picColor[i] = new ColourSwatch(this);
            picColor[i]->setFixedSize(28, 20);
            grid->addWidget(picColor[i], 1, static_cast<int>(i), Qt::AlignHCenter);
        }
        cmdColor = new QPushButton("Change", this);
        cmdColor->setObjectName("cmdColor");
        grid->addWidget(cmdColor, 1, 6);
        Show(colours);
        connect(cmdColor, &QPushButton::clicked, this, [this] {
            if (!services_.editCellColours) return;
            // The editor is parented to the top-level dialog rather than to this row. A nullopt
            // result, such as a cancelled editor, leaves the swatches as they were. The row only
            // repaints; it never hands colours back to its dialog.
            if (const std::optional<CellColours> edited = services_.editCellColours(window())) Show(*edited);
        });
    }
    void Show(const CellColours& colours) {
        for (size_t i = 0; i < 6; ++i) picColor[i]->SetColour(ToQColor(colours[i]));
    }

    std::array<ColourSwatch*, 6> picColor{};
    QPushButton* cmdColor = nullptr;

  private:
    // A reference to the owning dialog's services_ member, which is set in the initializer list
    // before the row is built. The row is a child widget of that dialog, so the dialog outlives
    // the reference.
    const GridDialogServices& services_;
};

// ---- "Plan View Options" -----------------------------------------------------------------------------------

frmOpt_PV::frmOpt_PV(const PlanOptionsValues& values, const CellColours& cellColours, int layerCount,
                     GridDialogServices services, QWidget* parent)
    : QDialog(parent), values_(values), layerCount_(layerCount), services_(std::move(services)) {
    setObjectName("frmOpt_PV");
    // The widgets are filled from this text form rather than straight from the numeric values.
    const PlanOptionsForm form = PlanOptionsFormOf(values);
    auto* main = new QGridLayout(this);

    auto* format = new QGroupBox("Format Options", this);
    auto* formatColumn = new QVBoxLayout(format);
    PV_Opt = Options(formatColumn, format, {"Normal View", "Simple Angle View", "Line View"}, form.format);
    cmdAngles = new QPushButton("Angles", format);
    cmdAngles->setToolTip("Set Branch Angles");
    formatColumn->addWidget(cmdAngles);
    main->addWidget(format, 0, 0);

    auto* labels = new QGroupBox("Labeling Options", this);
    auto* labelsColumn = new QVBoxLayout(labels);
    Option3D2 = Options(labelsColumn, labels, {"No Labeling", "Label Ends", "Label All"}, form.labelling);
    chkBrIDs = new QCheckBox("Branch ID's", labels);
    chkBrIDs->setChecked(form.branchIDs);
    labelsColumn->addWidget(chkBrIDs);
    main->addWidget(labels, 0, 1);

    auto* offset = new QGroupBox("World Coordinate Offset", this);
    offset->setToolTip("An additive offset to the downstream face of the most downstream cell that moves the "
                       "model coordinates into a real-world system");
    auto* offsetGrid = new QGridLayout(offset);
    txtOffset[0] = LabelledBox(offsetGrid, offset, 0, "Easting:", "txtOffset0");
    txtOffset[1] = LabelledBox(offsetGrid, offset, 1, "Northing:", "txtOffset1");
    txtOffset[0]->setText(Q(form.easting));
    txtOffset[1]->setText(Q(form.northing));
    main->addWidget(offset, 1, 0, 1, 2);

    auto* widths = new QGroupBox("Segment Widths", this);
    auto* widthGrid = new QGridLayout(widths);
    // Index 0 is "Varies by bathymetry" and index 1 is "Fixed", as in the header. "Fixed" is still
    // laid out first, in column 0, so array order and screen order differ.
    Option3D1[1] = new QRadioButton("Fixed", widths);
    Option3D1[0] = new QRadioButton("Varies by bathymetry", widths);
    (form.varies ? Option3D1[0] : Option3D1[1])->setChecked(true);
    widthGrid->addWidget(Option3D1[1], 0, 0);
    widthGrid->addWidget(Option3D1[0], 0, 1);
    Text2 = LabelledBox(widthGrid, widths, 1, "Layer:", "Text2");
    Text3 = LabelledBox(widthGrid, widths, 2, "Width Exageration:", "Text3");
    Text1 = LabelledBox(widthGrid, widths, 3, "Width:", "Text1");
    txtBrOffset = LabelledBox(widthGrid, widths, 4, "Branch Gap:", "txtBrOffset");
    Text1->setText(Q(form.width));
    Text2->setText(Q(form.layer));
    Text3->setText(Q(form.exaggeration));
    txtBrOffset->setText(Q(form.branchGap));
    main->addWidget(widths, 2, 0, 1, 2);

    auto* cells = new QGroupBox("Cell Colors", this);
    auto* cellColumn = new QVBoxLayout(cells);
    chkColors = new QCheckBox("Show Colors", cells);
    chkColors->setChecked(form.colors);
    cellColumn->addWidget(chkColors);
    colours = new CellColourRow(cellColours, services_, cells);
    cellColumn->addWidget(colours);
    main->addWidget(cells, 3, 0, 1, 2);

    const OkCancel buttons = MakeOkCancel(*this, true, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    main->addLayout(buttons.row, 4, 0, 1, 2);

    // enabled_ starts from the opened form. Each click on a width or format button updates it
    // through WidthsChosen or FormatChosen, then ShowEnabled copies it onto the widgets. The
    // clicked signal does not fire on setChecked, so the constructor's own checks do not trigger
    // these handlers.
    enabled_ = PlanOptionsOpened(form);
    ShowEnabled(enabled_);
    // i is captured by value; i == 0 means the "Varies by bathymetry" button was clicked.
    for (int i = 0; i < 2; ++i)
        connect(Option3D1[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            WidthsChosen(enabled_, i == 0);
            ShowEnabled(enabled_);
        });
    for (int i = 0; i < 3; ++i)
        connect(PV_Opt[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            FormatChosen(enabled_, static_cast<int16_t>(i));
            ShowEnabled(enabled_);
        });
    connect(cmdAngles, &QPushButton::clicked, this, [this] {
        if (services_.editAngles) services_.editAngles(this);
    });
    // textEdited fires only for the user's own edits, not for setText. So the check runs on every
    // keystroke in the Layer box but not on the initial fill. An empty warning means nothing is
    // shown.
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string warning = LayerBoxWarning(text.toStdString(), layerCount_);
        if (!warning.empty() && services_.message) services_.message(this, Q(warning));
    });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOpt_PV::cmdOK);
    MakeFixedDialog(*this, "Plan View Options");
}

void frmOpt_PV::ShowEnabled(const PlanOptionsEnabled& e) {
    Text1->setEnabled(e.width);
    Text2->setEnabled(e.layer);
    Text3->setEnabled(e.exaggeration);
    cmdAngles->setEnabled(e.angles);
    chkColors->setEnabled(e.colors);
}

// Collects every widget's state as raw text and indices with no checking; the checking is left to
// AcceptPlanOptions. Because Chosen returns 0 when nothing is checked, an unset group reads back
// as its first option.
PlanOptionsForm frmOpt_PV::Form() const {
    PlanOptionsForm f;
    f.width = S(Text1);
    f.layer = S(Text2);
    f.exaggeration = S(Text3);
    f.branchGap = S(txtBrOffset);
    f.easting = S(txtOffset[0]);
    f.northing = S(txtOffset[1]);
    f.format = static_cast<int16_t>(Chosen(PV_Opt));
    f.labelling = Chosen(Option3D2);
    f.varies = Option3D1[0]->isChecked();
    f.colors = chkColors->isChecked();
    f.branchIDs = chkBrIDs->isChecked();
    return f;
}

// On refusal values_ is left untouched and the dialog stays open. On success the whole
// PlanOptionsValues is replaced before accept().
void frmOpt_PV::cmdOK() {
    const Loaded<PlanOptionsValues> accepted = AcceptPlanOptions(Form(), layerCount_);
    if (!accepted) {
        if (services_.message) services_.message(this, Q(accepted.outcome.Message()));
        return;
    }
    values_ = accepted.value;
    accept();
}

// ---- "Segment Cross Section View Options" ------------------------------------------------------------------

frmOpt_Segment::frmOpt_Segment(const Values& values, const CellColours& cellColours, GridDialogServices services,
                               QWidget* parent)
    : QDialog(parent), values_(values), services_(std::move(services)) {
    setObjectName("frmOpt_Segment");
    auto* main = new QVBoxLayout(this);
    auto* numbering = new QGroupBox("Segment Numbering", this);
    auto* column = new QVBoxLayout(numbering);
    Option3D2 = Options(column, numbering, {"No Labeling", "Label Ends", "Label All"}, values.labelOption);
    chkActive = new QCheckBox("Show Active Cells Only", numbering);
    chkActive->setChecked(values.activeOnly);
    column->addWidget(chkActive);
    cmdXAxis = new QPushButton("&X Axis Labeling", numbering);
    cmdYAxis = new QPushButton("&Y Axis Labeling", numbering);
    column->addWidget(cmdXAxis);
    column->addWidget(cmdYAxis);
    main->addWidget(numbering);

    auto* cells = new QGroupBox("Cell Colors", this);
    auto* cellColumn = new QVBoxLayout(cells);
    chkColors = new QCheckBox("Show Colors", cells);
    chkColors->setChecked(values.colorCells);
    cellColumn->addWidget(chkColors);
    colours = new CellColourRow(cellColours, services_, cells);
    cellColumn->addWidget(colours);
    main->addWidget(cells);

    const OkCancel buttons = MakeOkCancel(*this, false, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    // With autoDefault off, neither button becomes the default when it takes focus, so Enter does
    // not press OK or Cancel.
    cmdOKButton->setAutoDefault(false);
    cmdCancelButton->setAutoDefault(false);
    main->addLayout(buttons.row);
    connect(cmdXAxis, &QPushButton::clicked, this, [this] {
        // Axis edits go straight through the service, with kind 1 for X and 2 for Y. They are not
        // part of values_, so Cancel here does not undo them.
        if (services_.editSectionAxis) services_.editSectionAxis(this, 1);
    });
    connect(cmdYAxis, &QPushButton::clicked, this, [this] {
        if (services_.editSectionAxis) services_.editSectionAxis(this, 2);
    });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOpt_Segment::cmdOK);
    MakeFixedDialog(*this, "Segment Cross Section View Options");
}

// No validation: the three widget states are copied into values_ and the dialog accepts.
void frmOpt_Segment::cmdOK() {
    values_.labelOption = static_cast<int16_t>(Chosen(Option3D2));
    values_.colorCells = chkColors->isChecked();
    values_.activeOnly = chkActive->isChecked();
    accept();
}

// ---- "Width Color Range" ---------------------------------------------------------------------------------

frmColorRanges::frmColorRanges(const WidthRangeValues& values, GridDialogServices services, QWidget* parent)
    : QDialog(parent), values_(values), services_(std::move(services)) {
    setObjectName("frmColorRanges");
    const WidthRangeForm form = WidthRangeFormOf(values);
    auto* main = new QVBoxLayout(this);
    Check3D1 = new QCheckBox("Automatic Labeling", this);
    Check3D1->setChecked(form.automatic);
    main->addWidget(Check3D1);
    auto* manual = new QGroupBox("Manual Entries", this);
    auto* grid = new QGridLayout(manual);
    boxes[0] = LabelledBox(grid, manual, 0, "Maximum Value", "Text1");
    boxes[1] = LabelledBox(grid, manual, 1, "Minimum Value", "Text2");
    boxes[2] = LabelledBox(grid, manual, 2, "Interval", "Text3");
    boxes[0]->setText(Q(form.maximum));
    boxes[1]->setText(Q(form.minimum));
    boxes[2]->setText(Q(form.interval));
    main->addWidget(manual);
    main->addWidget(new QLabel("Axis Label", this));
    Text4 = new QLineEdit(Q(form.label), this);
    Text4->setObjectName("Text4");
    main->addWidget(Text4);
    const OkCancel buttons = MakeOkCancel(*this, true, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    main->addLayout(buttons.row);

    // While "Automatic Labeling" is checked, the three manual boxes are disabled; the axis label
    // box stays editable either way. The lambda is called once so the initial state matches the
    // checkbox, then again on every toggle.
    const auto follow = [this] {
        for (QLineEdit* box : boxes) box->setEnabled(!Check3D1->isChecked());
    };
    follow();
    connect(Check3D1, &QCheckBox::toggled, this, follow);
    // The filter is installed on the three manual boxes only, so eventFilter's QLineEdit cast only
    // ever finds one of them.
    for (QLineEdit* box : boxes) box->installEventFilter(this);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmColorRanges::cmdOK);
    MakeFixedDialog(*this, "Width Color Range");
}

bool frmColorRanges::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // selectAll is posted through a zero-delay timer so it runs from the event loop, after the box
    // has finished handling its own focus change.
    if (box && event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box && event->type() == QEvent::KeyPress && IsEnterKey(event)) {
        // Enter moves on to the next box; the key goes no further.
        QWidget* next = box == boxes[0] ? boxes[1] : box == boxes[1] ? static_cast<QWidget*>(boxes[2]) : Text4;
        next->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmColorRanges::cmdOK() {
    // The boxes are enabled before reading so that a refusal can move focus to the refused box
    // even in automatic mode. If the dialog stays open, they remain enabled until the checkbox is
    // toggled again.
    for (QLineEdit* box : boxes) box->setEnabled(true);
    const WidthRangeForm form{S(boxes[0]), S(boxes[1]), S(boxes[2]), S(Text4), Check3D1->isChecked()};
    WidthRangeValues accepted;
    // On refusal, refused->box is used as an index into boxes, so it must be 0, 1 or 2. Otherwise
    // AcceptWidthRange fills `accepted`, which then replaces values_.
    if (const std::optional<WidthRangeRefusal> refused = AcceptWidthRange(form, values_, accepted)) {
        if (services_.message) services_.message(this, Q(refused->message));
        boxes[static_cast<size_t>(refused->box)]->setFocus();
        return;
    }
    values_ = accepted;
    accept();
}

// ---- "Branch Coordinates" ----------------------------------------------------------------------------------

frmCoordinates::frmCoordinates(const std::vector<float>& slotAngles, int branchCount, GridDialogServices services,
                               QWidget* parent)
    : QDialog(parent), angles_(slotAngles), services_(std::move(services)) {
    setObjectName("frmCoordinates");
    auto* main = new QVBoxLayout(this);
    // One row per entry produced by BranchAngleRows from the slot's angles and branchCount; the
    // table gets exactly that many rows and two columns.
    const std::vector<BranchAngleRow> rows = BranchAngleRows(slotAngles, branchCount);
    gridCoordinates = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    gridCoordinates->setObjectName("gridCoordinates");
    // The angles of the layout are radians (a quarter turn is 1.5708).
    gridCoordinates->setHorizontalHeaderLabels({"Branch ID", "Angle (radians)"});
    gridCoordinates->verticalHeader()->hide();
    gridCoordinates->setColumnWidth(1, 140);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto* name = new QTableWidgetItem(Q(rows[static_cast<size_t>(r)].branch));
        // The "Branch ID" column is made read-only and painted in the button colour, so only the
        // angle column can be edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setBackground(palette().button());
        gridCoordinates->setItem(r, 0, name);
        gridCoordinates->setItem(r, 1, new QTableWidgetItem(Q(rows[static_cast<size_t>(r)].angle)));
    }
    gridCoordinates->setMinimumSize(320, 220);
    // Editing starts on the first row's angle cell. This is skipped for an empty table, where cell
    // (0, 1) does not exist.
    if (!rows.empty()) gridCoordinates->setCurrentCell(0, 1);
    main->addWidget(gridCoordinates);
    GridEditServices keys;
    keys.Message = [this](const std::string& text) {
        if (services_.message) services_.message(this, Q(text));
    };
    // Without an opener service, the platform's Yes/No/Cancel box is used. Any answer other than
    // Yes or No, such as closing the box, counts as Cancel.
    keys.AskYesNoCancel = [this](const std::string& question) {
        if (services_.askYesNoCancel) return services_.askYesNoCancel(this, Q(question));
        switch (QMessageBox::question(this, "ZE_Vuzo3", Q(question),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes: return GridEditServices::Answer::Yes;
            case QMessageBox::No: return GridEditServices::Answer::No;
            default: return GridEditServices::Answer::Cancel;
        }
    };
    // The key editor takes the two callbacks by move, and column 0 is passed as the grid's fixed
    // column.
    new GridKeyEditor(gridCoordinates, std::move(keys), true, TableGrid::FixedColumn::FirstColumn);
    // Enter belongs to the grid (it moves to the next row): no default button.
    const OkCancel buttons = MakeOkCancel(*this, false, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    main->addLayout(buttons.row);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmCoordinates::cmdOK);
    MakeFixedDialog(*this, "Branch Coordinates");
}

// Reads the angle column of every row, using an empty string for a cell that has no item. Nothing
// here can refuse, so OK always accepts after AcceptBranchAngles has worked the texts into
// angles_.
void frmCoordinates::cmdOK() {
    std::vector<std::string> texts;
    for (int r = 0; r < gridCoordinates->rowCount(); ++r) {
        const QTableWidgetItem* item = gridCoordinates->item(r, 1);
        texts.push_back(item ? item->text().toStdString() : std::string());
    }
    AcceptBranchAngles(texts, angles_);
    accept();
}

}  // namespace PlanView
