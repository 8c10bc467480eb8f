/*
 * Builds and runs the three-tab axis options dialog. It lays out the Title & Axis, Bounds and
 * Formatting tabs and fills them from an AxisOptionsForm made from the axis. Pull copies the
 * widgets into that form and Push copies the form back. The AxisDialogs rule functions work on
 * form_ and axis_ rather than on widgets, so each handler that calls one pulls first and pushes
 * after. Fonts and line styles are edited in place in axis_ by child dialogs, and the samples are
 * redrawn from axis_. OK and Set Default pass the form to AcceptAxisOptions, and a refusal moves
 * the focus to the box it names.
 */
#include "frmAxisOptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "LineStyleDialogs.h"
#include "frmText_Options.h"

using namespace AxisDialogs;

// Copies the axis into axis_, which every edit changes and Result returns; defaults and services
// are held by reference, so they must outlive the dialog.
frmAxisOptions::frmAxisOptions(const ValueAxis& axis, int axisKind, PlotDefaults& defaults,
                               const std::string& defaultFont, DialogServices& services, QWidget* parent,
                               Colour plotBackColor)
    : QDialog(parent),
      axis_(axis),
      defaults_(defaults),
      defaultFont_(defaultFont),
      services_(services),
      plotBackColor_(plotBackColor) {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    // ---- Title & Axis
    auto* titleTab = new QWidget;
    auto* titleLayout = new QGridLayout(titleTab);
    titleLayout->addWidget(new QLabel("Main Label:", titleTab), 0, 0);
    txtLabel = new QLineEdit(titleTab);
    txtLabel->setMinimumWidth(280);
    titleLayout->addWidget(txtLabel, 0, 1);
    // Adds one line sample with its button and files both under which: 0 major grid, 1 minor grid,
    // 2 axis line. LineOf and cmdLineProps use the same index.
    const auto lineRow = [&](QWidget* frame, QGridLayout* grid, int row, int which, const char* caption,
                             const char* button) {
        const SampleRow r = AddSampleRow(grid, frame, row, caption, button, lineSamples_.Size());
        picLine[static_cast<size_t>(which)] = r.picture;
        cmdLinePropsButton[static_cast<size_t>(which)] = r.button;
    };
    auto* display = new QGroupBox("Axis Display Characteristics ", titleTab);
    auto* displayGrid = new QGridLayout(display);
    lineRow(display, displayGrid, 0, 2, nullptr, "Line Properties");
    titleLayout->addWidget(display, 1, 0, 1, 2);
    titleLayout->setRowStretch(2, 1);
    tabs->addTab(titleTab, "Title && Axis");

    // ---- Bounds
    auto* boundsTab = new QWidget;
    auto* boundsLayout = new QGridLayout(boundsTab);
    chkLog = new QCheckBox("Logarithmic Axis", boundsTab);
    boundsLayout->addWidget(chkLog, 0, 0);
    auto* scaling = new QGroupBox("Axis Scaling", boundsTab);
    auto* scalingGrid = new QGridLayout(scaling);
    Check3D1 = new QCheckBox("Automatic Scaling", scaling);
    scalingGrid->addWidget(Check3D1, 0, 0, 1, 3);
    const char* rangeNames[4] = {"Max:", "Min:", "Major:", "Minor:"};
    // Rows 1 to 4 hold Max, Min, Major and Minor. Only the two step rows (i = 2, 3) keep their
    // label in lblSteps and get an Auto box, both stored at i - 2, so Push can hide them as a
    // group.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(rangeNames[i], scaling);
        scalingGrid->addWidget(label, i + 1, 0);
        txtScaling[static_cast<size_t>(i)] = new QLineEdit(scaling);
        txtScaling[static_cast<size_t>(i)]->setMaximumWidth(120);
        scalingGrid->addWidget(txtScaling[static_cast<size_t>(i)], i + 1, 1);
        if (i >= 2) {
            lblSteps[static_cast<size_t>(i - 2)] = label;
            chkAutoInc[static_cast<size_t>(i - 2)] = new QCheckBox("Auto", scaling);
            scalingGrid->addWidget(chkAutoInc[static_cast<size_t>(i - 2)], i + 1, 2);
        }
    }
    boundsLayout->addWidget(scaling, 1, 0);
    auto* options = new QGroupBox("Options", boundsTab);
    auto* optionsColumn = new QVBoxLayout(options);
    chkReverse = new QCheckBox("Reverse Order", options);
    chkShowLogTicks = new QCheckBox("Show Logarithm Ticks", options);
    optionsColumn->addWidget(chkReverse);
    optionsColumn->addWidget(chkShowLogTicks);
    boundsLayout->addWidget(options, 1, 1);
    boundsLayout->setRowStretch(2, 1);
    tabs->addTab(boundsTab, "Bounds");

    // ---- Formatting
    auto* formatTab = new QWidget;
    auto* formatLayout = new QGridLayout(formatTab);
    const char* fontFrames[2] = {"Title Format", "Label Format"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(fontFrames[i], formatTab);
        auto* row = new QHBoxLayout(frame);
        pnlFont[static_cast<size_t>(i)] = new QLabel(frame);
        pnlFont[static_cast<size_t>(i)]->setMinimumSize(200, 36);
        pnlFont[static_cast<size_t>(i)]->setAutoFillBackground(true);
        pnlFont[static_cast<size_t>(i)]->setFrameShape(QFrame::Panel);
        row->addWidget(pnlFont[static_cast<size_t>(i)], 1);
        row->addWidget(new QLabel("Size:", frame));
        lblFontSize[static_cast<size_t>(i)] = new QLabel(frame);
        row->addWidget(lblFontSize[static_cast<size_t>(i)]);
        cmdTextPropertiesButton[static_cast<size_t>(i)] = new QPushButton("Change", frame);
        row->addWidget(cmdTextPropertiesButton[static_cast<size_t>(i)]);
        formatLayout->addWidget(frame, i, 0, 1, 2);
    }
    // The precision group's buttons carry ids 0 and 1, which Pull and Push read as Automatic and
    // Manual.
    const PrecisionGroup precision = MakePrecisionGroup(formatTab, this);
    optPrecision = precision.options;
    txtPrecision = precision.box;
    spnPrecisionUp = precision.arrows.up;
    spnPrecisionDown = precision.arrows.down;
    formatLayout->addWidget(precision.frame, 2, 0);
    auto* labelScaling = new QGroupBox("Label Scaling", formatTab);
    auto* labelScalingGrid = new QGridLayout(labelScaling);
    txtLabelScaling = new QLineEdit(labelScaling);
    txtLabelScaling->setMaximumWidth(50);
    const SpinArrows scalingArrows = MakeSpinArrows(labelScaling);
    spnScalingUp = scalingArrows.up;
    spnScalingDown = scalingArrows.down;
    labelScalingGrid->addWidget(txtLabelScaling, 0, 0);
    labelScalingGrid->addLayout(scalingArrows.layout, 0, 1);
    chkDisplayScaling = new QCheckBox("Display Units", labelScaling);
    labelScalingGrid->addWidget(chkDisplayScaling, 1, 0, 1, 2);
    formatLayout->addWidget(labelScaling, 2, 1);
    auto* gridLines = new QGroupBox("Grid Lines", formatTab);
    auto* gridGrid = new QGridLayout(gridLines);
    chkShowGrid = new QCheckBox("Show", gridLines);
    gridGrid->addWidget(chkShowGrid, 0, 0);
    lineRow(gridLines, gridGrid, 1, 0, "Major Grid Line:", "Properties");
    lineRow(gridLines, gridGrid, 2, 1, "Minor Grid Line:", "Properties");
    formatLayout->addWidget(gridLines, 3, 0, 1, 2);
    tabs->addTab(formatTab, "Formatting");

    auto* buttons = new QHBoxLayout;
    cmdSetDefaultButton = new QPushButton("Set Default", this);
    buttons->addWidget(cmdSetDefaultButton);
    const OkCancel okCancel = MakeOkCancel(*this, false, true);
    cmdOKButton = okCancel.ok;
    cmdCancelButton = okCancel.cancel;
    buttons->addLayout(okCancel.row);
    layout->addLayout(buttons);
    MakeFixedDialog(*this, QText(AxisOptionsCaption(axisKind)));
    // Maps each checked box to its widget so ShowRefusal can find where to put the focus; a
    // refusal naming a box outside this map only shows its message.
    boxes_ = {{Box::Max, txtScaling[0]},   {Box::Min, txtScaling[1]},      {Box::Major, txtScaling[2]},
              {Box::Minor, txtScaling[3]}, {Box::Precision, txtPrecision}, {Box::Scaling, txtLabelScaling}};

    // Opening.
    form_ = OpenAxisOptions(axis_, defaultFont_);
    // Push must run before the samples, because ShowFontSample reads the title sample from
    // txtLabel and the label sample from the Max box.
    Push();
    for (int i = 0; i < 2; ++i) ShowFontSample(i);
    for (int i = 0; i < 3; ++i) DrawLine(i);
    // From here on LogClicked acts on clicks; before this it returns at once.
    loading_ = false;

    connect(chkLog, &QCheckBox::clicked, this, &frmAxisOptions::LogClicked);
    connect(Check3D1, &QCheckBox::clicked, this, &frmAxisOptions::AutoScalingClicked);
    // textEdited fires only on typing, not on setText, so the Push inside this handler does not
    // fire it again. Each keystroke in Major passes the pulled form to StepTyped with true; the
    // Minor handler below passes false.
    connect(txtScaling[2], &QLineEdit::textEdited, this, [this] {
        Pull();
        StepTyped(form_, true);
        Push();
    });
    connect(txtScaling[3], &QLineEdit::textEdited, this, [this] {
        Pull();
        StepTyped(form_, false);
        Push();
    });
    // Unchecking the Minor Auto box also unchecks the Major one; checking it leaves Major as it
    // is.
    connect(chkAutoInc[1], &QCheckBox::clicked, this, [this](bool on) {
        if (!on) chkAutoInc[0]->setChecked(false);
    });
    connect(optPrecision, &QButtonGroup::idClicked, this, [this](int id) { PrecisionOption(id == 1); });
    connect(spnPrecisionUp, &QToolButton::clicked, this, [this] { SpinPrecision(true); });
    connect(spnPrecisionDown, &QToolButton::clicked, this, [this] { SpinPrecision(false); });
    connect(spnScalingUp, &QToolButton::clicked, this, [this] { SpinScaling(true); });
    connect(spnScalingDown, &QToolButton::clicked, this, [this] { SpinScaling(false); });
    for (int i = 0; i < 2; ++i)
        connect(cmdTextPropertiesButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdTextProperties(i); });
    for (int i = 0; i < 3; ++i)
        connect(cmdLinePropsButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdLineProps(i); });
    connect(cmdSetDefaultButton, &QPushButton::clicked, this, &frmAxisOptions::cmdSetDefault);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmAxisOptions::cmdOK);
    // Every text box goes through eventFilter for select-on-focus, the leave checks and Enter
    // navigation.
    for (QLineEdit* box : {txtLabel, txtScaling[0], txtScaling[1], txtScaling[2], txtScaling[3], txtPrecision,
                           txtLabelScaling})
        box->installEventFilter(this);
}

// Runs the dialog through EditModally with the same arguments the constructor takes.
std::optional<ValueAxis> frmAxisOptions::Edit(const ValueAxis& axis, int axisKind, PlotDefaults& defaults,
                                              const std::string& defaultFont, DialogServices& services,
                                              QWidget* parent, Colour plotBackColor) {
    return EditModally<frmAxisOptions>(axis, axisKind, defaults, defaultFont, services, parent,
                                       plotBackColor);
}

// Copies every widget's state into form_ as text and flags, with no checks, so the rule functions
// see exactly what is on screen.
void frmAxisOptions::Pull() {
    form_.txtLabel = txtLabel->text().toStdString();
    form_.chkLog = chkLog->isChecked();
    form_.Check3D1 = Check3D1->isChecked();
    for (size_t i = 0; i < 4; ++i) form_.txtScaling[i] = txtScaling[i]->text().toStdString();
    for (size_t i = 0; i < 2; ++i) form_.chkAutoInc[i] = chkAutoInc[i]->isChecked();
    form_.chkReverse = chkReverse->isChecked();
    form_.chkShowLogTicks = chkShowLogTicks->isChecked();
    form_.precisionManual = optPrecision->checkedId() == 1;
    form_.txtPrecision = txtPrecision->text().toStdString();
    form_.txtLabelScaling = txtLabelScaling->text().toStdString();
    form_.chkDisplayScaling = chkDisplayScaling->isChecked();
    form_.chkShowGrid = chkShowGrid->isChecked();
}

// Writes form_ back into the widgets and re-derives their state. The four scaling boxes are
// disabled under automatic scaling, and the two step rows are hidden unless form_.stepsShown. The
// precision box and arrows work only when precision is Manual.
void frmAxisOptions::Push() {
    txtLabel->setText(QText(form_.txtLabel));
    chkLog->setChecked(form_.chkLog);
    Check3D1->setChecked(form_.Check3D1);
    for (size_t i = 0; i < 4; ++i) {
        txtScaling[i]->setText(QText(form_.txtScaling[i]));
        txtScaling[i]->setEnabled(!form_.Check3D1);
    }
    for (size_t i = 0; i < 2; ++i) {
        chkAutoInc[i]->setChecked(form_.chkAutoInc[i]);
        txtScaling[i + 2]->setVisible(form_.stepsShown);
        lblSteps[i]->setVisible(form_.stepsShown);
        chkAutoInc[i]->setVisible(form_.stepsShown);
    }
    chkReverse->setChecked(form_.chkReverse);
    chkShowLogTicks->setChecked(form_.chkShowLogTicks);
    optPrecision->button(form_.precisionManual ? 1 : 0)->setChecked(true);
    txtPrecision->setText(QText(form_.txtPrecision));
    txtPrecision->setEnabled(form_.precisionManual);
    spnPrecisionUp->setEnabled(form_.precisionManual);
    spnPrecisionDown->setEnabled(form_.precisionManual);
    txtLabelScaling->setText(QText(form_.txtLabelScaling));
    chkDisplayScaling->setChecked(form_.chkDisplayScaling);
    chkShowGrid->setChecked(form_.chkShowGrid);
}

// Draws sample which (0 title, 1 labels) from axis_, after RepairSampleFont has had its chance to
// change that style in axis_ itself. A TextColor below zero draws in black. The text is the first
// 20 characters of the title box for the title and of the Max box for the labels. The size label
// shows TextSize passed through RoundHalfEven.
void frmAxisOptions::ShowFontSample(int which) {
    TextStyle& style = which == 0 ? axis_.Title : axis_.Label;
    RepairSampleFont(style, defaultFont_);
    // The title's box decides the background of both samples.
    const Colour back = axis_.Title.bBox ? axis_.Title.TextBackColor : plotBackColor_;
    QLabel* panel = pnlFont[static_cast<size_t>(which)];
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(back));
    palette.setColor(QPalette::WindowText,
                     style.TextColor >= 0 ? ToQColor(style.TextColor) : QColor(Qt::black));
    panel->setPalette(palette);
    QFont font(QText(style.TextFont));
    font.setPointSizeF(style.TextSize);
    font.setBold(style.TextBold);
    font.setItalic(style.TextItalic);
    panel->setFont(font);
    const QString source = which == 0 ? txtLabel->text() : txtScaling[0]->text();
    panel->setText(source.left(20));
    lblFontSize[static_cast<size_t>(which)]->setText(
        QString::number(General_Utilities::RoundHalfEven(style.TextSize)));
}

// which 2 is the axis line; 0 and 1 index Grid, so which must be 0 to 2. The returned reference
// lets the line dialog edit axis_ in place.
LineStyle& frmAxisOptions::LineOf(int which) {
    return which == 2 ? axis_.MainLine : axis_.Grid[static_cast<size_t>(which)];
}

void frmAxisOptions::DrawLine(int which) {
    lineSamples_.Show(LineOf(which), picLine[static_cast<size_t>(which)]);
}

// SwitchLogarithmic gets the pulled form, the axis and the new check state, and Push then shows
// whatever it changed in the boxes.
void frmAxisOptions::LogClicked() {
    if (loading_) return;
    Pull();
    SwitchLogarithmic(form_, axis_, chkLog->isChecked());
    Push();
}

// Only enables or disables the four scaling boxes; form_ is not touched until the next Pull.
void frmAxisOptions::AutoScalingClicked() {
    for (QLineEdit* box : txtScaling) box->setEnabled(!Check3D1->isChecked());
}

// A precision that is not numeric becomes "0" before the box changes state, so switching to Manual
// always starts from a number.
void frmAxisOptions::PrecisionOption(bool manual) {
    if (!General_Utilities::IsNumeric(txtPrecision->text().toStdString())) txtPrecision->setText("0");
    txtPrecision->setEnabled(manual);
    spnPrecisionUp->setEnabled(manual);
    spnPrecisionDown->setEnabled(manual);
}

// PrecisionSpin turns the current text into the next one; nothing is pulled into form_ here.
void frmAxisOptions::SpinPrecision(bool up) {
    txtPrecision->setText(QText(PrecisionSpin(txtPrecision->text().toStdString(), up)));
}

void frmAxisOptions::SpinScaling(bool up) {
    txtLabelScaling->setText(QText(ScalingSpin(txtLabelScaling->text().toStdString(), up)));
}

// For the title, the text dialog gets TitleForTextDialog's view of the title with the sample text
// as caption, and TakeTitleFromTextDialog copies the answer back. For labels, a copy of Label with
// the sample text as caption is edited and replaces Label whole. Cancel (no result) leaves axis_
// and the sample as they were.
void frmAxisOptions::cmdTextProperties(int which) {
    if (which == 0) {
        const std::optional<TextStyle> out =
            frmText_Options::Edit(TitleForTextDialog(axis_.Title, pnlFont[0]->text().toStdString(), true),
                                  defaultFont_, services_, this);
        if (!out) return;
        TakeTitleFromTextDialog(axis_.Title, *out, true);
    } else {
        TextStyle edit = axis_.Label;
        edit.Caption = pnlFont[1]->text().toStdString();
        const std::optional<TextStyle> out = frmText_Options::Edit(edit, defaultFont_, services_, this);
        if (!out) return;
        axis_.Label = *out;
    }
    ShowFontSample(which);
}

// EditStyle edits the line in axis_ through LineOf and shares the plot defaults' LastColors; the
// sample is redrawn only when it returns true.
void frmAxisOptions::cmdLineProps(int which) {
    if (frmOptions_PolyProp::EditStyle(LineOf(which), defaults_.LastColors, services_, this)) DrawLine(which);
}

// Precision and Scaling live on tab 2, Formatting, and every other box on tab 1, Bounds; the box
// then gets the focus with its text selected.
void frmAxisOptions::ShowRefusal(const Refusal& refusal) {
    services_.Message(this, QText(refusal.message));
    const auto box = boxes_.find(refusal.box);
    if (box == boxes_.end()) return;
    const bool formatting = refusal.box == Box::Precision || refusal.box == Box::Scaling;
    tabs->setCurrentIndex(formatting ? 2 : 1);
    box->second->setFocus();
    box->second->selectAll();
}

// The dialog stays open whether or not AcceptAxisOptions refuses, and the defaults get axis_ as
// AcceptAxisOptions left it.
void frmAxisOptions::cmdSetDefault() {
    Pull();
    if (const std::optional<Refusal> refused = AcceptAxisOptions(form_, axis_)) ShowRefusal(*refused);
    defaults_.ValueAxisDefaults = axis_;
}

// A refusal keeps the dialog open with the focus on the refused box; only an accepted form reaches
// accept().
void frmAxisOptions::cmdOK() {
    Pull();
    if (const std::optional<Refusal> refused = AcceptAxisOptions(form_, axis_)) {
        ShowRefusal(*refused);
        return;
    }
    accept();
}

// Handles only the line edits it was installed on; any other object goes straight to QDialog.
bool frmAxisOptions::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    // Selecting is deferred to the event loop so it happens after Qt finishes the focus change;
    // the title box keeps its cursor instead.
    if (event->type() == QEvent::FocusIn && box != txtLabel)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // Leaving Precision or Scaling warns only when ChecksOnLeaving agrees, the box is enabled and
    // its text is not numeric. The focus is put back on a zero-delay timer rather than inside the
    // focus-out event itself.
    if (event->type() == QEvent::FocusOut && (box == txtPrecision || box == txtLabelScaling)) {
        if (ChecksOnLeaving(*this, cmdOKButton, cmdCancelButton) && box->isEnabled() &&
            !General_Utilities::IsNumeric(box->text().toStdString())) {
            services_.Message(this, QText(std::string(box == txtPrecision ? kBadPrecision : kBadScaling)));
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    // Enter in the title box jumps to Automatic Scaling and is consumed.
    if (IsEnterKey(event)) {
        if (box == txtLabel) {
            Check3D1->setFocus();
            return true;
        }
        for (size_t i = 0; i < 4; ++i) {
            if (box != txtScaling[i]) continue;
            // Max, Min, Major, Minor and round; hidden steps are passed over.
            size_t next = (i + 1) % 4;
            while (!txtScaling[next]->isVisibleTo(this) && next != i) next = (next + 1) % 4;
            // Example: from Min (i = 1) with the steps hidden, boxes 2 and 3 are skipped and the
            // focus goes to Max. If no other box is visible, the loop stops back at i.
            txtScaling[next]->setFocus();
            txtScaling[next]->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
