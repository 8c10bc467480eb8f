// The grid window under the offscreen platform, opened from the main window on the sample file as a
// user opens it: the grid viewer's three views with their number boxes, the branch zoom, the
// coordinates readout, picking a profile cell, the options dialogs with OK and Cancel, the profile's
// ranges typed before it is drawn, a branch angle, the exports, printing and the clipboard, with a
// picture of each view in test-output/; then the plan of results with its control panel, the view a
// stored option opens, and the angles of another slot.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "AnimationDialogs.h"
#include "AviProbe.h"
#include "AviWriter.h"
#include "CellPixels.h"
#include "Formatting.h"
#include "GridOptionDialogs.h"
#include "PlanWindowTests.h"
#include "PlotView.h"
#include "ScriptedPrompts.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "WindowTestSupport.h"
#include "frmAxisOptionsScale.h"
#include "frmBathView.h"
#include "frmExportGraphicsFilename.h"
#include "frmKML_Options.h"
#include "frmLongProf_Options.h"
#include "frmQX_ExportBitmap.h"
#include "frmTitles_Options.h"
#include "frmZE_Vuzo.h"

namespace fs = std::filesystem;
using namespace PlanView;

namespace {

const QString kSample = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

// The viewer's main window of the views' shared window helpers.
using GridViewer = Viewer;

// Enter in the number box after typing `text`.
void Enter(frmBathView& w, const QString& text) {
    w.txtSeg->setText(text);
    QTest::keyClick(w.txtSeg, Qt::Key_Return);
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A mouse move over the drawing with no button held.
void MoveOver(frmBathView& w, QPointF inches) {
    const QPointF at = w.picGrid->ToPixels(inches);
    QMouseEvent move(QEvent::MouseMove, at, w.picGrid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.picGrid, &move);
}

double Shown(const QLabel* l) {
    return QString(l->text()).remove(',').toDouble();
}

QString LastMessage(ScriptedServices& s) {
    return s.messages.isEmpty() ? QString() : s.messages.takeLast();
}

}  // namespace

class PlanWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void gridViewerFromTheMainWindow();
    void planOfResultsFromTheMainWindow();
    void aStepThatCannotBeReadShowsNoValuesAndStopsARecording();
    void aStoredOptionOutsideTheViewsOpensTheProfile();
    void profileOptionsAreTheLongProfileWindows();
    void aRangeTypedBeforeAnyProfileIsDrawnIsKeptAndCutsTheCells();
    void anotherSlotsAnglesStayInItsOwnTable();
    void theNumberBoxIsCheckedAsItIsTyped();
};

void PlanWindowTest::gridViewerFromTheMainWindow() {
    GridViewer v(kSample);
    QToolButton* button = v.window.pictureButtons[Pictures::kGrid];
    QVERIFY(button->isEnabled());
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    QVERIFY(file && file->NBR() >= 2);
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.windowTitle(), QString("Bathymetry Data Viewer"));
        QCOMPARE(w.CurrentView(), GridView::Plan);
        QCOMPARE(w.lblGridOption->text(), QString("Plan View"));
        QCOMPARE(w.frameSeg->title(), QString("Layer"));
        QVERIFY(!w.picControls->isVisible() && !w.mnuAvi->isVisible());
        QTRY_VERIFY(w.PlanCellsDrawn() > 0);
        QCOMPARE(w.cmbBr->count(), file->NBR() + 1);
        QCOMPARE(w.cmbBr->itemText(1), QString("Br_1"));
        QVERIFY(w.picLegend->isVisible());  // the map-scale box
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_plan.png")));

        // "General Labeling": Cancel changes nothing, OK heads every view from now on.
        const std::string heading = v.session.Chart.Headings[1][0].Caption;
        WhenShown<frmTitles_Options>([](frmTitles_Options& d) {
            d.txtHeading[0]->setText("Not this one");
            d.cmdCancelButton->click();
        });
        w.mnuLabels->trigger();
        QCOMPARE(v.session.Chart.Headings[1][0].Caption, heading);
        WhenShown<frmTitles_Options>([](frmTitles_Options& d) {
            d.txtHeading[0]->setText("Sample river and reservoir");
            d.cmdOKButton->click();
        });
        w.mnuLabels->trigger();
        QCOMPARE(v.session.Chart.Headings[1][0].Caption, std::string("Sample river and reservoir"));

        // Layers: the scroll bar, and what the box refuses.
        QCOMPARE(w.scrlSeg->minimum(), 1);
        QCOMPARE(w.scrlSeg->maximum(), file->KMX());
        w.scrlSeg->setValue(4);
        QCOMPARE(v.session.Settings.PlanViewOption, int16_t{4});
        QCOMPARE(w.txtSeg->text(), QString("4"));
        Enter(w, "0");
        QCOMPARE(LastMessage(v.services), QString("Bad selection!  The selection can't be < 1."));
        QCOMPARE(w.txtSeg->text(), QString("1"));
        Enter(w, "999");
        QCOMPARE(LastMessage(v.services), QString("Bad selection!  Greater than the maximum used."));
        QCOMPARE(w.txtSeg->text(), QString::number(file->KMX()));
        Enter(w, "3");
        QCOMPARE(w.scrlSeg->value(), 3);
        QCOMPARE(v.session.Settings.PlanViewOption, int16_t{3});

        // Zoom to branch 2 and back with Ctrl+E; the readout follows the plan's mapping.
        QVERIFY(w.PlanMapping());
        const double allScale = w.PlanMapping()->scale;
        Choose(w.cmbBr, 2);
        QVERIFY(w.chkOnlyBranch->isEnabled());
        QVERIFY(w.PlanMapping()->scale < allScale);
        w.chkOnlyBranch->click();
        QVERIFY(w.chkOnlyBranch->isChecked());
        MoveOver(w, {3, 2});
        const PlanPoint world = w.PlanMapping()->ToWorld({3, 2});
        QCOMPARE(w.lblX->text(), QString::fromStdString(General_Utilities::FormatGrouped(world.x, 1)));
        QCOMPARE(w.lblY->text(), QString::fromStdString(General_Utilities::FormatGrouped(world.y, 1)));
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w.cmbBr->currentIndex(), 0);
        QVERIFY(!w.chkOnlyBranch->isEnabled() && !w.chkOnlyBranch->isChecked());
        QCOMPARE(w.PlanMapping()->scale, allScale);

        // "Export to KML": the cells of the plan shown.
        v.services.paths.push_back(v.File("grid.kml"));
        WhenShown<frmKML_Options>([](frmKML_Options& d) { d.cmdOKButton->click(); });
        QVERIFY(w.ExportKml());
        QVERIFY(ReadText(v.dir.Path() / "grid.kml").find("<Placemark") != std::string::npos);

        // Segment sections: segment 2 each time the view is chosen, the scroll bar moves through them.
        w.mnuXSections->trigger();
        QCOMPARE(w.lblGridOption->text(), QString("Segment Sections"));
        QCOMPARE(w.frameSeg->title(), QString("Segment"));
        QCOMPARE(w.lbl_ID->text(), QString("Segment 2"));
        QVERIFY(!w.frameBranches->isVisible());
        w.scrlSeg->setValue(5);
        QCOMPARE(w.lbl_ID->text(), QString("Segment 5"));
        QVERIFY(w.Mapping().Valid());
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_section.png")));
        w.mnuXSections->trigger();
        QCOMPARE(w.lbl_ID->text(), QString("Segment 2"));
        // The readout of the section in two decimals, at the plot's lower-left corner the axes' minima.
        MoveOver(w, {w.Mapping().areaLeft, w.Mapping().areaBottom});
        QVERIFY(std::fabs(Shown(w.lblX) - w.Mapping().xMin) <= w.Mapping().scaleX / 48 + 0.01);
        QVERIFY(std::fabs(Shown(w.lblY) - w.Mapping().yMin) <= w.Mapping().scaleY / 48 + 0.01);
        QVERIFY(w.lblX->text().contains('.') && w.lblX->text().section('.', 1).size() == 2);

        // The branch profile: pick the middle of a cell of branch 2, then a right click picks nothing.
        w.mnuProfile->trigger();
        QCOMPARE(w.lbl_ID->text(), QString("Branch  1"));
        QCOMPARE(w.scrlSeg->maximum(), file->NBR());
        w.scrlSeg->setValue(2);
        QCOMPARE(w.lbl_ID->text(), QString("Branch  2"));
        const ProfilePage& p = w.Profile();
        QCOMPARE(p.branch, 2);
        int segment = file->DS(2), layer = 0;
        for (int k = 2; k <= file->KMX() && layer == 0; ++k)
            if (file->HasCell(k, segment)) layer = k;
        QVERIFY(layer > 0);
        const int column = file->DS(2) - segment + 2;
        const PlanPoint centre{(p.grid(layer, column, 0, 0) + p.grid(layer, column, 1, 0)) / 2,
                               (p.grid(layer, column, 0, 1) + p.grid(layer, column, 1, 1)) / 2};
        const PlanPoint at = p.mapping.ToDrawing(centre);
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, w.picGrid->ToPixels({at.x, at.y}));
        QVERIFY(w.lblStats->isVisible());
        QVERIFY(w.lblStats->text().startsWith("Cell Information:\n\nBranch: 2\nSegment: " + QString::number(segment) +
                                              "\nLayer: " + QString::number(layer) + "\n"));
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_profile.png")));
        QTest::mouseClick(w.picGrid, Qt::RightButton, {}, w.picGrid->ToPixels({at.x, at.y}));
        QVERIFY(!w.lblStats->isVisible());
        // Widths: the cells by width class, with the width legend.
        w.mnuWidths->trigger();
        QVERIFY(w.picLegend->isVisible());
        QVERIFY(w.mnuLegend->isVisible() && w.mnuLegend->isChecked());
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_profile_widths.png")));

        // "Width Ranges": an interval too large for the range is refused, then Cancel; then OK.
        WhenShown<frmColorRanges>([&](frmColorRanges& d) {
            d.Check3D1->setChecked(false);
            d.boxes[0]->setText("100");
            d.boxes[1]->setText("0");
            d.boxes[2]->setText("200");
            d.cmdOKButton->click();
            QVERIFY(d.isVisible());
            QCOMPARE(LastMessage(v.services), QString("Invalid Interval value.  Please re-enter value."));
            d.cmdCancelButton->click();
        });
        w.mnuWidthRanges->trigger();
        WhenShown<frmColorRanges>([&](frmColorRanges& d) {
            d.Check3D1->setChecked(false);
            d.boxes[0]->setText("100");
            d.boxes[1]->setText("0");
            d.boxes[2]->setText("10");
            d.cmdOKButton->click();
        });
        w.mnuWidthRanges->trigger();

        // The exports of the profile: PNG, EMF, WMF; printing to PDF; the clipboard.
        QString proposed;
        WhenShown<frmQX_ExportBitmap>([&](frmQX_ExportBitmap& d) {
            proposed = d.txtFileName->text();
            d.txtFileName->setText(v.File("profile.png"));
            d.cmbResolution->setEditText("96");
            d.cmdOKButton->click();
        });
        QVERIFY(w.ExportBitmap());
        QVERIFY(proposed.endsWith("Grid_LongProfile_Br2.png"));
        QVERIFY(QImage(v.File("profile.png")).width() > 100);
        for (const char* name : {"profile.emf", "profile.wmf"}) {
            WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
                d.txtFile->setText(v.File(name));
                d.cmdOKButton->click();
            });
            QVERIFY(w.ExportMetafile());
            QVERIFY(fs::file_size(v.File(name).toStdString()) > 500);
        }
        QVERIFY(w.Print());
        QVERIFY(fs::file_size(v.dir.Path() / "printed.pdf") > 1000);
        w.mnuCopy->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), w.picGrid->Picture().Image().size());
        // After printing and exporting, picking uses the screen's mapping again.
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, w.picGrid->ToPixels({at.x, at.y}));
        QVERIFY(w.lblStats->text().contains("Segment: " + QString::number(segment) + "\n"));

        // Plan options: Cancel keeps everything, OK with a layer beyond the grid is refused naming the box,
        // a branch angle edited through "Angles" stays even after Cancel.
        w.mnuPlanView->trigger();
        const float exaggeration = static_cast<float>(v.session.Settings.SegWid_Exag);
        WhenShown<frmOpt_PV>([&](frmOpt_PV& d) {
            d.Text3->setText("9");
            d.PV_Opt[1]->click();
            QVERIFY(d.cmdAngles->isEnabled());
            WhenShown<frmCoordinates>([&](frmCoordinates& c) {
                QCOMPARE(c.gridCoordinates->rowCount(), file->NBR());
                QCOMPARE(c.gridCoordinates->item(1, 0)->text(), QString("Branch 2"));
                c.gridCoordinates->item(1, 1)->setText("0.75");
                c.cmdOKButton->click();
            });
            d.cmdAngles->click();
            d.cmdCancelButton->click();
        });
        w.mnuOptPlan->trigger();
        QCOMPARE(static_cast<float>(v.session.Settings.SegWid_Exag), exaggeration);
        QCOMPARE(v.session.Slots.BranchAngle(1)[2], 0.75f);
        WhenShown<frmOpt_PV>([&](frmOpt_PV& d) {
            d.Text2->clear();
            QTest::keyClicks(d.Text2, QString::number(file->KMX() + 1));
            QCOMPARE(LastMessage(v.services), "Must be less than " + QString::number(file->KMX()));
            d.cmdOKButton->click();
            QVERIFY(d.isVisible());
            QVERIFY(LastMessage(v.services).contains("\"Layer:\""));
            d.Text2->setText("2");
            d.Option3D1[0]->click();  // widths by bathymetry
            d.Text3->setText("20");
            d.chkColors->setChecked(true);
            d.cmdOKButton->click();
        });
        w.mnuOptPlan->trigger();
        QVERIFY(v.session.Settings.SegWid_Var && v.session.Settings.bColorCells);
        QCOMPARE(v.session.Settings.SegWid_Exag, 20.0);
        QCOMPARE(w.txtSeg->text(), QString("2"));
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_plan_by_width.png")));

        // Section options: Cancel, then OK with "Label Ends".
        w.mnuXSections->trigger();
        WhenShown<frmOpt_Segment>([](frmOpt_Segment& d) {
            d.Option3D2[0]->click();
            d.cmdCancelButton->click();
        });
        w.mnuOptSegment->trigger();
        QCOMPARE(v.session.Settings.SegmentSectionOption, int16_t{2});
        WhenShown<frmOpt_Segment>([](frmOpt_Segment& d) {
            d.Option3D2[1]->click();
            d.cmdOKButton->click();
        });
        w.mnuOptSegment->trigger();
        QCOMPARE(v.session.Settings.SegmentSectionOption, int16_t{1});
        QVERIFY(w.Mapping().Valid());

        // A failed export is told, leaves no file and the window usable.
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            d.txtFile->setText(v.File("no such folder/section.emf"));
            d.cmdOKButton->click();
        });
        QVERIFY(w.ExportMetafile().IsFailure());
        QVERIFY(!fs::exists(v.File("no such folder").toStdString()));
        QVERIFY(!LastMessage(v.services).isEmpty());
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            d.txtFile->setText(v.File("section.emf"));
            d.cmdOKButton->click();
        });
        QVERIFY(w.ExportMetafile());
        for (const fs::directory_entry& e : fs::directory_iterator(v.dir.Path()))
            QVERIFY(e.path().filename().string().find("delme") == std::string::npos);

        w.mnuHelp->trigger();  // nothing to see
        QCOMPARE(QApplication::activeModalWidget(), &w);
        // The menus' keys come before the number box's own: Ctrl+C copies the picture, Ctrl+X closes.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtSeg->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(w.txtSeg, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().size(), w.picGrid->Picture().Image().size());
        QTest::keyClick(w.txtSeg, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!w.isVisible());
    });
    button->click();
    QVERIFY(ran);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(button->isEnabled());
    QCOMPARE(v.session.Settings.GridOption, int16_t{1});  // left in the section view
}

void PlanWindowTest::planOfResultsFromTheMainWindow() {
    GridViewer v(kSample);
    v.session.Settings.GridOption = 2;
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.windowTitle(), QString("Plan View of Model Results"));
        QCOMPARE(w.CurrentView(), GridView::Plan);
        QVERIFY(w.picControls->isVisible());
        QVERIFY(w.mnuAvi->isVisible() && w.mnuShowControls->isVisible());
        QVERIFY(!w.mnuXSections->isVisible() && !w.mnuProfile->isVisible());
        QCOMPARE(w.cmbParameter->itemText(2), QString("Temperature"));
        QCOMPARE(w.cmbTimeList->count(), static_cast<int>(file->SnapshotCount()));
        QCOMPARE(w.scrlSeg->minimum(), 0);
        QTRY_VERIFY(w.PlanCellsDrawn() > 0);
        // Temperature of the last time step, the top layer, automatic range.
        Choose(w.cmbParameter, 2);
        Choose(w.cmbTimeList, w.cmbTimeList->count() - 1);
        w.optLayer[2]->click();
        QVERIFY(!w.txtSeg->isVisible());
        w.chkRamp->click();
        const SegmentValues& values = w.Model().Values();
        QVERIFY(!values.range.empty);
        QCOMPARE(w.lblMinMax[0]->text(), QString::fromStdString(General_Utilities::SignificantText(values.range.min, 6)));
        QCOMPARE(w.lblMinMax[1]->text(), QString::fromStdString(General_Utilities::SignificantText(values.range.max, 6)));
        QVERIFY(w.picLegendV->isVisible());
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("plan_results.png")));
        QVERIFY(w.ComposedPicture().save(TestOutput("plan_results_picture.png")));

        // "Specified": the box and its layers; 0 is the scroll bar's minimum here.
        w.optLayer[0]->click();
        QVERIFY(w.txtSeg->isVisible() && w.scrlSeg->isEnabled());
        Enter(w, "0");
        QCOMPARE(LastMessage(v.services), QString("Bad selection!  The selection can't be < 1."));
        QCOMPARE(w.txtSeg->text(), QString("0"));
        w.scrlSeg->setValue(3);
        QCOMPARE(w.Model().Values().layers[static_cast<size_t>(file->DS(1))], int16_t{3});
        QVERIFY(v.services.messages.isEmpty());

        // Hide the panel and bring it back.
        w.cmdHide->click();
        QVERIFY(!w.picControls->isVisible());
        w.mnuShowControls->trigger();
        QVERIFY(w.picControls->isVisible());
        QVERIFY(w.picControls->geometry().right() <= w.picGrid->width());

        // The clipboard holds the plan with its legends.
        w.mnuCopy->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), w.picGrid->Picture().Image().size());

        // "&AVI": from the step shown to the last, as proposed: three frames, then the step shown again.
        const int count = w.cmbTimeList->count();
        Choose(w.cmbTimeList, count - 3);
        QString proposedAvi, proposedStart, proposedStop;
        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            proposedAvi = d.txtExportFile->text();
            proposedStart = d.txtData[3]->text();
            proposedStop = d.txtData[4]->text();
            d.txtExportFile->setText(v.File("plan.avi"));
            d.cmdOKButton->click();
        });
        QVERIFY(w.RecordVideo());
        QVERIFY(proposedAvi.endsWith("/PlanView_.avi"));
        QCOMPARE(proposedStart.toDouble(), static_cast<double>(file->SnapshotJday(count - 3)));
        QCOMPARE(proposedStop.toDouble(), static_cast<double>(file->SnapshotJday(count - 1)));
        QCOMPARE(w.FramesRecorded(), 3);
        QCOMPARE(w.cmbTimeList->currentIndex(), count - 3);
        QVERIFY(!v.session.Avi.recording);
        const AviProbe probe = AviProbe::Of(v.File("plan.avi").toStdString());
        QVERIFY(probe.opened);
        QCOMPARE(probe.frames, 3);
        QCOMPARE(probe.keyFrames, 3);
        QCOMPARE(probe.width, w.ComposedPicture().width());
        // A start between two steps begins at the earlier one; a stop beyond the last ends at the last.
        const float between = (file->SnapshotJday(count - 3) + file->SnapshotJday(count - 2)) / 2;
        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            d.txtExportFile->setText(v.File("plan2.avi"));
            d.txtData[3]->setText(QString::number(between));
            d.txtData[4]->setText(QString::number(file->SnapshotJday(count - 1) + 100));
            d.cmdOKButton->click();
        });
        QVERIFY(w.RecordVideo());
        QCOMPARE(w.FramesRecorded(), 3);
        // Cancel writes nothing; a start after the stop is refused by the dialog.
        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            d.txtExportFile->setText(v.File("plan3.avi"));
            d.txtData[3]->setText("200");
            d.txtData[4]->setText("100");
            d.cmdOKButton->click();
            QVERIFY(d.isVisible());
            d.cmdCancel->click();
        });
        QVERIFY(w.RecordVideo().IsCancelled());
        QVERIFY(!fs::exists(v.File("plan3.avi").toStdString()));
        QVERIFY(!v.session.Avi.recording);
        // One recording at a time.
        {
            AVI_Module::AviWriter other;
            QVERIFY(other.Open(v.File("other.avi").toStdString(), 64, 64, 1));
            v.services.messages.clear();
            QVERIFY(!w.RecordVideo());
            QVERIFY(LastMessage(v.services).contains("only one recording"));
            QVERIFY(other.Close());
        }
        w.mnuExit->trigger();
    });
    v.window.pictureButtons[Pictures::kPlanView]->click();
    QVERIFY(ran);
    QCOMPARE(v.session.Settings.GridOption, int16_t{0});  // the next Grid opens the plan
}

// A time step that cannot be read (the file cut short under the window) shows no values and no values
// legend under its date, rather than zeros; a recording stops at such a step, says why once, and leaves
// the file that stood at its path as it was.
void PlanWindowTest::aStepThatCannotBeReadShowsNoValuesAndStopsARecording() {
    TempDir run("qx_plan_cut");
    const fs::path copy = run.Path() / "run.qxl";
    fs::copy_file(kSample.toStdString(), copy);
    GridViewer v(QString::fromStdString(copy.string()));
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    QVERIFY(file && file->SnapshotCount() >= 3);
    const std::string avi = v.File("plan.avi").toStdString();
    { std::ofstream(avi) << "previous"; }
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        Choose(w.cmbParameter, 2);
        QTRY_VERIFY(w.PlanCellsDrawn() > 0);
        QVERIFY(w.Model().HasField());
        QVERIFY(w.picLegendV->isVisible());

        fs::resize_file(copy, file->HeaderSize() + file->RecordLength());
        v.services.messages.clear();
        Choose(w.cmbTimeList, 1);
        QVERIFY(LastMessage(v.services).contains("has changed since it was loaded"));
        QVERIFY(!w.Model().HasField());
        for (int i = 0; i <= file->IMX(); ++i) QVERIFY(!w.Model().Values().HasValue(i));
        QVERIFY(!w.picLegendV->isVisible());

        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            d.txtExportFile->setText(QString::fromStdString(avi));
            d.txtData[3]->setText(QString::number(file->SnapshotJday(0)));
            d.cmdOKButton->click();
        });
        v.services.messages.clear();
        const Outcome recorded = w.RecordVideo();
        QCOMPARE(recorded.kind(), Outcome::Kind::FileError);
        const QString message = QString::fromStdString(recorded.Message());
        QVERIFY2(message.startsWith("The recording was stopped at time step " + w.cmbTimeList->itemText(0) + ": "),
                 qPrintable(message));
        QVERIFY(message.contains("has changed since it was loaded"));
        QVERIFY(message.contains(QString::fromStdString(avi) + " was left as it was"));
        QCOMPARE(v.services.messages.size(), 1);
        QCOMPARE(v.services.messages.front(), message);
        QCOMPARE(w.FramesRecorded(), 0);
        QVERIFY(!v.session.Avi.recording);
        std::ifstream in(avi);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("previous"));
        QVERIFY(!w.Model().HasField());
        w.mnuExit->trigger();
    });
    v.window.pictureButtons[Pictures::kPlanView]->click();
    QVERIFY(ran);
}

void PlanWindowTest::aStoredOptionOutsideTheViewsOpensTheProfile() {
    GridViewer v(kSample);
    v.session.Settings.GridOption = 3;
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.CurrentView(), GridView::Profile);
        QCOMPARE(w.lblGridOption->text(), QString("Longitudinal Profile"));
        QVERIFY(w.mnuProfile->isChecked() && !w.mnuPlanView->isChecked());
        QVERIFY(w.mnuOptProfile->isVisible() && !w.mnuOptPlan->isVisible());
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);  // nothing outside the plan
        QCOMPARE(w.CurrentView(), GridView::Profile);
        w.reject();
    });
    v.window.pictureButtons[Pictures::kGrid]->click();
    QVERIFY(ran);
    QCOMPARE(v.session.Settings.GridOption, int16_t{2});
}

// "Options" > "Longitudinal Profile" opens the long-profile window's options on the settings and the
// slot's stored axes that window uses: Cancel keeps them all, OK stores them and draws the profile again.
void PlanWindowTest::profileOptionsAreTheLongProfileWindows() {
    GridViewer v(kSample);
    v.session.Settings.GridOption = 2;
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.CurrentView(), GridView::Profile);
        const ViewerSettings before = v.session.Settings;
        QCOMPARE(before.Grid_Label, int16_t{2});
        const ValueAxis axisBefore = v.session.Axes[1].WorkX;
        const double leftBefore = w.Profile().mapping.areaLeft;
        QVERIFY(w.Profile().x.MinValue < w.Profile().x.MaxValue);

        bool shown = false;
        WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
            shown = true;
            QCOMPARE(d.windowTitle(), QString("Grid Profile Viewing Options"));
            QVERIFY(d.Label_It[2]->isChecked());
            QCOMPARE(d.chkActive->isChecked(), before.Grid_Active);
            d.Label_It[1]->click();
            d.chkActive->setChecked(!before.Grid_Active);
            d.chkColors->setChecked(!before.bColorCells);
            d.chkFlip->setChecked(true);
            d.cmdCancelButton->click();
        });
        w.mnuOptProfile->trigger();
        QVERIFY(shown);
        QCOMPARE(v.session.Settings.Grid_Label, before.Grid_Label);
        QCOMPARE(v.session.Settings.Grid_Active, before.Grid_Active);
        QCOMPARE(v.session.Settings.bColorCells, before.bColorCells);
        QCOMPARE(v.session.Axes[1].WorkX.MinValue, axisBefore.MinValue);
        QCOMPARE(v.session.Axes[1].WorkX.Auto, axisBefore.Auto);
        QVERIFY(v.services.messages.isEmpty());

        // OK with the distance axis flipped: the profile is drawn again on the reversed axis.
        WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
            d.chkColors->setChecked(!before.bColorCells);
            d.chkFlip->setChecked(true);
            d.cmdOKButton->click();
        });
        w.mnuOptProfile->trigger();
        QCOMPARE(v.session.Settings.bColorCells, !before.bColorCells);
        QVERIFY(!v.session.Axes[1].WorkX.Auto);
        QVERIFY(w.Profile().x.MinValue > w.Profile().x.MaxValue);
        // "Segments and Layers": numbers in place of the axes, and the plot area widens to the left.
        WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
            QCOMPARE(d.chkColors->isChecked(), !before.bColorCells);
            d.Label_It[1]->click();
            d.cmdOKButton->click();
        });
        w.mnuOptProfile->trigger();
        QCOMPARE(v.session.Settings.Grid_Label, int16_t{1});
        QVERIFY(w.Profile().mapping.areaLeft < leftBefore - 0.5);
        QVERIFY(v.services.messages.isEmpty());
        w.reject();
    });
    v.window.pictureButtons[Pictures::kGrid]->click();
    QVERIFY(ran);
}

// The profile's ranges typed in "Options" > "Longitudinal Profile" while the plan is shown, before any
// branch's profile was drawn ("Auto Scaling" off, 2000 to 8000 m and the middle half of the branch's
// elevations): "&Longitudinal Profile" draws them, the slot's records keep them for the drawings after
// it, and the cells beyond them are cut at the plot area rather than drawn over the margins.
void PlanWindowTest::aRangeTypedBeforeAnyProfileIsDrawnIsKeptAndCutsTheCells() {
    GridViewer v(kSample);
    v.session.Settings.CellTypeColors = kCellColours;
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    QXPost_Module::BranchGrid cells;
    ValueAxis branchX, branchY;
    QXPost_Module::BuildBranchGrid(1, cells, *file, branchX, branchY);
    QVERIFY(branchX.MinValue < 2000 && branchX.MaxValue > 8000);
    const float low =
        static_cast<float>(std::round(branchY.MinValue + (branchY.MaxValue - branchY.MinValue) / 4));
    const float high =
        static_cast<float>(std::round(branchY.MaxValue - (branchY.MaxValue - branchY.MinValue) / 4));
    const auto text = [](float value) { return QString::number(static_cast<double>(value)); };
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.CurrentView(), GridView::Plan);
        QVERIFY(!w.Profile().drawn);
        bool automatic = false;
        WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
            for (QPushButton* axis : {d.cmdXAxis, d.cmdYAxis}) {
                const std::array<float, 4> typed =
                    axis == d.cmdXAxis ? std::array<float, 4>{8000, 2000, 1000, 500}
                                       : std::array<float, 4>{high, low, (high - low) / 4, (high - low) / 8};
                WhenShown<frmAxisOptionsScale>([&](frmAxisOptionsScale& a) {
                    automatic = a.Check3D1->isChecked();
                    a.Check3D1->click();
                    for (size_t i = 0; i < typed.size(); ++i) a.txtScaling[i]->setText(text(typed[i]));
                    a.cmdOKButton->click();
                });
                axis->click();
                QVERIFY(automatic);
            }
            d.chkColors->setChecked(true);
            d.cmdOKButton->click();
        });
        w.mnuOptProfile->trigger();
        QVERIFY(v.services.messages.isEmpty());

        // Drawn when the view is chosen, and again when it is drawn anew.
        for (int drawing = 1; drawing <= 2; ++drawing) {
            if (drawing == 1)
                w.mnuProfile->trigger();
            else
                Enter(w, "1");
            QCOMPARE(w.CurrentView(), GridView::Profile);
            const ProfilePage& p = w.Profile();
            QVERIFY(p.drawn);
            QCOMPARE(p.x.MinValue, 2000.0);
            QCOMPARE(p.x.MaxValue, 8000.0);
            QCOMPARE(p.y.MinValue, static_cast<double>(low));
            QCOMPARE(p.y.MaxValue, static_cast<double>(high));
            const ValueAxis& kept = v.session.Axes[1].WorkX;
            QVERIFY(!kept.Auto);
            QCOMPARE(kept.MinValue, 2000.0);
            QCOMPARE(kept.MaxValue, 8000.0);

            const Plotting_Module::PlotPicture& picture = w.picGrid->Picture();
            const QImage& image = picture.Image();
            const ViewMapping& m = p.mapping;
            const QRectF area(QPointF(m.areaLeft * picture.DpiX(),
                                      image.height() - (m.areaBottom + m.areaHeight) * picture.DpiY()),
                              QPointF((m.areaLeft + m.areaWidth) * picture.DpiX(),
                                      image.height() - m.areaBottom * picture.DpiY()));
            const CellPixels n = CountCellPixels(image, area);
            QVERIFY(n.inside > area.width() * area.height() / 4);
            QVERIFY2(n.outside == 0,
                     qPrintable(QString("%1 cell pixels outside the plot area").arg(n.outside)));
        }
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("grid_profile_range_typed.png")));
        QVERIFY(v.services.messages.isEmpty());
        w.reject();
    });
    v.window.pictureButtons[Pictures::kGrid]->click();
    QVERIFY(ran);
}

void PlanWindowTest::anotherSlotsAnglesStayInItsOwnTable() {
    TempDir dir;
    ViewerSession session{dir.Path() / "config" / "QX_NVL.ini"};
    std::vector<Notice> notices;
    session.Start({}, {}, dir.Path().string(), notices);
    const auto yes = [](const std::string&) { return true; };
    QVERIFY(session.Browse(1, kSample.toStdString(), yes));
    QVERIFY(session.Browse(2, kSample.toStdString(), yes));
    ScriptedServices services;
    ViewServices viewServices;
    viewServices.dialogs = &services;
    GridWindowMemory memory;
    const std::vector<float> before = session.Slots.BranchAngle(1);
    frmBathView w(session, 2, viewServices, memory, false);
    QVERIFY(w.Open());
    const std::vector<float>& angles = session.Slots.BranchAngle(2);
    const int nbr = session.Slots.File(2)->NBR();
    QVERIFY(static_cast<int>(angles.size()) > nbr);
    for (int b = 1; b <= nbr; ++b) QVERIFY(angles[static_cast<size_t>(b)] != -99999.0f);
    QCOMPARE(session.Slots.BranchAngle(1), before);
}

QX_PLAN_WINDOW_TEST(PlanWindowTest);

#include "PlanWindowTest.moc"

// The number box is checked key by key: a change clears the picture (nothing to pick until it is drawn
// again), a number of the range draws its segment at once, one beyond it is answered with the message
// and the maximum, and the key that mends an entry is taken as it stands.
void PlanWindowTest::theNumberBoxIsCheckedAsItIsTyped() {
    GridViewer v(kSample);
    v.session.Settings.GridOption = 1;
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QCOMPARE(w.CurrentView(), GridView::Sections);
        QCOMPARE(w.lbl_ID->text(), QString("Segment 2"));
        QVERIFY(w.Mapping().Valid());
        const QImage drawn = w.picGrid->Picture().Image().copy();
        w.txtSeg->setFocus();
        w.txtSeg->selectAll();
        QTest::keyClick(w.txtSeg, Qt::Key_Backspace);
        QCOMPARE(w.txtSeg->text(), QString());
        QVERIFY(!w.Mapping().Valid());
        QVERIFY(w.picGrid->Picture().Image() != drawn);
        QVERIFY(!w.WorldAt({3, 2}));
        QVERIFY(v.services.messages.isEmpty());

        QTest::keyClicks(w.txtSeg, "12");
        QCOMPARE(w.lbl_ID->text(), QString("Segment 12"));
        QCOMPARE(w.scrlSeg->value(), 12);
        QVERIFY(w.Mapping().Valid());
        QVERIFY(v.services.messages.isEmpty());
        QTest::keyClick(w.txtSeg, Qt::Key_Backspace);
        QCOMPARE(w.lbl_ID->text(), QString("Segment 1"));
        QVERIFY(v.services.messages.isEmpty());

        const QString maximum = QString::number(file->IMX());
        QTest::keyClicks(w.txtSeg, "99");  // "19", then "199"
        QCOMPARE(v.services.messages, QStringList{"Bad selection!  Greater than the maximum used."});
        v.services.messages.clear();
        QCOMPARE(w.txtSeg->text(), maximum);
        QCOMPARE(w.lbl_ID->text(), "Segment " + maximum);
        QTest::keyClick(w.txtSeg, Qt::Key_Backspace);
        QCOMPARE(w.lbl_ID->text(), "Segment " + maximum.left(maximum.size() - 1));
        QVERIFY(v.services.messages.isEmpty());
        w.txtSeg->selectAll();
        QTest::keyClicks(w.txtSeg, "-");
        QCOMPARE(v.services.messages, QStringList{"Bad selection!  The selection can't be < 1."});
        QCOMPARE(w.txtSeg->text(), QString("1"));
        QCOMPARE(w.lbl_ID->text(), QString("Segment 1"));
        w.accept();
    });
    v.window.pictureButtons[Pictures::kGrid]->click();
    QVERIFY(ran);
}
