/*
 * Builds the page setup dialog and the preview widget it draws into. The constructor lays out the
 * controls, repairs an out-of-range opening orientation or paper index, matches the printer's own
 * paper against the paper table, and then snapshots the printer's name and page layout so that
 * reject can restore them. Every change funnels into DrawPage, which recomputes the preview and
 * printable size from paper_, orientation_ and the raw margin texts. These changes are a paper
 * pick, an orientation click, a margin spin, Enter or focus leaving a margin box, and a printer
 * setup. cmdOK checks the margins against the chosen paper before writing anything into values_,
 * then writes the margins, switches, orientation, printer metrics, paper and page size and
 * accepts.
 */
#include "frmPageSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "PrinterPage.h"

using General_Utilities::PaperCount;
using General_Utilities::PaperSizes;

// ---- Preview ------------------------------------------------------------------------------------------

namespace {
// How far down and right the dark shadow is offset behind the page box, in twips.
constexpr double kShadowTwips = 60;
constexpr double kInsetTwips = 120;  // the page box's place in the preview
}  // namespace

// The preview never grows or shrinks with the layout, so the twip-to-pixel scale in paintEvent
// stays the same.
PagePreviewBox::PagePreviewBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

QSize PagePreviewBox::sizeHint() const {
    // One square side: 2600 twips, plus the shadow offset, plus an inset on each side. At 96 dpi
    // this is (2600 + 60 + 240) * 96 / 1440 = 193.3, truncated to 193 pixels.
    const int side = static_cast<int>(Pixels(2600 + kShadowTwips + 2 * kInsetTwips));
    return {side, side};
}

double PagePreviewBox::Pixels(double twips) const {
    // 1440 twips make an inch, so at 96 dpi 720 twips become 48 pixels; the horizontal dpi is used
    // for both axes.
    return twips * logicalDpiX() / 1440.0;
}

// Only stores the preview and schedules a repaint; the drawing itself happens in paintEvent.
void PagePreviewBox::Show(const DialogRules::PagePreview& preview) {
    preview_ = preview;
    update();
}

// The shadow is filled first, offset down and right, so the white page drawn over it leaves only a
// dark strip along the right and bottom edges.
void PagePreviewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double x0 = Pixels(kInsetTwips), y0 = Pixels(kInsetTwips);
    const QRectF page(x0, y0, Pixels(preview_.width), Pixels(preview_.height));
    p.fillRect(page.translated(Pixels(kShadowTwips), Pixels(kShadowTwips)), QColor(0x40, 0x40, 0x40));
    p.fillRect(page, Qt::white);
    QPen dotted(QColor(0xC0, 0xC0, 0xC0));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    // The margin line positions in the preview are offsets from the page box's top-left corner;
    // each line spans the full page width or height.
    const double left = x0 + Pixels(preview_.leftLine), right = x0 + Pixels(preview_.rightLine);
    const double top = y0 + Pixels(preview_.topLine), bottom = y0 + Pixels(preview_.bottomLine);
    p.drawLine(QPointF(page.left(), top), QPointF(page.right(), top));
    p.drawLine(QPointF(page.left(), bottom), QPointF(page.right(), bottom));
    p.drawLine(QPointF(left, page.top()), QPointF(left, page.bottom()));
    p.drawLine(QPointF(right, page.top()), QPointF(right, page.bottom()));
}

// ---- Dialog -------------------------------------------------------------------------------------------

frmPageSetup::frmPageSetup(const Values& values, QPrinter& printer, DialogServices& services, QWidget* parent)
    : QDialog(parent), values_(values), printer_(printer), services_(services) {
    auto* layout = new QGridLayout(this);

    auto* printerFrame = new QGroupBox("Printer Settings", this);
    auto* printerLayout = new QVBoxLayout(printerFrame);
    lblCurrentPrinter = new QLabel(printerFrame);
    lblCurrentPrinter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmbPapers = new QComboBox(printerFrame);
    // Paper table rows run from 1 to PaperCount and row 0 is skipped, so combo index = row - 1
    // everywhere in this file.
    for (int row = 1; row <= PaperCount; ++row) {
        const std::string_view name = PaperSizes[static_cast<size_t>(row)].Name;
        cmbPapers->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    printerLayout->addWidget(lblCurrentPrinter);
    printerLayout->addWidget(cmbPapers);
    cmdShowPrintersButton = new QPushButton("Show Printers", printerFrame);
    printerLayout->addWidget(cmdShowPrintersButton);
    layout->addWidget(printerFrame, 0, 0);

    auto* orientationFrame = new QGroupBox("Page Orientation", this);
    auto* orientationLayout = new QVBoxLayout(orientationFrame);
    pgOrientation = new QButtonGroup(this);
    auto* portrait = new QRadioButton("Portrait", orientationFrame);
    auto* landscape = new QRadioButton("Landscape", orientationFrame);
    // The button ids equal the PageOrientation values, so ids and stored values can be passed
    // between them unchanged.
    pgOrientation->addButton(portrait, 1);
    pgOrientation->addButton(landscape, 2);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);
    layout->addWidget(orientationFrame, 1, 0);

    auto* marginsFrame = new QGroupBox("Margins", this);
    auto* marginsLayout = new QGridLayout(marginsFrame);
    const char* names[4] = {"Left:", "Right:", "Top:", "Bottom:"};
    const std::array<float, 4> margins = {values_.page.LeftMargin, values_.page.RightMargin,
                                          values_.page.TopMargin, values_.page.BottomMargin};
    for (int i = 0; i < 4; ++i) {
        marginsLayout->addWidget(new QLabel(names[i], marginsFrame), i, 0);
        meMargins[i] = new QLineEdit(
            QString::fromStdString(General_Utilities::ShortestText(margins[static_cast<size_t>(i)])),
            marginsFrame);
        meMargins[i]->setMaximumWidth(70);
        // The filter selects the text on focus, redraws on focus loss and handles Enter; see
        // eventFilter.
        meMargins[i]->installEventFilter(this);
        marginsLayout->addWidget(meMargins[i], i, 1);
        spnUp[i] = new QToolButton(marginsFrame);
        spnUp[i]->setArrowType(Qt::UpArrow);
        spnDown[i] = new QToolButton(marginsFrame);
        spnDown[i]->setArrowType(Qt::DownArrow);
        marginsLayout->addWidget(spnUp[i], i, 2);
        marginsLayout->addWidget(spnDown[i], i, 3);
        // i is captured by value, so each arrow pair steps its own margin box.
        connect(spnUp[i], &QToolButton::clicked, this, [this, i] { SpinMargin(i, true); });
        connect(spnDown[i], &QToolButton::clicked, this, [this, i] { SpinMargin(i, false); });
    }
    marginsLayout->addWidget(new QLabel("All margins are expressed in inches.", marginsFrame), 4, 0, 1, 4);
    layout->addWidget(marginsFrame, 2, 0);

    preview = new PagePreviewBox(this);
    layout->addWidget(preview, 0, 1, 3, 1);

    auto* area = new QGroupBox("Printable Area", this);
    auto* areaLayout = new QGridLayout(area);
    lblActiveHeight = new QLabel(area);
    lblActiveWidth = new QLabel(area);
    for (QLabel* l : {lblActiveHeight, lblActiveWidth}) {
        l->setStyleSheet("color: #00ff00; background-color: black; padding: 2px;");
        l->setMinimumWidth(60);
    }
    areaLayout->addWidget(new QLabel("Height:", area), 0, 0);
    areaLayout->addWidget(lblActiveHeight, 0, 1);
    areaLayout->addWidget(new QLabel("Width:", area), 1, 0);
    areaLayout->addWidget(lblActiveWidth, 1, 1);
    layout->addWidget(area, 3, 0);

    auto* background = new QGroupBox("Background", this);
    auto* bgLayout = new QHBoxLayout(background);
    chkFrame = new QCheckBox("Frame", background);
    chkShowBorder = new QCheckBox("Border", background);
    bgLayout->addWidget(chkFrame);
    bgLayout->addWidget(chkShowBorder);
    layout->addWidget(background, 3, 1);

    const OkCancel buttons = MakeOkCancel(*this, false, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row, 4, 0, 1, 2);
    MakeFixedDialog(*this, "Page & Printer Setup");

    // Opening.
    chkFrame->setChecked(values_.bBackgroundFrame);
    chkShowBorder->setChecked(values_.page.bShowBorder);
    lblCurrentPrinter->setText(printer_.printerName().isEmpty() ? QString("(print to file)")
                                                                : printer_.printerName());
    // An orientation outside 1..2 falls back to the printer's current one: landscape gives 2,
    // anything else 1.
    if (values_.page.PageOrientation < 1 || values_.page.PageOrientation > 2)
        values_.page.PageOrientation = printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    // An out-of-range paper index falls back to the first table row.
    if (values_.page.PaperIndex < 1 || values_.page.PaperIndex > PaperCount) values_.page.PaperIndex = 1;
    cmbPapers->setCurrentIndex(values_.page.PaperIndex - 1);
    paper_ = values_.page.PaperIndex;
    orientation_ = values_.page.PageOrientation;
    // When the printer is valid and its paper is found, this replaces paper_ and leaves the combo
    // disabled.
    const bool asked = SelectPrinterPaper();
    // The orientation button is checked only when the printer could be asked. With an invalid
    // printer, no orientation button starts checked and the printer metrics are not read.
    if (values_.page.PageOrientation > 0 && asked) {
        pgOrientation->button(values_.page.PageOrientation)->setChecked(true);
        SelectOrientation(values_.page.PageOrientation);
    }
    // Snapshot taken after the opening adjustments, for reject to restore.
    openingPrinter_ = printer_.printerName();
    openingLayout_ = printer_.pageLayout();
    DrawPage();

    // activated fires only on a user pick, not on setCurrentIndex, so the opening selection does
    // not loop back here.
    connect(cmbPapers, &QComboBox::activated, this, [this](int index) { SelectPaper(index + 1); });
    connect(pgOrientation, &QButtonGroup::idClicked, this, &frmPageSetup::SelectOrientation);
    connect(cmdShowPrintersButton, &QPushButton::clicked, this, &frmPageSetup::cmdShowPrinters);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmPageSetup::cmdOK);
}

std::optional<frmPageSetup::Values> frmPageSetup::Edit(const Values& values, QPrinter& printer,
                                                       DialogServices& services, QWidget* parent) {
    return EditModally<frmPageSetup>(values, printer, services, parent);
}

// The texts go to DialogRules unparsed; parsing and refusal of bad numbers happen there.
std::array<std::string, 4> frmPageSetup::MarginTexts() const {
    return {meMargins[0]->text().toStdString(), meMargins[1]->text().toStdString(),
            meMargins[2]->text().toStdString(), meMargins[3]->text().toStdString()};
}

void frmPageSetup::DrawPage() {
    const DialogRules::PagePreview p =
        DialogRules::ComputePagePreview(paper_, orientation_ == 2, MarginTexts());
    preview->Show(p);
    lblActiveWidth->setText(QString::fromStdString(p.printableWidth));
    lblActiveHeight->setText(QString::fromStdString(p.printableHeight));
}

// The combo is disabled first and stays that way when the printer is invalid or its paper matches.
// It is re-enabled only when no table row matches, so the user must pick. The result is true in
// both of those cases.
bool frmPageSetup::SelectPrinterPaper() {
    cmbPapers->setEnabled(false);
    if (!printer_.isValid()) {
        services_.Message(this, "Error Initializing Printer!  Aborting.");
        return false;
    }
    // The page size's Windows paper id is compared against each row's Code; the first matching row
    // wins.
    const int code = printer_.pageLayout().pageSize().windowsId();
    for (int row = 1; row <= PaperCount; ++row) {
        if (PaperSizes[static_cast<size_t>(row)].Code == code) {
            cmbPapers->setCurrentIndex(row - 1);
            paper_ = row;
            DrawPage();
            return true;
        }
    }
    services_.Message(this, "Paper size reported by printer not found.  Select manually.");
    cmbPapers->setEnabled(true);
    return true;
}

void frmPageSetup::SelectPaper(int row) {
    // Keeps any row passed in inside the table, e.g. 0 becomes 1.
    paper_ = std::clamp(row, 1, int(PaperCount));
    DrawPage();
}

void frmPageSetup::SelectOrientation(int orientation) {
    orientation_ = orientation;
    // Checking the button here keeps the radio buttons in step when this is called from code
    // rather than from a click.
    if (QAbstractButton* b = pgOrientation->button(orientation)) b->setChecked(true);
    // Overwrites the printer metrics held in values_.page for the new orientation.
    General_Utilities::ReadPrinterMetrics(printer_, static_cast<int16_t>(orientation), values_.page);
    DrawPage();
}

void frmPageSetup::SpinMargin(int box, bool up) {
    QToolButton* button = up ? spnUp[static_cast<size_t>(box)] : spnDown[static_cast<size_t>(box)];
    button->setEnabled(false);
    QLineEdit* edit = meMargins[static_cast<size_t>(box)];
    // MarginSpin returns the stepped text; the step size and how bad text is handled are decided
    // there.
    edit->setText(QString::fromStdString(DialogRules::MarginSpin(edit->text().toStdString(), up)));
    DrawPage();
    button->setEnabled(true);
}

bool frmPageSetup::eventFilter(QObject* watched, QEvent* event) {
    for (size_t i = 0; i < meMargins.size(); ++i) {
        if (watched != meMargins[i]) continue;
        // Selection is deferred to the event loop; selecting at once would be undone by the mouse
        // press that gave the focus.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, meMargins[i], &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut) DrawPage();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is consumed here, so the dialog's own Enter handling never sees it from a
            // margin box.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                DrawPage();
                // Only the bottom box moves focus, wrapping round to the left box; the others keep
                // focus.
                if (i == 3) meMargins[0]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPageSetup::cmdShowPrinters() {
    // The current orientation is pushed into the printer first, so the setup dialog opens showing
    // it.
    printer_.setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A cancelled setup changes nothing in the dialog.
    if (!services_.SetUpPrinter(this, printer_)) return;
    lblCurrentPrinter->setText(printer_.printerName().isEmpty() ? QString("(print to file)")
                                                                : printer_.printerName());
    // After setup, the orientation chosen in the printer dialog replaces the dialog's own.
    const int own = printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    SelectOrientation(own);
    SelectPrinterPaper();
    DrawPage();
}

void frmPageSetup::cmdOK() {
    // The paper size is taken from a fresh PageSetup holding only the chosen paper and
    // orientation, not from values_.page.
    const auto [width, height] = [&] {
        General_Utilities::PageSetup chosen;
        chosen.PaperIndex = static_cast<int16_t>(paper_);
        chosen.PageOrientation = static_cast<int16_t>(orientation_);
        const General_Utilities::PaperDimensions d = General_Utilities::GetPaperSize(chosen);
        return std::make_pair(d.width, d.height);
    }();
    const DialogRules::MarginCheck check = DialogRules::CheckMargins(MarginTexts(), width, height);
    // A message means the margins are refused; the dialog stays open and values_ is left as it
    // was.
    if (!check.message.empty()) {
        services_.Message(this, QString::fromStdString(check.message));
        return;
    }
    General_Utilities::PageSetup& page = values_.page;
    page.LeftMargin = check.margins[0];
    page.RightMargin = check.margins[1];
    page.TopMargin = check.margins[2];
    page.BottomMargin = check.margins[3];
    values_.bBackgroundFrame = chkFrame->isChecked();
    page.bShowBorder = chkShowBorder->isChecked();
    const QPageLayout::Orientation wanted =
        orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The printer's orientation is changed only when it differs.
    if (printer_.pageLayout().orientation() != wanted) printer_.setPageOrientation(wanted);
    page.PageOrientation = static_cast<int16_t>(orientation_);
    // Metrics are read only after the printer holds the chosen orientation.
    General_Utilities::ReadPrinterMetrics(printer_, page.PageOrientation, page);
    page.PaperIndex = static_cast<int16_t>(paper_);
    // GetPaperSize reads PaperIndex, so the index must be stored just before this call.
    const General_Utilities::PaperDimensions size = General_Utilities::GetPaperSize(page);
    page.PageWidth = size.width;
    page.PageHeight = size.height;
    accept();
}

void frmPageSetup::reject() {
    // The name is set back only when it changed; the layout is always restored.
    if (printer_.printerName() != openingPrinter_) printer_.setPrinterName(openingPrinter_);
    printer_.setPageLayout(openingLayout_);
    QDialog::reject();
}
