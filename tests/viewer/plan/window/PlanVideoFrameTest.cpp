// The plan's video frames and clipboard picture show the map-scale box and the values legend as the
// window shows them, each in its thin black frame: the picture composed for them equals, box by box,
// what the window paints, and a recorded frame read back carries the boxes' edges; a box the user has
// hidden is left out. A file of no records is told so at the video, not passed over.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "AnimationDialogs.h"
#include "AviProbe.h"
#include "LinkageFile.h"
#include "PlanWindowTests.h"
#include "PlotView.h"
#include "WindowTestSupport.h"
#include "frmBathView.h"
#include "frmZE_Vuzo.h"

namespace {

const QString kSample = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// How many pixels of a line of the image are black (or, read back from a video, nearly so).
int DarkPixels(const QImage& image, QPoint from, QPoint step, int count) {
    int dark = 0;
    for (int n = 0; n < count; ++n) {
        const QRgb c = image.pixel(from + n * step);
        dark += qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
    }
    return dark;
}

// How many pixels along a line of a frame read back from the video show a dark line there: the codec
// codes blocks of 4 x 4 pixels in two colours, so a black line of one pixel on a light ground comes
// back as a grey line of one or two pixels, within a pixel of its place.
int EdgeShows(const QImage& frame, QPoint from, QPoint step, int count) {
    const QPoint across(step.y(), step.x());
    int shown = 0;
    for (int n = 0; n < count; ++n) {
        int darkest = 255;
        for (int d = -1; d <= 1; ++d) {
            const QPoint at = from + n * step + d * across;
            if (frame.rect().contains(at)) darkest = std::min(darkest, qGray(frame.pixel(at)));
        }
        shown += darkest < 160;
    }
    return shown;
}

// The first frame of a video as an image (the codec's 5-bit channels widened to 8).
QImage FirstFrame(const std::string& path, QSize size) {
    int linesize = 0;
    const std::vector<uint8_t> rgb555 = AviProbe::FirstFrameRgb555(path, linesize);
    QImage image(size, QImage::Format_RGB32);
    if (rgb555.empty()) return {};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(linesize) + 2 * static_cast<size_t>(x);
            const unsigned v = rgb555[at] | (rgb555[at + 1] << 8);
            image.setPixel(x, y, qRgb(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3));
        }
    return image;
}

}  // namespace

// The plan drawn, the second parameter at the last step of layer 2 chosen, both boxes shown.
void ShowLastStepOfLayer2(frmBathView& w) {
    QTRY_VERIFY(w.PlanCellsDrawn() > 0);
    Choose(w.cmbParameter, 2);
    Choose(w.cmbTimeList, w.cmbTimeList->count() - 1);
    w.optLayer[2]->click();
    QVERIFY(w.picLegend->isVisible() && w.picLegendV->isVisible());
}

class PlanVideoFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void framesShowTheBoxesAsTheWindowDoes();
    void aHiddenBoxIsLeftOutOfTheFrames();
    void aFileOfNoRecordsIsToldAtTheVideo();
};

void PlanVideoFrameTest::framesShowTheBoxesAsTheWindowDoes() {
    Viewer v(kSample);
    v.session.Settings.GridOption = 2;
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        ShowLastStepOfLayer2(w);
        if (QTest::currentTestFailed()) return;
        QTest::qWait(30);

        const QImage composed = w.ComposedPicture().convertToFormat(QImage::Format_RGB32);
        QVERIFY(composed.save(TestOutput("plan_video_frame.png")));
        const QPoint origin = w.picGrid->Picture().Geometry().topLeft();
        for (PlotView* box : {w.picLegend, w.picLegendV}) {
            const QRect place(box->pos() - origin, box->size());
            QVERIFY(QRect(QPoint(0, 0), composed.size()).contains(place));
            // What the window paints for the box, frame and all.
            const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), place.size());
            QVERIFY2(composed.copy(place) == shown, qPrintable(box->objectName()));
            // Its four edges are black lines.
            const int wide = place.width(), high = place.height();
            QCOMPARE(DarkPixels(composed, place.topLeft(), {1, 0}, wide), wide);
            QCOMPARE(DarkPixels(composed, place.bottomLeft(), {1, 0}, wide), wide);
            QCOMPARE(DarkPixels(composed, place.topLeft(), {0, 1}, high), high);
            QCOMPARE(DarkPixels(composed, place.topRight(), {0, 1}, high), high);
        }

        // One frame recorded (the last step shown, the last step the end) and read back: the boxes'
        // right and bottom edges are there.
        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            d.txtExportFile->setText(v.File("frame.avi"));
            d.cmdOKButton->click();
        });
        QVERIFY(w.RecordVideo());
        QCOMPARE(w.FramesRecorded(), 1);
        const QImage frame = FirstFrame(v.File("frame.avi").toStdString(), composed.size());
        QVERIFY(!frame.isNull());
        for (PlotView* box : {w.picLegend, w.picLegendV}) {
            const QRect place(box->pos() - origin, box->size());
            const int wide = place.width(), high = place.height();
            QVERIFY2(EdgeShows(frame, place.bottomLeft(), {1, 0}, wide) >= wide * 9 / 10,
                     qPrintable(box->objectName()));
            QVERIFY2(EdgeShows(frame, place.topRight(), {0, 1}, high) >= high * 9 / 10,
                     qPrintable(box->objectName()));
        }
        w.mnuExit->trigger();
    });
    v.window.pictureButtons[Pictures::kPlanView]->click();
    QVERIFY(ran);
}

// "Show Legend" unticked hides the map scale: the frames show the plan where it stood, and the values
// legend as before.
void PlanVideoFrameTest::aHiddenBoxIsLeftOutOfTheFrames() {
    Viewer v(kSample);
    v.session.Settings.GridOption = 2;
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        ShowLastStepOfLayer2(w);
        if (QTest::currentTestFailed()) return;
        const QPoint origin = w.picGrid->Picture().Geometry().topLeft();
        const QRect scale(w.picLegend->pos() - origin, w.picLegend->size());
        const QRect legend(w.picLegendV->pos() - origin, w.picLegendV->size());
        QVERIFY(!scale.intersects(legend));

        QVERIFY(w.mnuLegend->isChecked());
        w.mnuLegend->trigger();
        QVERIFY(!w.picLegend->isVisible() && w.picLegendV->isVisible());
        QTest::qWait(30);
        const QImage composed = w.ComposedPicture().convertToFormat(QImage::Format_RGB32);
        const QImage plan = w.picGrid->Picture().Image().convertToFormat(QImage::Format_RGB32);
        QVERIFY(composed.copy(scale) == plan.copy(scale));
        QVERIFY(composed.copy(legend) == w.picLegendV->grab().toImage().convertToFormat(QImage::Format_RGB32));
        // The plan has no line where the box's right and bottom edges were, and the frame recorded
        // shows none there either.
        const int wide = scale.width(), high = scale.height();
        QVERIFY(DarkPixels(plan, scale.bottomLeft(), {1, 0}, wide) < wide / 2);
        QVERIFY(DarkPixels(plan, scale.topRight(), {0, 1}, high) < high / 2);
        WhenShown<frmOptions_AVI>([&](frmOptions_AVI& d) {
            d.txtExportFile->setText(v.File("hidden.avi"));
            d.cmdOKButton->click();
        });
        QVERIFY(w.RecordVideo());
        QCOMPARE(w.FramesRecorded(), 1);
        QVERIFY(!w.picLegend->isVisible());
        const QImage frame = FirstFrame(v.File("hidden.avi").toStdString(), composed.size());
        QVERIFY(!frame.isNull());
        QVERIFY(EdgeShows(frame, scale.bottomLeft(), {1, 0}, wide) < wide / 2);
        QVERIFY(EdgeShows(frame, scale.topRight(), {0, 1}, high) < high / 2);
        w.mnuExit->trigger();
    });
    v.window.pictureButtons[Pictures::kPlanView]->click();
    QVERIFY(ran);
}

// A file that holds its header and no record (a run that wrote nothing more): the plan of results
// opens on its grid, and its video says that the file holds no snapshot rather than doing nothing.
void PlanVideoFrameTest::aFileOfNoRecordsIsToldAtTheVideo() {
    std::shared_ptr<const LinkageFile> sample;
    QVERIFY(LinkageFile::Load(kSample.toStdString(), {}, sample).IsLoaded());
    TempDir run("qx_plan_empty");
    const std::filesystem::path empty = run.Path() / "empty.qxl";
    std::filesystem::copy_file(kSample.toStdString(), empty);
    std::filesystem::resize_file(empty, sample->HeaderSize());
    Viewer v(QString::fromStdString(empty.string()));
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    QVERIFY(file && file->SnapshotCount() == 0);
    v.session.Settings.GridOption = 2;
    // The video's dialog, were it shown, is answered with Cancel and noted.
    bool asked = false;
    QTimer dialog;
    dialog.setInterval(10);
    QObject::connect(&dialog, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<frmOptions_AVI*>(QApplication::activeModalWidget())) {
            asked = true;
            d->reject();
        }
    });
    dialog.start();
    bool ran = false;
    WhenShown<frmBathView>([&](frmBathView& w) {
        ran = true;
        QVERIFY(w.mnuAvi->isVisible());
        v.services.messages.clear();
        w.mnuAvi->trigger();
        const QString told = QString::fromStdString(empty.string()) + " holds no snapshot.";
        QCOMPARE(v.services.messages, QStringList{told});
        const Outcome recorded = w.RecordVideo();
        QCOMPARE(recorded.kind(), Outcome::Kind::Refused);
        QCOMPARE(QString::fromStdString(recorded.Message()), told);
        QVERIFY(!asked);
        QCOMPARE(w.FramesRecorded(), 0);
        QVERIFY(!v.session.Avi.recording);
        w.mnuExit->trigger();
    });
    v.window.pictureButtons[Pictures::kPlanView]->click();
    QVERIFY(ran);
}

QX_PLAN_WINDOW_TEST(PlanVideoFrameTest);

#include "PlanVideoFrameTest.moc"
