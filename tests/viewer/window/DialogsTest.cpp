// The measured-data dialog, the enhanced message box and the grid editing keys under the offscreen
// platform.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GridKeys.h"
#include "LinkageWriter.h"
#include "NextMessageBox.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"
#include "UserPrompts.h"
#include "ViewerSession.h"
#include "WindowServices.h"
#include "frmActualData.h"
#include "frmGeneral_MessageBox.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first, so a path in a folder not yet there still works; binary mode
// writes each "\n" as given.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps the "\r\n" line ends the code under test writes, so the checks can see them; a
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A session with a two-branch file in slot 1.
struct Loaded {
    // Start must run before Browse; its notices are dropped. The plan's one water body holds two
    // BranchPlan entries, written to run.qxl in the test folder and browsed into slot 1, so the
    // dialogs find branches 1 and 2.
    explicit Loaded(const TempDir& dir) : session(dir.Path() / "QX_NVL.ini") {
        std::vector<Notice> notices;
        session.Start({}, {}, dir.Folder(), notices);
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{3, 0, 1}, BranchPlan{3, 1, 2}}};
        plan.kmx = 5;
        plan.records = 3;
        const std::string path = dir.Folder() + "run.qxl";
        LinkageWriter::WriteFile(path, LinkageWriter::MakeContent(plan));
        session.Browse(1, path, {});
    }
    ViewerSession session;
};

class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void measuredDataDialog();
    void measuredDataChecks();
    void messageBox();
    void gridKeys();
    void dialogFilters();
    void platformPromptsShowTheButtonsAsked();
};

// The platform's boxes show the buttons asked for, and Return and Escape answer as the prompt says:
// "Save the current project?" offers Cancel, a Yes/No question none.
void DialogsTest::platformPromptsShowTheButtonsAsked() {
    using A = UserPrompts::Answer;
    using B = UserPrompts::Buttons;
    // Each case gives the buttons asked for, the set the box must show, the key pressed into it
    // and the answer expected; Escape gives Cancel when Cancel is shown and No when it is not.
    const struct {
        B buttons;
        QMessageBox::StandardButtons shown;
        Qt::Key key;
        A answer;
    } cases[] = {
        {B::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Qt::Key_Escape, A::Cancel},
        {B::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Qt::Key_Return, A::Yes},
        {B::YesNo, QMessageBox::Yes | QMessageBox::No, Qt::Key_Escape, A::No},
        {B::YesNo, QMessageBox::Yes | QMessageBox::No, Qt::Key_Return, A::Yes},
        {B::Ok, QMessageBox::Ok, Qt::Key_Return, A::Ok},
    };
    DialogPrompts prompts;
    for (const auto& c : cases) {
        // A fresh NextMessageBox for each case presses c.key into the next box and records the
        // buttons that box showed in box.shown.
        NextMessageBox box(c.key);
        const A answer =
            prompts.Ask(nullptr, {}, "Save the current project?", c.buttons, UserPrompts::Icon::Question);
        QCOMPARE(box.shown, c.shown);
        QCOMPARE(answer, c.answer);
    }
}

void DialogsTest::dialogFilters() {
    // Each "label|pattern" pair becomes one Qt filter joined by ";;": "*.qxl" is listed in lower
    // and upper case, the label's own "(*.QXL)" is replaced by that list, and "*.*" becomes "*".
    QCOMPARE(DialogFilter("QXL Files (*.QXL)|*.qxl|All Files (*.*)|*.*"),
             QString("QXL Files (*.qxl *.QXL);;All Files (*)"));
    // A label without a pattern list gets one; "*.txt;*.dat" splits at ";" into four patterns,
    // each in both cases.
    QCOMPARE(DialogFilter("Text Files|*.txt;*.dat|All Files (*.*)|*.*"),
             QString("Text Files (*.txt *.TXT *.dat *.DAT);;All Files (*)"));
}

void DialogsTest::measuredDataDialog() {
    TempDir dir;
    Loaded l(dir);
    ViewerSession& s = l.session;
    // A title line, a count line, a header and a separator come before two data rows: branch 1 at
    // 0.1 and branch 2 at 7.7, each with a temperature and a tracer value.
    WriteText(dir.Path() / "profiles.dat",
              "Synthetic profiles\n 2 3\nBR RM DATE TIME DEPTH TEMP TRACER\n---\n"
              "1, 0.1, 2005-06-01, 10:30, 1.0, 18.5, 1\n2, 7.7, 2005-06-02, 08:00, 1.0, 17.5, 2\n");
    // Three header lines and one data line, so the headwater read below yields one elevation.
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n");
    s.Settings.CompareFile = dir.Folder() + "profiles.dat";
    s.Settings.StartYear = 2005;
    s.Options.Calibration.CompareUnits = {1, 1};
    // Only the second branch gets a mouth RM, so the first branch's box reads "0" and switching to
    // the second shows "7.5".
    s.Slots.BranchMouthRM(1)[2] = 7.5f;
    // BranchID is indexed by branch number; entry 0 is left empty.
    s.BranchID = {"", "Main", "Arm"};
    ScriptedPrompts prompts;
    // The compare file named in the settings exists, so the dialog reads it while being built,
    // before anything is clicked.
    frmActualData dialog(s, prompts);
    // An existing compare file is read at once.
    QVERIFY(dialog.cmdRead->isEnabled());
    QCOMPARE(dialog.lstParameters->count(), 2);
    QCOMPARE(dialog.lstParameters->item(0)->text(), QString("Temperature"));
    QCOMPARE(dialog.lstStations->count(), 2);
    // The station entry ends with the date and the time written without the colon.
    QVERIFY(dialog.lstStations->item(0)->text().endsWith("2005-06-01 1030"));
    QVERIFY(dialog.chkUse->isChecked());
    QCOMPARE(dialog.txtYear->text(), QString("2005"));
    QVERIFY(dialog.optRMUnits[1]->isChecked());
    QCOMPARE(dialog.cmbBranch->count(), 2);
    QCOMPARE(dialog.cmbBranch->itemText(1), QString("Br 2"));
    QCOMPARE(dialog.txtRM->text(), QString("0"));  // never set
    QCOMPARE(dialog.txtDesc->text(), QString("Main"));

    // Choosing another branch stores the boxes into the one shown.
    dialog.txtRM->setText("3.25");
    dialog.txtDesc->setText("Main stem");
    dialog.cmbBranch->setCurrentIndex(1);
    QCOMPARE(s.Slots.BranchMouthRM(1)[1], 3.25f);
    QCOMPARE(s.BranchID[1], std::string("Main stem"));
    QCOMPARE(dialog.txtRM->text(), QString("7.5"));
    QCOMPARE(dialog.txtDesc->text(), QString("Arm"));

    // "Return" stores what is shown and loads the headwater file.
    dialog.txtFile[1]->setText(QString::fromStdString(dir.Folder() + "gage.elo"));
    // The test expects index 4 of optRMUnits and index 3 of optDepthUnits to be stored as units 1
    // in the settings.
    dialog.optRMUnits[4]->setChecked(true);
    dialog.optDepthUnits[3]->setChecked(true);
    dialog.txtHWRM->setText("1200");
    dialog.txtTolerance->setText("6");
    dialog.chkClip->setChecked(true);
    // The combo still shows branch 2, so OK stores this "8" as branch 2's mouth RM.
    dialog.txtRM->setText("8");
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Take returns the messages shown so far and empties the list; an empty list means OK showed
    // none.
    const QStringList told = prompts.Take();
    QVERIFY2(told.isEmpty(), qPrintable(told.join("\n")));
    QCOMPARE(s.Settings.CompareTolerance, 6.0f);
    QVERIFY(s.Options.Calibration.bClipBottom);
    QCOMPARE(s.Settings.HWRMUnits, int16_t{1});
    QCOMPARE(s.Settings.HWELUnits, int16_t{1});
    QCOMPARE(s.Settings.HWRM, 1200.0f);
    // A positive segment means the headwater RM 1200 was placed in branch 1; an RM outside it
    // leaves -1, as the next test shows.
    QVERIFY(s.Options.Calibration.HWSegment > 0);
    QCOMPARE(s.Headwater.elevation.size(), size_t{1});
    QCOMPARE(s.Slots.BranchMouthRM(1)[2], 8.0f);
}

void DialogsTest::measuredDataChecks() {
    TempDir dir;
    Loaded l(dir);
    ViewerSession& s = l.session;
    ScriptedPrompts prompts;
    frmActualData dialog(s, prompts);
    // Loaded sets no compare file, so there is nothing to read.
    QVERIFY(!dialog.cmdRead->isEnabled());  // no compare file
    // The year check below runs on leaving the box; focus only moves between boxes of a window
    // that is shown.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // "Use Measured Data" cannot be ticked without measured data loaded: the box says why.
    QVERIFY(!dialog.chkUse->isChecked());
    // The click is undone and one message is shown.
    QTest::mouseClick(dialog.chkUse, Qt::LeftButton);
    QVERIFY(!dialog.chkUse->isChecked());
    QCOMPARE(
        prompts.Take(),
        QStringList{"No measured data are loaded.  Choose a compare file and press \"Load File\" first."});
    // A file that gives no measured data leaves it clear too.
    WriteText(dir.Path() / "empty.dat", "no profiles here\n");
    dialog.txtFile[0]->setText(QString::fromStdString(dir.Folder() + "empty.dat"));
    // A disabled button ignores click(), so it is enabled by hand first.
    dialog.cmdRead->setEnabled(true);
    dialog.cmdRead->click();
    // The messages about the file are dropped; only the check box state matters here.
    prompts.Take();
    QVERIFY(!dialog.chkUse->isChecked());

    // A year outside 1930 to 2100 is refused on leaving the box.
    dialog.txtYear->setFocus();
    // 1929 is one below the lowest year taken; moving focus to txtTolerance is what runs the
    // check.
    dialog.txtYear->setText("1929");
    dialog.txtTolerance->setFocus();
    QCOMPARE(prompts.Take(), QStringList{"Bad Start year value!"});
    // The test expects "2100.5" to pass, with no message after leaving the box twice.
    dialog.txtYear->setText("2100.5");
    dialog.txtTolerance->setFocus();
    dialog.txtYear->setFocus();
    dialog.txtTolerance->setFocus();
    QVERIFY(prompts.Take().isEmpty());

    // Enter in the headwater box: a missing file, then a gage outside branch 1.
    dialog.txtFile[1]->setText("/nowhere/gage.elo");
    // Return in the headwater box loads that file; a path that is not there is named in angle
    // brackets.
    QTest::keyClick(dialog.txtFile[1], Qt::Key_Return);
    QCOMPARE(prompts.Take(), QStringList{"File </nowhere/gage.elo> does not exist!  Try again."});
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n");
    dialog.txtFile[1]->setText(QString::fromStdString(dir.Folder() + "gage.elo"));
    dialog.optRMUnits[4]->setChecked(true);
    // -500 in the units of optRMUnits[4] lies before branch 1 begins, so the gage is refused and
    // the segment set to -1.
    dialog.txtHWRM->setText("-500");  // below the downstream end
    QTest::keyClick(dialog.txtFile[1], Qt::Key_Return);
    QCOMPARE(prompts.Take(), QStringList{"The RM is outside Branch 1!  Check Starting RM and units."});
    QCOMPARE(s.Options.Calibration.HWSegment, -1);

    // What a reader leaves out or doubts is told where the file is opened: the compare file's on "Load
    // File" (and its data are used), the headwater file's on "Return".
    WriteText(dir.Path() / "outside.dat", "t\n 2\nh\nh\n1, -5, 2005-06-01, 10:30, 1.0, 18.5\n");
    dialog.txtFile[0]->setText(QString::fromStdString(dir.Folder() + "outside.dat"));
    dialog.cmdRead->click();
    QStringList told = prompts.Take();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains("line 5: the station \"-5\" lies outside branch 1"), qPrintable(told[0]));
    QVERIFY(dialog.chkUse->isChecked());
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n153\n154 100.7\n");

    // Escape does not close it; "Return" does, and its close box as "Return" does.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // OK reports the RM still at -500 first, then the reader's message, and reads one elevation.
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    told = prompts.Take();
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[0], QString("The RM is outside Branch 1!  Check Starting RM and units."));
    QCOMPARE(told[1],
             QString::fromStdString(dir.Folder() + "gage.elo, line 5 has no field 2, which ends the data: 2 "
                                                   "data lines from line 5 on are not read."));
    QCOMPARE(s.Headwater.elevation.size(), size_t{1});
    // The file now has two good data lines, so a second elevation shows that close() read it
    // again.
    dialog.show();
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n153 100.6\n");
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // Closing by the close box is taken as OK, so the result is Accepted, not Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.Take(), QStringList("The RM is outside Branch 1!  Check Starting RM and units."));
    QCOMPARE(s.Headwater.elevation.size(), size_t{2});  // read again, as "Return" reads it
}

void DialogsTest::messageBox() {
    TempDir dir;
    // The dialog works on this ProgramSettings, so font size changes show up in program itself.
    ProgramSettings program;
    program.FixedFont = "Courier New";
    program.FixedFontSize = 9;
    ScriptedPrompts prompts;
    std::string text = "Col A\tCol B\n";
    // A header and 60 rows, each ended by "\n", give 62 blocks: 61 lines and the empty block after
    // the last newline.
    for (int n = 0; n < 60; ++n) text += std::to_string(n) + "\t" + std::to_string(n * n) + "\n";
    frmGeneral_MessageBox box(text, "Calibration Detail", program, prompts, dir.Folder());
    QCOMPARE(box.windowTitle(), QString("Calibration Detail"));
    QCOMPARE(box.txtFont->text(), QString("9"));
    QCOMPARE(box.txtMSG->document()->blockCount(), 62);
    // The message text is drawn in navy, RGB 0, 0, 128.
    QCOMPARE(box.txtMSG->palette().color(QPalette::Text), QColor(0, 0, 128));

    // A size of 100 is not kept: both the box and program.FixedFontSize become 8.
    box.txtFont->setText("100");
    box.ApplyFontSize();
    QCOMPARE(box.txtFont->text(), QString("8"));
    QCOMPARE(program.FixedFontSize, 8.0f);
    // 11 is kept and written through to program.
    box.txtFont->setText("11");
    box.ApplyFontSize();
    QCOMPARE(program.FixedFontSize, 11.0f);

    QTest::mouseClick(box.cmdClipboard, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), box.txtMSG->toPlainText());
    QCOMPARE(box.windowTitle(), QString("Enhanced Message Box (Contents copied to clipboard.)"));

    // The queued path answers the next file dialog; ScriptedPrompts records each dialog as its
    // title, " @ " and the folder it starts in.
    prompts.paths.push_back(QString::fromStdString(dir.Folder() + "detail.txt"));
    QTest::mouseClick(box.cmdPrint, Qt::LeftButton);
    QCOMPARE(prompts.dialogs, QStringList{"Save message as @ " + QString::fromStdString(dir.Folder())});
    const std::string saved = ReadText(dir.Path() / "detail.txt");
    // The saved file uses "\r\n" line ends, starting with the header and the first row.
    QVERIFY(saved.rfind("Col A\tCol B\r\n0\t0\r\n", 0) == 0);
    QVERIFY(saved.size() > 4 &&
            saved.substr(saved.size() - 4) == "\r\n\r\n");  // the text's end, then one more
    // SaveText is called directly; a folder that is not there gives one message that starts with
    // the failure and the path.
    prompts.paths.push_back("/nonexistent-folder/detail.txt");
    box.SaveText();
    const QStringList told = prompts.Take();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith("Could not save the message.\n/nonexistent-folder/detail.txt"),
             qPrintable(told[0]));
}

void DialogsTest::gridKeys() {
    ScriptedPrompts prompts;
    // Each cell holds 10 * row + column, so row 1 reads 10, 11, 12.
    QTableWidget table(4, 3);
    table.setHorizontalHeaderLabels({"A", "B", "C"});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) table.setItem(r, c, new QTableWidgetItem(QString::number(10 * r + c)));
    // The editor's messages go through prompts, so Take() can check them.
    new GridKeyEditor(&table, General_Utilities::PromptedGridEdit(prompts, &table), true);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    table.setCurrentCell(2, 1);
    // Rows 1 to 2, columns 0 to 1: the copy joins cells of a row with a tab and rows with a
    // newline, with no newline after the last row.
    table.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("10\t11\n20\t21"));
    table.clearSelection();
    table.setCurrentCell(2, 2);
    // Pasting at row 2, column 2 puts the first column of the copy into column 2 of rows 2 and 3;
    // the second column would go to column 3, which the grid lacks, so 11 and 21 are dropped.
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table.item(2, 2)->text(), QString("10"));  // the second piece falls off the grid
    QCOMPARE(table.item(3, 2)->text(), QString("20"));

    // Typing appends; Enter checks the number and moves down.
    table.setCurrentCell(0, 0);
    // Typed keys are added to the cell's text "0", not put in its place.
    QTest::keyClicks(&table, "5x");
    QCOMPARE(table.item(0, 0)->text(), QString("05x"));
    // Backspace removes the "x", so "05" is a number: no message, and the cursor goes down a row.
    QTest::keyClick(&table, Qt::Key_Backspace);
    QTest::keyClick(&table, Qt::Key_Return);
    QVERIFY(prompts.Take().isEmpty());
    QCOMPARE(table.currentRow(), 1);
    // A value that is not a number is refused with a message, yet the cursor still moves down.
    table.item(1, 0)->setText("abc");
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(prompts.Take(), QStringList{"Bad Value!  Try Again!"});
    QCOMPARE(table.currentRow(), 2);

    // The whole grid selected: the headers come along when asked for.
    table.selectAll();
    table.setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // The Yes answers the question whether to take the headers along; the copy then begins with a
    // tab for the row-header column, the column headings, then row header "1" and the edited "05".
    prompts.answers.push_back(UserPrompts::Answer::Yes);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith("\tA\tB\tC\n1\t05\t"));
}

}  // namespace

// Builds the one test object of this file for the test runner.
std::vector<std::unique_ptr<QObject>> DialogTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<DialogsTest>());
    return tests;
}

#include "DialogsTest.moc"
