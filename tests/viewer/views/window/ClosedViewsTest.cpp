// Every view and dialog the main window shows, closed by its close box and shown again by each command
// that shows it (its button and its "View" item): the command works each time, its button is usable
// again afterwards, and the session keeps its file.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "Pictures.h"
#include "WindowTestSupport.h"
#include "frmActualData.h"
#include "frmContour_Control.h"
#include "frmZE_Vuzo.h"

namespace {

const QString kExamples = QString(QX_SOURCE_DIR) + "/examples/";

// A window of the main window: the commands that show it, what it needs first, and the dialog that
// comes before it (Contour Control before the contours), answered with OK.
struct ShownWindow {
    const char* name;
    int button;                              // a picture button, or -1
    const char* viewItem;                    // the "View" menu's item, or nullptr
    std::function<void(frmZE_Vuzo&)> other;  // the command when there is no button
    std::function<void(Viewer&)> prepare;
    bool controlFirst = false;
};

void ChooseTemperature(Viewer& v) {
    v.window.slotControls[1].lstParameter->item(2)->setSelected(true);
}

void LoadMeasured(Viewer& v) {
    v.session.Settings.CompareFile = (kExamples + "sample_profiles.npt").toStdString();
    v.session.Settings.HeadwaterFile = (kExamples + "sample_headwater.npt").toStdString();
    v.session.LoadCompareFile(v.session.Settings.StartYear);
    v.session.LoadHeadwaterFile(v.session.Settings.StartYear);
    v.window.Refresh();
}

const std::vector<ShownWindow>& Windows() {
    static const std::vector<ShownWindow> windows = {
        {"grid", Pictures::kGrid, "&Grid", {}, {}},
        {"titles", Pictures::kTitles, "&Titles", {}, {}},
        {"time series", Pictures::kTimeSeries, "&Time Series", {}, {}},
        {"profiles", Pictures::kProfiles, "&Profiles", {}, {}},
        {"vectors", Pictures::kVectors, "Vectors", {}, {}},
        {"contours", Pictures::kContours, "Contours", {}, ChooseTemperature, true},
        {"animation", Pictures::kAnimate, "&Animate", {}, ChooseTemperature},
        {"calibration statistics", Pictures::kCalibStats, nullptr, {}, LoadMeasured},
        {"plan view", Pictures::kPlanView, nullptr, {}, {}},
        // Its close box does what its Return does.
        {"calibration data", -1, nullptr, [](frmZE_Vuzo& w) { w.cmdCalibInfo->click(); }, {}},
        {"settings", -1, nullptr, [](frmZE_Vuzo& w) { w.GeneralSettings(); }, {}},
        {"page setup", -1, nullptr, [](frmZE_Vuzo& w) { w.PageSetup(); }, {}},
        {"title picture", -1, nullptr, [](frmZE_Vuzo& w) { w.ShowSplash(); }, {}},
    };
    return windows;
}

}  // namespace

class ClosedViewsTest : public QObject {
    Q_OBJECT
  private slots:
    void closedByItsCloseBoxAndShownAgain_data();
    void closedByItsCloseBoxAndShownAgain();
};

void ClosedViewsTest::closedByItsCloseBoxAndShownAgain_data() {
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < Windows().size(); ++i) QTest::newRow(Windows()[i].name) << static_cast<int>(i);
}

void ClosedViewsTest::closedByItsCloseBoxAndShownAgain() {
    QFETCH(int, row);
    const ShownWindow& shown = Windows()[static_cast<size_t>(row)];
    Viewer v(kExamples + "sample.qxl");
    v.session.Page.PageOrientation = 2;  // no question about the page
    if (shown.prepare) shown.prepare(v);
    QToolButton* button =
        shown.button >= 0 ? v.window.pictureButtons[static_cast<size_t>(shown.button)] : nullptr;
    QAction* item = shown.viewItem ? ViewItem(v.window, shown.viewItem) : nullptr;
    QVERIFY(shown.viewItem == nullptr || item != nullptr);
    // The button, the menu item, the button again.
    const std::vector<std::function<void()>> commands = {
        [&] {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                shown.other(v.window);
        },
        [&] {
            if (item)
                item->trigger();
            else if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                shown.other(v.window);
        },
    };
    // Every modal window that comes up while a command runs is closed by its close box (Contour Control,
    // which comes before the contours, is answered OK), and named.
    QStringList closed;
    QTimer closer;
    closer.setInterval(10);
    QPointer<QDialog> seen;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A splash-screen window (the title picture) may not be listed as the active modal one.
        if (w == nullptr)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(top);
                    d && d->isVisible() && d->windowModality() != Qt::NonModal)
                    w = d;
        if (w == nullptr || !w->isVisible()) return;
        // Closed on a later tick than the one that first saw it: a tick that comes while the window is
        // still being shown would close it before its modal loop runs, and the loop would never end.
        if (w != seen) {
            seen = w;
            return;
        }
        if (auto* control = qobject_cast<frmContour_Control*>(w); control != nullptr && shown.controlFirst) {
            control->cmdOK->click();
            return;
        }
        closed << QString(w->metaObject()->className()) + ": " + w->windowTitle();
        w->close();  // the close box
        if (w->isVisible()) {
            closed << "left open";
            w->done(QDialog::Rejected);  // the test fails below rather than hang
        }
    });
    closer.start();
    QString first;
    for (int round = 0; round < 3; ++round) {
        closed.clear();
        commands[static_cast<size_t>(round % 2)]();
        QCoreApplication::processEvents();
        QVERIFY2(closed.size() == 1,
                 qPrintable(QString("opening %1: %2").arg(round + 1).arg(closed.join(" | "))));
        if (round == 0) first = closed[0];
        QCOMPARE(closed[0], first);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        if (button) QVERIFY(button->isEnabled());
        QVERIFY(v.session.SlotLoaded(1));
    }
    closer.stop();
    QVERIFY2(v.services.messages.isEmpty(), qPrintable(v.services.messages.join("\n")));
    const QStringList told = v.prompts.Take();
    QVERIFY2(told.isEmpty(), qPrintable(told.join("\n")));
}

std::vector<std::unique_ptr<QObject>> ClosedViewsTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<ClosedViewsTest>());
    return tests;
}

#include "ClosedViewsTest.moc"
