// The time-series and vertical-profile windows on the season (the tests' small plan), opened from its
// project as a user opens them, with a picture of each in test-output/ to be looked at as a modeller
// looks at them: at the dam the surface warming and the cold hypolimnion, the upper cells falling dry as
// the pool is drawn down, oxygen drawn down below the thermocline and the sag at turnover; mid-reservoir
// the interflow running downstream under a return current; the measured profiles set against the
// model on a day it misses. With QX_SEASON_FOLDER naming a folder that holds a season (the full one of
// `./run viewer`, build/example/season), the pictures are taken of that season instead.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ScriptedServices.h"
#include "SeasonFiles.h"
#include "SeasonPhysics.h"
#include "TempDir.h"
#include "ViewServices.h"
#include "ViewerSession.h"
#include "frmProfiler.h"
#include "frmTimeSeries.h"

namespace fs = std::filesystem;

namespace {

QString TestOutput(const QString& name) {
    const QString folder = QString(QX_BINARY_DIR) + "/test-output";
    fs::create_directories(folder.toStdString());
    return folder + "/" + name;
}

// The row of a list that reads `text`; -1 when there is none.
int RowOf(const QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    return -1;
}

// The layer of a segment whose cell centre lies nearest an elevation.
int LayerAt(const LinkageFile& file, int segment, double elevation) {
    int best = 2;
    for (int k = 2; k < file.KMX(); ++k)
        if (file.HasCell(k, segment) &&
            std::fabs(file.CellCentre(k, segment) - elevation) < std::fabs(file.CellCentre(best, segment) - elevation))
            best = k;
    return best;
}

}  // namespace

class SeasonWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void timeSeriesAtTheDamAndMidReservoir();
    void profilesAgainstTheMeasuredData();

  private:
    // Plots one parameter of the picked cells through the year and leaves the picture.
    void PlotSeries(const std::vector<std::pair<int, int>>& cells, const QString& parameter, const QString& picture);
    // Shows the profile of a segment at a day and leaves the picture.
    void ShowProfile(int segment, double day, const QString& parameter, const QString& picture);

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ViewerSession> session_;
    ScriptedServices services_;
    ViewServices viewServices_;
    std::shared_ptr<const LinkageFile> file_;
    std::vector<std::vector<float>> plotted_;  // the values of the last plot's series
    bool measuredShown_ = false;               // the last profile drew measured data
};

void SeasonWindowsTest::initTestCase() {
    dir_ = std::make_unique<TempDir>("qx_season_windows");
    fs::path season = dir_->Path() / "season";
    if (const char* given = std::getenv("QX_SEASON_FOLDER"); given && *given) {
        season = given;
    } else {
        std::vector<std::string> written;
        const Outcome made =
            Season::WriteSeason(Season::Plan::Small(), fs::path(QX_SOURCE_DIR) / "examples/qx_con.npt", season, written);
        QVERIFY2(made, made.Message().c_str());
    }
    session_ = std::make_unique<ViewerSession>(dir_->Path() / "config" / "QX_NVL.ini");
    std::vector<Notice> notices;
    session_->Start({}, {}, dir_->Folder(), notices);
    const ProjectOutcome opened = session_->OpenProject((season / Season::kProjectName).string(), {});
    QVERIFY2(opened.outcome, opened.outcome.Message().c_str());
    QVERIFY(opened.notices.empty());
    file_ = session_->Slots.File(1);
    QVERIFY(file_);
    viewServices_.dialogs = &services_;
    viewServices_.copyImage = [](const QImage&) {};
}

void SeasonWindowsTest::cleanupTestCase() {
    file_.reset();
    session_.reset();
    dir_.reset();
}

void SeasonWindowsTest::PlotSeries(const std::vector<std::pair<int, int>>& cells, const QString& parameter,
                                   const QString& picture) {
    TimeSeries::PickList& picks = session_->Slot[1].TimeSeriesPicks;
    picks.Clear();
    for (const auto& [segment, layer] : cells) picks.ToggleCell(segment, layer, 1);
    frmTimeSeries w(*session_, 1, viewServices_);
    QVERIFY(w.Open());
    w.resize(1000, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.Grid().drawn);
    QTest::mouseClick(w.cmdOK0, Qt::LeftButton);
    const int row = RowOf(w.lstParam[1], parameter);
    QVERIFY2(row >= 0, qPrintable(parameter));
    w.lstParam[1]->setCurrentRow(row);
    QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
    QVERIFY(w.ChartShown());
    QCOMPARE(w.Series().series.size(), cells.size());
    plotted_.clear();
    for (const TimeSeries::Series& s : w.Series().series) {
        QCOMPARE(QString::fromStdString(s.item.name), parameter);
        QCOMPARE(s.value.size(), static_cast<size_t>(file_->SnapshotCount()));
        plotted_.push_back(s.value);
    }
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput(picture)));
    QVERIFY2(services_.messages.isEmpty(), qPrintable(services_.messages.join("\n")));
    w.reject();
}

void SeasonWindowsTest::timeSeriesAtTheDamAndMidReservoir() {
    const LinkageFile& f = *file_;
    const int dam = f.DS(1);
    std::vector<std::pair<int, int>> column;
    for (double elevation : {119.0, 114.0, 108.0, 100.0, 90.0}) column.emplace_back(dam, LayerAt(f, dam, elevation));
    PlotSeries(column, "Temperature", "season_time_series_temperature.png");
    // The top cell dries as the pool falls: gaps in its series, while the deepest cell runs the year.
    const auto gaps = [](const std::vector<float>& v) { return std::count_if(v.begin(), v.end(), [](float x) { return std::isnan(x); }); };
    QVERIFY(gaps(plotted_.front()) > 10);
    QCOMPARE(gaps(plotted_.back()), 0);
    // The surface warms past 20 degrees while the hypolimnion stays cold until the autumn.
    float surface = 0, deep = 0;
    for (int64_t r = 0; r < file_->SnapshotCount(); ++r) {
        if (!std::isnan(plotted_.front()[static_cast<size_t>(r)]))
            surface = std::max(surface, plotted_.front()[static_cast<size_t>(r)]);
        if (file_->SnapshotJday(r) < 290) deep = std::max(deep, plotted_.back()[static_cast<size_t>(r)]);
    }
    QVERIFY(surface > 20);
    QVERIFY(deep < 9);
    PlotSeries(column, "Dissolved oxygen", "season_time_series_oxygen.png");

    // Mid-reservoir the interflow and the return current above it, near the surface of full pool.
    const int mid = (f.US(1) + f.DS(1)) / 2 - 2;
    std::vector<std::pair<int, int>> cells;
    for (double elevation : {122.0, 119.0, 116.0, 112.0}) cells.emplace_back(mid, LayerAt(f, mid, elevation));
    PlotSeries(cells, "Horizontal Velocity", "season_time_series_velocity.png");
}

void SeasonWindowsTest::ShowProfile(int segment, double day, const QString& parameter, const QString& picture) {
    frmProfiler w(*session_, 1, viewServices_);
    QVERIFY(w.Open());
    w.resize(1000, 760);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.ProfileShown());
    w.txtSegView->setText(QString::number(segment));
    QTest::keyClick(w.txtSegView, Qt::Key_Return);
    const int row = RowOf(w.lstParameter, parameter);
    QVERIFY2(row >= 0, qPrintable(parameter));
    // Opened, the window shows the first parameter under the axis title of the last one chosen: choose
    // another first, as a user who notices it would.
    w.lstParameter->setCurrentRow(row == 0 ? 1 : 0);
    w.lstParameter->setCurrentRow(row);
    const std::vector<float>& days = file_->SnapshotJdays();
    const auto at = std::min_element(days.begin(), days.end(), [day](float a, float b) {
        return std::fabs(a - day) < std::fabs(b - day);
    });
    w.chkDateTime->setChecked(true);
    w.chkUse->setChecked(true);
    w.TimeList->setCurrentRow(static_cast<int>(at - days.begin()));
    QVERIFY(w.ProfileShown());
    QCOMPARE(w.Profile().record, static_cast<int64_t>(at - days.begin()));
    QVERIFY(w.Profile().value.size() > 4);
    measuredShown_ = w.Drawn().measured.AnyDrawn();
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput(picture)));
    QVERIFY2(services_.messages.isEmpty(), qPrintable(services_.messages.join("\n")));
    w.mnuFiExit->trigger();
}

void SeasonWindowsTest::profilesAgainstTheMeasuredData() {
    QVERIFY(session_->Compare.loaded);
    const std::vector<MeasuredProfile>& stations = session_->Compare.profiles;
    QVERIFY(stations.size() > 2);
    // The forebay in late August: the model's thermocline close to the measured one, its hypolimnion
    // holding more oxygen than was measured.
    ShowProfile(stations[0].segment, 238, "Temperature", "season_profile_temperature.png");
    QVERIFY(measuredShown_);
    ShowProfile(stations[0].segment, 238, "Dissolved oxygen", "season_profile_oxygen.png");
    QVERIFY(measuredShown_);
    // Mid-reservoir in July: downstream in the interflow, upstream in the return current above it.
    ShowProfile(stations[1].segment, 199, "Horizontal Velocity", "season_profile_velocity.png");
}

QTEST_MAIN(SeasonWindowsTest)
#include "SeasonWindowsTest.moc"
