// The animation window opened from the main window on the sample file in two slots, as a user opens
// it: four panels, a step, paging, Go To Date, the options and colour ranges, a recording read back with
// libavformat, and closing while it runs; the picture of a four-panel frame stays in test-output/. Then
// Animate with nothing chosen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "AnimationDialogs.h"
#include "AnimationOptions.h"
#include "AviProbe.h"
#include "AviWriter.h"
#include "PlanWindowTests.h"
#include "PrinterPage.h"
#include "ScriptedPrompts.h"
#include "Formatting.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "WindowTestSupport.h"
#include "frmAnimate.h"
#include "frmAxisOptions.h"
#include "frmLongProfile.h"
#include "frmTimeSeries.h"
#include "frmZE_Vuzo.h"
#include "LinkageReader.h"

namespace {

const QString kSample = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

// The main window on the sample, with the parameters of a slot chosen by their rows.
struct AnimatedViewer : Viewer {
    AnimatedViewer() : Viewer("\"" + kSample + "\"") {}
    void Select(int slot, std::initializer_list<int> rows) {
        QListWidget* list = window.slotControls[static_cast<size_t>(slot)].lstParameter;
        list->clearSelection();
        for (const int row : rows) list->item(row)->setSelected(true);
    }
};

}  // namespace

class AnimationWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void animateTwoSlotsFromTheMainWindow() {
        AnimatedViewer v;
        QVERIFY(v.session.Browse(2, kSample.toStdString(), [](const std::string&) { return true; }).IsOk());
        v.window.Refresh();
        QVERIFY(v.window.pictureButtons[Pictures::kAnimate]->isEnabled());
        v.Select(1, {2, 0});
        v.Select(2, {2, 3});
        const auto file = v.session.Slots.File(1);
        const float day1 = file->SnapshotJday(1), day2 = file->SnapshotJday(2);
        const QString avi = TestOutput("animation.avi");
        std::filesystem::remove(avi.toStdString());
        bool ran = false;
        WhenShown<frmAnimate>([&](frmAnimate& w) {
            ran = true;
            QCOMPARE(w.windowTitle(), QString("QX Parameter Animation"));
            QCOMPARE(QApplication::focusWidget(), w.panelArea);
            int shown = 0;
            for (AnimationPanel* p : w.picAnimate) shown += p->isVisible() ? 1 : 0;
            QCOMPARE(shown, 4);
            Animation::Loop& loop = w.AnimationLoop();
            QCOMPARE(loop.PanelAt(3).slot, 2);
            QCOMPARE(loop.PanelAt(0).position, 0);  // slot 1's list order
            QCOMPARE(w.lblTime_Cur->text().toStdString(), Animation::TimeText(file->SnapshotJday(0)));

            w.Step();
            QVERIFY(loop.CurTime() > file->SnapshotJday(0));
            w.Page(+1);
            QCOMPARE(w.lblTime_Cur->text().toStdString(), Animation::TimeText(day1));
            w.AskText = [&](const QString& prompt, const QString&) -> std::optional<QString> {
                if (!prompt.startsWith("Goto to Date (JDate: ")) return std::nullopt;
                return QString::number(day1 + 0.25, 'f', 4);
            };
            QTest::keyClick(w.panelArea, Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(w.lblTime_Cur->text().toStdString(), Animation::TimeText(day1 + 0.25f));
            w.AskText = [](const QString&, const QString&) { return std::optional<QString>("soon"); };
            w.GoToDate();
            QCOMPARE(v.services.messages.takeLast(), QString(Animation::kBadDate));

            // The distance axis of "All Frames" goes to every loaded file, kept even when the options
            // are cancelled.
            WhenShown<frmAnimation_Options>([](frmAnimation_Options& d) {
                d.Label_It[2]->click();
                QVERIFY(d.cmdXAxis->isEnabled() && d.optAnimFile[4]->isChecked());
                WhenShown<frmAxisOptions>([](frmAxisOptions& a) {
                    if (a.Check3D1->isChecked()) a.Check3D1->click();
                    a.txtScaling[0]->setText("12000");
                    a.txtScaling[1]->setText("-500");
                    a.cmdOKButton->click();
                });
                d.cmdXAxis->click();
                d.cmdCancel->click();
            });
            w.OptionsMenu();
            for (const int s : {1, 2}) {
                QCOMPARE(v.session.Axes[static_cast<size_t>(s)].KeptX.MaxValue, 12000.0f);
                QCOMPARE(v.session.Axes[static_cast<size_t>(s)].KeptX.MinValue, -500.0f);
            }
            QCOMPARE(v.session.ActiveSlot, int16_t(1));

            WhenShown<frmAnimation_Options>([](frmAnimation_Options& d) {
                QVERIFY(d.optAnimFile[1]->isEnabled());
                QVERIFY(!d.optAnimFile[2]->isEnabled());
                d.txtYear->setText("99");
                d.Label_It[1]->click();
                QVERIFY(!d.cmdXAxis->isEnabled());
                d.cmdOKButton->click();
            });
            w.OptionsMenu();
            QCOMPARE(v.session.Settings.StartYear, int16_t(1999));
            QCOMPARE(v.session.Settings.Grid_Label, int16_t(1));
            WhenShown<frmAnim_Range_Set>([](frmAnim_Range_Set& d) {
                QCOMPARE(d.lblParameter[1]->text().trimmed(), QString("Temperature"));
                d.txtMax[3]->setText("25");
                d.txtMin[3]->setText("5");
                d.cmdOKButton->click();
            });
            w.Contours();
            QCOMPARE(v.session.Animation.panels[3].max, 25.0f);

            v.session.Settings.Grid_Label = 2;
            w.Relayout();
            const QImage frame = w.VideoFrame();
            QVERIFY(frame.save(TestOutput("animation_four_panels.png")));

            WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
                QVERIFY(d.chkShowGrid->isVisible());
                d.txtExportFile->setText(avi);
                d.txtData[0]->setText("10");
                d.txtData[3]->setText(QString::number(day1));
                d.txtData[4]->setText(QString::number(day2));
                d.cmdOKButton->click();
            });
            w.Record();
            QVERIFY(QTest::qWaitFor([&] { return !w.TimerActive(); }, 30000));
            QVERIFY(!v.session.Avi.recording);
            const AviProbe probe = AviProbe::Of(avi.toStdString());
            QVERIFY(probe.opened);
            QCOMPARE(probe.frames, 2);  // two frames an interval, the interval day1 .. day2
            QCOMPARE(probe.keyFrames, probe.frames);
            QCOMPARE(probe.width, (frame.width() + 3) / 4 * 4);
            QCOMPARE(probe.height, (frame.height() + 3) / 4 * 4);

            // The date is shown whole; a blank pauses even with the focus in a time box.
            QVERIFY(w.lblDate->contentsRect().width() >= w.lblDate->fontMetrics().horizontalAdvance(w.lblDate->text()));
            w.Resume();
            QVERIFY(w.TimerActive());
            w.txtTime[0]->setFocus();
            QTest::keyClick(w.txtTime[0], Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(!w.TimerActive(), 5000);  // after the start-over frame when waiting
            w.Resume();
            QVERIFY(w.TimerActive());
            QTest::qWait(50);
            w.close();
            QVERIFY(!w.TimerActive());
        });
        v.window.OpenView(Pictures::kAnimate);
        QVERIFY(ran);
        // The panel's colour range went back to its parameter.
        QCOMPARE(v.session.Parameters.Row(3).Max, 25.0f);
        QVERIFY(v.window.pictureButtons[Pictures::kAnimate]->isEnabled());
    }

    // Three panels of one file: the layout, the time boxes, a branch change, the legend's right click,
    // the colour ranges' refusal, and a recording stopped by the user.
    void threePanelsOfOneFile() {
        AnimatedViewer v;
        v.Select(1, {2, 0, 3});
        const auto file = v.session.Slots.File(1);
        QVERIFY(file->NBR() > 1);
        const float first = file->SnapshotJday(0), last = file->SnapshotJday(file->LastSnapshotIndex());
        bool ran = false;
        WhenShown<frmAnimate>([&](frmAnimate& w) {
            ran = true;
            const QRect top = w.picAnimate[0]->geometry(), left = w.picAnimate[1]->geometry(),
                        right = w.picAnimate[2]->geometry();
            QVERIFY(!w.picAnimate[3]->isVisible());
            QCOMPARE(left.top(), right.top());
            QVERIFY(left.top() > top.bottom());
            QVERIFY(left.width() < top.width() / 2 + 1 && right.left() > left.right());

            // The time boxes: no number is refused; a start before the first snapshot is the first.
            w.txtTime[0]->setText("soon");
            w.TimeBoxEntered(0);
            QCOMPARE(v.services.messages.takeLast(), QString(Animation::kBadDate));
            w.txtTime[0]->setText(QString::number(first - 50));
            w.txtTime[1]->setText(QString::number(last + 50));
            w.TimeBoxEntered(1);
            QCOMPARE(w.txtTime[1]->text().toStdString(), General_Utilities::ToText(last));
            w.TimeBoxEntered(0);
            QCOMPARE(w.txtTime[0]->text().toStdString(), General_Utilities::ToText(first));
            QCOMPARE(w.lblTime_Cur->text().toStdString(), Animation::TimeText(first));

            // The time step bar: hundredths of an interval a frame.
            w.timeScroll->setValue(100);
            QCOMPARE(w.lblTimeStep->text().trimmed(), QString("1"));
            QCOMPARE(v.session.Settings.Anim_TimeStep, 1.0f);
            w.timeScroll->setValue(25);
            QCOMPARE(w.AnimationLoop().TimeStep, 0.25f);

            // Another branch of the file rescales every panel of it.
            const float oldMax = v.session.Axes[1].KeptX.MaxValue;
            const QImage before0 = w.picAnimate[0]->image, before2 = w.picAnimate[2]->image;
            w.cmbBr[0]->setCurrentIndex(1);
            w.BranchChosen(1, 1);
            QCOMPARE(v.session.Animation.branch[1], int16_t(2));
            QVERIFY(v.session.Axes[1].KeptX.MaxValue != oldMax);
            QVERIFY(w.picAnimate[0]->image != before0);
            QVERIFY(w.picAnimate[2]->image != before2);
            QVERIFY(w.cmbBr[0]->toolTip().startsWith("Branch 2 is in Waterbody: "));

            // A left click on a legend does nothing; a right click opens the colour ranges.
            AnimationPanel* panel = w.picAnimate[1];
            QTest::mouseClick(panel, Qt::LeftButton, {}, panel->legend.center());
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
            bool ranges = false;
            WhenShown<frmAnim_Range_Set>([&](frmAnim_Range_Set& d) {
                ranges = true;
                QVERIFY(!d.Frame3D1[3]->isEnabled());
                QCOMPARE(d.lblParameter[3]->text(), QString("Unused"));
                d.txtMin[1]->setText("cold");
                d.cmdOKButton->click();
                QCOMPARE(v.services.messages.takeLast(), QString(Animation::kBadEntry));
                QVERIFY(d.isVisible());
                d.cmdCancel->click();
            });
            QTest::mouseClick(panel, Qt::RightButton, {}, panel->legend.center());
            QVERIFY(ranges);

            // A recording that the user stops keeps the frames written.
            const QString avi = TestOutput("animation_stopped.avi");
            std::filesystem::remove(avi.toStdString());
            WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
                d.txtExportFile->setText(avi);
                d.txtData[0]->setText("5");
                d.txtData[3]->setText(QString::number(first));
                d.txtData[4]->setText(QString::number(last));
                d.cmdOKButton->click();
            });
            w.Record();
            QVERIFY(v.session.Avi.recording);
            w.RunTick();
            w.RunTick();
            w.RunTick();
            w.Pause();
            QVERIFY(!v.session.Avi.recording);
            QVERIFY(!w.TimerActive());
            const AviProbe probe = AviProbe::Of(avi.toStdString());
            QVERIFY(probe.opened);
            QCOMPARE(probe.frames, 3);
            QCOMPARE(probe.rate.num / std::max(1, probe.rate.den), 5);
            w.close();
        });
        v.window.OpenView(Pictures::kAnimate);
        QVERIFY(ran);
    }

    // The AVI options on their own: the frame-rate refusal keeps the dialog open, OK stores the
    // name with ".avi" and grid seconds below one as 0, Cancel stores nothing, and the plan view's
    // dialog has no grid options.
    void aviOptions() {
        TempDir dir;
        ScriptedServices services;
        ViewerSession session{dir.Path() / "QX_NVL.ini"};
        session.Avi.fileName = "/data/run/Animation_.avi";
        session.Settings.VideoFrameRate = 7;
        const frmOptions_AVI::Times times{"123.46", "2020-May-02 11:02", " 100 ", "200"};
        {
            frmOptions_AVI d(session, services, AVI_Module::Source::Animation, times);
            d.show();
            QCOMPARE(d.txtData[0]->text(), QString("7"));
            QCOMPARE(d.txtData[3]->text(), QString("100"));
            QVERIFY(d.chkShowGrid->isVisible());
            d.chkShowGrid->setChecked(false);
            d.chkShowGridClicked();
            QVERIFY(!d.txtData[1]->isEnabled() && !d.chkActiveOnly->isEnabled());
            d.txtData[0]->setText("31");
            d.cmdOK();
            QCOMPARE(services.messages.takeLast(), QString(AVI_Module::kBadRate));
            QVERIFY(d.isVisible());
            QCOMPARE(session.Settings.VideoFrameRate, 7.0f);
            d.txtData[0]->setText("2.5");
            d.txtData[1]->setText("-3");
            d.txtExportFile->setText("/data/run/clip.mp4");
            d.txtData[4]->setText("150.5");
            d.cmdOK();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(session.Settings.VideoFrameRate, 2.0f);
            QCOMPARE(session.Avi.fileName, std::string("/data/run/clip.avi"));
            QCOMPARE(session.Avi.gridSeconds, int16_t(0));
            QCOMPARE(d.Stop(), 150.5f);
        }
        {
            frmOptions_AVI d(session, services, AVI_Module::Source::PlanView, times);
            d.show();
            QVERIFY(!d.chkShowGrid->isVisible() && !d.txtData[1]->isVisible());
            QCOMPARE(d.txtData[1]->text(), QString("0"));
            d.txtData[0]->setText("12");
            d.txtExportFile->setText("/elsewhere/x.avi");
            d.cmdCancel->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(session.Settings.VideoFrameRate, 2.0f);
            QCOMPARE(session.Avi.fileName, std::string("/data/run/clip.avi"));
        }
        // Browse: the save dialog starts at the box's file; a cancelled one leaves the box.
        frmOptions_AVI d(session, services, AVI_Module::Source::Animation, times);
        services.paths = {QString("/data/run/chosen.avi"), std::nullopt};
        d.cmdBrowse();
        QCOMPARE(d.txtExportFile->text(), QString("/data/run/chosen.avi"));
        QVERIFY(services.dialogs.takeLast().startsWith("save: Save AVI as @ /data/run/clip.avi"));
        d.cmdBrowse();
        QCOMPARE(d.txtExportFile->text(), QString("/data/run/chosen.avi"));
        // Enter in the file box is OK.
        d.show();
        QTest::keyClick(d.txtExportFile, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(session.Avi.fileName, std::string("/data/run/chosen.avi"));
    }

    // A snapshot that cannot be read while recording (the file cut short under the window) stops the
    // recording and says why, once; the file that stood at its path stays as it was.
    void aSnapshotThatCannotBeReadStopsARecording() {
        TempDir run("qx_anim_cut");
        const std::filesystem::path copy = run.Path() / "run.qxl";
        std::filesystem::copy_file(kSample.toStdString(), copy);
        Viewer v("\"" + QString::fromStdString(copy.string()) + "\"");
        QListWidget* list = v.window.slotControls[1].lstParameter;
        list->clearSelection();
        list->item(2)->setSelected(true);
        const auto file = v.session.Slots.File(1);
        const std::string avi = v.File("clip.avi").toStdString();
        { std::ofstream(avi) << "previous"; }
        bool ran = false;
        WhenShown<frmAnimate>([&](frmAnimate& w) {
            ran = true;
            WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
                d.txtExportFile->setText(QString::fromStdString(avi));
                d.txtData[3]->setText(QString::number(file->SnapshotJday(0)));
                d.txtData[4]->setText(QString::number(file->SnapshotJday(file->LastSnapshotIndex())));
                d.cmdOKButton->click();
            });
            w.Record();
            QVERIFY(v.session.Avi.recording);
            std::filesystem::resize_file(copy, file->HeaderSize() + file->RecordLength());
            v.services.messages.clear();
            for (int n = 0; n < 400 && v.session.Avi.recording; ++n) w.RunTick();
            QVERIFY(!v.session.Avi.recording);
            QVERIFY(!w.TimerActive());
            QVERIFY(!AVI_Module::AviWriter::AnyOpen());
            QCOMPARE(v.services.messages.size(), 1);
            const QString told = v.services.messages.front();
            QVERIFY2(told.startsWith("The recording was stopped: "), qPrintable(told));
            QVERIFY(told.contains("has changed since it was loaded"));
            QVERIFY2(told.contains(QString::fromStdString(avi) + " was left as it was; "), qPrintable(told));
            std::ifstream in(avi);
            QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("previous"));
            w.close();
        });
        v.window.OpenView(Pictures::kAnimate);
        QVERIFY(ran);
    }

    // "&PrintForm" prints the window as shown: a print that cannot be written is told, naming the file,
    // and the next one goes through.
    void printForm() {
        AnimatedViewer v;
        v.Select(1, {2});
        WhenShown<frmAnimate>([](frmAnimate& w) { w.close(); });
        v.window.OpenView(Pictures::kAnimate);  // the panels chosen, as the main window chooses them
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        Plotting_Module::PrinterPrintTarget target(printer);
        ViewServices services{&v.services, &target, {}, {}};
        frmAnimate w(v.session, services, {QString("Temperature")});
        QVERIFY(w.Open().IsOk());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString lost = QString::fromStdString((v.dir.Path() / "no folder" / "animation.pdf").string());
        printer.setOutputFileName(lost);
        w.mnuPrintForm->trigger();
        QCOMPARE(v.services.messages.size(), 1);
        QVERIFY2(v.services.messages.back().contains(lost), qPrintable(v.services.messages.back()));
        const std::filesystem::path pdf = v.dir.Path() / "animation.pdf";
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        w.mnuPrintForm->trigger();
        QVERIFY(std::filesystem::file_size(pdf) > 1000);
        w.close();
    }

    // The elevation range the animation keeps for the branch it shows belongs to that branch: saved with
    // slot 1 animated on branch 3 and opened again, the project draws branch 1 in Vectors and in the
    // time-series cell picker against branch 1's own range, its cells inside the plot and pickable.
    void animatedBranchRangeStaysWithItsBranch() {
        TempDir dir;
        const std::string project = (dir.Path() / "animated.qxp").string();
        QXPost_Module::BranchGrid grid;
        ValueAxis x1, y1, x3, y3;
        {
            AnimatedViewer v;
            const auto file = v.session.Slots.File(1);
            QXPost_Module::BuildBranchGrid(1, grid, *file, x1, y1);
            QXPost_Module::BuildBranchGrid(3, grid, *file, x3, y3);
            QVERIFY(y1.MinValue != y3.MinValue && y1.MaxValue != y3.MaxValue);
            v.Select(1, {2});
            bool ran = false;
            WhenShown<frmAnimate>([&](frmAnimate& w) {
                ran = true;
                w.cmbBr[0]->setCurrentIndex(2);
                w.BranchChosen(1, 2);
                QCOMPARE(v.session.Axes[1].KeptY.MaxValue, y3.MaxValue);
                QVERIFY(!v.session.Axes[1].KeptY.Auto);
                w.close();
            });
            v.window.OpenView(Pictures::kAnimate);
            QVERIFY(ran);
            QVERIFY(v.session.SaveProject(project).IsOk());
        }
        const std::string text = ReadText(project);
        QVERIFY2(text.find("YAxis_Auto=False\r\n") != std::string::npos, text.c_str());

        Viewer again(QString::fromStdString("\"" + project + "\""));
        QVERIFY(again.session.SlotLoaded(1));
        QCOMPARE(again.session.Axes[1].WorkY.MaxValue, y3.MaxValue);
        again.session.Page.PageOrientation = 2;
        bool vectors = false;
        WhenShown<frmLongProfile>([&](frmLongProfile& w) {
            vectors = true;
            QTRY_VERIFY(w.PlotShown());
            QCOMPARE(w.BranchShown(), 1);
            QCOMPARE(w.Drawn().y.MinValue, y1.MinValue);
            QCOMPARE(w.Drawn().y.MaxValue, y1.MaxValue);
            QCOMPARE(w.Drawn().frame.yMin, y1.MinValue);
            w.mnuReturn->trigger();
        });
        again.window.OpenView(Pictures::kVectors);
        QVERIFY(vectors);
        bool series = false;
        WhenShown<frmTimeSeries>([&](frmTimeSeries& w) {
            series = true;
            QTRY_VERIFY(w.Grid().drawn);
            const CellPicking::Placement& p = w.Grid().placement;
            QCOMPARE(p.elevationMin, y1.MinValue);
            QCOMPARE(p.elevationMax, y1.MaxValue);
            // The cell in the middle of the branch's second column is picked where it is drawn.
            const CellPicking::Column& c = w.Grid().columns[1];
            const double x = (c.end - 1 - p.distanceMin) / p.distancePerInch + p.left;
            const double y = ((c.bottom[1] + c.bottom[2]) / 2 - p.elevationMin) / p.elevationPerInch + p.bottom;
            QCOMPARE(CellPicking::PickCell(w.Grid().columns, p, x, y), (CellPicking::Hit{c.segment, 3}));
            w.reject();
        });
        again.window.OpenView(Pictures::kTimeSeries);
        QVERIFY(series);
        // The project names the branch the range is for.
        QVERIFY2(text.find("YAxis_Branch=3\r\n") != std::string::npos, text.c_str());
    }

    // A constituent's table range is 0 .. 1 after a file is browsed into a slot; the sample's third
    // constituent runs from about 5 to 9.5: its panel opens on a round range that holds it, not with
    // every cell at the red end, and the range goes back to the constituent's row when the window closes.
    void aPanelOpensOnARangeThatHoldsItsData() {
        AnimatedViewer v;
        constexpr int kThird = 5;
        v.session.Parameters.Row(kThird).Min = 0;
        v.session.Parameters.Row(kThird).Max = 1;
        v.Select(1, {kThird});
        const auto file = v.session.Slots.File(1);
        float lo = 1e30f, hi = -1e30f;
        LinkageReader reader;
        QVERIFY(reader.Open(file).IsOk());
        std::vector<float> block(static_cast<size_t>(file->IMX()) * static_cast<size_t>(file->KMX()));
        for (int64_t r = 0; r <= file->LastSnapshotIndex(); ++r) {
            QVERIFY(reader.ReadBlock(r, kThird, block).IsOk());
            for (int i = 1; i <= file->IMX(); ++i)
                for (int k = 1; k <= file->KMX(); ++k)
                    if (file->HasCell(k, i)) {
                        lo = std::min(lo, block[file->Cell(k, i)]);
                        hi = std::max(hi, block[file->Cell(k, i)]);
                    }
        }
        QVERIFY(lo > 1);
        bool ran = false;
        WhenShown<frmAnimate>([&](frmAnimate& w) {
            ran = true;
            const Animation::Panel& panel = v.session.Animation.panels[0];
            QVERIFY2(panel.min <= lo && hi <= panel.max,
                     qPrintable(QString("%1 .. %2 for data %3 .. %4").arg(panel.min).arg(panel.max).arg(lo).arg(hi)));
            QVERIFY(panel.max - panel.min < 2 * (hi - lo) + 1);
            QCOMPARE(panel.min, std::floor(panel.min));
            QVERIFY(!panel.fromTable);
            w.Exit();
        });
        v.window.OpenView(Pictures::kAnimate);
        QVERIFY(ran);
        QCOMPARE(v.session.Parameters.Row(kThird).Min, v.session.Animation.panels[0].min);
        QCOMPARE(v.session.Parameters.Row(kThird).Max, v.session.Animation.panels[0].max);
    }

    // An axis made manual in the options draws the range typed; "Automatic Scaling" ticked again draws
    // the branch's own range again, and the dialog opened again says automatic: the elevation axis as
    // the distance axis.
    void automaticScalingGivesTheBranchRangeBack() {
        AnimatedViewer v;
        v.Select(1, {2});
        v.session.Settings.Grid_Label = 2;
        bool ran = false;
        WhenShown<frmAnimate>([&](frmAnimate& w) {
            ran = true;
            const QImage automatic = w.picAnimate[0]->image;
            const SlotAxes& axes = v.session.Axes[1];
            for (const int kind : {1, 2}) {
                const ValueAxis branch = kind == 1 ? axes.WorkX : axes.WorkY;
                const double mid = (branch.MinValue + branch.MaxValue) / 2;
                // The dialog's axis button, with the axis dialog answered by `answer`.
                const auto viaOptions = [&](const std::function<void(frmAxisOptions&)>& answer) {
                    WhenShown<frmAnimation_Options>([&](frmAnimation_Options& d) {
                        WhenShown<frmAxisOptions>(answer);
                        (kind == 1 ? d.cmdXAxis : d.cmdYAxis)->click();
                        d.cmdOKButton->click();
                    });
                    w.OptionsMenu();
                };
                viaOptions([&](frmAxisOptions& a) {
                    QVERIFY(a.Check3D1->isChecked());
                    a.Check3D1->click();
                    a.txtScaling[0]->setText(QString::number(branch.MaxValue, 'f', 2));
                    a.txtScaling[1]->setText(QString::number(mid, 'f', 2));
                    a.cmdOKButton->click();
                });
                QVERIFY2(w.picAnimate[0]->image != automatic, qPrintable(QString("axis %1").arg(kind)));
                viaOptions([](frmAxisOptions& a) {
                    QVERIFY(!a.Check3D1->isChecked());
                    a.Check3D1->click();
                    a.cmdOKButton->click();
                });
                QVERIFY2(w.picAnimate[0]->image == automatic, qPrintable(QString("axis %1").arg(kind)));
                viaOptions([](frmAxisOptions& a) {
                    QVERIFY(a.Check3D1->isChecked());
                    a.cmdCancelButton->click();
                });
            }
            w.close();
        });
        v.window.OpenView(Pictures::kAnimate);
        QVERIFY(ran);
    }

    // Clear File on File 2 closes File 3's tab while File 3 keeps its file: the animation takes neither
    // its chosen parameter nor its file until File 2 holds a file again.
    void aFileBehindAClosedTabIsLeftOut() {
        AnimatedViewer v;
        for (const int s : {2, 3})
            QVERIFY(v.session.Browse(s, kSample.toStdString(), [](const std::string&) { return true; }).IsOk());
        v.window.Refresh();
        v.window.ClearFile(2);
        QVERIFY(v.session.SlotLoaded(3) && !v.window.FileTab->isTabEnabled(2));
        v.Select(1, {2});
        v.Select(3, {3});
        const auto animate = [&](int panels, std::vector<int> inUse) {
            bool ran = false;
            WhenShown<frmAnimate>([&](frmAnimate& w) {
                ran = true;
                QCOMPARE(w.AnimationLoop().PanelCount(), size_t(panels));
                QCOMPARE(w.AnimationLoop().Slots(), inUse);
                QCOMPARE(w.cmbBr[2]->isEnabled(), inUse.back() == 3);
                w.close();
            });
            v.window.OpenView(Pictures::kAnimate);
            QVERIFY(ran);
        };
        animate(1, {1});
        v.Select(1, {});
        v.prompts.Take();
        v.window.OpenView(Pictures::kAnimate);
        QCOMPARE(v.prompts.Take(), QStringList{Animation::kNoParameter});

        v.window.LoadSlotPath(2, kSample);
        animate(1, {1, 2, 3});
        QCOMPARE(v.session.Animation.panels.at(0).slot, int16_t(3));
    }

    void animateWithNothingChosen() {
        AnimatedViewer v;
        v.Select(1, {});
        v.prompts.Take();
        v.window.OpenView(Pictures::kAnimate);
        const QStringList told = v.prompts.Take();
        QCOMPARE(told, QStringList{Animation::kNoParameter});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QX_PLAN_WINDOW_TEST(AnimationWindowTest);

#include "AnimationWindowTest.moc"
