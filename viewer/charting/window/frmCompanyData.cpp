/*
 * Presents three tabs over a copy of the caller's Values: four address lines and a logo file, the
 * plot border's thickness and colour, and the two font names with the default text colour. The
 * constructor fills the widgets from values_, and the pickers and file dialog of DialogServices
 * edit them. Only cmdOK writes them back into values_, and then it accepts. On the border tab, an
 * ExampleLine follows the thickness spinner and colour picker, and OK stores that line's colour.
 * An event filter on the address boxes makes Enter step to the next line.
 */
#include "frmCompanyData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "DialogRules.h"
#include "Formatting.h"

ExampleLine::ExampleLine(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 40);
}

void ExampleLine::SetLine(int width, const QColor& colour) {
    width_ = width;
    colour_ = colour;
    update();
}

void ExampleLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A width of zero or less paints nothing. Otherwise the band is centred vertically with 8
    // pixels spare at each side, so in a 40-pixel-high widget a width of 4 starts at row 20 - 2 =
    // 18 and covers rows 18 to 21.
    if (width_ <= 0) return;
    p.fillRect(QRect(8, height() / 2 - width_ / 2, width() - 16, width_), colour_);
}

// A lineDpi of zero or less falls back to 96 pixels per inch, so lineDpi_ is always positive when
// ExampleLineWidth gets it.
frmCompanyData::frmCompanyData(const Values& values, int lineDpi, DialogServices& services, QWidget* parent)
    : QDialog(parent), values_(values), lineDpi_(lineDpi > 0 ? lineDpi : 96), services_(services) {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);

    auto* company = new QWidget(tabs);
    auto* companyLayout = new QVBoxLayout(company);
    auto* address = new QGroupBox("Company Name and Address", company);
    auto* addressGrid = new QGridLayout(address);
    for (int i = 0; i < 4; ++i) {
        addressGrid->addWidget(new QLabel(QString("Line %1:").arg(i + 1), address), i, 0);
        tbxLine1[i] = new QLineEdit(QText(values_.CompanyLines[static_cast<size_t>(i)]), address);
        tbxLine1[i]->setMinimumWidth(320);
        // The dialog filters these four boxes so it can select text when a box gains focus and
        // move between lines on Enter.
        tbxLine1[i]->installEventFilter(this);
        addressGrid->addWidget(tbxLine1[i], i, 1);
    }
    companyLayout->addWidget(address);
    auto* logo = new QGroupBox("Logo Options", company);
    auto* logoLayout = new QHBoxLayout(logo);
    chkLogo = new QCheckBox("Use", logo);
    chkLogo->setChecked(values_.bUseLogo);
    txtLogo = new QLineEdit(QText(values_.LogoFile), logo);
    cmdBrowseButton = new QPushButton("Browse", logo);
    logoLayout->addWidget(chkLogo);
    logoLayout->addWidget(txtLogo, 1);
    logoLayout->addWidget(cmdBrowseButton);
    companyLayout->addWidget(logo);
    tabs->addTab(company, "&Company Information");

    auto* border = new QWidget(tabs);
    auto* borderLayout = new QVBoxLayout(border);
    auto* characteristics = new QGroupBox("Border Characteristics ", border);
    auto* charLayout = new QGridLayout(characteristics);
    spnThicknessUp = new QToolButton(characteristics);
    spnThicknessUp->setArrowType(Qt::UpArrow);
    spnThicknessDown = new QToolButton(characteristics);
    spnThicknessDown->setArrowType(Qt::DownArrow);
    txtLineThickness = new QLineEdit(
        QText(DialogRules::SignedNumberText(values_.PlotBorderLine.LineThickness)), characteristics);
    txtLineThickness->setMaximumWidth(70);
    charLayout->addWidget(spnThicknessUp, 0, 0);
    charLayout->addWidget(spnThicknessDown, 1, 0);
    charLayout->addWidget(new QLabel("Thickness", characteristics), 0, 1, 2, 1);
    charLayout->addWidget(txtLineThickness, 0, 2, 2, 1);
    charLayout->addWidget(new QLabel("inches", characteristics), 0, 3, 2, 1);
    ColorButtons[0] = new QPushButton("Color", characteristics);
    charLayout->addWidget(ColorButtons[0], 0, 4, 2, 1);
    exampleLine = new ExampleLine(characteristics);
    // The example starts at the stored thickness turned into pixels at lineDpi_, in the stored
    // border colour. From here on the example, not values_, holds the border colour until OK reads
    // it back.
    exampleLine->SetLine(DialogRules::ExampleLineWidth(values_.PlotBorderLine.LineThickness, lineDpi_, false),
                         ToQColor(values_.PlotBorderLine.LineColor));
    charLayout->addWidget(exampleLine, 2, 0, 1, 5);
    borderLayout->addWidget(characteristics);
    tabs->addTab(border, "Plot Border");

    auto* defaults = new QWidget(tabs);
    auto* defaultsLayout = new QVBoxLayout(defaults);
    const char* fontFrames[2] = {"Default Font", "Fixed Pitch Font"};
    const std::string fonts[2] = {values_.DefaultFont, values_.FixedFont};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(fontFrames[i], defaults);
        auto* row = new QHBoxLayout(frame);
        lblDefaultFont[i] = new QLabel(QText(fonts[i]), frame);
        lblDefaultFont[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblDefaultFont[i]->setStyleSheet("color: black; background-color: yellow;");
        cmdFontButtons[i] = new QPushButton("Font", frame);
        row->addWidget(lblDefaultFont[i], 1);
        row->addWidget(cmdFontButtons[i]);
        defaultsLayout->addWidget(frame);
        connect(cmdFontButtons[i], &QPushButton::clicked, this, [this, i] { cmdFont(i); });
    }
    auto* colourFrame = new QGroupBox("Default Text Color", defaults);
    auto* colourRow = new QHBoxLayout(colourFrame);
    picColor = new ColourSwatch(colourFrame);
    picColor->SetColour(ToQColor(values_.DefaultColor));
    ColorButtons[1] = new QPushButton("Color", colourFrame);
    colourRow->addWidget(picColor);
    colourRow->addWidget(ColorButtons[1]);
    colourRow->addStretch();
    defaultsLayout->addWidget(colourFrame);
    tabs->addTab(defaults, " General Defaults");
    layout->addWidget(tabs);

    const OkCancel buttons = MakeOkCancel(*this, false, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "General Settings");

    connect(cmdBrowseButton, &QPushButton::clicked, this, &frmCompanyData::cmdBrowse);
    connect(ColorButtons[0], &QPushButton::clicked, this, [this] { ColorButton(0); });
    connect(ColorButtons[1], &QPushButton::clicked, this, [this] { ColorButton(1); });
    connect(spnThicknessUp, &QToolButton::clicked, this, [this] { SpinThickness(true); });
    connect(spnThicknessDown, &QToolButton::clicked, this, [this] { SpinThickness(false); });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmCompanyData::cmdOK);
}

std::optional<frmCompanyData::Values> frmCompanyData::Edit(const Values& values, int lineDpi,
                                                           DialogServices& services, QWidget* parent) {
    return EditModally<frmCompanyData>(values, lineDpi, services, parent);
}

bool frmCompanyData::eventFilter(QObject* watched, QEvent* event) {
    for (size_t i = 0; i < tbxLine1.size(); ++i) {
        if (watched != tbxLine1[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            // A selection as long as the whole text, from where the caret stands.
            QLineEdit* box = tbxLine1[i];
            // A zero-delay timer sets the selection after the focus event has been fully handled.
            // The selection runs from the caret to the end of the text.
            QTimer::singleShot(0, box, [box] {
                box->setSelection(box->cursorPosition(), static_cast<int>(box->text().size()));
            });
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves focus to the next address line and wraps from the fourth back to the
                // first, since (3 + 1) % 4 = 0. The key is consumed, so it goes no further in the
                // dialog.
                tbxLine1[(i + 1) % tbxLine1.size()]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCompanyData::cmdBrowse() {
    const QString path =
        services_.OpenFile(this, "Select File to Open", txtLogo->text(),
                           "Picture Files|*.bmp;*.WMF;*.jpg;*.EMF;*.gif|All Files (*.*)|*.*");
    // An empty path changes nothing. A chosen file replaces the logo text and ticks Use, so
    // picking a file also turns the logo on.
    if (path.isEmpty()) return;
    txtLogo->setText(path);
    chkLogo->setChecked(true);
}

void frmCompanyData::cmdFont(int which) {
    // The picker opens at the label's family in 10 points, neither bold nor italic. Only the
    // chosen family is kept, so any size or style picked in the font dialog is dropped.
    QFont start(lblDefaultFont[static_cast<size_t>(which)]->text());
    start.setPointSize(10);
    start.setBold(false);
    start.setItalic(false);
    if (const std::optional<QFont> f = services_.PickFont(this, start))
        lblDefaultFont[static_cast<size_t>(which)]->setText(f->family());
}

void frmCompanyData::ColorButton(int which) {
    // Which 0 edits the border example's colour and keeps its pixel width. Any other value edits
    // the default text swatch.
    const QColor start = which == 0 ? exampleLine->Colour() : picColor->Colour();
    const std::optional<QColor> c = services_.PickColour(this, start);
    if (!c) return;
    if (which == 0)
        exampleLine->SetLine(exampleLine->LineWidth(), *c);
    else
        picColor->SetColour(*c);
}

void frmCompanyData::SpinThickness(bool up) {
    QToolButton* button = up ? spnThicknessUp : spnThicknessDown;
    button->setEnabled(false);
    // The spin rule starts from whatever text the box holds, typed or spun. The new text is parsed
    // back to inches to resize the example, and the clicked arrow stays disabled until the redraw
    // is done.
    const std::string text = DialogRules::ThicknessSpin(txtLineThickness->text().toStdString(), up);
    txtLineThickness->setText(QText(text));
    const float t = static_cast<float>(General_Utilities::Val(text));
    exampleLine->SetLine(DialogRules::ExampleLineWidth(t, lineDpi_, !up), exampleLine->Colour());
    button->setEnabled(true);
}

void frmCompanyData::cmdOK() {
    for (size_t i = 0; i < 4; ++i)
        values_.CompanyLines[i] =
            std::string(General_Utilities::TrimBlanks(tbxLine1[i]->text().toStdString()));
    values_.bUseLogo = chkLogo->isChecked();
    values_.LogoFile = txtLogo->text().toStdString();
    values_.DefaultFont = lblDefaultFont[0]->text().toStdString();
    values_.FixedFont = lblDefaultFont[1]->text().toStdString();
    values_.PlotBorderLine.LineThickness =
        static_cast<float>(General_Utilities::Val(txtLineThickness->text().toStdString()));
    values_.PlotBorderLine.LineColor = FromQt(exampleLine->Colour());
    values_.DefaultColor = FromQt(picColor->Colour());
    accept();
}
