// The viewer's tour on the season: its project opened from the command line, then every view reached
// from the main window's buttons as a newcomer reaches them, each opening on the season without a
// message and drawing what it is for. A picture of each is left in test-output/ (tour_*.png), and a
// small copy for the user's guide (GuidePicture.h).
// QX_SEASON_FOLDER takes the pictures of a season written before (the full one of `./run viewer`);
// nothing is written into it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "GuidePicture.h"
#include "SeasonFiles.h"
#include "SeasonWindowSupport.h"
#include "TempDir.h"
#include "TestFonts.h"
#include "WindowTestSupport.h"
#include "frmAnimate.h"
#include "frmBathView.h"
#include "frmCalib_Sum.h"
#include "frmContour_Control.h"
#include "frmLongProfile.h"
#include "frmProfiler.h"
#include "frmTimeSeries.h"

namespace fs = std::filesystem;

namespace {

// The record of the file nearest a day.
int RecordNear(const LinkageFile& file, double day) {
    const std::vector<float>& days = file.SnapshotJdays();
    const auto at = std::min_element(days.begin(), days.end(), [day](float a, float b) {
        return std::fabs(a - day) < std::fabs(b - day);
    });
    return static_cast<int>(at - days.begin());
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Late August: the reservoir stratified, its hypolimnion short of oxygen, the pool drawn down.
constexpr double kSummerDay = 238;

}  // namespace

class SeasonTourTest : public QObject {
    Q_OBJECT
  public:
    // Before QTEST_MAIN builds the application object.
    static void initMain() { PinTestFonts(); }

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void theMainWindowHoldsTheSeason();
    void timeSeries();
    void verticalProfile();
    void longitudinalProfileVectors();
    void longitudinalProfileContours();
    void calibrationStatistics();
    void gridAndPlanView();
    void animation();

  private:
    // Opens a view by its button of the main window and runs `body` on it once shown at the pictures'
    // size; then no message may have been shown.
    template <class Window>
    void Visit(Pictures::Button button, const std::function<void(Window&)>& body);
    // Leaves the window's picture in test-output/ and in the guide's folder, and holds the guide's
    // committed one to it (but for the `varying` widgets, which show the test's temporary folder).
    void Keep(QWidget& window, const QString& name, const std::vector<const QWidget*>& varying = {});
    // Selects the parameters of slot 1's list by their names.
    void SelectParameters(std::initializer_list<const char*> names);
    // No message was shown, and every question was the page-orientation one.
    void NothingToldButOrientation();

    std::unique_ptr<TempDir> dir_;
    fs::path season_;
    std::unique_ptr<Viewer> v_;
    std::shared_ptr<const LinkageFile> file_;
};

void SeasonTourTest::initTestCase() {
    QVERIFY(TestFontsPinned());
    dir_ = std::make_unique<TempDir>("qx_season_tour");
    const Outcome made = SeasonToOpen(dir_->Path(), season_);
    QVERIFY2(made, made.Message().c_str());
    v_ = std::make_unique<Viewer>(QString::fromStdString((season_ / Season::kProjectName).string()));
    v_->window.resize(900, 640);
    QVERIFY(QTest::qWaitForWindowExposed(&v_->window));
    QVERIFY2(v_->prompts.Take().isEmpty(), "the season's project opens without a word");
    file_ = v_->session.Slots.File(1);
    QVERIFY(file_ && v_->session.Slots.File(2));
    QVERIFY(v_->session.Compare.loaded);
    // What the views write (the calibration's comparison files) goes to the test's own folder.
    v_->session.ProjectFolder = dir_->Path().string() + "/";
    // Landscape pages, so that the long profile asks nothing.
    v_->session.Page.PageOrientation = 2;
    v_->session.Page.PageWidth = 11, v_->session.Page.PageHeight = 8.5;
}

void SeasonTourTest::cleanupTestCase() {
    file_.reset();
    v_.reset();
    dir_.reset();
}

template <class Window>
void SeasonTourTest::Visit(Pictures::Button button, const std::function<void(Window&)>& body) {
    bool ran = false;
    WhenShown<Window>([&](Window& w) {
        ran = true;
        w.resize(1000, 700);
        body(w);
    });
    v_->window.pictureButtons[button]->click();
    QVERIFY(ran);
    NothingToldButOrientation();
}

void SeasonTourTest::Keep(QWidget& window, const QString& name, const std::vector<const QWidget*>& varying) {
    // The guide shows the small season: a full one of QX_SEASON_FOLDER draws other pictures.
    const QString kept = KeepGuidePicture(window, name, varying, std::getenv("QX_SEASON_FOLDER") == nullptr);
    QVERIFY(window.grab().save(TestOutput("tour_" + name + ".png")));
    QVERIFY2(kept.isEmpty(), qPrintable(kept));
}

void SeasonTourTest::SelectParameters(std::initializer_list<const char*> names) {
    QListWidget* list = v_->window.slotControls[1].lstParameter;
    list->clearSelection();
    for (const char* name : names) {
        const int row = RowOf(list, name);
        QVERIFY2(row >= 0, name);
        list->item(row)->setSelected(true);
    }
}

void SeasonTourTest::NothingToldButOrientation() {
    QVERIFY2(v_->services.messages.isEmpty(), qPrintable(v_->services.messages.join("\n")));
    v_->services.messages.clear();
    const QStringList asked = v_->prompts.Take();
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join("\n")));
}

void SeasonTourTest::theMainWindowHoldsTheSeason() {
    for (const int s : {1, 2})
        QVERIFY(v_->window.slotControls[static_cast<size_t>(s)].tbxInfile->text().endsWith(".qxl"));
    QVERIFY(RowOf(v_->window.slotControls[1].lstParameter, "Temperature") >= 0);
    for (QToolButton* button : v_->window.pictureButtons) QVERIFY(button->isEnabled());
    SelectParameters({"Temperature"});
    Keep(v_->window, "viewer_main", {v_->window.slotControls[1].tbxInfile});
}

// Five cells of the column at the dam, their temperature through the year: the surface warming and
// falling dry, the hypolimnion cold until turnover.
void SeasonTourTest::timeSeries() {
    TimeSeries::PickList& picks = v_->session.Slot[1].TimeSeriesPicks;
    picks.Clear();
    const int dam = file_->DS(1);
    for (const double elevation : {119.0, 114.0, 108.0, 100.0, 90.0})
        picks.ToggleCell(dam, LayerAt(*file_, dam, elevation), 1);
    Visit<frmTimeSeries>(Pictures::kTimeSeries, [&](frmTimeSeries& w) {
        QTRY_VERIFY(w.Grid().drawn);
        QVERIFY(w.cmdOK0->isEnabled());
        QTest::mouseClick(w.cmdOK0, Qt::LeftButton);
        const int row = RowOf(w.lstParam[1], "Temperature");
        QVERIFY(row >= 0);
        w.lstParam[1]->setCurrentRow(row);
        QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
        QVERIFY(w.ChartShown());
        QCOMPARE(w.Series().series.size(), size_t{5});
        Keep(w, "time_series");
    });
}

// The forebay's temperature in late August against the profile measured that day.
void SeasonTourTest::verticalProfile() {
    Visit<frmProfiler>(Pictures::kProfiles, [&](frmProfiler& w) {
        QTRY_VERIFY(w.ProfileShown());
        w.txtSegView->setText(QString::number(v_->session.Compare.profiles[0].segment));
        QTest::keyClick(w.txtSegView, Qt::Key_Return);
        const int row = RowOf(w.lstParameter, "Temperature");
        QVERIFY(row >= 0);
        w.lstParameter->setCurrentRow(row == 0 ? 1 : 0);
        w.lstParameter->setCurrentRow(row);
        w.chkDateTime->setChecked(true);
        w.chkUse->setChecked(true);
        w.TimeList->setCurrentRow(RecordNear(*file_, kSummerDay));
        QVERIFY(w.ProfileShown());
        QVERIFY(w.Drawn().measured.AnyDrawn());
        Keep(w, "profile");
    });
}

// Mid-June, the river running into the lake as an interflow under a return current: the arrows' length
// carries the speed, an inch for 5 cm/s (as "Vectors" of "Format" sets it), under the water surface.
void SeasonTourTest::longitudinalProfileVectors() {
    v_->session.Options.Vector.VectorScaling = 1;
    v_->session.Options.Vector.ShowWaterSurf = true;
    v_->session.Settings.ScaleAuto = false;
    v_->session.Options.Vector.VectorScale = 0.05f;
    Visit<frmLongProfile>(Pictures::kVectors, [&](frmLongProfile& w) {
        QTRY_VERIFY(w.PlotShown());
        QCOMPARE(w.ViewMode(), LongProfile::Mode::Vectors);
        w.cmbTimeList->setCurrentIndex(RecordNear(*file_, 166));
        QTRY_VERIFY(w.PlotShown());
        QVERIFY(!w.Drawn().contoured);
        QCOMPARE(w.Drawn().reference, 0.05f);
        Keep(w, "long_profile_vectors");
    });
}

// Late August's temperature along the reservoir, in the levels Contour Control derives.
void SeasonTourTest::longitudinalProfileContours() {
    SelectParameters({"Temperature"});
    bool ran = false;
    WhenShown<frmContour_Control>([&](frmContour_Control& d) {
        d.cmdOK->click();
        WhenShown<frmLongProfile>([&](frmLongProfile& w) {
            ran = true;
            w.resize(1000, 700);
            QTRY_VERIFY(w.PlotShown());
            w.cmbTimeList->setCurrentIndex(RecordNear(*file_, kSummerDay));
            QTRY_VERIFY(w.PlotShown());
            QVERIFY(w.Drawn().contoured);
            Keep(w, "long_profile_contours");
        });
    });
    v_->window.pictureButtons[Pictures::kContours]->click();
    QVERIFY(ran);
    NothingToldButOrientation();
}

// The temperature statistics of every measured profile, and a page of them against the model.
void SeasonTourTest::calibrationStatistics() {
    Visit<frmCalib_Sum>(Pictures::kCalibStats, [&](frmCalib_Sum& w) {
        w.AskYesNo = [](const QString&) { return true; };
        const int row = RowOf(w.lstParameters, "Temperature");
        QVERIFY(row >= 0);
        w.lstParameters->clearSelection();
        w.lstParameters->item(row)->setSelected(true);
        const Outcome computed = w.Compute();
        QVERIFY2(computed, computed.Message().c_str());
        QVERIFY(w.Result().pages > 0);
        w.ShowPlots();
        QVERIFY(w.PagesShown());
        Keep(w, "calibration");
    });
    QVERIFY(!fs::exists(season_ / Calibration::kComparisonFileName) || std::getenv("QX_SEASON_FOLDER"));
}

// "Grid": the plan of the four branches in the map layout ("Normal View", every segment on its own
// bearing) coloured by cell type ("Show Colors"), as "Plan View" of "Options" sets them; "Plan View":
// the surface temperature in late August in the same layout.
void SeasonTourTest::gridAndPlanView() {
    v_->session.Settings.PVOption = 0;
    v_->session.Settings.bColorCells = true;
    Visit<frmBathView>(Pictures::kGrid, [&](frmBathView& w) {
        QTRY_VERIFY(w.PlanCellsDrawn() > 0);
        // The layer box has the focus, and its cursor would have blinked off by now: the picture is the
        // same whenever it is taken.
        QTest::qWait(600);
        Keep(w, "grid");
    });
    Visit<frmBathView>(Pictures::kPlanView, [&](frmBathView& w) {
        QTRY_VERIFY(w.PlanCellsDrawn() > 0);
        const int parameter = w.cmbParameter->findText("Temperature");
        QVERIFY(parameter >= 0);
        Choose(w.cmbParameter, parameter);
        Choose(w.cmbTimeList, RecordNear(*file_, kSummerDay));
        w.optLayer[2]->click();
        QVERIFY(!w.Model().Values().range.empty);
        Keep(w, "plan_view");
    });
}

// Temperature and oxygen of the reservoir's main body side by side, paused in late August.
void SeasonTourTest::animation() {
    SelectParameters({"Temperature", "Dissolved oxygen"});
    Visit<frmAnimate>(Pictures::kAnimate, [&](frmAnimate& w) {
        w.Pause();
        w.AskText = [](const QString&, const QString&) {
            return std::optional<QString>(QString::number(kSummerDay));
        };
        w.GoToDate();
        QVERIFY(!w.TimerActive());
        int shown = 0;
        for (AnimationPanel* p : w.picAnimate) shown += p->isVisible() ? 1 : 0;
        QCOMPARE(shown, 2);
        Keep(w, "animation");
        w.Exit();
    });
}

QTEST_MAIN(SeasonTourTest)
#include "SeasonTourTest.moc"
