// The longitudinal-profile window under the offscreen platform: both modes opened from the main window
// on the sample file as a user opens them (the orientation question, the one-parameter rule of
// Contours), stepping through time and branches, dragging the legend, querying cells, the exports and
// the print, with a picture of each mode in test-output/; then on a file of the tests' own: the start
// branch and time step, each options dialog with OK and Cancel, the levels written back on closing, a
// print whose page is too small, and the options items of the vertical-profile and time-series windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "AxisDialogRules.h"
#include "Formatting.h"
#include "PlotView.h"
#include "WindowTestSupport.h"
#include "frmBathView.h"
#include "frmActualData_Options.h"
#include "frmAxisOptionsScale.h"
#include "frmContour_Control.h"
#include "frmExportGraphicsFilename.h"
#include "frmLongProf_Options.h"
#include "frmLongProfile.h"
#include "frmOpt_Vectors.h"
#include "frmProfiler.h"
#include "frmTitles_Options.h"
#include "frmTimeSeries.h"

namespace fs = std::filesystem;
using LongProfile::Mode;

namespace {

const QString kSampleFile = QString(QX_SOURCE_DIR) + "/examples/sample.qxl";

// The pixel of picView at a data point of the plot shown.
QPoint PixelOf(const frmLongProfile& w, double distance, double elevation) {
    const LongProfile::Frame& f = w.Drawn().frame;
    return w.picView->ToPixels({f.X(distance), f.Y(elevation)});
}

// The middle of cell (layer k, column c) of the branch grid shown.
QPoint CellPixel(const frmLongProfile& w, int k, int c) {
    const QXPost_Module::BranchGrid& g = w.Drawn().grid;
    return PixelOf(w, (g(k, c, 0, 0) + g(k, c, 1, 0)) / 2, (g(k, c, 0, 1) + g(k, c, 1, 1)) / 2);
}

void Send(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// How many of a hundred places across the legend's width it covers water there, between the bed and
// the surface of the section shown.
int LegendOverWater(const frmLongProfile& w, const LinkageFile& file) {
    const LongProfile::Drawing& d = w.Drawn();
    const LongProfile::Frame& f = d.frame;
    const std::vector<LongProfile::Point> surface = LongProfile::SurfaceLine(file, w.Shown());
    const std::vector<LongProfile::Point> bed = LongProfile::BottomLine(file, w.Shown().branch);
    const auto at = [](const std::vector<LongProfile::Point>& line, double x) -> std::optional<double> {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const LongProfile::Point a = line[i], b = line[i + 1];
            if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
            return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        }
        return std::nullopt;
    };
    const double top = f.E(f.pageHeight - d.legendTop), low = f.E(f.pageHeight - d.legendTop - d.legendHeight);
    int covered = 0;
    for (int n = 0; n < 100; ++n) {
        const double x = f.D(d.legendLeft + d.legendWidth * n / 99);
        const std::optional<double> water = at(surface, x), floor = at(bed, x);
        if (water && floor && low < *water && top > *floor) ++covered;
    }
    return covered;
}

// Drags a widget by `by` pixels, pressing at `at`.
void Drag(QWidget* widget, QPoint at, QPoint by) {
    Send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(widget, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton);
}

// The window of a file of the tests' own, opened and shown with its first drawing.
struct OwnWindow {
    OwnFile own;
    std::unique_ptr<frmLongProfile> w;

    explicit OwnWindow(Mode mode, int position = 2) {
        own.session.Page.PageOrientation = 2;
        own.session.Page.PageWidth = 11, own.session.Page.PageHeight = 8.5;
        // Levels across the fixture's temperatures (4225 to 4426 in record 0).
        own.session.Options.Contour.ResetLevels = false;
        Contour_Module::MakeLevels(own.session.Options.Contour.Levels, 4200, 250, 10);
        own.session.Options.Contour.MajorInterval = 50;
        own.session.Options.Contour.MinorInterval = 10;
        w = std::make_unique<frmLongProfile>(own.session, 1, mode, position, own.viewServices);
    }
    bool Show() {
        if (!w->Open()) return false;
        w->show();
        return QTest::qWaitForWindowExposed(w.get()) && QTest::qWaitFor([this] { return w->PlotShown(); });
    }
};

}  // namespace

class LongProfileWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void vectorsFromTheMainWindow();
    void contoursFromTheMainWindow();
    void contoursNeedOneParameter();
    void contourControlClosedIsACancel();
    void startBranchAndTimeStep();
    void vectorOptions();
    void layoutOptions();
    void aRangeTypedAsAutoScalingGoesOffIsDrawn_data();
    void aRangeTypedAsAutoScalingGoesOffIsDrawn();
    void layoutAxesKeptByAProject();
    void anOkThatChangesNothingKeepsEveryRange();
    void measuredDataOptions();
    void levelsWrittenBackOnClosing();
    void aDayWithinOneBandStepsOn();
    void aPrintTooSmallStartsNoJob();
    void badScalingAtEveryResize();
    void gridTickedAtEveryOpening();
    void failedExportsThenTheNext();
    void optionItemsOfTheOtherWindows();
};

void LongProfileWindowTest::vectorsFromTheMainWindow() {
    Viewer v(kSampleFile);
    v.session.Page.PageOrientation = 1;
    v.prompts.answers.push_back(UserPrompts::Answer::Yes);
    bool ran = false;
    WhenShown<frmLongProfile>([&](frmLongProfile& w) {
        ran = true;
        QTRY_VERIFY(w.PlotShown());
        QCOMPARE(w.windowTitle(), QString("QX Longitudinal Profile Plots"));
        QCOMPARE(w.ViewMode(), Mode::Vectors);
        QVERIFY(w.mnuVectors->isVisible() && !w.mnuContours->isVisible());
        QCOMPARE(w.lblLabel[2]->text(), QString("Vx:"));
        QVERIFY(w.mnuGrid->isChecked());
        QVERIFY(v.session.Axes[1].WorkX.ShowGrid);
        QVERIFY(w.picLegend->isVisible());
        QVERIFY(w.Drawn().reference > 0);
        QCOMPARE(w.scrlBranch->maximum(), 4);
        QCOMPARE(w.scrlBranch->pageStep(), 2);
        QCOMPARE(w.cmbTimeList->itemText(0), QString("120.000"));
        // The plot is the page in its proportions inside its margins.
        const QRect picture = w.picView->Picture().Geometry();
        const General_Utilities::PageSetup& page = v.session.Page;
        QVERIFY(page.PageWidth > page.PageHeight);
        const double aspect = (page.PageWidth - page.LeftMargin - page.RightMargin) /
                              (page.PageHeight - page.TopMargin - page.BottomMargin);
        QVERIFY(std::abs(picture.width() / double(picture.height()) - aspect) < 0.02);
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("long_profile_vectors.png")));
        // The same with the length carrying the speed (an inch at the reference speed) and the surface.
        v.session.Options.Vector.VectorScaling = 1;
        v.session.Options.Vector.ShowWaterSurf = true;
        w.Redraw();
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("long_profile_vectors_length.png")));
        v.session.Options.Vector.VectorScaling = 0;

        // Time steps: the spin's down arrow on the first does nothing, the up arrow reads the next.
        QTest::mouseClick(w.spnDown, Qt::LeftButton);
        QCOMPARE(w.Shown().record, int64_t{0});
        QTest::mouseClick(w.spnUp, Qt::LeftButton);
        QCOMPARE(w.Shown().record, int64_t{1});
        QCOMPARE(w.Shown().jday, 121.0f);
        // Branches.
        w.scrlBranch->setValue(3);
        QCOMPARE(w.BranchShown(), 3);
        QCOMPARE(w.lblBranch->text(), QString("3"));
        QCOMPARE(w.Shown().branch.number, 3);

        // The query: a wet cell of the branch's downstream segment shows its velocities.
        const LongProfile::Section& s = w.Shown();
        const LinkageFile& file = *v.session.Slots.File(1);
        QTest::mouseClick(w.picView, Qt::LeftButton, {}, CellPixel(w, 5, 2));
        QVERIFY(w.picCoord->isVisible());
        QCOMPARE(w.lblZ->text().toStdString(), General_Utilities::ShortestText(s.U(file, 5, s.branch.ds)));
        QCOMPARE(w.lblVy->text().toStdString(), General_Utilities::ShortestText(s.W(file, 5, s.branch.ds)));
        QVERIFY(w.lblVy->isVisible());
        // The box is wide enough for the texts: none is cut at its edge.
        for (const QLabel* value : {w.lblX, w.lblY, w.lblZ, w.lblVy}) {
            QVERIFY2(value->width() >= value->sizeHint().width(), qPrintable(value->text()));
            QVERIFY(value->geometry().right() < w.picCoord->contentsRect().right() + 1);
        }
        // Right of the last column: "NA"; the box stays.
        const QXPost_Module::BranchGrid& g = w.Drawn().grid;
        QTest::mouseClick(w.picView, Qt::LeftButton, {},
                          PixelOf(w, g(1, g.LastColumn(), 1, 0) - 1, (g(5, 2, 0, 1) + g(5, 2, 1, 1)) / 2));
        QCOMPARE(w.lblZ->text(), QString("NA"));
        // A double click on the box's title hides it.
        QTest::mouseDClick(w.lblCoord, Qt::LeftButton);
        QVERIFY(!w.picCoord->isVisible());

        // The legend, whole on the page, dragged 100 pixels left and 50 up: its fractions of the plot
        // area follow, and the next drawing keeps it there.
        const QPoint before = w.picLegend->pos();
        const QRect onPage = w.picView->Picture().Geometry();
        QVERIFY(onPage.contains(w.picLegend->geometry()));
        Drag(w.picLegend, QPoint(10, 10), QPoint(-100, -50));
        QCOMPARE(w.picLegend->pos(), before + QPoint(-100, -50));
        const double dpi = w.picView->Picture().DpiX();
        const LongProfile::Frame& f = w.Drawn().frame;
        QVERIFY(std::abs(w.LegendXFraction() * f.width + f.left - (w.picLegend->x() - onPage.left()) / dpi) < 1e-6);
        QVERIFY(std::abs(w.LegendYFraction() * f.height + f.baseline -
                         (f.pageHeight - (w.picLegend->y() - onPage.top()) / dpi)) < 1e-6);
        w.Redraw();
        QVERIFY((w.picLegend->pos() - (before + QPoint(-100, -50))).manhattanLength() <= 2);

        // The controls panel: dragged by its title, hidden, and back where it started with F2.
        const QPoint panel = w.picControls->pos();
        Drag(w.lblControls, QPoint(5, 5), QPoint(-40, 30));
        QCOMPARE(w.picControls->pos(), panel + QPoint(-40, 30));
        QTest::mouseClick(w.cmdHide, Qt::LeftButton);
        QVERIFY(!w.picControls->isVisible() && !w.mnuShowControls->isChecked());
        w.mnuShowControls->trigger();
        QVERIFY(w.picControls->isVisible());
        QCOMPARE(w.picControls->pos(), panel);

        // Print, and the two exports with their proposed names.
        QVERIFY(w.Print());
        QVERIFY(fs::file_size(v.dir.Path() / "printed.pdf") > 1000);
        QString proposed;
        AnswerBitmapExport(v.File("vectors.png"), "96", &proposed);
        w.mnuExportBitmap->trigger();
        QVERIFY2(proposed.endsWith("/Vector_D121.png"), qPrintable(proposed));
        const QImage image(v.File("vectors.png"));
        QCOMPARE(image.size(), w.picView->Picture().Image().size());
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            proposed = d.txtFile->text();
            d.txtFile->setText(v.File("vectors.emf"));
            d.cmdOKButton->click();
        });
        w.mnuExportMetafile->trigger();
        QVERIFY2(proposed.endsWith("/Vector_D121.EMF"), qPrintable(proposed));
        QVERIFY(fs::file_size(v.dir.Path() / "vectors.emf") > 1000);
        QVERIFY(v.services.messages.isEmpty());
        w.mnuReturn->trigger();
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kVectors], Qt::LeftButton);
    QVERIFY(ran);
    // The orientation question turned the page.
    QCOMPARE(v.prompts.Take().front(),
             QString("Page orientation is set to Portrait.  Change to landscape for better viewing?"));
    QCOMPARE(v.session.Page.PageOrientation, int16_t{2});
    QVERIFY(v.window.pictureButtons[Pictures::kVectors]->isEnabled());
}

void LongProfileWindowTest::contoursFromTheMainWindow() {
    Viewer v(kSampleFile);
    v.session.Page.PageOrientation = 2;
    v.session.Page.PageWidth = 11, v.session.Page.PageHeight = 8.5;
    QListWidget* list = v.window.slotControls[1].lstParameter;
    list->item(2)->setSelected(true);  // temperature
    bool ran = false;
    float zMin = 0, zMax = 0;
    WhenShown<frmContour_Control>([&](frmContour_Control& d) {
        zMin = d.lblZMin->text().toFloat();
        zMax = d.lblZMax->text().toFloat();
        d.cmdOK->click();
        WhenShown<frmLongProfile>([&](frmLongProfile& w) {
            ran = true;
            QTRY_VERIFY(w.PlotShown());
            const LongProfile::Drawing& d0 = w.Drawn();
            QVERIFY(d0.contoured);
            QVERIFY(w.mnuContours->isVisible() && !w.mnuVectors->isVisible());
            QVERIFY(!w.mnuMeasured->isVisible());  // no measured-data file
            QCOMPARE(w.lblLabel[2]->text(), QString("Z:"));
            QVERIFY(!v.session.Options.Contour.ResetLevels);
            QVERIFY(w.picLegend->isVisible());
            QTest::qWait(30);
            QVERIFY(w.grab().save(TestOutput("long_profile_contours.png")));
            // The legend opens clear of the section and inside the plot area, over neither the water
            // nor the distance numbers.
            QCOMPARE(LegendOverWater(w, *v.session.Slots.File(1)), 0);
            const LongProfile::Frame& frame = d0.frame;
            QVERIFY(frame.pageHeight - d0.legendTop - d0.legendHeight >= frame.baseline - 1e-9);
            QVERIFY(d0.legendLeft + d0.legendWidth <= frame.left + frame.width + 1e-9);

            // The query: inside a triangle the value interpolated there; somewhere inside the extent but
            // in no triangle "Outside".
            const Contour_Module::ContourEngine& e = w.Engine();
            const LongProfile::Frame& f = w.Drawn().frame;
            const std::vector<int32_t>& el = e.Elements();
            const size_t t = el.size() / 6 * 3;  // a triangle in the middle of the list
            double cx = 0, cy = 0;
            for (size_t c = 0; c < 3; ++c) {
                cx += e.NodeX()[static_cast<size_t>(el[t + c])] / 3;
                cy += e.NodeY()[static_cast<size_t>(el[t + c])] / 3;
            }
            const QPoint inside = PixelOf(w, cx, cy);
            QTest::mouseClick(w.picView, Qt::LeftButton, {}, inside);
            QVERIFY(w.picCoord->isVisible());
            QVERIFY(!w.lblVy->isVisible());
            const QPointF clicked = w.picView->ToInches(inside);
            const std::optional<float> there = LongProfile::ValueAt(e, f.D(clicked.x()), f.E(clicked.y()));
            QVERIFY(there);
            QCOMPARE(w.lblZ->text().toStdString(), General_Utilities::FormatFixed(*there, 2, 0));
            const auto ext = e.NodeExtent();
            bool outside = false;
            for (int i = 1; i < 200 && !outside; ++i)
                for (int j = 1; j < 50 && !outside; ++j) {
                    const double x = ext.Xmin + (ext.Xmax - ext.Xmin) * i / 200,
                                 y = ext.Ymin + (ext.Ymax - ext.Ymin) * j / 50;
                    if (LongProfile::ValueAt(e, x, y)) continue;
                    const QPoint p = PixelOf(w, x, y);
                    const QPointF back = w.picView->ToInches(p);
                    if (!LongProfile::ValueAt(e, f.D(back.x()), f.E(back.y())) &&
                        f.D(back.x()) >= ext.Xmin && f.D(back.x()) <= ext.Xmax && f.E(back.y()) >= ext.Ymin &&
                        f.E(back.y()) <= ext.Ymax) {
                        QTest::mouseClick(w.picView, Qt::LeftButton, {}, p);
                        outside = true;
                    }
                }
            QVERIFY(outside);
            QCOMPARE(w.lblZ->text(), QString("Outside"));

            // "&Contours" cancelled changes nothing; OK with other levels draws again.
            const std::vector<float> levels = v.session.Options.Contour.Levels;
            WhenShown<frmContour_Control>([](frmContour_Control& c) { c.cmdCancel->click(); });
            w.mnuContours->trigger();
            QCOMPARE(v.session.Options.Contour.Levels, levels);
            WhenShown<frmContour_Control>([](frmContour_Control& c) {
                c.txtMinContour->setText("10");
                c.txtMaxContour->setText("30");
                c.txtMajor->setText("5");
                c.txtMinor->setText("1");
                c.cmdOK->click();
            });
            w.mnuContours->trigger();
            QCOMPARE(v.session.Options.Contour.Levels.front(), 10.0f);
            QCOMPARE(v.session.Options.Contour.Levels.back(), 30.0f);
            // A click below the plot opens the layout options (cancelled here).
            bool layout = false;
            WhenShown<frmLongProf_Options>([&](frmLongProf_Options& o) {
                layout = true;
                o.cmdCancelButton->click();
            });
            QTest::mouseClick(w.picView, Qt::LeftButton, {}, w.picView->ToPixels({3, 0.2}));
            QVERIFY(layout);

            // The exports propose the parameter's name and the day.
            QString proposed;
            AnswerBitmapExport(v.File("contours.png"), "96", &proposed);
            w.mnuExportBitmap->trigger();
            QVERIFY2(proposed.endsWith("/C_Temperature_D120.png"), qPrintable(proposed));
            QVERIFY(fs::file_size(v.dir.Path() / "contours.png") > 1000);
            QVERIFY(v.services.messages.isEmpty());
            w.mnuReturn->trigger();
        });
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kContours], Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(zMin < zMax);
    // Closing wrote the levels back as the parameter's range.
    const ParameterRow& row = v.session.Parameters.Row(2);
    QCOMPARE(row.Min, 10.0f);
    QCOMPARE(row.Max, 30.0f);
    QCOMPARE(row.MajInt, 5.0f);
    QCOMPARE(row.MinInt, 1.0f);
}

void LongProfileWindowTest::contoursNeedOneParameter() {
    Viewer v(kSampleFile);
    v.session.Page.PageOrientation = 2;
    QListWidget* list = v.window.slotControls[1].lstParameter;
    QAction* item = ViewItem(v.window, "Contours");
    QVERIFY(item && item->isEnabled());
    QVERIFY(ViewItem(v.window, "Vectors")->isEnabled());
    item->trigger();
    QCOMPARE(v.prompts.Take(), QStringList{"Please select a constituent to contour!"});
    list->item(2)->setSelected(true);
    list->item(3)->setSelected(true);
    item->trigger();
    QCOMPARE(v.prompts.Take(), QStringList{"You can only choose one parameter to Contour at a time."});
    // Cancel of the orientation question ends the command, the button usable again.
    list->item(3)->setSelected(false);
    v.session.Page.PageOrientation = 1;
    v.prompts.answers.push_back(UserPrompts::Answer::Cancel);
    QTest::mouseClick(v.window.pictureButtons[Pictures::kContours], Qt::LeftButton);
    QCOMPARE(v.prompts.Take().size(), qsizetype{1});
    QCOMPARE(v.session.Page.PageOrientation, int16_t{1});
    QVERIFY(v.window.pictureButtons[Pictures::kContours]->isEnabled());
}

void LongProfileWindowTest::startBranchAndTimeStep() {
    for (const auto& [branch, snapshot, wantBranch, wantIndex] :
         {std::tuple{0, 99, 1, 0}, std::tuple{3, 4, 3, 4}, std::tuple{9, -1, 3, 0}}) {
        OwnWindow o(Mode::Vectors);
        o.own.session.Slot[1].SelectedBranch = static_cast<int16_t>(branch);
        o.own.session.Settings.CurrentSnapshot = snapshot;
        QVERIFY(o.w->Open());
        QCOMPARE(o.w->BranchShown(), wantBranch);
        QCOMPARE(o.w->cmbTimeList->currentIndex(), wantIndex);
        QCOMPARE(o.own.session.Slot[1].SelectedBranch, int16_t(branch == 0 ? 1 : branch));
        QCOMPARE(o.own.session.Settings.MaxLayers, int16_t{6});
        QCOMPARE(o.w->cmbTimeList->itemText(1), QString("1,000.500"));
    }
}

void LongProfileWindowTest::vectorOptions() {
    OwnWindow o(Mode::Vectors);
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    ViewerSession& s = o.own.session;
    // The boxes show the values as they read back: the single 0.1 as "0.1", not the double it widens to.
    // Cancel keeps everything, whatever was typed.
    s.Options.Vector.VectorScale = 0.3f;
    s.Settings.VelocityMin = 1.2e-5;
    WhenShown<frmOpt_Vectors>([](frmOpt_Vectors& d) {
        QCOMPARE(d.txtArrowSize->text(), QString("0.1"));
        QCOMPARE(d.txtScale->text(), QString("0.3"));
        QCOMPARE(d.txtMinVel->text(), QString("1.2E-05"));
        QCOMPARE(d.txtVertExag->text(), QString("10"));
        d.txtVertExag->setText("55");
        d.cmdCancelButton->click();
    });
    w.mnuVectors->trigger();
    QCOMPARE(s.Settings.VerticalExag, 10.0);
    // OK: "Auto" off enables the scale; the values stored; the legend shows the new reference speed.
    o.own.services.colours.push_back(QColor(255, 0, 0));
    WhenShown<frmOpt_Vectors>([](frmOpt_Vectors& d) {
        QVERIFY(d.chkAuto->isChecked() && !d.txtScale->isEnabled());
        d.chkAuto->click();
        QVERIFY(d.txtScale->isEnabled());
        d.txtScale->setText("0.25");
        d.txtVertExag->setText("100");
        d.txtArrowSize->setText("big");  // not checked: an arrowhead of 0
        d.optLength->click();
        d.chkFill->click();
        d.cmdColorButton->click();
        d.cmdOKButton->click();
    });
    w.mnuVectors->trigger();
    QCOMPARE(s.Settings.VerticalExag, 100.0);
    QVERIFY(!s.Settings.ScaleAuto);
    QCOMPARE(s.Options.Vector.VectorScale, 0.25f);
    QCOMPARE(s.Settings.ArrowSize, 0.0f);
    QCOMPARE(s.Options.Vector.VectorScaling, int16_t{1});
    QVERIFY(s.Options.Vector.VectorFill);
    QCOMPARE(s.Options.Vector.VectorColor, General_Utilities::Rgb(255, 0, 0));
    QCOMPARE(w.Drawn().reference, 0.25f);
    // Leaving the exaggeration box empty is refused and the focus stays there.
    WhenShown<frmOpt_Vectors>([&](frmOpt_Vectors& d) {
        d.txtVertExag->setFocus();
        d.txtVertExag->clear();
        QTest::keyClick(d.txtVertExag, Qt::Key_Tab);
        QTRY_COMPARE(o.own.services.messages, QStringList{"Bad Vertical Exageration!  Try Again."});
        QVERIFY(d.txtVertExag->hasFocus());
        d.cmdCancelButton->click();
    });
    w.mnuVectors->trigger();
    // The legend's double click opens the same dialog.
    bool opened = false;
    WhenShown<frmOpt_Vectors>([&](frmOpt_Vectors& d) {
        opened = true;
        d.cmdCancelButton->click();
    });
    QTest::mouseDClick(w.picLegend, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(opened);
}

void LongProfileWindowTest::layoutOptions() {
    OwnWindow o(Mode::Vectors);
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    ViewerSession& s = o.own.session;
    const ValueAxis x = s.Axes[1].WorkX;
    QVERIFY(x.RangeSet);
    const ValueAxis shown = w.Drawn().x;  // the branch's own range, as the automatic axis draws it
    QVERIFY(shown.MaxValue != x.MaxValue);
    // Cancel after an axis dialog's OK keeps the axis; the labelling option enables the axis buttons.
    WhenShown<frmLongProf_Options>([](frmLongProf_Options& d) {
        QVERIFY(d.Label_It[2]->isChecked() && d.cmdXAxis->isEnabled());
        d.Label_It[1]->click();
        QVERIFY(!d.cmdXAxis->isEnabled() && !d.cmdYAxis->isEnabled());
        d.Label_It[2]->click();
        WhenShown<frmAxisOptionsScale>([](frmAxisOptionsScale& a) {
            a.txtLabel->setText("River distance");
            a.cmdOKButton->click();
        });
        d.cmdXAxis->click();
        d.chkFlip->click();
        d.cmdCancelButton->click();
    });
    w.mnuLayout->trigger();
    QCOMPARE(s.Axes[1].WorkX.Title.Caption, std::string("River distance"));
    QCOMPARE(s.Axes[1].WorkX.RangeSet, x.RangeSet);  // only the title changed
    QVERIFY(s.Axes[1].WorkX.Auto);
    QCOMPARE(s.Axes[1].WorkX.MinValue, shown.MinValue);  // the range the dialog showed, not flipped
    // OK with "Flip", only active cells off and the segment numbers: the range drawn is reversed.
    WhenShown<frmLongProf_Options>([](frmLongProf_Options& d) {
        QVERIFY(!d.chkFlip->isChecked());
        d.chkFlip->click();
        d.chkActive->click();
        d.Label_It[1]->click();
        d.cmdOKButton->click();
    });
    w.mnuLayout->trigger();
    const ValueAxis& flipped = s.Axes[1].WorkX;
    QVERIFY(!flipped.Auto);
    QCOMPARE(flipped.MinValue, shown.MaxValue);
    QCOMPARE(flipped.MaxValue, shown.MinValue);
    QCOMPARE(flipped.MajorInc, -shown.MajorInc);
    QVERIFY(shown.MinorInc != 0);
    QCOMPARE(flipped.MinorInc, -shown.MinorInc);
    QCOMPARE(s.Settings.Grid_Label, int16_t{1});
    QVERIFY(!s.Settings.Grid_Active);
    QVERIFY(w.PlotShown());
    QVERIFY(w.Drawn().frame.xPerInch < 0);
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput("long_profile_flipped.png")));
}

// Every window that opens "Grid Profile Viewing Options" draws the slot's grid axes. Its axis dialog
// opened on an automatic axis shows the range drawn; "Auto Scaling" turned off with a range typed in the
// same visit draws that range, and the dialog opened again shows it; turned on again, the branch's own
// range is drawn once more. So also when the record's own range was kept for another branch.
enum class GridAxesWindow { Vectors, Contours, TimeSeries, GridProfile };

void LongProfileWindowTest::aRangeTypedAsAutoScalingGoesOffIsDrawn_data() {
    QTest::addColumn<GridAxesWindow>("window");
    QTest::addColumn<int>("kind");          // 1 distance, 2 elevation
    QTest::addColumn<int>("rangeBranch");   // the branch the record's range was kept for (0 not known)
    QTest::newRow("vectors, distance") << GridAxesWindow::Vectors << 1 << 0;
    QTest::newRow("vectors, elevation") << GridAxesWindow::Vectors << 2 << 0;
    QTest::newRow("vectors, elevation kept for branch 2") << GridAxesWindow::Vectors << 2 << 2;
    QTest::newRow("contours, distance") << GridAxesWindow::Contours << 1 << 0;
    QTest::newRow("contours, elevation") << GridAxesWindow::Contours << 2 << 0;
    QTest::newRow("time series' grid, distance") << GridAxesWindow::TimeSeries << 1 << 0;
    QTest::newRow("time series' grid, elevation") << GridAxesWindow::TimeSeries << 2 << 0;
    QTest::newRow("grid view's profile, distance") << GridAxesWindow::GridProfile << 1 << 0;
    QTest::newRow("grid view's profile, elevation") << GridAxesWindow::GridProfile << 2 << 0;
    QTest::newRow("grid view's profile, elevation kept for branch 2") << GridAxesWindow::GridProfile << 2 << 2;
}

void LongProfileWindowTest::aRangeTypedAsAutoScalingGoesOffIsDrawn() {
    QFETCH(GridAxesWindow, window);
    QFETCH(int, kind);
    QFETCH(int, rangeBranch);
    OwnWindow o(window == GridAxesWindow::Contours ? Mode::Contours : Mode::Vectors);
    ViewerSession& s = o.own.session;
    ValueAxis& record = kind == 1 ? s.Axes[1].WorkX : s.Axes[1].WorkY;
    record.RangeBranch = static_cast<int16_t>(rangeBranch);
    PlanView::GridWindowMemory memory;
    std::unique_ptr<frmTimeSeries> series;
    std::unique_ptr<frmBathView> grid;
    QWidget* shown = o.w.get();
    QAction* options = o.w->mnuLayout;
    std::function<ValueAxis()> drawn = [&] { return kind == 1 ? o.w->Drawn().x : o.w->Drawn().y; };
    switch (window) {
        case GridAxesWindow::Vectors:
        case GridAxesWindow::Contours:
            QVERIFY(o.w->Open());
            break;
        case GridAxesWindow::TimeSeries:
            series = std::make_unique<frmTimeSeries>(s, 1, o.own.viewServices);
            QVERIFY(series->Open());
            shown = series.get();
            options = series->mnuOpt_Long;
            drawn = [&] { return kind == 1 ? series->Grid().x : series->Grid().y; };
            break;
        case GridAxesWindow::GridProfile:
            s.Settings.GridOption = 2;
            grid = std::make_unique<frmBathView>(s, 1, o.own.viewServices, memory, false);
            QVERIFY(grid->Open());
            shown = grid.get();
            options = grid->mnuOptProfile;
            drawn = [&] { return kind == 1 ? grid->Profile().x : grid->Profile().y; };
            break;
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(record.Auto);
    const ValueAxis automatic = drawn();
    const double lo = std::min(automatic.MinValue, automatic.MaxValue);
    const double hi = std::max(automatic.MinValue, automatic.MaxValue);
    QVERIFY(hi - lo > 2);
    // A quarter of the range in from each end, in halves of the unit; four major steps.
    const float min = static_cast<float>(std::round((lo + (hi - lo) / 4) * 2) / 2);
    const float max = static_cast<float>(std::round((hi - (hi - lo) / 4) * 2) / 2);
    const float major = (max - min) / 4, minor = major / 2;
    const auto text = [](float v) { return QString::fromStdString(AxisDialogs::BoxText(v)); };

    // Answers the options with the row's axis dialog, then OK.
    const auto answer = [&](std::function<void(frmAxisOptionsScale&)> edit) {
        WhenShown<frmLongProf_Options>([kind, edit](frmLongProf_Options& d) {
            WhenShown<frmAxisOptionsScale>([edit](frmAxisOptionsScale& a) {
                edit(a);
                a.cmdOKButton->click();
            });
            (kind == 1 ? d.cmdXAxis : d.cmdYAxis)->click();
            d.cmdOKButton->click();
        });
        options->trigger();
    };
    bool automaticShown = false;
    std::array<QString, 2> bounds;
    answer([&](frmAxisOptionsScale& a) {
        automaticShown = a.Check3D1->isChecked();
        bounds = {a.txtScaling[0]->text(), a.txtScaling[1]->text()};
        a.Check3D1->click();
        const std::array<float, 4> typed{max, min, major, minor};
        for (size_t i = 0; i < 4; ++i) a.txtScaling[i]->setText(text(typed[i]));
    });
    QVERIFY(automaticShown);
    QCOMPARE(bounds, (std::array{text(static_cast<float>(automatic.MaxValue)),
                                 text(static_cast<float>(automatic.MinValue))}));
    QVERIFY(!record.Auto);
    QCOMPARE(drawn().MaxValue, static_cast<double>(max));
    QCOMPARE(drawn().MinValue, static_cast<double>(min));
    QCOMPARE(drawn().MajorInc, static_cast<double>(major));

    // Opened again: the range typed, which the next drawing keeps.
    std::array<QString, 4> boxes;
    answer([&](frmAxisOptionsScale& a) {
        automaticShown = a.Check3D1->isChecked();
        for (size_t i = 0; i < 4; ++i) boxes[i] = a.txtScaling[i]->text();
    });
    QVERIFY(!automaticShown);
    QCOMPARE(boxes, (std::array{text(max), text(min), text(major), text(minor)}));
    QCOMPARE(drawn().MaxValue, static_cast<double>(max));
    QCOMPARE(drawn().MinValue, static_cast<double>(min));

    // "Auto Scaling" on again: the branch's range.
    answer([](frmAxisOptionsScale& a) { a.Check3D1->click(); });
    QVERIFY(record.Auto);
    QCOMPARE(drawn().MaxValue, automatic.MaxValue);
    QCOMPARE(drawn().MinValue, automatic.MinValue);
    QVERIFY(o.own.services.messages.isEmpty());
}

// An elevation axis set in "Layout Options" (automatic scaling off, a range, a title) is kept by a project
// saved afterwards: opened in a new start, the window draws it on the branch it was set for, and on another
// branch that branch's own range under the title. A project without it opens with the automatic axes.
// Contour Control, which comes over a new contour window, closed by its close box or by Escape: as
// Cancel, the levels stay as they were and the window draws no contours, however often it is drawn
// again (a resize), until another time step; "&Contours" closed so changes nothing, and taken with OK
// draws the contours.
void LongProfileWindowTest::contourControlClosedIsACancel() {
    for (const char* how : {"Cancel", "close box", "Escape"}) {
        Viewer v(kSampleFile);
        v.session.Page.PageOrientation = 2;
        v.window.slotControls[1].lstParameter->item(2)->setSelected(true);  // temperature
        const auto close = [how](frmContour_Control& d) {
            d.txtMinContour->setText("10");  // typed, and dropped by the close
            if (std::string(how) == "Cancel")
                d.cmdCancel->click();
            else if (std::string(how) == "Escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        };
        bool ran = false;
        std::vector<float> levels;
        WhenShown<frmContour_Control>([&](frmContour_Control& d) {
            levels = v.session.Options.Contour.Levels;  // derived for the new window
            close(d);
            WhenShown<frmLongProfile>([&](frmLongProfile& w) {
                ran = true;
                QTRY_VERIFY2(w.PlotShown(), how);
                QVERIFY2(!w.Drawn().contoured, how);
                QCOMPARE(v.session.Options.Contour.Levels, levels);
                w.resize(w.width() - 40, w.height() - 30);
                QTRY_VERIFY2(w.PlotShown(), how);
                QVERIFY2(!w.Drawn().contoured, how);
                WhenShown<frmContour_Control>(close);
                w.mnuContours->trigger();
                QVERIFY2(!w.Drawn().contoured, how);
                QCOMPARE(v.session.Options.Contour.Levels, levels);
                QTest::mouseClick(w.spnUp, Qt::LeftButton);
                QVERIFY2(w.Drawn().contoured, how);
                QTest::mouseClick(w.spnDown, Qt::LeftButton);
                WhenShown<frmContour_Control>([](frmContour_Control& again) { again.cmdOK->click(); });
                w.mnuContours->trigger();
                QVERIFY2(w.Drawn().contoured, how);
                w.mnuReturn->trigger();
            });
        });
        QTest::mouseClick(v.window.pictureButtons[Pictures::kContours], Qt::LeftButton);
        QVERIFY2(ran, how);
    }
}

void LongProfileWindowTest::layoutAxesKeptByAProject() {
    OwnWindow o(Mode::Contours);
    QVERIFY(o.Show());
    const ValueAxis automatic = o.w->Drawn().y;
    QCOMPARE(automatic.RangeBranch, int16_t{1});
    const double lo = std::min(automatic.MinValue, automatic.MaxValue);
    const double hi = std::max(automatic.MinValue, automatic.MaxValue);
    const float min = static_cast<float>(std::round((lo + (hi - lo) / 4) * 2) / 2);
    const float max = static_cast<float>(std::round((hi - (hi - lo) / 4) * 2) / 2);
    const float major = (max - min) / 4;
    const QString title = "Elevation at the dam (m)";
    WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
        WhenShown<frmAxisOptionsScale>([&](frmAxisOptionsScale& a) {
            a.Check3D1->click();
            const std::array<float, 4> typed{max, min, major, major / 2};
            for (size_t i = 0; i < 4; ++i)
                a.txtScaling[i]->setText(QString::fromStdString(AxisDialogs::BoxText(typed[i])));
            a.txtLabel->setText(title);
            a.cmdOKButton->click();
        });
        d.cmdYAxis->click();
        d.chkFlip->setChecked(true);  // the distance axis reversed
        d.cmdOKButton->click();
    });
    const ValueAxis distance = o.w->Drawn().x;
    o.w->mnuLayout->trigger();
    QCOMPARE(o.w->Drawn().y.MaxValue, static_cast<double>(max));
    QCOMPARE(o.w->Drawn().x.MinValue, distance.MaxValue);
    QCOMPARE(o.w->Drawn().x.MaxValue, distance.MinValue);
    // Both ranges are kept with the branch they were set for.
    QCOMPARE(o.own.session.Axes[1].KeptY.RangeBranch, int16_t{1});
    QCOMPARE(o.own.session.Axes[1].KeptX.RangeBranch, int16_t{1});
    QCOMPARE(o.own.session.Axes[1].KeptX.MinValue, distance.MaxValue);
    const fs::path folder = o.own.dir.Path();
    const std::string project = (folder / "dam.qxp").string();
    QVERIFY(o.own.session.SaveProject(project).IsOk());
    const std::string written = ReadText(project);
    for (const char* line : {"XAxis_Branch=1\r\n", "YAxis_Branch=1\r\n", "XAxis_Auto=False\r\n"})
        QVERIFY2(written.find(line) != std::string::npos, line);
    o.w->close();

    ViewerSession again(folder / "again" / "QX_NVL.ini");
    std::vector<Notice> notices;
    again.Start({}, {}, folder.string(), notices);
    again.Page = o.own.session.Page;  // the page the window fits its plot to, as OwnWindow sets it
    const ProjectOutcome opened = again.OpenProject(project, {});
    QVERIFY2(opened.outcome.IsOk() && opened.notices.empty(), opened.outcome.Message().c_str());
    QVERIFY(again.SlotLoaded(1));
    // Vectors: the same window and axes, without the contour levels a new start would ask for first.
    frmLongProfile w(again, 1, Mode::Vectors, 2, o.own.viewServices);
    QVERIFY(w.Open());
    w.show();
    QVERIFY(QTest::qWaitFor([&w] { return w.PlotShown(); }));
    QVERIFY(!w.Drawn().y.Auto);
    QCOMPARE(w.Drawn().y.MinValue, static_cast<double>(min));
    QCOMPARE(w.Drawn().y.MaxValue, static_cast<double>(max));
    QCOMPARE(w.Drawn().y.Title.Caption, title.toStdString());
    QCOMPARE(w.Drawn().x.MinValue, distance.MaxValue);  // still reversed
    QCOMPARE(w.Drawn().x.MaxValue, distance.MinValue);
    w.scrlBranch->setValue(2);
    QVERIFY(QTest::qWaitFor([&w] { return w.Drawn().y.RangeBranch == 2; }));
    QXPost_Module::BranchGrid grid;
    ValueAxis x2, y2;
    QXPost_Module::BuildBranchGrid(2, grid, *again.Slots.File(1), x2, y2);
    QCOMPARE(w.Drawn().y.MinValue, y2.MinValue);
    QCOMPARE(w.Drawn().y.MaxValue, y2.MaxValue);
    QCOMPARE(w.Drawn().y.Title.Caption, title.toStdString());
    w.close();

    // A project written before the views' axes were kept: its slot names only its file.
    const std::string old = (folder / "old.qxp").string();
    std::ofstream(old, std::ios::binary) << "[QXLFile1]\r\nQXLFileName=" + o.own.f.path + "\r\n";
    QVERIFY(again.OpenProject(old, {}).outcome.IsOk());
    QVERIFY(again.SlotLoaded(1));
    QVERIFY(again.Axes[1].WorkY.Auto);
    QCOMPARE(again.Axes[1].WorkY.Title.Caption, std::string("Elevation (m)"));
}

// A range typed on branch 1, then, on branch 2 (drawn with its own range), the axis dialog opened and
// OK pressed without a change, twice: the dialog shows "Auto Scaling" ticked each time, branch 2 stays
// drawn with its own range, branch 1 keeps the typed range, and so does a project saved then. The
// distance axis and the elevation axis alike.
void LongProfileWindowTest::anOkThatChangesNothingKeepsEveryRange() {
    OwnWindow o(Mode::Contours);
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    // A range inside the one drawn, on the 0.5 grid the boxes show exactly.
    const auto inside = [](const ValueAxis& drawn) {
        const double lo = std::min(drawn.MinValue, drawn.MaxValue),
                     hi = std::max(drawn.MinValue, drawn.MaxValue);
        const float min = static_cast<float>(std::round((lo + (hi - lo) / 4) * 2) / 2);
        const float max = static_cast<float>(std::round((hi - (hi - lo) / 4) * 2) / 2);
        return std::array<float, 4>{max, min, (max - min) / 4, (max - min) / 8};
    };
    const std::array<float, 4> typedY = inside(w.Drawn().y), typedX = inside(w.Drawn().x);
    // The layout dialog's axis button `kind` (1 distance, 2 elevation), what the axis dialog shows
    // checked, and OK in both, typing `range` with automatic scaling off first when given.
    const auto axisDialog = [&](int kind, const std::array<float, 4>* range) {
        bool autoShown = false;
        WhenShown<frmLongProf_Options>([&](frmLongProf_Options& d) {
            WhenShown<frmAxisOptionsScale>([&](frmAxisOptionsScale& a) {
                autoShown = a.Check3D1->isChecked();
                if (range) {
                    if (a.Check3D1->isChecked()) a.Check3D1->click();
                    for (size_t i = 0; i < 4; ++i)
                        a.txtScaling[i]->setText(QString::fromStdString(AxisDialogs::BoxText((*range)[i])));
                }
                a.cmdOKButton->click();
            });
            (kind == 1 ? d.cmdXAxis : d.cmdYAxis)->click();
            d.cmdOKButton->click();
        });
        w.mnuLayout->trigger();
        return autoShown;
    };
    QVERIFY(axisDialog(2, &typedY));
    QVERIFY(axisDialog(1, &typedX));
    QCOMPARE(w.Drawn().y.MaxValue, static_cast<double>(typedY[0]));
    QCOMPARE(w.Drawn().x.MaxValue, static_cast<double>(typedX[0]));

    w.scrlBranch->setValue(2);
    QVERIFY(QTest::qWaitFor([&w] { return w.Drawn().y.RangeBranch == 2; }));
    QXPost_Module::BranchGrid grid;
    ValueAxis x2, y2;
    QXPost_Module::BuildBranchGrid(2, grid, *o.own.session.Slots.File(1), x2, y2);
    for (int round = 0; round < 2; ++round) {
        for (const int kind : {2, 1}) QVERIFY2(axisDialog(kind, nullptr), round ? "again" : "first");
        w.Redraw();
        QCOMPARE(w.Drawn().y.MinValue, y2.MinValue);
        QCOMPARE(w.Drawn().y.MaxValue, y2.MaxValue);
        QCOMPARE(w.Drawn().x.MinValue, x2.MinValue);
    }
    const SlotAxes& axes = o.own.session.Axes[1];
    for (const ValueAxis* kept : {&axes.KeptY, &axes.WorkY}) {
        QVERIFY(!kept->Auto);
        QCOMPARE(kept->RangeBranch, int16_t{1});
        QCOMPARE(kept->MaxValue, static_cast<double>(typedY[0]));
        QCOMPARE(kept->MinValue, static_cast<double>(typedY[1]));
    }
    QCOMPARE(axes.KeptX.RangeBranch, int16_t{1});
    QCOMPARE(axes.KeptX.MaxValue, static_cast<double>(typedX[0]));
    const std::string project = (o.own.dir.Path() / "unchanged.qxp").string();
    QVERIFY(o.own.session.SaveProject(project).IsOk());
    const std::string written = ReadText(project);
    for (const std::string& line :
         {std::string("YAxis_Auto=False\r\n"), std::string("YAxis_Branch=1\r\n"),
          std::string("XAxis_Branch=1\r\n"), "YAxis_MaxValue=" + AxisDialogs::BoxText(typedY[0]) + "\r\n",
          "YAxis_MinValue=" + AxisDialogs::BoxText(typedY[1]) + "\r\n",
          "XAxis_MaxValue=" + AxisDialogs::BoxText(typedX[0]) + "\r\n"})
        QVERIFY2(written.find(line) != std::string::npos, line.c_str());

    // Back on branch 1: the typed ranges, shown with automatic scaling off.
    w.scrlBranch->setValue(1);
    QVERIFY(QTest::qWaitFor([&w] { return w.Drawn().y.RangeBranch == 1; }));
    QCOMPARE(w.Drawn().y.MaxValue, static_cast<double>(typedY[0]));
    QCOMPARE(w.Drawn().x.MaxValue, static_cast<double>(typedX[0]));
    QVERIFY(!axisDialog(2, nullptr));
    QCOMPARE(axes.KeptY.MaxValue, static_cast<double>(typedY[0]));
    w.close();
}

void LongProfileWindowTest::measuredDataOptions() {
    OwnWindow o(Mode::Contours);
    ViewerSession& s = o.own.session;
    s.Compare.loaded = true;
    s.Compare.baseDate = General_Utilities::DateSerial(2001, 1, 1);
    s.Compare.columnRow = {2};
    MeasuredProfile p;
    p.branch = 1;
    p.segment = 3;
    p.station = "12.5";
    p.date = s.Compare.baseDate + 1000.5;
    p.depth = {1};
    p.value = {3};
    s.Compare.profiles.push_back(p);
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    WhenShown<frmActualData_Options>([&](frmActualData_Options& d) {
        QCOMPARE(d.lstLocations->count(), 1);
        QCOMPARE(frmActualData_Options::LocationLine(p, s.Compare.baseDate),
                 std::string("  1\t      3\t1000.50\t  12.50\t 2003-09-28 1200"));
        // Shown with the tabs set out in columns of 8, each title ending over its field's end, the date
        // under "Date/Time", and the whole line inside the list.
        const QString shown = d.lstLocations->item(0)->text(), heads = d.lblLocationHeads->text();
        QCOMPARE(shown, QString("  1           3 1000.50   12.50  2003-09-28 1200"));
        QCOMPARE(heads.indexOf("Br") + 2, 3);
        QCOMPARE(heads.indexOf("Seg") + 3, shown.indexOf("3 ") + 1);
        QCOMPARE(heads.indexOf("JDate") + 5, shown.indexOf("1000.50") + 7);
        QCOMPARE(heads.indexOf("RM") + 2, shown.indexOf("12.50") + 5);
        QCOMPARE(heads.indexOf("Date/Time"), shown.indexOf("2003"));
        QCOMPARE(d.lblLocationHeads->font().family(), d.lstLocations->font().family());
        QVERIFY(d.lstLocations->viewport()->width() >=
                QFontMetrics(d.lstLocations->font()).horizontalAdvance(shown));
        QVERIFY(d.grab().save(TestOutput("measured_posting_options.png")));
        d.chkUse->click();
        d.txtPrecision->setText("11");
        d.cmdOKButton->click();
        QCOMPARE(o.own.services.messages, QStringList{"Bad Precision value!  Must be >=0 and <=10."});
        QCOMPARE(d.txtPrecision->text(), QString("11"));
        d.txtPrecision->setText("2.5");
        d.chkStats[1]->click();
        d.cmdOKButton->click();
    });
    w.mnuMeasured->trigger();
    const CalibrationOptions& c = s.Options.Calibration;
    QVERIFY(c.bUseCompareData);
    for (const ErrorStatistic& e : c.ErrStats) QCOMPARE(e.Precision, int16_t{2});
    QVERIFY(!c.ErrStats[1].Use && c.ErrStats[0].Use);
    // Cancel keeps them.
    WhenShown<frmActualData_Options>([](frmActualData_Options& d) {
        d.chkUse->click();
        d.cmdCancelButton->click();
    });
    w.mnuMeasured->trigger();
    QVERIFY(c.bUseCompareData);
}

void LongProfileWindowTest::levelsWrittenBackOnClosing() {
    for (const bool reversed : {false, true}) {
        OwnWindow o(Mode::Contours);
        ParameterRow& row = o.own.session.Parameters.Row(2);
        row.Min = reversed ? 50 : 0;
        row.Max = reversed ? 0 : 50;
        QVERIFY(o.Show());
        o.w->mnuReturn->trigger();
        QCOMPARE(row.Min, reversed ? 4450.0f : 4200.0f);
        QCOMPARE(row.Max, reversed ? 4200.0f : 4450.0f);
        QCOMPARE(row.MajInt, 50.0f);
        QCOMPARE(row.MinInt, 10.0f);
    }
}

// Stepping through the time steps with the keys onto one whose section lies within one band (record 1
// holds 135362 to 135491 under water, between the levels 4300 and 204300; record 0 crosses 4300): the
// band, the bed, the surface and the legend are drawn as on any other day, the status line says there is
// no contour line, no message box comes, and the keys step on; back on a day with lines the status is
// empty again.
void LongProfileWindowTest::aDayWithinOneBandStepsOn() {
    OwnWindow o(Mode::Contours);
    Contour_Module::ContourSettings& c = o.own.session.Options.Contour;
    QVERIFY(Contour_Module::MakeLevels(c.Levels, 4300, 200000, 200000));
    c.MajorInterval = c.MinorInterval = 200000;
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    QVERIFY(w.Engine().nLines() > 0);
    QVERIFY(w.lblStatus->text().isEmpty());
    w.cmbTimeList->setFocus();
    QTest::keyClick(w.cmbTimeList, Qt::Key_Down);
    QCOMPARE(w.Shown().record, int64_t{1});
    QCOMPARE(w.Engine().nLines(), 0);
    QVERIFY2(o.own.services.messages.isEmpty(), qPrintable(o.own.services.messages.join("\n")));
    QVERIFY(w.Drawn().contoured && w.Drawn().noContourLine);
    QVERIFY(w.picLegend->isVisible());
    QVERIFY(w.lblStatus->isVisible());
    QCOMPARE(w.lblStatus->text(),
             QString("No contour line on this branch at this time step: its values, 135362 to 135491, "
                     "cross no level."));
    QTest::qWait(30);
    QVERIFY(w.grab().save(TestOutput("long_profile_within_one_band.png")));
    // The band fills the section in the colour of its upper level: at the middle of a triangle.
    const Contour_Module::ContourEngine& e = w.Engine();
    const std::vector<int32_t>& el = e.Elements();
    QVERIFY(!el.empty());
    double cx = 0, cy = 0;
    for (size_t n = 0; n < 3; ++n) {
        cx += e.NodeX()[static_cast<size_t>(el[n])] / 3;
        cy += e.NodeY()[static_cast<size_t>(el[n])] / 3;
    }
    const QRgb band =
        Plotting_Module::ToQColor(General_Utilities::ValueToColor(204300, 4300, 204300, false, false)).rgb();
    QCOMPARE(
        w.picView->Picture().Image().pixel(PixelOf(w, cx, cy) - w.picView->Picture().Geometry().topLeft()),
        band);
    QTest::keyClick(w.cmbTimeList, Qt::Key_Up);
    QCOMPARE(w.Shown().record, int64_t{0});
    QVERIFY(w.Engine().nLines() > 0 && !w.Drawn().noContourLine);
    QVERIFY(w.lblStatus->text().isEmpty());
    QVERIFY(o.own.services.messages.isEmpty());
}

void LongProfileWindowTest::aPrintTooSmallStartsNoJob() {
    OwnWindow o(Mode::Vectors);
    TempDir dir;
    Plotting_Module::PdfPrintTarget printer(dir.Path() / "small.pdf",
                                            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, {}),
                                            150);
    o.own.viewServices.printer = &printer;
    o.w = std::make_unique<frmLongProfile>(o.own.session, 1, Mode::Vectors, 0, o.own.viewServices);
    QVERIFY(o.Show());
    o.own.session.Page.TopMargin = o.own.session.Page.BottomMargin = 3.3;
    QVERIFY(!o.w->Print());
    QCOMPARE(o.own.services.messages, QStringList{"Can't plot using the current page layout"});
    QVERIFY(!fs::exists(dir.Path() / "small.pdf"));
    // The same page on the screen draws as before.
    o.w->Redraw();
    QVERIFY(o.w->PlotShown());
    o.own.session.Page.TopMargin = o.own.session.Page.BottomMargin = 1;
    QVERIFY(o.w->Print());
    QVERIFY(fs::file_size(dir.Path() / "small.pdf") > 1000);
}

// A page whose margins leave 0.4 in of height: every resize says "Bad Scaling!  Aborting." and draws
// nothing, the picture keeping its place and its last drawing; with the margins put right the next
// resize draws the plot again and the window works on, down to its smallest size.
void LongProfileWindowTest::badScalingAtEveryResize() {
    OwnWindow o(Mode::Vectors);
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    General_Utilities::PageSetup& page = o.own.session.Page;
    QStringList& messages = o.own.services.messages;
    w.showNormal();
    w.resize(900, 650);
    QTRY_VERIFY(w.PlotShown() && w.picView->Picture().Geometry().width() < 900);
    QVERIFY(messages.isEmpty());
    const QRect placed = w.picView->Picture().Geometry();
    const QImage drawn = w.picView->Picture().Image().copy();

    page.TopMargin = page.BottomMargin = 4.05;
    w.resize(800, 600);
    QTRY_COMPARE(messages, QStringList{"Bad Scaling!  Aborting."});
    w.resize(850, 620);
    QTRY_COMPARE(messages, (QStringList{"Bad Scaling!  Aborting.", "Bad Scaling!  Aborting."}));
    QCOMPARE(w.picView->Picture().Geometry(), placed);
    QVERIFY(w.picView->Picture().Image() == drawn);
    // Nor does another time step draw.
    w.SpinUp();
    QCOMPARE(w.Shown().record, int64_t{0});
    QVERIFY(w.picView->Picture().Image() == drawn);

    messages.clear();
    page.TopMargin = page.BottomMargin = 1;
    w.resize(700, 500);
    QTRY_COMPARE(w.Shown().record, int64_t{1});  // the time step chosen meanwhile
    QVERIFY(w.PlotShown());
    const QRect again = w.picView->Picture().Geometry();
    QVERIFY(again != placed && w.picView->rect().contains(again));
    QVERIFY(w.picLegend->isVisible() && again.contains(w.picLegend->geometry()));
    // The window works on: the next time step, and a query of a cell.
    w.SpinUp();
    QCOMPARE(w.Shown().record, int64_t{2});
    QTest::mouseClick(w.picView, Qt::LeftButton, {}, CellPixel(w, 3, 2));
    QVERIFY(w.picCoord->isVisible());
    // The window made as small as it goes still has room for the plot.
    w.resize(40, 30);
    QTRY_VERIFY(w.picView->Picture().Geometry().width() < 400);
    QVERIFY(w.PlotShown() && w.Drawn().frame.Drawable());
    QVERIFY(messages.isEmpty());
}

// "Show &Grid" is ticked whenever the window opens, whatever it was when the window last closed, and
// the axes are drawn with their grid lines as it says; the axis dialogs of the layout options,
// opened again and again, keep them.
void LongProfileWindowTest::gridTickedAtEveryOpening() {
    OwnWindow o(Mode::Vectors);
    SlotAxes& axes = o.own.session.Axes[1];
    axes.WorkX.ShowGrid = axes.WorkY.ShowGrid = false;
    const auto reopen = [&o] {
        o.w->mnuReturn->trigger();
        o.w = std::make_unique<frmLongProfile>(o.own.session, 1, Mode::Vectors, 0, o.own.viewServices);
        return o.Show();
    };
    const auto gridShown = [&o, &axes](bool on) {
        const LongProfile::Drawing& d = o.w->Drawn();
        return o.w->mnuGrid->isChecked() == on && axes.WorkX.ShowGrid == on && axes.WorkY.ShowGrid == on &&
               d.x.ShowGrid == on && d.y.ShowGrid == on;
    };
    QVERIFY(o.Show());
    QVERIFY(gridShown(true));
    const QImage withGrid = o.w->picView->Picture().Image().copy();
    o.w->mnuGrid->trigger();
    QVERIFY(gridShown(false));
    QVERIFY(o.w->picView->Picture().Image() != withGrid);

    // Closed without the grid: ticked again at the next opening.
    QVERIFY(reopen());
    QVERIFY(gridShown(true));
    QVERIFY(o.w->picView->Picture().Image() == withGrid);
    // The distance and elevation dialogs, opened twice each and confirmed, leave the grid on.
    for (int i = 0; i < 4; ++i) {
        WhenShown<frmLongProf_Options>([i](frmLongProf_Options& d) {
            WhenShown<frmAxisOptionsScale>([](frmAxisOptionsScale& a) { a.cmdOKButton->click(); });
            (i % 2 ? d.cmdYAxis : d.cmdXAxis)->click();
            d.cmdOKButton->click();
        });
        o.w->mnuLayout->trigger();
        QVERIFY(gridShown(true));
    }
    QVERIFY(o.w->picView->Picture().Image() == withGrid);
    // Closed with the grid on, it stays on: opening ticks it, it never turns it off.
    QVERIFY(reopen());
    QVERIFY(gridShown(true));
}

// A file that cannot be written is told, leaves nothing behind and the next export works; the titles
// dialog's Cancel keeps the headings, its OK draws the plot with the new ones; the screen's margins
// never reach the page's.
void LongProfileWindowTest::failedExportsThenTheNext() {
    OwnWindow o(Mode::Contours);
    General_Utilities::PageSetup& page = o.own.session.Page;
    page.LeftMargin = 0.75, page.RightMargin = 0.5, page.TopMargin = 1.25, page.BottomMargin = 0.875;
    QVERIFY(o.Show());
    frmLongProfile& w = *o.w;
    QStringList& messages = o.own.services.messages;
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    const QString missing = folder + "/no/such/folder/profile";

    AnswerBitmapExport(missing + ".png", "96");
    QVERIFY(w.ExportBitmap().IsFailure());
    QCOMPARE(messages.size(), qsizetype{1});
    QVERIFY2(messages[0].contains(missing + ".png"), qPrintable(messages[0]));
    WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
        d.txtFile->setText(missing + ".emf");
        d.cmdOKButton->click();
    });
    QVERIFY(w.ExportMetafile().IsFailure());
    QCOMPARE(messages.size(), qsizetype{2});
    QVERIFY(w.PlotShown());
    messages.clear();

    for (const char* name : {"profile.jpeg", "profile.tiff"}) {
        AnswerBitmapExport(folder + "/" + name, "96");
        QVERIFY(w.ExportBitmap().IsOk());
    }
    WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
        d.txtFile->setText(folder + "/profile.emf");
        d.cmdOKButton->click();
    });
    QVERIFY(w.ExportMetafile().IsOk());
    QVERIFY(messages.isEmpty());
    // The files asked for and nothing else (no temporary file beside them).
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir.Path())) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    QVERIFY2(written == (std::vector<std::string>{"profile.emf", "profile.jpeg", "profile.tiff"}),
             qPrintable(QString::fromStdString(std::accumulate(written.begin(), written.end(), std::string(" ")))));
    QVERIFY(!QImage(folder + "/profile.jpeg").isNull() && !QImage(folder + "/profile.tiff").isNull());

    // Titles: Cancel keeps the headings; OK without them gives the plot their room.
    const double height = w.Drawn().frame.height;
    auto& headings = o.own.session.Chart.Headings[1];
    const std::string before = headings[1].Caption;
    WhenShown<frmTitles_Options>([](frmTitles_Options& d) {
        d.txtHeading[1]->setText("Cancelled heading");
        d.cmdCancelButton->click();
    });
    w.mnuTitles->trigger();
    QCOMPARE(headings[1].Caption, before);
    QCOMPARE(w.Drawn().frame.height, height);
    WhenShown<frmTitles_Options>([](frmTitles_Options& d) {
        d.txtHeading[0]->clear();
        d.txtHeading[1]->clear();
        d.cmdOKButton->click();
    });
    w.mnuTitles->trigger();
    QVERIFY(headings[0].Caption.empty() && headings[1].Caption.empty());
    QVERIFY(w.Drawn().frame.height > height);

    // The page keeps its own margins after every drawing on the screen.
    QCOMPARE(page.LeftMargin, 0.75);
    QCOMPARE(page.RightMargin, 0.5);
    QCOMPARE(page.TopMargin, 1.25);
    QCOMPARE(page.BottomMargin, 0.875);
}

void LongProfileWindowTest::optionItemsOfTheOtherWindows() {
    OwnFile own;
    {
        frmProfiler w(own.session, 1, own.viewServices);
        QVERIFY(w.Open());
        QVERIFY(!w.mnuViewStations->isEnabled());  // no measured data
    }
    {
        own.session.Compare.loaded = true;
        frmProfiler w(own.session, 1, own.viewServices);
        QVERIFY(w.Open());
        QVERIFY(w.mnuViewStations->isEnabled());
        bool shown = false;
        WhenShown<frmActualData_Options>([&](frmActualData_Options& d) {
            shown = true;
            d.chkUse->click();
            d.cmdOKButton->click();
        });
        w.mnuViewStations->trigger();
        QVERIFY(shown);
        QVERIFY(own.session.Options.Calibration.bUseCompareData);
    }
    frmTimeSeries w(own.session, 1, own.viewServices);
    QVERIFY(w.Open());
    QVERIFY(w.mnuOpt_Long->isEnabled());
    WhenShown<frmLongProf_Options>([](frmLongProf_Options& d) {
        d.Label_It[1]->click();
        d.cmdOKButton->click();
    });
    w.mnuOpt_Long->trigger();
    QCOMPARE(own.session.Settings.Grid_Label, int16_t{1});
}

std::vector<std::unique_ptr<QObject>> LongProfileWindowTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<LongProfileWindowTest>());
    return tests;
}

#include "LongProfileWindowTest.moc"
