/*
 * Three modal option dialogs over the shared ViewerSession: AVI export settings; animation
 * labelling, grid and start year; and per-file colour ranges. Each constructor builds its widgets
 * and loads them from the session. Each OK handler passes the entered texts to a checker
 * (AVI_Module::CheckEntries, Animation::StartYearOf, Animation::RangeValueOf). On a refusal it
 * shows the message through DialogServices, focuses a box and leaves the dialog open; otherwise it
 * writes the session and accepts. Event filters catch Enter in some boxes and select a box's whole
 * text when it gains focus.
 */
#include "AnimationDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "AnimationOptions.h"
#include "Formatting.h"
#include "ViewerSession.h"
#include "frmAxisOptions.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QLabel* YellowLabel(QWidget* parent, const QString& name, const QString& widest) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet("background: yellow; color: black;");
    // The width is at least 90 pixels, or the widest sample text plus 16 when that is wider, so
    // the label does not have to size itself to its current text.
    label->setMinimumWidth(std::max(90, label->fontMetrics().horizontalAdvance(widest) + 16));
    return label;
}

namespace {

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// Selects the whole text of a line edit when it takes the focus.
class SelectAllOnFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        // Returns false so the edit still receives the focus event itself.
        return false;
    }
};

}  // namespace

// ---- AVI File Export Options ------------------------------------------------------------------------------

frmOptions_AVI::frmOptions_AVI(ViewerSession& session, DialogServices& dialogs, AVI_Module::Source source,
                               Times times, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs), source_(source) {
    setObjectName("frmOptions_AVI");
    setWindowTitle("AVI File Export Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Export File:", this));
    txtExportFile = new QLineEdit(this);
    txtExportFile->setObjectName("txtExportFile");
    txtExportFile->setMinimumWidth(320);
    // The select-all filter is parented to the edit and is deleted with it. The dialog's own
    // filter is installed as well, to catch Enter in this box.
    txtExportFile->installEventFilter(new SelectAllOnFocus(txtExportFile));
    txtExportFile->installEventFilter(this);
    fileRow->addWidget(txtExportFile, 1);
    cmdBrowseButton = new QPushButton("Browse", this);
    cmdBrowseButton->setObjectName("cmdBrowse");
    fileRow->addWidget(cmdBrowseButton);
    layout->addLayout(fileRow);

    // Slot 2 is never created or used: 0 holds frames per second, 1 the grid seconds, and 3 and 4
    // the start and stop. All four must exist before the layouts below place them.
    for (int n = 0; n < 5; ++n) {
        if (n == 2) continue;
        txtData[static_cast<size_t>(n)] = new QLineEdit(this);
        txtData[static_cast<size_t>(n)]->setObjectName(QString("txtData%1").arg(n));
        txtData[static_cast<size_t>(n)]->setAlignment(Qt::AlignRight);
    }
    auto* timing = new QGroupBox("Animation Timing", this);
    auto* timingGrid = new QGridLayout(timing);
    lblTime_Cur = YellowLabel(timing, "lblTime_Cur", kWidestTime);
    lblDate = YellowLabel(timing, "lblDate", kWidestDate);
    timingGrid->addWidget(new QLabel("JTime", timing), 0, 0);
    timingGrid->addWidget(lblTime_Cur, 0, 1);
    timingGrid->addWidget(lblDate, 0, 2);
    timingGrid->addWidget(new QLabel("Start:", timing), 1, 0);
    timingGrid->addWidget(txtData[3], 1, 1);
    timingGrid->addWidget(new QLabel("Stop:", timing), 2, 0);
    timingGrid->addWidget(txtData[4], 2, 1);
    layout->addWidget(timing);

    frameGrid = new QGroupBox("Initial Frame Options", this);
    auto* gridLayout = new QGridLayout(frameGrid);
    chkShowGrid = new QCheckBox("Show Grid", frameGrid);
    chkShowGrid->setObjectName("chkShowGrid");
    chkActiveOnly = new QCheckBox("Grid Active Cells Only", frameGrid);
    chkActiveOnly->setObjectName("chkActiveOnly");
    gridLayout->addWidget(chkShowGrid, 0, 0);
    gridLayout->addWidget(chkActiveOnly, 0, 1);
    auto* secondsLabel = new QLabel("Number of Seconds to Display Grid:", frameGrid);
    gridLayout->addWidget(secondsLabel, 1, 0);
    gridLayout->addWidget(txtData[1], 1, 1);
    txtData[1]->setToolTip("Number of seconds to display the grid or enter \"0\" to keep grid on.");
    layout->addWidget(frameGrid);

    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel("Enter the number of frames per second (1-30):", this));
    rateRow->addWidget(txtData[0]);
    layout->addLayout(rateRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOKButton = new QPushButton("OK", this);
    cmdOKButton->setObjectName("cmdOK");
    cmdOKButton->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdOKButton);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdBrowseButton, &QPushButton::clicked, this, &frmOptions_AVI::cmdBrowse);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOptions_AVI::cmdOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkShowGrid, &QCheckBox::clicked, this, &frmOptions_AVI::chkShowGridClicked);

    // Loading.
    AVI_Module::AviSettings& avi = session_.Avi;
    // The stored rate is a double; the box shows it rounded to a whole number.
    txtData[0]->setText(QString::number(static_cast<int>(std::lround(session_.Settings.VideoFrameRate))));
    txtExportFile->setText(Q(avi.fileName));
    // A grid time under one second is written back to the session as 0 right away, before OK or
    // Cancel. The tooltip tells the user that 0 keeps the grid on.
    if (avi.gridSeconds < 1) avi.gridSeconds = 0;
    txtData[1]->setText(QString::number(avi.gridSeconds));
    chkShowGrid->hide();
    chkActiveOnly->hide();
    chkActiveOnly->setEnabled(false);
    txtData[1]->setEnabled(false);
    const bool animation = source_ == AVI_Module::Source::Animation;
    if (animation) {
        chkShowGrid->show();
        chkActiveOnly->show();
        chkShowGrid->setChecked(session_.Settings.Grid_Show);
        chkActiveOnly->setChecked(session_.Settings.Grid_Active);
        // clicked fires only on user clicks, not on setChecked, so the enabled states are brought
        // in line with the loaded check here.
        chkShowGridClicked();
    } else {
        // For other sources the grid-seconds box is hidden, but cmdOK still reads it and passes
        // its loaded text to the checker.
        secondsLabel->hide();
        txtData[1]->hide();
    }
    lblTime_Cur->setText(times.current);
    lblDate->setText(times.date);
    txtData[3]->setText(times.start.trimmed());
    txtData[4]->setText(times.stop.trimmed());
}

void frmOptions_AVI::chkShowGridClicked() {
    const bool on = chkShowGrid->isChecked();
    chkActiveOnly->setEnabled(on);
    txtData[1]->setEnabled(on);
}

bool frmOptions_AVI::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the file box runs the OK check directly and is consumed, so it goes no further.
    if (watched == txtExportFile && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions_AVI::cmdBrowse() {
    // The filter string pairs descriptions and patterns with bars. An empty result leaves the
    // typed name in place.
    const QString chosen = dialogs_.SaveFile(this, "Save AVI as", txtExportFile->text(),
                                             "Windows AVI Files (*.avi)|*.avi|All Files (*.*)|*.*");
    if (!chosen.isEmpty()) txtExportFile->setText(chosen);
}

void frmOptions_AVI::cmdOK() {
    AVI_Module::AviEntries entries;
    // Every entry goes to the checker as raw text; the checker returns either the parsed values or
    // a refusal with its message.
    entries.framesPerSecond = txtData[0]->text().toStdString();
    entries.gridSeconds = txtData[1]->text().toStdString();
    entries.fileName = txtExportFile->text().toStdString();
    entries.start = txtData[3]->text().toStdString();
    entries.stop = txtData[4]->text().toStdString();
    const AVI_Module::AviChoice choice = AVI_Module::CheckEntries(entries);
    if (!choice.outcome) {
        dialogs_.Message(this, Q(choice.outcome.Message()));
        (choice.box == AVI_Module::AviChoice::Box::Start ? txtData[3] : txtData[0])->setFocus();
        return;
    }
    session_.Settings.VideoFrameRate = choice.framesPerSecond;
    session_.Avi.gridSeconds = choice.gridSeconds;
    session_.Avi.fileName = choice.fileName;
    // Grid choices are stored only for an animation, the only source for which those boxes are
    // shown.
    if (source_ == AVI_Module::Source::Animation) {
        session_.Settings.Grid_Show = chkShowGrid->isChecked();
        session_.Settings.Grid_Active = chkActiveOnly->isChecked();
    }
    // start_ and stop_ keep the checked range after the dialog closes.
    start_ = choice.start;
    stop_ = choice.stop;
    accept();
}

// ---- Animation Options --------------------------------------------------------------------------------------

frmAnimation_Options::frmAnimation_Options(ViewerSession& session, DialogServices& dialogs,
                                           std::array<bool, 5> loadedSlots, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs), loaded_(loadedSlots) {
    setObjectName("frmAnimation_Options");
    setWindowTitle("Animation Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Makes the whole dialog bold; child widgets inherit the dialog's font.
    setFont(Bold(font()));
    auto* layout = new QVBoxLayout(this);

    auto* labeling = new QGroupBox("Labeling", this);
    auto* labelingLayout = new QHBoxLayout(labeling);
    auto* labelChoice = new QVBoxLayout;
    auto* labelGroup = new QButtonGroup(this);
    const char* labels[] = {"None", "Segments and Layers", "X and Y Axes"};
    for (int n = 0; n < 3; ++n) {
        Label_It[static_cast<size_t>(n)] = new QRadioButton(labels[n], labeling);
        Label_It[static_cast<size_t>(n)]->setObjectName(QString("Label_It%1").arg(n));
        // Button ids 0 to 2 are the Grid_Label codes that cmdOK stores.
        labelGroup->addButton(Label_It[static_cast<size_t>(n)], n);
        labelChoice->addWidget(Label_It[static_cast<size_t>(n)]);
    }
    labelingLayout->addLayout(labelChoice);
    auto* axisFrame = new QGroupBox("Axis Labeling", labeling);
    auto* axisLayout = new QGridLayout(axisFrame);
    auto* fileGroup = new QButtonGroup(this);
    for (int n = 0; n < 5; ++n) {
        optAnimFile[static_cast<size_t>(n)] =
            new QRadioButton(n < 4 ? QString("File %1").arg(n + 1) : QString("All Frames"), axisFrame);
        optAnimFile[static_cast<size_t>(n)]->setObjectName(QString("optAnimFile%1").arg(n));
        fileGroup->addButton(optAnimFile[static_cast<size_t>(n)], n);
        axisLayout->addWidget(optAnimFile[static_cast<size_t>(n)], n % 3, n / 3);
    }
    cmdXAxis = new QPushButton("&X Axis", axisFrame);
    cmdXAxis->setObjectName("cmdXAxis");
    cmdYAxis = new QPushButton("&Y Axis", axisFrame);
    cmdYAxis->setObjectName("cmdYAxis");
    axisLayout->addWidget(cmdXAxis, 0, 2);
    axisLayout->addWidget(cmdYAxis, 1, 2);
    labelingLayout->addWidget(axisFrame);
    layout->addWidget(labeling);

    auto* gridFrame = new QGroupBox("Grid Options", this);
    auto* gridLayout = new QHBoxLayout(gridFrame);
    chkShowGrid = new QCheckBox("Show Grid", gridFrame);
    chkShowGrid->setObjectName("chkShowGrid");
    chkActiveOnly = new QCheckBox("Grid Active Cells Only", gridFrame);
    chkActiveOnly->setObjectName("chkActiveOnly");
    gridLayout->addWidget(chkShowGrid);
    gridLayout->addWidget(chkActiveOnly);
    layout->addWidget(gridFrame);

    auto* yearFrame = new QGroupBox(this);
    auto* yearLayout = new QHBoxLayout(yearFrame);
    yearLayout->addWidget(new QLabel("Start of Simulation Year:", yearFrame));
    txtYear = new QLineEdit(yearFrame);
    txtYear->setObjectName("txtYear");
    txtYear->installEventFilter(new SelectAllOnFocus(txtYear));
    yearLayout->addWidget(txtYear);
    layout->addWidget(yearFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOKButton = new QPushButton("&OK", this);
    cmdOKButton->setObjectName("cmdOK");
    cmdOKButton->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdOKButton);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOKButton, &QPushButton::clicked, this, &frmAnimation_Options::cmdOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdXAxis, &QPushButton::clicked, this, [this] { cmdAxis(1); });
    connect(cmdYAxis, &QPushButton::clicked, this, [this] { cmdAxis(2); });
    // toggled follows every change of the check, whether by the user or by setChecked, so Active
    // Only tracks Show Grid.
    connect(chkShowGrid, &QCheckBox::toggled, chkActiveOnly, &QWidget::setEnabled);
    // idClicked fires only on user clicks, so the constructor calls LabelClicked itself after
    // loading.
    connect(labelGroup, &QButtonGroup::idClicked, this, &frmAnimation_Options::LabelClicked);

    // Loading.
    const ViewerSettings& s = session_.Settings;
    chkShowGrid->setChecked(s.Grid_Show);
    chkActiveOnly->setChecked(s.Grid_Active);
    // This is needed besides the toggled connection: setChecked(false) on a box that is already
    // unchecked sends no signal, which would leave Active Only enabled.
    chkActiveOnly->setEnabled(s.Grid_Show);
    txtYear->setText(QString::number(s.StartYear));
    // loaded_ is indexed by slot 1 to 4, and slot 0 is not read here. Files that are not loaded
    // cannot be chosen.
    for (int n = 0; n < 4; ++n) optAnimFile[static_cast<size_t>(n)]->setEnabled(loaded_[static_cast<size_t>(n + 1)]);
    optAnimFile[4]->setChecked(true);
    // A label code outside 0..2 in the settings is clamped, so one button is always checked.
    Label_It[static_cast<size_t>(std::clamp<int>(s.Grid_Label, 0, 2))]->setChecked(true);
    LabelClicked();
}

void frmAnimation_Options::LabelClicked() {
    const bool axes = Label_It[2]->isChecked();
    cmdXAxis->setEnabled(axes);
    cmdYAxis->setEnabled(axes);
}

void frmAnimation_Options::cmdAxis(int kind) {
    // Starts with the chosen file's slot, or 1 when no file button is checked.
    int f = 1;
    for (int n = 0; n < 4; ++n)
        if (optAnimFile[static_cast<size_t>(n)]->isChecked()) f = n + 1;
    const bool all = optAnimFile[4]->isChecked();
    // With All Frames the first loaded slot is edited, stopping at 4. For example, slots 1 and 2
    // unloaded and slot 3 loaded gives 3.
    if (all) {
        f = 1;
        while (f < 4 && !loaded_[static_cast<size_t>(f)]) ++f;
    }
    // The active slot is set before the axis dialog opens and stays set even when no axis comes
    // back.
    session_.ActiveSlot = static_cast<int16_t>(f);
    SlotAxes& axes = session_.Axes[static_cast<size_t>(f)];
    const std::optional<ValueAxis> edited =
        frmAxisOptions::Edit(kind == 1 ? axes.KeptX : axes.KeptY, kind, session_.Chart.Plot,
                             session_.Program.DefaultFont, dialogs_, this, session_.Chart.Export.BackgroundColor);
    if (!edited) return;
    // The edited axis goes to every loaded slot under All Frames, otherwise only to the chosen
    // slot. Each slot it reaches also has Auto cleared on its matching working axis.
    for (int s = 1; s <= 4; ++s) {
        if (!loaded_[static_cast<size_t>(s)] || (!all && s != f)) continue;
        SlotAxes& a = session_.Axes[static_cast<size_t>(s)];
        (kind == 1 ? a.KeptX : a.KeptY) = *edited;
        (kind == 1 ? a.WorkX : a.WorkY).Auto = false;
    }
}

void frmAnimation_Options::cmdOK() {
    ViewerSettings& s = session_.Settings;
    // Grid choices are written before the year is checked, so they stay stored even when the year
    // is refused and the dialog remains open.
    s.Grid_Show = chkShowGrid->isChecked();
    s.Grid_Active = chkActiveOnly->isChecked();
    std::string expanded;
    // expanded receives the year text as StartYearOf writes it. It replaces the box's text on
    // success, and on a refusal only when the entry is numeric.
    const std::optional<int> year = Animation::StartYearOf(txtYear->text().trimmed().toStdString(), expanded);
    if (!year) {
        if (General_Utilities::IsNumeric(txtYear->text().toStdString())) txtYear->setText(Q(expanded));
        dialogs_.Message(this, Animation::kBadYear);
        txtYear->setFocus();
        return;
    }
    txtYear->setText(Q(expanded));
    s.StartYear = static_cast<int16_t>(*year);
    // Grid_Label becomes the index of the checked button; if none is checked it keeps its old
    // value.
    for (int n = 0; n < 3; ++n)
        if (Label_It[static_cast<size_t>(n)]->isChecked()) s.Grid_Label = static_cast<int16_t>(n);
    accept();
}

// ---- Color Ranges -------------------------------------------------------------------------------------------

frmAnim_Range_Set::frmAnim_Range_Set(ViewerSession& session, DialogServices& dialogs,
                                     std::array<QString, 4> captions, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs) {
    setObjectName("frmAnim_Range_Set");
    setWindowTitle("Color Ranges");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(Bold(font()));
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    // One select-all filter, owned by the dialog, serves all twelve boxes.
    auto* selectAll = new SelectAllOnFocus(this);
    const char* titles[] = {"File 1 (Main)", "File 2", "File 3", "File 4"};
    const auto& panels = session_.Animation.panels;
    for (size_t n = 0; n < 4; ++n) {
        Frame3D1[n] = new QGroupBox(titles[n], this);
        Frame3D1[n]->setObjectName(QString("Frame3D1_%1").arg(n));
        auto* grid = new QGridLayout(Frame3D1[n]);
        lblParameter[n] = new QLabel("Unused", Frame3D1[n]);
        lblParameter[n]->setObjectName(QString("lblParameter%1").arg(n));
        lblParameter[n]->setAlignment(Qt::AlignCenter);
        grid->addWidget(lblParameter[n], 0, 0, 1, 2);
        const char* labels[] = {"Red:", "Blue:", "Units:"};
        std::array<QLineEdit*, 3> boxes;
        for (int b = 0; b < 3; ++b) {
            boxes[static_cast<size_t>(b)] = new QLineEdit(Frame3D1[n]);
            boxes[static_cast<size_t>(b)]->setAlignment(Qt::AlignRight);
            boxes[static_cast<size_t>(b)]->installEventFilter(selectAll);
            boxes[static_cast<size_t>(b)]->installEventFilter(this);
            // Row labels are added only to the first panel; the other panels hold the boxes alone.
            if (n == 0) grid->addWidget(new QLabel(labels[b], Frame3D1[n]), b + 1, 0);
            grid->addWidget(boxes[static_cast<size_t>(b)], b + 1, 1);
        }
        // The boxes are created in row order red, blue, units, so red maps to txtMax and blue to
        // txtMin.
        txtMax[n] = boxes[0];
        txtMin[n] = boxes[1];
        txtUnits[n] = boxes[2];
        txtMax[n]->setObjectName(QString("txtMax%1").arg(n));
        txtMin[n]->setObjectName(QString("txtMin%1").arg(n));
        txtUnits[n]->setObjectName(QString("txtUnits%1").arg(n));
        // Panels beyond the session's panel count stay disabled and show Unused. The others show
        // their caption and current range.
        Frame3D1[n]->setEnabled(false);
        if (n < panels.size()) {
            lblParameter[n]->setText(captions[n]);
            Frame3D1[n]->setEnabled(true);
            txtMax[n]->setText(Q(General_Utilities::ToText(panels[n].max)));
            txtMin[n]->setText(Q(General_Utilities::ToText(panels[n].min)));
            txtUnits[n]->setText(Q(panels[n].units));
        }
        frames->addWidget(Frame3D1[n]);
    }
    layout->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOKButton = new QPushButton("&OK", this);
    cmdOKButton->setObjectName("cmdOK");
    // Neither button is auto-default, so Enter in a box presses no button; the event filter uses
    // Enter to move between boxes instead.
    cmdOKButton->setAutoDefault(false);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOKButton);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmAnim_Range_Set::cmdOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter in a box moves on: red, blue, units, red again, within the same panel.
bool frmAnim_Range_Set::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Each panel is tried in turn. A watched object that is none of the boxes falls
            // through to the base filter.
            for (size_t n = 0; n < 4; ++n) {
                QLineEdit* next = watched == txtMax[n] ? txtMin[n] : watched == txtMin[n] ? txtUnits[n]
                                  : watched == txtUnits[n] ? txtMax[n] : nullptr;
                if (next) {
                    next->setFocus();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAnim_Range_Set::cmdOK() {
    auto& panels = session_.Animation.panels;
    // Panels are checked and written one at a time, so a refusal in a later panel leaves the
    // earlier panels already stored.
    for (size_t n = 0; n < panels.size() && n < 4; ++n) {
        const std::optional<float> max = Animation::RangeValueOf(txtMax[n]->text().toStdString());
        // The red (max) box is checked before the blue (min) box. The first refusal focuses its
        // box and keeps the dialog open.
        if (!max) {
            dialogs_.Message(this, Animation::kBadEntry);
            txtMax[n]->setFocus();
            return;
        }
        const std::optional<float> min = Animation::RangeValueOf(txtMin[n]->text().toStdString());
        if (!min) {
            dialogs_.Message(this, Animation::kBadEntry);
            txtMin[n]->setFocus();
            return;
        }
        panels[n].max = *max;
        panels[n].min = *min;
        panels[n].units = txtUnits[n]->text().toStdString();
        ParameterTable& table = session_.Parameters;
        const std::string caption = lblParameter[n]->text().toStdString();
        // The new range is copied to the first of parameter rows 1 to 21 whose caption matches the
        // panel's; the search stops at the first missing row.
        for (int j = 1; j <= 21 && table.HasRow(j); ++j) {
            ParameterRow& row = table.Row(j);
            if (row.Caption != caption) continue;
            row.Max = panels[n].max;
            row.Min = panels[n].min;
            row.Units = panels[n].units;
            break;
        }
    }
    accept();
}
