/*
 * Tests the preprocessor and model run dialogs, the viewer launch and the project copy by driving
 * their widgets and entry points directly. Message boxes and file choosers are replaced by
 * ScriptedPrompts, which records what would be said and returns queued texts and answers.
 * Processes are either recorded by RecordingLauncher or really started by DetachedProcessLauncher
 * on small shell scripts written into a temporary folder. The dialogs read and write the global
 * executable paths, so init saves them and cleanup puts them back around every slot. Each slot
 * makes its own TempDir, so files never carry over from one slot to the next.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "EditorGlobals.h"
#include "EditorSession.h"
#include "HoldingTool.h"
#include "ProcessLauncher.h"
#include "RecordingLauncher.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "TestRegistry.h"
#include "ToolCommands.h"
#include "clsControlFile.h"
#include "frmQXPre.h"
#include "frmQXRun.h"

namespace fs = std::filesystem;

namespace {

// Binary mode writes the text byte for byte with no line-end translation. The default "x\n" only
// makes the file exist.
void Write(const fs::path& path, const std::string& text = "x\n") {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Both tool dialogs on one control file, sharing the prompts and the launcher, opened.
struct BothDialogs {
    // Declared before the dialogs because members are built in declaration order and both dialogs
    // take these two by reference in their constructors.
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    // Both dialogs are given the same prompts and launcher, so a test can check everything said
    // and started by either dialog in one place.
    frmQXPre pre;
    frmQXRun model;
    // Declared after pre, so pre is fully built when its Open runs in the initializer list. The
    // result is kept for the test to check, while the model dialog's Open result is ignored.
    bool preOpened;
    explicit BothDialogs(const fs::path& control)
        : pre(control.string(), prompts, launcher), model(control.string(), prompts, launcher),
          preOpened(pre.Open()) {
        model.Open();
    }
};

}  // namespace

// The four strings hold the global paths as they were before each slot.
class RunDialogsTest : public QObject {
    Q_OBJECT

    std::string app_, pre_, model_, viewer_;

  private slots:
    // Runs before every slot. AppFolder is set to a fixed folder so that the title of a browse
    // dialog, which names it, can be compared as text.
    void init() {
        app_ = AppFolder, pre_ = PreExePath, model_ = ModelExePath, viewer_ = ViewerExePath;
        AppFolder = "/opt/qx/";
    }
    // Runs after every slot, even a failed one, so a path that a dialog stored never reaches a
    // later slot.
    void cleanup() { AppFolder = app_, PreExePath = pre_, ModelExePath = model_, ViewerExePath = viewer_; }

    // The control file is named but never written, and no preprocessor path is set.
    void preprocessorDialogDoesNotAppearWithoutTheControlFile() {
        TempDir dir("qx_rundlg");
        clsControlFile cf;
        cf.CFFileName = (dir.Path() / "qx_con.npt").string();
        PreExePath = "";
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        // Should the dialog wrongly be shown, this closes it so that the test fails instead of hanging.
        bool appeared = false;
        // A local timer, so it is destroyed when the slot returns and cannot fire during a later
        // slot.
        QTimer guard;  // stops with the test, so it never reaches into a later one
        guard.setSingleShot(true);
        // If a modal window is active when the timer fires, it was shown by the call under test.
        // Closing it ends that window's event loop, so the call returns and the check on appeared
        // fails instead of waiting forever.
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                appeared = true;
                w->close();
            }
        });
        guard.start(3000);
        // This runs to completion before the timer is checked; the timer can only fire inside a
        // modal loop that this call opens.
        ShowPreprocessorDialog(nullptr, cf, prompts, launcher);
        QVERIFY(!appeared);
        QCOMPARE(prompts.Take(), QStringList{"The QX Control File does not exist.  Aborting."});
        QVERIFY(launcher.starts.empty());
        QCOMPARE(PreExePath, std::string());  // the default is a Windows program that is not there
    }

    // The control file exists here, unlike the case above, so the dialog opens. pre.err is written
    // so that the end of the slot can show a refused run deletes nothing.
    void preprocessorRunWithAMissingExecutableStaysOpen() {
        TempDir dir("qx_rundlg");
        Write(dir.Path() / "qx_con.npt");
        Write(dir.Path() / "pre.err");
        PreExePath = "";
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        frmQXPre dialog((dir.Path() / "qx_con.npt").string(), prompts, launcher);
        QVERIFY(dialog.Open());
        QCOMPARE(dialog.txtExe()->text(), QString());  // empty, for the browse button
        QCOMPARE(dialog.lblWarning()->text(), QString("No QX Preprocessor Executable file is chosen."));
        dialog.show();
        // The path is typed into the box, not browsed, and names a file that does not exist.
        dialog.txtExe()->setText("/no/such/pre.exe");
        QTest::mouseClick(dialog.cmdRun(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompts.Take(),
                 QStringList{"The QX Preprocessor Executable file does not exist! \"/no/such/pre.exe\""});
        // The path is stored even though Run was refused, and nothing is launched.
        QCOMPARE(PreExePath, std::string("/no/such/pre.exe"));  // a typed path is kept for the settings file
        QVERIFY(launcher.starts.empty());
        QVERIFY(fs::exists(dir.Path() / "pre.err"));
    }

    // A real process is started here. The folder name contains a space, so the check on pwd shows
    // the working directory reaches the program whole.
    void preprocessorRunStartsTheStandIn() {
        TempDir dir("qx_rundlg");
        const fs::path run = dir.Path() / "my run";
        fs::create_directories(run);
        Write(run / "qx_con.npt");
        // pre.wrn is expected to be deleted by a successful run; see the check after Run.
        Write(run / "pre.wrn");
        const fs::path exe = dir.Path() / "QXPre3.7.exe";
        // The script records its working folder and its argument count. It writes a temporary file
        // and then renames it, so standin.out appears only once both lines are in it and the wait
        // below never reads it half written.
        Write(exe, "#!/bin/sh\n{ pwd; echo \"$#\"; } > standin.tmp\nmv standin.tmp standin.out\n");
        // owner_all gives read, write and execute to the owner, which is enough for the launcher
        // to run the script directly.
        fs::permissions(exe, fs::perms::owner_all);
        PreExePath = exe.string();

        ScriptedPrompts prompts;
        DetachedProcessLauncher launcher;
        frmQXPre dialog((run / "qx_con.npt").string(), prompts, launcher);
        QVERIFY(dialog.Open());
        QCOMPARE(dialog.lblWarning()->text(), QString());
        dialog.show();
        // Run is the default button, so Enter in the dialog would press it.
        QVERIFY(dialog.cmdRun()->isDefault());
        QTest::mouseClick(dialog.cmdRun(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompts.Take().isEmpty());
        QVERIFY(!fs::exists(run / "pre.wrn"));
        // The script runs detached, so its output is polled for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(run / "standin.out"), 20000);
        std::ifstream in(run / "standin.out");
        std::string folder, count;
        std::getline(in, folder);
        std::getline(in, count);
        QCOMPARE(folder, run.string());
        // "0": the preprocessor is started with no arguments.
        QCOMPARE(count, std::string("0"));
    }

    // No control file is written in this folder, yet the model dialog is still opened and run.
    void modelDialogShowsNoWindowsDefaultAndRunsWithoutDeleting() {
        TempDir dir("qx_rundlg");
        Write(dir.Path() / "pre.err");
        Write(dir.Path() / "qx.exe", "#!/bin/sh\nexit 0\n");
        fs::permissions(dir.Path() / "qx.exe", fs::perms::owner_all);
        // A path of a single space counts as no path at all. The warning says none is chosen, and
        // after Cancel the global holds an empty string.
        ModelExePath = " ";
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        {
            frmQXRun dialog((dir.Path() / "qx_con.npt").string(), prompts, launcher);
            dialog.Open();
            QCOMPARE(dialog.windowTitle(), QString("Run the QXSIM Model"));
            QCOMPARE(dialog.lblWarning()->text(), QString("No QX Executable file is chosen."));
            dialog.show();
            QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(ModelExePath, std::string());

        // Browse shows the chosen file and "None", but only Run stores the path.
        frmQXRun dialog((dir.Path() / "qx_con.npt").string(), prompts, launcher);
        dialog.Open();
        // Only one chooser answer is queued. The first Browse takes it; the second finds none and
        // counts as cancelled.
        prompts.texts.push_back(QString::fromStdString((dir.Path() / "qx.exe").string()));
        QTest::mouseClick(dialog.cmdBrowse(), Qt::LeftButton);
        // The chooser's title names AppFolder from init without its trailing slash.
        QCOMPARE(prompts.dialogs, QStringList{"QX model executable @ /opt/qx"});
        QCOMPARE(dialog.lblWarning()->text(), QString("None"));
        QCOMPARE(ModelExePath, std::string());
        QTest::mouseClick(dialog.cmdBrowse(), Qt::LeftButton);  // cancelled: nothing changes
        QCOMPARE(dialog.txtExe()->text(), QString::fromStdString((dir.Path() / "qx.exe").string()));
        dialog.show();
        // Only Run stores the browsed path in the global. The model run leaves pre.err in place,
        // unlike the successful preprocessor run, which removed pre.wrn.
        QTest::mouseClick(dialog.cmdRun(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ModelExePath, (dir.Path() / "qx.exe").string());
        QCOMPARE(launcher.starts.size(), size_t(1));
        QCOMPARE(launcher.starts[0].program, (dir.Path() / "qx.exe").string());
        QVERIFY(launcher.starts[0].arguments.empty());
        QCOMPARE(launcher.starts[0].workingDirectory, dir.Folder());
        QVERIFY(fs::exists(dir.Path() / "pre.err"));
    }

    // The warning line judges a typed path as it judges a browsed one, whichever way the box changes.
    void warningLineFollowsTheTypedPath() {
        // The slot only types paths; Run is never pressed.
        TempDir dir("qx_rundlg");
        Write(dir.Path() / "qx_con.npt");
        const QString tool = QString::fromStdString(WriteHoldingTool(dir.Path(), "tool").string());
        const QString plain = QString::fromStdString((dir.Path() / "plain").string());
        Write(plain.toStdString());
        PreExePath = "";
        // The model dialog opens already holding a file that exists but is not executable, so its
        // warning is set from the start.
        ModelExePath = plain.toStdString();
        BothDialogs both(dir.Path() / "qx_con.npt");
        QVERIFY(both.preOpened);
        frmQXPre& pre = both.pre;
        frmQXRun& model = both.model;
        // The line names the file alone: the box above it holds the whole path.
        QCOMPARE(model.lblWarning()->text(), QString("The QX Executable file is not executable! \"plain\""));
        const QString windows = QString::fromStdString((dir.Path() / "QXPre3.7.exe").string());
        // The length 4 is given explicitly, so the embedded NUL byte is written too. The file then
        // gets execute permission, so the Windows warning can only come from its content.
        Write(windows.toStdString(), std::string("MZ\x90\0", 4));
        fs::permissions(windows.toStdString(), fs::perms::owner_all);
        struct Case {
            ToolDialog* dialog;
            QString typed;
            QString expected;
        } cases[] = {
            {&pre, tool, "None"},
            {&pre, plain, "The QX Preprocessor Executable file is not executable! \"plain\""},
            {&pre, windows,
             "The QX Preprocessor Executable file is a Windows program, which this system cannot run! "
             "\"QXPre3.7.exe\""},
            {&pre, "", "No QX Preprocessor Executable file is chosen."},
            {&model, tool, "None"},
            {&model, tool + "x", "The QX Executable file does not exist! \"toolx\""},
            {&model, "", "No QX Executable file is chosen."},
        };
        // Each case first selects the whole box and deletes it with Backspace, then types the new
        // path one key at a time. The warning therefore has to follow both a deletion and typed
        // keys.
        for (const Case& c : cases) {
            c.dialog->show();
            c.dialog->txtExe()->selectAll();
            QTest::keyClick(c.dialog->txtExe(), Qt::Key_Backspace);
            QTest::keyClicks(c.dialog->txtExe(), c.typed);
            QCOMPARE(c.dialog->lblWarning()->text(), c.expected);
            // The whole warning shows beside the buttons, on a second line where it is long.
            QCoreApplication::processEvents();
            const QLabel* line = c.dialog->lblWarning();
            // The text is measured within the label's width, wrapped only if the label wraps. It
            // must fit in both width and height, so no part of the warning is cut off.
            const QRect needs = line->fontMetrics().boundingRect(
                QRect(0, 0, line->width(), 10000), line->wordWrap() ? Qt::TextWordWrap : 0, line->text());
            QVERIFY2(needs.width() <= line->width() && needs.height() <= line->height(), qPrintable(c.expected));
        }
        // Editing the path alone neither starts a process nor opens a message.
        QVERIFY(both.launcher.starts.empty());
        QVERIFY(both.prompts.Take().isEmpty());
    }

    // Run pressed again while the model started from here still runs in the folder: refused, said, and
    // the dialog stays; once the first run has ended, Run starts the model again.
    void aSecondRunOfTheRunningModelIsRefused() {
        TempDir dir("qx_rundlg");
        Write(dir.Path() / "qx_con.npt");
        // The file hold is created before the model starts. The run is expected to end only after
        // the slot removes it.
        Write(dir.Path() / "hold");
        const fs::path exe = WriteHoldingTool(dir.Path(), "qx_model");
        ModelExePath = exe.string();
        ScriptedPrompts prompts;
        DetachedProcessLauncher launcher;
        frmQXRun first((dir.Path() / "qx_con.npt").string(), prompts, launcher);
        first.Open();
        first.show();
        QTest::mouseClick(first.cmdRun(), Qt::LeftButton);
        QVERIFY(!first.isVisible());
        // Finds the running process by program, arguments and working folder, and gives its
        // process id.
        const std::optional<int64_t> pid = launcher.StillRunning({exe.string(), {}, dir.Folder()});
        QVERIFY(pid.has_value());

        frmQXRun second((dir.Path() / "qx_con.npt").string(), prompts, launcher);
        second.Open();
        second.show();
        QTest::mouseClick(second.cmdRun(), Qt::LeftButton);
        QVERIFY(second.isVisible());
        // The refusal message is built from the program, the folder and the process id of the
        // first run.
        QCOMPARE(prompts.Take(),
                 QStringList{QString::fromStdString(ToolLaunch::StillRunningText(exe.string(), dir.Folder(), *pid))});

        // Removing hold lets the first run finish. The slot then polls for up to 10 seconds until
        // the launcher no longer reports the process.
        fs::remove(dir.Path() / "hold");
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.StillRunning({exe.string(), {}, dir.Folder()}), 10000);
        QTest::mouseClick(second.cmdRun(), Qt::LeftButton);
        QVERIFY(!second.isVisible());
        QVERIFY(prompts.Take().isEmpty());
    }

    void viewerLaunchAsksAmongLinkageFiles() {
        TempDir dir("qx_rundlg");
        // Two linkage files (.qxl) and one project file (.qxp). The viewer is an ordinary file in
        // the same folder.
        for (const char* f : {"qx_con.npt", "a.qxl", "b.qxl", "proj.qxp", "ZE_Vuzo3"}) Write(dir.Path() / f);
        ViewerExePath = (dir.Path() / "ZE_Vuzo3").string();
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        MemorySettingsStore settings;
        EditorSession session(settings, launcher);
        // The queued text answers the file chooser, choosing b.qxl.
        prompts.texts.push_back(QString::fromStdString((dir.Path() / "b.qxl").string()));
        LaunchViewer(nullptr, session, QString::fromStdString((dir.Path() / "qx_con.npt").string()), prompts);
        QCOMPARE(prompts.dialogs,
                 QStringList{"ZE_Vuzo Linkage File @ " + QString::fromStdString(dir.Folder())});
        QCOMPARE(launcher.starts.size(), size_t(1));
        // The chosen linkage file is the viewer's only argument.
        QCOMPARE(launcher.starts[0].arguments, std::vector<std::string>{(dir.Path() / "b.qxl").string()});

        // No answer is left in the queue, so the chooser counts as cancelled.
        LaunchViewer(nullptr, session, QString::fromStdString((dir.Path() / "qx_con.npt").string()), prompts);
        QCOMPARE(launcher.starts.size(), size_t(1));  // cancelled: nothing started, nothing said
        QVERIFY(prompts.Take().isEmpty());

        // A folder without results says so.
        fs::remove(dir.Path() / "a.qxl");
        fs::remove(dir.Path() / "b.qxl");
        LaunchViewer(nullptr, session, QString::fromStdString((dir.Path() / "qx_con.npt").string()), prompts);
        QCOMPARE(prompts.Take(),
                 QStringList{"There are no ZE_Vuzo linkage files available (QXL).  Aborting!"});
    }

    void projectCopyGivesTheMainWindowBack() {
        TempDir dir("qx_rundlg");
        fs::create_directories(dir.Path() / "src");
        fs::create_directories(dir.Path() / "dst");
        Write(dir.Path() / "src" / "qx_con.npt");
        Write(dir.Path() / "dst" / "qx_con.npt");
        MemorySettingsStore settings;
        RecordingLauncher launcher;
        EditorSession session(settings, launcher);
        clsControlFile& cf = session.Document();
        cf.CFFileName = (dir.Path() / "src" / "qx_con.npt").string();
        // ProjectLoaded is a global, so it is saved here. It is restored right after CopyProject
        // and before any check, so a failed check does not leave it at 1.
        const int16_t loaded = ProjectLoaded;
        ProjectLoaded = 1;

        QWidget main;
        main.setWindowTitle("main");
        QStringList steps;
        bool enabledDuringCopy = true;
        // The hooks stand in for the folder chooser, the save and the progress display. showStep
        // records every step and, for each non-empty step, whether the main window was enabled.
        ProjectCopyHooks hooks;
        hooks.chooseDirectory = [&](const QString&) {
            return std::optional<QString>(QString::fromStdString((dir.Path() / "dst").string()));
        };
        hooks.save = [] { return Outcome::Ok(); };
        hooks.showStep = [&](const QString& s) {
            steps << s;
            if (!s.isEmpty()) enabledDuringCopy = main.isEnabled();
        };
        ScriptedPrompts prompts;
        // The destination already holds a control file, so the overwrite question is asked; this
        // Yes answers it.
        prompts.answers.push_back(EditorPrompts::Answer::Yes);
        const auto copied =
            CopyProject(&main, QString::fromStdString(cf.CFFileName), session, prompts, hooks);
        ProjectLoaded = loaded;
        QVERIFY(copied);
        QCOMPARE(*copied, QString::fromStdString((dir.Path() / "dst" / "qx_con.npt").string()));
        // The copied control file becomes the first recent entry.
        QCOMPARE(session.Recent().Entry(0), copied->toStdString());
        // The question, then what was copied and what the control file names that was not there.
        const QStringList said = prompts.Take();
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], QString("The destination directory already contains QX model files.  Overwrite?"));
        QVERIFY2(said[1].startsWith("The project was copied to \"" +
                                    QString::fromStdString((dir.Path() / "dst").string()) +
                                    "\": 1 file (qx_con.npt)."),
                 qPrintable(said[1]));
        // bth_1.npt is named by the control file but was never written, so it is listed as not
        // there.
        QVERIFY2(said[1].contains("bth_1.npt"), qPrintable(said[1]));
        // The empty step at the end clears the progress display.
        QCOMPARE(steps, (QStringList{"Clearing the Existing Files", "Copying All NPT files", ""}));
        // The main window was disabled while the copy ran and enabled again afterwards. The
        // override cursor is also removed.
        QVERIFY(!enabledDuringCopy);
        QVERIFY(main.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Pictures of both dialogs, to be looked at.
    void grabDialogs() {
        TempDir dir("qx_rundlg");
        Write(dir.Path() / "qx_con.npt");
        PreExePath = "/opt/qx/QXPre3.7.exe";
        ModelExePath = "/opt/qx/qx_3.7_64.exe";
        BothDialogs both(dir.Path() / "qx_con.npt");
        QVERIFY(both.preOpened);
        frmQXPre& pre = both.pre;
        frmQXRun& model = both.model;
        // Both dialogs are open on the same control file at once, as in BothDialogs.
        for (QDialog* d : {static_cast<QDialog*>(&pre), static_cast<QDialog*>(&model)}) {
            d->show();
            // Waits until each dialog is exposed, so grab captures drawn contents.
            QVERIFY(QTest::qWaitForWindowExposed(d));
        }
        // QX_BINARY_DIR is joined to the file name by literal concatenation, so it must expand to
        // a string literal.
        QVERIFY(pre.grab().save(QX_BINARY_DIR "/run_dialog_pre.png"));
        QVERIFY(model.grab().save(QX_BINARY_DIR "/run_dialog_model.png"));
    }
};

// Registers the class with the window test runner; the following include brings in the moc output
// for its Q_OBJECT.
QX_REGISTER_WINDOW_TEST(RunDialogsTest);

#include "RunDialogsTest.moc"
