/*
 * Edits one text style in a modal dialog built around a sample line edit that shows the caption in
 * the chosen font and colours. The constructor first normalises the stored style, then builds the
 * controls and loads them from it. Font picks and background colour picks go into style_ at once,
 * while the foreground colour, caption, precision, box flag, alignment and angle are written only
 * by cmdOK. An event filter on the precision box checks it when it is left or Enter is pressed,
 * and cmdOK checks it again before accepting.
 */
#include "frmText_Options.h"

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
#include <QTimer>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "DialogRules.h"
#include "Formatting.h"

using General_Utilities::IsNumeric;
using General_Utilities::TrimBlanks;

frmText_Options::frmText_Options(const TextStyle& style, const std::string& defaultFont,
                                 DialogServices& services, QWidget* parent)
    : QDialog(parent), style_(style), services_(services) {
    // Load: an empty font is the default one, a size not above 0 is 8 points.
    if (TrimBlanks(style_.TextFont).empty()) style_.TextFont = defaultFont;
    // A size of 0 or below becomes 8 points and an alignment outside 1 .. 9 becomes 5, the centre
    // cell; the alignment must name one of the nine buttons, since button() is looked up with it
    // below.
    if (style_.TextSize <= 0) style_.TextSize = 8;
    if (style_.TextAlignment < 1 || style_.TextAlignment > 9) style_.TextAlignment = 5;

    auto* layout = new QVBoxLayout(this);
    txtSample = new QLineEdit(this);
    txtSample->setObjectName("txtSample");
    txtSample->setAlignment(Qt::AlignCenter);
    txtSample->setMinimumSize(420, 48);
    // A blank caption is shown as Sample Text; cmdOK copies the sample's text back into Caption,
    // so an untouched blank caption comes back as Sample Text.
    txtSample->setText(TrimBlanks(style_.Caption).empty() ? QString("Sample Text") : QText(style_.Caption));
    layout->addWidget(txtSample);

    auto* fontRow = new QHBoxLayout;
    cmdFontButton = new QPushButton("Font", this);
    lblFontSize = new QLabel(this);
    lblFontName = new QLabel(this);
    cmdForeColorButton = new QPushButton("ForeColor", this);
    txtAngle = new QLineEdit(QText(General_Utilities::ToText(style_.TextAngle)), this);
    txtAngle->setObjectName("txtAngle");
    txtAngle->setMaximumWidth(60);
    fontRow->addWidget(cmdFontButton);
    fontRow->addWidget(lblFontSize);
    fontRow->addWidget(lblFontName, 1);
    fontRow->addWidget(cmdForeColorButton);
    fontRow->addWidget(new QLabel("Angle:", this));
    fontRow->addWidget(txtAngle);
    layout->addLayout(fontRow);

    auto* middle = new QHBoxLayout;
    auto* background = new QGroupBox("Text Background Options", this);
    auto* bgLayout = new QVBoxLayout(background);
    chkBackground = new QCheckBox("Use Background", background);
    cmdBackColorButton = new QPushButton("Color", background);
    bgLayout->addWidget(chkBackground);
    bgLayout->addWidget(cmdBackColorButton);
    middle->addWidget(background);

    framePrecision = new QGroupBox("Label Precision", this);
    auto* precLayout = new QVBoxLayout(framePrecision);
    optPrecision = new QButtonGroup(this);
    const char* precisionNames[] = {"General", "Significant Digits", "Fixed"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(precisionNames[i], framePrecision);
        optPrecision->addButton(option, i);
        precLayout->addWidget(option);
    }
    txtPrecision = new QLineEdit(QString::number(style_.Precision), framePrecision);
    txtPrecision->setObjectName("txtPrecision");
    precLayout->addWidget(txtPrecision);
    middle->addWidget(framePrecision);

    auto* alignment = new QGroupBox("Text/Label Alignment", this);
    auto* grid = new QGridLayout(alignment);
    optAlignment = new QButtonGroup(this);
    struct Cell {
        const char* name;
        int code;
    };
    // The codes run up each column from the bottom: code = 3 * column + 3 - row, with row 0 at the
    // top, so Top Left is 3 and Bottom Right is 7.
    const Cell cells[3][3] = {{{"Top Left", 3}, {"Top Center", 6}, {"Top Right", 9}},
                              {{"Center Left", 2}, {"Center Center", 5}, {"Center Right", 8}},
                              {{"Bottom Left", 1}, {"Bottom Center", 4}, {"Bottom Right", 7}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* option = new QRadioButton(cells[r][c].name, alignment);
            optAlignment->addButton(option, cells[r][c].code);
            grid->addWidget(option, r, c);
        }
    middle->addWidget(alignment);
    layout->addLayout(middle);

    const OkCancel buttons = MakeOkCancel(*this, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Text Display & Formatting Options");

    sampleFont_ = QFont(QText(style_.TextFont));
    sampleFont_.setPointSizeF(style_.TextSize);
    sampleFont_.setBold(style_.TextBold);
    sampleFont_.setItalic(style_.TextItalic);
    // A negative stored colour shows as black; the background starts white and is replaced from
    // the style only when the box is on.
    fore_ = style_.TextColor >= 0 ? ToQColor(style_.TextColor) : QColor(Qt::black);
    back_ = Qt::white;
    ShowFont();
    // A stored precision type outside 0 .. 2 is clamped to the nearest option; the precision box
    // is enabled for every type but General.
    optPrecision->button(std::clamp<int>(style_.Prec_Type, 0, 2))->setChecked(true);
    txtPrecision->setEnabled(optPrecision->checkedId() != 0);
    optAlignment->button(style_.TextAlignment)->setChecked(true);
    chkBackground->setChecked(style_.bBox);
    BackgroundClicked();
    // The precision options are shown only when the caption reads as a number.
    framePrecision->setVisible(IsNumeric(style_.Caption));

    connect(cmdFontButton, &QPushButton::clicked, this, &frmText_Options::cmdFont);
    connect(cmdForeColorButton, &QPushButton::clicked, this, &frmText_Options::cmdForeColor);
    connect(cmdBackColorButton, &QPushButton::clicked, this, &frmText_Options::cmdBackColor);
    connect(chkBackground, &QCheckBox::clicked, this, &frmText_Options::BackgroundClicked);
    connect(optPrecision, &QButtonGroup::idClicked, this,
            [this](int id) { txtPrecision->setEnabled(id != 0); });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmText_Options::cmdOK);
    txtPrecision->installEventFilter(this);
}

std::optional<TextStyle> frmText_Options::Edit(const TextStyle& style, const std::string& defaultFont,
                                               DialogServices& services, QWidget* parent) {
    return EditModally<frmText_Options>(style, defaultFont, services, parent);
}

void frmText_Options::ShowFont() {
    // Shows, for example, "8 pt  " for an 8-point font, then refreshes the sample's font and
    // colours.
    lblFontSize->setText(QText(General_Utilities::ToText(static_cast<float>(sampleFont_.pointSizeF()))) +
                         " pt  ");
    lblFontName->setText(sampleFont_.family());
    txtSample->setFont(sampleFont_);
    ShowSampleColours();
}

void frmText_Options::ShowSampleColours() {
    QPalette palette = txtSample->palette();
    palette.setColor(QPalette::Text, fore_);
    // While the background is off, the sample's base is white, and cmdOK stores this base colour
    // as TextBackColor, so an off background is saved as white.
    palette.setColor(QPalette::Base, chkBackground && chkBackground->isChecked() ? back_ : QColor(Qt::white));
    txtSample->setPalette(palette);
}

void frmText_Options::BackgroundClicked() {
    const bool on = chkBackground->isChecked();
    cmdBackColorButton->setEnabled(on);
    // Turning the box on reloads back_ from the stored back colour, or white when that is
    // negative; because cmdBackColor stores its pick in style_ at once, a picked colour survives
    // turning the box off and on.
    if (on) back_ = style_.TextBackColor < 0 ? QColor(Qt::white) : ToQColor(style_.TextBackColor);
    ShowSampleColours();
}

void frmText_Options::cmdFont() {
    const std::optional<QFont> font = services_.PickFont(this, sampleFont_);
    if (!font) return;
    sampleFont_ = *font;
    style_.TextFont = sampleFont_.family().toStdString();
    // The font fields are stored now and stored again from sampleFont_ in cmdOK.
    style_.TextSize = static_cast<float>(sampleFont_.pointSizeF());
    style_.TextBold = sampleFont_.bold();
    style_.TextItalic = sampleFont_.italic();
    ShowFont();
}

void frmText_Options::cmdForeColor() {
    if (const std::optional<QColor> c = services_.PickColour(this, fore_)) {
        // Only fore_ changes here; TextColor is written from it in cmdOK.
        fore_ = *c;
        ShowSampleColours();
    }
}

void frmText_Options::cmdBackColor() {
    if (const std::optional<QColor> c = services_.PickColour(this, back_)) {
        back_ = *c;
        style_.TextBackColor = FromQt(back_);
        ShowSampleColours();
    }
}

bool frmText_Options::CheckPrecisionBox() {
    if (DialogRules::LabelPrecision(txtPrecision->text().toStdString())) return true;
    services_.Message(this, "Bad precision!  Try again.");
    // Focus is put back through the event loop, after the focus change that led to this check has
    // finished.
    QTimer::singleShot(0, txtPrecision, [box = txtPrecision] { box->setFocus(); });
    return false;
}

bool frmText_Options::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPrecision) {
        if (event->type() == QEvent::FocusIn) {
            // Deferred so the whole text is selected after the line edit has finished taking
            // focus.
            QTimer::singleShot(0, txtPrecision, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving for OK or Cancel is left to them.
            QWidget* next = QApplication::focusWidget();
            // The visibility test keeps the check from running when focus leaves because the
            // dialog is closing or hidden.
            if (next != cmdOKButton && next != cmdCancelButton && isVisible()) CheckPrecisionBox();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CheckPrecisionBox();
                // Enter is consumed after the check, so it reaches neither the box nor the
                // dialog's buttons.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmText_Options::cmdOK() {
    // These fields are written before the precision check, so a refused OK leaves them changed in
    // style_, while precision, box, alignment and angle keep their old values.
    style_.TextFont = sampleFont_.family().toStdString();
    style_.TextSize = static_cast<float>(sampleFont_.pointSizeF());
    style_.TextBold = sampleFont_.bold();
    style_.TextItalic = sampleFont_.italic();
    style_.TextColor = FromQt(fore_);
    style_.TextBackColor = FromQt(txtSample->palette().color(QPalette::Base));
    style_.Caption = txtSample->text().toStdString();
    style_.Prec_Type = static_cast<int16_t>(optPrecision->checkedId());
    const std::optional<int16_t> precision = DialogRules::LabelPrecision(txtPrecision->text().toStdString());
    if (!precision) {
        services_.Message(this, "Bad Label Precision!  Try Again");
        txtPrecision->setFocus();
        return;
    }
    style_.Precision = *precision;
    style_.bBox = chkBackground->isChecked();
    style_.TextAlignment = static_cast<int16_t>(optAlignment->checkedId());
    const std::string angle = txtAngle->text().toStdString();
    // An angle that is not numeric is saved as 0.
    style_.TextAngle = IsNumeric(angle) ? static_cast<float>(General_Utilities::Val(angle)) : 0.0f;
    accept();
}
