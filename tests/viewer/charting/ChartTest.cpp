// The chart engine on its targets. Most cases draw into a metafile recording (600 units per inch,
// the page 10 x 7.5 inches, y downward in device units) and look at the primitives it holds.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "Chart.h"
#include "KeptLists.h"
#include "PostDrawing.h"
#include "RecordingChart.h"
#include "SamplePlot.h"
#include "StyleRecordsSettings.h"
#include "TempDir.h"

using namespace Plotting_Module;
using General_Utilities::ColorBlack;
using General_Utilities::ColorRed;
using Kind = MetaRecord::Kind;

namespace {

LineStyle Line(float thickness, Colour colour = ColorBlack, int32_t pattern = 0) {
    LineStyle s;
    s.LineThickness = thickness;
    s.LineColor = colour;
    s.LinePattern = pattern;
    return s;
}

std::vector<const MetaRecord*> Of(const Metafile& m, Kind kind) {
    std::vector<const MetaRecord*> out;
    for (const MetaRecord& r : m.Records())
        if (r.kind == kind) out.push_back(&r);
    return out;
}

class Recording : public ::testing::Test, public RecordingChart {
  protected:
    void SetUp() override { Begin(10, 7.5); }
    void TearDown() override { chart.EndPlot(); }

    std::shared_ptr<const Metafile> Close() { return chart.CloseMetafile(); }
    static DevicePoint At(double x, double y) { return {RoundDevice(x * 600), RoundDevice((7.5 - y) * 600)}; }
};

}  // namespace

TEST_F(Recording, BeginPlotSetsUpThePageInInches) {
    EXPECT_EQ(chart.State.DpiX, 600);
    EXPECT_FLOAT_EQ(chart.State.ScaleX, 600);
    EXPECT_FLOAT_EQ(chart.State.WorldTop, 7.5f);
    EXPECT_EQ(chart.State.MetafileExtentX, 6000);
    EXPECT_EQ(chart.State.MetafileFrame, (std::array<int32_t, 4>{0, 0, 25400, 19050}));
    EXPECT_EQ(page.LineDPI, 600);
    EXPECT_FLOAT_EQ(chart.State.TextScale, 1);
}

TEST_F(Recording, PenMovesDrawLinesAndRelativeSteps) {
    LineStyle pen = Line(0.01f);
    chart.SetLineStyle(pen);
    chart.PlotTo(1, 1, 3);
    chart.PlotTo(2, 1, 2);
    chart.PlotTo(0, 1, 12);  // one inch up, drawn
    chart.PlotTo(1, 0, 13);  // one inch right, moved
    chart.PlotTo(5, 5, 5);   // no such mode
    EXPECT_EQ(chart.State.DevicePointX, At(3, 2).x);
    EXPECT_EQ(chart.State.DevicePointY, At(3, 2).y);
    const auto m = Close();
    const auto lines = Of(*m, Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);  // consecutive lines make one polyline
    EXPECT_EQ(lines[0]->points, (std::vector<DevicePoint>{At(1, 1), At(2, 1), At(2, 2)}));
    EXPECT_EQ(m->Pen(lines[0]->pen).width, 6);
}

struct PenCase {
    float thickness;
    int32_t pattern;
    bool drawn;
    int32_t width;
    std::vector<uint32_t> dashes;
};

// Printed by its values, so that the listed test names are the same on every machine.
void PrintTo(const PenCase& c, std::ostream* os) {
    *os << "thickness " << c.thickness << " pattern " << c.pattern;
}

class PenWidths : public Recording, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenWidths, FromInchesAtTheTargetsResolution) {
    const PenCase& c = GetParam();
    LineStyle pen = Line(c.thickness, ColorRed, c.pattern);
    chart.SetLineStyle(pen);
    if (c.pattern < 0 || c.pattern > 11) {
        EXPECT_EQ(pen.LinePattern, 11);  // written back: no line
    }
    chart.PlotTo(1, 1, 3);
    chart.PlotTo(4, 1, 2);
    const auto m = Close();
    const auto lines = Of(*m, Kind::Polyline);
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) return;
    const MetaPen& p = m->Pen(lines[0]->pen);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.dashes, c.dashes);
    EXPECT_EQ(p.cap, MetaPen::Cap::Flat);
    EXPECT_EQ(p.colour, 128u);
}

INSTANTIATE_TEST_SUITE_P(Table, PenWidths,
                         ::testing::Values(PenCase{0.03f, 0, true, 18, {}},     // round(18)
                                           PenCase{0.001f, 0, true, 1, {}},     // round(0.6) is below 1
                                           PenCase{0.00005f, 0, false, 0, {}},  // hollow
                                           PenCase{0.01f, 11, false, 0, {}}, PenCase{0.01f, 12, false, 0, {}},
                                           PenCase{0.01f, -1, false, 0, {}},
                                           PenCase{0.005f, 7, true, 3, {12, 12}},  // 4, 4 pen widths
                                           // An odd count repeats, so dashes and gaps alternate.
                                           PenCase{0.005f, 4, true, 3, {6, 6, 3, 6, 6, 6, 6, 3, 6, 6}}),
                         [](const auto& test) { return "case" + std::to_string(test.index); });

TEST_F(Recording, PenPropertiesTakeAnyLetterCase) {
    chart.SetPen(ColorBlack, 0.01, 0);
    chart.SetPenProperty(5, "c");
    EXPECT_EQ(chart.State.PenStyle.LineColor, 5);
    chart.SetPenProperty(0.02, "T");
    EXPECT_FLOAT_EQ(chart.State.PenStyle.LineThickness, 0.02f);
    chart.SetPenProperty(3, "x");
    EXPECT_EQ(chart.State.PenStyle.LinePattern, 0);
}

TEST_F(Recording, PolygonsFillSolidHatchedOrOutlineOnly) {
    const double xs[] = {1, 1, 2, 2};
    const double ys[] = {1, 2, 2, 1};
    chart.SetPen(ColorBlack, 0.01, 0);
    chart.DrawPolygon(xs, ys, ColorRed, -99, -99);  // outline only
    chart.DrawPolygon(xs, ys, -1, 0, -99);          // no fill colour: outline only
    chart.DrawPolygon(xs, ys, ColorRed, 4, 255);    // cross hatch, the pen turns red
    chart.DrawPolygon(xs, ys, ColorRed, -1, -99);   // solid
    EXPECT_EQ(chart.State.PenStyle.LineColor, 255);
    const auto m = Close();
    const auto outlines = Of(*m, Kind::Polyline);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0]->points.size(), 5u);
    EXPECT_EQ(outlines[0]->points.front(), outlines[0]->points.back());
    const auto filled = Of(*m, Kind::Polygon);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(m->Brush(filled[0]->brush).style, MetaBrush::Style::Hatched);
    EXPECT_EQ(m->Brush(filled[0]->brush).hatch, 4);
    EXPECT_EQ(m->Pen(filled[0]->pen).colour, 255u);
    EXPECT_EQ(m->Brush(filled[1]->brush).style, MetaBrush::Style::Solid);
    EXPECT_EQ(m->Brush(filled[1]->brush).colour, 128u);
}

TEST_F(Recording, SymbolsDrawTheirPartsAndLeaveThePenOnThePoint) {
    chart.DrawSymbol(2, 2, 0.1, 8, 0.01, ColorRed, 1, ColorBlack, 0);    // disc and circle
    chart.DrawSymbol(3, 2, 0.1, 8, 0.01, ColorRed, 1, ColorBlack, -99);  // circle only
    chart.DrawSymbol(4, 2, 0.1, 5, 0.01, -1, 1, ColorBlack, 0);          // negative fill: outline
    chart.DrawSymbol(5, 3, 0.1, 25, 0.01, ColorRed, 1, ColorBlack, 0);   // nothing, but the pen moves
    EXPECT_EQ(chart.State.DevicePointX, At(5, 3).x);
    EXPECT_EQ(chart.State.DevicePointY, At(5, 3).y);
    chart.DrawSymbol(6, 2, 0.1, 3, 0.1, ColorRed, 1, ColorBlack, 0);  // a heavy pen is drawn 0.02 thick
    const auto m = Close();
    const auto ellipses = Of(*m, Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 3u);
    EXPECT_EQ(m->Brush(ellipses[0]->brush).style, MetaBrush::Style::Solid);
    EXPECT_EQ(m->Brush(ellipses[1]->brush).style, MetaBrush::Style::None);
    EXPECT_EQ(ellipses[1]->bottomRight.x - ellipses[1]->topLeft.x, 60);
    EXPECT_TRUE(Of(*m, Kind::Polygon).empty());
    const auto lines = Of(*m, Kind::Polyline);
    EXPECT_EQ(m->Pen(lines.back()->pen).width, 12);
}

// Markers drawn in one batch are the markers drawn one by one: the same strokes with the same pen
// (the crosses of kind 2 as lines), and the kinds with a fill drawn one by one.
TEST(ChartSymbols, ABatchOfMarkersDrawsWhatOneByOneDraws) {
    const std::vector<PointF> at = {{1, 1}, {2.5, 3}, {4, 0.5}};
    // Every stroke of a recording as its two ends, with its pen's colour and width.
    const auto strokes = [](const Metafile& m) {
        std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t>> out;
        for (const MetaRecord& r : m.Records()) {
            if (r.kind != Kind::Polyline) continue;
            for (size_t i = 1; i < r.points.size(); ++i)
                out.emplace_back(r.points[i - 1].x, r.points[i - 1].y, r.points[i].x, r.points[i].y,
                                 m.Pen(r.pen).colour, m.Pen(r.pen).width);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const int kind : {2, 1, 8}) {
        SCOPED_TRACE(kind);
        RecordingChart single, batch;
        single.Begin(10, 7.5);
        batch.Begin(10, 7.5);
        for (const PointF& p : at) single.chart.DrawSymbol(p.x, p.y, 0.1, kind, 0.01, ColorRed, 1, ColorRed, 0);
        batch.chart.DrawSymbols(at, 0.1, kind, 0.01, ColorRed);
        const auto one = single.End(), all = batch.End();
        EXPECT_FALSE(strokes(*one).empty() && Of(*one, Kind::Ellipse).empty());
        EXPECT_EQ(strokes(*all), strokes(*one));
        EXPECT_EQ(Of(*all, Kind::Ellipse).size(), Of(*one, Kind::Ellipse).size());
    }
}

TEST_F(Recording, SymbolStylesAndArrowsMendTheirRecords) {
    SeriesStyle s;
    s.MainLine = Line(0.01f);
    s.MainSymbol.Symbol = 3;
    s.MainSymbol.SymSize = 0.1f;
    s.MainSymbol.SymLineThickness = 0.5f;
    chart.DrawSymbolStyle(1, 1, s, 1);
    EXPECT_FLOAT_EQ(s.MainSymbol.SymLineThickness, 0.01f);
    EXPECT_FLOAT_EQ(chart.State.PenStyle.LineThickness, 0.01f);  // the series' own pen again

    VectorStyle v;
    v.HeadLength = 0.1f;
    ArrowEnds ends{9, 9, 9, 9};
    chart.DrawVectorArrow(5, 5, 1, 0, v, -1, ends);
    EXPECT_FLOAT_EQ(v.HeadRatio, 3);
    EXPECT_FLOAT_EQ(v.ShaftLine.LineThickness, 0.001f);
    EXPECT_FLOAT_EQ(ends.x0, 5.5f);
    EXPECT_FLOAT_EQ(ends.x1, 4.5f);
    v.DirectionOnly = true;
    v.DirectionSize = 0.2f;
    chart.DrawVectorArrow(5, 5, 0, 1, v, 99, ends);
    EXPECT_FLOAT_EQ(ends.x0, 5.5f);  // kept
    EXPECT_FLOAT_EQ(ends.y1, 5.1f);
}

// ---- Text ------------------------------------------------------------------------------------------

TEST_F(Recording, LabelsTakeSizeFontAndColourDefaults) {
    TextStyle t;
    t.Caption = "Zero";
    t.TextColor = -1;
    chart.DrawLabel(1, 1, t);
    EXPECT_FLOAT_EQ(t.TextSize, 8);
    EXPECT_EQ(t.TextFont, "Arial");

    TextStyle tiny;
    tiny.Caption = "Tiny";
    tiny.TextSize = 1.5f;
    tiny.TextBold = true;
    tiny.TextColor = ColorRed;
    chart.DrawLabel(1, 2, tiny);
    EXPECT_FLOAT_EQ(tiny.TextSize, 2);  // measured at 2 points and kept so

    const auto m = Close();
    const auto texts = Of(*m, Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "Zero");
    EXPECT_EQ(m->Font(texts[0]->font).height, 67);  // 8 points at 600 per inch
    EXPECT_EQ(m->Font(texts[0]->font).weight, 400);
    EXPECT_EQ(texts[0]->textColour, 0u);             // the target's own text colour
    EXPECT_EQ(m->Font(texts[1]->font).height, 12);   // drawn at 1.5 points
    EXPECT_EQ(m->Font(texts[1]->font).weight, 800);  // bold is 800
    EXPECT_EQ(texts[1]->textColour, 128u);
}

TEST_F(Recording, AlignmentAndRotationPlaceTheText) {
    TextStyle t;
    t.Caption = "Label";
    t.TextSize = 10;
    t.TextAlignment = 5;
    TextStyle measured = t;
    const TextExtent e = chart.MeasureText(measured);
    int16_t alignment = 7;  // right end, bottom, for this call only
    chart.DrawLabel(5, 5, t, alignment);
    EXPECT_EQ(t.TextAlignment, 5);
    int16_t own = 0;
    chart.DrawLabel(5, 5, t, own);
    EXPECT_EQ(own, 5);
    t.TextAngle = 90;
    t.TextAlignment = 1;
    chart.DrawLabel(5, 5, t);
    const auto m = Close();
    const auto texts = Of(*m, Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    const QFontMetricsF metrics(QFont("Arial"));
    // Right end on the point: the text starts one width to the left.
    EXPECT_NEAR(texts[0]->origin.x, 3000 - e.width * 600, 1.5);
    // Centred: half a width to the left, and the baseline below the middle.
    EXPECT_NEAR(texts[1]->origin.x, 3000 - e.width * 300, 1.5);
    EXPECT_GT(texts[1]->origin.y, 1500);
    // Turned up from the point with its bottom on it: the baseline runs up just right of the point.
    EXPECT_EQ(m->Font(texts[2]->font).escapement, 900);
    EXPECT_NEAR(texts[2]->origin.y, 1500, 1.5);
    EXPECT_GT(texts[2]->origin.x, 3000 - e.height * 600);
    EXPECT_LT(texts[2]->origin.x, 3000);
}

TEST_F(Recording, ValueTextsAreFormattedByTheirPrecision) {
    TextStyle t;
    t.Caption = "Max 12.3456";
    t.Prec_Type = 2;
    t.Precision = 2;
    chart.PlotValueText(1, 1, t, 0, 1);
    EXPECT_EQ(t.Caption, "Max 12.35");
    t.Caption = "Mean";
    chart.PlotValueText(1, 1, t, 0, 1);
    EXPECT_EQ(t.Caption, "Mean");
    t.Caption = "0.5";
    t.Prec_Type = 0;
    chart.PlotValueText(1, 1, t, 0, 1);
    EXPECT_EQ(t.Caption, ".5");
}

TEST_F(Recording, SizesGivenToPlotTextAreFinalPoints) {
    chart.State.TextScale = 0.5f;
    chart.PlotText(1, 1, "Half", 10, "Arial", 0, false, false, 1);
    chart.State.TextScale = 1;
    const TextExtent small = chart.MeasureTextRecord("Test", 0.5f, "Arial", false, false);
    const TextExtent eight = chart.MeasureTextRecord("Test", 8, "Arial", false, false);
    EXPECT_DOUBLE_EQ(small.height, eight.height);
    const auto m = Close();
    EXPECT_EQ(m->Font(Of(*m, Kind::Text)[0]->font).height, 83);  // 10 points
}

TEST_F(Recording, FitTextSizeStepsDownByHalfPoints) {
    const double wide = chart.MeasureTextRecord("A caption of some length", 10, "Arial", false, false).width;
    const float fitted = chart.FitTextSize("A caption of some length", 10, wide * 0.8, "Arial");
    EXPECT_LT(fitted, 10);
    EXPECT_EQ(std::fmod(10 - fitted, 0.5f), 0);
    EXPECT_LT(chart.MeasureTextRecord("A caption of some length", fitted, "Arial", false, false).width,
              wide * 0.8);
    EXPECT_GE(chart.MeasureTextRecord("A caption of some length", fitted + 0.5f, "Arial", false, false).width,
              wide * 0.8);
    EXPECT_FLOAT_EQ(chart.FitTextSize("A caption of some length", 10, 0.01, "Arial"), 3.5f);
    EXPECT_FLOAT_EQ(chart.FitTextSize("A", 10, 100, "Arial"), 10);
}

TEST_F(Recording, AxesAreDrawnAndRefusalsComeBack) {
    ValueAxis a;
    a.Auto = true;
    a.MaxValue = 10;
    a.MainLine = Line(0.01f);
    a.Title.Caption = "Flow";
    EXPECT_TRUE(chart.DrawXAxis(1, 1, 8, a, 0, 5, 1, -1).IsOk());
    a.MaxValue = 1e7;
    a.MajorInc = 1;
    const Outcome refused = chart.DrawYAxis(1, 1, 5, a, 0, 1, -1);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message(), "Bad tic mark settings!  Aborting Y Axis");
    a.MaxValue = 0;
    a.MajorInc = 0;
    EXPECT_TRUE(chart.DrawXAxis(1, 1, 8, a, 0, 5, 1, -1).IsOk());
    EXPECT_TRUE(chart.State.bErrorFlag);
    const auto m = Close();
    const auto texts = Of(*m, Kind::Text);
    ASSERT_EQ(texts.size(), 7u);  // labels 0 to 10 and the title
    EXPECT_EQ(texts.back()->text, "Flow");
}

// ---- Plots, pages and failures ----------------------------------------------------------------------

TEST(ChartScreen, PageIsFittedIntoThePictureAndCentred) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(1152, 768), 96, 96);  // a parent of 12 x 8 inches
    picture.SetGeometry(QRect(96, 144, 960, 480));  // a picture of 10 x 5 inches
    ASSERT_TRUE(chart.BeginPlot(picture, 9, 6.5).IsOk());
    EXPECT_NEAR(chart.State.PageScale, 0.769, 1e-3);
    EXPECT_FLOAT_EQ(chart.State.TextScale, chart.State.PageScale);
    EXPECT_EQ(picture.Geometry().width(), 665);
    EXPECT_EQ(picture.Geometry().height(), 480);
    EXPECT_EQ(picture.Geometry().left(), (1152 - 665) / 2 + 1);
    EXPECT_EQ(picture.Geometry().top(), 144);
    chart.SetPlotScale(picture, 0, 6.5, 9, 0);
    EXPECT_NEAR(chart.State.ScaleX, 96 * 0.769, 0.2);
    // Equal corners leave the window alone.
    const float scale = chart.State.ScaleX;
    chart.SetPlotScale(picture, 1, 6.5, 1, 0);
    EXPECT_TRUE(chart.State.bErrorFlag);
    EXPECT_FLOAT_EQ(chart.State.ScaleX, scale);
    EXPECT_TRUE(chart.EndPlot().IsOk());
    EXPECT_EQ(page.LineDPI, 96);
}

TEST(ChartScreen, ASampleWithoutALineShowsOnlyItsSymbols) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture sample(QSize(200, 40), 96, 96);
    SeriesStyle s;
    s.MainLine = Line(0.02f, ColorBlack, 0);
    s.MainSymbol.Symbol = 5;
    s.MainSymbol.SymSize = 0.15f;
    s.MainSymbol.SymColor = ColorBlack;
    s.MainSymbol.SymFillColor = ColorBlack;
    chart.DrawSeriesSample(sample, s);
    EXPECT_EQ(sample.Image().pixel(100, 20), qRgb(0, 0, 0));
    EXPECT_EQ(sample.Image().pixel(20, 20), qRgb(0, 0, 0));
    s.MainLine.LineThickness = 0;
    chart.DrawSeriesSample(sample, s);
    EXPECT_EQ(sample.Image().pixel(100, 20), qRgb(255, 255, 255));
    EXPECT_EQ(sample.Image().pixel(20, 20), qRgb(0, 0, 0));
}

TEST(ChartPrinter, PrinterScaleAndMarginsAroundAPrintedPlot) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    page.PrinterWidthPx = 3000;
    page.PrinterHeightPx = 2250;
    chart.SetPrinterScale(0, 7.5, 10, 0);
    EXPECT_FLOAT_EQ(chart.State.ScaleX, 300);
    EXPECT_FLOAT_EQ(chart.State.ScaleY, 300);
    EXPECT_FLOAT_EQ(chart.State.WorldTop, 7.5f);
    EXPECT_FLOAT_EQ(chart.State.WorldBottom, 7.5f);

    TempDir dir;
    QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.5, 0.25, 0.5),
                       QPageLayout::Inch);
    PdfPrintTarget pdf(dir.Path() / "plot.pdf", letter, 300);
    chart.SetPrinter(&pdf);
    PlotPicture picture(QSize(800, 600), 96, 96);
    chart.State.OutputState = PlotOutputState::Printer;
    ASSERT_TRUE(chart.BeginPlot(picture, 8.5, 11).IsOk());
    EXPECT_EQ(chart.State.DpiX, 300);
    EXPECT_FLOAT_EQ(page.PrinterWidthIn, 8);
    EXPECT_FLOAT_EQ(chart.State.PrinterOffsetX, 0.25f);
    EXPECT_FLOAT_EQ(chart.State.PrinterOffsetY, 0.5f);
    EXPECT_FLOAT_EQ(page.LeftMargin, 0.75f);  // 1 less the printer's offset, while printing
    EXPECT_FLOAT_EQ(page.TopMargin, 0.5f);
    EXPECT_FLOAT_EQ(chart.State.ScaleX, 300);
    EXPECT_TRUE(chart.EndPlot().IsOk());
    EXPECT_FLOAT_EQ(page.LeftMargin, 1);
    EXPECT_FLOAT_EQ(page.TopMargin, 1);
    EXPECT_FLOAT_EQ(chart.State.PrinterOffsetX, 0);
    EXPECT_EQ(page.LineDPI, 96);
    EXPECT_EQ(chart.State.OutputState, PlotOutputState::Screen);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "plot.pdf"));
}

TEST(ChartPrinter, AFailedJobLeavesNoFileAndACleanState) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(800, 600), 96, 96);
    TempDir dir;
    PdfPrintTarget pdf(dir.Path() / "missing" / "plot.pdf", QPageLayout(), 300);
    chart.SetPrinter(&pdf);
    chart.State.OutputState = PlotOutputState::Printer;
    const Outcome o = chart.BeginPlot(picture, 8.5, 11);
    EXPECT_EQ(o.kind(), Outcome::Kind::PrintError);
    EXPECT_EQ(o.Message().rfind("Error initializing Plotting Device!\n", 0), 0u) << o.Message();
    EXPECT_EQ(chart.State.OutputState, PlotOutputState::Screen);
    EXPECT_TRUE(chart.State.bErrorFlag);
    EXPECT_FLOAT_EQ(page.LeftMargin, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // No printer at all is refused the same way.
    Chart alone(page);
    alone.State.OutputState = PlotOutputState::Printer;
    EXPECT_EQ(alone.BeginPlot(picture, 8.5, 11).kind(), Outcome::Kind::PrintError);
    // The next plot starts clean.
    chart.State.OutputState = PlotOutputState::Metafile;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    ASSERT_TRUE(chart.BeginPlot(picture, 4, 3).IsOk());
    chart.PlotTo(1, 1, 3);
    chart.PlotTo(2, 2, 2);
    EXPECT_EQ(chart.CloseMetafile()->Records().size(), 2u);  // the page's background and the line
    chart.EndPlot();
}

TEST(ChartMetafile, SavingWithoutARecordingIsRefusedAndWritesNothing) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    TempDir dir;
    const Outcome o = chart.SavePictureMetafile(dir.Path() / "plot.emf", nullptr);
    EXPECT_EQ(o.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(o.Message(), "Can't save the metafile!");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // A folder that cannot be written to (here a file stands where the folder should be) reports the
    // failure and leaves nothing behind.
    PlotPicture picture(QSize(800, 600), 96, 96);
    chart.State.OutputState = PlotOutputState::Metafile;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    ASSERT_TRUE(chart.BeginPlot(picture, 4, 3).IsOk());
    const auto m = chart.CloseMetafile();
    std::ofstream(dir.Path() / "plots") << "not a folder";
    const Outcome failed = chart.SavePictureMetafile(dir.Path() / "plots" / "plot.emf", m.get());
    EXPECT_EQ(failed.kind(), Outcome::Kind::FileError);
    EXPECT_NE(failed.Message().find("Couldn't save metafile!"), std::string::npos) << failed.Message();
    EXPECT_NE(failed.Message().find("plots"), std::string::npos);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);
    // The same recording saved where it can be.
    EXPECT_TRUE(chart.SavePictureMetafile(dir.Path() / "plot.emf", m.get()).IsOk());
    chart.EndPlot();
    EXPECT_FLOAT_EQ(page.LeftMargin, 0);
    EXPECT_EQ(chart.State.MetafileHandle, nullptr);
}

TEST(ChartMetafile, ThePageBackgroundIsFilledBeyondTheDrawing) {
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0.5f;
    Chart chart(page);
    chart.PlotBackColor = 0xFFFF;  // yellow
    PlotPicture picture(QSize(800, 600), 96, 96);
    chart.State.OutputState = PlotOutputState::Metafile;
    ASSERT_TRUE(chart.BeginPlot(picture, 5, 4).IsOk());
    // The page is the picture within its margins; the margins are 0 while the metafile records.
    EXPECT_FLOAT_EQ(chart.State.PlotPageWidth, 4);
    EXPECT_FLOAT_EQ(page.LeftMargin, 0);
    const auto m = chart.CloseMetafile();
    ASSERT_EQ(m->Records().size(), 1u);
    const MetaRecord& bg = m->Records()[0];
    EXPECT_EQ(bg.kind, Kind::Polygon);
    EXPECT_EQ(bg.points[0], (DevicePoint{-100, -100}));
    EXPECT_EQ(bg.points[2], (DevicePoint{2400 + 100, 1800 + 100}));
    EXPECT_EQ(m->Brush(bg.brush).colour, 0xFFFFu);
    chart.EndPlot();
    EXPECT_FLOAT_EQ(page.LeftMargin, 0.5f);
}

TEST(ChartCells, OutlinedCellsOnScreenAndInAMetafile) {
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Chart chart(page);
    PlotPicture picture(QSize(100, 100), 100, 100);
    const Chart::RectF cells[] = {{0.1, 0.1, 0.5, 0.5}, {0.6, 0.1, 0.6, 0.5}, {1.5, 1.5, 0.9, 0.9}};
    const Colour fills[] = {ColorRed, 0xFF0000, 0x00FF00};
    ASSERT_TRUE(chart.BeginPlot(picture, 1, 1).IsOk());
    chart.SetPlotScale(picture, 0, 1, 1, 0);
    chart.FillCells(cells, fills, ColorBlack);
    chart.EndPlot();
    const QImage& image = picture.Image();
    EXPECT_EQ(image.pixel(30, 70), qRgb(128, 0, 0));  // inside
    EXPECT_EQ(image.pixel(10, 70), qRgb(0, 0, 0));    // its left outline
    EXPECT_EQ(image.pixel(30, 50), qRgb(0, 0, 0));    // its top outline
    EXPECT_EQ(image.pixel(60, 70), qRgb(0, 0, 0));    // a cell of no width is its outline
    EXPECT_EQ(image.pixel(95, 5), qRgb(0, 255, 0));   // a cell reaching beyond the picture
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));

    chart.State.OutputState = PlotOutputState::Metafile;
    chart.bFillBackground = false;
    ASSERT_TRUE(chart.BeginPlot(picture, 1, 1).IsOk());
    chart.FillCells(cells, fills, ColorBlack);
    const auto m = chart.CloseMetafile();
    chart.EndPlot();
    const auto polygons = Of(*m, Kind::Polygon);
    ASSERT_EQ(polygons.size(), 3u);  // one outlined batch per colour
    EXPECT_EQ(m->Pen(polygons[0]->pen).width, 1);
    EXPECT_EQ(polygons[2]->points[0], (DevicePoint{540, -300}));  // corners in either order
}

// The screen's cells are set in a layer and grouped by colour in work lists that are kept from one
// drawing to the next: a grid drawn after a larger one with other colours, on a layer of the same size,
// shows its own cells only, pixel for pixel as before that drawing.
TEST(ChartCells, ADrawingAfterAnotherShowsItsOwnCellsOnly) {
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Chart chart(page);
    // 20 x 10 cells of 5 pixels; the sparse grid keeps the corner cells, so its layer is as large.
    const auto grid = [](int skip, std::vector<Colour> colours, std::vector<Chart::RectF>& cells,
                         std::vector<Colour>& fills) {
        cells.clear();
        fills.clear();
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i) {
                const int n = j * 20 + i;
                if (skip > 0 && n % skip == 1 && n != 199) continue;
                cells.push_back({0.1 + 0.05 * i, 0.1 + 0.05 * j, 0.15 + 0.05 * i, 0.15 + 0.05 * j});
                fills.push_back(colours[static_cast<size_t>(n) % colours.size()]);
            }
    };
    const auto draw = [&](const std::vector<Chart::RectF>& cells, const std::vector<Colour>& fills) {
        PlotPicture picture(QSize(150, 100), 100, 100);
        EXPECT_TRUE(chart.BeginPlot(picture, 1.5, 1).IsOk());
        chart.SetPlotScale(picture, 0, 1, 1.5, 0);
        chart.FillCells(cells, fills, ColorBlack);
        chart.EndPlot();
        return picture.Image().convertToFormat(QImage::Format_RGB32);
    };
    std::vector<Chart::RectF> full, sparse;
    std::vector<Colour> fullFills, sparseFills;
    grid(0, {ColorRed, 0x00FF00, 0xFF0000, 0x00FFFF}, full, fullFills);
    grid(3, {0xFF00FF, 0x808080}, sparse, sparseFills);
    const QImage alone = draw(sparse, sparseFills);
    const QImage other = draw(full, fullFills);
    const QImage after = draw(sparse, sparseFills);
    EXPECT_NE(alone, other);
    EXPECT_TRUE(after == alone);
    // A cell left out shows the picture's white; its neighbours keep their colours.
    EXPECT_EQ(after.pixel(17, 87), qRgb(255, 255, 255));  // cell 1, left out
    EXPECT_EQ(after.pixel(12, 87), qRgb(255, 0, 255));    // cell 0
    EXPECT_EQ(after.pixel(22, 87), qRgb(255, 0, 255));    // cell 2
}

// The cell grid's lists, its own and the chart engine's, are kept for the next drawing, which then
// takes no fresh memory, while it is of a like size; a drawing far smaller than the largest before it
// gives back what it does not need, so that one large grid does not leave its memory held for good.
TEST(ChartCells, ListsKeptForLikeSizesAndGivenBackToAFarSmallerGrid) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(800, 500), 50, 50);
    const auto draw = [&](const LinkageFile& file) {
        ASSERT_TRUE(chart.BeginPlot(picture, 16, 10).IsOk());
        chart.SetPlotScale(picture, 0, 10, 16, 0);
        SamplePlot::DrawCellGrid(chart, file, 16, 10);
        chart.EndPlot();
    };
    // About 100,000 cells, 40,000 and 1,200: every list of the largest holds more than the least kept.
    const auto large = SamplePlot::MakeBranchFile(998, 100), like = SamplePlot::MakeBranchFile(400, 100),
               small = SamplePlot::MakeBranchFile(58, 20);
    draw(*small);
    const size_t smallBytes = QXPrePro_Module::KeptCellGridBytes();
    draw(*large);
    const size_t largeBytes = QXPrePro_Module::KeptCellGridBytes();
    EXPECT_GT(largeBytes, smallBytes + 8'000'000);
    // The lists stay; the layer the cells are set in takes the new grid's size, a few pixels less.
    draw(*like);
    EXPECT_LE(QXPrePro_Module::KeptCellGridBytes(), largeBytes);
    EXPECT_GT(QXPrePro_Module::KeptCellGridBytes(), largeBytes - 64 * 1024);
    // A large grid and a small one drawn in turn (two views side by side) keep the large one's lists.
    for (int turn = 0; turn < 16; ++turn) {
        draw(*large);
        draw(*small);
        EXPECT_GT(QXPrePro_Module::KeptCellGridBytes(),
                  largeBytes - 64 * 1024 - picture.Image().sizeInBytes())
            << turn;
    }
    // Small drawings in a row give it back at the eighth (the last of the turns was the first).
    for (int n = 2; n <= 7; ++n) draw(*small);
    EXPECT_GT(QXPrePro_Module::KeptCellGridBytes(), largeBytes - 64 * 1024 - picture.Image().sizeInBytes());
    draw(*small);
    EXPECT_LE(QXPrePro_Module::KeptCellGridBytes(), smallBytes + kKeptListFloorBytes);
}

// A list gives its memory back only after several drawings in a row needed far less (under a quarter)
// than it holds; a drawing of a like size, or a large one in between, keeps it, and a list as small as
// the floor is kept whatever follows.
TEST(KeptLists, GivenBackOnlyAfterSeveralFarSmallerDrawingsInARow) {
    constexpr size_t kLarge = 1'000'000;  // 4 MB of whole numbers
    const auto holdsLarge = [](const KeptList<uint32_t>& list) { return list.Items().capacity() >= kLarge; };
    KeptList<uint32_t> list;
    list.ReadyFor(kLarge);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_TRUE(list.ReadyFor(10).empty());
        EXPECT_TRUE(holdsLarge(list)) << n;
    }
    list.ReadyFor(kLarge / 2);  // a like size breaks the row
    for (int n = 1; n <= 7; ++n) list.ReadyFor(10);
    EXPECT_TRUE(holdsLarge(list));
    list.ReadyFor(kLarge / 4 + 1);  // not under a quarter: like sizes
    for (int n = 1; n <= 7; ++n) list.ReadyFor(kLarge / 4 - 1);
    EXPECT_TRUE(holdsLarge(list));
    list.ReadyFor(kLarge / 4 - 1);  // the eighth in a row under a quarter
    EXPECT_LT(list.HeldBytes(), kLarge);
    EXPECT_GE(list.Items().capacity(), kLarge / 4 - 1);
    // A give-back starts the count again: the list it left is given back after eight more far smaller
    // drawings, not at the next one.
    const size_t left = list.Items().capacity();
    for (int n = 1; n <= 7; ++n) {
        list.ReadyFor(10);
        EXPECT_GE(list.Items().capacity(), left) << n;
    }
    list.ReadyFor(10);
    EXPECT_LT(list.Items().capacity(), left);

    KeptList<uint32_t> floor;
    floor.ReadyFor(kKeptListFloorBytes / sizeof(uint32_t));
    for (int n = 0; n < 16; ++n) floor.ReadyFor(1);
    EXPECT_EQ(floor.HeldBytes(), kKeptListFloorBytes);
}

TEST_F(Recording, DrawStylesAndClearedPens) {
    chart.SetDrawStyle(2);  // dash: a thin black dashed pen
    EXPECT_EQ(chart.State.DrawStyleCode, 1);
    chart.PlotTo(1, 1, 3);
    chart.PlotTo(2, 1, 2);
    chart.SetDrawStyle(0);  // none: nothing is drawn
    EXPECT_EQ(chart.State.DrawStyleCode, 5);
    chart.PlotTo(3, 1, 2);
    // Clearing resets the pen cache: no thickness and no colour applied yet.
    LineStyle red = Line(0.02f, ColorRed);
    chart.SetLineStyle(red);
    chart.ClearPlot(picture);
    EXPECT_FLOAT_EQ(chart.State.PenStyle.LineThickness, -1);
    EXPECT_EQ(chart.State.PenStyle.LineColor, -1);
    const auto m = Close();
    const auto lines = Of(*m, Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(m->Pen(lines[0]->pen).dashes.empty());
    EXPECT_EQ(m->Pen(lines[0]->pen).colour, 0u);
}

TEST(ChartScreen, StyleSamplesShowALineOrAFill) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture sample(QSize(100, 40), 96, 96);
    LineStyle line = Line(0.03f, ColorRed);
    chart.DrawStyleSample(sample, line);
    EXPECT_EQ(sample.Image().pixel(50, 20), qRgb(128, 0, 0));
    line.LineThickness = 0;  // no line, but the picture is drawn again
    chart.DrawStyleSample(sample, line);
    EXPECT_EQ(sample.Image().pixel(50, 20), qRgb(255, 255, 255));
    LineStyle fill = Line(0.01f, ColorBlack);
    fill.FillType = -1;
    fill.FillColor = 0xFF0000;  // blue
    chart.DrawStyleSample(sample, fill);
    EXPECT_EQ(sample.Image().pixel(50, 20), qRgb(0, 0, 255));
    EXPECT_EQ(sample.Image().pixel(5, 20), qRgb(255, 255, 255));
}

TEST(ChartSettings, TheChartTakesTheSettingsOfTheMoment) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    ChartSettings settings;
    ProgramSettings program;
    program.DefaultFont = "DejaVu Serif";
    settings.Export.BackgroundColor = 0xFFFF;
    settings.Export.BackgroundFill = false;
    settings.SeriesChart.bBackgroundFrame = false;
    ConfigureChart(chart, settings, program);
    EXPECT_EQ(chart.DefaultFont, "DejaVu Serif");
    EXPECT_EQ(chart.PlotBackColor, 0xFFFF);
    EXPECT_FALSE(chart.bFillBackground);
    EXPECT_FALSE(chart.bBackgroundFrame);
}

// A hatched line style strokes its line with the hatch in the line's colour: on a picture the stroke
// shows the hatch's gaps where a plain one is solid, and a recording keeps the hatch with the pen. A code
// outside 1 to 5 (0 is every record's start value) draws a plain line.
TEST(ChartScreen, HatchedLinesShowTheirHatch) {
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Chart chart(page);
    for (const int32_t hatch : {0, 4, 9}) {
        PlotPicture picture(QSize(400, 100), 100, 100);
        ASSERT_TRUE(chart.BeginPlot(picture, 4, 1).IsOk());
        chart.SetPlotScale(picture, 0, 1, 4, 0);
        LineStyle thick = Line(0.3f, ColorRed);
        thick.LineHatch = hatch;
        chart.SetLineStyle(thick);
        chart.PlotTo(0.5, 0.5, 3);
        chart.PlotTo(3.5, 0.5, 2);
        chart.EndPlot();
        int red = 0, white = 0;
        for (int y = 40; y <= 60; ++y)
            for (int x = 100; x < 300; ++x) {
                const QRgb p = picture.Image().pixel(x, y);
                red += p == qRgb(128, 0, 0);
                white += p == qRgb(255, 255, 255);
            }
        EXPECT_GT(red, 100) << hatch;
        if (hatch == 4)
            EXPECT_GT(white, 1000) << hatch;
        else
            EXPECT_EQ(white, 0) << hatch;
    }
    RecordingChart rc;
    rc.Begin(4, 1);
    rc.chart.SetPlotScale(rc.picture, 0, 1, 4, 0);
    LineStyle hatched = Line(0.3f, ColorRed);
    hatched.LineHatch = 2;
    rc.chart.SetLineStyle(hatched);
    rc.chart.PlotTo(0.5, 0.5, 3);
    rc.chart.PlotTo(3.5, 0.5, 2);
    const auto m = rc.End();
    ASSERT_TRUE(m);
    const auto lines = Of(*m, Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(m->Pen(lines[0]->pen).hatch, 2);
    EXPECT_EQ(m->Pen(lines[0]->pen).colour, 128u);
}
