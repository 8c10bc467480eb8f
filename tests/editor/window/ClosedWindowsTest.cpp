// Every window the editor keeps and shows again, closed by its close box (and by Escape where it takes
// it), then every command that shows it, feeds it or reads from it: nothing may crash, lose an edit or
// show a window that is gone.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "BathymetryHost.h"
#include "EditorGlobals.h"
#include "EditorWindow.h"
#include "FlexGrid.h"
#include "ParameterForm.h"
#include "TestRegistry.h"
#include "frmBth_DataView.h"
#include "frmQXMain.h"
#include "frmQXRun.h"
#include "myEditBox.h"

namespace {

namespace fs = std::filesystem;
using Answer = EditorPrompts::Answer;

// The editor on a copy of the example with its bathymetry files, the four views open.
struct Project : Editor {
    std::string path;
    Project() {
        settings.SaveSetting("Settings", "MainWidth", "18000");
        settings.SaveSetting("Settings", "MainHeight", "12000");
        CopyExampleWithBathymetry(dir.Path());
        path = (dir.Path() / "qx_con.npt").string();
        Make();
        main->show();
        main->Start(QString::fromStdString(path));
        main->ToolbarClick("openbth");
        prompts.Take();
    }
    ~Project() {
        prompts.answers = {Answer::No, Answer::No, Answer::No};
        main->close();
    }
    QMdiArea& mdi() { return *static_cast<QMdiArea*>(main->centralWidget()); }
    // The visible child windows, by title.
    QStringList Shown() {
        QStringList titles;
        for (QMdiSubWindow* sub : mdi().subWindowList())
            if (sub->isVisible()) titles << sub->windowTitle();
        return titles;
    }
    // Opens the title form in the control-file window and types into its first title line, leaving the
    // edit in the form (not stored).
    ParameterForm* TypeIntoTitleForm(const QString& text) {
        frmCFMain* window = main->ControlWindow();
        window->TreeView1->setCurrentItem(window->Node("GP_TITL"));
        window->TreeDoubleClick();
        ParameterForm* form = window->editForm;
        if (form == nullptr) return nullptr;
        form->MSFlexGrid1->setFocus();
        form->MSFlexGrid1->SelectCell(1, 2);
        QTest::keyClick(form->MSFlexGrid1, Qt::Key_Return);
        form->ebEB1->Text1->selectAll();
        QTest::keyClicks(form->ebEB1->Text1, text);
        QTest::keyClick(form->ebEB1->Text1, Qt::Key_Return);
        return form;
    }
};

// A kept window: how to reach it and the toolbar key that shows it again.
struct KeptWindow {
    const char* name;
    const char* key;
    std::function<QWidget*(Project&)> find;
};

// What the close box does, the deletion it may post included.
void CloseBox(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* BathymetryView(Project& p, BthViews::Kind kind) {
    return p.main->Bathymetry().SubWindowOf(kind);
}

const KeptWindow kKept[] = {
    {"control file", "controlfile", [](Project& p) -> QWidget* { return p.main->ControlSubWindow(); }},
    {"top view", "topview", [](Project& p) { return BathymetryView(p, BthViews::Kind::Top); }},
    {"data view", "dataview", [](Project& p) { return BathymetryView(p, BthViews::Kind::Data); }},
    {"side view", "sideview", [](Project& p) { return BathymetryView(p, BthViews::Kind::Side); }},
    {"end view", "endview", [](Project& p) { return BathymetryView(p, BthViews::Kind::End); }},
};

}  // namespace

class ClosedWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ProjectLoaded = 0; }

    // Each child window closed by its close box, then: its key shows it again, the others' keys and the
    // Window menu work, and Open, a recent file and New ask about the unsaved edit first (Cancel keeps
    // it), Save writes it and "bth" opens the views again.
    void aChildWindowClosedByItsCloseBox_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(kKept)); ++i) QTest::newRow(kKept[i].name) << i;
    }
    void aChildWindowClosedByItsCloseBox() {
        QFETCH(int, row);
        const KeptWindow& kept = kKept[row];
        Project p;
        p.doc().setbDirty(true);  // an unsaved change of the document
        QPointer<QWidget> window = kept.find(p);
        QVERIFY(window != nullptr && window->isVisible());
        CloseBox(window);
        QVERIFY(window == nullptr || window->isHidden());
        QVERIFY(!p.main->Button(kept.key)->isChecked());

        // Its key shows it again, and again after a second close.
        for (int round = 0; round < 2; ++round) {
            p.main->ToolbarClick(kept.key);
            QWidget* again = kept.find(p);
            QVERIFY(again != nullptr && again->isVisible());
            QVERIFY(p.main->Button(kept.key)->isChecked());
            if (round == 0) CloseBox(again);
        }
        for (const KeptWindow& other : kKept) {
            p.main->ToolbarClick(other.key);
            p.main->ToolbarClick(other.key);
            QVERIFY2(kept.find(p) != nullptr, other.name);
        }
        for (const char* item : {"mnuWindowCascade", "mnuWindowTileHorizontally", "mnuWindowTileVertically"})
            p.menu(item)->trigger();
        QVERIFY(kept.find(p)->isVisible());

        // Closed before each of them, every command that needs the document, Exit among them, asks first
        // and keeps it on Cancel (a command that shows the control-file window again must not be the one
        // that asks).
        const QString question = QString::fromStdString("Save changes to " + p.path + "?");
        const std::function<void()> commands[] = {
            [&p] {
                p.prompts.texts = {QString::fromStdString(p.path)};
                p.main->ToolbarClick("open");
            },
            [&p] { p.menu("mnuFileMRU0")->trigger(); },
            [&p] { p.menu("mnuFileNew")->trigger(); },
            [&p] { p.menu("mnuFileExit")->trigger(); },
        };
        for (const std::function<void()>& command : commands) {
            if (QWidget* shown = kept.find(p)) CloseBox(shown);
            QVERIFY(kept.find(p) == nullptr || kept.find(p)->isHidden());
            p.prompts.answers = {Answer::Cancel};
            command();
            QCOMPARE(p.prompts.Take(), QStringList({question}));
            QVERIFY(p.doc().bDirty());
            QVERIFY(p.main->isVisible());
        }
        QVERIFY(p.main->ControlWindow() != nullptr);
        p.main->ToolbarClick("save");
        QVERIFY(!p.doc().bDirty());
        p.main->ToolbarClick("openbth");
        for (BthViews::Kind kind : BthViews::kKinds) QVERIFY(BathymetryView(p, kind)->isVisible());
        QVERIFY(p.prompts.Take().isEmpty());
    }

    // A child window minimized to its bar: its key brings the window back as it was, not its bar, and
    // hides it at the next press; a command that needs the control-file window shows it the same way.
    void aChildWindowMinimizedComesBackByItsKey_data() { aChildWindowClosedByItsCloseBox_data(); }
    void aChildWindowMinimizedComesBackByItsKey() {
        QFETCH(int, row);
        const KeptWindow& kept = kKept[row];
        Project p;
        auto* sub = qobject_cast<QMdiSubWindow*>(kept.find(p));
        QVERIFY(sub != nullptr);
        // Maximized, then restored: each comes back from its bar as it was.
        for (const bool maximized : {true, false}) {
            if (maximized)
                sub->showMaximized();
            else
                sub->showNormal();
            sub->showMinimized();
            QVERIFY(sub->isMinimized());
            p.main->ToolbarClick(kept.key);
            QVERIFY(sub->isVisible() && !sub->isMinimized());
            QCOMPARE(sub->isMaximized(), maximized);
            QCOMPARE(p.mdi().activeSubWindow(), sub);
            QVERIFY(p.main->Button(kept.key)->isChecked());
        }
        p.main->ToolbarClick(kept.key);
        QVERIFY(sub->isHidden());
        QVERIFY(!p.main->Button(kept.key)->isChecked());
        // Closed by the close box of its bar: shown again as a window.
        p.main->ToolbarClick(kept.key);
        sub->showMinimized();
        CloseBox(sub);
        sub = qobject_cast<QMdiSubWindow*>(kept.find(p));
        QVERIFY(sub == nullptr || sub->isHidden());
        p.main->ToolbarClick(kept.key);
        sub = qobject_cast<QMdiSubWindow*>(kept.find(p));
        QVERIFY(sub != nullptr && sub->isVisible() && !sub->isMinimized());
        if (std::string(kept.key) != "controlfile") return;
        sub->showMaximized();
        sub->showMinimized();
        p.prompts.answers = {Answer::Cancel};
        p.menu("mnuFileNew")->trigger();
        QVERIFY(sub->isVisible() && sub->isMaximized());
    }

    // The control-file window closed with a form open in it: the form and its edit are there when CF
    // shows the window again, and Open asks about the edit before anything else.
    void theControlFileWindowKeepsItsFormAndItsEdit() {
        Project p;
        ParameterForm* form = p.TypeIntoTitleForm("Closed and shown again");
        QVERIFY(form != nullptr && form->bDirty());
        CloseBox(p.main->ControlSubWindow());
        QVERIFY(p.main->ControlSubWindow()->isHidden());
        QVERIFY(p.Shown().size() == 4);  // the views
        p.main->ToolbarClick("controlfile");
        QVERIFY(p.main->ControlSubWindow()->isVisible());
        QCOMPARE(p.main->ControlWindow()->editForm, form);
        QVERIFY(form->isVisible() && form->bDirty());

        CloseBox(p.main->ControlSubWindow());
        p.prompts.texts = {QString::fromStdString(p.path)};
        p.prompts.answers = {Answer::Yes, Answer::Cancel};  // keep the form's changes; then Cancel
        p.main->ToolbarClick("open");
        QCOMPARE(p.prompts.Take(), QStringList({"Do you want to keep the changes?",
                                                QString::fromStdString("Save changes to " + p.path + "?")}));
        QCOMPARE(p.doc().WaterBodies.WaterBody(1).TitleLines(1), std::string("Closed and shown again"));
        QVERIFY(p.doc().bDirty());
        QVERIFY(p.main->ControlSubWindow()->isVisible());
    }

    // The model's dialog, a window of its own that stays open beside the editor: closed by its close
    // box or by Escape, Run opens a new one, and the editor goes on.
    void theModelDialogClosedAndOpenedAgain() {
        Project p;
        for (const char* how : {"close box", "Escape"}) {
            p.main->ToolbarClick("qxexe");
            QPointer<frmQXRun> dialog = p.main->findChild<frmQXRun*>();
            QVERIFY2(dialog != nullptr && dialog->isVisible(), how);
            if (std::string(how) == "Escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                CloseBox(dialog);
            QTRY_VERIFY2(dialog == nullptr, how);  // taken down: the next Run makes its own
        }
        p.main->ToolbarClick("qxexe");
        QVERIFY(p.main->findChild<frmQXRun*>() != nullptr);
        p.main->ToolbarClick("controlfile");
        p.main->ToolbarClick("controlfile");
        QVERIFY(p.main->ControlSubWindow()->isVisible());
    }
};

QX_REGISTER_WINDOW_TEST(ClosedWindowsTest);
#include "ClosedWindowsTest.moc"
