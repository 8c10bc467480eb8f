// The main window and the control-file window over copies of the example control file, with every
// question answered by a script.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "EditorGlobals.h"
#include "EditorWindow.h"
#include "FileText.h"
#include "FlexGrid.h"
#include "ParameterForm.h"
#include "ScriptedPrompts.h"
#include "SectionTree.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "TestRegistry.h"
#include "ToolLaunch.h"
#include "frmCFMain.h"
#include "frmQXMain.h"
#include "myEditBox.h"

namespace {

namespace fs = std::filesystem;
using Answer = EditorPrompts::Answer;
constexpr const char* kCaption = "QX_Control - QXSIM Version 3.7  Control & Bathymetry File Utility";

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Reset the global ProjectLoaded flag before every test function, so a project marked loaded
    // by one test cannot change what the next one sees.
    void init() { ProjectLoaded = 0; }

    // Starting with a control file's path opens it with no prompt. The path then shows in the path
    // box and heads the recent list, and only the first recent entry is visible. The bathymetry
    // object shares the same document. The tree holds one root with 7 groups and 56 leaves, whose
    // keys and captions match SectionTree::Leaves() in order.
    void commandLineOpensTheFileAndBuildsTheTree() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("proj/qx_con.npt");
        e.main->Start(QString::fromStdString(path));
        QVERIFY(e.prompts.Take().isEmpty());
        QVERIFY(e.cf() != nullptr);
        QCOMPARE(e.doc().CFFileName, path);
        QCOMPARE(e.main->PathBoxText().toStdString(), path);
        QCOMPARE(e.recent().Entry(0), path);
        QVERIFY(e.menu("mnuFileMRU0")->isVisible());
        QVERIFY(!e.menu("mnuFileMRU1")->isVisible());
        QVERIFY(fs::exists(path + "2"));  // the numbered backup copy
        QVERIFY(e.main->Session().Bathymetry() != nullptr);
        QCOMPARE(e.main->Session().Bathymetry()->CF, &e.doc());

        QTreeWidget* tree = e.cf()->TreeView1;
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString(kAppTitle));
        QCOMPARE(root->childCount(), 7);
        int leaves = 0;
        // Leaves are numbered across all groups in visiting order, so the running count indexes
        // the flat SectionTree::Leaves() table and must finish at 56.
        for (int g = 0; g < root->childCount(); ++g) {
            for (int l = 0; l < root->child(g)->childCount(); ++l) {
                const SectionLeaf& want = SectionTree::Leaves()[static_cast<size_t>(leaves++)];
                QTreeWidgetItem* item = root->child(g)->child(l);
                QCOMPARE(item->data(0, Qt::UserRole).toString().toStdString(), std::string(want.key));
                QCOMPARE(item->text(0).toStdString(), std::string(want.caption));
            }
        }
        QCOMPARE(leaves, 56);
        // Only the seventh group, index 6, is expanded on opening; the first stays collapsed.
        QVERIFY(root->child(6)->isExpanded());
        QVERIFY(!root->child(0)->isExpanded());

        // Every caption shows whole, in the tree as it opens.
        e.main->show();
        // The window must be shown and its events processed before the viewport has a real width
        // to measure against.
        QCoreApplication::processEvents();
        const QFontMetrics fm = tree->fontMetrics();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            // An item's depth is the number of parents above it. Its left edge is depth times the
            // tree's indentation, so a caption fits when that offset plus its text advance is no
            // wider than the viewport.
            for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
            QVERIFY2(depth * tree->indentation() + fm.horizontalAdvance((*it)->text(0)) <=
                         tree->viewport()->width(),
                     qPrintable((*it)->text(0)));
            // Its tip holds it whole too, should the user narrow the tree.
            if ((*it)->parent() != nullptr) QCOMPARE((*it)->toolTip(0), (*it)->text(0));
        }
    }

    // A path that cannot be opened from the command line, whether quoted so it is not found or
    // naming a truncated file, gives one prompt and leaves no document open. After the failure the
    // control window is hidden, the path box is empty, the preprocessor button is off and the
    // recent list stays empty.
    void commandLineFailuresLeaveTheEditorWithoutADocument() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("with blank/qx_con.npt");
        e.main->Start(QString::fromStdString("\"" + path + "\""));  // quotes are kept, so not found
        // The quoted path fails with exactly one prompt, and that prompt uses the Critical icon.
        QCOMPARE(e.prompts.shown.size(), size_t(1));
        QCOMPARE(e.prompts.shown[0].text,
                 QString::fromStdString("Failed to open file from command line:\n\"" + path + "\""));
        QCOMPARE(e.prompts.shown[0].icon, EditorPrompts::Icon::Critical);
        QVERIFY(e.cf() == nullptr);
        // Take clears what the first failure recorded, so the count that follows covers the
        // truncated file alone.
        e.prompts.Take();

        const std::string bad = e.Truncated("qx_con.npt");
        e.main->Start(QString::fromStdString(bad));
        const QStringList shown = e.prompts.Take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QString::fromStdString(bad)), qPrintable(shown[0]));
        QVERIFY(e.main->ControlSubWindow()->isHidden());
        QVERIFY(e.main->PathBoxText().isEmpty());
        QVERIFY(!e.enabled("qxpre"));
        QCOMPARE(e.recent().Entry(0), std::string());
    }

    // With no document, every document button is disabled. After opening, Save waits for a change,
    // and the run buttons ask for a save while the document is dirty. The controlfile button shows
    // or hides the control subwindow and stays checked only while it is shown.
    void toolbarFollowsTheDocument() {
        Editor e;
        e.Make();
        // No document: only "open" acts; a check button clicked stays up.
        QVERIFY(!e.enabled("save"));
        QVERIFY(!e.menu("mnuFileSave")->isEnabled());
        for (const char* key : {"openbth", "topview", "dataview", "sideview", "endview", "mergeseg",
                                "mergelayer", "qxpre", "qxexe", "qxpost"}) {
            QVERIFY2(!e.enabled(key), key);
        }
        QVERIFY(e.enabled("open") && e.enabled("print") && e.enabled("controlfile"));
        // Triggering controlfile with nothing to show leaves it unchecked and opens no window.
        e.main->Button("controlfile")->trigger();
        QVERIFY(!e.main->Button("controlfile")->isChecked());
        QVERIFY(e.cf() == nullptr);

        e.main->Start(QString::fromStdString(e.Copy("qx_con.npt")));
        QVERIFY(!e.enabled("save") && !e.menu("mnuFileSave")->isEnabled());
        QVERIFY(e.enabled("openbth") && e.enabled("qxpre") && e.enabled("qxexe") && e.enabled("qxpost"));
        // The top view stays disabled even with a document open; opening a control file does not
        // turn it on.
        QVERIFY(!e.enabled("topview"));
        QVERIFY(e.main->Button("controlfile")->isChecked());

        e.doc().setbDirty(true);
        QVERIFY(e.enabled("save") && e.menu("mnuFileSave")->isEnabled());
        // Both the qxpre and qxexe buttons give the same preprocessor wording while the document
        // is dirty, so the two prompts compare equal.
        e.main->ToolbarClick("qxpre");
        e.main->ToolbarClick("qxexe");
        QCOMPARE(e.prompts.Take(), QStringList({"Save the Control file prior to running preprocessor.",
                                                "Save the Control file prior to running preprocessor."}));

        e.main->ToolbarClick("controlfile");
        QVERIFY(e.main->ControlSubWindow()->isHidden());
        QVERIFY(!e.main->Button("controlfile")->isChecked());
        e.main->ToolbarClick("controlfile");
        QVERIFY(!e.main->ControlSubWindow()->isHidden());
        QVERIFY(e.main->Button("controlfile")->isChecked());
    }

    // The recent list keeps four entries at most, and a stale one survives until it is used.
    // Triggering the missing second entry fails and drops it, so b and c move up one place.
    // Opening an entry moves it to the top. Two File > Open calls, answered by the scripted file
    // names, push b off the end.
    void recentListKeepsFourAndDropsMissingFiles() {
        Editor e;
        const std::string a = e.Copy("a/qx_con.npt"), b = e.Copy("b/qx_con.npt"), c = e.Copy("c/qx_con.npt");
        e.settings.SaveSetting("Recent File List", "MRU0", a);
        e.settings.SaveSetting("Recent File List", "MRU1", (e.dir.Path() / "gone/qx_con.npt").string());
        e.settings.SaveSetting("Recent File List", "MRU2", b);
        e.settings.SaveSetting("Recent File List", "MRU3", c);
        // The four entries go into the settings before Make, so the window reads them while it is
        // being built; the missing file is still listed at start.
        e.Make();
        for (int i = 0; i < 4; ++i) QVERIFY(e.menu(QString("mnuFileMRU%1").arg(i))->isVisible());
        QVERIFY(e.menu("mnuFileSep1")->isVisible());

        e.menu("mnuFileMRU1")->trigger();
        QCOMPARE(e.prompts.Take(), QStringList("Failed to open file."));
        // The failed entry is removed and later entries shift up: a, gone, b, c becomes a, b, c
        // and an empty slot, which hides the fourth menu item.
        QCOMPARE(e.recent().Entries(), (std::array<std::string, 4>{a, b, c, ""}));
        QVERIFY(!e.menu("mnuFileMRU3")->isVisible());

        e.menu("mnuFileMRU2")->trigger();  // c moves to the top
        QCOMPARE(e.doc().CFFileName, c);
        QCOMPARE(e.recent().Entries(), (std::array<std::string, 4>{c, a, b, ""}));
        QCOMPARE(e.menu("mnuFileMRU0")->text().toStdString(), c);

        const std::string d = e.Copy("d/qx_con.npt"), f = e.Copy("f/qx_con.npt");
        // Each File > Open consumes one scripted text as the chosen file name. Opening d and then
        // f gives f, d, c, a, and b is dropped.
        e.prompts.texts = {QString::fromStdString(d), QString::fromStdString(f)};
        e.menu("mnuFileOpen")->trigger();
        e.menu("mnuFileOpen")->trigger();
        QCOMPARE(e.recent().Entries(), (std::array<std::string, 4>{f, d, c, a}));
        // The list is also written back to the settings, so the fourth slot holds a there.
        QCOMPARE(e.settings.GetSetting("Recent File List", "MRU3", ""), a);
    }

    // New, Open, a drop and closing the window each ask once about saving a dirty document. Cancel
    // stops all four, so the same dirty document stays open under the same path. A fresh answer is
    // scripted before each action because each question uses one up.
    void unsavedChangesAreAskedAboutFirst() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("qx_con.npt");
        const std::string other = e.Copy("other/qx_con.npt");
        e.main->Start(QString::fromStdString(path));
        clsControlFile* doc = &e.doc();
        doc->setbDirty(true);

        e.prompts.answers = {Answer::Cancel};
        e.menu("mnuFileNew")->trigger();
        e.prompts.answers = {Answer::Cancel};
        e.prompts.texts = {QString::fromStdString(other)};
        e.menu("mnuFileOpen")->trigger();
        e.prompts.answers = {Answer::Cancel};
        e.main->DropFiles({QString::fromStdString(other)});
        e.prompts.answers = {Answer::Cancel};
        QVERIFY(!e.main->close());
        const QString ask = QString::fromStdString("Save changes to " + path + "?");
        QCOMPARE(e.prompts.Take(), QStringList({ask, ask, ask, ask}));
        QCOMPARE(&e.doc(), doc);
        QVERIFY(doc->bDirty());
        QCOMPARE(e.main->PathBoxText().toStdString(), path);

        // No drops the changes; Yes saves them before the other file comes in.
        const std::string before = ReadAll(path);
        // No opens the dropped file without writing the old one, so its bytes are unchanged.
        e.prompts.answers = {Answer::No};
        e.main->DropFiles({QString::fromStdString(other)});
        QCOMPARE(e.doc().CFFileName, other);
        QCOMPARE(ReadAll(path), before);
        // Overwriting the now-open file with "stale" lets the test tell whether Yes really writes
        // the document out before the dropped file replaces it.
        std::ofstream(other, std::ios::binary) << "stale";
        e.doc().setbDirty(true);
        e.prompts.answers = {Answer::Yes};
        e.main->DropFiles({QString::fromStdString(path)});
        QCOMPARE(e.doc().CFFileName, path);
        QVERIFY(ReadAll(other) != "stale");
        QVERIFY(!e.doc().bDirty());
    }

    // Renaming the "DLT CON" card (7 characters) to "DLT KON" makes the file fail its card check.
    // The open then asks a Yes/No question that defaults to No. With no answer scripted the
    // default applies, so nothing opens and no further prompt appears. A scripted Yes opens the
    // file after the same single question.
    void aFileOutOfStepOpensOnlyWhenTheUserSaysSo() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("qx_con.npt");
        std::string text = ReadAll(path);
        const size_t at = text.find("DLT CON");
        QVERIFY(at != std::string::npos);
        text.replace(at, 7, "DLT KON");
        std::ofstream(path, std::ios::binary) << text;
        // The question's own answer, on Enter or Esc, is No: nothing is opened and nothing more is said.
        e.main->Start(QString::fromStdString(path));
        QVERIFY(!e.main->Session().HasProject());
        QCOMPARE(e.prompts.shown.size(), size_t(1));
        QCOMPARE(e.prompts.shown[0].buttons, EditorPrompts::Buttons::YesNoDefaultNo);
        QVERIFY2(e.prompts.shown[0].text.contains("expected card \"DLT CON\", found \"DLT KON"),
                 qPrintable(e.prompts.shown[0].text));
        QVERIFY(e.prompts.shown[0].text.endsWith(EditorSession::kOpenAnyway));
        e.prompts.Take();

        e.prompts.answers = {Answer::Yes};
        e.main->Start(QString::fromStdString(path));
        QCOMPARE(e.doc().CFFileName, path);
        QCOMPARE(e.prompts.Take().size(), 1);
    }

    // Opening a truncated file while a dirty document is open first asks about saving, answered
    // No, then reports the failure: two prompts. The failure names the bad file. The old document
    // stays in place, still dirty, with its path shown and first in the recent list.
    void failedOpenKeepsTheOpenDocument() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("qx_con.npt");
        e.main->Start(QString::fromStdString(path));
        clsControlFile* doc = &e.doc();
        doc->setbDirty(true);
        const std::string bad = e.Truncated("bad.npt");
        e.prompts.answers = {Answer::No};
        e.prompts.texts = {QString::fromStdString(bad)};
        e.menu("mnuFileOpen")->trigger();
        const QStringList shown = e.prompts.Take();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].contains("bad.npt"), qPrintable(shown[1]));
        QCOMPARE(&e.doc(), doc);
        QVERIFY(doc->bDirty());
        QCOMPARE(e.main->PathBoxText().toStdString(), path);
        QCOMPARE(e.recent().Entry(0), path);
    }

    // Save As onto an existing file asks before replacing it: No leaves that file and the
    // document's name alone, and Yes copies the document there and renames it. The title is
    // kCaption alone with no name, and kCaption, " - " and the path with one.
    void saveAsAsksBeforeReplacingAndSaveWithoutNameAsksForOne() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("qx_con.npt");
        const std::string taken = (e.dir.Path() / "taken.npt").string();
        std::ofstream(taken) << "keep me";
        e.main->Start(QString::fromStdString(path));

        e.prompts.texts = {QString::fromStdString(taken)};
        e.prompts.answers = {Answer::No};
        e.menu("mnuFileSaveAs")->trigger();
        QCOMPARE(ReadAll(taken), std::string("keep me"));
        QCOMPARE(e.doc().CFFileName, path);
        QCOMPARE(e.prompts.Take().size(), 1);

        QCOMPARE(e.main->windowTitle(), QString::fromStdString(std::string(kCaption) + " - " + path));

        e.prompts.texts = {QString::fromStdString(taken)};
        e.prompts.answers = {Answer::Yes};
        e.menu("mnuFileSaveAs")->trigger();
        QCOMPARE(ReadAll(taken), ReadAll(path));
        QCOMPARE(e.doc().CFFileName, taken);
        QCOMPARE(e.recent().Entry(0), taken);
        // The path box and the title show the new file, and the viewer starts from its folder.
        QCOMPARE(e.main->PathBoxText().toStdString(), taken);
        QCOMPARE(e.main->windowTitle(), QString::fromStdString(std::string(kCaption) + " - " + taken));
        const std::string moved = (e.dir.Path() / "moved" / "qx_con.npt").string();
        fs::create_directories(e.dir.Path() / "moved");
        std::ofstream(e.dir.Path() / "moved" / "run.qxl") << "results";
        std::ofstream(e.dir.Path() / "old.qxl") << "results of the old folder";
        const std::string viewer = ViewerExePath;
        // The viewer path is a global, so it is pointed at any existing file for the launch and
        // put back before the checks. Put back that way, a failing check cannot leave the wrong
        // path for later tests.
        ViewerExePath = taken;  // any existing file stands in for the viewer
        e.prompts.texts = {QString::fromStdString(moved)};
        // No replace question is scripted because moved/qx_con.npt does not exist yet.
        e.menu("mnuFileSaveAs")->trigger();
        e.main->ToolbarClick("qxpost");
        ViewerExePath = viewer;
        // The viewer is launched once, with the run.qxl of the folder the document was saved into,
        // not the old.qxl beside the earlier file.
        QCOMPARE(e.launcher.starts.size(), size_t(1));
        QCOMPARE(e.launcher.starts[0].arguments,
                 std::vector<std::string>{(e.dir.Path() / "moved" / "run.qxl").string()});

        // A new document has no name: Save asks for one, and a cancelled dialog writes nothing.
        e.menu("mnuFileNew")->trigger();
        QCOMPARE(e.doc().CFFileName, std::string());
        QVERIFY(e.main->PathBoxText().isEmpty());
        QCOMPARE(e.main->windowTitle(), QString(kCaption));
        e.doc().setbDirty(true);
        e.prompts.dialogs.clear();
        // The scripted texts were all used above, so this first Save on an unnamed document opens
        // the "Save Control File As" dialog, which gets no name and writes nothing. The next Save
        // is given fresh.npt and writes it.
        e.menu("mnuFileSave")->trigger();
        QCOMPARE(e.prompts.dialogs.size(), 1);
        QVERIFY(e.prompts.dialogs[0].startsWith("Save Control File As"));
        const std::string fresh = (e.dir.Path() / "fresh.npt").string();
        e.prompts.texts = {QString::fromStdString(fresh)};
        e.menu("mnuFileSave")->trigger();
        QVERIFY(fs::exists(fresh));
        QCOMPARE(e.doc().CFFileName, fresh);

        // Exit over a new document with changes: Yes to saving them, a file that is there, No to
        // replacing it: nothing is saved, so the editor stays open with the changes; a cancelled dialog
        // likewise.
        e.menu("mnuFileNew")->trigger();
        e.doc().setbDirty(true);
        e.main->show();
        // In the first pass the dialog chooses taken, which exists, and No to replacing it gives
        // two prompts. In the second pass no text is scripted, so the dialog is cancelled after
        // the first prompt and the spare No is left unused. Either way closing is refused, the
        // document stays unnamed and dirty, and taken keeps the earlier copy.
        for (const bool chooses : {true, false}) {
            e.prompts.texts.clear();
            if (chooses) e.prompts.texts = {QString::fromStdString(taken)};
            e.prompts.answers = {Answer::Yes, Answer::No};
            // Take clears the prompts left from the previous pass, so each pass counts only its
            // own.
            e.prompts.Take();
            QVERIFY(!e.main->close());
            QVERIFY(e.main->isVisible());
            QVERIFY(e.doc().bDirty());
            QCOMPARE(e.doc().CFFileName, std::string());
            QCOMPARE(ReadAll(taken), ReadAll(path));
            QCOMPARE(e.prompts.Take().size(), chooses ? 2 : 1);
        }
        // No to saving lets the window close, which also keeps the window from holding the test
        // open with a dirty document.
        e.prompts.answers = {Answer::No};
        QVERIFY(e.main->close());
    }

    // A failed write reports one prompt and leaves the document dirty with Save still enabled, so
    // the user can try again.
    void failedSaveKeepsTheDocumentDirty() {
        Editor e;
        e.Make();
        const std::string path = e.Copy("qx_con.npt");
        e.main->Start(QString::fromStdString(path));
        e.doc().setbDirty(true);
        // A folder in the file's place: the new text cannot be put there.
        fs::remove(path);
        fs::create_directory(path);
        e.main->Button("save")->trigger();
        const QStringList shown = e.prompts.Take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(e.doc().bDirty());
        QVERIFY(e.enabled("save"));
    }

    // File > New, then a control file's path typed into the path box or nothing: "Save Project to New
    // Directory" says to save the new document first, before any folder is chosen; the document keeps no
    // name, the path box what was typed, the title and the recent files what they showed.
    void aNewDocumentIsToldToBeSavedBeforeItsProjectIsCopied_data() {
        // Each row runs the test once, with the example's path typed into the box or with the box
        // left empty.
        QTest::addColumn<bool>("typed");
        QTest::newRow("a path typed") << true;
        QTest::newRow("the box left empty") << false;
    }
    // ExampleEditor starts with the example already open, so e.path heads the recent list before
    // New. After New, Copy Project must refuse with the kCopyNotSaved prompt alone. The document
    // stays unnamed, the path box keeps what was typed, and the title and recent menu are
    // unchanged.
    void aNewDocumentIsToldToBeSavedBeforeItsProjectIsCopied() {
        QFETCH(bool, typed);
        ExampleEditor e;
        e.menu("mnuFileNew")->trigger();
        auto* box = e.main->findChild<QLineEdit*>("txtControl");
        QVERIFY(box != nullptr);
        if (typed) QTest::keyClicks(box, QString::fromStdString(e.path));
        const QString title = e.main->windowTitle();
        const QString recent = e.menu("mnuFileMRU0")->text();
        QStringList dialogs;  // a chooser that opened anyway is closed, named, and the test fails
        // The zero-delay timer fires once the event loop runs. If a modal chooser were open at
        // that moment, it records the chooser's name and closes it, so a wrongly opened dialog
        // makes the test fail instead of hang.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                dialogs << w->objectName();
                w->close();
            }
        });
        e.menu("mnuFileCopyProject")->trigger();
        QCOMPARE(e.prompts.Take(), QStringList{ToolLaunch::kCopyNotSaved});
        // When no dialog ran, the timer fires here instead and finds no modal widget, leaving the
        // list empty.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs, QStringList());
        QCOMPARE(e.doc().CFFileName, std::string());
        QCOMPARE(e.main->PathBoxText().toStdString(), typed ? e.path : std::string());
        QCOMPARE(e.main->windowTitle(), title);
        QCOMPARE(e.recent().Entry(0), e.path);
        QCOMPARE(e.recent().Entry(1), std::string());
        QCOMPARE(e.menu("mnuFileMRU0")->text(), recent);
        QVERIFY(!e.menu("mnuFileMRU1")->isVisible());
    }

    // Drops open a file only when it is named qx_con.npt, and the name matches whatever its case.
    // A folder holding that file opens it. No drop in this test produces a prompt.
    void dropsOpenOnlyControlFiles() {
        Editor e;
        e.Make();
        const fs::path empty = e.dir.Path() / "empty";
        fs::create_directory(empty);
        const std::string good = e.Copy("good/qx_con.npt");
        const std::string upper = e.Copy("upper/QX_CON.NPT");
        const std::string otherName = e.Copy("x/river.npt");

        // A list that starts with an empty folder opens nothing, even though a good control file
        // follows it.
        e.main->DropFiles({QString::fromStdString(empty.string()), QString::fromStdString(good)});
        QVERIFY(e.cf() == nullptr);
        e.main->DropFiles({QString::fromStdString(otherName)});
        QVERIFY(e.cf() == nullptr);
        // A file with another name ahead of QX_CON.NPT does not stop the capitalised one from
        // opening.
        e.main->DropFiles({QString::fromStdString(otherName), QString::fromStdString(upper)});
        QCOMPARE(e.doc().CFFileName, upper);
        QCOMPARE(e.main->PathBoxText().toStdString(), upper);
        e.main->DropFiles({QString::fromStdString((e.dir.Path() / "good").string())});
        QCOMPARE(e.doc().CFFileName, (e.dir.Path() / "good" / "qx_con.npt").string());
        QVERIFY(e.prompts.Take().isEmpty());
    }

    // The replaced factory records every key it is asked for and gives no form for FN_Output.
    // Clicking the group nodes GP and R asks it nothing and parks no form. A second click on
    // SS_PIPE keeps the parked form without asking again. A leaf without a form leaves the parked
    // one in place.
    void parkingKeepsTheSameKindAndReplacesOthers() {
        Editor e;
        e.Make();
        e.main->Start(QString::fromStdString(e.Copy("qx_con.npt")));
        frmCFMain* cf = e.cf();
        QStringList made;
        cf->formFactory = [&](const std::string& key) -> std::unique_ptr<ParameterForm> {
            made << QString::fromStdString(key);
            if (key == "FN_Output") return nullptr;  // as a leaf without a form
            return ParameterForm::Create(key, e.prompts);
        };
        auto click = [&](const char* key) {
            cf->TreeView1->setCurrentItem(cf->Node(key));
            cf->TreeDoubleClick();
        };
        click("GP");
        click("R");
        QVERIFY(cf->editForm.isNull());
        click("SS_PIPE");
        // A QPointer is used so that, if the form were destroyed, the later checks would see null
        // instead of a dangling pointer.
        QPointer<ParameterForm> pipe = cf->editForm;
        // The new form is loaded, placed inside Picture1, bound to the open document and visible.
        QVERIFY(pipe && pipe->IsLoaded());
        QCOMPARE(pipe->parentWidget(), cf->Picture1);
        QCOMPARE(pipe->CF, &e.doc());
        QVERIFY(!pipe->isHidden());
        click("SS_PIPE");
        QCOMPARE(cf->editForm.data(), pipe.data());
        click("FN_Output");  // no form: the parked one stays
        QCOMPARE(cf->editForm.data(), pipe.data());

        // Unsaved edits: Cancel keeps the parked form, Yes stores them and parks the new one.
        pipe->setbDirty(true);
        // The factory is already asked for GP_TITL when Cancel is given, so "made" lists GP_TITL
        // twice. Cancel throws that form away and keeps the parked one loaded.
        e.prompts.answers = {Answer::Cancel};
        click("GP_TITL");
        QCOMPARE(e.prompts.Take(), QStringList{"Do you want to keep the changes?"});
        QCOMPARE(cf->editForm.data(), pipe.data());
        QVERIFY(pipe->IsLoaded());
        e.prompts.answers = {Answer::Yes};
        click("GP_TITL");
        QCOMPARE(e.prompts.Take(), QStringList{"Do you want to keep the changes?"});
        QCOMPARE(cf->editForm->Kind(), std::string("frmGP_Title"));
        // Yes stores the parked form's edits in the document, which marks the document dirty, and
        // parks the frmGP_Title form.
        QVERIFY(e.doc().bDirty());
        QCOMPARE(made, QStringList({"SS_PIPE", "FN_Output", "GP_TITL", "GP_TITL"}));
    }

    // The first session of a new user: open the example, edit the title in its form, OK, Save, and
    // read the file back with the document's own reader.
    void editOkSaveRoundTrip() {
        Editor e;
        e.Make();
        e.main->show();
        const std::string path = e.Copy("qx_con.npt");
        e.main->Start(QString::fromStdString(path));
        frmCFMain* cf = e.cf();
        cf->TreeView1->setCurrentItem(cf->Node("GP_TITL"));
        cf->TreeDoubleClick();
        ParameterForm* form = cf->editForm;
        QVERIFY(form && form->IsLoaded());
        QVERIFY(!e.enabled("save"));
        // The main window is made active so that the focused grid receives the key clicks as it
        // would during real use.
        QApplication::setActiveWindow(e.main.get());
        form->MSFlexGrid1->setFocus();
        form->MSFlexGrid1->SelectCell(2, 2);
        QTest::keyClick(form->MSFlexGrid1, Qt::Key_Return);
        QVERIFY(form->ebEB1->isVisible());
        form->ebEB1->Text1->selectAll();
        QTest::keyClicks(form->ebEB1->Text1, "Edited in the form");
        QTest::keyClick(form->ebEB1->Text1, Qt::Key_Return);
        QTest::mouseClick(form->cmkOK, Qt::LeftButton);
        QVERIFY(!form->IsLoaded());
        QVERIFY(e.enabled("save") && e.menu("mnuFileSave")->isEnabled());
        e.menu("mnuFileSave")->trigger();
        QVERIFY(!e.enabled("save"));
        // The file is read by a fresh document object, so the check covers what Save wrote to disk
        // and not the open document's memory.
        clsControlFile back;
        back.CFFileName = path;
        QVERIFY(back.OpenFile());
        QCOMPARE(back.WaterBodies.WaterBody(1).TitleLines(2), std::string("Edited in the form"));
        QVERIFY(e.prompts.Take().isEmpty());
    }

    // File > Exit with an edit in the parked form: "Do you want to keep the changes?" Yes or No, then
    // "Save changes?" Cancel returns to where Exit started, the form parked and open (Yes has stored its
    // edit, No has left it in the grid); Exit, No and No then ends the program.
    void exitThenCancelKeepsTheParkedForm() {
        // Opening GP_TITL parks its form. The type helper writes straight into cell (2,2) and
        // marks the form dirty without going through the edit box, giving the keep-changes
        // question something to act on.
        ExampleEditor e;
        const std::string& path = e.path;
        QPointer<ParameterForm> form = e.Open("GP_TITL");
        QVERIFY(form);
        frmCFMain* cf = e.cf();
        const auto type = [&](const char* text) {
            form->MSFlexGrid1->SelectCell(2, 2);
            form->MSFlexGrid1->SetText(text);
            form->setbDirty(true);
        };
        const QString save = QString::fromStdString("Save changes to " + path + "?");
        type("Kept, then cancelled");
        e.prompts.answers = {Answer::Yes, Answer::Cancel};
        e.menu("mnuFileExit")->trigger();
        QCOMPARE(e.prompts.Take(), QStringList({"Do you want to keep the changes?", save}));
        QVERIFY(e.main->isVisible());
        QCOMPARE(cf->editForm.data(), form.data());
        QVERIFY(form->IsLoaded() && form->isVisible());
        // After Yes the form is clean and its text is in the document, even though the Cancel that
        // followed kept the editor open.
        QVERIFY(!form->bDirty());
        QCOMPARE(e.doc().WaterBodies.WaterBody(1).TitleLines(2), std::string("Kept, then cancelled"));

        type("Dropped, then cancelled");
        e.prompts.answers = {Answer::No, Answer::Cancel};
        e.menu("mnuFileExit")->trigger();
        QCOMPARE(e.prompts.Take(), QStringList({"Do you want to keep the changes?", save}));
        QVERIFY(e.main->isVisible());
        // After No the form stays dirty and the grid still holds the text, because nothing was
        // stored.
        QVERIFY(form->IsLoaded() && form->isVisible() && form->bDirty());
        form->MSFlexGrid1->SelectCell(2, 2);
        QCOMPARE(form->MSFlexGrid1->Text(), std::string("Dropped, then cancelled"));

        const std::string before = ReadAll(path);
        // No to both questions ends the program without writing, so the file keeps the bytes it
        // had. The form is then either destroyed or unloaded.
        e.prompts.answers = {Answer::No, Answer::No};
        e.menu("mnuFileExit")->trigger();
        QCOMPARE(e.prompts.Take(), QStringList({"Do you want to keep the changes?", save}));
        QVERIFY(!e.main->isVisible());
        QVERIFY(form.isNull() || !form->IsLoaded());
        QCOMPARE(ReadAll(path), before);
    }

    // The settings file starts with another section, a lower-case header, a value padded with
    // spaces and a second key. Make reads QXEXE from it, with the spaces trimmed, into
    // ModelExePath. On close the file is written back under the section's own header, holding only
    // that section, with the trimmed value, the new QXPRE and ZE_Vuzo.
    void exitWritesPlacementAndTheSettingsFile() {
        Editor e;
        std::ofstream(e.dir.Path() / "RI_Daza.nvl", std::ios::binary)
            << "[Other]\r\nx=1\r\n[ri_daza]\r\nQXEXE= /opt/qx/model \r\nZE_Vuzo=/opt/v\r\n";
        e.Make();
        QCOMPARE(ModelExePath, std::string("/opt/qx/model"));
        QCOMPARE(PreExePath, std::string());
        PreExePath = "/opt/pre";
        QVERIFY(e.main->close());
        QCOMPARE(ReadAll(e.dir.Path() / "RI_Daza.nvl"),
                 std::string("[RI_Daza]\r\nQXEXE=/opt/qx/model\r\nQXPRE=/opt/pre\r\nZE_Vuzo=/opt/v\r\n"));
        // Closing also stores the window state as "0" and the width as 13500 twips.
        QCOMPARE(e.settings.GetSetting("Settings", "MainState", ""), std::string("0"));
        QCOMPARE(e.settings.GetSetting("Settings", "MainWidth", ""), std::string("13500"));
        // PathBoxWidthTwips returns 7500 for a 13000 width and 7200 for a 14000 width, each with
        // 7500 given as the second argument.
        QCOMPARE(frmQXMain::PathBoxWidthTwips(13000, 7500), 7500);
        QCOMPARE(frmQXMain::PathBoxWidthTwips(14000, 7500), 7200);
    }

    // A second start after the main window filled a 1600 x 1000 screen: the control-file window comes
    // back restored at the main window's size, and is fitted into the main window's area, so the
    // parked form's OK and Cancel are in sight; so it stays when restored after a maximised spell.
    void restoredControlWindowFitsAfterARestart() {
        // A window filling 1600 by 1000 is saved at close with width 24000, which is 1600 pixels
        // at 15 twips each, and state 0. A second Make restores that size.
        Editor e;
        e.Make();
        e.main->show();
        e.main->setGeometry(0, 0, 1600, 1000);
        QVERIFY(e.main->close());
        QCOMPARE(e.settings.GetSetting("Settings", "MainWidth", ""), std::string("24000"));
        QCOMPARE(e.settings.GetSetting("Settings", "MainState", ""), std::string("0"));
        // The first window is destroyed before the second Make, so the restored size comes from
        // the stored settings alone.
        e.main.reset();

        e.Make();
        e.main->show();
        QCOMPARE(e.main->size(), QSize(1600, 1000));
        // The control subwindow then opens restored, not maximised, inside the MDI viewport.
        e.main->Start(QString::fromStdString(e.Copy("qx_con.npt")));
        QMdiSubWindow* sub = e.main->ControlSubWindow();
        QWidget* area = e.main->findChild<QMdiArea*>()->viewport();
        QVERIFY(!sub->isMaximized());
        QVERIFY2(
            area->rect().contains(sub->geometry()),
            qPrintable(
                QString("%1,%2 %3x%4").arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())));
        frmCFMain* cf = e.cf();
        cf->TreeView1->setCurrentItem(cf->Node("SS_PIPE"));
        cf->TreeDoubleClick();
        QApplication::processEvents();
        // A widget is in sight when its whole rectangle, mapped into the viewport's coordinates,
        // lies inside the viewport's rectangle.
        const auto inSight = [&](QWidget* w) {
            return area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
        };
        QVERIFY(inSight(cf->editForm->cmkOK));
        QVERIFY(inSight(cf->editForm->cmbCancel));
        // The grab is written into the build directory so the fitted layout can be looked at after
        // the run.
        const QString file = QString(QX_BINARY_DIR) + "/editor_form_after_restart.png";
        QVERIFY(e.main->grab().save(file));

        // Shrinking the main window while the subwindow is maximised, then restoring the
        // subwindow, must still leave it fitted.
        sub->showMaximized();
        e.main->resize(900, 620);
        QApplication::processEvents();
        sub->showNormal();
        // QTRY_VERIFY retries while events are processed, because the fitting may land only after
        // later resize events.
        QTRY_VERIFY(area->rect().contains(sub->geometry()));
        e.main->resize(700, 500);  // a smaller main window takes its restored children along
        QTRY_VERIFY(area->rect().contains(sub->geometry()));
        QVERIFY(inSight(cf->editForm->cmkOK));

        const struct {
            QRect wanted, fitted;
        } cases[] = {
            {{10, 20, 100, 50}, {10, 20, 100, 50}},    // inside: unchanged
            {{-30, 480, 100, 50}, {0, 450, 100, 50}},  // moved in, kept whole
            {{50, 40, 1600, 1000}, {0, 0, 800, 500}},  // larger than the area: shrunk to it
        };
        // FitInside keeps a rectangle that already fits. Otherwise it moves the rectangle in
        // whole: (-30,480) sized 100x50 in an 800x500 area goes to x 0 and y 500-50=450. A
        // rectangle larger than the area is shrunk to the area.
        for (const auto& c : cases) QCOMPARE(frmQXMain::FitInside(c.wanted, QRect(0, 0, 800, 500)), c.fitted);
    }

    // Tiling shares the area out without overlap: side by side (vertically) or one below the other,
    // a window that needs more than its share taking it from the others, in as few bands as give every
    // window its least size, and an even grid when the area is too small for that.
    void tilingSharesTheAreaWithoutOverlap() {
        // The expected places follow from the sizes. Four equal columns split 1000 into 250 each.
        // A 600-wide window beside two small ones leaves 400, or 200 each. Small, wide, small,
        // wide need 1520, more than 1000, so they take two bands of 300, each with 600 for the
        // wide window and 400 for the small one. Three rows split 600 into 200 each; a 400-tall
        // window leaves 200 for a small one. Three 900x500 windows fit in no band plan, so the
        // grid splits into two rows of 300: two 500-wide windows, then one 1000-wide.
        const QRect area(0, 0, 1000, 600);
        const QSize small(160, 120), wide(600, 200), tall(200, 400);
        const struct {
            const char* name;
            std::vector<QSize> usable;
            bool horizontally;
            std::vector<QRect> places;
        } cases[] = {
            {"equal columns", {small, small, small, small}, false,
             {{0, 0, 250, 600}, {250, 0, 250, 600}, {500, 0, 250, 600}, {750, 0, 250, 600}}},
            {"a wide one takes more", {small, wide, small}, false,
             {{0, 0, 200, 600}, {200, 0, 600, 600}, {800, 0, 200, 600}}},
            {"too wide for one band", {small, wide, small, wide}, false,
             {{0, 0, 400, 300}, {400, 0, 600, 300}, {0, 300, 400, 300}, {400, 300, 600, 300}}},
            {"equal rows", {small, small, small}, true, {{0, 0, 1000, 200}, {0, 200, 1000, 200}, {0, 400, 1000, 200}}},
            {"a tall one takes more", {small, tall}, true, {{0, 0, 1000, 200}, {0, 200, 1000, 400}}},
            {"too small for any band", {QSize(900, 500), QSize(900, 500), QSize(900, 500)}, false,
             {{0, 0, 500, 300}, {500, 0, 500, 300}, {0, 300, 1000, 300}}},
        };
        for (const auto& c : cases)
            QVERIFY2(frmQXMain::TilePlaces(area, c.usable, c.horizontally) == c.places, c.name);
    }

    // A first start (no placement stored) opens on most of the screen, centred, not at 433 x 433.
    void firstStartOpensOnMostOfTheScreen() {
        // Clearing the settings removes any stored placement. Turning tips off keeps a tips window
        // out of the first start. The window must then equal FirstStartRect of the available
        // screen, take at least 80% of each side, and sit within 2 pixels of the screen's centre.
        Editor e;
        e.settings.values.clear();
        e.settings.SaveSetting("Settings", "Show Tips at Startup", "0");
        e.Make();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(e.main->geometry(), frmQXMain::FirstStartRect(available));
        QVERIFY(e.main->width() >= available.width() * 8 / 10);
        QVERIFY(e.main->height() >= available.height() * 8 / 10);
        QVERIFY((e.main->geometry().center() - available.center()).manhattanLength() <= 2);
        // For 1600x1000, FirstStartRect gives 90% of each side, 1440x900, with margins of
        // (1600-1440)/2=80 and (1000-900)/2=50, so the window is centred.
        QCOMPARE(frmQXMain::FirstStartRect(QRect(0, 0, 1600, 1000)), QRect(80, 50, 1440, 900));
    }

    // Help holds the About box only: nothing looks for a help file, and Esc closes the box.
    void helpShowsTheAboutBox() {
        // The Help menu is found by its "&Help" text and must hold one action. The action is
        // triggered while a zero-delay timer waits to run inside the modal box's event loop. That
        // timer records the box's class name and presses Esc, and afterwards no modal widget
        // remains and no prompt was shown.
        Editor e;
        e.Make();
        QMenu* help = nullptr;
        for (QAction* a : e.main->menuBar()->actions())
            if (a->text() == "&Help") help = a->menu();
        QVERIFY(help != nullptr);
        QCOMPARE(help->actions().size(), 1);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown = w->metaObject()->className();
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        help->actions().front()->trigger();
        QCOMPARE(shown, QString("frmAbout2"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(e.prompts.Take().isEmpty());
    }

    // The window is shown with the example open and the SS_PIPE form parked, then grabbed into the
    // build directory. The short wait gives the parked form time to lay itself out before the
    // grab.
    void screenshotOfTheMainWindow() {
        Editor e;
        e.Make();
        e.main->show();
        e.main->Start(QString::fromStdString(e.Copy("qx_con.npt")));
        e.cf()->TreeView1->setCurrentItem(e.cf()->Node("SS_PIPE"));
        e.cf()->TreeDoubleClick();
        QTest::qWait(50);
        const QString file = QString(QX_BINARY_DIR) + "/editor_main_window.png";
        QVERIFY(e.main->grab().save(file));
        // A No is scripted so that any save question at close has an answer ready.
        e.prompts.answers = {Answer::No};
        e.main->close();
    }
};

QX_REGISTER_WINDOW_TEST(MainWindowTest);
#include "MainWindowTest.moc"
