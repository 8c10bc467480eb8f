// The animation's pictures: the wet cells of a panel up to the surface, the colours at and beyond the
// ends of the range, the grid lines, the legend's steps and label size, the places of one to four
// panels, the video frame composed under its header band, and which frames carry the grid lines.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "AnimationFrame.h"
#include "LinkageWriter.h"
#include "PageSetup.h"

using namespace Animation;

namespace {

constexpr int kKmx = 8;
constexpr int kLast = kKmx - 1;  // the lowest layer that holds cells
constexpr QRgb kWhite = 0xffffffff;

// One branch of five segments (2 .. 6), cells in layers 2 .. 7 everywhere but a hole at (6, 4).
struct Branch {
    std::shared_ptr<const LinkageFile> file;
    SlotSnapshots slot;
    PanelSnapshots panel;
    ValueAxis x, y;

    Branch() {
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{5, 0, 1}}};
        plan.kmx = kKmx;
        plan.records = 2;
        LinkageContent content = LinkageWriter::MakeContent(plan);
        for (int i = 2; i <= 6; ++i)
            for (int k = 1; k <= kKmx; ++k) content.cellFlag[content.Cell(k, i)] = k >= 2 && k <= kLast ? 1 : 0;
        content.cellFlag[content.Cell(6, 4)] = 0;
        file = LinkageWriter::Load(content);
        slot.file = file;
        slot.branch = 1;
        slot.us = file->US(1);
        slot.ds = file->DS(1);
        QXPost_Module::BuildBranchGrid(1, slot.grid, *file, x, y);
        slot.curSurface.assign(static_cast<size_t>(file->IMX() + 1), 0.0f);
        panel.curCells.assign(static_cast<size_t>(file->IMX()) * kKmx, file->InvalidValue());
        for (int i = 1; i <= file->IMX(); ++i)
            for (int k = 1; k <= kKmx; ++k) panel.curCells[file->Cell(k, i)] = Value(k, i);
    }
    static float Value(int k, int i) { return static_cast<float>(12 * k + i); }
    int Column(int i) const { return slot.ds + 2 - i; }
    double Bottom(int k, int i) const { return slot.grid(k, Column(i), 0, 1); }
    double Top(int k, int i) const { return slot.grid(k, Column(i), 1, 1); }
    void Surface(int i, double s) { slot.curSurface[static_cast<size_t>(i)] = static_cast<float>(s); }
};

struct Picture {
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart{page};
    PanelPicture picture;
    PanelStyle style;
    const Branch& b;

    explicit Picture(const Branch& branch) : b(branch) {
        style.labelMode = 0;
        style.min = 0;
        style.max = 100;
        style.xAxis = b.x;
        style.yAxis = b.y;
        picture.Layout(chart, QSize(800, 600), 96, style, b.slot);
    }
    // The pixel at the middle of segment i's column, at elevation y.
    QRgb At(int i, double y) const {
        const QRect f = picture.FramePixels();
        const int c = b.Column(i);
        const double x0 = b.slot.grid(1, 1, 1, 0);
        const double xm = (b.slot.grid(1, c, 0, 0) + b.slot.grid(1, c, 1, 0)) / 2;
        const double px = f.left() + (xm - x0 - style.xAxis.MinValue) / (style.xAxis.MaxValue - style.xAxis.MinValue) * f.width();
        const double py = f.top() + (style.yAxis.MaxValue - y) / (style.yAxis.MaxValue - style.yAxis.MinValue) * f.height();
        return picture.Image().pixel(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    }
    // The pixel a quarter of the way up into cell (k, i), and three quarters up.
    QRgb Low(int k, int i) const { return At(i, b.Bottom(k, i) + 0.25 * (b.Top(k, i) - b.Bottom(k, i))); }
    QRgb High(int k, int i) const { return At(i, b.Bottom(k, i) + 0.75 * (b.Top(k, i) - b.Bottom(k, i))); }
    QRgb Colour(int k, int i) const { return picture.ColourOf(Branch::Value(k, i)); }
};

}  // namespace

TEST(AnimationFrame, WetCellsAreFilledUpToTheSurfaceAndADryCellEndsTheColumn) {
    Branch b;
    b.Surface(2, b.Top(2, 2) + 0.5);                                   // all wet
    b.Surface(3, (b.Bottom(4, 3) + b.Top(4, 3)) / 2);                  // in the middle of layer 4
    b.Surface(4, b.Top(2, 4) + 0.5);                                   // all wet, a hole at layer 6
    b.Surface(5, b.Bottom(kLast, 5) - 0.1);                            // below the lowest cell
    b.Surface(6, b.Top(3, 6));                                         // exactly at the top of layer 3
    Picture p(b);
    ASSERT_NE(p.Colour(4, 3), p.Colour(5, 3));
    ASSERT_NE(p.Colour(5, 3), p.Colour(6, 3));
    p.picture.Draw(b.slot, b.panel, false, true);

    for (int k = 2; k <= kLast; ++k) EXPECT_EQ(p.Low(k, 2), p.Colour(k, 2)) << "layer " << k;
    EXPECT_EQ(p.High(1, 2), kWhite);  // the boundary layer is never filled

    for (int k = 5; k <= kLast; ++k) EXPECT_EQ(p.Low(k, 3), p.Colour(k, 3)) << "layer " << k;
    EXPECT_EQ(p.Low(4, 3), p.Colour(5, 3));  // the surface cell, in the colour of the cell below it
    EXPECT_EQ(p.High(4, 3), kWhite);         // above the surface
    EXPECT_EQ(p.Low(3, 3), kWhite);

    EXPECT_EQ(p.Low(6, 4), kWhite);  // no cell: blank, and the cells above it are still drawn
    EXPECT_EQ(p.Low(5, 4), p.Colour(5, 4));
    EXPECT_EQ(p.Low(kLast, 4), p.Colour(kLast, 4));

    for (int k = 2; k <= kLast; ++k) EXPECT_EQ(p.Low(k, 5), kWhite) << "layer " << k;

    EXPECT_EQ(p.High(3, 6), p.Colour(3, 6));  // whole, in its own colour
    EXPECT_EQ(p.Low(2, 6), kWhite);
}

TEST(AnimationFrame, ValuesBeyondTheRangeTakeTheNearerEndAndGridLinesOutlineTheWetCells) {
    Branch b;
    for (int i = 2; i <= 6; ++i) b.Surface(i, b.Top(2, i) + 0.5);
    b.Surface(5, b.Bottom(kLast, 5) - 0.1);  // a dry column
    Picture p(b);
    const QRgb red = p.picture.ColourOf(100), blue = p.picture.ColourOf(0);
    EXPECT_GT(qRed(red), qBlue(red));
    EXPECT_GT(qBlue(blue), qRed(blue));
    EXPECT_EQ(p.picture.ColourOf(150), red);
    EXPECT_EQ(p.picture.ColourOf(-5), blue);

    const QRgb grey = qRgb(192, 192, 192);
    // The line between layers 3 and 4 of a wet column and of the dry one.
    p.picture.Draw(b.slot, b.panel, true, true);
    EXPECT_EQ(p.At(3, b.Top(4, 3)), grey);
    EXPECT_EQ(p.At(5, b.Top(4, 5)), kWhite);  // active cells only: the water does not reach it
    p.picture.Draw(b.slot, b.panel, true, false);
    EXPECT_EQ(p.At(5, b.Top(4, 5)), grey);
    p.picture.Draw(b.slot, b.panel, false, false);
    EXPECT_EQ(p.At(5, b.Top(4, 5)), kWhite);
    EXPECT_EQ(p.At(3, b.Top(4, 3)), p.Colour(4, 3));
}

TEST(AnimationFrame, OneToFourPanelsFillStackSplitAndFormAGrid) {
    const QSize area(1000, 600);
    const int gap = 8;
    const auto inside = [&](const QRect& r) { return QRect(QPoint(0, 0), area).contains(r); };

    const std::vector<QRect> one = PanelRects(1, area, gap);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QRect(gap, gap, 1000 - 2 * gap, 600 - 2 * gap));

    const std::vector<QRect> two = PanelRects(2, area, gap);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].width(), one[0].width());
    EXPECT_EQ(two[1].left(), two[0].left());
    EXPECT_EQ(two[1].top(), two[0].bottom() + 1 + gap);

    const std::vector<QRect> three = PanelRects(3, area, gap);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].width(), one[0].width());
    EXPECT_EQ(three[1].top(), three[2].top());
    EXPECT_GT(three[1].top(), three[0].bottom());
    EXPECT_EQ(three[2].left(), three[1].right() + 1 + gap);
    EXPECT_LT(three[1].width(), three[0].width() / 2 + 1);

    const std::vector<QRect> four = PanelRects(4, area, gap);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].top(), four[1].top());
    EXPECT_EQ(four[2].top(), four[3].top());
    EXPECT_EQ(four[0].left(), four[2].left());
    EXPECT_EQ(four[1].left(), four[3].left());
    EXPECT_GT(four[1].left(), four[0].right());
    EXPECT_GT(four[2].top(), four[0].bottom());

    for (const auto* rects : {&one, &two, &three, &four})
        for (size_t n = 0; n < rects->size(); ++n) {
            EXPECT_TRUE(inside((*rects)[n]));
            for (size_t m = n + 1; m < rects->size(); ++m) EXPECT_FALSE((*rects)[n].intersects((*rects)[m]));
        }
    EXPECT_TRUE(PanelRects(0, area, gap).empty());
}

TEST(AnimationFrame, TheLegendDrawsNothingUnderHalfAnInchAndTenStepsFromAnInchOfBar) {
    const auto narrow = [](const std::string&) { return 0.2; };
    EXPECT_FALSE(LayoutLegend(0, 10, 0.4, 96, narrow).drawn);

    const LegendLayout five = LayoutLegend(0, 10, 1.34, 96, narrow);  // a bar of 0.99 inch
    const LegendLayout ten = LayoutLegend(0, 10, 1.35, 96, narrow);   // a bar of 1 inch
    ASSERT_TRUE(five.drawn);
    ASSERT_TRUE(ten.drawn);
    EXPECT_EQ(five.labels.size(), 2u + 4u);  // min, max and the steps that leave room for max
    EXPECT_EQ(ten.labels.size(), 2u + 8u);
    EXPECT_EQ(five.labels[1].text, General_Utilities::FormatDecimals(2.0, 3, 0));
    EXPECT_EQ(ten.labels[1].text, General_Utilities::FormatDecimals(1.0, 3, 0));
    // One line a pixel row, from min at the top to max at the bottom.
    EXPECT_EQ(ten.lines.size(), 97u);
    EXPECT_FLOAT_EQ(ten.lines.front().value, 0);
    EXPECT_FLOAT_EQ(ten.lines.back().value, 10);
    EXPECT_GT(ten.lines.front().y, ten.lines.back().y);
    EXPECT_EQ(ten.labels.front().text, General_Utilities::ToText(0.0f));
    EXPECT_EQ(ten.labels.back().text, General_Utilities::ToText(10.0f));
    // The minimum labels the first line; the maximum the last line but one (line N of N + 1).
    EXPECT_EQ(ten.labels.front().y, ten.lines.front().y);
    EXPECT_EQ(ten.labels.back().y, ten.lines[ten.lines.size() - 2].y);

    EXPECT_FLOAT_EQ(ten.labelSize, 8);
    EXPECT_FLOAT_EQ(LayoutLegend(0, 12345678, 2, 96, [](const std::string&) { return 0.31; }).labelSize, 6);
}

TEST(AnimationFrame, TheVideoFramePutsThePanelsAtTheirPlacesBelowTheHeaderBand) {
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    const QSize area(960, 600);
    const std::vector<QRect> places = PanelRects(2, area, 8);
    QImage first(places[0].size(), QImage::Format_RGB32), second(places[1].size(), QImage::Format_RGB32);
    first.fill(Qt::red);
    second.fill(Qt::blue);
    const QImage frame =
        ComposeVideoFrame(chart, area, 96, {"Heading one", "Heading two", "123.46", "2020-May-02 11:02"},
                          {&first, &second}, places);
    const int band = static_cast<int>(std::lround(kHeaderBandIn * 96));
    ASSERT_EQ(frame.size(), QSize(960, 600 + band));
    EXPECT_EQ(frame.pixel(places[0].topLeft() + QPoint(0, band)), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(places[1].topLeft() + QPoint(0, band)), qRgb(0, 0, 255));
    EXPECT_EQ(frame.pixel(places[1].topLeft() + QPoint(0, band - 1)), kWhite);
    // Text in the header's left and right halves.
    int left = 0, right = 0;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qGray(frame.pixel(x, y)) < 128) ++(x < frame.width() / 2 ? left : right);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST(AnimationFrame, RecordedFramesCarryTheGridLinesForTheGridSecondsOnly) {
    struct Case {
        bool show, recording;
        int32_t frame;
        int16_t seconds;
        int rate;
        bool lines;
    };
    const Case cases[] = {
        {true, false, 1000, 0, 10, true},      // on the screen: every frame
        {false, false, 1, 5, 10, false},       // not shown at all
        {true, true, 30, 2, 15, true},         // 2 s at 15 frames a second: frames 1 .. 30
        {true, true, 31, 2, 15, false},
        {true, true, 1, 0, 10, false},         // 0 s: no recorded frame
        {false, true, 1, 2, 15, false},
        {true, true, 900000, 30000, 30, true}, // beyond 16 bits
        {true, true, 900001, 30000, 30, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridLinesInFrame(c.show, c.recording, c.frame, c.seconds, c.rate), c.lines)
            << c.frame << " " << c.seconds << " " << c.rate;
}
