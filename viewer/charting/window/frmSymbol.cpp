/*
 * Edits one marker style in a modal dialog and keeps every change in the private copy symbol_,
 * which Result returns. The kind is taken when the preview is drawn and the colour as soon as it
 * is picked. The size and skip are taken only when OK parses both boxes. The preview is drawn by a
 * Chart onto a PlotPicture and then copied into a label as a pixmap.
 */
#include "frmSymbol.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "DialogRules.h"
#include "Formatting.h"

namespace {
// Side of the square preview, used for both the label's fixed size and the picture the chart draws
// on, so the drawn image fills the label.
constexpr int kPreviewPixels = 96;
}

frmSymbol::frmSymbol(const SymbolStyle& symbol, DialogServices& services, QWidget* parent)
    : QDialog(parent),
      symbol_(symbol),
      services_(services),
      picture_(QSize(kPreviewPixels, kPreviewPixels), kPreviewPixels, kPreviewPixels) {
    auto* layout = new QGridLayout(this);
    cboSymbol = new QComboBox(this);
    for (int i = 0; i < Plotting_Module::SymbolCount; ++i)
        cboSymbol->addItem(QString::fromUtf8(
            Plotting_Module::SymbolNames[static_cast<size_t>(i)].data(),
            static_cast<qsizetype>(Plotting_Module::SymbolNames[static_cast<size_t>(i)].size())));
    layout->addWidget(cboSymbol, 0, 0, 1, 2);
    picPreview = new QLabel(this);
    picPreview->setFixedSize(kPreviewPixels, kPreviewPixels);
    picPreview->setFrameShape(QFrame::Box);
    layout->addWidget(picPreview, 0, 2, 3, 1);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel("Size (inches):", this));
    txtSize = new QLineEdit(this);
    txtSize->setMaximumWidth(60);
    // A stored size of exactly 0 is shown as 0.01; any other size is shown in its shortest text
    // form.
    txtSize->setText(symbol_.SymSize != 0
                         ? QString::fromStdString(General_Utilities::ShortestText(symbol_.SymSize))
                         : QString("0.01"));
    sizeRow->addWidget(txtSize);
    spnSizeUp = new QToolButton(this);
    spnSizeUp->setArrowType(Qt::UpArrow);
    spnSizeDown = new QToolButton(this);
    spnSizeDown->setArrowType(Qt::DownArrow);
    sizeRow->addWidget(spnSizeUp);
    sizeRow->addWidget(spnSizeDown);
    layout->addLayout(sizeRow, 1, 0, 1, 2);

    cmdColorButton = new QPushButton("Symbol Color", this);
    layout->addWidget(cmdColorButton, 2, 0);
    auto* skipRow = new QHBoxLayout;
    skipRow->addWidget(new QLabel("Skip:", this));
    txtSkip = new QLineEdit(QString::number(symbol_.SymSkip), this);
    txtSkip->setToolTip("0 for no skip");
    txtSkip->setMaximumWidth(60);
    skipRow->addWidget(txtSkip);
    layout->addLayout(skipRow, 2, 1);

    const OkCancel buttons = MakeOkCancel(*this, false);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row, 3, 0, 1, 3);
    MakeFixedDialog(*this, "Symbol Options", true);

    // A stored kind outside 0 .. SymbolCount-1 falls back to 0, the first name, so the combo box
    // always gets a valid index.
    const int kind =
        symbol_.Symbol >= 0 && symbol_.Symbol < Plotting_Module::SymbolCount ? symbol_.Symbol : 0;
    cboSymbol->setCurrentIndex(kind);
    // Drawn here because activated fires only on a user's choice, not on setCurrentIndex; this
    // also copies the clamped kind into symbol_.
    DrawPreview();
    connect(cboSymbol, &QComboBox::activated, this, [this] { DrawPreview(); });
    connect(spnSizeUp, &QToolButton::clicked, this, [this] { SpinSize(true); });
    connect(spnSizeDown, &QToolButton::clicked, this, [this] { SpinSize(false); });
    connect(cmdColorButton, &QPushButton::clicked, this, &frmSymbol::cmdSymbolColor);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmSymbol::cmdOK);
}

std::optional<SymbolStyle> frmSymbol::Edit(const SymbolStyle& symbol, DialogServices& services,
                                           QWidget* parent) {
    return EditModally<frmSymbol>(symbol, services, parent);
}

void frmSymbol::DrawPreview() {
    // The scale puts the origin at the picture's centre, with x running from -w/2 to w/2 and y
    // from h/2 at the top to -h/2 at the bottom, so drawing at (0, 0) centres the marker.
    chart_.SetPlotDevice(picture_, false);
    const double w = picture_.WidthIn(), h = picture_.HeightIn();
    chart_.SetPlotScale(picture_, -w / 2, h / 2, w / 2, -h / 2);
    SeriesStyle preview;
    preview.MainLine.LineThickness = 0.01f;
    preview.MainLine.LineColor = General_Utilities::ColorBlack;
    chart_.SetLineStyle(preview.MainLine);
    // Only the kind comes from the dialog; the size is three quarters of the picture width.
    preview.MainSymbol.Symbol = static_cast<int16_t>(cboSymbol->currentIndex());
    preview.MainSymbol.SymSize = static_cast<float>(0.75 * w);
    preview.MainSymbol.SymColor = General_Utilities::ColorBlack;
    preview.MainSymbol.SymFillColor = General_Utilities::ColorBlack;
    chart_.DrawSymbolStyle(0, 0, preview, 1);
    chart_.ReleasePicture();
    picPreview->setPixmap(QPixmap::fromImage(picture_.Image()));
    symbol_.Symbol = preview.MainSymbol.Symbol;
}

void frmSymbol::SpinSize(bool up) {
    // The spin rule turns the box text into the next text; the size is then read back from that
    // text with Val and the preview is redrawn.
    txtSize->setText(QString::fromStdString(DialogRules::SymbolSizeSpin(txtSize->text().toStdString(), up)));
    symbol_.SymSize = static_cast<float>(General_Utilities::Val(txtSize->text().toStdString()));
    DrawPreview();
}

void frmSymbol::cmdSymbolColor() {
    // A cancelled pick leaves SymColor unchanged.
    if (const std::optional<QColor> c = services_.PickColour(this, ToQColor(symbol_.SymColor)))
        symbol_.SymColor = FromQt(*c);
}

void frmSymbol::cmdOK() {
    // refuse returns void, so return refuse(...) shows the message, puts the cursor in the
    // offending box and leaves the dialog open.
    const auto refuse = [this](QLineEdit* box, const char* message) {
        services_.Message(this, message);
        box->setFocus();
    };
    // A typed size is taken as the spin button's is.
    const std::optional<float> size = DialogRules::SymbolSize(txtSize->text().toStdString());
    if (!size) return refuse(txtSize, "The size must be a number of inches from 0.01 to 0.99.");
    // The size is checked first, so with both boxes bad only the size message shows; nothing is
    // stored until both parse.
    const std::optional<int16_t> skip = DialogRules::SymbolSkip(txtSkip->text().toStdString());
    if (!skip) return refuse(txtSkip, "The skip must be a whole number from 0 to 32767 (0 for no skip).");
    symbol_.SymSize = *size;
    symbol_.SymSkip = *skip;
    accept();
}
