// The bathymetry from the main window, over copies of the example's control file and bathymetry files,
// with every question answered by a script: open, arrange, edit, OK, Save, open again; a merge and a
// split through their dialogs; reading again over edits; a missing file; what New and a failed save
// do; the question before a save widens a width, and No through Save, the project copy and Exit (Yes to
// saving, then No to widening, keeps the program open); Exit, then Cancel.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "BathymetryHost.h"
#include "BthMerge.h"
#include "EditorGlobals.h"
#include "EditorSession.h"
#include "EditorWindow.h"
#include "FileText.h"
#include "TestRegistry.h"
#include "frmBth_DataView.h"
#include "frmMergeDialogs.h"
#include "frmQXMain.h"
#include "frmSelect_Directory.h"

namespace {

namespace fs = std::filesystem;
using Answer = EditorPrompts::Answer;

// The editor started on a copy of the example, its bathymetry files beside it.
struct Project : Editor {
    Project() {
        settings.SaveSetting("Settings", "MainWidth", "18000");
        settings.SaveSetting("Settings", "MainHeight", "12000");
        CopyExampleWithBathymetry(dir.Path());
        Start();
    }
    void Start() {
        Make();
        main->show();
        main->Start(QString::fromStdString(File("qx_con.npt").string()));
    }
    BthViews& Views() { return main->Bathymetry().Views(); }
    frmBth_DataView* Data() { return Views().DataView(); }
    clsBthFile& bth() { return *main->Session().Bathymetry(); }
    QMdiArea& mdi() { return *static_cast<QMdiArea*>(main->centralWidget()); }
    fs::path File(const char* name) const { return dir.Path() / name; }
};

// The river's segment 3, layer 3 at 100.000 over 104.400 in layer 4, which the writer would widen.
void NarrowSegment3Layer3(const fs::path& river) {
    std::string text = ReadAll(river);
    const std::string wide = " 113.400 108.900 104.400";
    QVERIFY(text.find(wide) != std::string::npos);
    text.replace(text.find(wide), wide.size(), " 113.400 100.000 104.400");
    WriteAll(river, text);
}

}  // namespace

class BathymetryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ProjectLoaded = 0; }

    // "bth" reads both files, shows the four views over the window's inner area and enables their
    // buttons; an edit, OK and Save write it to the river's file, and it is there when read again.
    void openEditSaveAndOpenAgain() {
        Project p;
        QVERIFY(p.main->Button("openbth")->isEnabled());
        p.main->ToolbarClick("openbth");
        QCOMPARE(p.prompts.Take(), QStringList());
        for (BthViews::Kind kind : BthViews::kKinds) {
            QMdiSubWindow* sub = p.main->Bathymetry().SubWindowOf(kind);
            QVERIFY(sub != nullptr && sub->isVisible());
            QVERIFY(p.main->Button(BthViews::Key(kind))->isEnabled());
            QVERIFY(p.main->Button(BthViews::Key(kind))->isChecked());
        }
        const QSize area = p.mdi().viewport()->size();
        QCOMPARE(p.main->Bathymetry().SubWindowOf(BthViews::Kind::Data)->geometry(),
                 QRect(0, area.height() / 2, area.width(), area.height() / 2));
        QCOMPARE(p.main->Bathymetry().SubWindowOf(BthViews::Kind::Side)->geometry().left(), area.width() / 2);

        frmBth_DataView* data = p.Data();
        // Segment 5, layer 2, wider than layer 3 below it, so that Save widens nothing.
        const int row = 6 + 2, col = 2 + 3 + 2 * (5 - 1);
        data->SelectCells(row, col, row, col);
        QVERIFY(p.main->Button("mergeseg")->isEnabled());
        data->TypeIntoCurrentCell("123.4", true);
        data->cmkOK->click();
        QVERIFY(p.main->Button("save")->isEnabled());
        const std::string reservoir = ReadAll(p.File("bth_reservoir.npt"));
        p.main->ToolbarClick("save");
        QVERIFY(!p.doc().bDirty());
        QCOMPARE(p.prompts.Take(), QStringList());
        QVERIFY(ReadAll(p.File("bth_river.npt")).find(" 123.400") != std::string::npos);
        QCOMPARE(ReadAll(p.File("bth_reservoir.npt")), reservoir);  // each in its own layout, unchanged

        p.main->ToolbarClick("openbth");
        QCOMPARE(p.bth().Width(5, 2), 123.4f);
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("123.40"));

        // A view's key hides it and shows it again.
        p.main->ToolbarClick("endview");
        QVERIFY(p.main->Bathymetry().SubWindowOf(BthViews::Kind::End)->isHidden());
        QVERIFY(!p.main->Button("endview")->isChecked());
        p.main->ToolbarClick("endview");
        QVERIFY(p.main->Bathymetry().SubWindowOf(BthViews::Kind::End)->isVisible());
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // A merge of segments and a split of layers from the toolbar, through their dialogs; Save writes
    // the control file and both bathymetry files to match, and they open again without a word.
    void mergeFromTheToolbarAndReopen() {
        Project p;
        p.main->ToolbarClick("openbth");
        p.Data()->SelectCells(7, 2 + 3 + 2 * (25 - 1), 7, 2 + 3 + 2 * (28 - 1));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<MergeCountDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QTest::keyClicks(dialog->txtNumber, "2");
            dialog->optAverage->setChecked(true);
            dialog->cmdOK->click();
        });
        p.main->ToolbarClick("mergeseg");
        QCOMPARE(p.prompts.Take(), QStringList(BthMerge::kSegmentNumberWarning));
        QCOMPARE(p.prompts.shown.size(), size_t(0));
        QCOMPARE(p.doc().GlobalParam.IMX1(), 38);
        QCOMPARE(p.Data()->Grid().Cols(), 2 * 38 + 2 + 3);  // the data view follows
        // Layer 3 of the reservoir, picked in its layer-height column, into two.
        p.Data()->SelectCells(6 + 3, 2, 6 + 3, 2);
        QVERIFY(p.main->Button("mergelayer")->isEnabled());
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<MergeCountDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QTest::keyClicks(dialog->txtNumber, "2");
            dialog->cmdOK->click();
        });
        // The river gains a layer at its top, which is asked first.
        p.prompts.answers = {Answer::Yes};
        p.main->ToolbarClick("mergelayer");
        const QStringList asked = p.prompts.Take();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("Splitting layer 3 of water body 2 into 2") &&
                     asked[0].contains("The column's top rises by 0.5 m"),
                 qPrintable(asked[0]));
        QCOMPARE(p.doc().GlobalParam.KMX(), 23);
        QCOMPARE(p.Data()->Grid().Rows(), 23 + 7);
        p.main->ToolbarClick("save");
        QCOMPARE(p.prompts.Take(), QStringList());
        p.main->close();

        ProjectLoaded = 0;
        p.Start();
        QCOMPARE(p.doc().GlobalParam.IMX1(), 38);
        QCOMPARE(p.doc().Branches.BRANCH(3).DS, 32);
        QCOMPARE(p.doc().Branches.BRANCH(1).DHS, 25);  // 25 was the first of the merged segments
        p.main->ToolbarClick("openbth");
        QCOMPARE(p.prompts.Take(), QStringList());
        QCOMPARE(p.bth().IMX1(), 38);
        QCOMPARE(p.bth().KMX(), 23);
        QCOMPARE(p.bth().Height(2, 4), 0.5f);
        p.main->close();
    }

    // "bth" again while the data view holds edits asks once whether to drop them: No keeps the views
    // and the edits, Yes reads the files again.
    void readingAgainAsksBeforeDroppingEdits() {
        Project p;
        p.main->ToolbarClick("openbth");
        p.Data()->SelectCells(8, 9, 8, 9);
        p.Data()->TypeIntoCurrentCell("7", true);
        p.main->ToolbarClick("openbth");
        QCOMPARE(p.prompts.Take(), QStringList(EditorSession::kBathymetryReadAgain));
        QVERIFY(p.Data() != nullptr && p.Data()->bDirty());
        p.prompts.answers = {Answer::Yes};
        p.main->ToolbarClick("openbth");
        QCOMPARE(p.prompts.Take(), QStringList(EditorSession::kBathymetryReadAgain));
        QVERIFY(p.Data() != nullptr && !p.Data()->bDirty());
        QVERIFY(!p.main->Session().Dirty());
        p.main->close();
    }

    // The data view's Cancel closes it: its button comes up and the merges, which act on its selection,
    // are disabled; "Data" brings it back where its window was.
    void cancelledDataViewComesBackAtItsPlace() {
        Project p;
        p.main->ToolbarClick("openbth");
        const QRect place(40, 60, 700, 300);
        p.main->Bathymetry().SubWindowOf(BthViews::Kind::Data)->setGeometry(place);
        p.Data()->SelectCells(8, 9, 8, 9);
        QVERIFY(p.main->Button("mergeseg")->isEnabled());
        p.Data()->cmbCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.Data() == nullptr);
        QVERIFY(!p.main->Button("dataview")->isChecked());
        QVERIFY(!p.main->Button("mergeseg")->isEnabled());
        QVERIFY(!p.main->Button("mergelayer")->isEnabled());
        p.main->ToolbarClick("dataview");
        QVERIFY(p.Data() != nullptr);
        QVERIFY(p.main->Button("dataview")->isChecked());
        QCOMPARE(p.main->Bathymetry().SubWindowOf(BthViews::Kind::Data)->geometry(), place);
        QCOMPARE(p.prompts.Take(), QStringList());
        p.main->close();
    }

    // Recalculate works from what the document and the bathymetry hold, so it asks before it stores the
    // edits there: No changes nothing and Cancel then drops the edit; Yes stores it, as OK does.
    void recalculateAsksBeforeItStoresTheEdits() {
        Project p;
        p.main->ToolbarClick("openbth");
        const int row = 6 + 8, col = 2 + 3 + 2 * (5 - 1);  // segment 5, layer 8
        const float before = p.bth().Width(5, 8);
        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("150", true);
        p.Data()->cmdReCalcElev->click();
        QCOMPARE(p.prompts.Take(), QStringList(frmBth_DataView::kRecalculateStores));
        QCOMPARE(p.bth().Width(5, 8), before);
        QVERIFY(!p.doc().bDirty());
        p.Data()->cmbCancel->click();
        QCOMPARE(p.bth().Width(5, 8), before);
        QVERIFY(!p.doc().bDirty());

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.main->ToolbarClick("dataview");
        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("150", true);
        p.prompts.answers = {Answer::Yes};
        p.Data()->cmdReCalcElev->click();
        QCOMPARE(p.prompts.Take(), QStringList(frmBth_DataView::kRecalculateStores));
        QCOMPARE(p.bth().Width(5, 8), 150.0f);
        QVERIFY(p.doc().bDirty());
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // Recalculate -> Yes, then Cancel or OK: the windows stay as arranged, the control-file window (the
    // tree) where it was, behind the views, and not raised over the top view as a stray window; the
    // Window menu ticks every window that is shown, as the toolbar presses its button.
    void recalculateThenCancelOrOkKeepsTheLayout() {
        for (const bool cancel : {true, false}) {
            Project p;
            p.main->ToolbarClick("openbth");
            QMdiSubWindow* cf = p.main->ControlSubWindow();
            const QRect cfPlace = cf->geometry();
            QWidget* treeParent = p.cf()->TreeView1->parentWidget();
            QMdiSubWindow* top = p.main->Bathymetry().SubWindowOf(BthViews::Kind::Top);
            const QRect topPlace = top->geometry();
            p.Data()->SelectCells(6 + 2, 2 + 3 + 2 * (2 - 1), 6 + 2, 2 + 3 + 2 * (2 - 1));
            p.Data()->TypeIntoCurrentCell("150", true);
            p.prompts.answers = {Answer::Yes};
            p.Data()->cmdReCalcElev->click();
            QCOMPARE(p.prompts.Take(), QStringList(frmBth_DataView::kRecalculateStores));
            if (cancel) {
                p.Data()->cmbCancel->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(p.Data() == nullptr);
            } else {
                p.Data()->cmkOK->click();
            }
            const char* path = cancel ? "Yes -> Cancel" : "Yes -> OK";
            QVERIFY2(cf->geometry() == cfPlace && !cf->isMaximized() && !cf->isMinimized(), path);
            QVERIFY2(cf->widget() == p.cf() && p.cf()->TreeView1->parentWidget() == treeParent, path);
            QVERIFY2(top->geometry() == topPlace, path);
            const QList<QMdiSubWindow*> stack = p.mdi().subWindowList(QMdiArea::StackingOrder);
            for (BthViews::Kind kind : {BthViews::Kind::Top, BthViews::Kind::End, BthViews::Kind::Side})
                QVERIFY2(stack.indexOf(cf) < stack.indexOf(p.main->Bathymetry().SubWindowOf(kind)),
                         qPrintable(QString("%1: the tree over %2").arg(path, BthViews::Key(kind))));

            QMenu* windows = nullptr;
            for (QAction* a : p.main->menuBar()->actions())
                if (a->text() == "&Window") windows = a->menu();
            QVERIFY(windows != nullptr);
            emit windows->aboutToShow();
            QStringList ticked, shown, bold;
            for (QAction* a : windows->actions()) {
                if (a->isCheckable() && a->isChecked()) ticked << a->text();
                if (a->font().bold()) bold << a->text();
            }
            QCOMPARE(bold, QStringList(p.mdi().activeSubWindow()->windowTitle()));
            for (QMdiSubWindow* sub : p.mdi().subWindowList(QMdiArea::CreationOrder))
                if (sub->isVisible()) shown << sub->windowTitle();
            QCOMPARE(ticked, shown);
            QVERIFY2(shown.contains("Control Main") && shown.contains("Top View"), path);
            for (const char* key : {"controlfile", "topview", "endview", "sideview", "dataview"})
                QVERIFY2(p.main->Button(key)->isChecked() == (key != QString("dataview") || !cancel),
                         qPrintable(QString("%1: %2").arg(path, key)));
            p.prompts.answers = {Answer::No};
            p.main->close();
        }
    }

    // Edits stored by Recalculate are saved by Save As as by Save, beside the new control file, and
    // the document is clean only once they are; bathymetry files of the same names, the old control
    // file's beside it or another project's in another folder, are replaced only on a Yes, and a No
    // writes nothing at all. A Save As that failed does not keep the next one from asking.
    void saveAsWritesTheStoredBathymetryEdits() {
        Project p;
        p.main->ToolbarClick("openbth");
        const std::string riverBefore = ReadAll(p.File("bth_river.npt"));
        const int row = 6 + 2, col = 2 + 3 + 2 * (2 - 1);  // segment 2, layer 2
        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("150", true);
        p.prompts.answers = {Answer::Yes};
        p.Data()->cmdReCalcElev->click();
        QCOMPARE(p.prompts.Take(), QStringList(frmBth_DataView::kRecalculateStores));
        QCOMPARE(p.bth().Width(2, 2), 150.0f);
        p.Data()->cmbCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Beside the old control file, whose bathymetry files these are.
        const fs::path renamed = p.File("renamed.npt");
        p.prompts.texts = {QString::fromStdString(renamed.string())};
        p.prompts.answers = {Answer::No};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        const QStringList first = p.prompts.Take();
        QCOMPARE(first.size(), 1);
        for (const char* named : {"bth_river.npt", "bth_reservoir.npt", "qx_con.npt"})
            QVERIFY2(first[0].contains(QString::fromStdString(p.File(named).string())), qPrintable(first[0]));
        QCOMPARE(p.prompts.shown.size(), size_t(0));
        QVERIFY(!fs::exists(renamed));
        QCOMPARE(ReadAll(p.File("bth_river.npt")), riverBefore);
        QCOMPARE(p.doc().CFFileName, p.File("qx_con.npt").string());
        QVERIFY(p.main->Session().Dirty());
        QVERIFY(p.main->Button("save")->isEnabled());

        // Yes, but the control file cannot go there: the message says so, and nothing is written.
        const fs::path taken = p.File("taken.npt");
        fs::create_directory(taken);
        p.prompts.texts = {QString::fromStdString(taken.string())};
        p.prompts.answers = {Answer::Yes};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        QCOMPARE(p.prompts.shown.size(), size_t(2));
        QCOMPARE(p.prompts.shown[0].text, QString(first[0]).replace(QString::fromStdString(renamed.string()),
                                                           QString::fromStdString(taken.string())));
        QCOMPARE(p.prompts.shown[1].icon, EditorPrompts::Icon::Critical);
        p.prompts.shown.clear();
        QCOMPARE(ReadAll(p.File("bth_river.npt")), riverBefore);
        QCOMPARE(p.main->PathBoxText(), QString::fromStdString(p.File("qx_con.npt").string()));

        p.prompts.texts = {QString::fromStdString(renamed.string())};
        p.prompts.answers = {Answer::Yes};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        QCOMPARE(p.prompts.Take().size(), 1);
        QVERIFY(fs::exists(renamed));
        QVERIFY(ReadAll(p.File("bth_river.npt")) != riverBefore);
        QVERIFY(!p.main->Session().Dirty());
        QVERIFY(!p.main->Button("save")->isEnabled());
        const std::string riverSaved = ReadAll(p.File("bth_river.npt"));

        // Another folder holding a river file of another project's: No keeps it and writes nothing.
        fs::create_directories(p.File("other"));
        std::ofstream(p.File("other") / "bth_river.npt") << "another project's";
        const fs::path other = p.File("other") / "qx_con.npt";
        p.bth().setWidth(2, 2, 175.0f);
        p.doc().setbDirty(true);
        p.prompts.texts = {QString::fromStdString(other.string())};
        p.prompts.answers = {Answer::No};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        const QStringList asked = p.prompts.Take();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QString::fromStdString((p.File("other") / "bth_river.npt").string())),
                 qPrintable(asked[0]));
        QVERIFY(!fs::exists(other));
        QCOMPARE(ReadAll(p.File("other") / "bth_river.npt"), std::string("another project's"));
        QCOMPARE(p.doc().CFFileName, renamed.string());
        QVERIFY(p.main->Session().Dirty());

        p.prompts.texts = {QString::fromStdString(other.string())};
        p.prompts.answers = {Answer::Yes};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        QCOMPARE(p.prompts.Take().size(), 1);
        QVERIFY(fs::exists(other));
        QCOMPARE(ReadAll(p.File("other") / "bth_river.npt"), p.bth().WriteToText(1).value);
        QVERIFY(fs::exists(p.File("other") / "bth_reservoir.npt"));
        QCOMPARE(ReadAll(p.File("bth_river.npt")), riverSaved);
        QVERIFY(!p.main->Session().Dirty());
        p.main->close();
    }

    // Cascade and both tilings keep every window inside the area and at least as large as it needs:
    // the data view shows its OK, Cancel and Recalculate whole. Tiled, no window covers another.
    void arrangedWindowsKeepTheirButtons() {
        Project p;
        p.main->ToolbarClick("openbth");
        const QRect area = p.mdi().viewport()->rect();
        for (const char* item :
             {"mnuWindowCascade", "mnuWindowTileVertically", "mnuWindowTileHorizontally"}) {
            p.main->MenuItem(item)->trigger();
            for (QMdiSubWindow* sub : p.mdi().subWindowList()) {
                if (!sub->isVisible()) continue;
                const QString name = QString("%1: %2").arg(item, sub->windowTitle());
                QVERIFY2(area.contains(sub->geometry()), qPrintable(name));
                QVERIFY2(sub->widget()->width() >= sub->widget()->minimumSizeHint().width(),
                         qPrintable(name));
                QVERIFY2(sub->widget()->height() >= sub->widget()->minimumSizeHint().height(),
                         qPrintable(name));
                if (QString(item) == "mnuWindowCascade") continue;
                for (QMdiSubWindow* other : p.mdi().subWindowList())
                    if (other != sub && other->isVisible())
                        QVERIFY2(!sub->geometry().intersects(other->geometry()),
                                 qPrintable(name + " and " + other->windowTitle()));
            }
            frmBth_DataView* data = p.Data();
            for (QPushButton* b : {data->cmkOK, data->cmbCancel, data->cmdReCalcElev}) {
                QVERIFY2(data->rect().contains(QRect(b->mapTo(data, QPoint(0, 0)), b->size())), item);
                QVERIFY2(area.contains(QRect(b->mapTo(p.mdi().viewport(), QPoint(0, 0)), b->size())), item);
            }
        }
        p.main->close();
    }

    // A bathymetry file that is missing is named when "bth" opens the rest, and again by Save, which
    // leaves it alone.
    void aMissingFileIsNamedAndSkipped() {
        Project p;
        fs::remove(p.File("bth_reservoir.npt"));
        p.main->ToolbarClick("openbth");
        const QString reservoir = QString::fromStdString(p.File("bth_reservoir.npt").string());
        QCOMPARE(p.prompts.shown.size(), size_t(1));
        QVERIFY(p.prompts.shown[0].text.contains(reservoir));
        QCOMPARE(p.prompts.shown[0].icon, EditorPrompts::Icon::Exclamation);
        p.prompts.shown.clear();
        QVERIFY(p.Data() != nullptr);
        p.Data()->SelectCells(8, 9, 8, 9);  // segment 3, layer 2: still wider than layer 3
        p.Data()->TypeIntoCurrentCell("117", true);
        p.Data()->cmkOK->click();
        p.main->ToolbarClick("save");
        QCOMPARE(p.prompts.shown.size(), size_t(1));
        QVERIFY(p.prompts.shown[0].text.contains(reservoir));
        QCOMPARE(p.prompts.shown[0].icon, EditorPrompts::Icon::Exclamation);
        QVERIFY(!fs::exists(p.File("bth_reservoir.npt")));
        QVERIFY(!p.main->Session().Dirty());
        p.main->close();
    }

    // New closes the views (the data view asking about its edits) and disables their buttons.
    void newClosesTheViews() {
        Project p;
        p.main->ToolbarClick("openbth");
        p.Data()->SelectCells(8, 9, 8, 9);
        p.Data()->TypeIntoCurrentCell("7", true);
        p.prompts.answers = {Answer::No};
        p.main->MenuItem("mnuFileNew")->trigger();
        QCOMPARE(p.prompts.Take(), QStringList(frmBth_DataView::kKeepQuestion));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.Data() == nullptr);
        QVERIFY(!p.main->Button("dataview")->isEnabled());
        QVERIFY(!p.main->Button("mergeseg")->isEnabled());
        QVERIFY(!p.bth().IsRead());
    }

    // A bathymetry file that cannot be replaced: the message names it and the document stays changed.
    void failedSaveKeepsTheDocumentChanged() {
        Project p;
        p.main->ToolbarClick("openbth");
        p.Data()->SelectCells(8, 9, 8, 9);  // segment 3, layer 2: still wider than layer 3
        p.Data()->TypeIntoCurrentCell("117", true);
        p.Data()->cmkOK->click();
        fs::remove(p.File("bth_river.npt"));
        fs::create_directories(p.File("bth_river.npt") / "in the way");
        p.main->ToolbarClick("save");
        const QStringList shown = p.prompts.Take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QString::fromStdString(p.File("bth_river.npt").string())),
                 qPrintable(shown[0]));
        QVERIFY(p.doc().bDirty());
        QVERIFY(p.main->Button("save")->isEnabled());
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // Save asks before it widens a width (100.000 at segment 3, layer 3 over 104.400): No saves the
    // control file and leaves the bathymetry files and the data view as they are. Save As asks again,
    // about the files beside the new name; Yes writes the widened width there, and the data view
    // shows it as written while it keeps an edit typed and not stored yet and the elevations it
    // showed (an OK leaves the bathymetry object without them).
    void saveAsksBeforeWideningAndTheDataViewShowsWhatWasWritten() {
        Project p;
        NarrowSegment3Layer3(p.File("bth_river.npt"));
        const std::string river = ReadAll(p.File("bth_river.npt"));
        const std::string reservoir = ReadAll(p.File("bth_reservoir.npt"));
        p.main->ToolbarClick("openbth");
        const int row = 6 + 3, col = 2 + 3 + 2 * (3 - 1);  // segment 3, layer 3
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("100.00"));
        const std::string elevation = p.Data()->Grid().Text(row, col + 1);
        QVERIFY(elevation != "0");
        const int editRow = 6 + 2, editCol = 2 + 3 + 2 * (2 - 1);  // segment 2, layer 2
        p.Data()->SelectCells(editRow, editCol, editRow, editCol);
        p.Data()->TypeIntoCurrentCell("150", true);
        p.doc().TimeParam.TMEND = 250.5f;  // End Julian Date, as its form's OK stores it
        p.doc().setbDirty(true);

        p.prompts.answers = {Answer::No};
        p.main->ToolbarClick("save");
        QCOMPARE(p.prompts.shown.size(), size_t(1));
        const QString question = p.prompts.shown[0].text;
        QCOMPARE(question, QString::fromStdString(p.main->Session().WideningQuestion(p.doc().CFFileName)));
        QVERIFY2(question.contains("segment 3, layer 3: 100.000 would become 104.400"), qPrintable(question));
        QCOMPARE(p.prompts.shown[0].buttons, EditorPrompts::Buttons::YesNo);
        p.prompts.shown.clear();
        QCOMPARE(ReadAll(p.File("bth_river.npt")), river);
        QCOMPARE(ReadAll(p.File("bth_reservoir.npt")), reservoir);
        QVERIFY(!p.doc().bDirty());
        QVERIFY(!p.main->Button("save")->isEnabled());
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("100.00"));

        const int dlxCol = 2 + 3 + 2 * (4 - 1);  // the length of segment 4
        p.Data()->SelectCells(1, dlxCol, 1, dlxCol);
        p.Data()->TypeIntoCurrentCell("900", true);
        p.Data()->cmkOK->click();
        p.Data()->SelectCells(editRow, editCol, editRow, editCol);
        p.Data()->TypeIntoCurrentCell("150", true);
        fs::create_directories(p.File("other"));
        const fs::path other = p.File("other") / "qx_con.npt";
        p.prompts.texts = {QString::fromStdString(other.string())};
        p.prompts.answers = {Answer::Yes};
        p.main->MenuItem("mnuFileSaveAs")->trigger();
        const QStringList asked = p.prompts.Take();
        QCOMPARE(asked.size(), 1);
        const std::string otherRiver = (p.File("other") / "bth_river.npt").string();
        QVERIFY2(asked[0].contains(QString::fromStdString(otherRiver + " (water body 1):")), qPrintable(asked[0]));
        QVERIFY(ReadAll(otherRiver).find(" 113.400 104.400 104.400") != std::string::npos);
        QCOMPARE(ReadAll(p.File("bth_river.npt")), river);
        QVERIFY(!p.doc().bDirty());
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("104.40"));
        QCOMPARE(p.Data()->Grid().Text(row, col + 1), elevation);
        QVERIFY(p.Data()->bDirty());
        QCOMPARE(p.Data()->Grid().Text(editRow, editCol), std::string("150"));
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // Save As with No to widening writes the control file under the new name and no bathymetry beside
    // it: it tells its caller (Save, and so Exit) that not all is saved, and the document stays changed.
    void saveAsWithNoToWideningIsNoSaveOfEverything() {
        Project p;
        NarrowSegment3Layer3(p.File("bth_river.npt"));
        p.main->ToolbarClick("openbth");
        p.doc().setbDirty(true);
        fs::create_directories(p.File("other"));
        const fs::path other = p.File("other") / "qx_con.npt";
        p.prompts.texts = {QString::fromStdString(other.string())};
        p.prompts.answers = {Answer::No};
        QVERIFY(!p.main->SaveControlFileAs());
        QCOMPARE(p.doc().CFFileName, other.string());
        QVERIFY(fs::exists(other));
        QVERIFY(!fs::exists(p.File("other") / "bth_river.npt"));
        QVERIFY(p.doc().bDirty());
        p.prompts.Take();
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // An edit stored from the data view and a width to widen: Save asks, and after No the message
    // names the river's file and the document stays changed. "Save Project to New Directory" asks the
    // same question before its save in the new folder, and its report ends with that save's word on
    // the files there; Exit then asks to save the changes rather than dropping them, and after Yes
    // and No to widening it stays open with the edit.
    void noKeepsTheEditUnsavedThroughSaveAndTheCopyAndExitAsks() {
        Project p;
        NarrowSegment3Layer3(p.File("bth_river.npt"));
        const std::string river = ReadAll(p.File("bth_river.npt"));
        p.main->ToolbarClick("openbth");
        const int row = 6 + 2, col = 2 + 3 + 2 * (5 - 1);  // segment 5, layer 2: widens nothing
        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("123.4", true);
        p.Data()->cmkOK->click();
        const auto left = [](const fs::path& file) {
            return QString::fromStdString(std::string(EditorSession::kBathymetryLeft) + "\n" +
                                          EditorSession::kBathymetryDiffers + "\n    " + file.string() +
                                          " (water body 1)");
        };
        const QString widened = "segment 3, layer 3: 100.000 would become 104.400";

        p.prompts.answers = {Answer::No};
        p.main->ToolbarClick("save");
        QStringList shown = p.prompts.Take();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(widened), qPrintable(shown[0]));
        QCOMPARE(shown[1], left(p.File("bth_river.npt")));
        QCOMPARE(ReadAll(p.File("bth_river.npt")), river);
        QVERIFY(p.doc().bDirty());
        QVERIFY(p.main->Button("save")->isEnabled());

        const fs::path copy = p.File("copy");
        fs::create_directories(copy);
        QTimer::singleShot(0, [copy] {
            auto* chooser = qobject_cast<frmSelect_Directory*>(QApplication::activeModalWidget());
            QVERIFY(chooser != nullptr);
            SelectedDir = copy.string();
            bAbort = 0;
            chooser->done(QDialog::Accepted);
        });
        p.prompts.answers = {Answer::No};
        p.main->MenuItem("mnuFileCopyProject")->trigger();
        shown = p.prompts.Take();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(QString::fromStdString((copy / "bth_river.npt").string()) +
                                   " (water body 1):\n    " + widened),
                 qPrintable(shown[0]));
        QVERIFY2(shown[1].startsWith("The project was copied to \"" + QString::fromStdString(copy.string())),
                 qPrintable(shown[1]));
        QVERIFY2(shown[1].endsWith("\n\n" + left(copy / "bth_river.npt")), qPrintable(shown[1]));
        QCOMPARE(p.doc().CFFileName, (copy / "qx_con.npt").string());
        QCOMPARE(ReadAll(copy / "bth_river.npt"), river);
        QVERIFY(p.doc().bDirty());

        const QString saveQuestion = QString::fromStdString("Save changes to " + p.doc().CFFileName + "?");
        p.prompts.answers = {Answer::Cancel};
        p.main->MenuItem("mnuFileExit")->trigger();
        QCOMPARE(p.prompts.Take(), QStringList{saveQuestion});
        QVERIFY(p.main->isVisible());

        // Yes to saving, No to widening: the save leaves the edit unsaved, so the program stays open
        // with it rather than ending as if it had been saved.
        p.prompts.answers = {Answer::Yes, Answer::No};
        p.main->MenuItem("mnuFileExit")->trigger();
        shown = p.prompts.Take();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], saveQuestion);
        QVERIFY2(shown[1].contains(widened), qPrintable(shown[1]));
        QCOMPARE(shown[2], left(copy / "bth_river.npt"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.main->isVisible());
        QVERIFY(p.doc().bDirty());
        QVERIFY(p.main->Button("save")->isEnabled());
        QCOMPARE(p.bth().Width(5, 2), 123.4f);
        QVERIFY(p.Data() != nullptr);
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("123.40"));
        QCOMPARE(ReadAll(copy / "bth_river.npt"), river);
        p.prompts.answers = {Answer::No};
        p.main->close();
    }

    // File > Exit with an edit in the data view, the data view's keep question Yes, "Save
    // changes?" Cancel: back where Exit started, the program running, the four views open where they
    // were with their buttons as they were. No to keeping and Cancel leave the edit in the grid; a
    // third Exit, No and No, ends the program and takes the views along.
    void exitThenCancelKeepsTheViews() {
        Project p;
        p.main->ToolbarClick("openbth");
        const int row = 6 + 2, col = 2 + 3 + 2 * (2 - 1);  // segment 2, layer 2
        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("150", true);
        std::map<BthViews::Kind, QRect> places;
        for (BthViews::Kind kind : BthViews::kKinds)
            places[kind] = p.main->Bathymetry().SubWindowOf(kind)->geometry();
        const QString saveQuestion = QString::fromStdString("Save changes to " + p.doc().CFFileName + "?");
        const auto asBefore = [&](const char* when) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(p.main->isVisible(), when);
            QVERIFY2(p.Data() != nullptr, when);
            for (BthViews::Kind kind : BthViews::kKinds) {
                const QString view = QString("%1: %2").arg(when, BthViews::Key(kind));
                QMdiSubWindow* sub = p.main->Bathymetry().SubWindowOf(kind);
                QVERIFY2(sub != nullptr && sub->isVisible() && sub->geometry() == places[kind], qPrintable(view));
                QVERIFY2(p.main->Button(BthViews::Key(kind))->isEnabled(), qPrintable(view));
                QVERIFY2(p.main->Button(BthViews::Key(kind))->isChecked(), qPrintable(view));
            }
            QVERIFY2(p.main->Button("mergeseg")->isEnabled(), when);
            QVERIFY2(p.main->Session().BathymetryOpen(), when);
        };

        p.prompts.answers = {Answer::Yes, Answer::Cancel};
        p.main->MenuItem("mnuFileExit")->trigger();
        QCOMPARE(p.prompts.Take(), QStringList({frmBth_DataView::kKeepQuestion, saveQuestion}));
        asBefore("Yes, Cancel");
        QCOMPARE(p.bth().Width(2, 2), 150.0f);
        QVERIFY(p.doc().bDirty());
        QVERIFY(!p.Data()->bDirty());

        p.Data()->SelectCells(row, col, row, col);
        p.Data()->TypeIntoCurrentCell("160", true);
        p.prompts.answers = {Answer::No, Answer::Cancel};
        p.main->MenuItem("mnuFileExit")->trigger();
        QCOMPARE(p.prompts.Take(), QStringList({frmBth_DataView::kKeepQuestion, saveQuestion}));
        asBefore("No, Cancel");
        QCOMPARE(p.Data()->Grid().Text(row, col), std::string("160"));
        QCOMPARE(p.bth().Width(2, 2), 150.0f);

        const std::string river = ReadAll(p.File("bth_river.npt"));
        p.prompts.answers = {Answer::No, Answer::No};
        p.main->MenuItem("mnuFileExit")->trigger();
        QCOMPARE(p.prompts.Take(), QStringList({frmBth_DataView::kKeepQuestion, saveQuestion}));
        QVERIFY(!p.main->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.Data() == nullptr);
        QCOMPARE(ReadAll(p.File("bth_river.npt")), river);
    }

    void screenshotOfTheBathymetry() {
        Project p;
        p.main->ToolbarClick("openbth");
        p.Data()->SelectCells(6 + 12, 2 + 3 + 2 * 29, 6 + 12, 2 + 3 + 2 * 29);
        p.Data()->cmdSetCurSegLayer->click();
        QTest::qWait(50);
        QVERIFY(p.main->grab().save(QString(QX_BINARY_DIR) + "/editor_bathymetry.png"));
        p.prompts.answers = {Answer::No};
        p.main->close();
    }
};

QX_REGISTER_WINDOW_TEST(BathymetryWindowTest);
#include "BathymetryWindowTest.moc"
