/*
 * Main window of the viewer: one tab for each file slot (1 to kSlots) showing a loaded linkage
 * file's facts, its branches and its parameters, a row of picture buttons, and menus for projects
 * and views. ViewerSession holds all state, and each command calls the session and then Refresh,
 * which redraws the tabs, buttons, menu items and status bar from it. Views open through openers_,
 * a table of callbacks indexed by Pictures::Button and registered in the constructor; a button or
 * menu item is enabled only when its opener exists and the session allows views. StartUp is called
 * after construction and runs the session start, the printer setup and the loading of start files.
 * The event filter swaps button pictures as the pointer moves over the button frames.
 */
#include "frmZE_Vuzo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "LinkageSlots.h"
#include "OutputFolder.h"
#include "PathUtilities.h"
#include "TitleForm.h"
#include "ViewOptionDialogs.h"
#include "WindowServices.h"
#include "frmActualData.h"
#include "frmCompanyData.h"
#include "frmPageSetup.h"
#include "frmCalib_Sum.h"
#include "frmProfiler.h"
#include "frmTimeSeries.h"

using namespace General_Utilities;

namespace {

// Shortens the std::string to QString conversions used throughout.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr const char* kQxlFilter = "QXL Files (*.QXL)|*.qxl|All Files (*.*)|*.*";
constexpr const char* kProjectFilter = "Project Files (*.QXP)|*.QXP|All Files (*.*)|*.*";
constexpr const char* kProjectTitle = "Select ZE_Vuzo Project File";
// The error number the error box shows for a failure inside the program itself.
constexpr long kInternalError = 51;

// Right-aligned caption that sits to the left of its value label.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Sunken, framed label that shows one value of the loaded file; the object name carries the slot
// number.
QLabel* Value(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

}  // namespace

// Controls are built before any opener is registered, because each SetViewOpener call refreshes
// the enabled state of the buttons.
frmZE_Vuzo::frmZE_Vuzo(ViewerSession& session, UserPrompts& prompts, Options options, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompts_(prompts),
      options_(options),
      promptedServices_(prompts) {
    setObjectName("frmZE_Vuzo");
    setWindowTitle(ViewerSession::kCaption);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    FileTab = new QTabWidget(central);
    FileTab->setObjectName("FileTab");
    // slotControls is indexed by slot number, so element 0 is never built.
    for (int s = 1; s <= ViewerSession::kSlots; ++s) BuildSlot(s);
    layout->addWidget(FileTab, 1);
    BuildButtons(central);
    setCentralWidget(central);
    BuildMenus();

    for (int n = 0; n < 3; ++n) {
        statusPanels[static_cast<size_t>(n)] = new QLabel(this);
        statusPanels[static_cast<size_t>(n)]->setFrameShape(QFrame::StyledPanel);
        statusPanels[static_cast<size_t>(n)]->setFrameShadow(QFrame::Sunken);
    }
    // The panels show the project status, the saved status and the version text.
    statusBar()->addWidget(statusPanels[0], 3);
    statusBar()->addWidget(statusPanels[1], 1);
    statusBar()->addPermanentWidget(statusPanels[2]);
    statusPanels[2]->setText(ViewerSession::kVersionText);
    statusPanels[0]->setText(Q(session_.StatusProject));

    // Margins are one inch on every side.
    printer_.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    // The plot headings are edited here; no view is needed for them.
    SetViewOpener(Pictures::kTitles, [this](int) { ShowTitles(); });
    SetViewOpener(Pictures::kGrid, [this](int slot) { OpenGrid(slot, false); });
    SetViewOpener(Pictures::kPlanView, [this](int slot) { OpenGrid(slot, true); });
    SetViewOpener(Pictures::kTimeSeries, [this](int slot) { OpenTimeSeries(slot); });
    SetViewOpener(Pictures::kProfiles, [this](int slot) { OpenProfiles(slot); });
    // Vectors and Contours open the same long-profile view, in mode 1 or mode 2.
    SetViewOpener(Pictures::kVectors, [this](int slot) { OpenLongProfile(slot, 1); });
    SetViewOpener(Pictures::kContours, [this](int slot) { OpenLongProfile(slot, 2); });
    SetViewOpener(Pictures::kCalibStats, [this](int slot) { OpenCalibration(slot); });
    SetViewOpener(Pictures::kAnimate, [this](int) { OpenAnimation(); });
    Refresh();
}

frmZE_Vuzo::~frmZE_Vuzo() = default;

void frmZE_Vuzo::BuildSlot(int s) {
    SlotControls& c = slotControls[static_cast<size_t>(s)];
    const QString n = QString::number(s);
    c.frameFile = new QWidget(FileTab);
    c.frameFile->setObjectName("frameFile" + n);
    auto* grid = new QGridLayout(c.frameFile);

    c.tbxInfile = new PathBox(c.frameFile);
    c.tbxInfile->setObjectName("tbxInfile" + n);
    c.tbxInfile->setToolTip(
        s == 1 ? "Right click to copy file path to the clipboard.  Drag & Drop a QXL file, a QXP "
                 "file or a directory containing a QXP file."
               : "Right click to copy file path to the clipboard");
    c.cmdBrowse = new QPushButton("&Browse", c.frameFile);
    c.cmdBrowse->setObjectName("cmdBrowse" + n);
    c.cmdFileClear = new QPushButton("Clear File", c.frameFile);
    c.cmdFileClear->setObjectName("cmdFileClear" + n);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(c.tbxInfile, 1);
    pathRow->addWidget(c.cmdBrowse);
    pathRow->addWidget(c.cmdFileClear);
    grid->addLayout(pathRow, 0, 0, 1, 2);

    c.lblTitle = new QLabel(c.frameFile);
    c.lblTitle->setObjectName("lblTitle" + n);
    QFont bold = c.lblTitle->font();
    bold.setBold(true);
    c.lblTitle->setFont(bold);
    grid->addWidget(c.lblTitle, 1, 0, 1, 2);

    auto* facts = new QGridLayout;
    c.lblTimeStart = Value(c.frameFile, "lblTimeStart" + n);
    c.lblTimeStop = Value(c.frameFile, "lblTimeStop" + n);
    c.lblNumberSnapshots = Value(c.frameFile, "lblNumberSnapshots" + n);
    c.lblWaterbody = Value(c.frameFile, "lblWaterbody" + n);
    c.lblBranches = Value(c.frameFile, "lblBranches" + n);
    c.lblSeg = Value(c.frameFile, "lblSeg" + n);
    c.lblLayers = Value(c.frameFile, "lblLayers" + n);
    facts->addWidget(Caption("Start:  ", c.frameFile), 0, 0);
    facts->addWidget(c.lblTimeStart, 0, 1);
    facts->addWidget(Caption("Stop:  ", c.frameFile), 0, 2);
    facts->addWidget(c.lblTimeStop, 0, 3);
    facts->addWidget(Caption("#:", c.frameFile), 0, 4);
    facts->addWidget(c.lblNumberSnapshots, 0, 5);
    facts->addWidget(Caption("Waterbodies:", c.frameFile), 1, 0);
    facts->addWidget(c.lblWaterbody, 1, 1);
    facts->addWidget(Caption("Branches:", c.frameFile), 1, 2);
    facts->addWidget(c.lblBranches, 1, 3);
    facts->addWidget(Caption("Segments:", c.frameFile), 1, 4);
    facts->addWidget(c.lblSeg, 1, 5);
    facts->addWidget(Caption("Layers:", c.frameFile), 1, 6);
    facts->addWidget(c.lblLayers, 1, 7);
    c.frameOutlet = new QFrame(c.frameFile);
    auto* outlet = new QHBoxLayout(c.frameOutlet);
    c.lblOutletStart = Value(c.frameOutlet, "lblOutletStart" + n);
    c.lblOutletStop = Value(c.frameOutlet, "lblOutletStop" + n);
    outlet->addWidget(c.lblOutletStart);
    outlet->addWidget(c.lblOutletStop);
    // The outlet start and stop labels stay hidden, sharing columns 6 and 7 of the first row.
    c.frameOutlet->hide();
    facts->addWidget(c.frameOutlet, 0, 6, 1, 2);
    // Column 8 absorbs the extra width so that the value labels stay packed to the left.
    facts->setColumnStretch(8, 1);
    grid->addLayout(facts, 2, 0, 1, 2);

    auto* branches = new QVBoxLayout;
    c.lblWBHeader = new QLabel(LinkageDisplay::kBranchHeader, c.frameFile);
    c.lblWBHeader->setObjectName("lblWBHeader" + n);
    c.lblWBHeader->setFont(FixedPitchFont());
    c.lstBranches = new QListWidget(c.frameFile);
    c.lstBranches->setObjectName("lstBranches" + n);
    c.lstBranches->setFont(FixedPitchFont());
    // The headings stand over the columns only when they start where the list draws its text: inside
    // its frame and the style's margin around an item's text.
    c.lblWBHeader->setIndent(
        c.lstBranches->frameWidth() +
        c.lstBranches->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, c.lstBranches) + 1);
    branches->addWidget(c.lblWBHeader);
    branches->addWidget(c.lstBranches, 1);
    grid->addLayout(branches, 3, 0);

    auto* parameters = new QVBoxLayout;
    parameters->addWidget(new QLabel("List of Parameters", c.frameFile));
    c.lstParameter = new QListWidget(c.frameFile);
    c.lstParameter->setObjectName("lstParameter" + n);
    c.lstParameter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.lstParameter->setContextMenuPolicy(Qt::CustomContextMenu);
    // Slots 1 and 2 mention the right-click menu and slot 3 only multiple selection; later slots
    // get no tooltip.
    if (s <= 2)
        c.lstParameter->setToolTip(
            "'Ctrl' left mouse click to select multiple parameters.  Right mouse click for options.");
    else if (s == 3)
        c.lstParameter->setToolTip("'Ctrl' Click to select multiple parameters");
    parameters->addWidget(c.lstParameter, 1);
    c.cmdClearParamSelections = new QPushButton("Clear Selections", c.frameFile);
    c.cmdClearParamSelections->setObjectName("cmdClearParamSelections" + n);
    parameters->addWidget(c.cmdClearParamSelections);
    grid->addLayout(parameters, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(3, 1);

    // Only the first tab carries the measured-data button, and Refresh enables it together with
    // the views.
    if (s == 1) {
        cmdCalibInfo = new QPushButton("  Calibration Data", c.frameFile);
        cmdCalibInfo->setObjectName("cmdCalibInfo");
        grid->addWidget(cmdCalibInfo, 4, 0, Qt::AlignLeft);
        connect(cmdCalibInfo, &QPushButton::clicked, this, &frmZE_Vuzo::ShowMeasuredData);
    }
    FileTab->addTab(c.frameFile, "File " + n);

    connect(c.cmdBrowse, &QPushButton::clicked, this, [this, s] { BrowseSlot(s); });
    connect(c.cmdFileClear, &QPushButton::clicked, this, [this, s] { ClearFile(s); });
    connect(c.cmdClearParamSelections, &QPushButton::clicked, this,
            [this, s] { ClearParameterSelections(s); });
    connect(c.tbxInfile, &PathBox::dropped, this,
            [this, s](const QStringList& paths) { DropOnSlot(s, paths); });
    connect(c.tbxInfile, &PathBox::rightPressed, this, [this, s] {
        CopyToClipboard(slotControls[static_cast<size_t>(s)].tbxInfile->text(), false, prompts_, this);
    });
    // Pressing a parameter makes this slot the active one, which the views, the titles editor and
    // the bitmap export read.
    connect(c.lstParameter, &QListWidget::itemPressed, this,
            [this, s] { session_.ActiveSlot = static_cast<int16_t>(s); });
    connect(c.lstParameter, &QWidget::customContextMenuRequested, this, [this, s](const QPoint& at) {
        QListWidget* list = slotControls[static_cast<size_t>(s)].lstParameter;
        // The menu appears only when something is selected.
        if (list->selectedItems().isEmpty()) return;
        QMenu popup("Parameters", this);
        popup.addAction("Clear Selections", this,
                        [this] { ClearParameterSelections(FileTab->currentIndex() + 1); });
        popup.exec(list->viewport()->mapToGlobal(at));
    });
}

void frmZE_Vuzo::BuildButtons(QWidget* parent) {
    auto* row = new QHBoxLayout;
    frameButtons = new QFrame(parent);
    frameButtons->setObjectName("frameButtons");
    frameButtons->setFrameShape(QFrame::StyledPanel);
    auto* views = new QGridLayout(frameButtons);
    frameInput = new QFrame(parent);
    frameInput->setObjectName("frameInput");
    frameInput->setFrameShape(QFrame::StyledPanel);
    auto* input = new QHBoxLayout(frameInput);

    const struct {
        Pictures::Button button;
        const char* name;
        const char* text;
    } buttons[] = {
        {Pictures::kGrid, "cmdGrid", "Grid"},
        {Pictures::kTitles, "cmdTitles", "Titles"},
        {Pictures::kTimeSeries, "cmdTimeSeries", "Time Series"},
        {Pictures::kProfiles, "cmdProfiles", "Profiles"},
        {Pictures::kVectors, "cmdVectors", "Vectors"},
        {Pictures::kContours, "cmdContours", "Contours"},
        {Pictures::kAnimate, "cmdAnimate", "Animate"},
        {Pictures::kCalibStats, "cmdCalibStats", "Calibration Statistics"},
        {Pictures::kPlanView, "cmdPlanView", "Plan View"},
    };
    for (const auto& b : buttons) {
        // Grid and Titles go into the input frame; every other button goes into the results frame.
        auto* button = new QToolButton(
            b.button == Pictures::kGrid || b.button == Pictures::kTitles ? frameInput : frameButtons);
        button->setObjectName(b.name);
        button->setText(b.text);
        button->setIcon(Pictures::ButtonPicture(b.button, false));
        button->setIconSize(QSize(56, 44));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // The filter tracks the pointer entering a button, to swap its picture.
        button->installEventFilter(this);
        // pictureButtons is indexed by the Pictures::Button value, and Refresh and
        // SetButtonPictures rely on that.
        pictureButtons[static_cast<size_t>(b.button)] = button;
        const Pictures::Button number = b.button;
        connect(button, &QToolButton::clicked, this, [this, number] { OpenView(number); });
    }
    views->addWidget(pictureButtons[Pictures::kTimeSeries], 0, 0);
    views->addWidget(pictureButtons[Pictures::kVectors], 0, 1);
    views->addWidget(pictureButtons[Pictures::kAnimate], 0, 2);
    views->addWidget(pictureButtons[Pictures::kPlanView], 0, 3);
    views->addWidget(pictureButtons[Pictures::kProfiles], 1, 0);
    views->addWidget(pictureButtons[Pictures::kContours], 1, 1);
    views->addWidget(pictureButtons[Pictures::kCalibStats], 1, 2);
    input->addWidget(pictureButtons[Pictures::kGrid]);
    input->addWidget(pictureButtons[Pictures::kTitles]);
    frameButtons->installEventFilter(this);
    frameInput->installEventFilter(this);

    imageLogo = new QLabel(parent);
    imageLogo->setObjectName("imageLogo");
    imageLogo->setPixmap(Pictures::Logo());
    // A press on the logo is handled in eventFilter and shows the title picture.
    imageLogo->installEventFilter(this);

    row->addWidget(frameButtons);
    row->addWidget(frameInput, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(imageLogo, 0, Qt::AlignBottom);
    // The constructor gave the parent a QVBoxLayout, which this cast relies on.
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(row);
}

void frmZE_Vuzo::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open Project", QKeySequence("Ctrl+O"), this, &frmZE_Vuzo::OpenProjectMenu);
    file->addAction("Open &QXL Files", QKeySequence("Ctrl+N"), this,
                    [this] { BrowseSlot(FileTab->currentIndex() + 1); });
    file->addAction("Save &Current Project", QKeySequence("Ctrl+S"), this, &frmZE_Vuzo::SaveProjectMenu);
    file->addSeparator();
    file->addAction("Settings", this, &frmZE_Vuzo::GeneralSettings);
    // Printer Setup and Page Setup open the same dialog.
    file->addAction("&Printer Setup", this, [this] { PageSetup(); });
    file->addAction("Page &Setup", this, [this] { PageSetup(); });
    file->addSeparator();
    menuRecent = file->addMenu("Recent Projects");
    // Ten hidden entries are filled and shown by FillRecentMenu; the menu stays disabled until
    // then.
    for (int i = 0; i < 10; ++i) {
        QAction* action = menuRecent->addAction(QString());
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { OpenRecentProject(i); });
        recentActions[static_cast<size_t>(i)] = action;
    }
    menuRecent->setEnabled(false);
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    menuView = menuBar()->addMenu("&View");
    QMenu* input = menuView->addMenu("&Input Data");
    QMenu* results = menuView->addMenu("&Model Results");
    const struct {
        QMenu* menu;
        const char* text;
        // An item with a negative button is added but is never enabled, since Refresh enables only
        // the actions in viewActionButtons_.
        int button;  // -1: the item carries no action
    } items[] = {{input, "&Grid", Pictures::kGrid},
                 {input, "&Titles", Pictures::kTitles},
                 {results, "&Time Series", Pictures::kTimeSeries},
                 {results, "&Profiles", Pictures::kProfiles},
                 {results, "&Animate", Pictures::kAnimate},
                 {results, "Vectors", Pictures::kVectors},
                 {results, "Contours", Pictures::kContours}};
    for (const auto& item : items) {
        QAction* action = item.menu->addAction(item.text);
        // Items start disabled, and Refresh enables those whose views can open.
        action->setEnabled(false);
        viewActions.push_back(action);
        if (item.button < 0) continue;
        viewActionButtons_.emplace_back(action, item.button);
        const auto button = static_cast<Pictures::Button>(item.button);
        connect(action, &QAction::triggered, this, [this, button] { OpenView(button); });
    }

    menuBar()->addAction("&Help", this, &frmZE_Vuzo::ShowHelp);
}

void frmZE_Vuzo::SetViewOpener(Pictures::Button button, ViewOpener opener) {
    // A button value outside the table is ignored. Each registration refreshes the window so that
    // the button's enabled state follows.
    if (button < 0 || button >= Pictures::kButtonCount) return;
    openers_[static_cast<size_t>(button)] = std::move(opener);
    Refresh();
}

bool frmZE_Vuzo::ViewBuilt(Pictures::Button button) const {
    // A view counts as built once it has an opener.
    return button >= 0 && button < Pictures::kButtonCount && openers_[static_cast<size_t>(button)];
}

QString frmZE_Vuzo::AskPrintFile(const QString& last) {
    // Without dialog services there is no dialog and the name is empty.
    if (!dialogServices_) return {};
    // The file dialog is parented to the modal dialog in front, so it appears over the view doing
    // the printing.
    QWidget* parent = QApplication::activeModalWidget();
    return dialogServices_->SaveFile(parent ? parent : this, "Print to File", last,
                                     "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*");
}

ViewServices frmZE_Vuzo::ViewServicesFor() {
    // exportBitmap stays empty when there are no dialog services.
    ViewServices services;
    services.dialogs = dialogServices_;
    services.printer = &printTarget_;
    services.pageSetup = [this](QWidget* parent) { PageSetup(parent); };
    // Every view's bitmap goes through the one plot export, on the session's export settings; Browse
    // starts in the output folder when the proposed name's folder is gone.
    if (dialogServices_)
        services.exportBitmap = PlotBitmapExport(*dialogServices_, session_.Chart.Export, [this] {
            // The proposed folder comes from the linkage path of the active slot.
            const std::string linkage = session_.Slot[static_cast<size_t>(session_.ActiveSlot)].PathBox;
            return QXPost_Module::EnsureOutputFolder(session_.ProjectFolder,
                                                     General_Utilities::SplitPath(linkage).folder);
        });
    return services;
}

// A view whose file cannot be opened (replaced or cut short since it was loaded) says so and is not
// shown.
template <class View>
static void ShowView(ViewerSession& session, UserPrompts& prompts, QWidget* parent, int slot,
                     ViewServices services) {
    // The view is built first and opened before it is shown; a failed open reports its message
    // with an exclamation icon and skips exec.
    View view(session, slot, std::move(services), parent);
    if (const Outcome opened = view.Open(); !opened) {
        prompts.Tell(parent, QString::fromStdString(opened.Message()), UserPrompts::Icon::Exclamation);
        return;
    }
    view.exec();
}

void frmZE_Vuzo::OpenTimeSeries(int slot) {
    ShowView<frmTimeSeries>(session_, prompts_, this, slot, ViewServicesFor());
}

void frmZE_Vuzo::OpenProfiles(int slot) {
    ShowView<frmProfiler>(session_, prompts_, this, slot, ViewServicesFor());
}

void frmZE_Vuzo::OpenCalibration(int slot) {
    ShowView<frmCalib_Sum>(session_, prompts_, this, slot, ViewServicesFor());
}

void frmZE_Vuzo::OpenView(Pictures::Button button) {
    // Setting both flags before SetButtonPictures(-1) restores the normal picture on every button
    // before the view opens.
    allNormalPending_ = pictureChangePending_ = true;
    SetButtonPictures(-1);
    // Nothing opens without an opener, or while the session has views disabled.
    if (!ViewBuilt(button) || !session_.ViewsEnabled()) return;
    QToolButton* picture = pictureButtons[static_cast<size_t>(button)];
    // The clicked button stays disabled while the modal view runs; the Refresh at the end enables
    // it again from the state.
    picture->setEnabled(false);
    for (int s = 1; s <= ViewerSession::kSlots; ++s) {
        const int row = slotControls[static_cast<size_t>(s)].lstBranches->currentRow();
        // List rows count from 0 and branches from 1; with no row selected, branch 1 is used. For
        // example, row 2 gives branch 3.
        session_.Slot[static_cast<size_t>(s)].SelectedBranch = static_cast<int16_t>(row >= 0 ? row + 1 : 1);
    }
    // The long profile shows the file of the tab in front, whichever of its two modes opens it.
    int slot = session_.FirstEnabledSlot();
    // Every other view takes the first enabled slot.
    if (button == Pictures::kContours || button == Pictures::kVectors) slot = FileTab->currentIndex() + 1;
    // Titles leaves ActiveSlot alone, so ShowTitles edits the slot used last.
    if (button != Pictures::kTitles) session_.ActiveSlot = static_cast<int16_t>(slot);
    // The time-series window picks cells on an uncoloured grid.
    const bool colorCells = session_.Settings.bColorCells;
    // The colour setting is switched off only for the call and then put back as it was.
    if (button == Pictures::kTimeSeries) session_.Settings.bColorCells = false;
    // The opener receives ActiveSlot, not the local slot.
    openers_[static_cast<size_t>(button)](session_.ActiveSlot);
    if (button == Pictures::kTimeSeries) session_.Settings.bColorCells = colorCells;
    Refresh();
}

// ---- Start-up and exit ----------------------------------------------------------------------------------

void frmZE_Vuzo::StartUp(const QString& commandLine) {
    // A step that fails is shown in the error box and start-up goes on with the next one.
    const auto step = [this](const char* routine, const auto& run) {
        // Each step reports a std::exception in the error box under the routine's name, and the
        // following steps still run.
        try {
            run();
        } catch (const std::exception& e) {
            ShowError(prompts_, this, false, kInternalError, ViewerSession::kAppTitle, e.what(), routine);
        }
    };
    // If Start throws, line keeps its default value for the steps that follow.
    CommandLine line;
    step("frmZE_Vuzo.StartUp", [&] {
        std::vector<Notice> notices;
        std::vector<std::string> fonts = InstalledFonts();
        std::vector<std::string> fixedPitch = FixedPitchFamilies(fonts);
        line = session_.Start(commandLine.toStdString(), std::move(fonts), QDir::currentPath().toStdString(),
                              notices, std::move(fixedPitch));
        ShowNotices(notices);
    });

    if (options_.showSplash) {
        // The splash is shown only when the options ask for it, and the processEvents call lets it
        // paint before the files load.
        splash_ = new TitleForm(session_.bLoadingFiles, this);
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        splash_->show();
        QApplication::processEvents();
    }
    // With a linkage file on the command line the recent projects wait for the first project command.
    if (line.kind != CommandLine::Kind::Linkage) FillRecentMenu();
    step("General_Utilities.InitPrinterSetup", [&] {
        // The printer starts in the orientation the settings file kept from the last run.
        printer_.setPageOrientation(session_.Page.PageOrientation == 2 ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        session_.Page = InitPrinterSetup(printer_);
    });
    Refresh();

    step("frmZE_Vuzo.OpenProject", [&] {
        // The wait cursor is set only while files are loading, and restored only when an override
        // cursor is active.
        if (session_.bLoadingFiles) QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<Notice> notices = session_.LoadStartFiles(line, Confirmer());
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        Refresh();
        ShowNotices(notices);
    });
    // The loading flag is cleared even when a step failed.
    session_.bLoadingFiles = false;
    if (splash_) splash_->CloseAfter(options_.splashMs);
}

void frmZE_Vuzo::closeEvent(QCloseEvent* event) {
    // closing_ makes Exit run once even if the close event arrives again. The close is accepted
    // even when saving fails.
    if (!closing_) {
        closing_ = true;
        if (const Outcome saved = session_.Exit(); saved.IsFailure())
            prompts_.Tell(this, Q(saved.Message()), UserPrompts::Icon::Exclamation);
    }
    event->accept();
}

// ---- Slots ----------------------------------------------------------------------------------------------

Confirm frmZE_Vuzo::Confirmer() {
    // Gives the session a yes/no question callback tied to this window.
    return [this](const std::string& question) { return prompts_.Confirm(this, Q(question)); };
}

void frmZE_Vuzo::ShowNotices(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) prompts_.Tell(this, notice);
}

void frmZE_Vuzo::BrowseSlot(int s) {
    // An invalid or disabled slot ignores Browse.
    if (!LinkageSlots::ValidSlot(s) || !session_.TabEnabled(s)) return;
    QString box = slotControls[static_cast<size_t>(s)].tbxInfile->text();
    // An empty box on a later slot borrows the previous slot's path as the starting point.
    if (box.isEmpty() && s > 1) box = slotControls[static_cast<size_t>(s - 1)].tbxInfile->text();
    // A path of four characters or fewer counts as empty, and the dialog starts in the last folder
    // used. For example, "a.qx" starts in the last folder.
    const QString start = box.size() > 4 ? box : Q(session_.LastFileFolder);
    const QString path = prompts_.OpenFile(this, "Select File to Analyze", start, DialogFilter(kQxlFilter));
    if (path.isEmpty()) return;  // cancelled: the slot stays as it was
    LoadSlotPath(s, path);
}

void frmZE_Vuzo::LoadSlotPath(int s, const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome loaded = session_.Browse(s, path.toStdString(), Confirmer());
    // Refresh runs before the notices, so the messages appear over the new state.
    QApplication::restoreOverrideCursor();
    Refresh();
    ShowNotices(SlotNotices(loaded));
    // Focus returns to Browse only after start-up loading is over and while the button is enabled.
    if (!session_.bLoadingFiles && slotControls[static_cast<size_t>(s)].cmdBrowse->isEnabled())
        slotControls[static_cast<size_t>(s)].cmdBrowse->setFocus();
}

void frmZE_Vuzo::DropOnSlot(int s, const QStringList& paths) {
    std::vector<std::string> items;
    for (const QString& path : paths) items.push_back(path.toStdString());
    // The session decides whether the drop is a project, a linkage file or nothing usable.
    const DropOutcome outcome = session_.Drop(s, items, Confirmer());
    switch (outcome.kind) {
        case DropOutcome::Kind::Nothing:
            return;
        case DropOutcome::Kind::Project:
            // A dropped project opens without the question about the one open now.
            OpenProjectPath(Q(outcome.path), false);
            return;
        case DropOutcome::Kind::Linkage:
            // A linkage drop has already loaded inside the session, so only the display and the
            // notices remain.
            Refresh();
            ShowNotices(SlotNotices(outcome.load));
            return;
    }
}

void frmZE_Vuzo::ClearFile(int s) {
    session_.ClearFile(s);
    Refresh();
}

void frmZE_Vuzo::ClearParameterSelections(int s) {
    if (LinkageSlots::ValidSlot(s)) slotControls[static_cast<size_t>(s)].lstParameter->clearSelection();
}

// ---- Projects -------------------------------------------------------------------------------------------

void frmZE_Vuzo::OpenProjectMenu() {
    OpenProjectPath({}, true);
}

void frmZE_Vuzo::OpenRecentProject(int index) {
    // An entry that cannot be opened is told before the question about saving the open project.
    std::string path;
    const ProjectOutcome entry = session_.RecentProject(index, path);
    // An entry that cannot be opened refills the menu and shows the notices, without asking about
    // the open project.
    if (!entry.outcome) {
        FillRecentMenu();
        ShowNotices(entry.notices);
        return;
    }
    OpenProjectPath(Q(path), true);
}

void frmZE_Vuzo::OpenProjectPath(const QString& pending, bool askToSave) {
    if (askToSave && !session_.ProjectPath.empty()) {
        // Only an open project prompts the question. Cancel stops here, Yes saves first, and No
        // goes on without saving.
        const auto answer = prompts_.Ask(
            this, {},
            "The project " + Q(session_.ProjectPath) + " is already open!  Save the current project?",
            UserPrompts::Buttons::YesNoCancel, UserPrompts::Icon::Question);
        if (answer == UserPrompts::Answer::Cancel) return;
        // If the save dialog is cancelled, the new project still opens.
        if (answer == UserPrompts::Answer::Yes) SaveProjectMenu();
    }
    QString path = pending;
    // With no path given, the user picks one, starting in the project folder; cancelling stops
    // here.
    if (path.isEmpty()) {
        path =
            prompts_.OpenFile(this, kProjectTitle, Q(session_.ProjectFolder), DialogFilter(kProjectFilter));
        if (path.isEmpty()) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ProjectOutcome outcome = session_.OpenProject(path.toStdString(), Confirmer());
    QApplication::restoreOverrideCursor();
    // Opening changes the recent list, so the menu is refilled.
    FillRecentMenu();
    Refresh();
    ShowNotices(outcome.notices);
}

void frmZE_Vuzo::SaveProjectMenu() {
    const QString start =
        FileExists(session_.ProjectPath) ? Q(session_.ProjectPath) : Q(session_.LastFileFolder);
    const QString path = prompts_.SaveFile(this, kProjectTitle, start, DialogFilter(kProjectFilter), "qxp");
    if (path.isEmpty()) return;
    const Outcome saved = session_.SaveProject(path.toStdString());
    FillRecentMenu();
    Refresh();
    // A failure is reported after the window already shows the saved status.
    if (saved.IsFailure()) prompts_.Tell(this, Q(saved.Message()), UserPrompts::Icon::Exclamation);
}

// ---- Other commands -------------------------------------------------------------------------------------

void frmZE_Vuzo::ShowMeasuredData() {
    // The modal dialog edits the session directly, so the window refreshes afterwards.
    frmActualData dialog(session_, prompts_, this);
    dialog.exec();
    Refresh();
}

void frmZE_Vuzo::ShowSplash() {
    TitleForm title(false, this);
    title.exec();
}

void frmZE_Vuzo::PageSetup(QWidget* parent) {
    // Copies of the page settings and the background-frame flag are edited; a cancel leaves the
    // session unchanged. dialogServices_ must be set before this runs.
    const frmPageSetup::Values values{session_.Page, session_.Chart.SeriesChart.bBackgroundFrame};
    const std::optional<frmPageSetup::Values> edited =
        frmPageSetup::Edit(values, printer_, *dialogServices_, parent ? parent : this);
    if (!edited) return;
    session_.Page = edited->page;
    session_.Chart.SeriesChart.bBackgroundFrame = edited->bBackgroundFrame;
}

// Fields are copied in and back out only on OK; the plot border line lives in the chart settings,
// not in the program settings.
void frmZE_Vuzo::GeneralSettings() {
    ProgramSettings& program = session_.Program;
    frmCompanyData::Values values;
    values.CompanyLines = program.CompanyLines;
    values.bUseLogo = program.bUseLogo;
    values.LogoFile = program.LogoFile;
    values.PlotBorderLine = session_.Chart.Plot.PlotBorderLine;
    values.DefaultFont = program.DefaultFont;
    values.FixedFont = program.FixedFont;
    values.DefaultColor = program.DefaultColor;
    const std::optional<frmCompanyData::Values> edited =
        frmCompanyData::Edit(values, session_.Page.LineDPI, *dialogServices_, this);
    if (!edited) return;
    program.CompanyLines = edited->CompanyLines;
    program.bUseLogo = edited->bUseLogo;
    program.LogoFile = edited->LogoFile;
    session_.Chart.Plot.PlotBorderLine = edited->PlotBorderLine;
    program.DefaultFont = edited->DefaultFont;
    program.FixedFont = edited->FixedFont;
    program.DefaultColor = edited->DefaultColor;
}

void frmZE_Vuzo::ShowTitles() {
    // ActiveSlot is clamped to 1..kSlots, so 0 edits slot 1.
    EditSlotTitles(session_, std::clamp<int>(session_.ActiveSlot, 1, ViewerSession::kSlots), *dialogServices_, this);
}

void frmZE_Vuzo::ShowHelp() {
    // The viewer ships no help file (the old one was for a help program this platform lacks), so Help
    // shows the program's title picture, as a click on the logo does.
    ShowSplash();
}

// ---- Showing the state ----------------------------------------------------------------------------------

void frmZE_Vuzo::ShowSlot(int s) {
    // The enabled states are set on every call, whether or not the file changed.
    SlotControls& c = slotControls[static_cast<size_t>(s)];
    const bool loaded = session_.SlotLoaded(s);
    const bool usable = session_.TabEnabled(s);
    c.tbxInfile->setText(Q(session_.Slot[static_cast<size_t>(s)].PathBox));
    c.cmdBrowse->setEnabled(usable);
    c.cmdFileClear->setEnabled(usable);
    c.lstParameter->setEnabled(loaded);
    c.lstBranches->setEnabled(loaded);
    c.cmdClearParamSelections->setEnabled(loaded);

    const std::shared_ptr<const LinkageFile> file = loaded ? session_.Slots.File(s) : nullptr;
    // When the same file is already shown the lists are kept. The label check forces the first
    // fill, because the labels start empty; after a "NA" fill, later calls with no file also
    // return here.
    if (file == shown_[static_cast<size_t>(s)] && c.lblTimeStart->text() != QString()) return;
    shown_[static_cast<size_t>(s)] = file;
    c.lstBranches->clear();
    c.lstParameter->clear();
    // With no file, the counts show 0, the times and the outlet show "NA", and the title is blank.
    if (!file) {
        for (QLabel* label :
             {c.lblTimeStart, c.lblTimeStop, c.lblNumberSnapshots, c.lblOutletStart, c.lblOutletStop})
            label->setText("NA");
        for (QLabel* label : {c.lblWaterbody, c.lblBranches, c.lblSeg, c.lblLayers}) label->setText("0");
        c.lblTitle->clear();
        return;
    }
    // LinkageDisplay provides every shown value as ready text.
    const LinkageDisplay d = LinkageDisplay::Of(*file);
    c.lblTitle->setText(Q(d.title).trimmed());
    c.lblTimeStart->setText(Q(d.timeStart));
    c.lblTimeStop->setText(Q(d.timeStop));
    c.lblNumberSnapshots->setText(Q(d.snapshotCount));
    c.lblOutletStart->setText(Q(d.outletStart));
    c.lblOutletStop->setText(Q(d.outletStop));
    c.lblWaterbody->setText(Q(d.waterBodies));
    c.lblBranches->setText(Q(d.branches));
    c.lblSeg->setText(Q(d.segments));
    c.lblLayers->setText(Q(d.layers));
    for (const std::string& line : d.branchLines) c.lstBranches->addItem(Q(line));
    for (const std::string& name : d.parameterList) c.lstParameter->addItem(Q(name));
}

void frmZE_Vuzo::Refresh() {
    for (int s = 1; s <= ViewerSession::kSlots; ++s) {
        ShowSlot(s);
        // Tab indices count from 0 and slots from 1.
        FileTab->setTabEnabled(s - 1, session_.TabEnabled(s));
    }
    const bool views = session_.ViewsEnabled();
    cmdCalibInfo->setEnabled(views);
    menuView->setEnabled(views);
    for (int b = 0; b < Pictures::kButtonCount; ++b) {
        const auto button = static_cast<Pictures::Button>(b);
        bool enabled = views && ViewBuilt(button);
        // Calibration statistics also need the session's own check.
        if (button == Pictures::kCalibStats) enabled = enabled && session_.CalibStatsEnabled();
        pictureButtons[static_cast<size_t>(b)]->setEnabled(enabled);
    }
    for (const auto& [action, button] : viewActionButtons_)
        action->setEnabled(views && ViewBuilt(static_cast<Pictures::Button>(button)));
    statusPanels[0]->setText(Q(session_.StatusProject));
    statusPanels[1]->setText(Q(session_.StatusSaved));
    // The tooltip shows the full project path, which the panels may not.
    statusBar()->setToolTip(Q(session_.ProjectPath));
}

void frmZE_Vuzo::FillRecentMenu() {
    const RecentMenu menu = session_.UpdatePriorMenus();
    menuRecent->setEnabled(menu.enabled);
    for (size_t i = 0; i < recentActions.size(); ++i) {
        // Entries beyond the list are hidden; a list longer than ten shows only its first ten.
        recentActions[i]->setVisible(i < menu.entries.size());
        if (i < menu.entries.size()) recentActions[i]->setText(Q(menu.entries[i]));
    }
}

void frmZE_Vuzo::SetButtonPictures(int button) {
    // Nothing changes unless a change is pending, so repeated Enter events do not reload the
    // pictures.
    if (!pictureChangePending_) return;
    if (allNormalPending_) {
        // In the all-normal state every button gets its plain picture; otherwise only the given
        // button gets its highlighted one.
        for (int b = 0; b < Pictures::kButtonCount; ++b)
            pictureButtons[static_cast<size_t>(b)]->setIcon(
                Pictures::ButtonPicture(static_cast<Pictures::Button>(b), false));
    } else if (button >= 0 && button < Pictures::kButtonCount) {
        pictureButtons[static_cast<size_t>(button)]->setIcon(
            Pictures::ButtonPicture(static_cast<Pictures::Button>(button), true));
    }
    pictureChangePending_ = false;
}

bool frmZE_Vuzo::eventFilter(QObject* watched, QEvent* event) {
    // Moving from a frame onto a button leaves the all-normal state and highlights that button;
    // entering either frame again returns every button to its plain picture.
    if (event->type() == QEvent::Enter) {
        for (int b = 0; b < Pictures::kButtonCount; ++b) {
            if (watched != pictureButtons[static_cast<size_t>(b)]) continue;
            if (allNormalPending_) pictureChangePending_ = true;
            allNormalPending_ = false;
            SetButtonPictures(b);
            return QMainWindow::eventFilter(watched, event);
        }
        if (watched == frameButtons || watched == frameInput) {
            if (!allNormalPending_) pictureChangePending_ = true;
            allNormalPending_ = true;
            SetButtonPictures(-1);
        }
    } else if (watched == imageLogo && event->type() == QEvent::MouseButtonPress) {
        // A press on the logo shows the title picture and is consumed.
        ShowSplash();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
