// The chart engine: one chart state and the drawing procedures every view uses, on every target.
//
// A view draws one plot at a time through this object, whatever the plot goes to: the screen (a
// `PlotPicture` the view's window shows), an enhanced or Windows metafile (recorded in memory by a
// `MetafileDevice`), or the printer (a `PrintTarget`'s paged device). All of them are painted through
// QPainter by the same procedures, so a printed page, an exported file and the screen show the same
// plot. The protocol of one plot:
//
//   1. set State.OutputState (Screen, Metafile or Printer);
//   2. BeginPlot(picture, pageWidth, pageHeight): prepares the target; on failure nothing is left
//      half set up and State.OutputState is back to Screen;
//   3. SetPlotScale(picture, 0, height, width, 0) (screen and metafile) or SetPrinterScale(0, height,
//      width, 0) (printer): world coordinates become inches of the page with y upward;
//   4. title block and frame, then SetPlotDevice(picture, false) where the view redraws from scratch;
//   5. axes, series (PlotTo), symbols, labels, polygons, legend;
//   6. NewPlotPage between printed pages; for a metafile CloseMetafile and SavePictureMetafile;
//      EndPlot at the end, which also returns State.OutputState to Screen.
//
// World coordinates map to device units as ChartGeometry.h says; every fixed size of the engine (tick
// lengths, gaps, pen widths) is in inches. Pens, brushes and fonts are made once per change and kept
// while they serve, and the metrics of a font are measured once per font and size.
//
// The engine shows no messages: procedures that can fail return an Outcome whose message the view
// shows, and the quiet failures the views test set State.bErrorFlag.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "AxisLayout.h"
#include "ChartGeometry.h"
#include "MetafileDevice.h"
#include "MetafileWriter.h"
#include "Outcome.h"
#include "PageSetup.h"
#include "PlotPicture.h"
#include "PrintTarget.h"
#include "StyleRecords.h"
#include "SymbolShapes.h"

namespace Plotting_Module {

enum class PlotOutputState : int16_t { Screen = 0, Metafile = 1, Printer = -1 };

// The chart state that views and dialogs read: the current target and its resolution, the page, the
// world window and the pen position. Set by the procedures named in each comment.
struct ChartState {
    PlotOutputState OutputState = PlotOutputState::Screen;  // set by the caller before BeginPlot
    PlotPicture* CurrentPicture = nullptr;                  // SetPlotDevice
    int16_t DpiX = 96, DpiY = 96;                           // device units per inch of the target
    float DrawWidthIn = 0, DrawHeightIn = 0;                // the drawable size in inches
    float WorldLeft = 0, WorldTop = 0, WorldBottom = 0;     // world window; see SetPrinterScale
    float ScaleX = 1, ScaleY = 1;                           // device units per world unit
    int32_t DevicePointX = 0, DevicePointY = 0;             // the pen position, device units
    bool bRawDevice = false;  // PlotTo takes device units (while text and polygons work in them)
    float PlotPageWidth = 0, PlotPageHeight = 0;  // the page of BeginPlot, inches
    float UsableWidth = 0, UsableHeight = 0;      // the page less its margins
    float PageScale = 1;                          // the screen picture's size over the page's
    float TextScale = 1;                          // factor of every point size; PageScale after BeginPlot
    std::array<int32_t, 4> MetafileFrame{};       // 0.01 mm
    int32_t MetafileWindowX = 0, MetafileWindowY = 0, MetafileExtentX = 0, MetafileExtentY = 0;
    std::shared_ptr<const Metafile> MetafileHandle;  // CloseMetafile; released by EndPlot
    float PrinterWindowX1 = 0, PrinterWindowWidth = 0, PrinterWindowY1 = 0, PrinterWindowHeight = 0;
    float PrinterOffsetX = 0, PrinterOffsetY = 0;  // inches; subtracted from the margins while printing
    LineStyle PenStyle;                            // the style last applied: the pen cache
    int32_t DrawStyleCode = 5;                     // SetDrawStyle
    bool bErrorFlag = false;
};

struct TextExtent {
    double width = 0, height = 0;  // world units
};

// The ends of a drawn vector's shaft (the tip only in the direction-only form).
struct ArrowEnds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Chart {
  public:
    // The page set-up the engine reads, and changes for the time of a plot (the margins while
    // printing or recording a metafile), must outlive the chart.
    explicit Chart(General_Utilities::PageSetup& page);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    ChartState State;

    // Settings of the program the engine reads; their owners copy them in.
    std::string DefaultFont = "Arial";
    Colour PlotBackColor = General_Utilities::ColorWhite;  // the page of an exported metafile
    bool bFillBackground = true;                           // fill the page of an exported metafile
    bool bBackgroundFrame = true;                          // ... with a narrower margin
    int16_t ExportDpi = 96;                                // of bitmap exports
    Colour PaletteGrey = General_Utilities::ColorGrey;     // default grid colour

    // The printer of printed plots; none: printing fails with a message.
    void SetPrinter(PrintTarget* printer) { printer_ = printer; }
    General_Utilities::PageSetup& Page() { return page_; }

    // ---- Plots and targets -------------------------------------------------------------------------------
    Outcome BeginPlot(PlotPicture& picture, double pageWidth, double pageHeight);
    // World window with (x1, y1) at the upper left and (x2, y2) at the lower right of the picture (or
    // of the metafile's page). Equal corners set bErrorFlag and change nothing.
    void SetPlotScale(PlotPicture& picture, double x1, double y1, double x2, double y2);
    void SetPrinterScale(double x1, double y1, double x2, double y2);
    // Makes the picture the current target of drawing and measuring. keepScale false clears it (on
    // screen) and resets the pen cache; true takes the world window from the picture's user scale.
    void SetPlotDevice(PlotPicture& picture, bool keepScale);
    // Whether there is a target to draw on; clears bErrorFlag, or sets it when there is none.
    bool RefreshDevice();
    void ClearPlot(PlotPicture& picture);
    // Ends the printed page and starts another unless lastPage; on the screen the picture is shown.
    Outcome NewPlotPage(bool lastPage);
    // Finishes the plot on the current target (for the printer: completes the job) and returns the
    // state to the screen.
    Outcome EndPlot();

    // Closes the metafile recording of the current plot; the result is also kept in
    // State.MetafileHandle until EndPlot. Null when no metafile is being recorded.
    std::shared_ptr<const Metafile> CloseMetafile();
    // Writes a closed recording as a file, the frame being the plot's page (SavePictureMetafile) or
    // that page scaled by ExportDpi / 600 with the picture played into playWidth x playHeight device
    // units (SavePictureMetafileSized). A null metafile is refused with "Can't save the metafile!".
    Outcome SavePictureMetafile(const std::filesystem::path& fileName, const Metafile* metafile,
                                MetafileFormat format = MetafileFormat::Emf);
    Outcome SavePictureMetafileSized(const std::filesystem::path& fileName, const Metafile* metafile,
                                     int32_t playWidth, int32_t playHeight,
                                     MetafileFormat format = MetafileFormat::Emf);

    // ---- Pens, lines and polygons
    // -------------------------------------------------------------------------- mode 2 draws a line to (x,
    // y), 3 moves there, 12 and 13 draw and move by (x, y); others nothing.
    void PlotTo(double x, double y, int16_t mode);
    // Selects the pen of a line style. A pattern outside 0..10 (or 11) becomes 11 in the record: no line.
    void SetLineStyle(LineStyle& style);
    void ApplyLineStyle(LineStyle& style) { SetLineStyle(style); }
    // "T" thickness, "C" colour, "P" pattern (any letter case); then the pen is selected again.
    void SetPenProperty(double value, std::string_view code);
    void SetPen(double colour, double thickness, double pattern);
    // The thin dash of outlines: 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 0 none.
    void SetDrawStyle(int32_t code);
    void DrawCircle(double x, double y, double diameter, int16_t pattern, Colour colour, bool filled);
    // A closed polygon through the points (world units). hatch -99 or a negative fill colour draws the
    // outline only; hatch below 0 fills solid, 0 to 5 with that hatch. lineColour other than -99
    // becomes the pen colour (and stays it).
    void DrawPolygon(std::span<const double> xs, std::span<const double> ys, Colour fillColour, int16_t hatch,
                     Colour lineColour);
    // Fills closed polygons with solid brushes, each outlined in a colour of its own with the current
    // pen's width and pattern: counts[n] points for polygon n, taken one polygon after another from xs
    // and ys (world units). The cells of a plan paint through this in one call.
    void FillPolygons(std::span<const double> xs, std::span<const double> ys, std::span<const uint32_t> counts,
                      std::span<const Colour> fills, std::span<const Colour> outlines);
    // A sample of a line style (a line across the middle) or, when it has a fill type, of a filled
    // rectangle, on a small picture.
    void DrawStyleSample(PlotPicture& target, LineStyle& style);

    // Fills axis-parallel rectangles, all of one colour, outlined with one device unit of
    // outlineColour; corners in world units. The cell grids paint through this in one batch per colour.
    struct RectF {
        double x1, y1, x2, y2;
    };
    void FillRects(std::span<const RectF> rects, Colour fillColour, Colour outlineColour);
    // Fills rectangles of their own colours, each outlined one device unit wide in outlineColour: the
    // cells of a grid. Vector targets get one batch of outlined rectangles per colour, so a metafile
    // keeps them as shapes. A screen picture, whose pixels are all there is, gets the same pixels
    // set in a layer and painted over it at once, rather than tens of thousands of separate fills.
    void FillCells(std::span<const RectF> rects, std::span<const Colour> fills, Colour outlineColour);
    // The bytes FillCells keeps on this thread for its next call (KeptLists.h), its layer among them.
    static size_t KeptCellBytes();
    // Fills closed polygons of one colour: polygon p has the points starts[p] .. starts[p + 1] - 1 of
    // xs and ys (world units). Together they are one shape, in which the odd-even rule makes a polygon
    // inside another a hole; eachOnItsOwn fills them one by one instead, so that overlapping ones all
    // show. On the vector targets each is also outlined one device unit wide in that colour, so that
    // a reader that smooths edges shows no seams between neighbours; on the screen, whose pixels are
    // not smoothed, neighbours meet without a gap as they are, and the pixels are set directly. The
    // bands of a contour plot (hundreds of thousands of small polygons) paint through this in one
    // batch per colour.
    void FillPolygons(std::span<const double> xs, std::span<const double> ys, std::span<const int64_t> starts,
                      Colour colour, bool eachOnItsOwn = false);
    // On the screen: fills a triangle mesh (nodes in world units with a value each, three node indexes a
    // triangle) by bands of the value, pixel by pixel (FillBandPixels): what filling the pieces of every
    // triangle between consecutive bounds shows, without making the pieces. The bounds ascend; band j,
    // between bounds j and j + 1, has colours[j]. False, drawing nothing, on the other targets, which
    // take the pieces through FillPolygons.
    bool FillBands(std::span<const double> xs, std::span<const double> ys, std::span<const float> values,
                   std::span<const int32_t> triangles, std::span<const float> bounds, std::span<const Colour> colours);
    // Whether FillBands draws on the current target.
    bool FillsBands() const;

    // ---- Text
    // ----------------------------------------------------------------------------------------------- Draws
    // the style's caption with its reference point at (x, y). alignment 0 or below takes the style's (and is
    // given it back); a style without alignment takes the argument. The record's size 0 becomes 8 and a blank
    // font the default font.
    void DrawLabel(double x, double y, TextStyle& style, int16_t& alignment);
    void DrawLabel(double x, double y, TextStyle& style) {
        int16_t a = 0;
        DrawLabel(x, y, style, a);
    }
    // size in final points on every target; the colour is the pen's.
    void PlotText(double x, double y, std::string_view text, float size, std::string_view font, float angle,
                  bool bold, bool italic, int16_t alignment);
    // Formats the number that is the caption's last word by the style's precision, then draws it.
    void PlotValueText(double x, double y, TextStyle& style, float angle, int16_t alignment);
    // The caption's width and height in world units as DrawLabel draws it; a size of 2 points or less
    // becomes 2 in the record.
    TextExtent MeasureText(TextStyle& style);
    TextExtent MeasureTextRecord(std::string_view text, float size, std::string_view font, bool bold,
                                 bool italic);
    // The size, in steps of 0.5 point down from `size`, at which the text fits maxWidth (or below 4).
    float FitTextSize(std::string_view text, float size, double maxWidth, std::string_view font);

    // ---- Axes
    // ---------------------------------------------------------------------------------------------------
    // Draw the layouts of AxisLayout.h. A quiet failure sets bErrorFlag; one to tell the user comes back.
    // PaintAxis paints a layout made (and perhaps adjusted) by its caller, step by step.
    void PaintAxis(const AxisLayout& layout);
    Outcome DrawXAxis(double X0, double Y0, double length, const ValueAxis& axis, double labelGap,
                      double gridLength, double sizeScale, int position);
    Outcome DrawYAxis(double X0, double Y0, double length, const ValueAxis& axis, double gridLength,
                      double sizeScale, int position);
    AxisContext AxisContextForTarget();

    // ---- Symbols and arrows
    // ------------------------------------------------------------------------------------ The marker of kind
    // at (x, y); afterwards the pen is at (x, y).
    void DrawSymbol(double x, double y, double size, int kind, double lineThickness, Colour fillColor,
                    float sizeFactor, Colour color, int16_t fillType);
    // The style's marker, then its line pen. A symbol line thickness outside 0 to 0.1 is replaced in the
    // record by the line's thickness.
    void DrawSymbolStyle(double x, double y, SeriesStyle& style, float sizeFactor);
    // Many markers of one kind, size and colour, each as DrawSymbol draws it (size factor 1, filled in
    // their colour): the kinds drawn with lines alone (such as the cross of kind 2) as one batch of
    // lines, the others one by one.
    void DrawSymbols(std::span<const PointF> at, double size, int kind, double lineThickness, Colour color);
    // The vector (u, v) at (x, y). A HeadRatio below 0.1 becomes 3 and a shaft thickness of 0 becomes
    // 0.001 in the record. directionX multiplies horizontal components (99 counts as 1).
    // `ends` receives the shaft's ends; in the direction-only form only the tip (x1, y1).
    void DrawVectorArrow(double x, double y, double u, double v, VectorStyle& style, int directionX,
                         ArrowEnds& ends);
    // Many vectors of one style, each as DrawVectorArrow draws it with the head length given for it,
    // painted in batches: the shafts with one pen, the heads as one fill and one set of outlines
    // (a style with an anchor marker or direction-only heads draws them one by one).
    struct VectorSpec {
        double x, y, u, v, headLength;
    };
    void DrawVectorArrows(std::span<const VectorSpec> vectors, VectorStyle& style, int directionX);
    // Arrows in pieces, cut at a frame by the caller (world units): the pieces of their shafts and the
    // edges of their heads as lines, two points a line, and their heads as rings (ring p has the points
    // headStarts[p] .. headStarts[p + 1] - 1 of headX and headY). They are painted as DrawVectorArrows
    // paints whole arrows of the style (no anchor marker, no direction-only heads), each of the three in
    // one batch: filled heads over the shafts, open white heads under them, outlined by a hairline. The
    // lines' ends are rounded to device units as PlotTo rounds them.
    struct ArrowPieces {
        std::vector<PointF> shafts, headEdges;
        std::vector<double> headX, headY;
        std::vector<int64_t> headStarts{0};
        void Clear() {
            shafts.clear();
            headEdges.clear();
            headX.clear();
            headY.clear();
            headStarts.assign(1, 0);
        }
    };
    void DrawArrowPieces(const ArrowPieces& pieces, VectorStyle& style);
    // The line of a series across the middle of a small picture with its symbol at both ends.
    void DrawSeriesSample(PlotPicture& picture, SeriesStyle& style);

    // The QPainter of the current target, begun when needed; null when there is no target.
    QPainter* Painter();
    // Ends painting on a screen picture, so that its window can show it or resize it. Plots end it
    // themselves; dialogs call it after drawing a preview.
    void ReleasePicture();

  private:
    // Lines in device units with the current pen: on the screen a solid pen one pixel wide sets its
    // pixels directly.
    void DrawLineBatch(const std::vector<QLineF>& lines);
    // The arrows' three batches on a target whose pixels are not set directly: shafts and head outlines
    // in device units, heads as rings in world units, in the order the style paints them.
    void DrawArrowBatches(const std::vector<QLineF>& shafts, std::span<const double> headX,
                          std::span<const double> headY, std::span<const int64_t> headStarts,
                          const std::vector<QLineF>& outlines, VectorStyle& style);
    WorldWindow Window() const;
    DevicePoint ToDevice(double x, double y) const;
    bool InMetafile() const { return State.OutputState == PlotOutputState::Metafile; }
    void ApplyPen();
    bool EndPainting();
    void ResetAfterFailure();
    void RestoreMargins();
    std::pair<double, double> SurfaceInches() const;
    // Device units per inch that text sizes are converted with.
    double TextUnitsPerInch() const;
    struct FontEntry;
    const FontEntry& FontFor(const TextStyle& style, double points);
    QColor TextColour(Colour c) const;
    // A text style whose size, in final points on every target, is divided by TextScale.
    TextStyle StyleOfFinalSize(std::string_view text, float size, std::string_view font, bool bold,
                               bool italic);

    General_Utilities::PageSetup& page_;
    PrintTarget* printer_ = nullptr;
    bool plotOpen_ = false;  // between a successful BeginPlot and EndPlot
    PlotOutputState openTarget_ = PlotOutputState::Screen;
    QPagedPaintDevice* printDevice_ = nullptr;  // of the running print job
    std::unique_ptr<MetafileDevice> metafile_;  // the recording of the running metafile plot
    QPainter painter_;
    QPaintDevice* painting_ = nullptr;  // what painter_ is active on
    QPen pen_{Qt::NoPen};               // the selected pen
    QColor textColour_{Qt::black};      // the target's text colour
    struct SavedMargins {
        bool saved = false;
        float left = 0, right = 0, top = 0, bottom = 0;
    } savedMargins_;
    // Fonts and their metrics, by face, pixel size, weight and slant: made once, kept for the chart's life.
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
    };
    std::map<std::tuple<std::string, int, int, bool>, std::unique_ptr<FontEntry>> fonts_;
};

}  // namespace Plotting_Module
