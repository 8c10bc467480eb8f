/*
 * A dialog that edits the session's measured-data settings: the compare file with its start year,
 * units, branch mouth positions, tolerance and use flag, and the water-level file with its units
 * and gage distance. The constructor fills the boxes from the session's settings and calibration
 * options and loads the compare file when it exists. Load File rereads that file with the units as
 * ticked at that moment, while Return writes every box back, loads the water-level file and
 * accepts. Branch edits follow the combo box: changing it stores the branch shown before showing
 * the next. An event filter selects a box's text on focus, checks the year and file boxes when
 * they lose focus, and stores the water-level options on Enter.
 */
#include "frmActualData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Formatting.h"
#include "IniStore.h"
#include "MeasuredDataForm.h"
#include "PathUtilities.h"
#include "UserPrompts.h"
#include "ViewerSession.h"

using namespace General_Utilities;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Creates one radio button per name, writing them to out[0] onward, in one exclusive group. out
// must have room for names.size() entries, and no button is checked here.
QGroupBox* Options(const QString& title, const QStringList& names, QRadioButton** out, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (qsizetype i = 0; i < names.size(); ++i) {
        out[i] = new QRadioButton(names[i], box);
        group->addButton(out[i]);
        layout->addWidget(out[i]);
    }
    return box;
}

// Returns the index of the first checked option, or fallback when none is checked, so a stored
// value survives an untouched group.
int Checked(QRadioButton* const* options, int count, int fallback) {
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked()) return i;
    return fallback;
}

}  // namespace

frmActualData::frmActualData(ViewerSession& session, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      prompts_(prompts) {
    setObjectName("frmActualData");
    setWindowTitle("Measured Data ");

    auto* outer = new QVBoxLayout(this);
    auto* quality = new QGroupBox("Measured Water Quality Data", this);
    auto* qualityLayout = new QGridLayout(quality);
    outer->addWidget(quality);

    auto* fileFrame = new QGroupBox("Measurements File", quality);
    auto* fileLayout = new QHBoxLayout(fileFrame);
    // Index 0 is the compare file and 1 the water-level file; Browse takes the same index.
    txtFile[0] = new QLineEdit(fileFrame);
    cmdBrowse[0] = new QPushButton("Browse", fileFrame);
    fileLayout->addWidget(txtFile[0], 1);
    fileLayout->addWidget(cmdBrowse[0]);
    qualityLayout->addWidget(fileFrame, 0, 0, 1, 4);

    auto* startFrame = new QGroupBox("Simulation Start ", quality);
    auto* startLayout = new QHBoxLayout(startFrame);
    startLayout->addWidget(new QLabel("Year:", startFrame));
    txtYear = new QLineEdit(startFrame);
    startLayout->addWidget(txtYear);
    qualityLayout->addWidget(startFrame, 1, 0);
    // optRMUnits holds the compare distance options at 0 to 2 and the water-level ones at 3 to 5.
    // optDepthUnits holds compare depth at 0 and 1 and water-level elevation at 2 and 3.
    qualityLayout->addWidget(
        Options("River Distance Units", {"River Miles", "Meters", "Kilometers"}, &optRMUnits[0], quality), 1,
        1);
    qualityLayout->addWidget(Options("Depth Units", {"Feet", "Meters"}, &optDepthUnits[0], quality), 1, 2);

    auto* branchFrame = new QGroupBox("Branch Information", quality);
    auto* branchLayout = new QGridLayout(branchFrame);
    cmbBranch = new QComboBox(branchFrame);
    txtDesc = new QLineEdit(branchFrame);
    txtRM = new QLineEdit(branchFrame);
    lblRMUnits = new QLabel("Units", branchFrame);
    branchLayout->addWidget(cmbBranch, 0, 0);
    branchLayout->addWidget(txtDesc, 0, 1, 1, 3);
    branchLayout->addWidget(new QLabel("Downstream Loc:", branchFrame), 1, 0);
    branchLayout->addWidget(txtRM, 1, 1);
    branchLayout->addWidget(lblRMUnits, 1, 2);
    qualityLayout->addWidget(branchFrame, 1, 3);

    cmdRead = new QPushButton("Load File", quality);
    cmdRead->setToolTip("This loads the Measurements file.  Set all of the options BEFORE loading the file.");
    qualityLayout->addWidget(cmdRead, 2, 0);
    auto* listsLayout = new QGridLayout;
    listsLayout->addWidget(new QLabel("Constituents", quality), 0, 0);
    listsLayout->addWidget(new QLabel("Location Summary", quality), 0, 1);
    lstParameters = new QListWidget(quality);
    lstStations = new QListWidget(quality);
    QFont fixed("Courier New", 9);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    lstStations->setFont(fixed);
    // The column heads are drawn as a line of a list like the lines below them, so that their tabs
    // and font fall on the same columns.
    auto* heads = new QListWidget(quality);
    heads->setFont(fixed);
    heads->addItem("Br\t    Seg\t  JDate\t     RM\t Date/Time");
    heads->item(0)->setFlags(Qt::ItemIsEnabled);
    heads->setFrameShape(QFrame::NoFrame);
    heads->setFocusPolicy(Qt::NoFocus);
    heads->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    heads->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row tall plus 2 pixels, with side margins equal to the station list's frame, so the
    // heading's tab columns line up with the rows inside that frame.
    heads->setFixedHeight(heads->sizeHintForRow(0) + 2);
    heads->setStyleSheet("background: transparent;");
    heads->setContentsMargins(lstStations->frameWidth(), 0, lstStations->frameWidth(), 0);
    listsLayout->addWidget(heads, 1, 1);
    listsLayout->addWidget(lstParameters, 2, 0);
    listsLayout->addWidget(lstStations, 2, 1);
    listsLayout->setColumnStretch(1, 3);
    qualityLayout->addLayout(listsLayout, 3, 0, 1, 4);
    chkUse = new QCheckBox("Use Measured Data", quality);
    chkClip = new QCheckBox("Clip Profiles @ Grid Bottom", quality);
    txtTolerance = new QLineEdit(quality);
    qualityLayout->addWidget(chkUse, 4, 0);
    qualityLayout->addWidget(chkClip, 4, 1);
    qualityLayout->addWidget(new QLabel("Match Tolerance (Hrs):", quality), 4, 2);
    qualityLayout->addWidget(txtTolerance, 4, 3);

    auto* level = new QGroupBox("Water Level Measurements File", this);
    auto* levelLayout = new QGridLayout(level);
    txtFile[1] = new QLineEdit(level);
    cmdBrowse[1] = new QPushButton("Browse", level);
    levelLayout->addWidget(txtFile[1], 0, 0, 1, 2);
    levelLayout->addWidget(cmdBrowse[1], 0, 2);
    levelLayout->addWidget(
        Options("River Distance Units", {"River Miles", "Meters", "Kilometers"}, &optRMUnits[3], level), 1,
        0);
    levelLayout->addWidget(Options("Elevation Units", {"Feet", "Meters"}, &optDepthUnits[2], level), 1, 1);
    auto* gage = new QGroupBox("Gage Location", level);
    auto* gageLayout = new QHBoxLayout(gage);
    gageLayout->addWidget(new QLabel("Distance:", gage));
    txtHWRM = new QLineEdit(gage);
    gageLayout->addWidget(txtHWRM);
    levelLayout->addWidget(gage, 1, 2);
    outer->addWidget(level);

    cmdOK = new QPushButton("Return", this);
    outer->addWidget(cmdOK, 0, Qt::AlignRight);

    // Enter in a box belongs to the box, never to a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    connect(cmdRead, &QPushButton::clicked, this, &frmActualData::LoadFile);
    // Measured data are used only when some are loaded: ticking the box without them says so.
    connect(chkUse, &QCheckBox::clicked, this, [this](bool checked) {
        // Unticking is always allowed. Ticking sticks only while the session marks compare data as
        // loaded.
        if (!checked || session_.Compare.loaded) return;
        chkUse->setChecked(false);
        prompts_.Tell(this,
                      "No measured data are loaded.  Choose a compare file and press \"Load File\" first.");
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmActualData::Return);
    connect(cmdBrowse[0], &QPushButton::clicked, this, [this] { Browse(0); });
    connect(cmdBrowse[1], &QPushButton::clicked, this, [this] { Browse(1); });
    // Only the compare distance options (0 to 2) change the units label; the water-level ones
    // leave it alone.
    const char* units[] = {"RM", "Meters", "KM"};
    for (int i = 0; i < 3; ++i)
        connect(optRMUnits[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i, units](bool on) {
            if (on) lblRMUnits->setText(units[i]);
        });
    // The combo index is 0-based and the branch 1-based, so index 2 shows branch 3. No store
    // happens while loading_ is set; the constructor clears it as its last step, so filling the
    // combo does not overwrite the session with empty boxes.
    connect(cmbBranch, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        if (!loading_) StoreBranch();
        ShowBranch(index + 1);
    });
    // These four boxes get the focus and key handling of eventFilter.
    for (QLineEdit* box : {txtYear, txtFile[0], txtFile[1], txtHWRM}) box->installEventFilter(this);

    // Opening: the shared settings into the boxes.
    const ViewerSettings& s = session_.Settings;
    const CalibrationOptions& c = session_.Options.Calibration;
    txtFile[0]->setText(Q(s.CompareFile));
    txtFile[1]->setText(Q(s.HeadwaterFile));
    txtYear->setText(QString::number(s.StartYear));
    txtTolerance->setText(Q(ShortestText(s.CompareTolerance)));
    txtHWRM->setText(Q(ShortestText(s.HWRM)));
    chkUse->setChecked(c.bUseCompareData);
    chkClip->setChecked(c.bClipBottom);
    // A stored unit outside the options' range leaves the group unchecked, and StoreUnits then
    // keeps the stored value.
    if (c.CompareUnits[0] >= 0 && c.CompareUnits[0] <= 2)
        optRMUnits[static_cast<size_t>(c.CompareUnits[0])]->setChecked(true);
    if (c.CompareUnits[1] >= 0 && c.CompareUnits[1] <= 1)
        optDepthUnits[static_cast<size_t>(c.CompareUnits[1])]->setChecked(true);
    // The water-level units are offset into the shared arrays; for example, HWRMUnits 1 checks
    // optRMUnits[4].
    if (s.HWRMUnits >= 0 && s.HWRMUnits <= 2)
        optRMUnits[static_cast<size_t>(s.HWRMUnits + 3)]->setChecked(true);
    if (s.HWELUnits >= 0 && s.HWELUnits <= 1)
        optDepthUnits[static_cast<size_t>(s.HWELUnits + 2)]->setChecked(true);

    const std::shared_ptr<const LinkageFile> file = session_.Slots.File(Slot());
    // With no file in the slot, the combo stays empty and no branch is shown, and Return skips
    // StoreBranch.
    const int branches = file ? file->NBR() : 0;
    for (int b = 1; b <= branches; ++b) cmbBranch->addItem(Q(ActualData::BranchEntry(b)));
    if (branches > 0) {
        cmbBranch->setCurrentIndex(0);
        ShowBranch(1);
    }
    // When the file does not exist, Load File stays disabled until Browse picks a file or a file
    // box loses focus naming an existing one.
    if (FileExists(s.CompareFile))
        LoadFile();
    else
        cmdRead->setEnabled(false);
    if (!session_.Compare.loaded) chkUse->setChecked(false);  // nothing to use
    loading_ = false;
}

int frmActualData::Slot() const {
    // The stores go to the slot of the window's last view or selection; without a file there, slot 1.
    const int slot = session_.ActiveSlot;
    // Uses the session's active slot only while a file is loaded there.
    return session_.SlotLoaded(slot) ? slot : 1;
}

// The branch number indexes the mouth and BranchID vectors directly (branch 1 at index 1). Past
// the end of either, the mouth shows as not set and the description as empty.
void frmActualData::ShowBranch(int branch) {
    branch_ = branch;
    const std::vector<float>& mouth = session_.Slots.BranchMouthRM(Slot());
    const size_t b = static_cast<size_t>(branch);
    txtRM->setText(Q(ActualData::MouthText(b < mouth.size() ? mouth[b] : LinkageSlots::kNotSet)));
    txtDesc->setText(b < session_.BranchID.size() ? Q(session_.BranchID[b]) : QString());
}

// Stores to branch_, the branch last shown, not the combo's new choice. BranchID grows to fit, but
// the mouth vector does not, so past its end only the description is kept.
void frmActualData::StoreBranch() {
    std::vector<float>& mouth = session_.Slots.BranchMouthRM(Slot());
    const size_t b = static_cast<size_t>(branch_);
    if (b < mouth.size()) mouth[b] = ValIfNumeric(txtRM->text().toStdString());
    if (session_.BranchID.size() <= b) session_.BranchID.resize(b + 1);
    session_.BranchID[b] = txtDesc->text().toStdString();
}

// A group with nothing checked keeps its stored unit.
void frmActualData::StoreUnits() {
    std::array<int16_t, 2>& units = session_.Options.Calibration.CompareUnits;
    units[0] = static_cast<int16_t>(Checked(optRMUnits.data(), 3, units[0]));
    units[1] = static_cast<int16_t>(Checked(optDepthUnits.data(), 2, units[1]));
}

// The lists and the loaded flag are cleared first, so the lists show only what this load yields.
void frmActualData::LoadFile() {
    lstParameters->clear();
    lstStations->clear();
    session_.Compare.loaded = false;
    session_.Settings.CompareFile = txtFile[0]->text().toStdString();
    const int year = ActualData::LeadingYear(txtYear->text().toStdString());
    std::vector<float>& mouth = session_.Slots.BranchMouthRM(Slot());
    // The shown branch's mouth is taken from its box before the load.
    if (static_cast<size_t>(branch_) < mouth.size())
        mouth[static_cast<size_t>(branch_)] = static_cast<float>(Val(txtRM->text().toStdString()));
    setCursor(Qt::WaitCursor);
    // Units as the options stand now; choosing others later needs another load.
    std::array<int16_t, 2>& units = session_.Options.Calibration.CompareUnits;
    // Read directly from the options: with no distance option ticked this gives 2, and with no
    // depth option ticked 1.
    units[0] = static_cast<int16_t>(optRMUnits[0]->isChecked() ? 0 : optRMUnits[1]->isChecked() ? 1 : 2);
    units[1] = static_cast<int16_t>(optDepthUnits[0]->isChecked() ? 0 : 1);
    const Outcome loaded = session_.LoadCompareFile(year);
    // A failure and a warning are each reported, in that order, with the same message text.
    if (loaded.IsFailure()) prompts_.Tell(this, Q(loaded.Message()), UserPrompts::Icon::Exclamation);
    if (loaded.HasWarning()) prompts_.Tell(this, Q(loaded.Message()), UserPrompts::Icon::Information);
    const CompareData& data = session_.Compare;
    // A column whose row has no parameter is listed by its row number.
    for (const int row : data.columnRow)
        lstParameters->addItem(session_.Parameters.HasRow(row) ? Q(session_.Parameters.Row(row).Caption)
                                                               : QString::number(row));
    for (const MeasuredProfile& profile : data.profiles)
        lstStations->addItem(Q(ActualData::LocationLine(profile, data.baseDate)));
    // Ticked when the file gave measured data; a file that did not load is not used.
    chkUse->setChecked(data.loaded);
    unsetCursor();
}

// Stores the water-level file path first. When that file does not exist, it returns Missing before
// the units, gage distance or segment are touched. A segment of 0 or less gives OutsideBranch
// after telling the user.
frmActualData::HeadwaterCheck frmActualData::StoreHeadwaterOptions() {
    ViewerSettings& s = session_.Settings;
    s.HeadwaterFile = txtFile[1]->text().toStdString();
    if (!FileExists(s.HeadwaterFile)) return HeadwaterCheck::Missing;
    s.HWRMUnits = static_cast<int16_t>(Checked(optRMUnits.data() + 3, 3, s.HWRMUnits));
    // Feet gives 0; anything else, including no option ticked, gives 1.
    s.HWELUnits = static_cast<int16_t>(optDepthUnits[2]->isChecked() ? 0 : 1);
    s.HWRM = ValIfNumeric(txtHWRM->text().toStdString());
    session_.Options.Calibration.HWSegment = session_.HeadwaterSegment();
    if (session_.Options.Calibration.HWSegment <= 0) {
        prompts_.Tell(this, "The RM is outside Branch 1!  Check Starting RM and units.");
        return HeadwaterCheck::OutsideBranch;
    }
    return HeadwaterCheck::Stored;
}

// Writes every box back before accepting. The water-level file is loaded only when it exists,
// using the start year just stored.
void frmActualData::Return() {
    ViewerSettings& s = session_.Settings;
    CalibrationOptions& c = session_.Options.Calibration;
    s.CompareFile = txtFile[0]->text().toStdString();
    s.StartYear = static_cast<int16_t>(ActualData::LeadingYear(txtYear->text().toStdString()));
    s.CompareTolerance = ValIfNumeric(txtTolerance->text().toStdString());
    c.bUseCompareData = chkUse->isChecked();
    c.bClipBottom = chkClip->isChecked();
    StoreUnits();
    StoreHeadwaterOptions();
    if (FileExists(s.HeadwaterFile)) {
        const Outcome loaded = session_.LoadHeadwaterFile(s.StartYear);
        if (loaded.IsFailure()) prompts_.Tell(this, Q(loaded.Message()), UserPrompts::Icon::Exclamation);
        if (loaded.HasWarning()) prompts_.Tell(this, Q(loaded.Message()), UserPrompts::Icon::Information);
    }
    if (cmbBranch->count() > 0) StoreBranch();
    accept();
}

// Closing while visible runs Return, which accepts and hides the window, so the close goes through
// with everything stored. A close while hidden is accepted as is.
void frmActualData::closeEvent(QCloseEvent* event) {
    if (isVisible()) Return();
    event->setAccepted(!isVisible());
}

void frmActualData::Browse(int element) {
    const bool compare = element == 0;
    QLineEdit* box = txtFile[static_cast<size_t>(element)];
    // The dialog starts at the box's current text. Cancelling leaves the box and the settings
    // unchanged.
    const QString path = prompts_.OpenFile(
        this, compare ? "Select Compare Data File" : "Headwater Data Files", box->text(),
        DialogFilter(compare ? "Data Files (*.Dat;*.Txt)|*.Dat;*.Txt|All Files (*.*)|*.*"
                             : "Data Files (*.Dat;*.Txt;*.elo)|*.Dat;*.Txt;*.elo|All Files (*.*)|*.*"));
    if (path.isEmpty()) return;
    box->setText(path);
    // Choosing a compare file enables Load File but does not load it.
    if (compare) {
        session_.Settings.CompareFile = path.toStdString();
        cmdRead->setEnabled(true);
    } else {
        session_.Settings.HeadwaterFile = path.toStdString();
    }
}

void frmActualData::UpdateReadButton() {
    // Enabled only while the compare box names an existing file.
    cmdRead->setEnabled(FileExists(txtFile[0]->text().toStdString()));
}

bool frmActualData::CheckYear() {
    int year = 0;
    if (ActualData::ValidStartYear(txtYear->text().toStdString(), year)) return true;
    prompts_.Tell(this, "Bad Start year value!", UserPrompts::Icon::Exclamation);
    // Focus returns to the year box on the next pass of the event loop, after the focus change
    // that triggered the check has finished.
    QTimer::singleShot(0, txtYear, [this] { txtYear->setFocus(); });
    return false;
}

bool frmActualData::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Deferred to the next pass of the event loop, so it runs after the focus-in has been
        // handled.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        if (box == txtYear) CheckYear();
        if (box == txtFile[0] || box == txtFile[1]) UpdateReadButton();
    } else if (box == txtFile[1] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the water-level file box stores its options and is consumed here, so it goes no
        // further. Only a missing file is reported here; an outside-branch position is reported by
        // StoreHeadwaterOptions itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const HeadwaterCheck check = StoreHeadwaterOptions();
            if (check == HeadwaterCheck::Missing)
                prompts_.Tell(this, "File <" + txtFile[1]->text() + "> does not exist!  Try again.");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
