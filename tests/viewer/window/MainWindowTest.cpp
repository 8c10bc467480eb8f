// The main window under the offscreen platform: start-up from the command line, the four file slots,
// failed loads, projects, the recent-project menu, exit, and a screenshot to look at.
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LinkageWriter.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"
#include "TitleForm.h"
#include "frmZE_Vuzo.h"

namespace fs = std::filesystem;

namespace {

// One water body holding `branches` copies of the same BranchPlan; the tests below expect five
// parameters and two snapshots from it.
LinkageContent Content(int branches, const std::string& title) {
    GridPlan plan;
    plan.waterBodies = {std::vector<BranchPlan>(static_cast<size_t>(branches), BranchPlan{3, 0, 1})};
    plan.kmx = 5;
    plan.numConstituents = 2;
    plan.numActive = 2;
    plan.records = 3;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.titles[0] = title;
    return content;
}

// Subfolders in name are made first; the full path comes back as the text the window shows for the
// slot.
QString Linkage(const TempDir& dir, const std::string& name, int branches = 1,
                const std::string& title = "Run") {
    const fs::path path = dir.Path() / name;
    fs::create_directories(path.parent_path());
    LinkageWriter::WriteFile(path.string(), Content(branches, title));
    return QString::fromStdString(path.string());
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A started viewer with a settings file of its own in the test's folder.
struct Viewer {
    // The settings file sits in a config folder of the test's own, so no run reads another's
    // settings. The size is set before StartUp so the layout checks see the same window each time,
    // and the start messages are taken at once so each test begins with an empty list.
    explicit Viewer(const TempDir& folder, const QString& commandLine = {}, bool splash = false)
        : dir(folder),
          session(dir.Path() / "config" / "QX_NVL.ini"),
          window(session, prompts, {2500, splash}) {
        window.resize(900, 680);
        window.StartUp(commandLine);
        window.show();
        startMessages = prompts.Take();
    }
    // The slot number itself indexes slotControls; the tests pass 1 to 4.
    frmZE_Vuzo::SlotControls& Slot(int s) { return window.slotControls[static_cast<size_t>(s)]; }
    // Every view is built: its button is enabled exactly while a file is loaded (the calibration
    // summary's also needs a compare or headwater file, and Titles opens the plot headings dialog).
    bool ViewButtonsEnabledAre(bool expected) const {
        // Titles and the calibration summary are skipped, since their enabling follows other rules
        // than a loaded file.
        for (int b = 0; b < Pictures::kButtonCount; ++b)
            if (b != Pictures::kTitles && b != Pictures::kCalibStats &&
                window.pictureButtons[static_cast<size_t>(b)]->isEnabled() != expected)
                return false;
        return true;
    }
    // Only visible actions count; the others are places not yet filled.
    QStringList RecentEntries() const {
        QStringList entries;
        for (QAction* a : window.recentActions)
            if (a->isVisible()) entries << a->text();
        return entries;
    }

    // The TempDir is held by reference and must outlive the Viewer; prompts and session are
    // declared before window because window's initializer uses them, and members are built in
    // declaration order.
    const TempDir& dir;
    ScriptedPrompts prompts;
    ViewerSession session;
    frmZE_Vuzo window;
    QStringList startMessages;
};

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void commandLineForms_data();
    void commandLineForms();
    void loadIntoEachSlot();
    void slotOneClearsTheOthersByHandOnly();
    void failedLoads_data();
    void failedLoads();
    void projectSaveAndReopen();
    void recentProjectMenuOrder();
    void aRelativeRecentEntryIsRefusedBeforeTheQuestion();
    void aFileThatIsNoProjectIsRefused();
    void aRecentProjectThatIsGoneIsNotOpened();
    void numbersThatAreNoNumbersAreShown();
    void tabsOpenOnlyBehindUsableTabs();
    void branchHeadingsStandOverTheirColumns();
    void headingFontFallsBackToTheSansSerifFont();
    void helpShowsTheTitlePicture();
    void pictureButtonsFollowThePointer();
    void pathBoxAndParameterLists();
    void viewsOpenForTheChosenSlot();
    void menusOpenTheViewersOwnPlotDialogs();
    void landscapeAnsweredOnceIsKeptForTheNextStart();
    void exitDeletesOnlyTheViewersOwnTemporaryFiles();
    void splashStaysAtLeastTwoAndAHalfSeconds();
    void screenshot();
};

void MainWindowTest::commandLineForms_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("slotLoaded");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("recentFilled");
    // Quotes around the name are removed; an upper-case ".QXP" still counts as a project; any
    // other file loads nothing. With a linkage on the command line the recent menu is expected
    // empty and disabled, though the settings list a project.
    QTest::newRow("linkage in quotes") << "\"run.qxl\"" << true << "Project: None" << false;
    QTest::newRow("project in upper case") << "SET.QXP" << true << "Project: SET" << true;
    QTest::newRow("other file") << "notes.txt" << false << "Project: None" << true;
}

void MainWindowTest::commandLineForms() {
    QFETCH(QString, commandLine);
    QFETCH(bool, slotLoaded);
    QFETCH(QString, project);
    QFETCH(bool, recentFilled);
    TempDir dir;
    Linkage(dir, "run.qxl");
    // The project names its run relative to its own folder.
    WriteText(dir.Path() / "SET.QXP", "[QXLFile1]\r\nQXLFileName=run.qxl\r\n");
    WriteText(dir.Path() / "config" / "QX_NVL.ini",
              "[PriorProjects]\r\nMaxHistory=4\r\nProj1=/elsewhere/old.qxp\r\n");
    const QString previous = QDir::currentPath();
    // Relative command lines resolve from the current folder, so it is set to the test's folder
    // for the start and put back before any check, so a failing check cannot leave it changed.
    QDir::setCurrent(QString::fromStdString(dir.Path().string()));
    Viewer v(dir, commandLine);
    QDir::setCurrent(previous);
    QVERIFY2(v.startMessages.isEmpty(), qPrintable(v.startMessages.join("; ")));
    QCOMPARE(v.session.SlotLoaded(1), slotLoaded);
    QCOMPARE(v.window.cmdCalibInfo->isEnabled(), slotLoaded);
    QCOMPARE(v.window.statusPanels[0]->text(), project);
    QCOMPARE(v.window.menuRecent->isEnabled(), recentFilled);
    QCOMPARE(v.RecentEntries(), recentFilled ? QStringList{"/elsewhere/old.qxp"} : QStringList{});
    QVERIFY(!v.session.bLoadingFiles);
    QVERIFY(v.ViewButtonsEnabledAre(slotLoaded));
    QCOMPARE(v.window.pictureButtons[Pictures::kTimeSeries]->isEnabled(), slotLoaded);
    QCOMPARE(v.window.pictureButtons[Pictures::kProfiles]->isEnabled(), slotLoaded);
    QCOMPARE(v.window.pictureButtons[Pictures::kVectors]->isEnabled(), slotLoaded);
    QCOMPARE(v.window.pictureButtons[Pictures::kContours]->isEnabled(), slotLoaded);
}

void MainWindowTest::loadIntoEachSlot() {
    TempDir dir;
    Viewer v(dir);
    QVERIFY(v.startMessages.isEmpty());  // no settings file yet: a first start says nothing of it
    QVERIFY(!v.window.FileTab->isTabEnabled(1));
    QVERIFY(!v.window.menuView->isEnabled());
    QVERIFY(!v.window.cmdCalibInfo->isEnabled());
    // Slot s gets a file with s branches; its tab is usable before the load, and the next slot's
    // tab opens only after it.
    for (int s = 1; s <= 4; ++s) {
        const QString path = Linkage(dir, "slot" + std::to_string(s) + ".qxl", s, "Run " + std::to_string(s));
        v.prompts.paths.push_back(path);
        QVERIFY(v.window.FileTab->isTabEnabled(s - 1));
        QTest::mouseClick(v.Slot(s).cmdBrowse, Qt::LeftButton);
        QVERIFY2(v.prompts.Take().isEmpty(), "a good file loads without a message");
        QVERIFY(v.session.SlotLoaded(s));
        QCOMPARE(v.Slot(s).tbxInfile->text(), path);
        QCOMPARE(v.Slot(s).lblTitle->text(), QString("Run %1").arg(s));
        QCOMPARE(v.Slot(s).lblBranches->text(), QString::number(s));
        QCOMPARE(v.Slot(s).lblSeg->text(),
                 QString::number(5 * s));  // each branch with a boundary segment at each end
        QCOMPARE(v.Slot(s).lblNumberSnapshots->text(), QString("2"));
        QCOMPARE(v.Slot(s).lstBranches->count(), s);
        // The parameter list holds five entries and is enabled once the file is in.
        QCOMPARE(v.Slot(s).lstParameter->count(), 5);
        QVERIFY(v.Slot(s).lstParameter->isEnabled());
        if (s < 4) QVERIFY(v.window.FileTab->isTabEnabled(s));
    }
    QVERIFY(v.window.menuView->isEnabled());
    QVERIFY(v.window.cmdCalibInfo->isEnabled());
    // Files loaded with no project open mark the work as not saved.
    QCOMPARE(v.window.statusPanels[1]->text(), QString("Not Saved"));
    // Browse on an empty slot starts the dialog at the slot before it.
    v.window.ClearFile(3);
    QVERIFY(!v.window.FileTab->isTabEnabled(3));
    v.prompts.dialogs.clear();
    // No path is queued, so the dialog is cancelled; it opens at slot 2's file.
    v.window.BrowseSlot(3);  // cancelled: nothing changes
    QCOMPARE(v.prompts.dialogs, QStringList{"Select File to Analyze @ " + v.Slot(2).tbxInfile->text()});
    QVERIFY(!v.session.SlotLoaded(3));
}

void MainWindowTest::slotOneClearsTheOthersByHandOnly() {
    TempDir dir;
    const QString a = Linkage(dir, "a.qxl", 1, "A"), b = Linkage(dir, "b.qxl", 2, "B");
    {
        Viewer v(dir);
        // Slots 1 and 3 get a.qxl, slot 2 gets b.qxl with two branches.
        for (int s = 1; s <= 3; ++s) v.window.LoadSlotPath(s, s == 2 ? b : a);
        QVERIFY(v.session.SlotLoaded(3));
        // The three slots are saved as a project for the reopen at the end of the test.
        v.prompts.paths.push_back((dir.Folder() + "three.qxp").c_str());
        v.window.SaveProjectMenu();
        v.prompts.Take();
        // Browse of File 1's own file (a run wrote over it) keeps the others and asks nothing.
        v.prompts.paths.push_back(a);
        QTest::mouseClick(v.Slot(1).cmdBrowse, Qt::LeftButton);
        QVERIFY(v.prompts.Take().isEmpty());
        QVERIFY(v.session.SlotLoaded(3));
        QVERIFY(v.window.FileTab->isTabEnabled(3));
        // Another file asks first, naming the files it clears: No keeps them.
        v.prompts.paths.push_back(b);
        QTest::mouseClick(v.Slot(1).cmdBrowse, Qt::LeftButton);
        const QStringList asked = v.prompts.Take();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("File 2: " + b) && asked[0].contains("File 3: " + a), qPrintable(asked[0]));
        QCOMPARE(v.Slot(1).tbxInfile->text(), a);
        QCOMPARE(v.Slot(3).tbxInfile->text(), a);
        QCOMPARE(v.Slot(2).lstParameter->count(), 5);
        QVERIFY(v.window.FileTab->isTabEnabled(3));
        // The Yes answer lets slot 1 take b.qxl and empties slots 2 to 4.
        v.prompts.paths.push_back(b);
        v.prompts.answers.push_back(UserPrompts::Answer::Yes);
        QTest::mouseClick(v.Slot(1).cmdBrowse, Qt::LeftButton);
        QVERIFY(v.session.SlotLoaded(1));
        for (int s = 2; s <= 4; ++s) {
            QVERIFY(!v.session.SlotLoaded(s));
            QVERIFY(v.Slot(s).tbxInfile->text().isEmpty());
            QCOMPARE(v.Slot(s).lstParameter->count(), 0);
        }
        QVERIFY(!v.window.FileTab->isTabEnabled(2));
        // Clearing slot 1 by hand takes every view away, even with a file in slot 2.
        v.window.LoadSlotPath(2, a);
        QTest::mouseClick(v.Slot(1).cmdFileClear, Qt::LeftButton);
        QVERIFY(!v.window.menuView->isEnabled());
        QVERIFY(!v.window.FileTab->isTabEnabled(1));
        v.window.close();  // writes the settings file
    }
    // From a project, slot 1 loads without emptying the others.
    Viewer v(dir, QString::fromStdString(dir.Folder() + "three.qxp"));
    QVERIFY2(v.startMessages.isEmpty(), qPrintable(v.startMessages.join("; ")));
    for (int s = 1; s <= 3; ++s) QVERIFY(v.session.SlotLoaded(s));
    QCOMPARE(v.Slot(2).lblBranches->text(), QString("2"));
}

void MainWindowTest::failedLoads_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad header") << "bad"
                                << "Bad QXL file!  Try another.";
    QTest::newRow("cut short") << "cut"
                               << "need a header longer than the file's 900 bytes";
    QTest::newRow("empty") << "empty"
                           << "Bad QXL file!";
    // A user with id 0 can read a file whatever its permissions, so the unreadable case is only
    // run for other users.
    if (::geteuid() != 0)
        QTest::newRow("unreadable") << "unreadable"
                                    << "cannot";
    QTest::newRow("dropped, not there") << "dropped"
                                        << "does not exist!";
}

void MainWindowTest::failedLoads() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TempDir dir;
    Viewer v(dir);
    v.prompts.Take();
    const QString good = Linkage(dir, "good.qxl");
    const fs::path bad = dir.Path() / "bad.qxl";
    std::vector<uint8_t> bytes = LinkageWriter::FileBytes(Content(1, "Bad"));
    if (kind == "bad") {
        const int32_t zero = 0;
        std::memcpy(bytes.data() + 4 + 11 * 72 + 4, &zero, 4);  // no branches
    } else if (kind == "cut") {
        bytes.resize(900);
    } else if (kind == "empty") {
        bytes.clear();
    }
    LinkageWriter::WriteBytes(bad.string(), bytes);
    if (kind == "unreadable") fs::permissions(bad, fs::perms::none);
    // The dropped case names a file never written.
    const QString path =
        QString::fromStdString(kind == "dropped" ? (dir.Path() / "gone.qxl").string() : bad.string());

    // Slot 1 is tried with nothing loaded, slot 2 after a good file in slot 1; the view buttons
    // and the View menu stay usable only in the second pass, because slot 1 holds the good file.
    for (int slot : {1, 2}) {
        if (slot == 2) v.window.LoadSlotPath(1, good);
        if (kind == "dropped")
            v.window.DropOnSlot(slot, {path});
        else
            v.window.LoadSlotPath(slot, path);
        const QStringList shown = v.prompts.Take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(message), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(path), "the message names the file");
        QVERIFY(!v.session.SlotLoaded(slot));
        QVERIFY(v.Slot(slot).tbxInfile->text().isEmpty());
        QVERIFY(!v.Slot(slot).lstParameter->isEnabled());
        QVERIFY(!v.Slot(slot).cmdClearParamSelections->isEnabled());
        QCOMPARE(v.Slot(slot).lblTitle->text(), QString());
        QCOMPARE(v.Slot(slot).lblLayers->text(), QString("0"));
        // Tab index slot is the tab of the next slot, so a failed load also keeps the slot after
        // it closed.
        QVERIFY(!v.window.FileTab->isTabEnabled(slot));
        QVERIFY(v.ViewButtonsEnabledAre(slot == 2));
        QCOMPARE(v.window.menuView->isEnabled(), slot == 2);
    }
}

void MainWindowTest::projectSaveAndReopen() {
    TempDir dir;
    WriteText(
        dir.Path() / "obs" / "profiles.dat",
        "Synthetic profiles\n 2\nBR RM DATE TIME DEPTH TEMP\n---\n1, 0.1, 2005-06-01, 10:30, 1.0, 18.5\n");
    // Three header lines, then two elevations, which the reopen expects to find.
    WriteText(dir.Path() / "obs" / "gage.elo", "h\nh\nh\n152 100.5\n153 100.7\n");
    const QString project = QString::fromStdString(dir.Folder() + "study.qxp");
    QStringList files;
    {
        Viewer v(dir);
        // Each slot gets its own file in a runs subfolder, slot s with s branches.
        for (int s = 1; s <= 4; ++s) {
            files << Linkage(dir, "runs/r" + std::to_string(s) + ".qxl", s, "R" + std::to_string(s));
            v.window.LoadSlotPath(s, files.back());
        }
        // The compare and headwater settings are set on the session directly, so the project must
        // store them for the reopen to load both.
        v.session.Settings.CompareFile = dir.Folder() + "obs/profiles.dat";
        v.session.Settings.HeadwaterFile = dir.Folder() + "obs/gage.elo";
        v.session.Settings.StartYear = 2005;
        v.session.Options.Calibration.CompareUnits = {1, 1};
        v.session.Settings.HWRMUnits = 1;
        v.session.Settings.HWRM = 1200;
        v.prompts.paths.push_back(project);
        v.window.SaveProjectMenu();
        QVERIFY2(v.prompts.Take().isEmpty(), "saved without a message");
        // After saving, the panel shows the project's file name with its extension and the "Not
        // Saved" mark is gone; the full path is in the status bar's tool tip.
        QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: study.qxp"));
        QCOMPARE(v.window.statusPanels[1]->text(), QString());
        QCOMPARE(v.window.statusBar()->toolTip(), project);
    }
    Viewer v(dir);
    v.prompts.paths.push_back(project);
    v.window.OpenProjectMenu();
    QVERIFY2(v.prompts.Take().isEmpty(), "opened without a message");
    // After an open the panel shows the name without extension, "study".
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: study"));
    for (int s = 1; s <= 4; ++s) {
        QVERIFY(v.session.SlotLoaded(s));
        QCOMPARE(v.Slot(s).tbxInfile->text(), files[s - 1]);
        QCOMPARE(v.Slot(s).lstBranches->count(), s);
    }
    QCOMPARE(v.session.Settings.CompareFile, dir.Folder() + "obs/profiles.dat");
    QCOMPARE(v.session.Settings.HeadwaterFile, dir.Folder() + "obs/gage.elo");
    // The open reads both files the project names, which is what enables the calibration summary.
    QVERIFY(v.session.Compare.loaded);
    QCOMPARE(v.session.Compare.profiles.size(), size_t{1});
    QCOMPARE(v.session.Headwater.elevation.size(), size_t{2});
    QVERIFY(v.session.CalibStatsEnabled());
    QCOMPARE(v.RecentEntries(), QStringList{project});

    // A second open asks about the project already open; Cancel leaves everything as it was.
    v.prompts.answers.push_back(UserPrompts::Answer::Cancel);
    v.window.OpenProjectMenu();
    QCOMPARE(v.prompts.Take(),
             QStringList{"The project " + project + " is already open!  Save the current project?"});
    QVERIFY(v.session.SlotLoaded(4));

    // "Clear File" of slot 1 takes the window back to its start state, the project closed with it: the
    // next open of the project asks nothing (so nothing empty is saved over it) and finds it as saved.
    const auto content = [&project] {
        std::ifstream in(project.toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saved = content();
    QTest::mouseClick(v.Slot(1).cmdFileClear, Qt::LeftButton);
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: None"));
    QCOMPARE(v.window.statusBar()->toolTip(), QString());
    QVERIFY(!v.session.SlotLoaded(1));
    // Entry 0 is the project just closed, at the top of the list.
    v.window.OpenRecentProject(0);
    QCOMPARE(v.prompts.Take(), QStringList());
    QCOMPARE(content(), saved);
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: study"));
    QVERIFY(v.session.SlotLoaded(1) && v.session.SlotLoaded(4));
    // Clearing another slot leaves the project open.
    QTest::mouseClick(v.Slot(4).cmdFileClear, Qt::LeftButton);
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: study"));
}

void MainWindowTest::recentProjectMenuOrder() {
    TempDir dir;
    Viewer v(dir);
    QVERIFY(!v.window.menuRecent->isEnabled());
    QStringList projects;
    // A No is queued before each open for the question about saving the project open before it;
    // each opened project goes to the top of the list.
    for (const char* name : {"one", "two", "three"}) {
        projects << QString::fromStdString(dir.Folder() + name + ".qxp");
        WriteText(projects.back().toStdString(), "[Config]\r\nGrid_Label=1\r\n");
        v.prompts.answers.push_back(UserPrompts::Answer::No);  // do not save the project open before
        v.prompts.paths.push_back(projects.back());
        v.window.OpenProjectMenu();
    }
    QVERIFY(v.window.menuRecent->isEnabled());
    // Newest first: the last opened stands at the top.
    QCOMPARE(v.RecentEntries(), (QStringList{projects[2], projects[1], projects[0]}));
    v.prompts.answers.push_back(UserPrompts::Answer::No);
    // The question about the open project still comes, so a No is queued.
    v.window.recentActions[0]->trigger();  // already at the top: no change
    QCOMPARE(v.RecentEntries(), (QStringList{projects[2], projects[1], projects[0]}));
    v.prompts.answers.push_back(UserPrompts::Answer::No);
    // Entry 2 ("one") moves to the top and the two above it move down one place.
    v.window.recentActions[2]->trigger();  // the third moves to the top
    QCOMPARE(v.RecentEntries(), (QStringList{projects[0], projects[2], projects[1]}));
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: one"));
    // After a recent entry, "Open Project" asks for a file again.
    v.prompts.dialogs.clear();
    v.prompts.answers.push_back(UserPrompts::Answer::No);
    v.window.OpenProjectMenu();
    QCOMPARE(v.prompts.dialogs.size(), 1);
}

// A recent entry kept relative by an earlier version is refused before the question about saving the
// project open now, and leaves the menu; the project stays open.
void MainWindowTest::aRelativeRecentEntryIsRefusedBeforeTheQuestion() {
    TempDir dir;
    const QString project = QString::fromStdString(dir.Folder() + "set.qxp");
    WriteText(project.toStdString(), "[Config]\r\nGrid_Label=1\r\n");
    WriteText(dir.Path() / "config" / "QX_NVL.ini",
              "[PriorProjects]\r\nMaxHistory=4\r\nProj1=runs/old.qxp\r\n");
    Viewer v(dir);
    QCOMPARE(v.RecentEntries(), QStringList{"runs/old.qxp"});
    v.prompts.paths.push_back(project);
    v.window.OpenProjectMenu();
    QVERIFY(v.prompts.Take().isEmpty());
    // The opened project goes to the top; the relative entry stays below it until tried.
    QCOMPARE(v.RecentEntries(), (QStringList{project, "runs/old.qxp"}));
    // Trying the relative entry gives one message and no question; unlike a missing file, this
    // entry is taken out of the menu.
    v.window.recentActions[1]->trigger();
    const QStringList told = v.prompts.Take();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains("runs/old.qxp") && told[0].contains("does not name its folder"), qPrintable(told[0]));
    QCOMPARE(v.RecentEntries(), QStringList{project});
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: set"));
}

// A README chosen in "Open Project" is refused by name; the project, its slots, the recent list and the
// name offered for the next save stay as they were.
void MainWindowTest::aFileThatIsNoProjectIsRefused() {
    TempDir dir;
    Linkage(dir, "a.qxl");
    const QString project = QString::fromStdString(dir.Folder() + "set.qxp");
    // The project names a.qxl relative to its own folder.
    WriteText(project.toStdString(), "[QXLFile1]\r\nQXLFileName=a.qxl\r\n");
    const QString readme = QString::fromStdString(dir.Folder() + "README");
    WriteText(readme.toStdString(), "A project of two runs.\nSee the notes in notes.txt.\n");
    Viewer v(dir);
    v.prompts.paths.push_back(project);
    v.window.OpenProjectMenu();
    QVERIFY(v.prompts.Take().isEmpty());
    v.prompts.answers.push_back(UserPrompts::Answer::No);  // do not save the open project first
    v.prompts.paths.push_back(readme);
    v.window.OpenProjectMenu();
    const QStringList shown = v.prompts.Take();
    QCOMPARE(shown.size(), 2);  // the question about the open project, then the refusal
    QVERIFY2(shown[1].contains(readme) && shown[1].contains("not a ZE_Vuzo project"), qPrintable(shown[1]));
    QVERIFY(v.session.SlotLoaded(1));
    QCOMPARE(v.Slot(1).lstParameter->count(), 5);
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: set"));
    QCOMPARE(v.RecentEntries(), QStringList{project});
    v.prompts.dialogs.clear();
    v.window.SaveProjectMenu();  // cancelled; the dialog offered the open project's name
    QCOMPARE(v.prompts.dialogs, QStringList{"Select ZE_Vuzo Project File @ " + project});
}

// A recent project whose file is gone is told and does not become the open project: the next "Open
// Project" asks nothing about saving it. Tried from an open project, it is told before any question
// about saving the open one, that project stays open, and its name is the one the next save offers.
void MainWindowTest::aRecentProjectThatIsGoneIsNotOpened() {
    TempDir dir;
    const QString gone = QString::fromStdString(dir.Folder() + "gone.qxp");
    const QString project = QString::fromStdString(dir.Folder() + "set.qxp");
    WriteText(project.toStdString(), "[Config]\r\nGrid_Label=1\r\n");
    WriteText(dir.Path() / "config" / "QX_NVL.ini",
              "[PriorProjects]\r\nMaxHistory=4\r\nProj1=" + gone.toStdString() + "\r\n");
    Viewer v(dir);
    QCOMPARE(v.RecentEntries(), QStringList{gone});
    // The entry stays in the menu after the message, and no project becomes open.
    v.window.recentActions[0]->trigger();
    QCOMPARE(v.prompts.Take(), QStringList{"The file [" + gone + "] does not exist!"});
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: None"));
    QCOMPARE(v.RecentEntries(), QStringList{gone});
    v.prompts.paths.push_back(project);
    v.window.OpenProjectMenu();
    // No question comes before this open, which shows the missing project was not taken as open.
    QCOMPARE(v.prompts.Take(), QStringList());
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: set"));

    QCOMPARE(v.RecentEntries(), (QStringList{project, gone}));
    // Nothing is asked about the open project before the missing one is told.
    v.window.recentActions[1]->trigger();
    QCOMPARE(v.prompts.Take(), QStringList{"The file [" + gone + "] does not exist!"});
    QCOMPARE(v.RecentEntries(), (QStringList{project, gone}));
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: set"));
    v.prompts.dialogs.clear();
    v.window.SaveProjectMenu();  // cancelled; the dialog offered the open project's name
    QCOMPARE(v.prompts.dialogs, QStringList{"Select ZE_Vuzo Project File @ " + project});
}

// A number that is no number, in the settings file or in a project, reaches the screen once the start or
// the open is over, naming the file, the line and the key.
void MainWindowTest::numbersThatAreNoNumbersAreShown() {
    TempDir dir;
    const std::string settings = (dir.Path() / "config" / "QX_NVL.ini").string();
    WriteText(settings, "[Grid_Options]\r\nSegFixed=2 km\r\n");
    const QString project = QString::fromStdString(dir.Folder() + "edited.qxp");
    WriteText(project.toStdString(), "[Config]\r\nGrid_Label=1\r\n[Parameters]\r\nParam2_Max=1x2\r\n");
    Viewer v(dir);
    QCOMPARE(v.startMessages,
             QStringList{
                 QString::fromStdString(settings) +
                 ", line 2, section [Grid_Options], key SegFixed: \"2 km\" is not a number; 2000 is kept."});
    v.prompts.paths.push_back(project);
    v.window.OpenProjectMenu();
    const QStringList shown = v.prompts.Take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(project +
                                 ", line 4, section [Parameters], key Param2_Max: \"1x2\" is not a number;"),
             qPrintable(shown[0]));
    QCOMPARE(v.window.statusPanels[0]->text(), QString("Project: edited"));
}

// Clearing a slot closes every tab behind it, also those of slots that keep their files.
void MainWindowTest::tabsOpenOnlyBehindUsableTabs() {
    TempDir dir;
    Viewer v(dir);
    const QString a = Linkage(dir, "a.qxl");
    // Three slots loaded make four tabs usable, the fourth being the one after the last loaded
    // slot.
    for (int s = 1; s <= 3; ++s) v.window.LoadSlotPath(s, a);
    const auto enabledTabs = [&] {
        QList<int> tabs;
        for (int t = 0; t < 4; ++t)
            if (v.window.FileTab->isTabEnabled(t)) tabs << t + 1;
        return tabs;
    };
    QCOMPARE(enabledTabs(), (QList<int>{1, 2, 3, 4}));
    // Tabs 1 and 2 stay usable, tab 2 so that slot 2 can be loaded again; slot 3 keeps its file
    // though its tab closes.
    v.window.ClearFile(2);
    QCOMPARE(enabledTabs(), (QList<int>{1, 2}));
    QVERIFY(v.session.SlotLoaded(3));
    v.window.LoadSlotPath(2, a);
    QCOMPARE(enabledTabs(), (QList<int>{1, 2, 3, 4}));
    // Clearing slot 1 leaves only tab 1, and slot 3's Browse is disabled with its tab.
    QTest::mouseClick(v.Slot(1).cmdFileClear, Qt::LeftButton);
    QCOMPARE(enabledTabs(), QList<int>{1});
    QVERIFY(!v.Slot(3).cmdBrowse->isEnabled());
}

// The headings and the branch lines share one fixed-pitch font and start at the same x, so every
// value ends under the last letter of its heading.
void MainWindowTest::branchHeadingsStandOverTheirColumns() {
    TempDir dir;
    // The sample run from the source tree gives four branches to line up.
    Viewer v(dir, QString(QX_SOURCE_DIR) + "/examples/sample.qxl");
    QLabel* header = v.Slot(1).lblWBHeader;
    QListWidget* list = v.Slot(1).lstBranches;
    QCOMPARE(header->font(), list->font());
    // Judged by the glyphs' advances, what the user sees, not by the font's fixed-pitch flag.
    QVERIFY(AdvancesAlike(list->font()));
    QVERIFY(!AdvancesAlike(QFontDatabase::systemFont(QFontDatabase::GeneralFont)));
    QWidget* page = v.Slot(1).frameFile;
    // Where the heading's text begins: its contents rect's left side on the page, plus its indent.
    const int headerX = header->mapTo(page, header->contentsRect().topLeft()).x() + header->indent();
    // The test takes an item's text to start one pixel past the style's focus frame margin inside
    // the item's rectangle.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int lineX =
        list->viewport()->mapTo(page, list->visualItemRect(list->item(0)).topLeft()).x() + textMargin;
    QCOMPARE(headerX, lineX);
    const QString heading = header->text();
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        for (const QString& word :
             {QString("WB"), QString("BR"), QString("US"), QString("DS"), QString("SEG")}) {
            const qsizetype end = heading.indexOf(word) + word.size();  // the column after the heading
            // Equal widths up to the column's end mean the line and the heading reach that x
            // together. For "WB", end is 5: the heading "   WB" and the line "    1" both end at
            // 5.
            QCOMPARE(metrics.horizontalAdvance(line.left(end)), metrics.horizontalAdvance(heading.left(end)));
            // The value's last character sits under the heading word's last letter: "1" at index
            // 4, then a space at 5; "SEG" ends at 34, the line's length.
            QVERIFY2(line[end - 1] != ' ' && (end == line.size() || line[end] == ' '),
                     qPrintable(line + " under " + word));
        }
    }
}

// Without "Arial" the plot headings take the window system's general sans-serif font, never the font
// that sorts first.
void MainWindowTest::headingFontFallsBackToTheSansSerifFont() {
    TempDir dir;
    Viewer v(dir, QString(QX_SOURCE_DIR) + "/examples/sample.qxl");
    const QString font = QString::fromStdString(v.session.Program.DefaultFont);
    // Where Arial is installed it must be the font, and the fallback is not tried.
    if (QFontDatabase::families().contains("Arial")) {
        QCOMPARE(font, QString("Arial"));
        return;
    }
    // The expected family is what the window system gives for its general font with a sans-serif
    // hint.
    QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    general.setStyleHint(QFont::SansSerif);
    QCOMPARE(font, QFontInfo(general).family());
    // The chosen family must write Latin text and must not be a symbol font.
    QVERIFY(QFontDatabase::writingSystems(font).contains(QFontDatabase::Latin));
    QVERIFY(!QFontDatabase::writingSystems(font).contains(QFontDatabase::Symbol));
    // The first heading of chart 1 uses the same font.
    QCOMPARE(QString::fromStdString(v.session.Chart.Headings[1][0].TextFont), font);
}

void MainWindowTest::helpShowsTheTitlePicture() {
    TempDir dir;
    Viewer v(dir);
    QAction* help = nullptr;
    for (QAction* a : v.window.menuBar()->actions())
        if (a->text() == "&Help") help = a;
    QVERIFY(help != nullptr);
    // Esc closes the picture, as it closes every dialog; the picture is seen up twice first, so that
    // the key comes once its modal loop runs. Should it stay up, the guard closes it.
    int seen = 0, tries = 0;
    bool escaped = false;
    QTimer poll;
    // Every 10 ms: the second sighting sends Escape; each sighting after that counts a try, and
    // after 100 the picture is rejected so the test cannot hang.
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* title = qobject_cast<TitleForm*>(w);
            if (title == nullptr || !title->isVisible()) continue;
            if (++seen == 2) {
                escaped = true;
                QTest::keyClick(title, Qt::Key_Escape);
            } else if (escaped && ++tries > 100) {
                title->reject();
            }
        }
    });
    poll.start(10);
    // trigger() returns only when the picture's modal loop ends; the timer fires inside that loop.
    help->trigger();
    poll.stop();
    QVERIFY(escaped);
    // No sighting after the Escape means the key alone closed the picture.
    QCOMPARE(tries, 0);
    QVERIFY(v.prompts.Take().isEmpty());  // no word of a missing help file
}

void MainWindowTest::pictureButtonsFollowThePointer() {
    TempDir dir;
    Viewer v(dir);
    const auto picture = [&](Pictures::Button b) {
        // The button's icon is drawn at 56 by 44 so it compares pixel for pixel with the picture
        // the button should show.
        return v.window.pictureButtons[b]->icon().pixmap(QSize(56, 44)).toImage();
    };
    const QImage normalSeries = Pictures::ButtonPicture(Pictures::kTimeSeries, false).toImage();
    const QImage highSeries = Pictures::ButtonPicture(Pictures::kTimeSeries, true).toImage();
    const QImage highProfiles = Pictures::ButtonPicture(Pictures::kProfiles, true).toImage();
    // sendEvent delivers the Enter at once, with no pointer moved.
    const auto enter = [](QWidget* w) {
        QEvent event(QEvent::Enter);
        QApplication::sendEvent(w, &event);
    };
    // The pointer enters the frame and then a button; after it passes to Profiles, Time Series
    // shows its plain picture again and only Profiles is lit.
    enter(v.window.frameButtons);
    enter(v.window.pictureButtons[Pictures::kTimeSeries]);
    QCOMPARE(picture(Pictures::kTimeSeries), highSeries);
    enter(v.window.frameButtons);
    enter(v.window.pictureButtons[Pictures::kProfiles]);
    QCOMPARE(picture(Pictures::kTimeSeries), normalSeries);
    QCOMPARE(picture(Pictures::kProfiles), highProfiles);
    QCOMPARE(Pictures::ListNumber(Pictures::kGrid, true), 7);
    QCOMPARE(Pictures::ListNumber(Pictures::kVectors, false), 18);
}

void MainWindowTest::pathBoxAndParameterLists() {
    TempDir dir;
    Viewer v(dir);
    const QString a = Linkage(dir, "a.qxl");
    v.window.LoadSlotPath(1, a);
    v.window.LoadSlotPath(2, a);
    // A right click on the path box copies the path to the clipboard.
    QTest::mouseClick(v.Slot(1).tbxInfile, Qt::RightButton);
    QCOMPARE(QApplication::clipboard()->text(), a);
    QListWidget* list = v.Slot(2).lstParameter;
    // A click in slot 2's parameter list makes slot 2 the active slot.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(v.session.ActiveSlot, int16_t{2});
    // Item 1 stays selected along with item 3, so the list takes several selections.
    list->item(3)->setSelected(true);
    QCOMPARE(list->selectedItems().size(), 2);
    QTest::mouseClick(v.Slot(2).cmdClearParamSelections, Qt::LeftButton);
    QCOMPARE(list->selectedItems().size(), 0);
}

void MainWindowTest::viewsOpenForTheChosenSlot() {
    TempDir dir;
    Viewer v(dir);
    std::vector<std::pair<int, bool>> opened;  // slot, cell colouring while open
    v.session.Settings.bColorCells = true;
    // Records the slot and the cell colouring at the moment the view opens.
    const auto opener = [&](int slot) { opened.emplace_back(slot, v.session.Settings.bColorCells); };
    // The openers are replaced by the recorder, so clicking the buttons opens no window.
    v.window.SetViewOpener(Pictures::kTimeSeries, opener);
    v.window.SetViewOpener(Pictures::kContours, opener);
    v.window.SetViewOpener(Pictures::kVectors, opener);
    QToolButton* series = v.window.pictureButtons[Pictures::kTimeSeries];
    QVERIFY(!series->isEnabled());  // no file yet
    const QString a = Linkage(dir, "a.qxl", 2);
    v.window.LoadSlotPath(1, a);
    v.window.LoadSlotPath(2, a);
    QVERIFY(series->isEnabled());
    QVERIFY(v.window.pictureButtons[Pictures::kVectors]->isEnabled());
    // Row 1 of slot 2 is its second branch, stored as SelectedBranch 2; slot 1 keeps branch 1.
    v.Slot(2).lstBranches->setCurrentRow(1);
    // Tab index 1 is slot 2.
    v.window.FileTab->setCurrentIndex(1);
    QTest::mouseClick(series, Qt::LeftButton);
    QTest::mouseClick(v.window.pictureButtons[Pictures::kContours], Qt::LeftButton);
    QTest::mouseClick(v.window.pictureButtons[Pictures::kVectors], Qt::LeftButton);
    // Time series on the first usable tab without cell colours; contours and vectors on the selected
    // tab.
    QCOMPARE(opened, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {2, true}}));
    QCOMPARE(v.session.Slot[2].SelectedBranch, int16_t{2});
    QCOMPARE(v.session.Slot[1].SelectedBranch, int16_t{1});
    // Colouring is turned off only while the time series opens and is back on afterwards.
    QVERIFY(v.session.Settings.bColorCells);
    QVERIFY(series->isEnabled());
}

void MainWindowTest::menusOpenTheViewersOwnPlotDialogs() {
    TempDir dir;
    Viewer v(dir, Linkage(dir, "run.qxl"));
    QMap<QString, QAction*> actions;
    // The first menu's actions, keyed by their text with the & marks.
    for (QAction* a : v.window.menuBar()->actions().front()->menu()->actions()) actions[a->text()] = a;
    // Each item opens its dialog; the dialog is closed with Cancel and nothing changes.
    const float left = v.session.Page.LeftMargin;
    const std::pair<QString, QString> items[] = {
        {"Settings", "frmCompanyData"}, {"&Printer Setup", "frmPageSetup"}, {"Page &Setup", "frmPageSetup"}};
    for (const auto& [text, dialog] : items) {
        QVERIFY2(actions.contains(text), qPrintable(text));
        QVERIFY(actions[text]->isEnabled());
        QString shown;
        // The zero-time shot runs inside the dialog's modal loop, once trigger() has opened it; it
        // records the dialog's class and cancels it.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown = w->metaObject()->className();
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            }
        });
        actions[text]->trigger();
        QCOMPARE(shown, dialog);
    }
    // Cancelling each dialog leaves the page settings as they were.
    QCOMPARE(v.session.Page.LeftMargin, left);
    // The Titles button opens the plot headings of the active slot.
    QToolButton* titles = v.window.pictureButtons[Pictures::kTitles];
    QVERIFY(titles->isEnabled());
    QString shown, firstTitle;
    // Reads the title of the dialog that opens and the text of its first read-only box, then
    // cancels it.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = w->windowTitle();
            const QList<QLineEdit*> boxes = w->findChildren<QLineEdit*>();
            for (QLineEdit* b : boxes)
                if (b->isReadOnly() && firstTitle.isEmpty()) firstTitle = b->text();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        }
    });
    titles->click();
    QCOMPARE(shown, QString("Plot Headings Options"));
    // The run's title "Run" comes padded, so it is trimmed before comparing.
    QCOMPARE(firstTitle.trimmed(), QString("Run"));
}

// "Yes" to the orientation question turns the page for this run and the next: a second start opens
// Vectors without asking again. "No" and Cancel ask again at the next Vectors.
void MainWindowTest::landscapeAnsweredOnceIsKeptForTheNextStart() {
    TempDir dir;
    const QString file = Linkage(dir, "a.qxl");
    const QString question = "Page orientation is set to Portrait.  Change to landscape for better viewing?";
    // Clicks Vectors and closes the profile window when it opens; true when it opened.
    const auto vectors = [](Viewer& v) {
        bool opened = false;
        // Polls every 10 ms while the click's modal loop runs, so the profile window is closed as
        // soon as it is up.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        closer.start();
        QTest::mouseClick(v.window.pictureButtons[Pictures::kVectors], Qt::LeftButton);
        return opened;
    };
    {
        Viewer v(dir, file);
        // The page starts in portrait, which is what makes Vectors ask.
        QCOMPARE(v.session.Page.PageOrientation, int16_t{1});
        // No keeps portrait but the view still opens; the question is asked again next time.
        v.prompts.answers.push_back(UserPrompts::Answer::No);
        QVERIFY(vectors(v));
        QCOMPARE(v.prompts.Take(), QStringList{question});
        QVERIFY(!vectors(v));  // Cancel
        QCOMPARE(v.prompts.Take(), QStringList{question});
        v.prompts.answers.push_back(UserPrompts::Answer::Yes);
        QVERIFY(vectors(v));
        QCOMPARE(v.prompts.Take(), QStringList{question});
        // Yes turns the page at once: PageOrientation 2 is the landscape layout checked at the
        // next start.
        QCOMPARE(v.session.Page.PageOrientation, int16_t{2});
        QVERIFY(vectors(v));
        QVERIFY(v.prompts.Take().isEmpty());
        v.window.close();  // writes the settings file
    }
    Viewer again(dir, file);
    // The second start reads the orientation from the settings file, sets the printer to landscape
    // and asks nothing.
    QCOMPARE(again.session.Page.PageOrientation, int16_t{2});
    QCOMPARE(again.window.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(again.session.Page.PageWidth > again.session.Page.PageHeight);
    QVERIFY(vectors(again));
    QVERIFY(again.prompts.Take().isEmpty());
}

void MainWindowTest::exitDeletesOnlyTheViewersOwnTemporaryFiles() {
    TempDir dir;
    const QString previous = QDir::currentPath();
    // The user's file is made in the current folder, which is set to the test's folder.
    QDir::setCurrent(QString::fromStdString(dir.Path().string()));
    WriteText(dir.Path() / "temp2.QXL", "a user's file");
    // The path comes from the viewer's own utility for temporary file 2, so the exit must remove
    // that file and leave temp2.QXL in the current folder.
    const fs::path own = General_Utilities::ViewerTempFile(2);
    WriteText(own, "the viewer's copy");
    {
        Viewer v(dir);
        v.window.close();
    }
    // Put back only after the Viewer is gone, since its close still works in the test's folder.
    QDir::setCurrent(previous);
    QVERIFY(!fs::exists(own));
    QVERIFY(fs::exists(dir.Path() / "temp2.QXL"));
    QVERIFY(fs::exists(dir.Path() / "config" / "QX_NVL.ini"));  // the settings were written
}

void MainWindowTest::splashStaysAtLeastTwoAndAHalfSeconds() {
    TempDir dir;
    // The splash is asked for, with the 2500 ms minimum the Viewer passes to the window.
    Viewer v(dir, {}, true);
    QPointer<TitleForm> splash = v.window.Splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    // The loading label stays hidden while the splash is up.
    QVERIFY(!splash->lblLoading->isVisible());
    qint64 shownFor = -1;
    // The time is read when the splash finishes; the wait processes events for up to 6 seconds for
    // it.
    connect(splash, &QDialog::finished, this, [&] { shownFor = splash->ShownMs(); });
    QTRY_VERIFY_WITH_TIMEOUT(shownFor >= 0, 6000);
    QVERIFY2(shownFor >= 2500, qPrintable(QString::number(shownFor)));
}

void MainWindowTest::screenshot() {
    TempDir dir;
    Viewer v(dir, QString(QX_SOURCE_DIR) + "/examples/sample.qxl");
    QVERIFY2(v.startMessages.isEmpty(), qPrintable(v.startMessages.join("\n")));
    QCOMPARE(v.window.windowTitle(), QString("ZE_Vuzo - A Post-Processor for QXSIM"));
    // The branch line below puts each value under the last letter of its heading.
    QCOMPARE(v.Slot(1).lblWBHeader->text(), QString("   WB   BR      US     DS      SEG"));
    QCOMPARE(v.Slot(1).lstBranches->count(), 4);
    QCOMPARE(v.Slot(1).lstBranches->item(0)->text(), QString("    1    1       2     11      #10"));
    QCOMPARE(v.Slot(1).lblWaterbody->text(), QString("2"));
    QCOMPARE(v.Slot(1).lblSeg->text(), QString("40"));
    QCOMPARE(v.Slot(1).lstParameter->item(0)->text(), QString("Horizontal Velocity"));
    QVERIFY(v.Slot(1).lstBranches->font().fixedPitch());
    // Waiting 50 ms lets queued paint events run before the grab.
    QTest::qWait(50);
    // The picture is written into the build folder and its path logged.
    const QString file = QString(QX_BINARY_DIR) + "/viewer_main_window.png";
    QVERIFY(v.window.grab().save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

}  // namespace

// Builds the one test object of this file for the test runner.
std::vector<std::unique_ptr<QObject>> MainWindowTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<MainWindowTest>());
    return tests;
}

#include "MainWindowTest.moc"
