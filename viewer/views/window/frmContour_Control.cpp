/*
 * A modal dialog that edits a ContourSettings record on four tabs: contour limits and legend,
 * formatting, smoothing, and the pool boundary lines. Edit loads a copy into working_, runs the
 * dialog and returns result_, which only Ok fills. Style edits go straight into working_ through
 * the optional service callbacks, and their buttons are disabled when a callback is absent. Check
 * boxes and text boxes are read only at Ok, where ApplyBoxes returns either the new settings or a
 * refusal that names one box. A box is also checked alone when the focus leaves it, deferred to
 * CheckLeftBox, and a change to smoothing sets smoothChange_, which makes Ok call Regrid.
 */
#include "frmContour_Control.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "LineSample.h"

using namespace Contour_Module;

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Std(const QString& text) {
    return text.toStdString();
}

QLineEdit* NumberBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(110);
    return box;
}

// Created without a parent; the layout it is added to gives it one.
QCheckBox* Check(const char* caption, const char* name) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(const char* caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // With auto-default off, a focused button does not become the default, so Enter stays with OK.
    button->setAutoDefault(false);
    return button;
}

// A row of a form: a caption and its widget.
void Row(QGridLayout* grid, int row, const char* caption, QWidget* widget) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(widget, row, 1);
}

}  // namespace

// The hints ask for a title bar without the close and system-menu buttons.
frmContour_Control::frmContour_Control(Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setWindowTitle("Contour Control");
    setObjectName("frmContour_Control");
    // Without a Tell service, messages go to a warning box, titled with the application name when
    // no title is given.
    if (!services_.Tell)
        services_.Tell = [](QWidget* p, const QString& title, const QString& text) {
            QMessageBox::warning(p, title.isEmpty() ? QApplication::applicationName() : title, text);
        };

    // The tab builders create the boxes and buttons, so the validators, filters and connections
    // below must come after them.
    tabs = new QTabWidget(this);
    tabs->addTab(BuildLimits(), "Limits");
    tabs->addTab(BuildFormatting(), "Formating");
    tabs->addTab(BuildSmoothing(), "Smoothing");
    tabs->addTab(BuildPool(), "Pool");
    connect(tabs, &QTabWidget::currentChanged, this, &frmContour_Control::TabChosen);

    cmdOK = Button("OK", "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Button("Cancel", "cmdCancel");
    connect(cmdOK, &QPushButton::clicked, this, &frmContour_Control::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmContour_Control::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabs);
    outer->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The contour boxes and the label spacing take digits, "-" and "." only.
    const auto* number = new QRegularExpressionValidator(QRegularExpression("[-0-9.]*"), this);
    // Sectors, power and the grid boxes get no validator; only the focus-out and Ok checks judge
    // their text.
    for (QLineEdit* box : {txtMaxContour, txtMinContour, txtMajor, txtMinor, txtLabelSpacing})
        box->setValidator(number);
    // All nine boxes are filtered here: focus in fills and selects, and focus out schedules the
    // check.
    for (QLineEdit* box : {txtMaxContour, txtMinContour, txtMajor, txtMinor, txtLabelSpacing, txtSectors,
                           txtPower, txtXGrid, txtYGrid})
        box->installEventFilter(this);
    // textEdited fires only when the user types, so Load's setText calls never mark a smoothing
    // change.
    for (QLineEdit* box : {txtSectors, txtPower, txtXGrid, txtYGrid})
        connect(box, &QLineEdit::textEdited, this, [this] { smoothChange_ = true; });
    connect(chkUseSmoothing, &QCheckBox::clicked, this, [this] { smoothChange_ = true; });
    // Reverse Colors is usable only while Flood Fill is checked. Load sets the first state itself,
    // because toggled does not fire when the state does not change.
    connect(chkFloodFill, &QCheckBox::toggled, chkReverseColors, &QWidget::setEnabled);

    // A button whose service is absent stays disabled, so the handlers below never call an empty
    // callback.
    cmdTextProperties->setEnabled(static_cast<bool>(services_.EditText));
    cmdPostTextProperties->setEnabled(static_cast<bool>(services_.EditText));
    cmdSymbolProperties->setEnabled(static_cast<bool>(services_.EditSymbol));
    for (QPushButton* button : cmdLineProperties) button->setEnabled(static_cast<bool>(services_.EditLine));
    connect(cmdTextProperties, &QPushButton::clicked, this, [this] {
        // Edits a copy that carries the current maximum contour text as its caption. The style is
        // stored, and the samples repainted, only when the service returns one.
        TextStyle style = working_.LabelText;
        style.Caption = Std(txtMaxContour->text());
        if (const auto edited = services_.EditText(this, style)) {
            working_.LabelText = *edited;
            ShowLabelSamples();
        }
    });
    connect(cmdPostTextProperties, &QPushButton::clicked, this, [this] {
        TextStyle style = working_.PointPost.Label;
        style.Caption = Std(txtMaxContour->text());
        if (const auto edited = services_.EditText(this, style)) working_.PointPost.Label = *edited;
    });
    // The symbol service edits on its own; nothing is stored in working_ here.
    connect(cmdSymbolProperties, &QPushButton::clicked, this, [this] { services_.EditSymbol(this); });
    for (int i = 0; i < 4; ++i)
        connect(cmdLineProperties[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { EditLineStyle(i); });
}

QWidget* frmContour_Control::BuildLimits() {
    auto* page = new QWidget;
    auto* data = new QGroupBox("From the Data ");
    auto* dataGrid = new QGridLayout(data);
    const auto valueLabel = [](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setStyleSheet("QLabel { color: #00ff00; background-color: black; padding: 2px; }");
        label->setMinimumWidth(100);
        return label;
    };
    lblZMin = valueLabel("lblZMin");
    lblZMax = valueLabel("lblZMax");
    Row(dataGrid, 0, "Minimum Z Value", lblZMin);
    Row(dataGrid, 1, "Maximum Z Value", lblZMax);

    auto* levels = new QGroupBox("Contour Levels ");
    auto* levelGrid = new QGridLayout(levels);
    txtMaxContour = NumberBox(page, "txtMaxContour");
    txtMinContour = NumberBox(page, "txtMinContour");
    txtMajor = NumberBox(page, "txtMajor");
    txtMinor = NumberBox(page, "txtMinor");
    Row(levelGrid, 0, "Maximum Contour:", txtMaxContour);
    Row(levelGrid, 1, "Minimum Contour:", txtMinContour);
    Row(levelGrid, 2, "Major Interval:", txtMajor);
    Row(levelGrid, 3, "Minor Interval:", txtMinor);
    chkClipRange = Check("Clip Range", "chkClipRange");
    levelGrid->addWidget(chkClipRange, 4, 0, 1, 2);

    auto* legend = new QGroupBox("Contour Legend");
    auto* legendLayout = new QVBoxLayout(legend);
    chkShowLegend = Check("Show Legend", "chkShowLegend");
    chkLabelMinor = Check("Label with Minor Interval", "chkLabelMinor");
    auto* precision = new QGroupBox("Precision");
    auto* precisionLayout = new QHBoxLayout(precision);
    optFloat = new QRadioButton("Float");
    optFloat->setObjectName("optFloat");
    optFixed = new QRadioButton("Fixed");
    optFixed->setObjectName("optFixed");
    spnPrec = new QSpinBox;
    spnPrec->setObjectName("spnPrec");
    // Starts at 2; Load later sets the stored precision.
    spnPrec->setRange(0, kMaxLegendPrecision);
    spnPrec->setValue(2);
    precisionLayout->addWidget(optFloat);
    precisionLayout->addWidget(optFixed);
    precisionLayout->addWidget(new QLabel("Prec:"));
    precisionLayout->addWidget(spnPrec);
    legendLayout->addWidget(chkShowLegend);
    legendLayout->addWidget(chkLabelMinor);
    legendLayout->addWidget(precision);

    auto* grid = new QGridLayout(page);
    grid->addWidget(data, 0, 0);
    grid->addWidget(legend, 1, 0);
    // The levels group spans both rows of the right column.
    grid->addWidget(levels, 0, 1, 2, 1);
    return page;
}

QWidget* frmContour_Control::BuildFormatting() {
    auto* page = new QWidget;
    auto* labels = new QGroupBox("Labels ");
    auto* labelGrid = new QGridLayout(labels);
    chkShowLabels = Check("Show Labels", "chkShowLabels");
    txtLabelSpacing = NumberBox(page, "txtLabelSpacing");
    cmdTextProperties = Button("Text Properties", "cmdTextProperties");
    lblFontSize = new QLabel;
    lblFontSize->setObjectName("lblFontSize");
    lblFontName = new QLabel;
    lblFontName->setObjectName("lblFontName");
    for (QLabel* l : {lblFontSize, lblFontName}) l->setAutoFillBackground(true);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(new QLabel("Label Spacing"));
    spacing->addWidget(txtLabelSpacing);
    spacing->addWidget(new QLabel("inches"));
    spacing->addStretch();
    // The name sample stands directly right of the size sample.
    auto* samples = new QHBoxLayout;
    samples->setSpacing(0);
    samples->addWidget(lblFontSize);
    samples->addWidget(lblFontName);
    samples->addStretch();
    labelGrid->addWidget(chkShowLabels, 0, 0);
    labelGrid->addLayout(spacing, 1, 0);
    labelGrid->addWidget(cmdTextProperties, 2, 0, Qt::AlignLeft);
    labelGrid->addLayout(samples, 3, 0);

    auto* lines = new QGroupBox("Lines ");
    auto* lineGrid = new QGridLayout(lines);
    chkShowLines = Check("Show Lines", "chkShowLines");
    chkContourColor = Check("Contour Color", "chkContourColor");
    lineGrid->addWidget(chkShowLines, 0, 0);
    lineGrid->addWidget(chkContourColor, 0, 1);
    const char* captions[] = {"Labeled Contour Lines", "Unlabeled Contour Lines"};
    for (int i = 0; i < 4; ++i) {
        // All four line samples and buttons are made here. This tab places the first two;
        // BuildPool places the pool and bottom ones, so it must run after this.
        picLine[static_cast<size_t>(i)] = new LineSample;
        picLine[static_cast<size_t>(i)]->setObjectName(QString("picLine%1").arg(i));
        // The name is a temporary byte array; Button copies it into the object name before the
        // temporary ends.
        cmdLineProperties[static_cast<size_t>(i)] =
            Button("Line Properties", QString("cmdLineProperties%1").arg(i).toLatin1().constData());
    }
    for (int i = 0; i < 2; ++i) {
        lineGrid->addWidget(new QLabel(captions[i]), 1 + i, 0);
        lineGrid->addWidget(picLine[static_cast<size_t>(i)], 1 + i, 1);
        lineGrid->addWidget(cmdLineProperties[static_cast<size_t>(i)], 1 + i, 2);
    }

    auto* points = new QGroupBox("Data Points ");
    auto* pointGrid = new QGridLayout(points);
    chkPostSymbols = Check("Post Symbols", "chkPostSymbols");
    cmdSymbolProperties = Button("Symbol Properties", "cmdSymbolProperties");
    chkShowValues = Check("Show Values", "chkShowValues");
    cmdPostTextProperties = Button("Text Properties", "cmdPostTextProperties");
    pointGrid->addWidget(chkPostSymbols, 0, 0);
    pointGrid->addWidget(cmdSymbolProperties, 0, 1);
    pointGrid->addWidget(chkShowValues, 1, 0);
    pointGrid->addWidget(cmdPostTextProperties, 1, 1);

    auto* fill = new QGroupBox("Contour Color Fill Options");
    auto* fillLayout = new QVBoxLayout(fill);
    chkFloodFill = Check("Flood Fill", "chkFloodFill");
    chkReverseColors = Check("Reverse Colors", "chkReverseColors");
    fillLayout->addWidget(chkFloodFill);
    fillLayout->addWidget(chkReverseColors);

    auto* grid = new QGridLayout(page);
    grid->addWidget(labels, 0, 0);
    grid->addWidget(lines, 0, 1);
    grid->addWidget(points, 1, 0);
    grid->addWidget(fill, 1, 1);
    return page;
}

QWidget* frmContour_Control::BuildSmoothing() {
    auto* page = new QWidget;
    auto* smoothing = new QGroupBox("Contour Smoothing");
    auto* grid = new QGridLayout(smoothing);
    chkUseSmoothing = Check("Use Smoothing", "chkUseSmoothing");
    txtSectors = NumberBox(page, "txtSectors");
    txtPower = NumberBox(page, "txtPower");
    grid->addWidget(chkUseSmoothing, 0, 0, 1, 2);
    Row(grid, 1, "Number of Sectors:", txtSectors);
    Row(grid, 2, "Inverse Power:", txtPower);
    auto* points = new QGroupBox("Number of Grid Points");
    auto* pointGrid = new QGridLayout(points);
    txtXGrid = NumberBox(page, "txtXGrid");
    txtYGrid = NumberBox(page, "txtYGrid");
    Row(pointGrid, 0, "X: ", txtXGrid);
    Row(pointGrid, 1, "Y: ", txtYGrid);
    grid->addWidget(points, 3, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    pointGrid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(smoothing);
    layout->addStretch();
    return page;
}

QWidget* frmContour_Control::BuildPool() {
    auto* page = new QWidget;
    auto* boundary = new QGroupBox("Boundary Lines ");
    auto* grid = new QGridLayout(boundary);
    const char* captions[] = {"Pool Elevation", "Reservoir Bottom"};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(captions[i]), i, 0);
        // Indexes 2 and 3 are the pool and bottom lines, as WorkingLine maps them.
        grid->addWidget(picLine[static_cast<size_t>(2 + i)], i, 1);
        grid->addWidget(cmdLineProperties[static_cast<size_t>(2 + i)], i, 2);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boundary);
    layout->addStretch();
    return page;
}

std::optional<ContourSettings> frmContour_Control::Edit(const ContourSettings& settings, float zMin,
                                                        float zMax) {
    // Load, then a modal run. result_ holds a value only when Ok accepted.
    Load(settings, zMin, zMax);
    exec();
    return result_;
}

void frmContour_Control::Load(const ContourSettings& settings, float zMin, float zMax) {
    working_ = settings;
    result_.reset();
    // Drops any focus-out check left pending from an earlier run.
    leftBox_ = nullptr;
    lblZMin->setText(Text(RangeText(zMin)));
    lblZMax->setText(Text(RangeText(zMax)));
    std::vector<std::string> loadErrors;
    // BoxesFor turns the settings into the nine box texts and collects load errors. The errors are
    // told only after every control is filled.
    const ContourBoxes boxes = BoxesFor(settings, loadErrors);
    txtMinContour->setText(Text(boxes.MinContour));
    txtMaxContour->setText(Text(boxes.MaxContour));
    txtMajor->setText(Text(boxes.MajorInterval));
    txtMinor->setText(Text(boxes.MinorInterval));
    txtLabelSpacing->setText(Text(boxes.LabelSpacing));
    ShowLabelSamples();
    chkContourColor->setChecked(settings.ColorLines);
    // The samples show the working styles, which the line buttons later change.
    for (int i = 0; i < 4; ++i) picLine[static_cast<size_t>(i)]->SetStyle(WorkingLine(i));
    chkPostSymbols->setChecked(settings.PointPost.ShowSymbols);
    chkShowValues->setChecked(settings.PointPost.ShowLabels);
    // An option the record cannot hold shows as "Float", which OK then stores.
    (settings.LegendPrecisionOpt == 1 ? optFixed : optFloat)->setChecked(true);
    chkShowLegend->setChecked(settings.ShowLegend);
    chkLabelMinor->setChecked(settings.LabelMinor);
    chkClipRange->setChecked(settings.ClipRange);
    spnPrec->setValue(settings.LegendPrecision);
    chkShowLines->setChecked(settings.ShowLines);
    chkFloodFill->setChecked(settings.FillContours);
    // Set outright, because toggled does not fire when the check state is already the loaded one.
    chkReverseColors->setEnabled(settings.FillContours);
    chkShowLabels->setChecked(settings.ShowLabels);
    chkReverseColors->setChecked(settings.ReverseColors);
    chkUseSmoothing->setChecked(settings.UseSmoothing);
    txtSectors->setText(Text(boxes.Sectors));
    txtPower->setText(Text(boxes.Power));
    txtXGrid->setText(Text(boxes.XGrid));
    txtYGrid->setText(Text(boxes.YGrid));
    // Cleared after the boxes are filled, so a flag from an earlier run does not carry over.
    smoothChange_ = false;
    tabs->setCurrentIndex(0);
    for (const std::string& error : loadErrors) services_.Tell(this, {}, Text(error));
}

void frmContour_Control::ShowLabelSamples() {
    const TextStyle& style = working_.LabelText;
    QFont font(Text(style.TextFont));
    // A size of zero or less is shown at 8 points.
    font.setPointSizeF(style.TextSize > 0 ? style.TextSize : 8);
    font.setBold(style.TextBold);
    font.setItalic(style.TextItalic);
    // The size sample gets the text's back colour; the name sample keeps the dialog's own window
    // colour.
    const auto paint = [&](QLabel* label, bool back) {
        label->setFont(font);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, ToQColor(style.TextColor));
        p.setColor(QPalette::Window,
                   back ? ToQColor(style.TextBackColor) : palette().color(QPalette::Window));
        label->setPalette(p);
    };
    paint(lblFontSize, true);
    paint(lblFontName, false);
    // The size with a leading blank when not negative, then " pt ".
    const QString size = QString::fromStdString(General_Utilities::ToText(style.TextSize));
    // When the size's text is 10, the sample reads " 10 pt ".
    lblFontSize->setText((style.TextSize >= 0 ? " " : "") + size + " pt ");
    lblFontName->setText(Text(style.TextFont));
}

// Indexes 0 to 3 map to the major, minor, pool and bottom lines, matching picLine and
// cmdLineProperties; any other index falls to the bottom line.
LineStyle& frmContour_Control::WorkingLine(int index) {
    switch (index) {
        case 0:
            return working_.MajorLine;
        case 1:
            return working_.MinorLine;
        case 2:
            return working_.PoolLine;
        default:
            return working_.BottomLine;
    }
}

void frmContour_Control::EditLineStyle(int index) {
    // The line service gets the working style; only a style it returns is stored and shown.
    if (const auto edited = services_.EditLine(this, WorkingLine(index))) {
        WorkingLine(index) = *edited;
        picLine[static_cast<size_t>(index)]->SetStyle(*edited);
    }
}

// The order must match the ContourBoxes fields: min, max, major, minor, spacing, sectors, power,
// then the x and y grids.
ContourBoxes frmContour_Control::Boxes() const {
    return {Std(txtMinContour->text()), Std(txtMaxContour->text()),   Std(txtMajor->text()),
            Std(txtMinor->text()),      Std(txtLabelSpacing->text()), Std(txtSectors->text()),
            Std(txtPower->text()),      Std(txtXGrid->text()),        Std(txtYGrid->text())};
}

// The inverse of BoxOf; any value not listed falls to the y grid box.
QLineEdit* frmContour_Control::BoxWidget(ContourBox box) const {
    switch (box) {
        case ContourBox::MinContour:
            return txtMinContour;
        case ContourBox::MaxContour:
            return txtMaxContour;
        case ContourBox::MajorInterval:
            return txtMajor;
        case ContourBox::MinorInterval:
            return txtMinor;
        case ContourBox::LabelSpacing:
            return txtLabelSpacing;
        case ContourBox::Sectors:
            return txtSectors;
        case ContourBox::Power:
            return txtPower;
        case ContourBox::XGrid:
            return txtXGrid;
        default:
            return txtYGrid;
    }
}

// Empty for any object that is not one of the nine boxes, so eventFilter passes other objects
// straight on.
std::optional<ContourBox> frmContour_Control::BoxOf(QObject* widget) const {
    for (const ContourBox box : {ContourBox::MinContour, ContourBox::MaxContour, ContourBox::MajorInterval,
                                 ContourBox::MinorInterval, ContourBox::LabelSpacing, ContourBox::Sectors,
                                 ContourBox::Power, ContourBox::XGrid, ContourBox::YGrid})
        if (BoxWidget(box) == widget) return box;
    return std::nullopt;
}

// The message, then the box in front with its text selected.
void frmContour_Control::Refuse(const ContourRefusal& refusal) {
    services_.Tell(this, Text(refusal.Title), Text(refusal.Message));
    QLineEdit* box = BoxWidget(refusal.Box);
    // Walks up from the box to the widget that is a tab page and shows that tab, so a refusal on a
    // hidden tab brings it forward.
    for (QWidget* w = box; w; w = w->parentWidget())
        if (const int page = tabs->indexOf(w); page >= 0) tabs->setCurrentIndex(page);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void frmContour_Control::Ok() {
    leftBox_ = nullptr;  // OK checks every box again
    // Starts from working_, so the styles edited meanwhile are kept; the check boxes then
    // overwrite their own fields.
    ContourSettings edited = working_;
    edited.ShowLegend = chkShowLegend->isChecked();
    edited.LabelMinor = chkLabelMinor->isChecked();
    edited.ClipRange = chkClipRange->isChecked();
    // Float is stored as 0 and Fixed as 1.
    edited.LegendPrecisionOpt = optFloat->isChecked() ? 0 : 1;
    edited.LegendPrecision = static_cast<int16_t>(spnPrec->value());
    edited.ShowLines = chkShowLines->isChecked();
    edited.PointPost.ShowSymbols = chkPostSymbols->isChecked();
    edited.PointPost.ShowLabels = chkShowValues->isChecked();
    edited.UseSmoothing = chkUseSmoothing->isChecked();
    edited.ColorLines = chkContourColor->isChecked();
    edited.FillContours = chkFloodFill->isChecked();
    edited.ShowLabels = chkShowLabels->isChecked();
    edited.ReverseColors = chkReverseColors->isChecked();
    // ApplyBoxes yields either the new settings or a refusal naming one box. A refusal keeps the
    // dialog open with that box in front.
    auto applied = ApplyBoxes(std::move(edited), Boxes());
    if (const auto* refusal = std::get_if<ContourRefusal>(&applied)) {
        Refuse(*refusal);
        return;
    }
    result_ = std::get<ContourSettings>(std::move(applied));
    // Regrid runs when a smoothing box was typed in, the smoothing check box was clicked, or the
    // smoothing choice differs from the loaded one. It also needs a Regrid service.
    if ((smoothChange_ || result_->UseSmoothing != working_.UseSmoothing) && services_.Regrid) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        services_.Regrid(*result_);
        QApplication::restoreOverrideCursor();
    }
    accept();
}

void frmContour_Control::Cancel() {
    // A pending focus-out check is dropped, so a bad box does not complain after Cancel.
    leftBox_ = nullptr;
    result_.reset();
    reject();
}

void frmContour_Control::TabChosen(int index) {
    // When a tab is chosen while the dialog is visible, its first control takes the focus. On the
    // Pool tab that is the pool elevation line button.
    QWidget* first[] = {txtMinContour, chkShowLabels, chkUseSmoothing, cmdLineProperties[2]};
    if (index >= 0 && index < 4 && isVisible()) first[index]->setFocus(Qt::TabFocusReason);
}

// A box left with a bad entry says so once the focus has gone, unless the focus went to Cancel or
// OK has checked everything meanwhile.
void frmContour_Control::CheckLeftBox() {
    // The box is taken and cleared at once, so each scheduled check runs at most once; Ok and
    // Cancel clear it first.
    QLineEdit* box = leftBox_;
    leftBox_ = nullptr;
    if (!box || !isVisible()) return;
    const auto which = BoxOf(box);
    if (!which) return;
    // CheckLeavingBox judges the one box against all nine texts; a refusal brings its box back in
    // front.
    if (const auto refusal = CheckLeavingBox(*which, Boxes())) Refuse(*refusal);
}

bool frmContour_Control::eventFilter(QObject* watched, QEvent* event) {
    const auto which = BoxOf(watched);
    if (!which) return QDialog::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // When FillOnEnter returns a text for this box, given all nine texts, that text replaces
        // the box's text.
        if (const auto filled = FillOnEnter(*which, Boxes())) box->setText(Text(*filled));
        // After the click that brought the focus, which would place the cursor instead.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only focus moved by Tab, Backtab, a click or a shortcut counts; focus lost to another
        // window or a popup checks nothing.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        // QApplication::focusWidget already names the widget that gets the focus, so leaving for
        // Cancel skips the check.
        if (moved && QApplication::focusWidget() != cmdCancel) {
            leftBox_ = box;
            // The check waits for the focus change to finish, so its message box does not
            // interrupt it.
            QTimer::singleShot(0, this, &frmContour_Control::CheckLeftBox);
        }
    }
    return QDialog::eventFilter(watched, event);
}
