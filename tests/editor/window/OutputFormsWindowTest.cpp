// Every leaf of the output-control, file-name and constituent sections in the editor's windows, as a
// user meets them: double-click the leaf, edit a cell with the keyboard, OK, Save, and read the file
// back. Also the two keys some of these forms treat apart: Enter on the output file names, which
// does not press OK, and Backspace on the switch and concentration tables, which is not passed on.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "EditorGlobals.h"
#include "EditorWindow.h"
#include "FakeGridSurface.h"
#include "FileText.h"
#include "FlexGrid.h"
#include "ParamFormEngine.h"
#include "ParameterForm.h"
#include "ScriptedPrompts.h"
#include "SectionTree.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "TestRegistry.h"
#include "frmCFMain.h"
#include "frmQXMain.h"
#include "myEditBox.h"

namespace {

// The leaves of these sections.
const char* const kLeaves[] = {"OC_HYD",     "OC_SNP",      "OC_SCR",     "OC_PRF",     "OC_SPR",
                               "OC_TSR",     "OC_KTT",      "OC_VPL",     "OC_CPL",     "OC_FLX",
                               "OC_RSO",     "WQ_CstComp",  "WQ_CstDerC", "WQ_CstFlxC", "WQ_CstICon",
                               "WQ_ExCoeff", "WQ_Nutrient", "FN_Global",  "FN_JRInput", "FN_BRInput",
                               "FN_TRInput", "FN_Output"};

// The first cell that a user can edit, other than a count, with its type and what it shows.
struct EditableCell {
    int row = -1, col = -1;
    int32_t type = 0;
    std::string text;
};

// What `cell` shows once the form of `key` is laid out from `cf`.
EditableCell FirstEditable(const char* key, clsControlFile& cf) {
    ParamFormEngine engine(SectionTree::MakeForm(key));
    engine.CF = &cf;
    FakeGrid grid;
    engine.setText(grid);
    for (const auto& [cell, binding] : engine.Layout().Bindings())
        if (!binding.isCount)
            return {cell.first, cell.second, binding.editType, grid.At(cell.first, cell.second)};
    return {};
}

}  // namespace

class OutputFormsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void everyLeafEditsOkSavesAndReadsBack() {
        for (const char* key : kLeaves) {
            ExampleEditor e;
            ParameterForm* form = e.Open(key);
            QVERIFY2(form && form->IsLoaded(), key);
            QCOMPARE(form->Kind(), std::string(SectionTree::FindLeaf(key)->formClass));
            const EditableCell cell = FirstEditable(key, e.main->Session().Document());
            QVERIFY2(cell.row >= 0, key);

            QApplication::setActiveWindow(e.main.get());
            form->MSFlexGrid1->setFocus();
            form->MSFlexGrid1->SelectCell(cell.row, cell.col);
            QTest::keyClick(form->MSFlexGrid1, Qt::Key_Return);
            QVERIFY2(form->ebEB1->isVisible(), key);
            std::string want;
            switch (cell.type) {
                case EditType::OnOff:
                    QTest::mouseDClick(form->ebEB1->Label1, Qt::LeftButton);
                    want = cell.text == "ON" ? "OFF" : "ON";
                    break;
                case EditType::Integer:
                    want = "17";
                    break;
                case EditType::Real:
                    want = "12.5";
                    break;
                default:
                    want = "edited.npt";
                    break;
            }
            if (cell.type != EditType::OnOff) {
                form->ebEB1->Text1->selectAll();
                QTest::keyClicks(form->ebEB1->Text1, QString::fromStdString(want));
            }
            QTest::keyClick(form->ebEB1->Text1, Qt::Key_Return);
            QVERIFY2(!form->ebEB1->isVisible(), key);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QVERIFY2(!form->IsLoaded(), key);
            QVERIFY(e.main->Session().Document().bDirty());
            const auto back = e.Saved();
            QVERIFY(!e.doc().bDirty());
            QCOMPARE(ShownInForm(key, *back, cell.row, cell.col), want);
            QVERIFY2(e.prompts.Take().isEmpty(), key);
        }
    }

    void enterOnTheOutputFileNamesDoesNotPressOk() {
        ExampleEditor e;
        ParameterForm* names = e.Open("FN_Output");
        QVERIFY(!names->cmkOK->isDefault());
        QVERIFY(!names->cmdApply->isVisible());
        ParameterForm* restart = e.Open("OC_RSO");
        QVERIFY(restart->cmkOK->isDefault());
        QVERIFY(restart->cmdApply->isVisible());
    }

    // Backspace typed on a cell opens its edit box; the switch and concentration tables keep the key
    // from the box, the other forms pass it on like any key.
    void backspaceOpensTheBoxAndIsPassedOnWhereTheFormSays() {
        struct Case {
            const char* key;
            int row, col;
            bool passedOn;
        };
        const Case cases[] = {
            {"WQ_CstICon", 1, 2, false}, {"WQ_CstDerC", 1, 2, false}, {"WQ_Nutrient", 1, 2, true}};
        for (const Case& c : cases) {
            ExampleEditor e;
            ParameterForm* form = e.Open(c.key);
            QApplication::setActiveWindow(e.main.get());
            form->MSFlexGrid1->setFocus();
            form->MSFlexGrid1->SelectCell(c.row, c.col);
            QString text = QString::fromStdString(form->MSFlexGrid1->Text());
            QVERIFY(!text.isEmpty());
            QTest::keyClick(form->MSFlexGrid1, Qt::Key_Backspace);
            QVERIFY2(form->ebEB1->isVisible(), c.key);
            if (c.passedOn) text.chop(1);
            QCOMPARE(QString::fromStdString(form->ebEB1->Text()), text);
            QTest::keyClick(form->ebEB1->Text1, Qt::Key_Escape);
        }
    }

    void screenshotsOfSomeForms() {
        ExampleEditor e;
        e.main->resize(1200, 800);
        for (const char* key : {"OC_SNP", "OC_TSR", "FN_Output", "WQ_ExCoeff"}) {
            e.Open(key);
            QTest::qWait(20);
            const QString file = QString(QX_BINARY_DIR) + "/form_" + key + ".png";
            QVERIFY(e.main->grab().save(file));
        }
    }
};

QX_REGISTER_WINDOW_TEST(OutputFormsWindowTest);
#include "OutputFormsWindowTest.moc"
