// The constituent, kinetics and group forms in the editor's windows over a copy of the example: each
// leaf opened from the tree, a cell edited with the keyboard or the mouse, OK, Save, and the file read
// back; Apply of a count; and a walk over every leaf of the tree.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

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
#include "clsControlFile.h"
#include "frmCFMain.h"
#include "frmQXMain.h"
#include "myEditBox.h"

namespace {

// The leaves of the constituent, kinetics and group forms.
const char* const kKineticsLeaves[] = {"WQ_CstActC",   "WQ_CINAct",      "WQ_CTRAct",     "WQ_CDTAct",
                                       "WQ_CPRPAct",   "WQ_CPRAct",      "WQ_ColiSS",     "WQ_Algae",
                                       "WQ_Epiphyton", "WQ_Zooplankton", "WQ_Macrophyte", "WQ_Organic",
                                       "WQ_BOD",       "WQ_SODRate",     "WQ_SOD",        "WQ_OtherRate"};

// Opens the edit box on a cell as a double-click does.
myEditBox& EditCell(ParameterForm& form, int row, int col) {
    QApplication::setActiveWindow(form.window());
    form.MSFlexGrid1->setFocus();
    form.MSFlexGrid1->SelectCell(row, col);
    QTest::keyClick(form.MSFlexGrid1, Qt::Key_Return);
    return *form.ebEB1;
}

// Types a number over the cell's text and commits it with Enter.
void TypeInto(ParameterForm& form, int row, int col, const char* text) {
    myEditBox& box = EditCell(form, row, col);
    box.Text1->selectAll();
    QTest::keyClicks(box.Text1, text);
    QTest::keyClick(box.Text1, Qt::Key_Return);
}

// Toggles an ON/OFF cell by a double-click on the edit box, then commits it.
void Toggle(ParameterForm& form, int row, int col) {
    myEditBox& box = EditCell(form, row, col);
    QTest::mouseDClick(box.Label1, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_Return);
    form.MSFlexGrid1->setFocus();
}

}  // namespace

class KineticsFormsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Each leaf: open, edit one cell, OK, Save, and the saved file holds the edit.
    void editOkSaveReread() {
        // NCP 35 in the example: constituent 1 is total dissolved solids.
        using Check = std::function<bool(clsControlFile&)>;
        struct Case {
            const char* key;
            int row, col;
            const char* typed;  // nullptr: toggle an ON/OFF cell
            Check check;
        };
        const Case cases[] = {
            {"WQ_CstActC", 1, 2, nullptr, [](clsControlFile& d) { return d.GlobalParam.CAC(1) == "OFF"; }},
            {"WQ_CINAct", 1, 3, nullptr,
             [](clsControlFile& d) { return d.GlobalParam.CINAC(1, 2) == "OFF"; }},
            {"WQ_CTRAct", 2, 4, nullptr,
             [](clsControlFile& d) { return d.GlobalParam.CTRAC(2, 3) == "OFF"; }},
            {"WQ_CDTAct", 1, 2, nullptr, [](clsControlFile& d) { return d.GlobalParam.CDTAC(1, 1) == "ON"; }},
            {"WQ_CPRPAct", 1, 2, nullptr,
             [](clsControlFile& d) { return d.GlobalParam.CPRAC(1, 1) == "ON"; }},
            {"WQ_CPRAct", 1, 3, nullptr, [](clsControlFile& d) { return d.GlobalParam.CPRC(1, 2) == "OFF"; }},
            {"WQ_ColiSS", 9, 3, "0.35", [](clsControlFile& d) { return d.GlobalParam.SS(2) == 0.35f; }},
            {"WQ_Algae", 2, 3, "1.75", [](clsControlFile& d) { return d.GlobalParam.AG(2) == 1.75f; }},
            {"WQ_Epiphyton", 5, 2, "0.125", [](clsControlFile& d) { return d.GlobalParam.EM(1) == 0.125f; }},
            {"WQ_Zooplankton", 24, 2, "0.6",
             [](clsControlFile& d) { return d.GlobalParam.zooprefa(1, 1) == 0.6f; }},
            {"WQ_Macrophyte", 14, 2, "450",
             [](clsControlFile& d) { return d.GlobalParam.MMAX(1) == 450.0f; }},
            {"WQ_Organic", 8, 3, "0.3",
             [](clsControlFile& d) { return d.WaterBodies.WaterBody(2).POMS == 0.3f; }},
            {"WQ_BOD", 5, 3, "0.2", [](clsControlFile& d) { return d.GlobalParam.CBODS(2) == 0.2f; }},
            {"WQ_SODRate", 6, 2, "0.4",
             [](clsControlFile& d) { return d.WaterBodies.WaterBody(1).FSOD == 0.4f; }},
            {"WQ_SOD", 40, 1, "2.5", [](clsControlFile& d) { return d.GlobalParam.SOD(40) == 2.5f; }},
            {"WQ_OtherRate", 0, 2, "0.2", [](clsControlFile& d) { return d.GlobalParam.O2LIM == 0.2f; }},
        };
        for (const Case& c : cases) {
            ExampleEditor e;
            ParameterForm* form = e.Open(c.key);
            QVERIFY2(form != nullptr, c.key);
            QVERIFY(!e.doc().bDirty());
            if (c.typed != nullptr)
                TypeInto(*form, c.row, c.col, c.typed);
            else
                Toggle(*form, c.row, c.col);
            QVERIFY2(form->bDirty(), c.key);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QVERIFY2(!form->IsLoaded(), c.key);
            QVERIFY(e.doc().bDirty());
            QVERIFY2(c.check(*e.Saved()), c.key);
            QVERIFY2(e.prompts.Take().isEmpty(), c.key);
        }
    }

    // Apply on a group form: the count reaches the document at once, the other edits stay in the grid,
    // and the document is marked changed; OK afterwards stores them.
    void applyOfAGroupCount() {
        ExampleEditor e;
        ParameterForm* form = e.Open("WQ_Algae");
        QVERIFY(form != nullptr);
        QVERIFY(form->cmdApply->isVisible());
        const std::string oxygen = e.doc().GlobalParam.CAC(e.doc().GlobalParam.NCP() - 11);
        TypeInto(*form, 3, 2, "0.05");
        TypeInto(*form, 0, 2, "3");
        QTest::mouseClick(form->cmdApply, Qt::LeftButton);
        QCOMPARE(e.doc().GlobalParam.NAL(), 3);
        QVERIFY(e.doc().bDirty());
        QCOMPARE(form->MSFlexGrid1->Model()->columnCount(), 5);
        QCOMPARE(form->MSFlexGrid1->Model()->Text(3, 2), std::string("0.05"));
        QCOMPARE(form->MSFlexGrid1->Model()->Text(2, 4), std::string("2.5"));
        QCOMPARE(e.doc().GlobalParam.CAC(e.doc().GlobalParam.NCP() - 11), oxygen);
        const QString file = QString(QX_BINARY_DIR) + "/editor_algae_form.png";
        QVERIFY(form->grab().save(file));
        QTest::mouseClick(form->cmkOK, Qt::LeftButton);
        const auto back = e.Saved();
        QCOMPARE(back->GlobalParam.NAL(), 3);
        QCOMPARE(back->GlobalParam.AR(1), 0.05f);
        QCOMPARE(back->GlobalParam.AG(3), 2.5f);

        // A count the constituent list cannot take is refused with a message, the form stays.
        form = e.Open("WQ_ColiSS");
        TypeInto(*form, 0, 2, "40");
        TypeInto(*form, 7, 2, "40");
        QTest::mouseClick(form->cmdApply, Qt::LeftButton);
        const QStringList said = e.prompts.Take();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains("constituents, more than the 100"), qPrintable(said[0]));
        QCOMPARE(e.doc().GlobalParam.NGC(), 2);
        QVERIFY(form->IsLoaded());
    }

    // Backspace typed on a cell opens the edit box; only the algal form keeps the text whole.
    void backspaceOnTheGrid() {
        for (const char* key : {"WQ_Algae", "WQ_BOD"}) {
            ExampleEditor e;
            ParameterForm* form = e.Open(key);
            QVERIFY(form != nullptr);
            QApplication::setActiveWindow(form->window());
            form->MSFlexGrid1->setFocus();
            form->MSFlexGrid1->SelectCell(3, 2);
            const QString before = QString::fromStdString(form->MSFlexGrid1->Model()->Text(3, 2));
            QTest::keyClick(form->MSFlexGrid1, Qt::Key_Backspace);
            QVERIFY(form->ebEB1->isVisible());
            const QString expected = QString(key) == "WQ_Algae" ? before : before.chopped(1);
            QCOMPARE(form->ebEB1->Text1->text(), expected);
            QTest::keyClick(form->ebEB1->Text1, Qt::Key_Escape);
        }
    }

    // Every leaf of the tree opens its form, one after another in one editor; a leaf without a form
    // fails.
    void everyLeafOpensItsForm() {
        ExampleEditor e;
        size_t opened = 0;
        for (const SectionLeaf& leaf : SectionTree::Leaves()) {
            const std::string key(leaf.key);
            ParameterForm* form = e.Open(key.c_str());
            QVERIFY2(form != nullptr, key.c_str());
            QCOMPARE(form->Kind(), std::string(leaf.formClass));
            QVERIFY2(!form->bDirty(), key.c_str());
            ++opened;
        }
        QCOMPARE(opened, SectionTree::Leaves().size());
        QVERIFY(e.prompts.Take().isEmpty());
        QVERIFY(!e.doc().bDirty());  // opening forms changes nothing
    }
};

QX_REGISTER_WINDOW_TEST(KineticsFormsWindowTest);
#include "KineticsFormsWindowTest.moc"
