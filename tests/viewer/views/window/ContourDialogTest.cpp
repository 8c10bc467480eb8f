// The contour options dialog under the offscreen platform: OK with each refusal, OK that stores,
// Cancel, the re-gridding after a changed smoothing option and the style buttons.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "../ContourTestSections.h"
#include "LineSample.h"
#include "frmContour_Control.h"

using namespace Contour_Module;

namespace {

// The services of a dialog under test: messages and re-griddings recorded, line styles edited to red.
struct Recorder {
    QStringList messages, titles;
    int regrids = 0;
    ContourSettings regridded;

    // Each callback captures `this`, so the Recorder must outlive any dialog holding these
    // services; every test declares `r` before `dlg`, so `r` is destroyed after it. With `styles`
    // false, EditLine stays unset, and styleButtons expects the style buttons of such a dialog to
    // be disabled.
    frmContour_Control::Services Services(bool styles = true) {
        frmContour_Control::Services s;
        // Each Tell appends its title and its text to the two lists together, so position i of
        // both belongs to one message; the tests compare whole lists to prove exactly one message
        // came.
        s.Tell = [this](QWidget*, const QString& title, const QString& text) {
            titles << title;
            messages << text;
        };
        // Only the last settings are kept: after two re-griddings `regridded` holds the second and
        // `regrids` is 2.
        s.Regrid = [this](const ContourSettings& settings) {
            ++regrids;
            regridded = settings;
        };
        if (styles)
            s.EditLine = [](QWidget*, const LineStyle& style) -> std::optional<LineStyle> {
                LineStyle edited = style;
                edited.LineColor = 255;
                return edited;
            };
        return s;
    }
};

}  // namespace

class ContourDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void okWithEachRefusal_data();
    void okWithEachRefusal();
    void okStoresEverything();
    void cancelStoresNothing();
    void regridOnlyWhenSmoothingChanged();
    void styleButtons();
    void loadError();
    void leavingABox();
    void modalEdit();
};

// Each row names a line edit by its object name, the text typed into it, and the one message and
// title the refused OK must tell; the sectors, power and grid rows expect an empty title.
void ContourDialogTest::okWithEachRefusal_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("interval") << "txtMajor"
                              << ""
                              << "The major increment must be numeric!  Please re-enter the value."
                              << "Increment Error";
    QTest::newRow("zero")
        << "txtMinor"
        << "0"
        << "The neither increment can be equal to ZERO.  Please re-enter one or both of these values."
        << "Increment Error";
    QTest::newRow("minor above major") << "txtMinor"
                                       << "3"
                                       << "The major increment must be greater than or equal to the minor "
                                          "increment.  Please re-enter one or both of "
                                          "these values."
                                       << "Increment Error";
    QTest::newRow("multiple")
        << "txtMinor"
        << "0.3"
        << "The major increment must be an integer multiple of the minor increment.  Please "
           "re-enter one or both of these values."
        << "Incremente Error";
    QTest::newRow("falling")
        << "txtMaxContour"
        << "-5"
        << "The maximum contour must be greater than or equal to the minimum contour.  Please "
           "re-enter one or both of these values."
        << "Contour Level Error";
    QTest::newRow("maximum equal to the minimum")
        << "txtMaxContour"
        << "0"
        << "The maximum contour must differ from the minimum contour by at least half the minor increment.  "
           "Please re-enter one or both of these values."
        << "Contour Level Error";
    QTest::newRow("levels")
        << "txtMaxContour"
        << "100000"
        << "Too many contour levels: at most 1000 can be drawn.  Please enter a larger minor increment."
        << "Increment Error";
    QTest::newRow("spacing")
        << "txtLabelSpacing"
        << "0"
        << "The label spacing must be a number from 0.01 to 100 inches.  Please re-enter it."
        << "Label Spacing Error";
    QTest::newRow("sectors") << "txtSectors"
                             << "17"
                             << " Out of range quadrants!  Must be between 1 and 16."
                             << "";
    QTest::newRow("sector letters") << "txtSectors"
                                    << "x"
                                    << " Bad quadrant value!  Must be between 1 and 16."
                                    << "";
    QTest::newRow("power")
        << "txtPower"
        << "0"
        << "The inverse power must be a number greater than 0 and at most 16.  Please re-enter it."
        << "";
    QTest::newRow("grid") << "txtYGrid"
                          << "5000"
                          << "Number of grid points must be a number from 2 to 1000!  Try Again"
                          << "";
}

// Every row starts from SampleSettings with the range 0 to 5, so the only bad value is the one
// typed. A refused OK must keep the dialog open, leave Result empty and call no re-gridding.
void ContourDialogTest::okWithEachRefusal() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    auto* edit = dlg.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setText(text);
    dlg.chkShowLegend->setChecked(false);  // would be stored by an OK that went through
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(r.messages, QStringList{message});
    QCOMPARE(r.titles, QStringList{title});
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.Result());
    QVERIFY(dlg.tabs->currentWidget()->isAncestorOf(edit));  // the refused box in front
    QCOMPARE(r.regrids, 0);
}

// The range label shows five significant digits: -1.234567 becomes "-1.2346" and 12.345678 becomes
// "12.346".
void ContourDialogTest::okStoresEverything() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), -1.234567f, 12.345678f);
    QVERIFY(dlg.optFloat->isChecked() && !dlg.optFixed->isChecked());
    QCOMPARE(dlg.lblZMin->text(), QString("-1.2346"));
    QCOMPARE(dlg.lblZMax->text(), QString("12.346"));
    QCOMPARE(dlg.txtMaxContour->text(), QString("5"));
    dlg.show();
    dlg.txtMinContour->setText("0");
    dlg.txtMaxContour->setText("10");
    dlg.txtMajor->setText("2");
    dlg.txtMinor->setText("1");
    dlg.txtLabelSpacing->setText("1.5");
    dlg.optFixed->setChecked(true);
    dlg.spnPrec->setValue(4);
    dlg.chkShowLegend->setChecked(false);
    dlg.chkClipRange->setChecked(false);
    dlg.chkShowValues->setChecked(false);
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QVERIFY(r.messages.isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.Result());
    const ContourSettings& s = *dlg.Result();
    // Levels run from 0 to 10 in steps of the minor increment 1, which gives (10 - 0) / 1 + 1 = 11
    // levels, the last being 10.
    QCOMPARE(s.nLevels(), 11);
    QCOMPARE(s.Levels.back(), 10.0f);
    QCOMPARE(s.LabelSpacing, 1.5f);
    // The fixed radio is stored as option 1, and the spin value 4 becomes the precision.
    QCOMPARE(s.LegendPrecisionOpt, int16_t(1));
    QCOMPARE(s.LegendPrecision, int16_t(4));
    QVERIFY(!s.ShowLegend);
    QVERIFY(!s.ClipRange);
    // Unticking "show values" clears only the labels of the posted points; their symbols stay on.
    QVERIFY(!s.PointPost.ShowLabels);
    QVERIFY(s.PointPost.ShowSymbols);
    QCOMPARE(r.regrids, 0);  // the smoothing was not touched
}

void ContourDialogTest::cancelStoresNothing() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    // The red style from the recorder's EditLine must not survive the Cancel, which the Load below
    // checks.
    QTest::mouseClick(dlg.cmdLineProperties[0], Qt::LeftButton);  // edits the working style only
    dlg.chkUseSmoothing->click();
    dlg.txtMaxContour->setText("100000");
    QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.Result());
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(r.regrids, 0);

    // Shown again, the dialog starts from the options it is given, not from what was cancelled.
    dlg.optFixed->setChecked(true);
    dlg.Load(SampleSettings(), 0, 5);
    QCOMPARE(dlg.picLine[0]->Style().LineColor, General_Utilities::ColorBlue);
    QCOMPARE(dlg.txtMaxContour->text(), QString("5"));
    QVERIFY(dlg.optFloat->isChecked());
    ContourSettings fixed = SampleSettings();
    fixed.LegendPrecisionOpt = 1;
    dlg.Load(fixed, 0, 5);
    QVERIFY(dlg.optFixed->isChecked() && !dlg.optFloat->isChecked());
}

void ContourDialogTest::regridOnlyWhenSmoothingChanged() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    dlg.chkUseSmoothing->click();
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    // Toggling smoothing and pressing OK calls Regrid exactly once, with the new settings.
    QCOMPARE(r.regrids, 1);
    QVERIFY(r.regridded.UseSmoothing);

    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    QTest::keyClicks(dlg.txtXGrid, "0");  // 21 becomes 210
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    // A changed grid count also re-grids. The second call overwrites `regridded`, and smoothing is
    // off because Load restored the sample settings.
    QCOMPARE(r.regrids, 2);
    QCOMPARE(r.regridded.nXGrid, int16_t(210));
    QVERIFY(!r.regridded.UseSmoothing);
}

void ContourDialogTest::styleButtons() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    // Button 3 edits only picLine[3], which OK stores as BottomLine; MajorLine keeps the sample's
    // blue.
    QTest::mouseClick(dlg.cmdLineProperties[3], Qt::LeftButton);
    QCOMPARE(dlg.picLine[3]->Style().LineColor, 255);
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QVERIFY(dlg.Result());
    QCOMPARE(dlg.Result()->BottomLine.LineColor, 255);
    QCOMPARE(dlg.Result()->MajorLine.LineColor, General_Utilities::ColorBlue);

    // Without its service a style button cannot be pressed.
    frmContour_Control bare(r.Services(false));
    QVERIFY(!bare.cmdLineProperties[0]->isEnabled());
    QVERIFY(!bare.cmdTextProperties->isEnabled());
    QVERIFY(!bare.cmdSymbolProperties->isEnabled());

    // "Reverse Colors" goes with "Flood Fill".
    dlg.chkFloodFill->setChecked(false);
    QVERIFY(!dlg.chkReverseColors->isEnabled());
    dlg.chkFloodFill->setChecked(true);
    QVERIFY(dlg.chkReverseColors->isEnabled());
}

void ContourDialogTest::loadError() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    ContourSettings s = SampleSettings();
    // A precision option of 5 makes Load tell a single error message, yet the other fields still
    // load, and the precision radio falls back to float.
    s.LegendPrecisionOpt = 5;
    s.nSectors = 6;
    dlg.Load(s, 0, 5);
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(r.messages[0].startsWith("Error!  "));
    QVERIFY(r.messages[0].endsWith(
        "Bad Coutour Settings!  Try recovering by checking the coutour intervals and other "
        "parameters."));
    QCOMPARE(dlg.txtSectors->text(), QString("6"));  // the rest still loads
    QVERIFY(dlg.optFloat->isChecked());
}

void ContourDialogTest::leavingABox() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    dlg.Load(SampleSettings(), 0, 5);
    dlg.show();
    // The dialog is made the active window first, so moving the focus with Tab sends focus-out to
    // the box.
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.tabs->setCurrentIndex(2);
    dlg.txtXGrid->setFocus();
    dlg.txtXGrid->setText("2");
    QTest::keyClick(dlg.txtXGrid, Qt::Key_Tab);
    // QTRY_COMPARE keeps the event loop running while it polls, so a message or refocus queued
    // after the Tab still counts.
    QTRY_COMPARE(r.messages, QStringList{"Number of grid points must be a number > 2!  Try Again"});
    QCOMPARE(dlg.tabs->currentIndex(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.txtXGrid));

    // Entering the empty major interval fills it with a fifth of the range.
    dlg.tabs->setCurrentIndex(0);
    dlg.txtMajor->clear();
    dlg.txtMajor->setFocus();
    QCOMPARE(dlg.txtMajor->text(), QString("1"));
}

void ContourDialogTest::modalEdit() {
    Recorder r;
    frmContour_Control dlg(r.Services());
    // Edit runs the dialog modally and returns only when it closes. The zero-delay timer fires
    // inside that modal loop and presses OK for the test; without it, Edit would wait for a user.
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::mouseClick(dlg.cmdOK, Qt::LeftButton); });
    const auto edited = dlg.Edit(SampleSettings(), 0, 5);
    QVERIFY(edited);
    QCOMPARE(edited->nLevels(), 6);
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton); });
    // Cancel through the same modal path makes Edit return an empty result.
    QVERIFY(!dlg.Edit(SampleSettings(), 0, 5));
}

// Wraps the one test object in a vector of owning pointers, so the caller owns it and decides when
// it runs.
std::vector<std::unique_ptr<QObject>> ContourDialogTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<ContourDialogTest>());
    return tests;
}

#include "ContourDialogTest.moc"
