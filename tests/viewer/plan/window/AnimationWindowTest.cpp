// The animation window opened from the main window on the sample file in two slots, as a user opens
// it: four panels, a step, paging, Go To Date, the options and colour ranges, a recording read back with
// libavformat, and closing while it runs; the picture of a four-panel frame stays in test-output/. Then
// Animate with nothing chosen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "AnimationDialogs.h"
#include "AviProbe.h"
#include "ScriptedPrompts.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "WindowTestSupport.h"
#include "frmAnimate.h"
#include "frmZE_Vuzo.h"

namespace {

const QString kSample = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

struct Viewer {
    TempDir dir;
    ScriptedPrompts prompts;
    ScriptedServices services;
    ViewerSession session{dir.Path() / "config" / "QX_NVL.ini"};
    frmZE_Vuzo window{session, prompts, {0, false}};

    Viewer() {
        window.resize(900, 680);
        window.SetDialogServices(services);
        window.StartUp("\"" + kSample + "\"");
        window.show();
    }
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
        Viewer v;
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

    void animateWithNothingChosen() {
        Viewer v;
        v.Select(1, {});
        v.prompts.Take();
        v.window.OpenView(Pictures::kAnimate);
        const QStringList told = v.prompts.Take();
        QCOMPARE(told, QStringList{Animation::kNoParameter});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

std::unique_ptr<QObject> AnimationWindowTests() {
    return std::make_unique<AnimationWindowTest>();
}

#include "AnimationWindowTest.moc"
