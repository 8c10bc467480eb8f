// The parameter-form window under the offscreen platform: editing cells with the keyboard, the three
// faces of the edit box, OK, Cancel, Apply, a bad cell, and the keep-changes question.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "EditorPrompts.h"
#include "FlexGrid.h"
#include "FormShapes.h"
#include "ParameterForm.h"
#include "PasteByHand.h"
#include "ScriptedPrompts.h"
#include "TestRegistry.h"
#include "Utilities.h"
#include "clsControlFile.h"
#include "myEditBox.h"

namespace {

// Opens a form for one key on a given document, the way the editor shows it: sized, shown and
// active before Load fills it.
struct OpenForm {
    // Create receives prompts, which is already built here because it is declared before form.
    // Members are built in declaration order and destroyed in reverse, so the prompts also outlive
    // the form.
    OpenForm(const std::string& key, clsControlFile& cf) : form(ParameterForm::Create(key, prompts)) {
        // The document is set before Load, which lays the grid out from it.
        form->CF = &cf;
        form->resize(600, 520);
        form->show();
        QApplication::setActiveWindow(form.get());
        // The result is not checked; the constructor goes on to Load whether or not the activation
        // is reported in time.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form.get());
        form->Load();
    }
    FlexGrid& Grid() { return *form->MSFlexGrid1; }
    // Reads the grid model, not the edit box, so it shows only committed text.
    std::string Cell(int r, int c) { return Grid().Model()->Text(r, c); }
    // Focus goes to the grid first, so the key clicks that follow reach it.
    void Current(int r, int c) {
        Grid().setFocus();
        Grid().SelectCell(r, c);
    }
    ScriptedPrompts prompts;
    std::unique_ptr<ParameterForm> form;
};

// Sends one key click per character, so the edit box can refuse each key on its own.
// QChar::toLatin1 turns a character outside Latin-1 into 0.
void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) QTest::keyClick(w, ch.toLatin1());
}

}  // namespace

// Each slot builds its own document and form, so nothing done in one slot is seen by another.
class ParameterFormTest : public QObject {
    Q_OBJECT

  private slots:
    // A document whose counts need more rows than a grid holds: the form says so and stays closed.
    void aLayoutTooLargeForTheGridIsSaidAndNotLoaded() {
        // A form description whose single item block asks for 40000 rows, each named segment.
        struct Huge : ParamFormDescription {
            std::string Kind() const override { return "frmHuge"; }
            std::string Heading() const override { return "Huge:"; }
            void Fill(clsControlFile& cf, FormLayout& layout) override {
                ItemRows{.items = [](clsControlFile&) { return 40000; }, .itemName = "segment"}.Lay(cf,
                                                                                                    layout);
            }
        };
        clsControlFile cf;
        ScriptedPrompts prompts;
        ParameterForm form(std::make_unique<Huge>(), prompts);
        form.CF = &cf;
        // Load fails and the form does not count as loaded.
        QVERIFY(!form.Load());
        QVERIFY(!form.IsLoaded());
        const QStringList said = prompts.Take();
        QCOMPARE(said.size(), 1);
        // The one message gives the count and the item name in the plural, "40000 segments".
        QVERIFY2(said[0].contains("40000 segments"), qPrintable(said[0]));
    }

    // No failure leaves a handler: a store that throws on OK is said in a message, and the form stays.
    void aFailureInAHandlerIsSaidAndTheFormStays() {
        struct Failing : ParamFormDescription {
            std::string Kind() const override { return "frmFailing"; }
            std::string Heading() const override { return "Failing:"; }
            void Fill(clsControlFile& cf, FormLayout& layout) override {
                // One scalar row whose integer field reads 1 from the document and whose store
                // throws.
                ScalarRows{.rows = {{"Count", "[N]",
                                     IntegerField(
                                         "N", [](clsControlFile&, At) { return 1; },
                                         [](clsControlFile&, At, int32_t) {
                                             throw std::runtime_error("The value has nowhere to go.");
                                         })}}}
                    .Lay(cf, layout);
            }
        };
        clsControlFile cf;
        ScriptedPrompts prompts;
        ParameterForm form(std::make_unique<Failing>(), prompts);
        form.CF = &cf;
        QVERIFY(form.Load());
        // The value is written straight into the grid cell of that row, with no edit box. OK then
        // has a changed value, 2 against 1, to store.
        form.MSFlexGrid1->SelectCell(1, 2);
        form.MSFlexGrid1->SetText("2");
        form.cmkOK->click();
        // The exception's text becomes the only message, word for word.
        QCOMPARE(prompts.Take(), QStringList("The value has nowhere to go."));
        QVERIFY(form.IsLoaded());
        // The form stays open and the document is not marked changed.
        QVERIFY(!cf.bDirty());
    }

    void createsOnlyBuiltForms() {
        ScriptedPrompts prompts;
        QVERIFY(ParameterForm::Create("GP_TITL", prompts) != nullptr);
        QCOMPARE(ParameterForm::Create("SS_PIPE", prompts)->Kind(), std::string("frmSS_Pipe"));
        // A group in the section tree has no form, so Create returns null.
        QVERIFY(ParameterForm::Create("WQ", prompts) == nullptr);  // a group of the tree
    }

    void typingOnACellEditsItEnterCommitsEscDrops() {
        clsControlFile cf;
        // One pipe, so the grid has one pipe column, column 2.
        cf.Pipes.setNumPipe(1);
        OpenForm f("SS_PIPE", cf);
        // A form that has just loaded is not marked changed.
        QVERIFY(!f.form->bDirty());
        f.Current(2, 2);
        QTest::keyClick(&f.Grid(), '1');  // opens the box with the digit typed over the value
        QVERIFY(f.form->ebEB1->isVisible());
        QCOMPARE(f.form->ebEB1->Text1->text(), QString("1"));
        // Backspace removes the 1, and in "1x2" the x is refused, so the cell becomes 12.
        QTest::keyClick(f.form->ebEB1->Text1, Qt::Key_Backspace);
        Type(f.form->ebEB1->Text1, "1x2");  // the letter is refused
        QTest::keyClick(f.form->ebEB1->Text1, Qt::Key_Return);
        QVERIFY(!f.form->ebEB1->isVisible());
        QCOMPARE(f.Cell(2, 2), std::string("12"));
        // Committing with Enter marks the form changed.
        QVERIFY(f.form->bDirty());

        // Row 3 is the downstream segment, stored as IDSeg below. The 5 typed there is dropped by
        // Escape, so the cell keeps 0.
        f.Current(3, 2);
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QVERIFY(f.form->ebEB1->isVisible());
        Type(f.form->ebEB1->Text1, "5");
        QTest::keyClick(f.form->ebEB1->Text1, Qt::Key_Escape);
        QVERIFY(!f.form->ebEB1->isVisible());
        QCOMPARE(f.Cell(3, 2), std::string("0"));

        // Esc on the grid opens nothing; a read-only cell opens nothing.
        QTest::keyClick(&f.Grid(), Qt::Key_Escape);
        QVERIFY(!f.form->ebEB1->isVisible());
        // Column 0 cannot be edited, so Enter opens no box there.
        f.Current(2, 0);
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QVERIFY(!f.form->ebEB1->isVisible());

        // Counts the Closed signals that OK emits.
        QSignalSpy closed(f.form.get(), &ParameterForm::Closed);
        QTest::mouseClick(f.form->cmkOK, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        // OK stores the grid into the document: IUSeg gets the committed 12, and IDSeg keeps 0
        // because the 5 was dropped.
        QCOMPARE(cf.Pipes.Pipe(1).IUSeg, 12);
        QCOMPARE(cf.Pipes.Pipe(1).IDSeg, 0);
        QVERIFY(cf.bDirty());
        QVERIFY(!f.form->IsLoaded());
    }

    // A paste into a number cell, by Ctrl+V, Shift+Insert, Ctrl+V on the grid, the cell's menu Paste, a
    // drop or a middle click, is judged as the same text typed: a text typing would refuse is not pasted at all (the
    // cell keeps its value), and the line end of a copied spreadsheet cell is left out. A text cell
    // takes what is pasted.
    void pastesAreJudgedAsTyped() {
        // The ways of pasting that the table below exercises.
        enum class How { Keys, OnTheGrid, Menu, Drop, Middle, MiddleAtStart };
        struct Case {
            const char* name;
            int row;  // of the pipes form: 2 the upstream segment, 6 the diameter
            const char* clipboard;
            How how;  // OnTheGrid: Ctrl+V with the cell chosen, before any edit box is open
            QKeySequence keys;
            const char* stored;
        };
        const QKeySequence ctrlV(Qt::CTRL | Qt::Key_V), shiftInsert(Qt::SHIFT | Qt::Key_Insert);
        // Worked examples against the starting values set below, 7 and 0.5. "12abc", "4\t7" and
        // "1.5" in the whole-number row are refused, so it keeps 7. "1,5" and "1,234.5" in the
        // diameter are refused, so it keeps 0.5. A drop or middle click of "2" lands after "0.5"
        // and gives 0.52. A middle click at the left edge puts "3" before it and gives 30.5.
        const Case cases[] = {
            {"Ctrl+V of a whole number", 2, "42", How::Keys, ctrlV, "42"},
            {"Shift+Insert", 2, "43", How::Keys, shiftInsert, "43"},
            {"Ctrl+V on the grid replaces the value", 2, "44", How::OnTheGrid, ctrlV, "44"},
            {"a copied cell's line end", 2, "45\r\n", How::Keys, ctrlV, "45"},
            {"letters after the number", 2, "12abc", How::Keys, ctrlV, "7"},
            {"a point in a whole number", 2, "1.5", How::OnTheGrid, ctrlV, "7"},
            {"a real", 6, "1.5E-2", How::Keys, ctrlV, "0.015"},
            {"a decimal comma in a real", 6, "1,5", How::Keys, shiftInsert, "0.5"},
            {"the menu's Paste of a whole number", 2, "46", How::Menu, {}, "46"},
            {"the menu's Paste of letters after the number", 2, "12abc", How::Menu, {}, "7"},
            {"the menu's Paste of a decimal comma", 6, "1,234.5", How::Menu, {}, "0.5"},
            {"the menu's Paste of a tab", 2, "4\t7", How::Menu, {}, "7"},
            {"a number dropped after the value", 6, "2", How::Drop, {}, "0.52"},
            {"a dragged cell's line end", 6, "2\r\n", How::Drop, {}, "0.52"},
            {"letters dropped", 2, "12abc", How::Drop, {}, "7"},
            {"a decimal comma dropped", 6, "1,5", How::Drop, {}, "0.5"},
            {"a middle click of a number after the value", 6, "3", How::Middle, {}, "0.53"},
            {"a middle click of letters after the number", 2, "12abc", How::Middle, {}, "7"},
            {"a middle click of a selected cell's line end", 6, "2\r\n", How::Middle, {}, "0.52"},
            {"a middle click of a decimal comma", 6, "1,5", How::Middle, {}, "0.5"},
            {"a middle click of a number before the value", 6, "3", How::MiddleAtStart, {}, "30.5"},
        };
        // A new document and form for every case, so a refused paste in one case cannot change the
        // next.
        for (const Case& c : cases) {
            clsControlFile cf;
            cf.Pipes.setNumPipe(1);
            // These starting values are what a refused paste leaves behind.
            cf.Pipes.Pipe(1).IUSeg = 7;
            cf.Pipes.Pipe(1).DIA = 0.5f;
            OpenForm f("SS_PIPE", cf);
            // The clipboard is set for every case. A drop and a middle click are also given the
            // text directly.
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
            f.Current(c.row, 2);
            QLineEdit* text = f.form->ebEB1->Text1;
            // Ctrl+V goes to the grid with the cell chosen and no edit box open.
            if (c.how == How::OnTheGrid) {
                QTest::keySequence(&f.Grid(), c.keys);
            } else {
                QTest::keyClick(&f.Grid(), Qt::Key_Return);  // the value, the cursor at its end
                // The paste replaces the value; a drop and a middle click go where they fell.
                if (c.how == How::Keys || c.how == How::Menu) text->selectAll();
                if (c.how == How::Keys) QTest::keySequence(text, c.keys);
                if (c.how == How::Menu) QVERIFY2(PasteByMenu(text), c.name);
                if (c.how == How::Drop) DropText(text, QString::fromLatin1(c.clipboard));
                if (c.how == How::Middle) PasteByMiddleClick(text, QString::fromLatin1(c.clipboard));
                // x = 1, halfway down the box, is at the left edge, so the text goes before the
                // value.
                if (c.how == How::MiddleAtStart)
                    PasteByMiddleClick(text, QString::fromLatin1(c.clipboard), QPoint(1, text->height() / 2));
            }
            // Enter is sent only while the box is still open, so the edit is committed before OK,
            // whichever way the paste went.
            if (f.form->ebEB1->isVisible()) QTest::keyClick(text, Qt::Key_Return);
            QVERIFY2(!f.form->ebEB1->isVisible(), c.name);
            QTest::mouseClick(f.form->cmkOK, Qt::LeftButton);
            const QStringList said = f.prompts.Take();
            // OK must say nothing. On failure the case name and every message are shown together.
            QVERIFY2(said.isEmpty(), qPrintable(QString(c.name) + ": " + said.join(" | ")));
            // The diameter is a float, turned into its shortest text, so "1.5E-2" is compared as
            // "0.015".
            const std::string stored = c.row == 2 ? std::to_string(cf.Pipes.Pipe(1).IUSeg)
                                                  : Utilities::ShortestText(cf.Pipes.Pipe(1).DIA);
            QVERIFY2(stored == c.stored,
                     qPrintable(QString("%1: %2").arg(c.name, QString::fromStdString(stored))));
        }
    }

    // Typing on a cell replaces its value, as in a spreadsheet, also when the first key is refused;
    // a double-click or Enter edits the value with the cursor at its end.
    void typingReplacesAndDoubleClickEditsAtTheEnd() {
        clsControlFile cf;
        cf.Pipes.setNumPipe(1);
        // 34 has two digits, so the cursor is expected at position 2 below.
        cf.Pipes.Pipe(1).IUSeg = 34;
        OpenForm f("SS_PIPE", cf);
        QLineEdit* text = f.form->ebEB1->Text1;
        f.Current(2, 2);
        QTest::keyClick(&f.Grid(), '5');
        QCOMPARE(text->text(), QString("5"));
        QTest::keyClick(text, Qt::Key_Escape);
        // The refused x still opens the box, with the value 34 selected. The 7 that follows
        // therefore replaces the whole value.
        QTest::keyClick(&f.Grid(), 'x');  // refused: the value stays, still selected
        QCOMPARE(text->text(), QString("34"));
        QTest::keyClick(text, '7');
        QCOMPARE(text->text(), QString("7"));
        QTest::keyClick(text, Qt::Key_Escape);
        // Escape drops the edit, and the cell keeps 34.
        QCOMPARE(f.Cell(2, 2), std::string("34"));

        // The cell's rectangle in viewport coordinates. Its center is where the double-click
        // lands.
        const QRect cell = f.Grid().visualRect(f.Grid().Model()->index(2, 2));
        for (const bool byMouse : {true, false}) {
            f.Grid().setFocus();
            if (byMouse)
                QTest::mouseDClick(f.Grid().viewport(), Qt::LeftButton, {}, cell.center());
            else
                QTest::keyClick(&f.Grid(), Qt::Key_Return);
            QVERIFY(f.form->ebEB1->isVisible());
            QCOMPARE(text->text(), QString("34"));
            QVERIFY(!text->hasSelectedText());
            // Nothing is selected and the cursor is at the end, after the two digits. The typed 5
            // is appended and gives 345.
            QCOMPARE(text->cursorPosition(), 2);
            QTest::keyClick(text, '5');
            QCOMPARE(text->text(), QString("345"));
            QTest::keyClick(text, Qt::Key_Escape);
        }
    }

    void onOffFaceTogglesByDoubleClick() {
        clsControlFile cf;
        cf.Pipes.setNumPipe(1);
        // A lowercase value. The box shows it as stored, and the first toggle turns it into "ON".
        cf.Pipes.Pipe(1).DYNPIPE = "on";
        OpenForm f("SS_PIPE", cf);
        // Row 11 is the cell holding DYNPIPE.
        f.Current(11, 2);
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        myEditBox& box = *f.form->ebEB1;
        // The on/off face shows the picture and the label, and hides the text box.
        QVERIFY(box.Pict1->isVisible());
        QVERIFY(!box.Text1->isVisible());
        QCOMPARE(box.Label1->text(), QString("on"));
        QTest::mouseDClick(box.Label1, Qt::LeftButton);
        QCOMPARE(box.Text(), std::string("ON"));
        // A double-click on the picture toggles just as one on the label does.
        QTest::mouseDClick(box.Pict1, Qt::LeftButton);
        QCOMPARE(box.Text(), std::string("OFF"));
        QTest::keyClick(&box, Qt::Key_Return);
        f.Grid().setFocus();
        QCOMPARE(f.Cell(11, 2), std::string("OFF"));
    }

    void listFaceMatchesInAnyCaseAndKeepsAnUnknownText() {
        // The box is used alone here, with no form or grid.
        myEditBox box;
        QSignalSpy changes(&box, &myEditBox::Change);
        box.setEBType(15);
        QVERIFY(box.Combo1->isVisibleTo(&box));
        QCOMPARE(box.Combo1->count(), 2);
        box.setText("lat");
        QCOMPARE(box.Text(), std::string("LAT"));
        QCOMPARE(box.Combo1->currentText(), QString("LAT"));
        // Two Change signals have come by this point. Setting the same text again adds none.
        QCOMPARE(changes.count(), 2);
        box.setText("LAT");
        QCOMPARE(changes.count(), 2);  // the same text again changes nothing

        box.setEBType(5);
        box.setText("et");
        QCOMPARE(box.Text(), std::string("ET"));
        box.setEBType(6);
        // "SIDEWAYS" matches no entry of type 6, so no entry is selected and the text is kept.
        box.setText("SIDEWAYS");  // no entry: the text stays, nothing is selected
        QCOMPARE(box.Combo1->currentIndex(), -1);
        QCOMPARE(box.Text(), std::string("SIDEWAYS"));
        box.setEBType(18);  // no such type: the face and the list stay
        // Type 18 changes nothing, so the box keeps type 6's list of three entries.
        QCOMPARE(box.Combo1->count(), 3);
    }

    void listCellClosedWithNothingPickedKeepsItsText() {
        clsControlFile cf;
        cf.Pipes.setNumPipe(1);
        cf.Pipes.Pipe(1).TribPlU = "ANYWHERE";
        OpenForm f("SS_PIPE", cf);
        // Row 12 holds TribPlU, whose text "ANYWHERE" matches no entry of the list.
        f.Current(12, 2);
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QVERIFY(f.form->ebEB1->Combo1->isVisible());
        // Moving focus to the grid ends the edit with nothing picked.
        f.Grid().setFocus();
        QCOMPARE(f.Cell(12, 2), std::string("ANYWHERE"));
    }

    void aBadCellKeepsTheFormOpenAndTheDocumentUnchanged() {
        clsControlFile cf;
        cf.Pipes.setNumPipe(2);
        OpenForm f("SS_PIPE", cf);
        // Pipe 1's downstream segment gets a valid 9, and pipe 2's diameter (row 6, column 3) gets
        // text that is not a number.
        f.Grid().Model()->SetText(3, 2, "9", false);
        f.Grid().Model()->SetText(6, 3, "1-2", false);
        QTest::mouseClick(f.form->cmkOK, Qt::LeftButton);
        QVERIFY(f.form->IsLoaded());
        QCOMPARE(f.prompts.Take(), QStringList{"Diameter, m [WPI], pipe #2: \"1-2\" is not a number."});
        // The current cell moves to the bad cell.
        QCOMPARE(f.Grid().Row(), 6);
        QCOMPARE(f.Grid().Col(), 3);
        // The valid 9 is not stored either: when one cell fails, the document keeps every value.
        QCOMPARE(cf.Pipes.Pipe(1).IDSeg, 0);
        QVERIFY(!cf.bDirty());
    }

    void applyRelaysTheGridOutWithTheNewCount() {
        clsControlFile cf;
        OpenForm f("SS_PIPE", cf);
        QVERIFY(f.form->cmdApply->isVisible());
        // Row 0, column 2 holds the pipe count.
        f.Grid().Model()->SetText(0, 2, "3", false);
        QTest::mouseClick(f.form->cmdApply, Qt::LeftButton);
        // After Apply the grid has 5 columns: the two columns before the pipes plus three pipe
        // columns.
        QCOMPARE(f.Grid().Model()->columnCount(), 5);
        QCOMPARE(cf.Pipes.NumPipe(), 3);
        QVERIFY(cf.bDirty());
        // Laid out as the form lays out three pipes from the start: the first pipe's column the layout's
        // 1300 twips, or wider where one of its texts needs it (how much wider depends on the font).
        clsControlFile three;
        three.Pipes.setNumPipe(3);
        OpenForm fresh("SS_PIPE", three);
        QCOMPARE(fresh.Grid().Model()->columnCount(), 5);
        for (int c = 0; c < 5; ++c) QCOMPARE(f.Grid().columnWidth(c), fresh.Grid().columnWidth(c));
        // 1300 twips at 15 twips a pixel is 86 pixels in integer division. That is the least width
        // of the first pipe's column.
        QVERIFY(f.Grid().columnWidth(2) >= 1300 / 15);
        const QString file = QString(QX_BINARY_DIR) + "/editor_pipes_form.png";
        QVERIFY(f.form->grab().save(file));
    }

    void cancelStoresNothing() {
        clsControlFile cf;
        OpenForm f("GP_TITL", cf);
        // The title form has no Apply button.
        QVERIFY(!f.form->cmdApply->isVisible());
        f.Grid().Model()->SetText(1, 2, "A title", false);
        // The form is marked changed, yet Cancel asks no question and stores nothing.
        f.form->setbDirty(true);
        QTest::mouseClick(f.form->cmbCancel, Qt::LeftButton);
        QVERIFY(!f.form->IsLoaded());
        QCOMPARE(cf.WaterBodies.WaterBody(1).TitleLines(1), std::string());
        QVERIFY(!cf.bDirty());
        QVERIFY(f.prompts.Take().isEmpty());
    }

    void keepChangesQuestion() {
        struct Case {
            EditorPrompts::Answer answer;
            bool closes;
            const char* stored;
        };
        // Yes stores the typed title and closes; No closes without storing it; Cancel keeps the
        // form open and stores nothing.
        const Case cases[] = {
            {EditorPrompts::Answer::Yes, true, "Run 7"},
            {EditorPrompts::Answer::No, true, ""},
            {EditorPrompts::Answer::Cancel, false, ""},
        };
        for (const Case& c : cases) {
            clsControlFile cf;
            OpenForm f("GP_TITL", cf);
            QVERIFY(f.form->Unload());  // a clean form asks nothing
            QVERIFY(f.prompts.Take().isEmpty());
            // Unload closed the form, so it is loaded and shown again before the edit.
            f.form->Load();
            f.form->show();  // as the parking does
            f.Current(1, 2);
            // The box is opened and "Run 7" is typed but not committed. Unload ends that edit
            // first, so the title counts as a change and the question is asked.
            QTest::keyClick(&f.Grid(), Qt::Key_Return);
            Type(f.form->ebEB1->Text1, "Run 7");
            // The one scripted answer to the keep-changes question.
            f.prompts.answers = {c.answer};
            QCOMPARE(f.form->Unload(), c.closes);  // the open edit is ended first
            QCOMPARE(f.prompts.Take(), QStringList{"Do you want to keep the changes?"});
            QCOMPARE(f.form->IsLoaded(), !c.closes);
            QCOMPARE(cf.WaterBodies.WaterBody(1).TitleLines(1), std::string(c.stored));
        }
    }

    void titleFormPicture() {
        clsControlFile cf;
        cf.WaterBodies.WaterBody(1).setTitleLines(1, "Sample reservoir, two water bodies");
        OpenForm f("GP_TITL", cf);
        QCOMPARE(f.form->Label1->text(), QString("Title Lines:"));
        // 5500 twips at 15 twips a pixel is 366 pixels in integer division, the width of the title
        // column.
        QCOMPARE(f.Grid().columnWidth(2), 5500 / 15);
        const QString file = QString(QX_BINARY_DIR) + "/editor_title_form.png";
        QVERIFY(f.form->grab().save(file));
    }
};

// Registers the class with the window test runner; the following include brings in the moc output
// for its Q_OBJECT.
QX_REGISTER_WINDOW_TEST(ParameterFormTest);
#include "ParameterFormTest.moc"
