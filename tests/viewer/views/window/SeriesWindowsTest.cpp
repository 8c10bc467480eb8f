// The time-series and vertical-profile windows under the offscreen platform: opened from the main
// window on the sample file as a user opens them, picking, plotting, each menu command and closing,
// with a picture of each window in test-output/; then on a file of the tests' own: the ten-pick
// limit, a new branch, reopening, two slots each on a branch of its own, a file cut short under an open
// window, the axis and series format dialogs of both windows, exports and a print that fail, a record
// whose day is past its listing, and a file of no records.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "ImageCodecs.h"
#include "PlotView.h"
#include "PrinterPage.h"
#include "ScriptedPrompts.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "ViewsFixture.h"
#include "WindowTestSupport.h"
#include "frmAxisOptions.h"
#include "frmExportGraphicsFilename.h"
#include "frmLineFormat.h"
#include "frmLongProfile.h"
#include "frmProfiler.h"
#include "frmQX_ExportBitmap.h"
#include "frmTimeSeries.h"
#include "frmTitles_Options.h"
#include "frmZE_Vuzo.h"

namespace fs = std::filesystem;

namespace {

const QString kSample = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

// Answers the next axis dialog: its caption into `caption`, then `edit` (none: Cancel).
void AnswerAxis(QString& caption, std::function<void(frmAxisOptions&)> edit = {}) {
    WhenShown<frmAxisOptions>([&caption, edit](frmAxisOptions& d) {
        caption = d.windowTitle();
        if (!edit) {
            d.cmdCancelButton->click();
            return;
        }
        edit(d);
        d.cmdOKButton->click();
    });
}

// An axis of its own range in the dialog: automatic scaling off, maximum and minimum typed.
std::function<void(frmAxisOptions&)> OwnRange(const QString& max, const QString& min, bool grid = false) {
    return [=](frmAxisOptions& d) {
        if (d.Check3D1->isChecked()) d.Check3D1->click();
        d.txtScaling[0]->setText(max);
        d.txtScaling[1]->setText(min);
        d.chkShowGrid->setChecked(grid);
    };
}

// The middle of cell (segment, layer >= 2) on the window's grid, in the grid picture's pixels.
QPoint CellPixel(const frmTimeSeries& w, const LinkageFile& file, int segment, int layer) {
    const TimeSeries::GridDrawing& g = w.Grid();
    for (const CellPicking::Column& c : g.columns) {
        if (c.segment != segment) continue;
        const double x = c.end - file.DLX(segment) / 2;
        const double y =
            (c.bottom[static_cast<size_t>(layer - 1)] + c.bottom[static_cast<size_t>(layer - 2)]) / 2;
        const CellPicking::Placement& p = g.placement;
        return w.picGrid->ToPixels({(x - p.distanceMin) / p.distancePerInch + p.left,
                                    (y - p.elevationMin) / p.elevationPerInch + p.bottom});
    }
    return {};
}

// Cells of the branch that exist, from the downstream end, layers from the top (layer 2 on).
std::vector<std::pair<int, int>> Cells(const LinkageFile& file, int branch) {
    std::vector<std::pair<int, int>> cells;
    for (int s = file.DS(branch); s >= file.US(branch); --s)
        for (int k = 2; k <= file.KMX(); ++k)
            if (file.HasCell(k, s)) cells.emplace_back(s, k);
    return cells;
}

// Opens and shows the window, picks the first cell of branch 1 and opens the option panel.
bool ShowWithFirstCell(frmTimeSeries& w, const LinkageFile& file) {
    if (!w.Open()) return false;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !QTest::qWaitFor([&w] { return w.Grid().drawn; })) return false;
    const std::pair<int, int> cell = Cells(file, 1).front();
    QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, CellPixel(w, file, cell.first, cell.second));
    QTest::mouseClick(w.cmdOK0, Qt::LeftButton);
    return w.pages->currentWidget() == w.picBlank;
}

// The series holds every record of its cell and item as `content` wrote it; the inactive-cell value is a
// gap.
bool ReadsTheFile(const TimeSeries::Series& s, const LinkageContent& content) {
    const int i = s.pick.segment, k = s.pick.layer;
    if (s.IsOutlet() || s.value.size() != static_cast<size_t>(content.records)) return false;
    for (size_t r = 0; r < s.value.size(); ++r) {
        const float want = content.cellFlag[content.Cell(k, i)] != 0
                               ? content.value(s.item.position, i, k, static_cast<int64_t>(r))
                               : -9999.0f;
        if (want == -9999.0f ? !std::isnan(s.value[r]) : s.value[r] != want) return false;
    }
    return true;
}

// Opens and shows the window with its first profile drawn.
bool ShowProfile(frmProfiler& w) {
    if (!w.Open()) return false;
    w.show();
    return QTest::qWaitForWindowExposed(&w) && w.ProfileShown();
}

}  // namespace

class SeriesWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void timeSeriesFromTheMainWindow();
    void profilesFromTheMainWindow();
    void picksOfASlotAndItsBranch();
    void aFileCutShortUnderAnOpenWindow();
    void timeSeriesAxesAndSeriesFormats();
    void profileAxes();
    void failedExportsLeaveNothing();
    void aFailedPrintLeavesNothing();
    void aTimingMismatchStopsOnlyTheRead();
    void profileSegmentsTypedAtTheBranchEnds();
    void profileScalesAndEscape();
    void timeSeriesEscapeCoordinatesAndPrintToFile();
    void aFileOfNoRecordsIsToldAtTheOpening();
};

void SeriesWindowsTest::timeSeriesFromTheMainWindow() {
    Viewer v(kSample);
    QToolButton* button = v.window.pictureButtons[Pictures::kTimeSeries];
    QVERIFY(button->isEnabled());
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    QVERIFY(file);
    const std::vector<std::pair<int, int>> cells = Cells(*file, 1);
    QVERIFY(cells.size() > 8);
    bool ran = false;
    WhenShown<frmTimeSeries>([&](frmTimeSeries& w) {
        ran = true;
        QTRY_VERIFY(w.Grid().drawn);
        QCOMPARE(w.windowTitle(), "QX Time Series - " + kSample);
        QVERIFY(!w.cmdOK0->isEnabled());
        // Two cells and the outlet.
        const std::pair<int, int> a = cells[1], b = cells[8];
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, CellPixel(w, *file, a.first, a.second));
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, CellPixel(w, *file, b.first, b.second));
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, w.picGrid->ToPixels({0.15, 0.175}));
        const TimeSeries::PickList& picks = v.session.Slot[1].TimeSeriesPicks;
        QCOMPARE(picks.Count(), 3);
        QCOMPARE(picks.Entries()[0], (TimeSeries::Pick{a.first, a.second, 1}));
        QCOMPARE(picks.Entries()[1], (TimeSeries::Pick{b.first, b.second, 1}));
        QVERIFY(picks.HasOutlet());
        QVERIFY(w.cmdOK0->isEnabled());
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("time_series_cells.png")));

        QTest::mouseClick(w.cmdOK0, Qt::LeftButton);
        QCOMPARE(w.pages->currentWidget(), w.picBlank);
        QCOMPARE(w.lstCells->item(2)->text(), QString("** Outlet **"));
        QCOMPARE(w.lstParam[1]->item(0)->text(), QString("Temperature"));  // the outlet among cells
        QVERIFY(!w.menuBar->actions().front()->isVisible());
        QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
        QVERIFY(w.ChartShown());
        QCOMPARE(w.Series().series.size(), size_t{3});
        QCOMPARE(w.Drawn().legend.names.back(), std::string("** Outlet **"));
        QVERIFY(w.picKey->isVisible());
        QVERIFY(w.mnuPrint->isEnabled());
        QCOMPARE(v.session.Options.TimeSeriesY.Title.Caption, std::string("Temperature"));
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("time_series_window.png")));

        // Print, copy, the three exports.
        QVERIFY(w.Print());
        QVERIFY(fs::file_size(v.dir.Path() / "printed.pdf") > 1000);
        w.mnuCopy->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), w.picTS->Picture().Image().size());
        const QString emf = v.File("TS_chart.emf");
        QString proposed;
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            proposed = d.txtFile->text();
            d.txtFile->setText(emf);
            d.cmdOKButton->click();
        });
        w.mnuExportMetafile->trigger();
        QVERIFY(proposed.endsWith("/TS_sample.EMF"));
        QVERIFY(fs::file_size(emf.toStdString()) > 1000);
        // The bitmap through "Graphic as Bitmap": the last name proposed as ".png", 9 x 6.5 in at the
        // resolution chosen there.
        QString proposedBitmap;
        AnswerBitmapExport(v.File("TS_chart.png"), "150", &proposedBitmap);
        w.mnuExportBitmap->trigger();
        QCOMPARE(proposedBitmap, v.File("TS_chart.png"));
        const QImage bitmap(v.File("TS_chart.png"));
        QCOMPARE(bitmap.size(), QSize(1350, 975));
        QCOMPARE(bitmap.dotsPerMeterX(), Imaging::DotsPerMeter(150));
        QVERIFY(bitmap.save(TestOutput("time_series_export.png")));
        // The series export offers the last data file written, here the calibration's comparison file.
        v.session.Chart.LastDataFileName = v.File("QX_Comparison.dat").toStdString();
        v.services.paths.push_back(v.File("series.dat"));
        w.mnuExportSeries->trigger();
        QVERIFY2(v.services.dialogs.last().startsWith("save: Export Data File @ " +
                                                      v.File("QX_Comparison.dat") + " |"),
                 qPrintable(v.services.dialogs.last()));
        QCOMPARE(v.session.Chart.LastDataFileName, v.File("series.dat").toStdString());
        const std::string text = ReadText(v.dir.Path() / "series.dat");
        QVERIFY(text.find("** Outlet **") != std::string::npos);
        QCOMPARE(QString::fromStdString(text.substr(0, text.find('\t'))).trimmed(),
                 QString::number(file->SnapshotCount()));

        // Format: grid lines, coordinates, the series panel, headings.
        w.mnuGrid->trigger();
        QVERIFY(v.session.Options.TimeSeriesX.ShowGrid && v.session.Options.TimeSeriesY.ShowGrid);
        w.mnuCoord->trigger();
        QVERIFY(w.picCoord->isVisible());
        const TimeSeries::Frame& frame = w.Drawn().frame;
        const QPointF at = w.picTS->ToPixels({frame.left, frame.bottom});
        QMouseEvent move(QEvent::MouseMove, at, w.picTS->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.picTS, &move);
        // The plot's lower-left corner: the axes' minima, to a pixel.
        const auto shown = [](const QLabel* l) { return QString(l->text()).remove(',').toDouble(); };
        const TimeSeries::Range& time = w.Drawn().time;
        const TimeSeries::Range& value = w.Drawn().value;
        QVERIFY(std::fabs(shown(w.lblX) - time.min) <= time.PerInch(frame.width) / 48 + 0.01);
        QVERIFY(std::fabs(shown(w.lblY) - value.min) <= value.PerInch(frame.height) / 48 + 0.01);
        w.mnuSeries->trigger();
        QCOMPARE(w.pages->currentWidget(), w.picSeries->parentWidget());
        QCOMPARE(w.lblSeries[0]->text(), QString("  Seg: %1   Lay: %2").arg(a.first).arg(a.second));
        QVERIFY(w.fSeries[2]->isEnabled() && !w.fSeries[3]->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);  // as the panel's OK
        QCOMPARE(w.pages->currentWidget(), static_cast<QWidget*>(w.picTS));
        QVERIFY(w.isVisible());
        WhenShown<frmTitles_Options>([](frmTitles_Options& d) {
            d.txtHeading[0]->setText("Reservoir, spring run");
            d.cmdOKButton->click();
        });
        w.mnuTitles->trigger();
        QCOMPARE(v.session.Chart.Headings[1][0].Caption, std::string("Reservoir, spring run"));
        QVERIFY(w.mnuXAxis->isEnabled() && w.mnuYAxis->isEnabled());
        w.mnuHelp->trigger();  // nothing to see
        QCOMPARE(QApplication::activeModalWidget(), &w);
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("time_series_window_grid.png")));

        // New Plot: the grid with the picks, and the chart commands off.
        w.mnuNew->trigger();
        QCOMPARE(w.pages->currentIndex(), 0);
        QVERIFY(w.cmdOK0->isEnabled() && !w.mnuPrint->isEnabled());
        w.mnuExit->trigger();
    });
    button->click();
    QVERIFY(ran);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(v.session.Slot[1].TimeSeriesPicks.Count(), 3);  // kept for the slot
    QVERIFY(button->isEnabled());

    // Again from the "&View" menu, on the picks kept.
    QAction* item = ViewItem(v.window, "&Time Series");
    QVERIFY(item && item->isEnabled());
    bool again = false;
    WhenShown<frmTimeSeries>([&](frmTimeSeries& w) {
        again = true;
        QCOMPARE(w.windowTitle(), "QX Time Series - " + kSample);
        QTRY_VERIFY(w.Grid().drawn);
        QVERIFY(w.cmdOK0->isEnabled());
        w.mnuExit->trigger();
    });
    item->trigger();
    QVERIFY(again);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(item->isEnabled() && button->isEnabled());
    QVERIFY(v.prompts.Take().isEmpty());
    QVERIFY2(v.services.messages.isEmpty(), qPrintable(v.services.messages.join("\n")));
}

void SeriesWindowsTest::profilesFromTheMainWindow() {
    Viewer v(kSample);
    QToolButton* button = v.window.pictureButtons[Pictures::kProfiles];
    QVERIFY(button->isEnabled());
    const std::shared_ptr<const LinkageFile> file = v.session.Slots.File(1);
    bool ran = false;
    WhenShown<frmProfiler>([&](frmProfiler& w) {
        ran = true;
        QTRY_VERIFY(w.ProfileShown());
        QCOMPARE(w.windowTitle(), "QX Profiler - " + kSample);
        QCOMPARE(w.lstBranches->count(), file->NBR());
        QCOMPARE(w.txtSegView->text(), QString::number(file->DS(1)));  // the downstream segment
        QCOMPARE(w.lstParameter->item(2)->text(), QString("Temperature"));
        w.lstParameter->setCurrentRow(2);
        QCOMPARE(w.ParamIndex(), 2);
        QCOMPARE(v.session.Options.ProfileX.Title.Caption, std::string("Temperature"));
        w.TimeList->setCurrentRow(10);
        QVERIFY(w.ProfileShown());
        QCOMPARE(w.Profile().record, int64_t{10});
        QVERIFY(w.Profile().value.size() > 2);
        QVERIFY(w.picKey->isVisible());
        QVERIFY(w.mnuFiCopy->isEnabled());
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("profile_window.png")));

        // A segment typed outside the branch is refused; one of another branch chosen from the lists.
        w.txtSegView->setText("99");
        QTest::keyClick(w.txtSegView, Qt::Key_Return);
        QCOMPARE(v.services.messages.size(), 1);
        QCOMPARE(v.services.messages.front(),
                 QString("Bad Segment Number.  Must be between  %1 and  %2, inclusive.")
                     .arg(file->US(1))
                     .arg(file->DS(1)));
        w.lstBranches->setCurrentRow(1);
        QCOMPARE(w.txtSegView->text(), QString::number(file->DS(2)));
        QVERIFY(w.ProfileShown());
        w.lstSegment->setCurrentIndex(0);
        QCOMPARE(w.txtSegView->text(), QString::number(file->US(2)));

        // Options: scales from the parameter table, grid lines off.
        const ParameterRow& row = v.session.Parameters.Row(2);
        w.mnuUseScales->trigger();
        QVERIFY(!v.session.Options.ProfileX.Auto);
        QCOMPARE(w.Drawn().axes.value.MaxValue, static_cast<double>(std::max(row.Max, row.Min)));
        const bool grid = w.mnuOpGrid->isChecked();
        w.mnuOpGrid->trigger();
        QCOMPARE(v.session.Options.ProfileX.ShowGrid, !grid);
        QCOMPARE(v.session.Options.ProfileY.ShowGrid, !grid);
        w.mnuUseScales->trigger();
        QVERIFY(v.session.Options.ProfileX.Auto);
        QVERIFY(w.mnuOpXAxis->isEnabled() && !w.mnuViewStations->isEnabled());  // no measured data

        // Copy and the two exports.
        w.mnuFiCopy->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), w.picProf->Picture().Image().size());
        QString proposedBitmap;
        AnswerBitmapExport(v.File("profile.png"), "96", &proposedBitmap);
        w.mnuExportBitmap->trigger();
        QCOMPARE(QImage(v.File("profile.png")).size(), QSize(624, 864));  // 6.5 x 9 in at 96 dpi
        QVERIFY(QImage(v.File("profile.png")).save(TestOutput("profile_export.png")));
        QVERIFY2(proposedBitmap.contains(QString("/Prof_C2_S%1_D").arg(file->US(2))) &&
                     proposedBitmap.endsWith(".png"),
                 qPrintable(proposedBitmap));
        QString proposed;
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            proposed = d.txtFile->text();
            d.txtFile->setText(v.File("profile.emf"));
            d.cmdOKButton->click();
        });
        w.mnuExportMetafile->trigger();
        QVERIFY2(proposed.contains(QString("Prof_C2_S%1_D").arg(file->US(2))) && proposed.endsWith(".EMF"),
                 qPrintable(proposed));
        QVERIFY(fs::file_size(v.dir.Path() / "profile.emf") > 1000);
        w.mnuHelp->trigger();  // nothing to see
        QCOMPARE(QApplication::activeModalWidget(), &w);
        w.txtTolerance->setText("6");
        w.mnuFiExit->trigger();
    });
    // This time from the "&View" menu.
    QAction* item = ViewItem(v.window, "&Profiles");
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QVERIFY(ran);
    QCOMPARE(v.session.Settings.CompareTolerance, 6.0f);
    QVERIFY(!v.session.Options.ProfileLimits);
    QVERIFY(button->isEnabled());

    // Then from the "Profiles" button, with the tolerance kept.
    bool again = false;
    WhenShown<frmProfiler>([&](frmProfiler& w) {
        again = true;
        QCOMPARE(w.windowTitle(), "QX Profiler - " + kSample);
        QTRY_VERIFY(w.ProfileShown());
        QCOMPARE(w.txtTolerance->text().toDouble(), 6.0);
        w.mnuFiExit->trigger();
    });
    button->click();
    QVERIFY(again);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(button->isEnabled() && item->isEnabled());
    QVERIFY(v.prompts.Take().isEmpty());
}

void SeriesWindowsTest::picksOfASlotAndItsBranch() {
    OwnFile own;
    const LinkageFile& file = *own.f.file;
    const std::vector<std::pair<int, int>> cells = Cells(file, 1);
    QVERIFY(cells.size() > 10);
    {
        frmTimeSeries w(own.session, 1, own.viewServices);
        QVERIFY(w.Open());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.Grid().drawn);
        // Ten at most.
        for (size_t i = 0; i < 11; ++i)
            QTest::mouseClick(w.picGrid, Qt::LeftButton, {},
                              CellPixel(w, file, cells[i].first, cells[i].second));
        QCOMPARE(own.session.Slot[1].TimeSeriesPicks.Count(), 10);
        QCOMPARE(own.services.messages, QStringList{TimeSeries::kTooMany});
        // Clicking a picked cell again removes it.
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, CellPixel(w, file, cells[0].first, cells[0].second));
        QCOMPARE(own.session.Slot[1].TimeSeriesPicks.Count(), 9);
        // Another branch starts with nothing picked.
        w.scrlBr->setValue(2);
        QVERIFY(own.session.Slot[1].TimeSeriesPicks.Empty());
        QVERIFY(!w.cmdOK0->isEnabled());
        const std::vector<std::pair<int, int>> second = Cells(file, 2);
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {},
                          CellPixel(w, file, second[0].first, second[0].second));
        QCOMPARE(own.session.Slot[1].TimeSeriesPicks.Entries().front().branch, 2);
        w.txtBranch->setText("9");  // no such branch: the first
        QTest::keyClick(w.txtBranch, Qt::Key_Return);
        QCOMPARE(w.scrlBr->value(), 1);
        w.scrlBr->setValue(2);
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {},
                          CellPixel(w, file, second[0].first, second[0].second));
        w.reject();
    }
    // Reopened, the window shows the branch its picks were made on.
    frmTimeSeries again(own.session, 1, own.viewServices);
    QVERIFY(again.Open());
    QCOMPARE(again.scrlBr->value(), 2);
    QVERIFY(again.cmdOK0->isEnabled());
    again.reject();

    // The branch is the slot's own: slot 2 holds a file of another layout (its branch 1 longer than
    // slot 1's), and its window, open beside slot 1's, picks on branch 1 while slot 1's picks on
    // branch 2. Each plot reads its own cells of its own file, then and after reopening.
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{6, 0, 1}, BranchPlan{2, 1, 3}}};
    plan.records = 5;
    LinkageContent layout = LinkageWriter::MakeContent(plan);
    layout.value = [](int p, int i, int k, int64_t r) {
        return 5000.0f + LinkageContent::DefaultValue(p, i, k, r);
    };
    const std::string otherPath = own.f.folder.File("other.qxl");
    LinkageWriter::WriteFile(otherPath, layout);
    const Outcome loaded = own.session.Browse(2, otherPath, [](const std::string&) { return true; });
    QVERIFY2(loaded, loaded.Message().c_str());
    const std::shared_ptr<const LinkageFile> other = own.session.Slots.File(2);
    QVERIFY(other && other->NBR() == 2 && other->DS(1) - other->US(1) > file.DS(1) - file.US(1));
    struct Window {
        int slot, branch;
        const LinkageFile& file;
        const LinkageContent& content;
        std::unique_ptr<frmTimeSeries> w;
    };
    Window windows[] = {{1, 2, file, own.f.content, {}}, {2, 1, *other, layout, {}}};
    own.session.Slot[1].TimeSeriesPicks.Clear();  // both windows open on branch 1
    for (Window& x : windows) {
        x.w = std::make_unique<frmTimeSeries>(own.session, x.slot, own.viewServices);
        QVERIFY(x.w->Open());
        x.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
    }
    const auto plotsItsBranch = [&own](Window& x) {
        QTest::mouseClick(x.w->cmdOK0, Qt::LeftButton);
        QTest::mouseClick(x.w->cmdView[1], Qt::LeftButton);
        if (!x.w->ChartShown() || x.w->Series().series.size() != 2) return false;
        for (const TimeSeries::Series& s : x.w->Series().series)
            if (s.pick.branch != x.branch || s.pick.segment < x.file.US(x.branch) ||
                s.pick.segment > x.file.DS(x.branch) || !ReadsTheFile(s, x.content))
                return false;
        const TimeSeries::Pick& first =
            own.session.Slot[static_cast<size_t>(x.slot)].TimeSeriesPicks.Entries()[0];
        return x.w->Series().series[0].pick == first;
    };
    for (Window& x : windows) {
        x.w->SetBranch(x.branch);
        QTRY_VERIFY(x.w->Grid().drawn);
        const std::vector<std::pair<int, int>> mine = Cells(x.file, x.branch);
        for (size_t i : {size_t{0}, mine.size() - 1})
            QTest::mouseClick(x.w->picGrid, Qt::LeftButton, {},
                              CellPixel(*x.w, x.file, mine[i].first, mine[i].second));
        QCOMPARE(own.session.Slot[static_cast<size_t>(x.slot)].TimeSeriesPicks.Count(), 2);
    }
    for (Window& x : windows) QVERIFY2(plotsItsBranch(x), qPrintable(QString("slot %1").arg(x.slot)));
    for (Window& x : windows) x.w->reject();
    for (Window& x : windows) {
        x.w = std::make_unique<frmTimeSeries>(own.session, x.slot, own.viewServices);
        QVERIFY(x.w->Open());
        x.w->show();
        QCOMPARE(x.w->scrlBr->value(), x.branch);
        QCOMPARE(x.w->txtBranch->text(), QString::number(x.branch));
    }
    for (Window& x : windows)
        QVERIFY2(plotsItsBranch(x), qPrintable(QString("slot %1 reopened").arg(x.slot)));
    QCOMPARE(own.services.messages, QStringList{TimeSeries::kTooMany});
}

void SeriesWindowsTest::aFileCutShortUnderAnOpenWindow() {
    OwnFile own;
    const LinkageFile& file = *own.f.file;
    frmTimeSeries series(own.session, 1, own.viewServices);
    QVERIFY(ShowWithFirstCell(series, file));

    frmProfiler profile(own.session, 1, own.viewServices);
    QVERIFY(profile.Open());
    QVERIFY(profile.ProfileShown());

    own.CutShort();
    QTest::mouseClick(series.cmdView[1], Qt::LeftButton);
    QVERIFY(!series.ChartShown());
    QCOMPARE(series.pages->currentWidget(), series.picBlank);  // the choice stays to be mended
    QCOMPARE(own.services.messages.size(), 1);
    QVERIFY2(own.services.messages.front().contains("load", Qt::CaseInsensitive) &&
                 own.services.messages.front().contains("views.qxl"),
             qPrintable(own.services.messages.front()));
    QTest::keyClick(&series, Qt::Key_Escape);  // as the panel's Cancel
    QCOMPARE(series.pages->currentIndex(), 0);
    QVERIFY(series.isVisible());

    profile.TimeList->setCurrentRow(3);
    QVERIFY(!profile.ProfileShown());
    QVERIFY(!profile.mnuFiCopy->isEnabled());
    QCOMPARE(own.services.messages.size(), 2);
    // A reader opened now refuses the file, so the main window shows no window for it.
    frmProfiler late(own.session, 1, own.viewServices);
    QVERIFY(late.Open().IsFailure());
}

void SeriesWindowsTest::failedExportsLeaveNothing() {
    OwnFile own;
    frmProfiler w(own.session, 1, own.viewServices);
    QVERIFY(ShowProfile(w));
    // The switched-off constituent is not offered, and the one after it reads its own block.
    QCOMPARE(w.lstParameter->count(), own.f.file->ParameterCount() - 1);
    w.lstParameter->setCurrentRow(4);
    const int position = 5;
    QCOMPARE(w.lstParameter->currentItem()->text(),
             QString::fromStdString(own.f.file->ParameterList()[position]));
    const Loaded<VerticalProfile::Profile> own5 = VerticalProfile::Read(
        own.f.reader, 1, w.txtSegView->text().toInt(), position, 0, own.f.file->SnapshotJday(0));
    QVERIFY(own5);
    QCOMPARE(w.Profile().value, own5.value.value);
    const fs::path missing = own.dir.Path() / "no folder" / "profile.emf";
    WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
        d.txtFile->setText(QString::fromStdString(missing.string()));
        d.cmdOKButton->click();
    });
    QVERIFY(w.ExportMetafile().IsFailure());
    QVERIFY(!fs::exists(missing));
    QCOMPARE(own.services.messages.size(), 1);
    QVERIFY(w.ProfileShown());  // drawn again on the screen
    QCOMPARE(own.session.Page.LeftMargin, 1.0f);
    // A bitmap into a folder that is not there: told once, nothing written, the window as it was.
    const fs::path lost = own.dir.Path() / "no folder" / "profile.png";
    AnswerBitmapExport(QString::fromStdString(lost.string()), "96");
    QVERIFY(w.ExportBitmap().IsFailure());
    QVERIFY(!fs::exists(lost.parent_path()));
    QCOMPARE(own.services.messages.size(), 2);
    QVERIFY2(own.services.messages.back().startsWith("Error generating BITMAP.  Aborting"),
             qPrintable(own.services.messages.back()));
    QVERIFY(w.ProfileShown());
    QCOMPARE(own.session.Page.LeftMargin, 1.0f);
    w.mnuFiCopy->trigger();
    QVERIFY(!own.copied.isNull());

    // The same from the time-series window; the failed file is the export's own, so a new plot of
    // other cells still reads the slot's file.
    const LinkageFile& file = *own.f.file;
    const std::vector<std::pair<int, int>> cells = Cells(file, 1);
    frmTimeSeries series(own.session, 1, own.viewServices);
    QVERIFY(ShowWithFirstCell(series, file));
    QTest::mouseClick(series.cmdView[1], Qt::LeftButton);
    QVERIFY(series.ChartShown());
    const fs::path lostSeries = own.dir.Path() / "no folder" / "series.png";
    AnswerBitmapExport(QString::fromStdString(lostSeries.string()), "96");
    QVERIFY(series.ExportBitmap().IsFailure());
    QVERIFY(!fs::exists(lostSeries.parent_path()));
    QCOMPARE(own.services.messages.size(), 3);
    QVERIFY2(own.services.messages.back().startsWith("Error generating BITMAP.  Aborting"),
             qPrintable(own.services.messages.back()));
    QVERIFY(series.ChartShown() && series.mnuExportBitmap->isEnabled());
    series.mnuNew->trigger();
    for (const std::pair<int, int>& cell : {cells[0], cells[2], cells[4]})  // the first one unpicked
        QTest::mouseClick(series.picGrid, Qt::LeftButton, {},
                          CellPixel(series, file, cell.first, cell.second));
    QCOMPARE(own.session.Slot[1].TimeSeriesPicks.Count(), 2);
    QTest::mouseClick(series.cmdOK0, Qt::LeftButton);
    QTest::mouseClick(series.cmdView[1], Qt::LeftButton);
    QVERIFY(series.ChartShown());
    QCOMPARE(series.Series().series.size(), size_t{2});
    for (const TimeSeries::Series& s : series.Series().series) QVERIFY(ReadsTheFile(s, own.f.content));
    QCOMPARE(series.Series().series[1].pick, (TimeSeries::Pick{cells[4].first, cells[4].second, 1}));
    QCOMPARE(own.services.messages.size(), 3);
}

// Printing to a PDF in a folder that is not there, or in place of a folder: told once naming the file,
// nothing written and no job file left, the chart as it was; the next print goes through.
void SeriesWindowsTest::aFailedPrintLeavesNothing() {
    OwnFile own;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    Plotting_Module::PrinterPrintTarget target(printer);
    own.viewServices.printer = &target;
    frmTimeSeries w(own.session, 1, own.viewServices);
    QVERIFY(ShowWithFirstCell(w, *own.f.file));
    QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
    QVERIFY(w.ChartShown());
    const QImage shown = w.picTS->Picture().Image().copy();
    const fs::path taken = own.dir.Path() / "taken.pdf";
    fs::create_directories(taken / "inside");
    const auto entries = [&own] {
        std::vector<fs::path> all;
        for (const auto& e : fs::recursive_directory_iterator(own.dir.Path())) all.push_back(e.path());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<fs::path> before = entries();

    const fs::path lost = own.dir.Path() / "no folder" / "series.pdf";
    int told = 0;
    for (const fs::path& bad : {lost, taken}) {
        const QString name = QString::fromStdString(bad.string());
        printer.setOutputFileName(name);
        QVERIFY(w.Print().IsFailure());
        QCOMPARE(own.services.messages.size(), ++told);
        QVERIFY2(own.services.messages.back().contains(name), qPrintable(own.services.messages.back()));
        QCOMPARE(printer.outputFileName(), name);  // the printer keeps the user's choice
        QCOMPARE(entries(), before);
        QVERIFY(fs::is_directory(taken / "inside"));
        QVERIFY(w.isVisible() && w.ChartShown() && w.mnuPrint->isEnabled());
        QCOMPARE(w.picTS->Picture().Image(), shown);
    }
    const fs::path pdf = own.dir.Path() / "series.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    w.mnuPrint->trigger();
    QVERIFY(fs::file_size(pdf) > 1000);
    QCOMPARE(own.services.messages.size(), told);
}

// A record whose day is past the one the time list shows for it (a load never indexes a day out of
// order, so here the day is written again in place after the load, the file's time of change kept):
// the read stops with the message naming the file, and another time step is drawn as before.
void SeriesWindowsTest::aTimingMismatchStopsOnlyTheRead() {
    OwnFile own;
    const std::string path = own.f.folder.File("timing.qxl");
    LinkageWriter::WriteFile(path, own.f.content);
    const Outcome loaded = own.session.Browse(1, path, [](const std::string&) { return true; });
    QVERIFY2(loaded, loaded.Message().c_str());
    {
        const fs::file_time_type changed = fs::last_write_time(path);
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(own.session.Slots.File(1)->SnapshotOffset(3)));
        const uint32_t later = std::bit_cast<uint32_t>(1002.5f);  // listed as 1001.500
        for (int b = 0; b < 4; ++b) file.put(static_cast<char>(later >> (8 * b)));
        file.close();
        fs::last_write_time(path, changed);
    }
    frmProfiler w(own.session, 1, own.viewServices);
    QVERIFY(ShowProfile(w));
    QCOMPARE(w.TimeList->count(), ViewsFixture::kRecords);
    w.TimeList->setCurrentRow(3);
    QVERIFY(!w.ProfileShown());
    QVERIFY(!w.mnuFiCopy->isEnabled());
    QCOMPARE(own.services.messages.size(), 1);
    QVERIFY2(own.services.messages.front().startsWith(VerticalProfile::kTimingError) &&
                 own.services.messages.front().contains("timing.qxl"),
             qPrintable(own.services.messages.front()));
    QVERIFY(w.isVisible());
    w.TimeList->setCurrentRow(4);
    QVERIFY(w.ProfileShown());
    QCOMPARE(w.Profile().record, int64_t{4});
    QCOMPARE(w.Profile().jday, 1002.0f);
    w.lstParameter->setCurrentRow(2);
    QVERIFY(w.ProfileShown() && w.mnuFiCopy->isEnabled());
    QCOMPARE(own.services.messages.size(), 1);
}

void SeriesWindowsTest::timeSeriesAxesAndSeriesFormats() {
    OwnFile own;
    const LinkageFile& file = *own.f.file;
    frmTimeSeries w(own.session, 1, own.viewServices);
    QVERIFY(ShowWithFirstCell(w, file));
    QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
    QVERIFY(w.ChartShown());
    const ValueAxis& time = own.session.Options.TimeSeriesX;
    const ValueAxis& value = own.session.Options.TimeSeriesY;

    // The time axis: a range of its own after OK, drawn; Cancel keeps everything.
    QString caption;
    AnswerAxis(caption, OwnRange("1002", "1000.5"));
    w.mnuXAxis->trigger();
    QCOMPARE(caption, QString("X Axis Labeling Options"));
    QVERIFY(!time.Auto);
    QCOMPARE(w.Drawn().time.min, 1000.5);
    QCOMPARE(w.Drawn().time.max, 1002.0);
    const QImage before = w.picTS->Picture().Image().copy();
    AnswerAxis(caption);
    w.mnuXAxis->trigger();
    QCOMPARE(time.MaxValue, 1002.0);
    QCOMPARE(w.picTS->Picture().Image(), before);

    // The value axis, and the right clicks beside the plot that open the two.
    const double low = std::floor(w.Drawn().value.min) - 100, high = std::ceil(w.Drawn().value.max) + 100;
    AnswerAxis(caption, OwnRange(QString::number(high), QString::number(low)));
    w.mnuYAxis->trigger();
    QCOMPARE(caption, QString("Main Y Axis Labeling Options"));
    QCOMPARE(w.Drawn().value.min, low);
    QCOMPARE(w.Drawn().value.max, high);
    QCOMPARE(value.MaxValue, high);
    const TimeSeries::Frame& f = w.Drawn().frame;
    AnswerAxis(caption);
    QTest::mouseClick(w.picTS, Qt::RightButton, {}, w.picTS->ToPixels({f.left + f.width / 2, f.bottom / 2}));
    QCOMPARE(caption, QString("X Axis Labeling Options"));
    AnswerAxis(caption);
    QTest::mouseClick(w.picTS, Qt::RightButton, {}, w.picTS->ToPixels({f.left / 2, f.bottom + 1}));
    QCOMPARE(caption, QString("Main Y Axis Labeling Options"));

    // "Fmt": OK changes the series' style, Cancel does not; the panel's OK draws it.
    const QImage plain = w.picTS->Picture().Image().copy();
    w.mnuSeries->trigger();
    QVERIFY(w.cmdAttributes[0]->isEnabled() && !w.fSeries[1]->isEnabled());
    const LineStyle& line = own.session.Chart.SeriesChart.Series[1].MainStyle.MainLine;
    const auto thickness = [](const QString& text, bool ok) {
        WhenShown<frmLineFormat>([=](frmLineFormat& d) {
            d.txtThickness->setText(text);
            (ok ? d.cmdOKButton : d.cmdCancelButton)->click();
        });
    };
    thickness("0.04", true);
    QTest::mouseClick(w.cmdAttributes[0], Qt::LeftButton);
    QCOMPARE(line.LineThickness, 0.04f);
    thickness("0.2", false);
    QTest::mouseClick(w.lblSeries[0], Qt::RightButton);  // a right click on the row is its "Fmt"
    QCOMPARE(line.LineThickness, 0.04f);
    QTest::mouseClick(w.cmdOK4, Qt::LeftButton);
    QCOMPARE(w.pages->currentWidget(), static_cast<QWidget*>(w.picTS));
    QVERIFY(w.picTS->Picture().Image() != plain);
    QVERIFY(own.services.messages.isEmpty());

    // A bitmap written, then one that cannot be: told, nothing left, the chart still there.
    const fs::path png = own.dir.Path() / "series.png";
    AnswerBitmapExport(QString::fromStdString(png.string()), "100");
    QVERIFY(w.ExportBitmap());
    QCOMPARE(QImage(QString::fromStdString(png.string())).size(), QSize(900, 650));
    // The vector route records the same drawing as a Windows metafile.
    const fs::path wmf = own.dir.Path() / "series.wmf";
    AnswerBitmapExport(QString::fromStdString(wmf.string()), "100");
    QVERIFY(w.ExportBitmap());
    const std::string records = ReadText(wmf);
    QVERIFY(records.size() > 1000);
    QVERIFY(records.find("Elapsed Time") != std::string::npos);  // text kept as text
    const fs::path lost = own.dir.Path() / "no folder" / "series.png";
    AnswerBitmapExport(QString::fromStdString(lost.string()), "100");
    QVERIFY(w.ExportBitmap().IsFailure());
    QVERIFY(!fs::exists(lost.parent_path()));
    QCOMPARE(own.services.messages.size(), 1);
    QVERIFY(w.ChartShown() && w.mnuExportBitmap->isEnabled());
}

void SeriesWindowsTest::profileAxes() {
    OwnFile own;
    frmProfiler w(own.session, 1, own.viewServices);
    QVERIFY(ShowProfile(w));
    const ParameterRow row = own.session.Parameters.Row(w.ParamIndex());
    w.mnuUseScales->trigger();  // the scale memory on
    QVERIFY(w.mnuUseScales->isChecked());
    const bool grid = w.mnuOpGrid->isChecked();

    // Cancel changes neither the axis nor the scale memory.
    QString caption;
    const ValueAxis x = own.session.Options.ProfileX;
    AnswerAxis(caption);
    w.mnuOpXAxis->trigger();
    QCOMPARE(caption, QString("X Axis Labeling Options"));
    QCOMPARE(own.session.Options.ProfileX.MaxValue, x.MaxValue);
    QCOMPARE(own.session.Parameters.Row(w.ParamIndex()).Max, row.Max);

    // OK: the range drawn and kept for the parameter.
    AnswerAxis(caption, OwnRange("45", "-15", !grid));
    w.mnuOpXAxis->trigger();
    QCOMPARE(w.Drawn().axes.value.MaxValue, 45.0);
    QCOMPARE(w.Drawn().axes.value.MinValue, -15.0);
    const ParameterRow& kept = own.session.Parameters.Row(w.ParamIndex());
    QCOMPARE(std::max(kept.Max, kept.Min), 45.0f);  // a reversed row keeps them the other way round
    QCOMPARE(std::min(kept.Max, kept.Min), -15.0f);
    QCOMPARE(w.mnuOpGrid->isChecked(), grid);  // one axis with grid lines changes no check

    // The elevation axis, automatic: the profile's range; both axes with grid lines check "&Grid".
    AnswerAxis(caption, [&](frmAxisOptions& d) {
        if (!d.Check3D1->isChecked()) d.Check3D1->click();
        d.chkShowGrid->setChecked(!grid);
    });
    QTest::mouseDClick(w.picProf, Qt::LeftButton, {}, w.picProf->ToPixels({0.2, 2}));  // left of the plot
    QCOMPARE(caption, QString("Main Y Axis Labeling Options"));
    const ValueAxis& y = own.session.Options.ProfileY;
    QVERIFY(y.Auto);
    QCOMPARE(y.MaxValue, static_cast<double>(w.Profile().elevMax));
    QCOMPARE(y.MinValue, static_cast<double>(w.Profile().elevMin));
    QCOMPARE(w.mnuOpGrid->isChecked(), !grid);
    QVERIFY(w.ProfileShown());
    QVERIFY(own.services.messages.isEmpty());
}

// Segments typed into the box: both ends of the branch are drawn and the segment list follows, one
// beyond either end is refused and leaves the list as it was. The segment the list showed before can
// then be chosen from it again.
void SeriesWindowsTest::profileSegmentsTypedAtTheBranchEnds() {
    OwnFile own;
    frmProfiler w(own.session, 1, own.viewServices);
    QVERIFY(ShowProfile(w));
    const LinkageFile& file = *own.f.file;
    const int us = file.US(1), ds = file.DS(1);
    QCOMPARE(w.lstSegment->currentText(), QString::number(ds));
    int listed = ds;
    for (const int segment : {us, ds, ds + 1, us - 1}) {
        w.txtSegView->selectAll();
        QTest::keyClicks(w.txtSegView, QString::number(segment));
        QVERIFY(!w.ProfileShown());  // typing clears the chart until Enter
        QTest::keyClick(w.txtSegView, Qt::Key_Return);
        const bool inside = segment >= us && segment <= ds;
        QCOMPARE(w.ProfileShown(), inside);
        QCOMPARE(own.services.messages.size(), inside ? 0 : 1);
        if (inside) QCOMPARE(w.Drawn().frame.width > 0, true);
        if (inside) listed = segment;
        QCOMPARE(w.lstSegment->currentText(), QString::number(listed));
        own.services.messages.clear();
    }
    w.txtSegView->selectAll();
    QTest::keyClicks(w.txtSegView, QString::number(us));
    QTest::keyClick(w.txtSegView, Qt::Key_Return);
    QCOMPARE(w.lstSegment->currentText(), QString::number(us));
    w.lstSegment->setCurrentIndex(w.lstSegment->count() - 1);  // back to the downstream end
    QCOMPARE(w.txtSegView->text(), QString::number(ds));
    QVERIFY(w.ProfileShown());
    QVERIFY(own.services.messages.isEmpty());

    // A fraction is taken as its nearest segment, and that segment is the one drawn: 0.4 below the
    // upstream end is the upstream end, not the segment before it.
    w.txtSegView->selectAll();
    QTest::keyClicks(w.txtSegView, QString::number(us - 0.4));
    QTest::keyClick(w.txtSegView, Qt::Key_Return);
    QVERIFY(w.ProfileShown());
    QVERIFY(own.services.messages.isEmpty());
    QCOMPARE(w.txtSegView->text(), QString::number(us));
    QCOMPARE(w.lstSegment->currentText(), QString::number(us));
}

// Opened with "Use Set Scales" ticked, the value axis takes the parameter's set scale at once, as the
// ticked box says, with the decimals its ticks need; Esc closes neither the window nor its plot.
void SeriesWindowsTest::profileScalesAndEscape() {
    OwnFile own;
    own.session.Options.ProfileLimits = true;
    ParameterRow& row = own.session.Parameters.Row(0);  // the first parameter listed
    row.Min = -0.5f, row.Max = 1.0f, row.MajInt = 0.1f, row.MinInt = 0.05f;
    for (int opening = 0; opening < 2; ++opening) {
        frmProfiler w(own.session, 1, own.viewServices);
        QVERIFY(ShowProfile(w));
        QVERIFY(w.mnuUseScales->isChecked());
        QCOMPARE(w.ParamIndex(), 0);
        const ValueAxis& x = w.Drawn().axes.value;
        QCOMPARE(x.MinValue, -0.5);
        QCOMPARE(x.MaxValue, 1.0);
        QCOMPARE(x.LabelDecimals, int16_t{1});  // -0.5, -0.4, ... 1.0
        QCOMPARE(x.Title.Caption, w.lstParameter->item(0)->text().toStdString());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible() && w.ProfileShown());
        w.lstParameter->setCurrentRow(2);  // closed on another parameter
        w.mnuFiExit->trigger();
        QVERIFY(own.session.Options.ProfileLimits);
    }
    QVERIFY(own.services.messages.isEmpty());
}

// The time series: Esc leaves the chart on view; the coordinate box opens clear of the legend; printing
// to a file printer without a name asks for one each time (a cancel prints nothing and says nothing),
// and a job that fails leaves the printer able to print the next.
void SeriesWindowsTest::timeSeriesEscapeCoordinatesAndPrintToFile() {
    OwnFile own;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName({});
    std::deque<QString> answers;
    QStringList asked;
    Plotting_Module::PrinterPrintTarget target(printer, [&](const QString& last) {
        asked << last;
        if (answers.empty()) return QString();
        const QString next = answers.front();
        answers.pop_front();
        return next;
    });
    own.viewServices.printer = &target;
    frmTimeSeries w(own.session, 1, own.viewServices);
    QVERIFY(ShowWithFirstCell(w, *own.f.file));
    QTest::mouseClick(w.cmdView[1], Qt::LeftButton);
    QVERIFY(w.ChartShown());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible() && w.ChartShown());

    w.mnuCoord->trigger();
    QVERIFY(w.picCoord->isVisible());
    QVERIFY(w.picKey->isVisible());
    QVERIFY2(!w.picCoord->geometry().intersects(w.picKey->geometry()), "the coordinates over the legend");
    // A legend dragged where the box opened, in either right corner, keeps the box from it the next time.
    for (const bool top : {true, false}) {
        w.mnuCoord->trigger();
        QVERIFY(!w.picCoord->isVisible());
        const QRect place = w.picCoord->geometry();
        w.picKey->move(place.right() - w.picKey->width() + 1,
                       top ? place.top() : place.bottom() - w.picKey->height() + 1);
        QVERIFY(w.picKey->geometry().intersects(place));
        w.mnuCoord->trigger();
        QVERIFY2(!w.picCoord->geometry().intersects(w.picKey->geometry()), top ? "top" : "bottom");
        QVERIFY(w.picTS->rect().contains(w.picCoord->geometry()));
    }

    // Cancelled: nothing printed, nothing said, the printer as it was.
    QVERIFY(w.Print().IsCancelled());
    QCOMPARE(asked.size(), 1);
    QVERIFY(own.services.messages.isEmpty());
    QVERIFY(printer.printerState() != QPrinter::Active);
    // A name without extension takes ".pdf"; the printer keeps asking, starting from that name.
    const QString first = QString::fromStdString((own.dir.Path() / "printed").string());
    answers.push_back(first);
    QVERIFY(w.Print().IsOk());
    QVERIFY(fs::file_size(own.dir.Path() / "printed.pdf") > 1000);
    QCOMPARE(printer.outputFileName(), QString());
    // A file that cannot be written fails with a message; the next print goes through all the same.
    const QString noFolder = QString::fromStdString((own.dir.Path() / "no folder" / "x.pdf").string());
    answers.push_back(noFolder);
    QVERIFY(w.Print().IsFailure());
    QCOMPARE(own.services.messages.size(), 1);
    QVERIFY(printer.printerState() != QPrinter::Active);
    printer.setPageOrientation(QPageLayout::Landscape);  // a change the printer takes again
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    answers.push_back(QString::fromStdString((own.dir.Path() / "again.pdf").string()));
    QVERIFY(w.Print().IsOk());
    QVERIFY(fs::file_size(own.dir.Path() / "again.pdf") > 1000);
    QCOMPARE(asked, (QStringList{QString(), QString(), first + ".pdf", noFolder}));
    QVERIFY(w.isVisible() && w.ChartShown());
}

// A file of no records (a run that has written only its header) opens no time-series window to draw an
// empty chart on axes 0 to 1, and no profiles window to draw an empty plot: each says so in the words of
// Vectors and Contours. A file of outflow records alone still opens in Time Series, for its outlet.
void SeriesWindowsTest::aFileOfNoRecordsIsToldAtTheOpening() {
    OwnFile own;
    for (const int64_t outflows : {0, 3}) {
        LinkageContent content = own.f.content;
        content.records = 0;
        content.outflowMarker = outflows > 0;
        content.outflowRecords = outflows;
        const std::string path = own.f.folder.File("none" + std::to_string(outflows) + ".qxl");
        LinkageWriter::WriteFile(path, content);
        const Outcome loaded = own.session.Browse(1, path, [](const std::string&) { return true; });
        QVERIFY2(loaded, loaded.Message().c_str());
        QCOMPARE(own.session.Slots.File(1)->OutflowCount(), outflows);
        // Profiles are drawn from records alone: outflow records give them nothing either.
        frmProfiler profiles(own.session, 1, own.viewServices);
        const Outcome profiled = profiles.Open();
        QCOMPARE(profiled.kind(), Outcome::Kind::Refused);
        QCOMPARE(profiled.Message(), own.session.Slots.File(1)->NothingToShow());
        frmTimeSeries w(own.session, 1, own.viewServices);
        const Outcome opened = w.Open();
        if (outflows > 0) {
            QVERIFY2(opened, opened.Message().c_str());
            continue;
        }
        QCOMPARE(opened.kind(), Outcome::Kind::Refused);
        QCOMPARE(opened.Message(), "The file " + path + " has no time step or no branch to show.");
        for (const LongProfile::Mode mode : {LongProfile::Mode::Vectors, LongProfile::Mode::Contours}) {
            frmLongProfile profile(own.session, 1, mode, 2, own.viewServices);
            QCOMPARE(profile.Open().Message(), opened.Message());
        }
    }
}

std::vector<std::unique_ptr<QObject>> SeriesWindowTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<SeriesWindowsTest>());
    return tests;
}

#include "SeriesWindowsTest.moc"
