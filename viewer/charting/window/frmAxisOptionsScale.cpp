/*
 * Builds and runs the single-page axis dialog that edits the bounds in two unit systems at once:
 * model boxes (txtScaling), display boxes (lblScaling) and the Offset and Slope between them. An
 * AxisScaleForm made by OpenAxisScale is kept in step with the widgets by Pull and Push, while the
 * conversion rules live in AxisDialogs. Leaving a box pulls the form, runs that box's rule and
 * pushes the result back, so the boxes on the other side follow. Font and line edits go straight
 * into axis_ through child dialogs, and OK passes the form to AcceptAxisScale.
 */
#include "frmAxisOptionsScale.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "LineStyleDialogs.h"

using namespace AxisDialogs;

// axis_ is a copy that the font and line dialogs change and Result returns; services is held by
// reference.
frmAxisOptionsScale::frmAxisOptionsScale(const ValueAxis& axis, int axisKind, DialogServices& services,
                                         QWidget* parent)
    : QDialog(parent), axis_(axis), services_(services) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Main Label:", this), 0, 0);
    txtLabel = new QLineEdit(this);
    txtLabel->setMinimumWidth(260);
    layout->addWidget(txtLabel, 0, 1, 1, 2);
    layout->setColumnStretch(1, 1);

    auto* font = new QGroupBox("Font", this);
    auto* fontRow = new QHBoxLayout(font);
    pnlFont = new QLabel(font);
    pnlFont->setMinimumSize(200, 36);
    pnlFont->setFrameShape(QFrame::Panel);
    fontRow->addWidget(pnlFont, 1);
    fontRow->addWidget(new QLabel("Size:", font));
    lblFontSize = new QLabel(font);
    fontRow->addWidget(lblFontSize);
    cmdFontButton = new QPushButton("Change", font);
    fontRow->addWidget(cmdFontButton);
    layout->addWidget(font, 1, 0, 1, 3);

    auto* scaling = new QGroupBox("Axis Scaling", this);
    auto* scalingGrid = new QGridLayout(scaling);
    Check3D1 = new QCheckBox("Auto Scaling", scaling);
    chkReverse = new QCheckBox("Reverse Direction", scaling);
    scalingGrid->addWidget(Check3D1, 0, 0);
    scalingGrid->addWidget(chkReverse, 0, 1);
    scalingGrid->addWidget(new QLabel("Data Max:", scaling), 1, 0);
    Label10 = new QLabel(scaling);
    scalingGrid->addWidget(Label10, 1, 1);
    const char* names[4] = {"Max:", "Min:", "Major:", "Minor:"};
    auto* model = new QGroupBox("Model Units", scaling);
    auto* modelGrid = new QGridLayout(model);
    auto* conversion =
        new QGroupBox("Conversions and Display Units (Offset only applies to Branch 1)", scaling);
    auto* conversionGrid = new QGridLayout(conversion);
    conversionGrid->addWidget(new QLabel("Offset:", conversion), 0, 0);
    txtOffset = new QLineEdit(conversion);
    conversionGrid->addWidget(txtOffset, 0, 1);
    conversionGrid->addWidget(new QLabel("Slope:", conversion), 1, 0);
    txtSlope = new QLineEdit(conversion);
    conversionGrid->addWidget(txtSlope, 1, 1);
    // Row i of the model group and row i + 2 of the conversion group (below Offset and Slope) hold
    // the same bound. Index i therefore pairs txtScaling and lblScaling everywhere: 0 Max, 1 Min,
    // 2 Major, 3 Minor.
    for (int i = 0; i < 4; ++i) {
        modelGrid->addWidget(new QLabel(names[i], model), i, 0);
        txtScaling[static_cast<size_t>(i)] = new QLineEdit(model);
        modelGrid->addWidget(txtScaling[static_cast<size_t>(i)], i, 1);
        conversionGrid->addWidget(new QLabel(names[i], conversion), i + 2, 0);
        lblScaling[static_cast<size_t>(i)] = new QLineEdit(conversion);
        conversionGrid->addWidget(lblScaling[static_cast<size_t>(i)], i + 2, 1);
    }
    scalingGrid->addWidget(model, 2, 0);
    scalingGrid->addWidget(conversion, 2, 1);
    layout->addWidget(scaling, 2, 0, 1, 3);

    const PrecisionGroup precision = MakePrecisionGroup(this, this);
    optPrecision = precision.options;
    txtPrecision = precision.box;
    spnPrecisionUp = precision.arrows.up;
    spnPrecisionDown = precision.arrows.down;
    layout->addWidget(precision.frame, 3, 0);

    auto* lineFrame = new QGroupBox("Axis Display Characteristics ", this);
    auto* lineRow = new QHBoxLayout(lineFrame);
    picLine = FramedPicture(lineFrame, lineSamples_.Size());
    cmdLinePropsButton = new QPushButton("Line Properties", lineFrame);
    lineRow->addWidget(picLine);
    lineRow->addWidget(cmdLinePropsButton);
    layout->addWidget(lineFrame, 3, 1, 1, 2);

    const OkCancel buttons = MakeOkCancel(*this, true, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row, 4, 0, 1, 3);
    MakeFixedDialog(*this, QText(AxisScaleCaption(axisKind)));
    // These are the boxes a refusal can name. No lblScaling box is listed, so a refusal on a
    // display box lands on the fallback that Refuse is given.
    boxes_ = {{Box::Max, txtScaling[0]},     {Box::Min, txtScaling[1]}, {Box::Major, txtScaling[2]},
              {Box::Minor, txtScaling[3]},   {Box::Offset, txtOffset},  {Box::Slope, txtSlope},
              {Box::Precision, txtPrecision}};

    // Push comes before ShowFontSample, which reads the sample text from txtLabel.
    form_ = OpenAxisScale(axis_);
    Push();
    ShowFontSample();
    DrawLine();

    connect(Check3D1, &QCheckBox::clicked, this, &frmAxisOptionsScale::AutoScalingClicked);
    // Button id 1 is Manual; the precision text itself is left as it stands.
    connect(optPrecision, &QButtonGroup::idClicked, this, [this](int id) {
        txtPrecision->setEnabled(id == 1);
        spnPrecisionUp->setEnabled(id == 1);
        spnPrecisionDown->setEnabled(id == 1);
    });
    connect(spnPrecisionUp, &QToolButton::clicked, this, [this] {
        txtPrecision->setText(QText(PrecisionSpin(txtPrecision->text().toStdString(), true)));
    });
    connect(spnPrecisionDown, &QToolButton::clicked, this, [this] {
        txtPrecision->setText(QText(PrecisionSpin(txtPrecision->text().toStdString(), false)));
    });
    connect(cmdFontButton, &QPushButton::clicked, this, &frmAxisOptionsScale::cmdFont);
    connect(cmdLinePropsButton, &QPushButton::clicked, this, &frmAxisOptionsScale::cmdLineProps);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmAxisOptionsScale::cmdOK);
    // Every model, display, conversion and precision box gets select-on-focus and the leave
    // checks; the title box does not.
    for (QLineEdit* box : txtScaling) box->installEventFilter(this);
    for (QLineEdit* box : lblScaling) box->installEventFilter(this);
    for (QLineEdit* box : {txtOffset, txtSlope, txtPrecision}) box->installEventFilter(this);
}

std::optional<ValueAxis> frmAxisOptionsScale::Edit(const ValueAxis& axis, int axisKind,
                                                   DialogServices& services, QWidget* parent) {
    return EditModally<frmAxisOptionsScale>(axis, axisKind, services, parent);
}

// Copies the widgets into form_ without checks; dataMax is not read back, since Label10 only shows
// it.
void frmAxisOptionsScale::Pull() {
    form_.txtLabel = txtLabel->text().toStdString();
    form_.Check3D1 = Check3D1->isChecked();
    form_.chkReverse = chkReverse->isChecked();
    for (size_t i = 0; i < 4; ++i) {
        form_.model[i] = txtScaling[i]->text().toStdString();
        form_.display[i] = lblScaling[i]->text().toStdString();
    }
    form_.txtOffset = txtOffset->text().toStdString();
    form_.txtSlope = txtSlope->text().toStdString();
    form_.precisionManual = optPrecision->checkedId() == 1;
    form_.txtPrecision = txtPrecision->text().toStdString();
}

// Ends with AutoScalingClicked, so the enabled state follows the checkbox after the boxes are
// refilled.
void frmAxisOptionsScale::Push() {
    txtLabel->setText(QText(form_.txtLabel));
    Check3D1->setChecked(form_.Check3D1);
    chkReverse->setChecked(form_.chkReverse);
    Label10->setText(QText(form_.dataMax));
    for (size_t i = 0; i < 4; ++i) {
        txtScaling[i]->setText(QText(form_.model[i]));
        lblScaling[i]->setText(QText(form_.display[i]));
    }
    txtOffset->setText(QText(form_.txtOffset));
    txtSlope->setText(QText(form_.txtSlope));
    optPrecision->button(form_.precisionManual ? 1 : 0)->setChecked(true);
    txtPrecision->setText(QText(form_.txtPrecision));
    txtPrecision->setEnabled(form_.precisionManual);
    spnPrecisionUp->setEnabled(form_.precisionManual);
    spnPrecisionDown->setEnabled(form_.precisionManual);
    AutoScalingClicked();
}

// Automatic scaling disables the model and display boxes together with Offset and Slope; the form
// is not changed.
void frmAxisOptionsScale::AutoScalingClicked() {
    const bool on = !Check3D1->isChecked();
    for (QLineEdit* box : txtScaling) box->setEnabled(on);
    for (QLineEdit* box : lblScaling) box->setEnabled(on);
    txtOffset->setEnabled(on);
    txtSlope->setEnabled(on);
}

// A TextSize of zero or less leaves QFont's default size in place, while the size label still
// shows the stored value. The sample text is the first 20 characters of the title box.
void frmAxisOptionsScale::ShowFontSample() {
    QFont font(QText(axis_.Title.TextFont));
    if (axis_.Title.TextSize > 0) font.setPointSizeF(axis_.Title.TextSize);
    font.setBold(axis_.Title.TextBold);
    pnlFont->setFont(font);
    pnlFont->setText(txtLabel->text().left(20));
    lblFontSize->setText(QText(General_Utilities::ToText(axis_.Title.TextSize)));
}

void frmAxisOptionsScale::DrawLine() {
    lineSamples_.Show(axis_.MainLine, picLine);
}

// The picker starts from the title's current font. On a choice, TitleFontChosen takes the family,
// size and bold and changes axis_; Cancel leaves everything as it was.
void frmAxisOptionsScale::cmdFont() {
    QFont start(QText(axis_.Title.TextFont));
    if (axis_.Title.TextSize > 0) start.setPointSizeF(axis_.Title.TextSize);
    start.setBold(axis_.Title.TextBold);
    const std::optional<QFont> chosen = services_.PickFont(this, start);
    if (!chosen) return;
    TitleFontChosen(axis_, chosen->family().toStdString(), static_cast<float>(chosen->pointSizeF()),
                    chosen->bold());
    ShowFontSample();
}

// The axis line is replaced only when frmLineProp::Edit returns a style.
void frmAxisOptionsScale::cmdLineProps() {
    if (const std::optional<LineStyle> line = frmLineProp::Edit(axis_.MainLine, services_, this)) {
        axis_.MainLine = *line;
        DrawLine();
    }
}

// Uses the box named by the refusal, else fallback; with neither, only the message is shown. Focus
// and selection wait for the event loop so the focus change still under way does not undo them.
void frmAxisOptionsScale::Refuse(const Refusal& refusal, QLineEdit* fallback) {
    services_.Message(this, QText(refusal.message));
    const auto named = boxes_.find(refusal.box);
    QLineEdit* box = named != boxes_.end() ? named->second : fallback;
    if (!box) return;
    QTimer::singleShot(0, box, [box] {
        box->setFocus();
        box->selectAll();
    });
}

bool frmAxisOptionsScale::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // Leaving a box acts only when ChecksOnLeaving agrees. The form is then pulled and the box's
    // rule runs: ModelBoxLeft or DisplayBoxLeft with the bound index 0 to 3, or ConversionBoxLeft
    // with true for Slope and false for Offset. Accepted input is pushed back so the converted
    // boxes refresh; Precision has no rule and pushes nothing.
    if (event->type() == QEvent::FocusOut) {
        if (!ChecksOnLeaving(*this, cmdOKButton, cmdCancelButton))
            return QDialog::eventFilter(watched, event);
        Pull();
        std::optional<Refusal> refused;
        for (int i = 0; i < 4; ++i) {
            if (box == txtScaling[static_cast<size_t>(i)]) refused = ModelBoxLeft(form_, i);
            if (box == lblScaling[static_cast<size_t>(i)]) refused = DisplayBoxLeft(form_, i);
        }
        if (box == txtOffset || box == txtSlope) refused = ConversionBoxLeft(form_, box == txtSlope);
        if (refused) {
            Refuse(*refused, box);
        } else if (box != txtPrecision) {
            Push();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refusals from AcceptAxisScale get no fallback box, so one naming a box outside boxes_ only shows
// its message while the dialog stays open.
void frmAxisOptionsScale::cmdOK() {
    Pull();
    if (const std::optional<Refusal> refused = AcceptAxisScale(form_, axis_)) {
        Refuse(*refused, nullptr);
        return;
    }
    accept();
}
