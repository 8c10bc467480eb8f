// The global, water-body, branch and structure forms in the editor's windows: each opened from its
// leaf of the tree, edited, confirmed and saved, and read back from the file; the time form's boxes
// with their calendar and spin; the word about the bathymetry; and the two forms no leaf opens.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "EditorSession.h"
#include "FileText.h"
#include "FlexGrid.h"
#include "ParameterForm.h"
#include "ScriptedPrompts.h"
#include "SectionTree.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "TestRegistry.h"
#include "clsControlFile.h"
#include "clsGraph.h"
#include "frmCFMain.h"
#include "frmGraph.h"
#include "frmQXMain.h"
#include "frmWB_WindSheltering.h"

namespace {

// The editor on a copy of the example, with settings in memory and scripted prompts.
struct Editor {
    TempDir dir{"formswin"};
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    std::unique_ptr<frmQXMain> main;
    std::string path;

    explicit Editor(bool withBathymetry = false) {
        settings.SaveSetting("Settings", "Show Tips at Startup", "0");
        frmQXMain::Options o;
        o.appFolder = QString::fromStdString(dir.Folder());
        o.showAbout = false;
        main = std::make_unique<frmQXMain>(settings, prompts, o);
        path = withBathymetry ? CopyExampleWithBathymetry(dir.Path()) : CopyExample(dir.Path(), "qx_con.npt");
        main->Start(QString::fromStdString(path));
    }
    frmCFMain& cf() const { return *main->ControlWindow(); }
    clsControlFile& doc() const { return main->Session().Document(); }
    // Double-clicks the leaf: the form it parks.
    ParameterForm* Open(const char* key) {
        cf().TreeView1->setCurrentItem(cf().Node(key));
        cf().TreeDoubleClick();
        return cf().editForm;
    }
};

std::string Text(ParameterForm* form, int r, int c) {
    return form->MSFlexGrid1->Model()->Text(r, c);
}

void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

class GlobalFormsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Every leaf of these sections parks its form; a cell edited there reaches the saved file.
    void everyLeafOpensEditsAndSaves() {
        struct Case {
            const char* key;
            int row, col;
            const char* typed;
            std::function<std::string(clsControlFile&)> stored;
        };
        const std::vector<Case> cases{
            {"GP_DIME", 4, 2, "151", [](clsControlFile& d) { return std::to_string(d.GlobalParam.NDAY()); }},
            {"GP_TIME", 5, 1, "61",
             [](clsControlFile& d) { return std::to_string(int(d.TimeParam.DLTD(1))); }},
            {"GP_CONT", 11, 3, "UPWIND", [](clsControlFile& d) { return d.WaterBodies.WaterBody(1).SLTRC; }},
            {"WB_LOCA", 4, 3, "4",
             [](clsControlFile& d) { return std::to_string(d.WaterBodies.WaterBody(2).BS); }},
            {"WB_HYDR", 10, 3, "2",
             [](clsControlFile& d) { return std::to_string(d.WaterBodies.WaterBody(1).FBC); }},
            {"WB_ICE", 1, 4, "ON", [](clsControlFile& d) { return d.WaterBodies.WaterBody(2).ICEC; }},
            {"BR_GEOM", 1, 2, "3", [](clsControlFile& d) { return std::to_string(d.Branches.BRANCH(1).US); }},
            {"BR_INTER", 3, 3, "ON", [](clsControlFile& d) { return d.Branches.BRANCH(2).HDIC; }},
            {"SS_STRU", 4, 14, "5",
             [](clsControlFile& d) { return std::to_string(d.Branches.BRANCH(3).ESTRT(1)); }},
            {"SS_WEIR", 2, 3, "33", [](clsControlFile& d) { return std::to_string(d.Weirs.Weir(2).IUSeg); }},
            {"SS_GATE", 16, 2, "FLOW", [](clsControlFile& d) { return d.Gates.Gate(1).DYNVAR; }},
            {"SS_NPU", 3, 2, "21", [](clsControlFile& d) { return std::to_string(d.WLCs.NPU(1).IDSeg); }},
            {"SS_IWEIR", 4, 3, "9", [](clsControlFile& d) { return std::to_string(d.IntWeirs.EWRT(2)); }},
            {"SS_WITHD", 4, 2, "31", [](clsControlFile& d) { return std::to_string(d.Withdrawals.IWD(2)); }},
            {"SS_TRIB", 5, 3, "35", [](clsControlFile& d) { return std::to_string(d.Tributaries.ITR(3)); }},
            {"SS_DTRIB", 3, 2, "ON", [](clsControlFile& d) { return d.Branches.BRANCH(2).DTRC; }},
        };
        Editor e;
        for (const Case& c : cases) {
            ParameterForm* form = e.Open(c.key);
            QVERIFY2(form != nullptr && form->IsLoaded(), c.key);
            QCOMPARE(form->Kind(), std::string(SectionTree::FindLeaf(c.key)->formClass));
            QVERIFY2(!form->MSFlexGrid1->isHidden(), c.key);
            form->MSFlexGrid1->Model()->SetText(c.row, c.col, c.typed, false);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QVERIFY2(!form->IsLoaded(), qPrintable(QString(c.key) + ": " + e.prompts.Take().join("; ")));
            QCOMPARE(c.stored(e.doc()), std::string(c.typed));
        }
        QVERIFY(e.doc().bDirty());
        QVERIFY(e.main->Session().Save());
        clsControlFile back;
        back.CFFileName = e.path;
        QVERIFY(back.OpenFile());
        for (const Case& c : cases) QCOMPARE(c.stored(back), std::string(c.typed));
        // Opened again, each form shows what was saved.
        for (const Case& c : cases) QCOMPARE(Text(e.Open(c.key), c.row, c.col), std::string(c.typed));
    }

    // The time form: the day boxes' calendar counts days in the year of the year box, the spin lays
    // the intervals out again keeping what was typed, and Cancel leaves the document alone.
    void timeFormCalendarAndSpin() {
        Editor e;
        e.main->show();
        ParameterForm* form = e.Open("GP_TIME");
        QVERIFY(form != nullptr && form->boxPanel != nullptr);
        QLineEdit* start = form->Box("[TMSTRT]");
        QLineEdit* year = form->Box("[YEAR]");
        QVERIFY(start && year && form->Box("[NDT]"));
        QCOMPARE(start->text(), QString("60"));
        QCOMPARE(year->text(), QString("2019"));
        QCOMPARE(form->BoxButton("[TMSTRT]")->toolTip(), QString("Show Calendar"));

        std::vector<QDate> opened;
        QDate pick(2000, 2, 1);
        form->pickDate = [&](const QDate& initial) -> std::optional<QDate> {
            opened.push_back(initial);
            if (!pick.isValid()) return std::nullopt;
            return pick;
        };
        Type(year, "2000");
        Type(start, "10");
        QTest::mouseClick(form->BoxButton("[TMSTRT]"), Qt::LeftButton);
        QCOMPARE(opened.back(), QDate(2000, 1, 10));
        QCOMPARE(start->text(), QString("32"));
        pick = QDate(1999, 12, 31);
        QTest::mouseClick(form->BoxButton("[TMSTRT]"), Qt::LeftButton);
        QCOMPARE(start->text(), QString("0"));
        pick = QDate();  // cancelled: nothing changes
        QTest::mouseClick(form->BoxButton("[TMEND]"), Qt::LeftButton);
        QCOMPARE(opened.back(), QDate(2000, 10, 26));
        QCOMPARE(form->Box("[TMEND]")->text(), QString("300"));
        // An empty year: the calendar opens on today and the pick gives the year too.
        year->setFocus();
        year->selectAll();
        QTest::keyClick(year, Qt::Key_Delete);
        QCOMPARE(year->text(), QString());
        pick = QDate(2021, 3, 5);
        QTest::mouseClick(form->BoxButton("[TMSTRT]"), Qt::LeftButton);
        QCOMPARE(opened.back(), QDate::currentDate());
        QCOMPARE(year->text(), QString("2021"));
        QCOMPARE(start->text(), QString("64"));
        // A day that is not a number: said, and the box emptied.
        Type(start, "soon");
        QTest::mouseClick(form->BoxButton("[TMSTRT]"), Qt::LeftButton);
        QCOMPARE(e.prompts.Take(), QStringList{"Invalid date format."});
        QCOMPARE(start->text(), QString());

        // The spin adds an interval; what was typed in the grid stays.
        Type(start, "45");
        form->MSFlexGrid1->Model()->SetText(5, 2, "4000", false);
        QCOMPARE(form->MSFlexGrid1->Model()->rowCount(), 9);
        QTest::mouseClick(form->BoxButton("[NDT]", true), Qt::LeftButton);
        QCOMPARE(form->Box("[NDT]")->text(), QString("4"));
        QCOMPARE(form->MSFlexGrid1->Model()->rowCount(), 10);
        QCOMPARE(Text(form, 5, 2), std::string("4000"));
        QCOMPARE(Text(form, 8, 1), std::string("0"));
        QCOMPARE(start->text(), QString("45"));
        QVERIFY(form->bDirty());
        // A count typed and confirmed with Enter.
        Type(form->Box("[NDT]"), "1");
        QTest::keyClick(form->Box("[NDT]"), Qt::Key_Return);
        QCOMPARE(form->MSFlexGrid1->Model()->rowCount(), 7);

        // A negative count is said on Enter, and leaving the box for Cancel says nothing more.
        Type(form->Box("[NDT]"), "-2");
        QTest::keyClick(form->Box("[NDT]"), Qt::Key_Return);
        const QStringList said = e.prompts.Take();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith("Number of Timestep Intervals [NDT]: \"-2\" is out of range"),
                 qPrintable(said[0]));
        QCOMPARE(form->MSFlexGrid1->Model()->rowCount(), 7);

        // A day written with a decimal comma is named at OK, not read as its whole part; the form stays.
        const float end = e.doc().TimeParam.TMEND;
        form->Box("[TMEND]")->clear();
        Type(form->Box("[TMEND]"), "300,5");
        QTest::mouseClick(form->cmkOK, Qt::LeftButton);
        const QStringList told = e.prompts.Take();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("\"300,5\" is written with a decimal comma"), qPrintable(told[0]));
        QVERIFY(form->IsLoaded());
        QCOMPARE(e.doc().TimeParam.TMEND, end);

        const std::string before = e.doc().WriteToText();
        e.doc().setbDirty(false);
        form->cmbCancel->setFocus();
        QTest::mouseClick(form->cmbCancel, Qt::LeftButton);
        QCOMPARE(e.prompts.Take(), QStringList{});
        QVERIFY(!e.doc().bDirty());
        QCOMPARE(e.doc().WriteToText(), before);
        QCOMPARE(e.doc().TimeParam.NDT(), 3);
    }

    // OK that changes the segments or layers while the session's bathymetry is open says to open it
    // again; other counts, or no bathymetry open, say nothing.
    void changingTheGridAsksToReopenTheBathymetry() {
        Editor e(true);
        EditorSession& session = e.main->Session();
        const Outcome opened = session.OpenBathymetry();
        QVERIFY2(opened.IsOk(), opened.Message().c_str());
        QVERIFY(session.BathymetryOpen());
        struct Step {
            int row;
            const char* typed;
            bool said;
        };
        auto ok = [&](const Step& s) {
            ParameterForm* form = e.Open("GP_DIME");
            form->MSFlexGrid1->Model()->SetText(s.row, 2, s.typed, false);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QCOMPARE(e.prompts.Take(),
                     s.said ? QStringList{EditorSession::kReopenBathymetry} : QStringList{});
        };
        for (const Step& s : {Step{4, "151", false}, Step{3, "42", true}, Step{2, "23", true}}) ok(s);
        session.CloseBathymetry();
        ok(Step{3, "41", false});
        QCOMPARE(e.doc().GlobalParam.IMX1(), 41);
        QCOMPARE(e.doc().GlobalParam.KMX(), 23);
    }

    // The forms no leaf opens work in the same window when made.
    void windShelteringAndGraphOptionsWhenMade() {
        clsControlFile cf;
        cf.WaterBodies.setNumWaterBody(2);
        ScriptedPrompts prompts;
        ParameterForm wind(std::make_unique<frmWB_WindSheltering>(), prompts);
        wind.CF = &cf;
        QVERIFY(wind.Load());
        QVERIFY(!wind.cmdApply->isHidden());
        wind.MSFlexGrid1->Model()->SetText(1, 3, "2", false);
        QTest::mouseClick(wind.cmdApply, Qt::LeftButton);
        QCOMPARE(wind.MSFlexGrid1->Model()->rowCount(), 6);
        wind.MSFlexGrid1->Model()->SetText(5, 4, "0.5", false);
        QTest::mouseClick(wind.cmkOK, Qt::LeftButton);
        QCOMPARE(cf.WaterBodies.WaterBody(2).WSC(2), 0.5f);

        clsGraph graph;
        graph.GlobalParam = &cf.GlobalParam;
        graph.SetGraphFile();
        ParameterForm options(std::make_unique<frmGraph>(graph), prompts);
        options.CF = &cf;
        QVERIFY(options.Load());
        QCOMPARE(options.Label1->text(), QString("Array Viewer Output Options and I/O format for variables"));
        QVERIFY(options.cmdApply->isHidden());
        options.MSFlexGrid1->Model()->SetText(2, 1, "1000", false);
        QTest::mouseClick(options.cmkOK, Qt::LeftButton);
        QCOMPARE(graph.CMult(1), 1000.0f);
    }
};

QX_REGISTER_WINDOW_TEST(GlobalFormsWindowTest);
#include "GlobalFormsWindowTest.moc"
