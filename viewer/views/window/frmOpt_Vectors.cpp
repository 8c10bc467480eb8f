/*
 * Builds the vector options dialog from a Values record, fills its boxes, checks, radio buttons
 * and colour swatch from it, and on OK writes every control back into its own copy of the record
 * before accepting. Edit runs the dialog through EditModally and hands back that copy. A BoxChecks
 * object refuses a non-numeric scale, minimum velocity or exaggeration box when it is left and
 * shows the refusal through the dialog services. The colour comes from the services' picker and is
 * held only in the swatch until OK reads it.
 */
#include "frmOpt_Vectors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BoxChecks.h"
#include "DialogParts.h"
#include "Formatting.h"

namespace {

// Every number box gets its object name and a 90-pixel width cap here, so the layouts below only
// place them.
QLineEdit* Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    return box;
}

// A box that must hold a number when it is left.
BoxChecks::Check Number(const char* message) {
    // The lambda keeps the message pointer rather than a copy of its text, so the message must
    // outlive the check; each caller passes a string literal.
    return [message](QLineEdit& box) -> std::optional<QString> {
        if (General_Utilities::IsNumeric(box.text().toStdString())) return std::nullopt;
        return QString(message);
    };
}

// The box's number, 0 for a text that is none.
double Number(const QLineEdit* box) {
    // Reads the same way as the check: "2.5" gives 2.5, and any text IsNumeric rejects gives 0
    // rather than a failure.
    const std::string text = box->text().toStdString();
    return General_Utilities::IsNumeric(text) ? General_Utilities::Val(text) : 0;
}

// The shortest text that reads back as the value kept, in the value's own precision: a single's 0.1 is
// "0.1", not the double it widens to.
QString NumberText(double value) {
    // The double overload serves VerticalExag and VelocityMin.
    return QText(General_Utilities::ShortestText(value));
}
// ArrowSize and VectorScale are floats and pick this overload, so their text is the float's
// shortest form rather than that of its widened double.
QString NumberText(float value) {
    return QText(General_Utilities::ShortestText(value));
}

}  // namespace

// values_ starts as a copy of the caller's record; only cmdOK changes it, so Result after Cancel
// still holds the values the dialog was opened with.
frmOpt_Vectors::frmOpt_Vectors(const Values& values, DialogServices& services, QWidget* parent)
    : QDialog(parent), values_(values), services_(services) {
    setObjectName("frmOpt_Vectors");
    auto* root = new QVBoxLayout(this);

    auto* general = new QGridLayout;
    txtVertExag = Box(this, "txtVertExag");
    txtArrowSize = Box(this, "txtArrowSize");
    general->addWidget(new QLabel("Vertical Exaggeration:", this), 0, 0);
    general->addWidget(txtVertExag, 0, 1);
    general->addWidget(new QLabel("Arrowhead Size:", this), 1, 0);
    general->addWidget(txtArrowSize, 1, 1);
    general->addWidget(new QLabel("in.", this), 1, 2);
    root->addLayout(general);

    auto* magnitude = new QGroupBox("Vector Magnitude Scaling", this);
    auto* m = new QGridLayout(magnitude);
    chkAuto = new QCheckBox("Auto", magnitude);
    chkAuto->setObjectName("chkAuto");
    txtScale = Box(magnitude, "txtScale");
    m->addWidget(chkAuto, 0, 0);
    m->addWidget(txtScale, 0, 1);
    m->addWidget(new QLabel("(m/s) / Inch", magnitude), 0, 2);
    root->addWidget(magnitude);

    auto* scaling = new QGroupBox("Vector Scaling Options", this);
    auto* sc = new QVBoxLayout(scaling);
    optHeadSize = new QRadioButton("Arrowhead Size Varies", scaling);
    optHeadSize->setObjectName("optScaling0");
    optLength = new QRadioButton("Vector Length Varies", scaling);
    optLength->setObjectName("optScaling1");
    sc->addWidget(optHeadSize);
    sc->addWidget(optLength);
    auto* minimum = new QHBoxLayout;
    txtMinVel = Box(scaling, "txtMinVel");
    minimum->addWidget(new QLabel("Minimum Velocity to Plot:", scaling));
    minimum->addWidget(txtMinVel);
    sc->addLayout(minimum);
    root->addWidget(scaling);

    auto* options = new QGroupBox("General Options", this);
    auto* o = new QGridLayout(options);
    chkFill = new QCheckBox("Fill Arrowhead", options);
    chkFill->setObjectName("chkFill");
    chkWaterSurf = new QCheckBox("Show Water Surface", options);
    chkWaterSurf->setObjectName("chkWaterSurf");
    picColor = new ColourSwatch(options);
    picColor->setObjectName("picColor");
    cmdColorButton = new QPushButton("   Vector         Color", options);
    cmdColorButton->setObjectName("cmdColor");
    cmdColorButton->setAutoDefault(false);
    o->addWidget(chkFill, 0, 0);
    o->addWidget(chkWaterSurf, 1, 0);
    o->addWidget(picColor, 0, 1);
    o->addWidget(cmdColorButton, 1, 1);
    root->addWidget(options);

    const OkCancel buttons = MakeOkCancel(*this, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    root->addLayout(buttons.row);

    // Refusals reach the user only through services_.Message; the Cancel button is passed to
    // BoxChecks together with the dialog.
    checks_ = new BoxChecks(*this, cmdCancelButton, [this](const QString& text) { services_.Message(this, text); });
    checks_->Add(txtScale, Number("Bad Velocity Scale!  Try Again."));
    checks_->Add(txtMinVel, Number("Bad Minimum Velocity!  Try Again."));
    checks_->Add(txtVertExag, Number("Bad Vertical Exageration!  Try Again."));
    // The arrowhead box is registered with no check, so any text is accepted when it is left;
    // cmdOK then reads a non-numeric entry as 0.
    checks_->Add(txtArrowSize);

    // With Auto ticked the scale box is disabled but keeps its text, and cmdOK still reads it into
    // VectorScale.
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) { txtScale->setEnabled(!on); });
    connect(cmdColorButton, &QPushButton::clicked, this, &frmOpt_Vectors::cmdVectorColor);
    // A click on the swatch opens the same colour picker as the button.
    connect(picColor, &QPushButton::clicked, this, &frmOpt_Vectors::cmdVectorColor);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOpt_Vectors::cmdOK);

    txtArrowSize->setText(NumberText(values.ArrowSize));
    txtVertExag->setText(NumberText(values.VerticalExag));
    txtScale->setText(NumberText(values.VectorScale));
    txtMinVel->setText(NumberText(values.VelocityMin));
    chkFill->setChecked(values.VectorFill);
    chkWaterSurf->setChecked(values.ShowWaterSurf);
    chkAuto->setChecked(values.ScaleAuto);
    // setChecked emits toggled only when the state changes; a ScaleAuto of false leaves the box
    // unchecked as built, with no signal, so the box is enabled here directly in every case.
    txtScale->setEnabled(!values.ScaleAuto);
    (values.VectorScaling == 1 ? optLength : optHeadSize)->setChecked(true);
    // The swatch holds the colour as a QColor; cmdOK converts it back with FromQt.
    picColor->SetColour(ToQColor(values.VectorColor));
    // A tool window's empty title bar.
    MakeFixedDialog(*this, QString());
}

// Returns the edited Values after OK and nothing after Cancel or close.
std::optional<frmOpt_Vectors::Values> frmOpt_Vectors::Edit(const Values& values, DialogServices& services,
                                                           QWidget* parent) {
    return EditModally<frmOpt_Vectors>(values, services, parent);
}

// A cancelled picker returns no colour and the swatch keeps the one it had.
void frmOpt_Vectors::cmdVectorColor() {
    if (const std::optional<QColor> chosen = services_.PickColour(this, picColor->Colour()))
        picColor->SetColour(*chosen);
}

// Every box is read through Number, so e.g. an arrowhead text "abc" is stored as 0; the scale and
// arrow size are narrowed to float. VectorScaling is 0 when "Arrowhead Size Varies" is checked and
// 1 otherwise. accept comes last so Result already holds the new values when the modal run ends.
void frmOpt_Vectors::cmdOK() {
    values_.ArrowSize = static_cast<float>(Number(txtArrowSize));
    values_.VerticalExag = Number(txtVertExag);
    values_.VectorScale = static_cast<float>(Number(txtScale));
    values_.VelocityMin = Number(txtMinVel);
    values_.ShowWaterSurf = chkWaterSurf->isChecked();
    values_.VectorFill = chkFill->isChecked();
    values_.ScaleAuto = chkAuto->isChecked();
    values_.VectorScaling = optHeadSize->isChecked() ? 0 : 1;
    values_.VectorColor = FromQt(picColor->Colour());
    accept();
}
