/*
 * Line and polygon style dialogs on a shared base: LineStyleDialog keeps the style being edited,
 * builds the thickness, colour and pattern controls, and draws the style into two pictures through
 * its own chart. frmLineProp edits one line style; frmOptions_PolyProp adds a line and a fill
 * palette of 16 swatches each, fill colour and transparency, and hands back two last colours.
 * Changes redraw the example; the thickness box is checked on Enter, on losing the focus and on
 * OK.
 */
#include "LineStyleDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "LineDialogRules.h"

using namespace LineDialogs;

namespace {

// Both pictures are sized in pixels at this resolution, so the example's 288 by 48 pixels are 3 by
// 0.5 inches and the pattern's 144 by 24 are 1.5 by 0.25 inches.
constexpr double kDpi = 96;

}  // namespace

LineStyleDialog::LineStyleDialog(const LineStyle& style, DialogServices& services, QWidget* parent)
    : QDialog(parent),
      style_(style),
      services_(services),
      example_(QSize(288, 48), kDpi, kDpi),
      pattern_(QSize(144, 24), kDpi, kDpi) {
    OpenLineStyle(style_);
}

void LineStyleDialog::BuildLineControls(QWidget* frame, QGridLayout* grid) {
    grid->addWidget(new QLabel("Thickness", frame), 0, 0);
    // The box starts from the style's thickness as LineThicknessText writes it; the arrows and
    // checks below work on this text.
    txtThickness = new QLineEdit(QString::fromStdString(LineThicknessText(style_.LineThickness)), frame);
    txtThickness->setMaximumWidth(70);
    grid->addWidget(txtThickness, 0, 1);
    const SpinArrows thickness = MakeSpinArrows(frame);
    spnThicknessUp = thickness.up;
    spnThicknessDown = thickness.down;
    grid->addLayout(thickness.layout, 0, 2);
    grid->addWidget(new QLabel("Inches", frame), 0, 3);
    cmdColorButton = new QPushButton("Color", frame);
    grid->addWidget(cmdColorButton, 0, 4);
    auto* patterns = new QGroupBox("Style ", frame);
    auto* row = new QHBoxLayout(patterns);
    picPattern = FramedPicture(patterns, pattern_.Image().size());
    row->addWidget(picPattern);
    const SpinArrows pattern = MakeSpinArrows(patterns);
    spnPatternUp = pattern.up;
    spnPatternDown = pattern.down;
    row->addLayout(pattern.layout);
    grid->addWidget(patterns, 1, 0, 1, 5);

    connect(spnThicknessUp, &QToolButton::clicked, this, [this] { SpinThickness(true); });
    connect(spnThicknessDown, &QToolButton::clicked, this, [this] { SpinThickness(false); });
    connect(spnPatternUp, &QToolButton::clicked, this, [this] { SpinPattern(true); });
    connect(spnPatternDown, &QToolButton::clicked, this, [this] { SpinPattern(false); });
    txtThickness->installEventFilter(this);
}

void LineStyleDialog::DrawPattern() {
    chart_.SetPlotDevice(pattern_, false);
    const double w = pattern_.WidthIn(), h = pattern_.HeightIn();
    // The plot range is the picture's own size in inches, so the coordinates below are in inches.
    chart_.SetPlotScale(pattern_, 0, h, w, 0);
    LineStyle sample;
    // The sample is black and very thin so that only the pattern differs from one step to the
    // next.
    sample.LineThickness = 0.001f;
    sample.LineColor = General_Utilities::ColorBlack;
    sample.LinePattern = style_.LinePattern;
    chart_.SetLineStyle(sample);
    // The pattern's number is written near the left end, at 8 points, where the line also starts.
    chart_.PlotText(0.1 * w, h / 2, std::to_string(style_.LinePattern), 8, chart_.DefaultFont, 0, false,
                    false, 8);
    chart_.PlotTo(0.1 * w, h / 2, 3);
    // In the 1.5-inch picture the line runs from 0.15 to 1.35 inches at a height of 0.125 inches.
    chart_.PlotTo(0.9 * w, h / 2, 2);
    chart_.ReleasePicture();
    picPattern->setPixmap(QPixmap::fromImage(pattern_.Image()));
}

void LineStyleDialog::DrawExample() {
    chart_.SetPlotDevice(example_, false);
    const double w = example_.WidthIn(), h = example_.HeightIn();
    chart_.SetPlotScale(example_, 0, h, w, 0);
    chart_.SetLineStyle(style_);
    chart_.PlotTo(0.1 * w, h / 2, 3);
    // A style for which DrawsLine is false gets only the first PlotTo call, with no second point.
    if (DrawsLine(style_)) chart_.PlotTo(0.9 * w, h / 2, 2);
    chart_.ReleasePicture();
    picExample->setPixmap(QPixmap::fromImage(example_.Image()));
}

void LineStyleDialog::SpinThickness(bool up) {
    // Both arrows are off while the text is stepped and the example redrawn, and on again
    // afterwards.
    spnThicknessUp->setEnabled(false);
    spnThicknessDown->setEnabled(false);
    txtThickness->setText(QString::fromStdString(LineThicknessSpin(txtThickness->text().toStdString(), up)));
    // The style's thickness is read back from the stepped text, so the box and the style agree.
    style_.LineThickness = static_cast<float>(General_Utilities::Val(txtThickness->text().toStdString()));
    DrawExample();
    spnThicknessUp->setEnabled(true);
    spnThicknessDown->setEnabled(true);
}

void LineStyleDialog::SpinPattern(bool up) {
    // Both pictures are redrawn, since both show the pattern.
    style_.LinePattern = PatternSpin(style_.LinePattern, up);
    DrawPattern();
    DrawExample();
}

bool LineStyleDialog::CheckThickness() {
    const std::optional<float> t = TypedThickness(txtThickness->text().toStdString(), kMaxLineThickness);
    if (!t) {
        services_.Message(this, QString::fromStdString(NamingField(kBadThickness, "Thickness")));
        // The focus is given back through a zero-delay timer, which runs once the current event,
        // such as a focus change, is done.
        QTimer::singleShot(0, txtThickness, [box = txtThickness] { box->setFocus(); });
        return false;
    }
    // Only a valid thickness reaches the style; a bad one leaves the previous value in place.
    style_.LineThickness = *t;
    return true;
}

bool LineStyleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtThickness) {
        if (event->type() == QEvent::FocusIn) {
            // Selecting all is deferred so that it runs after the box has handled gaining the
            // focus itself.
            QTimer::singleShot(0, txtThickness, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            if (ChecksOnLeaving(*this, cmdOKButton, cmdCancelButton)) CheckThickness();
        } else if (IsEnterKey(event)) {
            if (CheckThickness()) DrawExample();
            // Returning true stops Enter here, so only the check and the redraw follow from it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LineStyleDialog::cmdOK() {
    // A failed check or Store leaves the dialog open with the style as edited so far.
    if (!CheckThickness() || !Store()) return;
    accept();
}

// ---- frmLineProp ---------------------------------------------------------------------------------------

frmLineProp::frmLineProp(const LineStyle& style, DialogServices& services, QWidget* parent)
    : LineStyleDialog(style, services, parent) {
    auto* layout = new QVBoxLayout(this);
    picExample = FramedPicture(this, example_.Image().size());
    layout->addWidget(picExample, 0, Qt::AlignHCenter);
    auto* frame = new QWidget(this);
    BuildLineControls(frame, new QGridLayout(frame));
    layout->addWidget(frame);
    // OK is not the default button and Cancel stands left of it.
    const OkCancel buttons = MakeOkCancel(*this, false, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    // This comes after the layout is set so that the dialog's size is fixed to it.
    MakeFixedDialog(*this, "Line Properties");
    connect(cmdColorButton, &QPushButton::clicked, this, &frmLineProp::cmdColor);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmLineProp::cmdOK);
    // The pictures are drawn once all controls exist, since drawing sets the labels' pixmaps.
    DrawPattern();
    DrawExample();
}

std::optional<LineStyle> frmLineProp::Edit(const LineStyle& style, DialogServices& services,
                                           QWidget* parent) {
    return EditModally<frmLineProp>(style, services, parent);
}

void frmLineProp::cmdColor() {
    // A cancelled colour dialog changes nothing and draws nothing.
    if (const std::optional<QColor> c = services_.PickColour(this, ToQColor(style_.LineColor))) {
        style_.LineColor = FromQt(*c);
        DrawExample();
    }
}

// ---- frmOptions_PolyProp ---------------------------------------------------------------------------

frmOptions_PolyProp::frmOptions_PolyProp(const Values& values, DialogServices& services, QWidget* parent)
    : LineStyleDialog(values.style, services, parent), lastColors_(values.lastColors) {
    auto* layout = new QVBoxLayout(this);
    picExample = FramedPicture(this, example_.Image().size());
    layout->addWidget(picExample, 0, Qt::AlignHCenter);

    // Swatches first to first + 15 go into picColor: 0 to 15 for the line, 16 to 31 for the fill.
    // The first 15 of a row show kPaletteColours; the 16th shows the last colour, lastColors_[0]
    // for the line row and [1] for the fill row.
    const auto palette = [&](QWidget* frame, int first) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        for (int i = 0; i < 16; ++i) {
            auto* box = new ColourSwatch(frame);
            box->setMinimumSize(18, 18);
            box->setMaximumSize(18, 18);
            const bool last = i == 15;
            const Colour c =
                last ? lastColors_[first == 0 ? 0 : 1] : kPaletteColours[static_cast<size_t>(i)].colour;
            box->SetColour(ToQColor(c));
            box->setToolTip(QString::fromUtf8(last ? kLastColourName.data()
                                                   : kPaletteColours[static_cast<size_t>(i)].name.data()));
            picColor[static_cast<size_t>(first + i)] = box;
            // Each swatch passes its own index, which PaletteClicked turns into a line or fill
            // colour.
            connect(box, &QPushButton::clicked, this, [this, n = first + i] { PaletteClicked(n); });
            row->addWidget(box);
        }
        return row;
    };

    auto* lineFrame = new QGroupBox("Line Format", this);
    auto* lineGrid = new QGridLayout(lineFrame);
    BuildLineControls(lineFrame, lineGrid);
    lineGrid->addLayout(palette(lineFrame, 0), 2, 0, 1, 5);
    layout->addWidget(lineFrame);

    framePolygon = new QGroupBox("Polygon Color", this);
    auto* fill = new QVBoxLayout(framePolygon);
    auto* fillButtons = new QHBoxLayout;
    cmdTransparentButton = new QPushButton("Transparent", framePolygon);
    cmdFillColorButton = new QPushButton("Color", framePolygon);
    fillButtons->addWidget(cmdTransparentButton);
    fillButtons->addWidget(cmdFillColorButton);
    fillButtons->addStretch();
    fill->addLayout(fillButtons);
    fill->addLayout(palette(framePolygon, 16));
    layout->addWidget(framePolygon);

    const OkCancel buttons = MakeOkCancel(*this, false, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    // Any fill type other than kPolyline counts as a polygon: the fill frame shows and the caption
    // says so.
    const bool polygon = style_.FillType != kPolyline;
    framePolygon->setVisible(polygon);
    MakeFixedDialog(*this, polygon ? "Polygon Properties" : "PolyLine Properties");

    connect(cmdColorButton, &QPushButton::clicked, this, &frmOptions_PolyProp::cmdLineColor);
    connect(cmdFillColorButton, &QPushButton::clicked, this, &frmOptions_PolyProp::cmdFillColor);
    connect(cmdTransparentButton, &QPushButton::clicked, this, &frmOptions_PolyProp::cmdTransparent);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOptions_PolyProp::cmdOK);
    DrawPattern();
    DrawExample();
}

std::optional<frmOptions_PolyProp::Values> frmOptions_PolyProp::Edit(const Values& values,
                                                                     DialogServices& services,
                                                                     QWidget* parent) {
    return EditModally<frmOptions_PolyProp>(values, services, parent);
}

bool frmOptions_PolyProp::EditStyle(LineStyle& style, std::array<Colour, 2>& lastColors,
                                    DialogServices& services, QWidget* parent) {
    // The style and colours are written back only after OK; a cancel leaves both as they were.
    const std::optional<Values> out = Edit({style, lastColors}, services, parent);
    if (!out) return false;
    style = out->style;
    lastColors = out->lastColors;
    return true;
}

void frmOptions_PolyProp::PaletteClicked(int box) {
    if (box < 0 || box > 31) return;
    // The colour is read from the swatch itself, so boxes 15 and 31 give whatever last colour they
    // show.
    const Colour c = FromQt(picColor[static_cast<size_t>(box)]->Colour());
    if (box < 16) {
        style_.LineColor = c;
    } else {
        style_.FillColor = c;
        // Picking a fill swatch also makes the fill solid, even after Transparent.
        style_.FillType = kSolidFill;
    }
    DrawExample();
}

void frmOptions_PolyProp::cmdLineColor() {
    if (const std::optional<QColor> c = services_.PickColour(this, ToQColor(style_.LineColor))) {
        style_.LineColor = FromQt(*c);
        // Swatch 15 takes the chosen colour, making it the line's last colour; the example is
        // redrawn either way.
        picColor[15]->SetColour(*c);
    }
    DrawExample();
}

void frmOptions_PolyProp::cmdFillColor() {
    if (const std::optional<QColor> c = services_.PickColour(this, ToQColor(style_.FillColor))) {
        style_.FillColor = FromQt(*c);
        picColor[31]->SetColour(*c);
    }
    // Cancelling the colour dialog keeps the colour and still makes the fill solid.
    style_.FillType = kSolidFill;
    DrawExample();
}

void frmOptions_PolyProp::cmdTransparent() {
    style_.FillType = kTransparentFill;
    DrawExample();
}

void frmOptions_PolyProp::DrawExample() {
    // A thickness typed but not yet checked is used when it is valid; an invalid text keeps the
    // style's previous thickness.
    if (const std::optional<float> t = TypedThickness(txtThickness->text().toStdString(), kMaxLineThickness))
        style_.LineThickness = *t;
    // A polyline is drawn as the base's straight line; every other fill type as a rectangle.
    if (style_.FillType == kPolyline) {
        LineStyleDialog::DrawExample();
        return;
    }
    chart_.SetPlotDevice(example_, false);
    const double w = example_.WidthIn(), h = example_.HeightIn();
    chart_.SetPlotScale(example_, 0, h, w, 0);
    chart_.SetLineStyle(style_);
    // The corners run 10% to 90% across and 20% to 80% down; in the 3 by 0.5 inch example that is
    // 0.3 to 2.7 inches by 0.1 to 0.4 inches.
    const double xs[4] = {0.1 * w, 0.1 * w, 0.9 * w, 0.9 * w};
    const double ys[4] = {0.2 * h, 0.8 * h, 0.8 * h, 0.2 * h};
    chart_.DrawPolygon(xs, ys, style_.FillColor, style_.FillType, style_.LineColor);
    chart_.ReleasePicture();
    picExample->setPixmap(QPixmap::fromImage(example_.Image()));
}

bool frmOptions_PolyProp::Store() {
    // The last colours are what swatches 15 and 31 show at OK, whether or not they were used;
    // Store never refuses.
    lastColors_ = {FromQt(picColor[15]->Colour()), FromQt(picColor[31]->Colour())};
    return true;
}
