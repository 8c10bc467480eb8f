// "Branch Coordinates" as a user edits it: the grid's headers and rows, typed keys into the angle
// column (never into the branch names), Enter checking the number and moving down (from the last row
// to the first), Ctrl+C, Ctrl+X and Ctrl+V on blocks of cells, the headers asked for when every cell is
// copied, and OK storing what the cells hold (an empty cell as 0).
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "Formatting.h"
#include "GridOptionDialogs.h"
#include "PlanWindowTests.h"

using PlanView::frmCoordinates;

namespace {

QString Cell(const frmCoordinates& d, int row, int column) {
    const QTableWidgetItem* item = d.gridCoordinates->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

class BranchCoordinatesTest : public QObject {
    Q_OBJECT
  private slots:
    void editedByKeysAsTheViewersGridsAre() {
        QStringList messages, questions;
        std::vector<GridEditServices::Answer> answers;
        PlanView::GridDialogServices services;
        services.message = [&](QWidget*, const QString& text) { messages << text; };
        services.askYesNoCancel = [&](QWidget*, const QString& question) {
            questions << question;
            const GridEditServices::Answer a = answers.empty() ? GridEditServices::Answer::Cancel : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return a;
        };
        // Branch 2's angle is the simple view's quarter turn less pi / 2 (a single that needs eight digits
        // to read back); branch 3's is unset.
        const float tributary = static_cast<float>(1.5708f - 3.14159265358979 / 2);
        const std::vector<float> slot = {0, 1.5708f, tributary, -99999};
        frmCoordinates d(slot, 3, services);
        QCOMPARE(d.windowTitle(), QString("Branch Coordinates"));
        QCOMPARE(d.gridCoordinates->horizontalHeaderItem(0)->text(), QString("Branch ID"));
        QCOMPARE(d.gridCoordinates->horizontalHeaderItem(1)->text(), QString("Angle (radians)"));
        QCOMPARE(d.gridCoordinates->rowCount(), 3);
        QCOMPARE(Cell(d, 2, 0), QString("Branch 3"));
        QCOMPARE(Cell(d, 0, 1), QString("1.5708"));
        QCOMPARE(static_cast<float>(General_Utilities::Val(Cell(d, 1, 1).toStdString())), tributary);
        QCOMPARE(Cell(d, 2, 1), QString("-99999"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableWidget* grid = d.gridCoordinates;
        grid->setFocus();

        // Typing goes to the end of the cell, Backspace takes the last character off; Enter moves down.
        grid->setCurrentCell(0, 1);
        for (int n = 0; n < 6; ++n) QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClicks(grid, "0.5");
        QCOMPARE(Cell(d, 0, 1), QString("0.5"));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(messages.isEmpty());
        QCOMPARE(grid->currentRow(), 1);
        QVERIFY(d.isVisible());  // Enter is the grid's, not OK's
        // A cell that holds no number: the message, and the move all the same; from the last row Enter
        // goes back to the first.
        QTest::keyClicks(grid, "x");
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(messages, QStringList{"Bad Value!  Try Again!"});
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(grid, Qt::Key_Enter);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), 1);
        // The branch names are fixed: typing there changes nothing.
        grid->setCurrentCell(0, 0);
        QTest::keyClicks(grid, "9");
        QCOMPARE(Cell(d, 0, 0), QString("Branch 1"));

        // Ctrl+C copies the block selected, rows by line feeds; Ctrl+X empties it too; Ctrl+V pastes from
        // the current cell down, what falls beyond the last row dropped.
        const QString second = Cell(d, 1, 1);
        QVERIFY(second.endsWith("x"));
        grid->setCurrentCell(0, 1);
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), "0.5\n" + second);
        grid->clearSelection();
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), second);
        QCOMPARE(Cell(d, 1, 1), QString());
        QApplication::clipboard()->setText("7\n8");
        grid->setCurrentCell(2, 1);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Cell(d, 2, 1), QString("7"));
        QCOMPARE(Cell(d, 0, 1), QString("0.5"));

        // Every cell selected, the names' column with them: asked whether the headers come along.
        grid->selectAll();
        grid->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
        answers = {GridEditServices::Answer::Yes};
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(questions, QStringList{"Do you want to copy the headers also?"});
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("Branch ID\tAngle (radians)\nBranch 1\t0.5\nBranch 2\t\nBranch 3\t7"));
        answers = {GridEditServices::Answer::Cancel};
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(Cell(d, 2, 1), QString("7"));  // a cancelled cut cuts nothing

        // OK: the cells' numbers, the emptied one as 0.
        d.cmdOKButton->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Result(), (std::vector<float>{0, 0.5f, 0, 7}));
    }
};

QX_PLAN_WINDOW_TEST(BranchCoordinatesTest);

#include "BranchCoordinatesTest.moc"
