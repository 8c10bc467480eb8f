/*
 * Edits a copy of one date axis through three tabs, working with a `DateAxisForm` opened from that
 * axis rather than with the axis itself. `Pull` copies the widgets into `form_`, a
 * `DateAxisDialog` rule changes the form, and `Push` writes it back. Box exits, scrolling and "Set
 * Ticks Based on Min/Max" all go through that round trip. The text and line buttons open their own
 * dialogs, which change `axis_` directly and redraw its samples. OK and "Set Default" run
 * `Accept`, which checks the form with `AcceptDateAxis`; on a refusal it shows the message and
 * puts focus on the refused box.
 */
#include "frmAxisDateOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "AxisDialogRules.h"
#include "DialogParts.h"
#include "Formatting.h"
#include "LineStyleDialogs.h"
#include "frmText_Options.h"

using namespace DateAxisDialog;
using General_Utilities::CombineDate;
using General_Utilities::SplitDate;

namespace {

// Builds the day serial from the calendar parts down to the second, so any milliseconds in `t` are
// dropped.
double SerialOf(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    return CombineDate(d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second());
}

// Turns a day serial back into a date and time through `SplitDate`; this is how the picker gets
// its starting value.
QDateTime DateTimeOf(double serial) {
    const General_Utilities::DateParts p = SplitDate(serial);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

// The date-and-time picker behind "Select": a calendar and a time; nothing when cancelled.
std::optional<double> PickDateTime(QWidget* parent, double start) {
    // Only OK is connected to `accept`, so Cancel or closing the window returns nothing and the
    // box keeps its text.
    QDialog dialog(parent);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QDateTimeEdit(DateTimeOf(start), &dialog);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("d-MMM-yyyy HH:mm");
    layout->addWidget(edit);
    const OkCancel buttons = MakeOkCancel(dialog, true);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(buttons.row);
    MakeFixedDialog(dialog, "Select Date and Time");
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return SerialOf(edit->dateTime());
}

}  // namespace

// The clock used when the constructor is given no `now`; a supplied function replaces it for the
// label sample and the date rules.
double frmAxisDateOptions::Now() {
    return SerialOf(QDateTime::currentDateTime());
}

frmAxisDateOptions::frmAxisDateOptions(const DateAxis& axis, PlotDefaults& defaults,
                                       const std::string& defaultFont, DialogServices& services,
                                       QWidget* parent, std::function<double()> now)
    : QDialog(parent),
      axis_(axis),
      defaults_(defaults),
      defaultFont_(defaultFont),
      services_(services),
      now_(now ? std::move(now) : std::function<double()>(&frmAxisDateOptions::Now)) {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    // Stores the sample and its button at index `which` (0 major grid, 1 minor grid, 2 axis line),
    // the same index that `LineOf`, `DrawLine` and `cmdLineProps` take. The sample size comes from
    // `lineSamples_`.
    const auto lineRow = [&](QWidget* frame, QGridLayout* grid, int row, int which, const char* caption) {
        const SampleRow r = AddSampleRow(grid, frame, row, caption, "Properties", lineSamples_.Size());
        picLine[static_cast<size_t>(which)] = r.picture;
        cmdLinePropsButton[static_cast<size_t>(which)] = r.button;
    };

    // ---- Title & Axis
    auto* titleTab = new QWidget;
    auto* titleLayout = new QGridLayout(titleTab);
    auto* title = new QGroupBox("Axis Title", titleTab);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->addWidget(new QLabel("Text:", title));
    txtCaption = new QLineEdit(title);
    txtCaption->setMinimumWidth(240);
    titleRow->addWidget(txtCaption, 1);
    // Slot 2 is the button beside the title text. Slots 0 and 1 are made in the Formatting loop
    // below, and all three must exist before the connect loop dereferences them.
    cmdTextPropertiesButton[2] = new QPushButton("Properties", title);
    titleRow->addWidget(cmdTextPropertiesButton[2]);
    titleLayout->addWidget(title, 0, 0, 1, 2);
    auto* bounds = new QGroupBox("Bounds ", titleTab);
    auto* boundsGrid = new QGridLayout(bounds);
    chkAuto = new QCheckBox("Use Auto", bounds);
    boundsGrid->addWidget(chkAuto, 0, 0, 1, 3);
    // `select` is the index into `cmdSelectButton`: 0 for the minimum and 1 for the maximum,
    // matching `cmdSelect(false)` and `cmdSelect(true)`. The scroll runs from -kScrollRange to
    // kScrollRange, and each page step moves it 30.
    const auto dateRow = [&](int row, const char* caption, QLineEdit*& box, QScrollBar*& scroll, int select) {
        boundsGrid->addWidget(new QLabel(caption, bounds), row, 0);
        box = new QLineEdit(bounds);
        box->setMinimumWidth(160);
        boundsGrid->addWidget(box, row, 1);
        scroll = new QScrollBar(Qt::Horizontal, bounds);
        scroll->setRange(-kScrollRange, kScrollRange);
        scroll->setPageStep(30);
        scroll->setMinimumWidth(80);
        boundsGrid->addWidget(scroll, row, 2);
        cmdSelectButton[static_cast<size_t>(select)] = new QPushButton("Select", bounds);
        boundsGrid->addWidget(cmdSelectButton[static_cast<size_t>(select)], row, 3);
    };
    dateRow(1, "Minimum", txtDateMin, MinDateScroll, 0);
    dateRow(2, "Maximum", txtDateMax, MaxDateScroll, 1);
    titleLayout->addWidget(bounds, 1, 0, 1, 2);
    auto* grids = new QGroupBox("Grid Line Options", titleTab);
    auto* gridsGrid = new QGridLayout(grids);
    chkShowGrid = new QCheckBox("Show", grids);
    gridsGrid->addWidget(chkShowGrid, 0, 0);
    lineRow(grids, gridsGrid, 1, 0, "Major");
    lineRow(grids, gridsGrid, 2, 1, "Minor");
    titleLayout->addWidget(grids, 2, 0);
    auto* axisLine = new QGroupBox("Axis Line Format", titleTab);
    auto* axisLineGrid = new QGridLayout(axisLine);
    // The axis line row has no caption of its own; the group box titles it.
    lineRow(axisLine, axisLineGrid, 0, 2, nullptr);
    titleLayout->addWidget(axisLine, 2, 1);
    tabs->addTab(titleTab, "Title && Axis");

    // ---- Tick Marks
    auto* tickTab = new QWidget;
    auto* tickLayout = new QGridLayout(tickTab);
    auto* major = new QGroupBox("Major Ticks ", tickTab);
    auto* majorColumn = new QVBoxLayout(major);
    // The button ids 0 to 4 follow the order of `units` and are the values held in
    // `form_.tickOption`.
    optTick = new QButtonGroup(this);
    const char* units[5] = {"Hour", "Day", "Week", "Month", "Year"};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(units[i], major);
        optTick->addButton(option, i);
        majorColumn->addWidget(option);
    }
    tickLayout->addWidget(major, 0, 0, 3, 1);
    tickLayout->addWidget(new QLabel("Format", tickTab), 0, 1);
    FormatList = new QComboBox(tickTab);
    // The items are added in `kLabelFormats` order, so the combo index indexes `kLabelFormats`
    // directly in `FormatChosen`.
    for (const std::string_view f : kLabelFormats) FormatList->addItem(QText(f));
    tickLayout->addWidget(FormatList, 0, 2);
    tickLayout->addWidget(new QLabel("Label Every:", tickTab), 1, 1);
    txtFreq = new QLineEdit(tickTab);
    txtFreq->setMaximumWidth(50);
    tickLayout->addWidget(txtFreq, 1, 2);
    auto* minor = new QGroupBox("Minor Ticks ", tickTab);
    auto* minorColumn = new QVBoxLayout(minor);
    const char* minorNames[6] = {"Every Minute", "Every Hour",        "Every Day",
                                 "Every Week",   "At Month Boundary", "At Year Boundary"};
    // Box `i` corresponds to `form_.minorTicks[i]` in `Pull` and `Push`.
    for (int i = 0; i < 6; ++i) {
        chkMinorTick[static_cast<size_t>(i)] = new QCheckBox(minorNames[i], minor);
        minorColumn->addWidget(chkMinorTick[static_cast<size_t>(i)]);
    }
    tickLayout->addWidget(minor, 2, 1, 1, 2);
    cmdAutoButton = new QPushButton("Set Ticks Based on Min/Max", tickTab);
    tickLayout->addWidget(cmdAutoButton, 3, 0, 1, 3);
    tabs->addTab(tickTab, "Tick Marks");

    // ---- Formatting
    auto* formatTab = new QWidget;
    auto* formatLayout = new QVBoxLayout(formatTab);
    const char* frames[2] = {"Title Format", "Axis Labeling Format"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(frames[i], formatTab);
        auto* grid = new QGridLayout(frame);
        ExampleLabel[static_cast<size_t>(i)] = new QLabel(frame);
        ExampleLabel[static_cast<size_t>(i)]->setMinimumSize(260, 36);
        grid->addWidget(ExampleLabel[static_cast<size_t>(i)], 0, 0, 1, 3);
        FontSizeLabel[static_cast<size_t>(i)] = new QLabel(frame);
        FontNameLabel[static_cast<size_t>(i)] = new QLabel(frame);
        grid->addWidget(FontSizeLabel[static_cast<size_t>(i)], 1, 0);
        grid->addWidget(FontNameLabel[static_cast<size_t>(i)], 1, 1);
        cmdTextPropertiesButton[static_cast<size_t>(i)] = new QPushButton("Properties", frame);
        grid->addWidget(cmdTextPropertiesButton[static_cast<size_t>(i)], 1, 2);
        formatLayout->addWidget(frame);
    }
    tabs->addTab(formatTab, "Formatting");

    auto* buttons = new QHBoxLayout;
    cmdSetDefaultButton = new QPushButton("Set Default", this);
    buttons->addWidget(cmdSetDefaultButton);
    const OkCancel okCancel = MakeOkCancel(*this, false, true);
    cmdOKButton = okCancel.ok;
    cmdCancelButton = okCancel.cancel;
    buttons->addLayout(okCancel.row);
    layout->addLayout(buttons);
    MakeFixedDialog(*this, "Date Axis Control");

    // The form is filled and the samples drawn before any signal is connected, so setting the
    // initial widget values calls none of the slots.
    form_ = OpenDateAxis(axis_);
    Push();
    for (int i = 0; i < 2; ++i) ShowFontSample(i);
    for (int i = 0; i < 3; ++i) DrawLine(i);
    FormatChosen();

    connect(chkAuto, &QCheckBox::clicked, this, &frmAxisDateOptions::AutoClicked);
    connect(MinDateScroll, &QScrollBar::valueChanged, this, [this](int v) { Scrolled(false, v); });
    connect(MaxDateScroll, &QScrollBar::valueChanged, this, [this](int v) { Scrolled(true, v); });
    connect(cmdSelectButton[0], &QPushButton::clicked, this, [this] { cmdSelect(false); });
    connect(cmdSelectButton[1], &QPushButton::clicked, this, [this] { cmdSelect(true); });
    connect(cmdAutoButton, &QPushButton::clicked, this, &frmAxisDateOptions::cmdAuto);
    // `activated` fires only for a choice made by the user. A `setCurrentIndex` inside `Push` does
    // not update the sample, which is why `cmdAuto` calls `FormatChosen` itself.
    connect(FormatList, &QComboBox::activated, this, &frmAxisDateOptions::FormatChosen);
    for (int i = 0; i < 3; ++i) {
        connect(cmdTextPropertiesButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdTextProperties(i); });
        connect(cmdLinePropsButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdLineProps(i); });
    }
    connect(cmdSetDefaultButton, &QPushButton::clicked, this, &frmAxisDateOptions::cmdSetDefault);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmAxisDateOptions::cmdOK);
    // All three boxes select their text on focus. Only the two date boxes also run the date rule
    // when they are left or Enter is pressed.
    for (QLineEdit* box : {txtDateMin, txtDateMax, txtCaption}) box->installEventFilter(this);
}

std::optional<DateAxis> frmAxisDateOptions::Edit(const DateAxis& axis, PlotDefaults& defaults,
                                                 const std::string& defaultFont, DialogServices& services,
                                                 QWidget* parent) {
    return EditModally<frmAxisDateOptions>(axis, defaults, defaultFont, services, parent);
}

// Scroll positions are not read here; `Scrolled` passes the new position to the rule instead. With
// no radio checked, `checkedId` gives -1.
void frmAxisDateOptions::Pull() {
    form_.txtCaption = txtCaption->text().toStdString();
    form_.chkAuto = chkAuto->isChecked();
    form_.txtDateMin = txtDateMin->text().toStdString();
    form_.txtDateMax = txtDateMax->text().toStdString();
    form_.chkShowGrid = chkShowGrid->isChecked();
    form_.tickOption = optTick->checkedId();
    form_.formatIndex = FormatList->currentIndex();
    form_.txtFreq = txtFreq->text().toStdString();
    for (size_t i = 0; i < 6; ++i) form_.minorTicks[i] = chkMinorTick[i]->isChecked();
}

// Writes the form back into the widgets.
void frmAxisDateOptions::Push() {
    txtCaption->setText(QText(form_.txtCaption));
    chkAuto->setChecked(form_.chkAuto);
    txtDateMin->setText(QText(form_.txtDateMin));
    txtDateMax->setText(QText(form_.txtDateMax));
    {
        // The scroll signals are blocked while the positions are set. Otherwise each `setValue`
        // would call `Scrolled`, which would run `Pull`, the rule and `Push` again inside this
        // call.
        const QSignalBlocker a(MinDateScroll), b(MaxDateScroll);
        MinDateScroll->setValue(form_.minScroll);
        MaxDateScroll->setValue(form_.maxScroll);
    }
    chkShowGrid->setChecked(form_.chkShowGrid);
    // A negative option means no tick unit. An exclusive group will not uncheck its checked
    // button, so exclusivity is switched off just long enough to clear it.
    if (form_.tickOption >= 0) {
        optTick->button(form_.tickOption)->setChecked(true);
    } else if (QAbstractButton* checked = optTick->checkedButton()) {
        optTick->setExclusive(false);
        checked->setChecked(false);
        optTick->setExclusive(true);
    }
    FormatList->setCurrentIndex(form_.formatIndex);
    txtFreq->setText(QText(form_.txtFreq));
    for (size_t i = 0; i < 6; ++i) chkMinorTick[i]->setChecked(form_.minorTicks[i]);
    // `setChecked` does not emit `clicked`, so the enabled state of the bound controls is applied
    // here by hand.
    AutoClicked();
}

// While "Use Auto" is checked, both date boxes, their scroll bars and their Select buttons are
// disabled.
void frmAxisDateOptions::AutoClicked() {
    const bool on = !chkAuto->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDateMin, txtDateMax, MinDateScroll, MaxDateScroll,
                                                      cmdSelectButton[0], cmdSelectButton[1]})
        w->setEnabled(on);
}

// Runs the rule on the whole form, given the edited axis and the present moment. The present
// moment supplies the year for a typed month.
void frmAxisDateOptions::DateBoxLeft(bool maxBox) {
    Pull();
    DateAxisDialog::DateBoxLeft(form_, maxBox, axis_, now_());
    Push();
}

void frmAxisDateOptions::Scrolled(bool maxBox, int position) {
    Pull();
    ScrollDate(form_, maxBox, position);
    Push();
}

// When the box text does not parse, `ParseDateTime` gives 0 and the picker starts at the present
// moment instead. The picked date is only written into the box; it is checked when the box is left
// or when OK is pressed.
void frmAxisDateOptions::cmdSelect(bool maxBox) {
    QLineEdit* box = maxBox ? txtDateMax : txtDateMin;
    double start = General_Utilities::ParseDateTime(box->text().toStdString());
    if (start == 0) start = now_();
    if (const std::optional<double> picked = PickDateTime(this, start))
        box->setText(QText(GeneralDate(*picked)));
}

// Sets the tick fields from the current bounds and axis, then refreshes the label sample, which
// `Push` does not do.
void frmAxisDateOptions::cmdAuto() {
    Pull();
    SetTicksFromBounds(form_, axis_);
    Push();
    FormatChosen();
}

// The index is -1 when nothing is selected; the sample then keeps its old text.
void frmAxisDateOptions::FormatChosen() {
    const int index = FormatList->currentIndex();
    if (index < 0) return;
    ExampleLabel[1]->setText(QText(LabelSample(now_(), kLabelFormats[static_cast<size_t>(index)])));
}

// Shows the title (0) or label (1) style. An empty font name falls back to `defaultFont_`, a size
// of 0 or less draws at 10 pt, and a negative colour draws black. The size label shows the size
// rounded half to even, so 10.5 shows as 10 and 11.5 as 12. The name label shows the style's own
// name even when that name is empty.
void frmAxisDateOptions::ShowFontSample(int which) {
    const TextStyle& style = which == 0 ? axis_.Title : axis_.Label;
    QLabel* sample = ExampleLabel[static_cast<size_t>(which)];
    QFont font(QText(style.TextFont.empty() ? defaultFont_ : style.TextFont));
    const double rounded = General_Utilities::RoundHalfEven(style.TextSize);
    font.setPointSizeF(style.TextSize > 0 ? style.TextSize : 10);
    font.setBold(style.TextBold);
    font.setItalic(style.TextItalic);
    sample->setFont(font);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText,
                     style.TextColor >= 0 ? ToQColor(style.TextColor) : QColor(Qt::black));
    sample->setPalette(palette);
    // Only the title sample takes its text from the style; the label sample's text is the format
    // sample written by `FormatChosen`.
    if (which == 0) sample->setText(QText(style.Caption));
    FontSizeLabel[static_cast<size_t>(which)]->setText(" " + QString::number(rounded) + " pt  ");
    FontNameLabel[static_cast<size_t>(which)]->setText(QText(style.TextFont));
}

// Returns a reference into `axis_`, so a line dialog's result lands in the axis being edited.
// Index 2 is the main line; 0 and 1 index `Grid`.
LineStyle& frmAxisDateOptions::LineOf(int which) {
    return which == 2 ? axis_.MainLine : axis_.Grid[static_cast<size_t>(which)];
}

void frmAxisDateOptions::DrawLine(int which) {
    lineSamples_.Show(LineOf(which), picLine[static_cast<size_t>(which)]);
}

void frmAxisDateOptions::cmdTextProperties(int which) {
    // The button beside the title's text edits the title, as the title format's button does.
    const int style = which == 1 ? 1 : 0;
    // The caption given to the text dialog is the text shown in the sample, not the contents of
    // `txtCaption`. For labels this is the format sample.
    const std::string caption = ExampleLabel[static_cast<size_t>(style)]->text().toStdString();
    if (style == 0) {
        const std::optional<TextStyle> out = frmText_Options::Edit(
            AxisDialogs::TitleForTextDialog(axis_.Title, caption, false), defaultFont_, services_, this);
        if (!out) return;
        AxisDialogs::TakeTitleFromTextDialog(axis_.Title, *out, false);
    } else {
        TextStyle edit = axis_.Label;
        edit.Caption = caption;
        const std::optional<TextStyle> out = frmText_Options::Edit(edit, defaultFont_, services_, this);
        if (!out) return;
        axis_.Label = *out;
        FormatChosen();
    }
    ShowFontSample(style);
}

void frmAxisDateOptions::cmdLineProps(int which) {
    // After OK, `EditStyle` updates both the axis line and the plot defaults' remembered colours;
    // the sample is redrawn only then.
    if (frmOptions_PolyProp::EditStyle(LineOf(which), defaults_.LastColors, services_, this)) DrawLine(which);
}

// Returns true when the form is accepted. Otherwise it shows the message and switches to the tab
// holding the refused box (tab 1 for the frequency, tab 0 for the dates). There it focuses the box
// and selects its text; a refusal that names no box only shows the message.
bool frmAxisDateOptions::Accept() {
    Pull();
    const std::optional<DateRefusal> refused = AcceptDateAxis(form_, axis_);
    if (!refused) return true;
    services_.Message(this, QText(refused->message));
    QLineEdit* box = refused->box == DateRefusal::Box::Min         ? txtDateMin
                     : refused->box == DateRefusal::Box::Max       ? txtDateMax
                     : refused->box == DateRefusal::Box::Frequency ? txtFreq
                                                                   : nullptr;
    if (box) {
        tabs->setCurrentIndex(box == txtFreq ? 1 : 0);
        box->setFocus();
        box->selectAll();
    }
    return false;
}

// The result of `Accept` is ignored and the dialog stays open, so the defaults take `axis_`
// exactly as it stands after the attempt.
void frmAxisDateOptions::cmdSetDefault() {
    Accept();
    defaults_.DateAxisDefaults = axis_;
}

void frmAxisDateOptions::cmdOK() {
    if (Accept()) accept();
}

// Select-all is deferred with a zero timer so that it runs after the focus event has been fully
// handled. A focus change while the dialog is hidden does not run the date rule. Enter in a date
// box is consumed, so it goes no further than the box.
bool frmAxisDateOptions::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    const bool dateBox = box == txtDateMin || box == txtDateMax;
    if (dateBox && event->type() == QEvent::FocusOut && isVisible()) DateBoxLeft(box == txtDateMax);
    if (dateBox && IsEnterKey(event)) {
        DateBoxLeft(box == txtDateMax);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
