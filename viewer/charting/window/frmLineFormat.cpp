/*
 * Edits a series' drawing style on two tabs: the main line's colour, thickness, dash pattern and
 * point symbol, and the minimum and maximum band lines with their display mode. Changes go
 * straight into style_ and bands_. Each one redraws one of four offscreen pictures through chart_
 * and copies it into its label: pattern sample, symbol preview, example line or band preview.
 * Indices 0, 1 and 2 mean main, minimum and maximum across txtSize, cboSymbol and the size and
 * colour buttons, matching Styled. Typed values are checked on Enter or on leaving a box, and
 * cmdOK passes every box's text to AcceptSeriesFormat before accepting.
 */
#include "frmLineFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "DialogRules.h"
#include "Formatting.h"
#include "LineStyleDialogs.h"

using namespace LineDialogs;

namespace {

// This resolution is given to each of the four offscreen pictures, both across and down.
constexpr double kDpi = 96;

void FillSymbols(QComboBox* box) {
    // Names are added in kind order, so a combo's index is the symbol kind itself. SelectSymbol
    // and the draw methods rely on this.
    for (int i = 0; i < Plotting_Module::SymbolCount; ++i) {
        box->addItem(QText(Plotting_Module::SymbolNames[static_cast<size_t>(i)]));
    }
}

// A stored kind without an entry shows no selection and stays until one is chosen.
void SelectSymbol(QComboBox* box, int kind) {
    // Valid indices run from 0 to SymbolCount - 1. Any other kind becomes -1, which leaves the
    // combo with no current item.
    box->setCurrentIndex(kind >= 0 && kind < Plotting_Module::SymbolCount ? kind : -1);
}

QString SizeText(float size) {
    return QText(SingleText(size));
}

}  // namespace

frmLineFormat::frmLineFormat(const SeriesStyle& style, SeriesBands& bands, DialogServices& services,
                             QWidget* parent)
    : QDialog(parent),
      style_(style),
      bands_(bands),
      services_(services),
      example_(QSize(240, 40), kDpi, kDpi),
      pattern_(QSize(120, 24), kDpi, kDpi),
      symbol_(QSize(40, 40), kDpi, kDpi),
      band_(QSize(200, 120), kDpi, kDpi) {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    // ---- Line Options
    auto* lineTab = new QWidget;
    auto* lineGrid = new QGridLayout(lineTab);
    auto* colourFrame = new QGroupBox("Line Color", lineTab);
    auto* colourRow = new QHBoxLayout(colourFrame);
    picColor = new ColourSwatch(colourFrame);
    // Right-clicks on the swatch arrive as customContextMenuRequested, which is wired to cmdColor
    // below, so a right-click also opens the colour picker.
    picColor->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdColorButton = new QPushButton("C", colourFrame);
    cmdColorButton->setMaximumWidth(28);
    colourRow->addWidget(picColor);
    colourRow->addWidget(cmdColorButton);
    lineGrid->addWidget(colourFrame, 0, 0);

    auto* thicknessFrame = new QGroupBox("Line Thickness (inches)", lineTab);
    auto* thicknessRow = new QHBoxLayout(thicknessFrame);
    txtThickness = new QLineEdit(QText(SingleText(style_.MainLine.LineThickness)), thicknessFrame);
    txtThickness->setMaximumWidth(70);
    const SpinArrows thickness = MakeSpinArrows(thicknessFrame);
    spnThicknessUp = thickness.up;
    spnThicknessDown = thickness.down;
    thicknessRow->addWidget(txtThickness);
    thicknessRow->addLayout(thickness.layout);
    lineGrid->addWidget(thicknessFrame, 0, 1);

    auto* patternFrame = new QGroupBox("Line Styles", lineTab);
    auto* patternRow = new QHBoxLayout(patternFrame);
    picPattern = FramedPicture(patternFrame, pattern_.Image().size());
    const SpinArrows pattern = MakeSpinArrows(patternFrame);
    spnPatternUp = pattern.up;
    spnPatternDown = pattern.down;
    patternRow->addWidget(picPattern);
    patternRow->addLayout(pattern.layout);
    lineGrid->addWidget(patternFrame, 0, 2);

    auto* symbolFrame = new QGroupBox("Point Symbols", lineTab);
    auto* symbolGrid = new QGridLayout(symbolFrame);
    // Builds the size box and its arrows for index which (0 main, 1 minimum, 2 maximum) and
    // returns the row to place. The widgets land in the index-matched arrays that SpinSize,
    // CheckSize and DrawBand read.
    const auto sizeBox = [&](QWidget* frame, int which) {
        const size_t i = static_cast<size_t>(which);
        txtSize[i] = new QLineEdit(frame);
        txtSize[i]->setMaximumWidth(60);
        const SpinArrows arrows = MakeSpinArrows(frame);
        spnSizeUp[i] = arrows.up;
        spnSizeDown[i] = arrows.down;
        auto* row = new QHBoxLayout;
        row->addWidget(txtSize[i]);
        row->addLayout(arrows.layout);
        return row;
    };
    cboSymbol[0] = new QComboBox(symbolFrame);
    symbolGrid->addWidget(cboSymbol[0], 0, 0, 1, 2);
    picSymbol = FramedPicture(symbolFrame, symbol_.Image().size());
    symbolGrid->addWidget(picSymbol, 0, 2);
    symbolGrid->addWidget(new QLabel("Skip:", symbolFrame), 1, 0);
    txtSkip = new QLineEdit(QString::number(style_.MainSymbol.SymSkip), symbolFrame);
    txtSkip->setToolTip("0 for no skip");
    txtSkip->setMaximumWidth(60);
    symbolGrid->addWidget(txtSkip, 1, 1);
    symbolGrid->addWidget(new QLabel("Size (inches):", symbolFrame), 2, 0);
    symbolGrid->addLayout(sizeBox(symbolFrame, 0), 2, 1);
    auto* symbolColour = new QGroupBox("Symbol Color", symbolFrame);
    auto* symbolColourRow = new QHBoxLayout(symbolColour);
    cmdSetToLineButton[0] = new QPushButton("Set to Line Color", symbolColour);
    cmdSymbolColorButton[0] = new QPushButton("Change", symbolColour);
    symbolColourRow->addWidget(cmdSetToLineButton[0]);
    symbolColourRow->addWidget(cmdSymbolColorButton[0]);
    symbolGrid->addWidget(symbolColour, 3, 0, 1, 3);
    lineGrid->addWidget(symbolFrame, 1, 0, 1, 2);

    auto* exampleFrame = new QGroupBox("Example Line", lineTab);
    auto* exampleRow = new QHBoxLayout(exampleFrame);
    picExample = FramedPicture(exampleFrame, example_.Image().size());
    exampleRow->addWidget(picExample);
    lineGrid->addWidget(exampleFrame, 1, 2);
    tabs->addTab(lineTab, "Line Options");

    // ---- Min/Max Options
    auto* bandTab = new QWidget;
    auto* bandGrid = new QGridLayout(bandTab);
    auto* options = new QGroupBox("Options", bandTab);
    auto* optionsColumn = new QVBoxLayout(options);
    optMMType = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* option =
            new QRadioButton(QString::fromUtf8(kMinMaxTypes[static_cast<size_t>(i)].data()), options);
        optMMType->addButton(option, i);
        optionsColumn->addWidget(option);
    }
    bandGrid->addWidget(options, 0, 0);
    picBand = FramedPicture(bandTab, band_.Image().size());
    bandGrid->addWidget(picBand, 0, 1);
    const auto bandFrame = [&](const char* caption, int which) {
        auto* frame = new QGroupBox(caption, bandTab);
        auto* grid = new QGridLayout(frame);
        cboSymbol[static_cast<size_t>(which)] = new QComboBox(frame);
        grid->addWidget(cboSymbol[static_cast<size_t>(which)], 0, 0, 1, 3);
        grid->addWidget(new QLabel("Size:", frame), 1, 0);
        grid->addLayout(sizeBox(frame, which), 1, 1);
        grid->addWidget(new QLabel("(in inches)", frame), 1, 2);
        // cmdLine holds only the two band lines, so the minimum (which 1) goes to slot 0 and the
        // maximum (which 2) to slot 1.
        cmdLine[static_cast<size_t>(which - 1)] = new QPushButton("Line", frame);
        grid->addWidget(cmdLine[static_cast<size_t>(which - 1)], 2, 0);
        auto* colour = new QGroupBox("Symbol Color", frame);
        auto* row = new QHBoxLayout(colour);
        cmdSetToLineButton[static_cast<size_t>(which)] = new QPushButton("Set to Line", colour);
        cmdSymbolColorButton[static_cast<size_t>(which)] = new QPushButton("Change", colour);
        row->addWidget(cmdSetToLineButton[static_cast<size_t>(which)]);
        row->addWidget(cmdSymbolColorButton[static_cast<size_t>(which)]);
        grid->addWidget(colour, 3, 0, 1, 3);
        return frame;
    };
    frameMin = bandFrame("MINimum Line Options", 1);
    frameMax = bandFrame("MAXimum Line Options", 2);
    bandGrid->addWidget(frameMin, 1, 0);
    bandGrid->addWidget(frameMax, 1, 1);
    chkIdentical = new QCheckBox("Make Styles Identical", bandTab);
    chkLabelN = new QCheckBox("Label n's", bandTab);
    bandGrid->addWidget(chkIdentical, 2, 0);
    bandGrid->addWidget(chkLabelN, 2, 1);
    tabs->addTab(bandTab, "Min/Max Options");

    const OkCancel buttons = MakeOkCancel(*this, false, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Control Line Plotting Options");

    // Opening.
    txtSize[0]->setText(SizeText(style_.MainSymbol.SymSize));
    picColor->SetColour(ToQColor(style_.MainLine.LineColor));
    chkLabelN->setChecked(bands_.bLabelN);
    DrawPattern();
    // Every combo is filled before SelectSymbol runs, since choosing an index needs the items to
    // exist.
    for (QComboBox* box : cboSymbol) FillSymbols(box);
    SelectSymbol(cboSymbol[0], style_.MainSymbol.Symbol);
    DrawSymbol();
    txtSize[1]->setText(SizeText(bands_.MinLineStyle.MainSymbol.SymSize));
    txtSize[2]->setText(SizeText(bands_.MaxLineStyle.MainSymbol.SymSize));
    SelectSymbol(cboSymbol[2], bands_.MaxLineStyle.MainSymbol.Symbol);
    SelectSymbol(cboSymbol[1], bands_.MinLineStyle.MainSymbol.Symbol);
    // Five radio buttons carry ids 0 to 4, so a stored type outside that range is pulled to the
    // nearer end: 7 selects 4, and -2 selects 0.
    optMMType->button(std::clamp<int>(bands_.MinMaxType, 0, 4))->setChecked(true);
    // The toggled handler is connected only further down, so the identical box and the disabled
    // minimum frame are set here by hand to agree with each other.
    chkIdentical->setChecked(true);
    frameMin->setEnabled(false);
    // While loading_ is set, DrawBand returns at once and DrawSymbol skips the example, so nothing
    // is drawn from half-filled boxes. The two draws after this line produce the first band and
    // example pictures.
    loading_ = false;
    DrawBand();
    DrawExample();

    connect(cmdColorButton, &QPushButton::clicked, this, &frmLineFormat::cmdColor);
    connect(picColor, &QWidget::customContextMenuRequested, this, &frmLineFormat::cmdColor);
    connect(spnThicknessUp, &QToolButton::clicked, this, [this] { SpinThickness(true); });
    connect(spnThicknessDown, &QToolButton::clicked, this, [this] { SpinThickness(false); });
    connect(spnPatternUp, &QToolButton::clicked, this, [this] { SpinPattern(true); });
    connect(spnPatternDown, &QToolButton::clicked, this, [this] { SpinPattern(false); });
    // activated is emitted only for a user's choice, not for the SelectSymbol calls above.
    connect(cboSymbol[0], &QComboBox::activated, this, &frmLineFormat::SymbolChosen);
    connect(cboSymbol[1], &QComboBox::activated, this, &frmLineFormat::DrawBand);
    connect(cboSymbol[2], &QComboBox::activated, this, &frmLineFormat::DrawBand);
    for (int i = 0; i < 3; ++i) {
        connect(spnSizeUp[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { SpinSize(i, true); });
        connect(spnSizeDown[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { SpinSize(i, false); });
        connect(cmdSymbolColorButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdSymbolColor(i); });
        connect(cmdSetToLineButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { SetSymbolToLineColour(i); });
        txtSize[static_cast<size_t>(i)]->installEventFilter(this);
    }
    connect(cmdLine[0], &QPushButton::clicked, this, [this] { cmdBandLine(false); });
    connect(cmdLine[1], &QPushButton::clicked, this, [this] { cmdBandLine(true); });
    connect(optMMType, &QButtonGroup::idClicked, this, [this] { DrawBand(); });
    connect(chkIdentical, &QCheckBox::toggled, this, [this](bool on) { frameMin->setEnabled(!on); });
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The band picture is redrawn whenever the Min/Max tab is shown, so it picks up main-line
        // changes made on the first tab.
        if (index == 1) DrawBand();
    });
    txtThickness->installEventFilter(this);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmLineFormat::cmdOK);
}

std::optional<SeriesStyle> frmLineFormat::Edit(const SeriesStyle& style, SeriesBands& bands,
                                               DialogServices& services, QWidget* parent) {
    return EditModally<frmLineFormat>(style, bands, services, parent);
}

SeriesBands& frmLineFormat::ProgramBands() {
    // This is one function-local static, built on the first call and shared by every caller for
    // the rest of the program.
    static SeriesBands bands;
    return bands;
}

SeriesStyle& frmLineFormat::Styled(int which) {
    // Index 0 gives the main style, 1 the minimum band style, and any other value the maximum band
    // style.
    return which == 0 ? style_ : which == 1 ? bands_.MinLineStyle : bands_.MaxLineStyle;
}

void frmLineFormat::DrawPattern() {
    chart_.SetPlotDevice(pattern_, false);
    const double w = pattern_.WidthIn(), h = pattern_.HeightIn();
    chart_.SetPlotScale(pattern_, 0, h, w, 0);
    LineStyle sample;
    // A hairline thickness makes the sample show only the dash pattern, whatever the series
    // thickness is.
    sample.LineThickness = 0.001f;
    sample.LinePattern = style_.MainLine.LinePattern;
    chart_.SetLineStyle(sample);
    // The pattern number is written at the left end of the sample line, which then runs from 10%
    // to 90% of the width at mid-height.
    chart_.PlotText(0.1 * w, h / 2, std::to_string(style_.MainLine.LinePattern), 8, chart_.DefaultFont, 0,
                    false, false, 8);
    chart_.PlotTo(0.1 * w, h / 2, 3);
    chart_.PlotTo(0.9 * w, h / 2, 2);
    chart_.ReleasePicture();
    picPattern->setPixmap(QPixmap::fromImage(pattern_.Image()));
}

void frmLineFormat::DrawExample() {
    chart_.DrawSeriesSample(example_, style_);
    chart_.ReleasePicture();
    picExample->setPixmap(QPixmap::fromImage(example_.Image()));
}

void frmLineFormat::DrawSymbol() {
    chart_.SetPlotDevice(symbol_, false);
    const double w = symbol_.WidthIn(), h = symbol_.HeightIn();
    // The scale puts the origin at the centre of the picture, where the symbol is drawn.
    chart_.SetPlotScale(symbol_, -w / 2, h / 2, w / 2, -h / 2);
    const int kind = cboSymbol[0]->currentIndex();
    SeriesStyle preview;
    preview.MainLine.LineThickness = 0.01f;
    preview.MainSymbol.SymLineThickness = 0;
    preview.MainSymbol.Symbol = static_cast<int16_t>(std::max(kind, 0));
    // The symbol is sized at three quarters of the picture's width in inches, so it stays inside
    // the preview.
    preview.MainSymbol.SymSize = static_cast<float>(0.75 * w);
    chart_.SetLineStyle(preview.MainLine);
    // With no selection (index -1) the preview stays blank and style_'s symbol is not overwritten.
    if (kind >= 0) chart_.DrawSymbolStyle(0, 0, preview, 1);
    chart_.ReleasePicture();
    picSymbol->setPixmap(QPixmap::fromImage(symbol_.Image()));
    // Choosing a symbol writes it into style_ here, so drawing the preview is also how a combo
    // choice reaches the stored style.
    if (kind >= 0) style_.MainSymbol.Symbol = static_cast<int16_t>(kind);
    if (!loading_) DrawExample();
}

void frmLineFormat::DrawBand() {
    if (loading_) return;
    for (int which = 1; which <= 2; ++which) {
        // Reads the minimum and maximum combos and size boxes into their styles. Text that does
        // not parse stores 0, and a parsed size is clamped to 0 through kMaxSymbolSize, so a
        // negative size also stores 0.
        SeriesStyle& s = Styled(which);
        const int kind = cboSymbol[static_cast<size_t>(which)]->currentIndex();
        if (kind >= 0) s.MainSymbol.Symbol = static_cast<int16_t>(kind);
        double size = 0;
        s.MainSymbol.SymSize =
            General_Utilities::ParseValue(txtSize[static_cast<size_t>(which)]->text().toStdString(), size)
                ? static_cast<float>(std::clamp(size, 0.0, double{kMaxSymbolSize}))
                : 0.0f;
    }
    if (chkIdentical->isChecked()) {
        // With identical styles, the whole maximum style, line and symbol alike, is copied over
        // the minimum one. Anything set only for the minimum is therefore replaced.
        bands_.MinLineStyle = bands_.MaxLineStyle;
        // The disabled minimum frame shows what it now holds.
        SelectSymbol(cboSymbol[1], bands_.MinLineStyle.MainSymbol.Symbol);
        txtSize[1]->setText(txtSize[2]->text());
    }

    chart_.SetPlotDevice(band_, false);
    const double w = band_.WidthIn(), h = band_.HeightIn();
    chart_.SetPlotScale(band_, 0, h, w, 0);
    const auto line = [&](SeriesStyle& s, double x0, double y0, double x1, double y1) {
        chart_.SetLineStyle(s.MainLine);
        chart_.PlotTo(x0, y0, 3);
        // A zero-thickness line skips the second plot call, so only its symbols appear.
        if (s.MainLine.LineThickness != 0) chart_.PlotTo(x1, y1, 2);
    };
    line(style_, 0.1 * w, h / 2, 0.9 * w, h / 2);
    chart_.DrawSymbolStyle(w / 2, h / 2, style_, 1);
    const int mode = optMMType->checkedId();
    double labelY = 0.2 * h;
    // Mode 1 draws the bands as a vertical bar through the centre: the minimum runs toward 10% and
    // the maximum toward 90% of the height, each ending in its symbol. The n label then moves to
    // 10%.
    if (mode == 1) {
        line(bands_.MinLineStyle, w / 2, h / 2 - 0.1, w / 2, 0.1 * h);
        chart_.DrawSymbolStyle(w / 2, 0.1 * h, bands_.MinLineStyle, 1);
        line(bands_.MaxLineStyle, w / 2, h / 2 + 0.1, w / 2, 0.9 * h);
        chart_.DrawSymbolStyle(w / 2, 0.9 * h, bands_.MaxLineStyle, 1);
        labelY = 0.1 * h;
    } else {
        chart_.DrawSymbolStyle(w / 2, h / 2, style_, 1);
        const auto bound = [&](SeriesStyle& s, double y) {
            chart_.DrawSymbolStyle(0.1 * w, y, s, 1);
            line(s, 0.1 * w, y, 0.9 * w, y);
            chart_.DrawSymbolStyle(0.9 * w, y, s, 1);
        };
        // Modes 2 to 4 draw horizontal bound lines with a symbol at each end. The minimum sits at
        // 20% of the height for modes 2 and 3, and the maximum at 80% for modes 2 and 4. Mode 0
        // adds no bounds.
        if (mode == 2 || mode == 3) bound(bands_.MinLineStyle, 0.2 * h);
        if (mode == 2 || mode == 4) bound(bands_.MaxLineStyle, 0.8 * h);
    }
    if (chkLabelN->isChecked()) {
        // The sample count label is always black, offset from the line's left end by amounts
        // scaled from the main symbol size.
        chart_.SetPenProperty(General_Utilities::ColorBlack, "C");
        chart_.PlotText(0.1 * w + 0.6 * style_.MainSymbol.SymSize, labelY + style_.MainSymbol.SymSize, "10",
                        12, chart_.DefaultFont, 0, false, false, 1);
    }
    chart_.ReleasePicture();
    picBand->setPixmap(QPixmap::fromImage(band_.Image()));
}

void frmLineFormat::cmdColor() {
    // Reached from the C button and from a right-click on the swatch. The colour goes into style_
    // and the swatch together, so the two stay equal.
    if (const std::optional<QColor> c = services_.PickColour(this, picColor->Colour())) {
        style_.MainLine.LineColor = FromQt(*c);
        picColor->SetColour(*c);
        DrawExample();
    }
}

void frmLineFormat::SpinThickness(bool up) {
    spnThicknessUp->setEnabled(false);
    spnThicknessDown->setEnabled(false);
    // The spin rule starts from whatever text is in the box, and the result is parsed back with
    // Val into the line thickness. Both arrows stay disabled until the example is redrawn.
    txtThickness->setText(
        QString::fromStdString(SeriesThicknessSpin(txtThickness->text().toStdString(), up)));
    style_.MainLine.LineThickness =
        static_cast<float>(General_Utilities::Val(txtThickness->text().toStdString()));
    DrawExample();
    spnThicknessUp->setEnabled(true);
    spnThicknessDown->setEnabled(true);
}

void frmLineFormat::SpinPattern(bool up) {
    spnPatternUp->setEnabled(false);
    spnPatternDown->setEnabled(false);
    // PatternSpin gives the neighbouring pattern number. Both the pattern sample and the example
    // show the pattern, so both are redrawn.
    style_.MainLine.LinePattern = PatternSpin(style_.MainLine.LinePattern, up);
    DrawPattern();
    DrawExample();
    spnPatternUp->setEnabled(true);
    spnPatternDown->setEnabled(true);
}

void frmLineFormat::SymbolChosen() {
    DrawSymbol();
}

void frmLineFormat::SpinSize(int which, bool up) {
    QLineEdit* box = txtSize[static_cast<size_t>(which)];
    // Index 0 stores the main size directly and redraws the example. Band sizes are not stored
    // here, because DrawBand reads them back from their boxes.
    box->setText(QString::fromStdString(DialogRules::SymbolSizeSpin(box->text().toStdString(), up)));
    if (which == 0) {
        style_.MainSymbol.SymSize = static_cast<float>(General_Utilities::Val(box->text().toStdString()));
        DrawExample();
    } else {
        DrawBand();
    }
}

void frmLineFormat::cmdSymbolColor(int which) {
    SeriesStyle& s = Styled(which);
    if (const std::optional<QColor> c = services_.PickColour(this, ToQColor(s.MainSymbol.SymColor))) {
        s.MainSymbol.SymColor = FromQt(*c);
        if (which == 0)
            DrawExample();
        else
            DrawBand();
    }
}

void frmLineFormat::SetSymbolToLineColour(int which) {
    SeriesStyle& s = Styled(which);
    // The main symbol takes the swatch colour, which cmdColor keeps equal to the main line colour.
    // A band symbol takes its own band line's colour.
    s.MainSymbol.SymColor = which == 0 ? FromQt(picColor->Colour()) : s.MainLine.LineColor;
    if (which == 0)
        DrawExample();
    else
        DrawBand();
}

void frmLineFormat::cmdBandLine(bool maximum) {
    SeriesStyle& s = maximum ? bands_.MaxLineStyle : bands_.MinLineStyle;
    // The chosen band's line is edited in the line-properties dialog. A cancel leaves both the
    // line and the band picture unchanged.
    if (const std::optional<LineStyle> line = frmLineProp::Edit(s.MainLine, services_, this)) {
        s.MainLine = *line;
        DrawBand();
    }
}

bool frmLineFormat::CheckThickness() {
    // TypedThickness refuses text that is not a thickness up to kMaxSeriesThickness. On refusal
    // the message names the field, and focus is queued back to the box so it returns once the
    // current event is done.
    const std::optional<float> t = TypedThickness(txtThickness->text().toStdString(), kMaxSeriesThickness);
    if (!t) {
        services_.Message(this,
                          QString::fromStdString(NamingField(kBadThickness, "Line Thickness (inches)")));
        QTimer::singleShot(0, txtThickness, [box = txtThickness] { box->setFocus(); });
        return false;
    }
    style_.MainLine.LineThickness = *t;
    return true;
}

bool frmLineFormat::CheckSize(int which) {
    QLineEdit* box = txtSize[static_cast<size_t>(which)];
    // On success only the main size is stored here. Band sizes reach their styles through
    // DrawBand.
    const std::optional<float> size = SymbolSizeValue(box->text().toStdString());
    if (!size) {
        services_.Message(this, QString::fromStdString(
                                    NamingField(kBadSymbolSize, which == 0 ? "Size (inches):" : "Size:")));
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return false;
    }
    if (which == 0) style_.MainSymbol.SymSize = *size;
    return true;
}

bool frmLineFormat::eventFilter(QObject* watched, QEvent* event) {
    for (int which = 0; which < 3; ++which) {
        if (watched != txtSize[static_cast<size_t>(which)]) continue;
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtSize[static_cast<size_t>(which)], &QLineEdit::selectAll);
        // Enter is consumed whether or not the size is valid, so it goes no further in the dialog.
        // A valid size redraws the example for index 0 and the band picture otherwise.
        if (IsEnterKey(event)) {
            if (CheckSize(which)) which == 0 ? DrawExample() : DrawBand();
            return true;
        }
    }
    if (watched == txtThickness) {
        if (event->type() == QEvent::FocusOut) {
            // Leaving the thickness box checks it only when ChecksOnLeaving, given the OK and
            // Cancel buttons, says so. The focus change itself is never stopped.
            if (ChecksOnLeaving(*this, cmdOKButton, cmdCancelButton)) CheckThickness();
        } else if (IsEnterKey(event)) {
            if (CheckThickness()) DrawExample();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLineFormat::cmdOK() {
    // Every box's raw text is handed over, so AcceptSeriesFormat checks all values, including
    // those already drawn live. A returned message refuses OK and keeps the dialog open.
    SeriesFormatBoxes boxes;
    boxes.txtSkip = txtSkip->text().toStdString();
    boxes.txtSize = txtSize[0]->text().toStdString();
    boxes.txtThickness = txtThickness->text().toStdString();
    boxes.txtMinSize = txtSize[1]->text().toStdString();
    boxes.txtMaxSize = txtSize[2]->text().toStdString();
    boxes.MinMaxType = optMMType->checkedId();
    boxes.LabelN = chkLabelN->isChecked();
    if (const std::optional<std::string> refused = AcceptSeriesFormat(boxes, style_, bands_)) {
        services_.Message(this, QString::fromStdString(*refused));
        return;
    }
    accept();
}
