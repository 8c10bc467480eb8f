/*
 * Builds the modal dialog that asks how many segments or layers should replace a selected range,
 * and with which interpolation style. It reads and fills a caller's MergeRequest. The constructor
 * shows the request's range, its number of items and its total, clears its count, and wires OK to
 * a check of the typed number. A value above 0 and not above kMaxCount is rounded and written back
 * with the style code, then the dialog is accepted. An event filter on the number box refuses keys
 * that type anything but a digit.
 */
#include "frmMergeDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BthHost.h"
#include "Utilities.h"

namespace {

// The largest count OK accepts; a bigger value is refused with a message.
constexpr int32_t kMaxCount = 32767;

// The value labels are right-aligned at a minimum width of 90, so their figures line up down the
// column.
QLabel* Value(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

// A value that is not negative gets a leading space where a minus sign would be, so positive and
// negative totals align.
QString General(float v) {
    return QString::fromStdString((v < 0 ? "" : " ") + Utilities::ShortestText(v));
}

}  // namespace

MergeCountDialog::MergeCountDialog(BthHost& host, MergeRequest& request, QWidget* parent)
    : QDialog(parent), host_(host), request_(request) {
    const bool layers = request.layers;
    const QString item = layers ? "Layer" : "Segment";
    setObjectName(layers ? "frmMergeLayers" : "frmMergeSegments");
    setWindowTitle(layers ? "Merge/Split Layers" : "Merge/Split Segments");
    // A fixed-size dialog with only a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The count is cleared before anything else, so Cancel, Escape or the close button leave it 0.
    request_.count = 0;

    auto* values = new QGridLayout;
    int row = 0;
    // Each call puts a caption and its value label on the next grid row and stores the label in
    // the member passed.
    const auto add = [&](const QString& caption, QLabel*& label, const QString& text) {
        values->addWidget(new QLabel(caption, this), row, 0);
        label = Value(text, this);
        values->addWidget(label, row++, 1);
    };
    // Only the layer dialog has the water body row; for segments lblWaterBody stays null.
    if (layers) add("Water body:", lblWaterBody, QString::number(request.waterBody));
    add("Starting  " + item + ":", lblStart, QString::number(request.start));
    add("End " + item + ": ", lblEnd, QString::number(request.end));
    // The current number counts both ends of the range: start 3 and end 7 give 5.
    add("Current Number of " + item + "s: ", lblNumber, QString::number(request.end - request.start + 1));
    add(layers ? "Total Height:" : "Total DLX:", lblTotal, General(request.total));

    auto* into = new QHBoxLayout;
    into->addWidget(new QLabel("Merge/Split into ", this));
    txtNumber = new QLineEdit(this);
    txtNumber->setObjectName(layers ? "txtNumOfLayer" : "txtNumOfSeg");
    txtNumber->setAlignment(Qt::AlignRight);
    txtNumber->setMaximumWidth(80);
    // The dialog filters the box's keys itself, in eventFilter.
    txtNumber->installEventFilter(this);
    into->addWidget(txtNumber);
    into->addWidget(new QLabel(layers ? "layers" : "segments", this));
    into->addStretch();

    auto* style = new QGroupBox("Interpolation Style", this);
    auto* styles = new QVBoxLayout(style);
    optAverage = new QRadioButton("Average", style);
    optLinear = new QRadioButton("Linear", style);
    optPiecewiseLinear = new QRadioButton("Piecewise Linear", style);
    for (QRadioButton* option : {optAverage, optLinear, optPiecewiseLinear}) styles->addWidget(option);
    // Piecewise linear is checked from the start, so one style is always chosen.
    optPiecewiseLinear->setChecked(true);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdHelp = new QPushButton("&Help", this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(values);
    left->addLayout(into);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(style);
    top->addLayout(buttons);
    setLayout(top);

    connect(cmdOK, &QPushButton::clicked, this, &MergeCountDialog::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The editor names no help file: Help opens nothing.
    txtNumber->setFocus();
}

void MergeCountDialog::OK() {
    // Cleared again, so an entry that is refused below leaves no count from an earlier try.
    request_.count = 0;
    const double value = Utilities::Val(txtNumber->text().toStdString());
    const QString what = request_.layers ? "layers" : "segments";
    // A value that is too large keeps its text so it can be corrected; one that is not above 0
    // clears the box.
    if (value > kMaxCount) {
        host_.Tell(this, "At most " + QString::number(kMaxCount) + " " + what + " can replace the range.",
                   BthHost::Icon::Critical);
        return;
    }
    // Written as not greater than 0, so a NaN from the conversion is refused as well.
    if (!(value > 0)) {
        host_.Tell(this, "Please specify the number of " + what + " to split/merge!",
                   BthHost::Icon::Critical);
        txtNumber->clear();
        return;
    }
    // Style codes are 1 Average, 2 Linear, 3 Piecewise Linear; 3 is also what remains when neither
    // of the others is checked.
    request_.style = optAverage->isChecked() ? 1 : optLinear->isChecked() ? 2 : 3;
    // The count is the rounded value, set only once every check has passed.
    request_.count = static_cast<int32_t>(Utilities::RoundHalfEven(value));
    accept();
}

bool MergeCountDialog::eventFilter(QObject* watched, QEvent* event) {
    // Keys pass when they produce no text (arrows, modifiers) or are Backspace, Escape, Return or
    // Enter or a single digit. Any other key beeps and is swallowed, so letters, signs and points
    // never reach the box.
    if (watched == txtNumber && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool passes = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape ||
                            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || text.isEmpty() ||
                            (text.size() == 1 && text.at(0).isDigit());
        if (!passes) {
            QApplication::beep();
            return true;
        }
    }
    // Every other event goes on as usual.
    return QDialog::eventFilter(watched, event);
}
