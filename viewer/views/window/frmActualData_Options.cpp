/*
 * Builds and runs the measured-data posting dialog. The constructor lays out the check boxes, the
 * two edit boxes and the location list, and fills them from a Values record. The Symbol and Text
 * Properties buttons edit a working copy of the post style. OK checks the precision box, gathers
 * every control and the working style into values_, and accepts. Location lines are tab-separated
 * text, which ShownLine turns into fixed columns for the fixed-pitch list and its heading.
 */
#include "frmActualData_Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "BoxChecks.h"
#include "DialogParts.h"
#include "Formatting.h"
#include "ViewServices.h"
#include "frmSymbol.h"
#include "frmText_Options.h"

namespace {

QCheckBox* Check(QWidget* parent, const char* caption, const char* name) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// With auto-default off, a button that takes focus does not become the one that Enter presses.
QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The precision box's whole number 0 to 10, rewritten into the box; the refusal's message otherwise.
std::optional<QString> CheckPrecision(QLineEdit& box) {
    // The text must pass IsNumeric first. RoundHalfEven then rounds it, and it is written back
    // before the range check, so the box shows the whole number either way: "2.5" becomes 2 and is
    // accepted, while "10.6" becomes 11, is shown and is refused.
    const std::string text = box.text().toStdString();
    if (!General_Utilities::IsNumeric(text)) return QString("Bad Precision value!  Re-Enter.");
    const double whole = General_Utilities::RoundHalfEven(General_Utilities::Val(text));
    box.setText(QString::number(whole, 'f', 0));
    if (whole < 0 || whole > 10) return QString("Bad Precision value!  Must be >=0 and <=10.");
    return std::nullopt;
}

}  // namespace

// Tab-separated fields: branch, segment, the date less baseDate, the station read as a number,
// then a blank and the date as yyyy-mm-dd hhnn.
std::string frmActualData_Options::LocationLine(const MeasuredProfile& p, double baseDate) {
    using General_Utilities::FormatToWidth;
    return FormatToWidth(p.branch, "3", false) + "\t" + FormatToWidth(p.segment, "7", false) + "\t" +
           FormatToWidth(p.date - baseDate, "7.2", false) + "\t" +
           FormatToWidth(General_Utilities::Val(p.station), "7.2", false) + "\t " +
           General_Utilities::FormatDate(p.date, "yyyy-mm-dd hhnn");
}

// Each tab becomes blanks up to the next multiple of 8 characters, always at least one: "12\tab"
// gives "12", six blanks, then "ab", and "12345678\t" adds eight blanks.
std::string frmActualData_Options::ShownLine(std::string_view tabbed) {
    std::string shown;
    for (const char c : tabbed) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        do shown += ' ';
        while (shown.size() % 8 != 0);
    }
    return shown;
}

std::vector<std::string> frmActualData_Options::LocationLines(const CompareData& data) {
    std::vector<std::string> lines;
    for (const MeasuredProfile& p : data.profiles) lines.push_back(LocationLine(p, data.baseDate));
    return lines;
}

frmActualData_Options::frmActualData_Options(const Values& values, const std::vector<std::string>& locations,
                                             const std::string& defaultFont, DialogServices& services,
                                             QWidget* parent)
    : QDialog(parent),
      values_(values),
      working_(values.MeasuredPostStyle),
      defaultFont_(defaultFont),
      services_(services) {
    setObjectName("frmActualData_Options");
    auto* root = new QVBoxLayout(this);

    auto* use = new QGridLayout;
    chkUse = Check(this, "Use Measured Data", "chkUse");
    txtTolerance = new QLineEdit(this);
    txtTolerance->setObjectName("txtTolerance");
    txtTolerance->setMaximumWidth(70);
    chkClip = Check(this, "Clip Profiles @ Grid Bottom", "chkClip");
    use->addWidget(chkUse, 0, 0, 1, 2);
    use->addWidget(new QLabel("Match Tolerance (Hrs):", this), 1, 0);
    use->addWidget(txtTolerance, 1, 1);
    use->addWidget(chkClip, 2, 0, 1, 2);
    root->addLayout(use);

    auto* posting = new QGridLayout;
    chkPostSymbols = Check(this, "Post Symbols", "chkPostSymbols");
    cmdSymbolButton = Button(this, "Symbol Properties", "cmdSymbol");
    chkShowValues = Check(this, "Show Values", "chkShowValues");
    cmdTextButton = Button(this, "Text Properties", "cmdText");
    posting->addWidget(chkPostSymbols, 0, 0);
    posting->addWidget(cmdSymbolButton, 0, 1);
    posting->addWidget(chkShowValues, 1, 0);
    posting->addWidget(cmdTextButton, 1, 1);
    root->addLayout(posting);

    auto* stats = new QGroupBox("Statistics Options", this);
    auto* s = new QGridLayout(stats);
    chkShow = Check(stats, "Show", "chkShow");
    s->addWidget(chkShow, 0, 0);
    const char* captions[] = {"Average Error", "Relative Error", "Standard Error", "Avg Abs Error"};
    const char* tips[] = {"AvgErr = Sum(Error) / nObs", "", "StdErr = Sqr(Sum(Error^2) / nObs)",
                          "AvgErr = Sum(ABS(Error)) / nObs"};
    // Boxes are named chkStats0, chkStats1 and so on, and a tooltip is set only where its tip is
    // non-empty, so Relative Error gets none.
    for (size_t i = 0; i < chkStats.size(); ++i) {
        chkStats[i] = Check(stats, captions[i], "");
        chkStats[i]->setObjectName(QString("chkStats%1").arg(i));
        if (*tips[i]) chkStats[i]->setToolTip(tips[i]);
        s->addWidget(chkStats[i], static_cast<int>(i) + 1, 0);
    }
    txtPrecision = new QLineEdit(stats);
    txtPrecision->setObjectName("txtPrecision");
    txtPrecision->setMaximumWidth(50);
    s->addWidget(new QLabel("Precision:", stats), 1, 1);
    s->addWidget(txtPrecision, 1, 2);
    root->addWidget(stats);

    root->addWidget(new QLabel("Location Summary", this));
    lblLocationHeads = new QLabel(QText(ShownLine(kLocationHeading)), this);
    lblLocationHeads->setFont(FixedPitchFont());
    lstLocations = new QListWidget(this);
    lstLocations->setObjectName("lstLocations");
    lstLocations->setFont(FixedPitchFont());
    lstLocations->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The titles start where the list's texts do: past its frame and the item's text margin.
    const int textLeft =
        lstLocations->frameWidth() + lstLocations->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    lblLocationHeads->setContentsMargins(textLeft, 0, 0, 0);
    root->addWidget(lblLocationHeads);
    root->addWidget(lstLocations);

    const OkCancel buttons = MakeOkCancel(*this, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    root->addLayout(buttons.row);

    // Check failures are reported through the services' message box. txtPrecision is checked by
    // CheckPrecision; txtTolerance is added without a check function of its own.
    checks_ = new BoxChecks(*this, cmdCancelButton, [this](const QString& text) { services_.Message(this, text); });
    checks_->Add(txtPrecision, CheckPrecision);
    checks_->Add(txtTolerance);
    connect(cmdSymbolButton, &QPushButton::clicked, this, &frmActualData_Options::cmdSymbol);
    connect(cmdTextButton, &QPushButton::clicked, this, &frmActualData_Options::cmdText);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmActualData_Options::cmdOK);

    chkUse->setChecked(values.bUseMeasured);
    txtTolerance->setText(QText(General_Utilities::ToText(values.CompareTolerance)));
    chkClip->setChecked(values.bClipBottom);
    chkPostSymbols->setChecked(values.MeasuredPostStyle.ShowSymbols);
    chkShowValues->setChecked(values.MeasuredPostStyle.ShowLabels);
    // The list is as wide as its widest line (the date and time at its end included) and its heading.
    const QFontMetrics metrics(lstLocations->font());
    int widest = metrics.horizontalAdvance(QText(ShownLine(kLocationHeading)));
    for (const std::string& line : locations) {
        const QString shown = QText(ShownLine(line));
        lstLocations->addItem(shown);
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    // The width adds both frame sides, 12 more pixels and room for a vertical scroll bar to the
    // widest line, and is never less than 420 pixels.
    lstLocations->setMinimumWidth(
        std::max(420, widest + 2 * lstLocations->frameWidth() + 12 +
                          lstLocations->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    chkShow->setChecked(values.bShowErrors);
    for (size_t i = 0; i < chkStats.size(); ++i) chkStats[i]->setChecked(values.ErrStats[i].Use);
    // One precision box serves every statistic: it shows the first statistic's precision, and OK
    // writes its value to all of them.
    txtPrecision->setText(QString::number(values.ErrStats[0].Precision));
    MakeFixedDialog(*this, "Measured Data Posting Options");
}

std::optional<frmActualData_Options::Values> frmActualData_Options::Edit(const Values& values,
                                                                         const std::vector<std::string>& locations,
                                                                         const std::string& defaultFont,
                                                                         DialogServices& services, QWidget* parent) {
    return EditModally<frmActualData_Options>(values, locations, defaultFont, services, parent);
}

void frmActualData_Options::cmdSymbol() {
    // The symbol dialog works on the working style only; Cancel there leaves the style as it was.
    if (const auto edited = frmSymbol::Edit(working_.Series.MainSymbol, services_, this))
        working_.Series.MainSymbol = *edited;
}

void frmActualData_Options::cmdText() {
    if (const auto edited = frmText_Options::Edit(working_.Label, defaultFont_, services_, this))
        working_.Label = *edited;
}

void frmActualData_Options::cmdOK() {
    // When the precision check fails, the dialog stays open with nothing stored.
    if (!checks_->Run(txtPrecision)) return;
    const auto number = [](const QLineEdit* box) {
        const std::string text = box->text().toStdString();
        // Text that is not numeric reads as 0, so a bad tolerance is stored as 0 instead of being
        // refused here.
        return General_Utilities::IsNumeric(text) ? General_Utilities::Val(text) : 0.0;
    };
    values_.bUseMeasured = chkUse->isChecked();
    values_.CompareTolerance = static_cast<float>(number(txtTolerance));
    values_.bClipBottom = chkClip->isChecked();
    // The working style is taken whole first; then its symbol and label switches are set from the
    // two check boxes, which override whatever the working copy held.
    values_.MeasuredPostStyle = working_;
    values_.MeasuredPostStyle.ShowSymbols = chkPostSymbols->isChecked();
    values_.MeasuredPostStyle.ShowLabels = chkShowValues->isChecked();
    values_.bShowErrors = chkShow->isChecked();
    // Rounded half to even again, so the stored int16_t matches the whole number that the box
    // shows after its check.
    const auto precision = static_cast<int16_t>(General_Utilities::RoundHalfEven(number(txtPrecision)));
    for (size_t i = 0; i < values_.ErrStats.size(); ++i) {
        values_.ErrStats[i].Precision = precision;
        values_.ErrStats[i].Use = chkStats[i]->isChecked();
    }
    accept();
}
