// The time-series, vertical-profile and calibration windows on the season (the tests' small plan), opened
// from its project as a user opens them, with a picture of each in test-output/ to be looked at as a
// modeller looks at them: at the dam the surface warming and the cold hypolimnion, the upper cells falling
// dry as the pool is drawn down, oxygen drawn down below the thermocline and the sag at turnover;
// mid-reservoir the interflow running downstream under a return current; the measured profiles set
// against the model on a day it misses, and the calibration statistics that single those days out. With
// QX_SEASON_FOLDER naming a folder that holds a season (the full one of `./run viewer`,
// build/example/season), the pictures are taken of that season instead; nothing is written into it.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PlotView.h"
#include "ScriptedServices.h"
#include "SeasonWindowSupport.h"
#include "SeasonFiles.h"
#include "SeasonPhysics.h"
#include "TempDir.h"
#include "TestFonts.h"
#include "ViewServices.h"
#include "ViewerSession.h"
#include "WindowTestSupport.h"
#include "frmCalib_Sum.h"
#include "frmHeadwaterChart.h"
#include "frmProfiler.h"
#include "frmTimeSeries.h"

namespace fs = std::filesystem;

namespace {

// Drags a floating key by its title band until its top-left corner lies at `to` of its chart, as a user
// moves a key off the curves it hides.
void DragKey(QWidget* key, QPoint to) {
    QWidget* chart = key->parentWidget();
    const QPoint grip(key->width() / 2, 3), from = key->mapToGlobal(grip),
                                            target = chart->mapToGlobal(to + grip);
    QMouseEvent press(QEvent::MouseButtonPress, grip, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &press);
    QMouseEvent move(QEvent::MouseMove, grip, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grip, target, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(key, &release);
}

// A view opened from its slot and shown at the size of the pictures.
template <class Window>
bool Shown(Window& w) {
    if (!w.Open()) return false;
    w.resize(1000, 760);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Where the profile window's key stands off the curves, as it opens before the user moves it: its box on
// the page crosses neither the model's profile, nor a measured one, nor the water surface, and the key's
// picture shows at that place of the chart. Empty when it does; else what it covers.
QString KeyCovers(const frmProfiler& w) {
    const VerticalProfile::Drawing& d = w.Drawn();
    const double x0 = d.keyLeft, x1 = d.keyLeft + d.key.width;
    const double y1 = d.pageHeight - d.keyTop, y0 = y1 - d.key.height;
    const auto inside = [&](VerticalProfile::Point p) {
        return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1;
    };
    // A line covered when a point along one of its pieces lies in the box (every hundredth of the piece).
    const auto covers = [&](const std::vector<VerticalProfile::Point>& line) {
        for (size_t i = 0; i < line.size(); ++i) {
            const VerticalProfile::Point a = line[i], b = i + 1 < line.size() ? line[i + 1] : a;
            for (int t = 0; t <= 100; ++t)
                if (inside({a.x + (b.x - a.x) * t / 100, a.y + (b.y - a.y) * t / 100})) return true;
        }
        return false;
    };
    const VerticalProfile::Frame& f = d.frame;
    QString why;
    if (covers(VerticalProfile::ModelPath(w.Profile(), d.axes, f))) why += "the model's profile; ";
    for (const VerticalProfile::MeasuredLine& line : d.measured.lines)
        if (covers(line.points)) why += "a measured profile; ";
    const double surface = VerticalProfile::SurfaceY(w.Profile(), d.axes, f);
    if (surface >= y0 && surface <= y1 && surface <= f.bottom + f.height) why += "the water surface; ";
    if (x0 < f.left || x1 > f.left + f.width || y0 < f.bottom || y1 > f.bottom + f.height)
        why += "the axes; ";
    const QPoint shown(qRound(d.keyLeft * w.picProf->Picture().DpiX()),
                       qRound(d.keyTop * w.picProf->Picture().DpiY()));
    if ((w.picKey->pos() - shown).manhattanLength() > 2) why += "(the key's picture stands elsewhere); ";
    return why;
}

// Whether each series of the time-series chart is drawn in its own line's colour: along its path, the
// middle of every line piece has a pixel of that colour within 2 pixels in the chart's picture (curves
// drawn later may cross it, so a third of the pieces is enough). Empty when so; else which series is not.
QString SeriesOutOfColour(const frmTimeSeries& w, const SeriesList& styles) {
    const TimeSeries::Drawing& d = w.Drawn();
    const QImage image = w.picTS->Picture().Image().convertToFormat(QImage::Format_RGB32);
    const double dpiX = w.picTS->Picture().DpiX(), dpiY = w.picTS->Picture().DpiY();
    QString wrong;
    for (size_t i = 0; i < w.Series().series.size(); ++i) {
        const uint32_t c = styles[i + 1].MainStyle.MainLine.LineColor;  // red in the low byte
        const QRgb colour = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                 static_cast<int>((c >> 16) & 0xFF));
        const std::vector<TimeSeries::PathPoint> path =
            TimeSeries::SeriesPath(w.Series().series[i], d.time, d.value, d.frame, w.Series().Normalised());
        int pieces = 0, found = 0;
        for (size_t n = 1; n < path.size(); ++n) {
            if (!path[n].draw) continue;
            ++pieces;
            const int x = qRound((path[n - 1].x + path[n].x) / 2 * dpiX);
            const int y = qRound((d.pageHeight - (path[n - 1].y + path[n].y) / 2) * dpiY);
            bool here = false;
            for (int dy = -2; dy <= 2 && !here; ++dy)
                for (int dx = -2; dx <= 2 && !here; ++dx)
                    here = image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour;
            found += here ? 1 : 0;
        }
        if (pieces == 0 || found * 3 < pieces)
            wrong +=
                QString("series %1 (colour %2): %3 of %4 pieces; ").arg(i + 1).arg(c).arg(found).arg(pieces);
    }
    return wrong;
}

// A day of mid-June, at the end of the spring flood: the river, colder than the lake's surface, runs into
// it a few metres down under a strong return current.
constexpr double kPlumeDay = 166;

}  // namespace

class SeasonWindowsTest : public QObject {
    Q_OBJECT
  public:
    // Before QTEST_MAIN builds the application object.
    static void initMain() { PinTestFonts(); }

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void timeSeriesAtTheDamAndMidReservoir();
    void profilesAgainstTheMeasuredData();
    void calibrationOfTheSeason();
    void profileKeysOpenOffTheCurves();

  private:
    // Plots one parameter of the picked cells through the year and leaves the picture.
    void PlotSeries(const std::vector<std::pair<int, int>>& cells, const QString& parameter,
                    const QString& picture);
    // Shows the profile of a segment at a day and leaves the picture.
    void ShowProfile(int segment, double day, const QString& parameter, const QString& picture);

    std::unique_ptr<TempDir> dir_;
    fs::path season_;
    std::unique_ptr<ViewerSession> session_;
    ScriptedServices services_;
    ViewServices viewServices_;
    std::shared_ptr<const LinkageFile> file_;
    std::vector<std::vector<float>> plotted_;  // the values of the last plot's series
    bool measuredShown_ = false;               // the last profile drew measured data
    VerticalProfile::Profile profile_;         // the last profile shown
};

void SeasonWindowsTest::initTestCase() {
    QVERIFY(TestFontsPinned());
    dir_ = std::make_unique<TempDir>("qx_season_windows");
    fs::path season;
    const Outcome made = SeasonToOpen(dir_->Path(), season);
    QVERIFY2(made, made.Message().c_str());
    session_ = std::make_unique<ViewerSession>(dir_->Path() / "config" / "QX_NVL.ini");
    std::vector<Notice> notices;
    session_->Start({}, {}, dir_->Folder(), notices);
    const ProjectOutcome opened = session_->OpenProject((season / Season::kProjectName).string(), {});
    QVERIFY2(opened.outcome, opened.outcome.Message().c_str());
    QVERIFY(opened.notices.empty());
    // What the windows write (the comparison files, exports) goes to the test's own folder, never into
    // the season's, which may be the one `./run viewer` shows.
    session_->ProjectFolder = dir_->Path().string() + "/";
    season_ = season;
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
    // Each series in its own line's colour, and no two of them alike.
    const SeriesList& styles = session_->Chart.SeriesChart.Series;
    for (size_t a = 1; a <= cells.size(); ++a)
        for (size_t b = a + 1; b <= cells.size(); ++b)
            QVERIFY2(styles[a].MainStyle.MainLine.LineColor != styles[b].MainStyle.MainLine.LineColor,
                     qPrintable(QString("series %1 and %2 alike").arg(a).arg(b)));
    const QString outOfColour = SeriesOutOfColour(w, styles);
    QVERIFY2(outOfColour.isEmpty(), qPrintable(outOfColour));
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput(picture)));
    QVERIFY2(services_.messages.isEmpty(), qPrintable(services_.messages.join("\n")));
    w.reject();
}

void SeasonWindowsTest::timeSeriesAtTheDamAndMidReservoir() {
    const LinkageFile& f = *file_;
    const int dam = f.DS(1);
    std::vector<std::pair<int, int>> column;
    for (double elevation : {119.0, 114.0, 108.0, 100.0, 90.0})
        column.emplace_back(dam, LayerAt(f, dam, elevation));
    PlotSeries(column, "Temperature", "season_time_series_temperature.png");
    // The top cell dries as the pool falls: gaps in its series, while the deepest cell runs the year.
    const auto gaps = [](const std::vector<float>& v) {
        return std::count_if(v.begin(), v.end(), [](float x) { return std::isnan(x); });
    };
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
    // The velocity reverses: on some day one cell runs upstream while another runs downstream.
    bool reversed = false;
    for (size_t r = 0; r < plotted_.front().size(); ++r) {
        float low = 0, high = 0;
        for (const std::vector<float>& v : plotted_)
            if (!std::isnan(v[r])) {
                low = std::min(low, v[r]);
                high = std::max(high, v[r]);
            }
        reversed = reversed || (low < -0.01f && high > 0.02f);
    }
    QVERIFY(reversed);
}

void SeasonWindowsTest::ShowProfile(int segment, double day, const QString& parameter,
                                    const QString& picture) {
    frmProfiler w(*session_, 1, viewServices_);
    QVERIFY(Shown(w));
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
    profile_ = w.Profile();
    const QString covered = KeyCovers(w);
    QVERIFY2(covered.isEmpty(), qPrintable("the key opens over " + covered));
    // Moved by its title band, the key stays where it is put.
    const QPoint corner(w.picProf->width() - w.picKey->width() - 20,
                        w.picProf->height() - w.picKey->height() - 70);
    DragKey(w.picKey, corner);
    QCOMPARE(w.picKey->pos(), corner);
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
    const std::vector<float>& t = profile_.value;
    const std::vector<float>& z = profile_.elevation;
    QVERIFY(t.front() > 20 && t.back() < 10);
    float steepest = 0;  // degrees per metre
    for (size_t n = 1; n < t.size(); ++n)
        steepest = std::max(steepest, (t[n - 1] - t[n]) / (z[n - 1] - z[n]));
    QVERIFY2(steepest > 1, qPrintable(QString::number(steepest)));
    ShowProfile(stations[0].segment, 238, "Dissolved oxygen", "season_profile_oxygen.png");
    QVERIFY(measuredShown_);
    QVERIFY(profile_.value.front() > 7 && profile_.value.back() < 1);
    // Mid-reservoir at the end of the spring flood: downstream in the interflow, upstream in the return
    // current above it.
    ShowProfile(stations[1].segment, kPlumeDay, "Horizontal Velocity", "season_profile_velocity.png");
    const std::vector<float>& u = profile_.value;
    const auto fastest = std::max_element(u.begin(), u.end()), back = std::min_element(u.begin(), u.end());
    QVERIFY(*fastest > 0.01f);
    QVERIFY(*back < -0.25f * *fastest);
    QVERIFY(back < fastest);  // above it: the values run from the top
}

// The calibration summary pairs each measured profile with the record of its day, and its statistics
// tell the dates the model misses from those it matches: the June temperatures at every station, the
// oxygen of the forebay in August and of every station in December. A page of panels and the water
// levels against the model's are left as pictures.
void SeasonWindowsTest::calibrationOfTheSeason() {
    frmCalib_Sum w(*session_, 1, viewServices_);
    QVERIFY(Shown(w));
    w.AskYesNo = [](const QString&) { return true; };
    const CompareData& data = session_->Compare;
    QCOMPARE(data.profiles.size(), std::size(Season::kProfileDays) * std::size(Season::kStations));
    // Each parameter plotted alone: the profiles of the dates it misses, by the day of measurement and
    // the station (0 the forebay).
    const auto check = [&](const QString& parameter, auto missed) {
        const int row = RowOf(w.lstParameters, parameter);
        QVERIFY2(row >= 0, qPrintable(parameter));
        w.lstParameters->clearSelection();
        w.lstParameters->item(row)->setSelected(true);
        QVERIFY(w.Compute());
        const Calibration::Summary& s = w.Result();
        // The error of each profile's entry (one parameter selected: one entry a profile at most).
        std::vector<float> errors(data.profiles.size(), Calibration::kNoError);
        for (size_t k = 0; k < s.plotList.size(); ++k) errors[static_cast<size_t>(s.plotList[k])] = s.plotError[k];
        for (size_t n = 0; n < data.profiles.size(); ++n) {
            const MeasuredProfile& p = data.profiles[n];
            const double day = std::floor(p.date - data.baseDate);
            const size_t station = n % std::size(Season::kStations);
            const float error = errors[n];
            const QString where =
                QString("%1, day %2, station %3: %4").arg(parameter).arg(day).arg(station).arg(error);
            QVERIFY2(missed(day, station) ? error > 1.0f : error < 0.8f, qPrintable(where));
        }
        QVERIFY(s.pages > 0);
    };
    check("Dissolved oxygen",
          [](double day, size_t station) { return day == 337 || (day == 238 && station == 0); });
    if (QTest::currentTestFailed()) return;
    QVERIFY(fs::exists(dir_->Path() / Calibration::kComparisonFileName));
    QVERIFY(!fs::exists(season_ / Calibration::kComparisonFileName));
    check("Temperature", [](double day, size_t) { return day == 157; });
    if (QTest::currentTestFailed()) return;
    w.ShowPlots();
    QVERIFY(w.PagesShown());
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput("season_calibration_page.png")));
    bool charted = false;
    WhenShown<frmHeadwaterChart>([&](frmHeadwaterChart& c) {
        charted = true;
        QTest::qWait(30);
        QVERIFY(c.grab().save(TestOutput("season_calibration_headwater.png")));
        c.accept();
    });
    QVERIFY(w.CompareElevations());
    QVERIFY(charted);
    QVERIFY2(services_.messages.isEmpty(), qPrintable(services_.messages.join("\n")));
    w.reject();
}

// Through the year at the three stations, the profiles of temperature, oxygen and velocity: the key
// finds a place off the curves (a stratified lake has its warm water on the right at the top, a mixed
// one a straight line from top to bottom, the velocity swings across).
void SeasonWindowsTest::profileKeysOpenOffTheCurves() {
    frmProfiler w(*session_, 1, viewServices_);
    QVERIFY(Shown(w));
    QTRY_VERIFY(w.ProfileShown());
    w.chkDateTime->setChecked(true);
    w.chkUse->setChecked(true);
    const std::vector<float>& days = file_->SnapshotJdays();
    int measured = 0;
    // The first measured date holds a profile of each station, in their order.
    for (size_t n = 0; n < std::size(Season::kStations); ++n) {
        const int segment = session_->Compare.profiles[n].segment;
        w.txtSegView->setText(QString::number(segment));
        QTest::keyClick(w.txtSegView, Qt::Key_Return);
        for (const char* parameter : {"Temperature", "Dissolved oxygen", "Horizontal Velocity"}) {
            w.lstParameter->setCurrentRow(RowOf(w.lstParameter, parameter));
            for (size_t r = 0; r < days.size(); r += std::max<size_t>(1, days.size() / 24)) {
                w.TimeList->setCurrentRow(static_cast<int>(r));
                QVERIFY(w.ProfileShown());
                measured += w.Drawn().measured.AnyDrawn() ? 1 : 0;
                const QString covered = KeyCovers(w);
                QVERIFY2(covered.isEmpty(),
                         qPrintable(QString("%1 at segment %2 on day %3: the key covers %4")
                                        .arg(parameter)
                                        .arg(segment)
                                        .arg(days[r])
                                        .arg(covered)));
            }
        }
    }
    QVERIFY(measured > 0);  // the tall key of the measured data was placed too
    w.mnuFiExit->trigger();
}

QTEST_MAIN(SeasonWindowsTest)
#include "SeasonWindowsTest.moc"
