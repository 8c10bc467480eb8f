// The chart state and its targets, pens, lines and polygons.
#include "Chart.h"

#include <QPagedPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Formatting.h"
#include "HatchPatterns.h"
#include "KeptLists.h"
#include "PixelDrawing.h"

using namespace General_Utilities;

namespace Plotting_Module {

namespace {

// Runs one plot at a time on one of three targets: a picture on screen, a metafile being recorded,
// or a print job. It draws lines, circles, polygons and cell grids on that target in world
// coordinates. BeginPlot takes the target from State.OutputState, starts a QPainter on it, sets
// the DPI and the world-to-device scale, and shifts the shared PageSetup margins. EndPlot, or
// ResetAfterFailure after an error, ends the painter, finishes the job or drops the recording, and
// undoes those shifts. Between the two, drawing goes through Painter(), which begins the painter
// on the current target when it is needed, and through pen_, which SetLineStyle and its callers
// rebuild and apply; the fast paths for large batches write pixels straight into the screen image
// after ending the painter.
constexpr char kInitFailed[] = "Error initializing Plotting Device!";

// Returns a LineStyle with thickness and colour -1 and pattern 0; the constructor and ClearPlot
// store it as State.PenStyle.
LineStyle ResetPenCache() {
    LineStyle s;
    s.LineThickness = -1;
    s.LineColor = -1;
    s.LinePattern = 0;
    return s;
}

// The thin black pen a device starts with.
QPen DefaultPen() {
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPoint Q(DevicePoint p) {
    return {p.x, p.y};
}

// FillCells' working memory, kept from drawing to drawing by the rules of KeptLists.h: the colours in
// the order they first appear, and the cells of each in the batch's order (colour c has the cells
// listed[start[c]] .. listed[start[c + 1]] - 1), their edges in pixels and the layer they are set in.
struct CellWork {
    std::vector<Colour> order;
    KeptList<uint32_t> colourOf;
    std::vector<size_t> start;
    KeptList<size_t> listed;
    KeptList<QRect> edges;
    QImage layer;
};
// Each thread has its own CellWork, created on first use and kept until the thread ends; FillCells
// reuses its buffers and KeptCellBytes reports their size.
CellWork& KeptCellWork() {
    static thread_local CellWork work;
    return work;
}

}  // namespace

// page_ is a reference, so the PageSetup must outlive the Chart; BeginPlot, EndPlot and
// ResetAfterFailure change its margins in place.
Chart::Chart(PageSetup& page) : page_(page) {
    State.PenStyle = ResetPenCache();
    pen_ = DefaultPen();
}

// Ends any painter that is still running, and finishes a still-open print job with false, the
// value EndPlot passes when the job did not complete.
Chart::~Chart() {
    EndPainting();
    if (printDevice_ && printer_) printer_->FinishJob(false);
}

// ---- Targets --------------------------------------------------------------------------------------------

QPainter* Chart::Painter() {
    QPaintDevice* device = nullptr;
    // Picks the paint device of the current target: the picture's image on screen, the metafile
    // device, or the print device. Any of these may be missing, and then no painter is returned.
    switch (State.OutputState) {
        case PlotOutputState::Screen:
            device = State.CurrentPicture ? &State.CurrentPicture->Image() : nullptr;
            break;
        case PlotOutputState::Metafile:
            device = metafile_.get();
            break;
        case PlotOutputState::Printer:
            device = printDevice_;
            break;
    }
    if (!device) return nullptr;
    // The painter is reused while it paints on this device. Switching devices ends the old painter
    // and begins the new one with pen_, no brush and a transparent background, so painter state
    // set for another device does not carry over.
    if (painting_ != device) {
        // A print job's painter is begun by BeginPlot only: ending it would end the job.
        if (State.OutputState == PlotOutputState::Printer) return nullptr;
        EndPainting();
        if (!painter_.begin(device)) return nullptr;
        painting_ = device;
        painter_.setPen(pen_);
        painter_.setBrush(Qt::NoBrush);
        painter_.setBackgroundMode(Qt::TransparentMode);
    }
    return &painter_;
}

// Returns true when nothing was painting. Otherwise painting_ is cleared before the end, so the
// Chart never points at an ended painter, and QPainter::end's result is returned; EndPlot uses it
// to tell whether a print job completed.
bool Chart::EndPainting() {
    if (!painting_) return true;
    painting_ = nullptr;
    return painter_.end();
}

void Chart::ReleasePicture() {
    // Only on screen: ending a metafile or printer painter here would cut off the recording or the
    // job.
    if (State.OutputState == PlotOutputState::Screen) EndPainting();
}

WorldWindow Chart::Window() const {
    WorldWindow w;
    w.WorldLeft = State.WorldLeft;
    w.WorldTop = State.WorldTop;
    w.WorldBottom = State.WorldBottom;
    w.ScaleX = State.ScaleX;
    w.ScaleY = State.ScaleY;
    return w;
}

DevicePoint Chart::ToDevice(double x, double y) const {
    // World y grows upward and device y downward, hence WorldTop - y. Example: WorldLeft 0,
    // WorldTop 10 and both scales 96 map (1, 9) to (96, 96).
    return {RoundDevice((x - State.WorldLeft) * State.ScaleX),
            RoundDevice((State.WorldTop - y) * State.ScaleY)};
}

// The drawable size in inches of the current target: the picture on screen, the page of a metafile,
// the printer's printable area.
std::pair<double, double> Chart::SurfaceInches() const {
    switch (State.OutputState) {
        case PlotOutputState::Metafile:
            return {State.PlotPageWidth, State.PlotPageHeight};
        case PlotOutputState::Printer:
            return {page_.PrinterWidthIn, page_.PrinterHeightIn};
        default:
            if (!State.CurrentPicture) return {0, 0};
            return {State.CurrentPicture->WidthIn(), State.CurrentPicture->HeightIn()};
    }
}

void Chart::RestoreMargins() {
    // Does nothing unless BeginPlot saved the margins for a metafile, so a second call, or a call
    // after a screen plot, leaves the margins alone.
    if (!savedMargins_.saved) return;
    page_.LeftMargin = savedMargins_.left;
    page_.RightMargin = savedMargins_.right;
    page_.TopMargin = savedMargins_.top;
    page_.BottomMargin = savedMargins_.bottom;
    savedMargins_.saved = false;
}

// After a failure in the middle of starting or ending a plot: whatever was begun is ended and the
// page set-up is as it was, so the next plot starts clean.
void Chart::ResetAfterFailure() {
    EndPainting();
    if (printDevice_) {
        if (printer_) printer_->FinishJob(false);
        printDevice_ = nullptr;
    }
    metafile_.reset();
    State.MetafileHandle.reset();
    RestoreMargins();
    // Adds back the printer offsets that a successful BeginPlot subtracts from the margins, then
    // zeroes them so they cannot be added twice.
    page_.LeftMargin += State.PrinterOffsetX;
    page_.RightMargin += State.PrinterOffsetX;
    page_.TopMargin += State.PrinterOffsetY;
    page_.BottomMargin += State.PrinterOffsetY;
    State.PrinterOffsetX = State.PrinterOffsetY = 0;
    State.OutputState = PlotOutputState::Screen;
    // The error flag stays set so that callers see the failure; LineDPI returns to its value
    // outside a plot, as in EndPlot.
    State.bErrorFlag = true;
    page_.LineDPI = 96;
    plotOpen_ = false;
}

Outcome Chart::BeginPlot(PlotPicture& picture, double pageWidth, double pageHeight) {
    // The target is whatever the caller put in State.OutputState before the call.
    const PlotOutputState wanted = State.OutputState;
    if (plotOpen_) {
        // The last plot was never ended: end it on its own target first.
        State.OutputState = openTarget_;
        EndPlot();
        State.OutputState = wanted;
    }
    State.PlotPageWidth = static_cast<float>(pageWidth);
    State.PlotPageHeight = static_cast<float>(pageHeight);
    // The usable area is the page less the current margins, in inches; e.g. an 8.5-inch width with
    // 1-inch left and right margins gives 6.5.
    State.UsableWidth = static_cast<float>(pageWidth - page_.LeftMargin - page_.RightMargin);
    State.UsableHeight = static_cast<float>(pageHeight - page_.TopMargin - page_.BottomMargin);
    State.PrinterOffsetX = State.PrinterOffsetY = 0;
    // Every failure below takes this path: ResetAfterFailure, then a print error with the common
    // message first and the reason on the next line.
    const auto fail = [&](const std::string& reason) {
        ResetAfterFailure();
        return Outcome::PrintError(std::string(kInitFailed) + "\n" + reason);
    };

    switch (wanted) {
        case PlotOutputState::Printer: {
            EndPainting();
            if (!printer_) return fail("No printer is set up.");
            Outcome started;
            printDevice_ = printer_->StartJob(started);
            if (!printDevice_ && started.IsCancelled()) {  // the user chose no file: nothing to say
                ResetAfterFailure();
                return started;
            }
            if (!printDevice_) return fail(started.Message());
            // A PageOrientation of 2 selects landscape and anything else portrait; the orientation
            // is set before the page layout is read below.
            printDevice_->setPageOrientation(page_.PageOrientation == 2 ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
            if (!painter_.begin(printDevice_)) return fail("The printer could not start the job.");
            // Setting painting_ lets Painter() reuse this painter, since Painter() never begins
            // one on a printer itself.
            painting_ = printDevice_;
            painter_.setBackgroundMode(Qt::TransparentMode);
            State.CurrentPicture = &picture;
            State.DpiX = static_cast<int16_t>(printDevice_->logicalDpiX());
            State.DpiY = static_cast<int16_t>(printDevice_->logicalDpiY());
            // The printable area in device pixels, converted to inches per axis; e.g. 4800 by 6000
            // pixels at 600 dpi give 8 by 10 inches.
            const QRect paper = printDevice_->pageLayout().paintRectPixels(State.DpiX);
            page_.PrinterWidthIn = static_cast<float>(paper.width()) / State.DpiX;
            page_.PrinterHeightIn = static_cast<float>(paper.height()) / State.DpiY;
            // The printable area is taken as centred on the page, so each offset is half of the
            // width or height lost; e.g. an 8.5-inch page with an 8-inch area gives 0.25.
            State.PrinterOffsetX = static_cast<float>((pageWidth - page_.PrinterWidthIn) / 2);
            State.PrinterOffsetY = static_cast<float>((pageHeight - page_.PrinterHeightIn) / 2);
            State.PageScale = 1;
            // The printer's world is in inches of printable area with y up: the top at
            // PrinterHeightIn and the bottom at 0.
            SetPrinterScale(0, page_.PrinterHeightIn, page_.PrinterWidthIn, 0);
            pen_ = DefaultPen();
            painter_.setPen(pen_);
            break;
        }
        case PlotOutputState::Metafile: {
            State.CurrentPicture = &picture;
            // The page of the recording is the picture sized to the page within its margins.
            State.PlotPageWidth = State.UsableWidth;
            State.PlotPageHeight = State.UsableHeight;
            // The test is written negated so that NaN sizes fail as well as zero or negative ones.
            if (!(State.PlotPageWidth > 0 && State.PlotPageHeight > 0))
                return fail("The page has no room inside its margins.");
            int dpiX = 0, dpiY = 0;
            // The DPI comes from the printer's device when there is one and stays 0 otherwise.
            if (printer_ && printer_->Device()) {
                dpiX = printer_->Device()->logicalDpiX();
                dpiY = printer_->Device()->logicalDpiY();
            }
            const MetafileGeometry g =
                ComputeMetafileGeometry(dpiX, dpiY, State.PlotPageWidth, State.PlotPageHeight);
            // Below 10 dpi on either axis, both axes become 600 for the recording.
            if (dpiX < 10 || dpiY < 10) dpiX = dpiY = 600;
            State.DpiX = static_cast<int16_t>(dpiX);
            State.DpiY = static_cast<int16_t>(dpiY);
            State.DrawWidthIn = State.PlotPageWidth;
            State.DrawHeightIn = State.PlotPageHeight;
            // UserScale is left, top, width, height; the negative height makes y run from 0 at the
            // bottom up to the page height at the top.
            picture.UserScale = {0, State.PlotPageHeight, State.PlotPageWidth, -State.PlotPageHeight};
            // World units are inches: one inch spans DpiX device units across and DpiY down, with
            // the origin at the top left and WorldTop equal to the page height.
            State.ScaleX = State.DpiX;
            State.ScaleY = State.DpiY;
            State.WorldLeft = 0;
            State.WorldTop = State.WorldBottom = State.PlotPageHeight;
            State.MetafileWindowX = g.WindowX;
            State.MetafileWindowY = g.WindowY;
            State.MetafileExtentX = g.ExtentX;
            State.MetafileExtentY = g.ExtentY;
            State.MetafileFrame = g.Frame;
            EndPainting();
            metafile_ = std::make_unique<MetafileDevice>(g.ExtentX, g.ExtentY, dpiX, dpiY);
            State.MetafileHandle.reset();
            if (!painter_.begin(metafile_.get())) return fail("The metafile could not be started.");
            painting_ = metafile_.get();
            painter_.setBackgroundMode(Qt::TransparentMode);
            // The margins are saved and zeroed because the recording's page is already the area
            // inside them; RestoreMargins puts them back at EndPlot or after a failure.
            savedMargins_ = {true, page_.LeftMargin, page_.RightMargin, page_.TopMargin, page_.BottomMargin};
            page_.LeftMargin = page_.RightMargin = page_.TopMargin = page_.BottomMargin = 0;
            State.PageScale = 1;
            pen_ = DefaultPen();
            painter_.setPen(pen_);
            if (bFillBackground) {
                // m is how far the background reaches past the extent on each side: 100 units with
                // the frame flag and 200 without it.
                const int m = bBackgroundFrame ? 100 : 200;
                const QPoint corners[4] = {
                    {-m, -m}, {-m, g.ExtentY + m}, {g.ExtentX + m, g.ExtentY + m}, {g.ExtentX + m, -m}};
                painter_.setBrush(ToQColor(PlotBackColor));
                painter_.drawPolygon(corners, 4);
                painter_.setBrush(Qt::NoBrush);
            }
            break;
        }
        case PlotOutputState::Screen: {
            // The picture is resized below: nothing may be painting on it meanwhile.
            EndPainting();
            State.CurrentPicture = &picture;
            // With keepScale false, SetPlotDevice clears the picture and takes the DPI and drawing
            // size from it.
            SetPlotDevice(picture, false);
            // FitPageToPicture gives, in inches, where the page sits inside the picture's parent,
            // plus the page scale; the geometry is then converted to pixels with the picture's
            // DPI.
            const PageFit fit =
                FitPageToPicture(picture.WidthIn(), picture.HeightIn(), picture.ParentWidthIn(),
                                 picture.ParentHeightIn(), pageWidth, pageHeight);
            State.PageScale = fit.PageScale;
            picture.SetGeometry(
                QRect(RoundDevice(fit.left * picture.DpiX()), RoundDevice(fit.top * picture.DpiY()),
                      RoundDevice(fit.width * picture.DpiX()), RoundDevice(fit.height * picture.DpiY())));
            picture.UserScale = {0, pageHeight, pageWidth, -pageHeight};
            textColour_ = Qt::black;
            State.DpiX = static_cast<int16_t>(std::lround(picture.DpiX()));
            State.DpiY = static_cast<int16_t>(std::lround(picture.DpiY()));
            break;
        }
    }
    // LineDPI is the smaller of the two DPIs; e.g. 600 by 300 gives 300.
    page_.LineDPI = std::min(State.DpiX, State.DpiY);
    // The margins are moved by the printer offsets so that they are measured from the printable
    // area. The offsets are 0 for screen and metafile, and EndPlot adds them back.
    page_.LeftMargin -= State.PrinterOffsetX;
    page_.RightMargin -= State.PrinterOffsetX;
    page_.TopMargin -= State.PrinterOffsetY;
    page_.BottomMargin -= State.PrinterOffsetY;
    State.TextScale = State.PageScale;
    State.bErrorFlag = false;
    // From here until EndPlot, another BeginPlot ends this plot first.
    plotOpen_ = true;
    openTarget_ = wanted;
    return Outcome::Ok();
}

void Chart::SetPlotScale(PlotPicture& picture, double x1, double y1, double x2, double y2) {
    // Equal x or equal y ends would make the scale divide by zero, so such a call only sets the
    // error flag and changes nothing.
    if (y1 == y2 || x1 == x2) {
        State.bErrorFlag = true;
        return;
    }
    const auto [widthIn, heightIn] = SurfaceInches();
    State.DrawWidthIn = static_cast<float>(widthIn);
    State.DrawHeightIn = static_cast<float>(heightIn);
    picture.UserScale = {x1, y1, x2 - x1, y2 - y1};
    // When DpiX is 1 or less, both DPIs are first taken from the current picture.
    if (State.DpiX <= 1 && State.CurrentPicture) {
        State.DpiX = static_cast<int16_t>(std::lround(State.CurrentPicture->DpiX()));
        State.DpiY = static_cast<int16_t>(std::lround(State.CurrentPicture->DpiY()));
    }
    // SetWindow writes the scales and world edges into a copy of the current window, which is then
    // copied back into State.
    WorldWindow w = Window();
    SetWindow(w, State.DpiX, State.DpiY, State.DrawWidthIn, State.DrawHeightIn, x1, y1, x2, y2);
    State.ScaleX = w.ScaleX;
    State.ScaleY = w.ScaleY;
    State.WorldLeft = w.WorldLeft;
    State.WorldTop = w.WorldTop;
    State.WorldBottom = w.WorldBottom;
}

void Chart::SetPrinterScale(double x1, double y1, double x2, double y2) {
    if (y1 == y2 || x1 == x2) {
        State.bErrorFlag = true;
        return;
    }
    State.WorldLeft = static_cast<float>(x1);
    State.WorldTop = static_cast<float>(y1);
    State.WorldBottom = static_cast<float>(y1);
    // Without a print device, the printer sizes left in page_ by the last job are used.
    if (printDevice_) {
        const int dpiX = printDevice_->logicalDpiX(), dpiY = printDevice_->logicalDpiY();
        const QRect paper = printDevice_->pageLayout().paintRectPixels(dpiX);
        page_.PrinterWidthIn = static_cast<float>(paper.width()) / dpiX;
        page_.PrinterHeightIn = static_cast<float>(paper.height()) / dpiY;
        page_.PrinterWidthPx = static_cast<float>(paper.width());
        page_.PrinterHeightPx = static_cast<float>(paper.height());
        // An inch is 1440 twips, so at 600 dpi a pixel is 2.4 twips, which rounds to 2.
        page_.PrinterTwipsPerPixelX = static_cast<int32_t>(RoundHalfEven(1440.0 / dpiX));
        page_.PrinterTwipsPerPixelY = static_cast<int32_t>(RoundHalfEven(1440.0 / dpiY));
    }
    // Pixels per world unit: e.g. 4800 pixels across a world from 0 to 8 give 600. With y1 above
    // y2, ScaleY comes out positive.
    State.ScaleX = static_cast<float>(RoundHalfEven(page_.PrinterWidthPx) / (x2 - x1));
    State.ScaleY = static_cast<float>(RoundHalfEven(page_.PrinterHeightPx) / (y1 - y2));
    State.PrinterWindowX1 = static_cast<float>(x1);
    State.PrinterWindowWidth = static_cast<float>(x2 - x1);
    State.PrinterWindowY1 = static_cast<float>(y1);
    State.PrinterWindowHeight = static_cast<float>(y2 - y1);
    State.DrawWidthIn = page_.PrinterWidthIn;
    State.DrawHeightIn = page_.PrinterHeightIn;
}

// keepScale false clears the picture and, on a printer, turns the drawing size to match the
// orientation. keepScale true rebuilds the world window from picture.UserScale at one world unit
// per inch.
void Chart::SetPlotDevice(PlotPicture& picture, bool keepScale) {
    State.CurrentPicture = &picture;
    if (!keepScale) ClearPlot(picture);
    switch (State.OutputState) {
        case PlotOutputState::Screen:
            State.DpiX = static_cast<int16_t>(std::lround(picture.DpiX()));
            State.DpiY = static_cast<int16_t>(std::lround(picture.DpiY()));
            break;
        // On a metafile the DPI is that of its recording; with no metafile or print device, the
        // previous DPI stays.
        case PlotOutputState::Metafile:
            if (metafile_) {
                State.DpiX = static_cast<int16_t>(metafile_->Recording()->DpiX());
                State.DpiY = static_cast<int16_t>(metafile_->Recording()->DpiY());
            }
            break;
        case PlotOutputState::Printer:
            if (printDevice_) {
                State.DpiX = static_cast<int16_t>(printDevice_->logicalDpiX());
                State.DpiY = static_cast<int16_t>(printDevice_->logicalDpiY());
            }
            break;
    }
    const auto [widthIn, heightIn] = SurfaceInches();
    State.DrawWidthIn = static_cast<float>(widthIn);
    State.DrawHeightIn = static_cast<float>(heightIn);
    if (keepScale) {
        State.ScaleX = State.DpiX;
        State.ScaleY = State.DpiY;
        State.WorldLeft = static_cast<float>(picture.UserScale.left);
        // UserScale.height is negative when y runs up, so top + height is the bottom edge; e.g.
        // top 11 and height -11 give a bottom of 0.
        State.WorldBottom = static_cast<float>(picture.UserScale.top + picture.UserScale.height);
        State.WorldTop = static_cast<float>(picture.UserScale.top);
    } else if (State.OutputState == PlotOutputState::Printer) {
        // Landscape (orientation 2) needs the width to be at least the height, and portrait the
        // reverse; the two sizes are swapped when they disagree.
        const bool swap = page_.PageOrientation == 2 ? State.DrawWidthIn < State.DrawHeightIn
                                                     : State.DrawWidthIn > State.DrawHeightIn;
        if (swap) std::swap(State.DrawWidthIn, State.DrawHeightIn);
    }
}

bool Chart::RefreshDevice() {
    // Clears the error flag, then sets it again only when the current target has nothing to draw
    // on. The drawing calls return early when this returns false.
    State.bErrorFlag = false;
    bool there = false;
    switch (State.OutputState) {
        case PlotOutputState::Screen:
            there = State.CurrentPicture != nullptr;
            break;
        case PlotOutputState::Metafile:
            there = metafile_ != nullptr;
            break;
        case PlotOutputState::Printer:
            there = printDevice_ != nullptr;
            break;
    }
    if (!there) State.bErrorFlag = true;
    return there;
}

void Chart::ClearPlot(PlotPicture& picture) {
    pen_ = DefaultPen();
    if (painting_) painter_.setPen(pen_);
    // Only a picture on screen is cleared: while a metafile or a page is drawn the window keeps
    // showing what it showed.
    if (State.OutputState == PlotOutputState::Screen) {
        // When the picture's image is being painted on, it is filled through that painter in
        // Source mode, so the back colour replaces the pixels, alpha included. Otherwise the
        // picture clears itself.
        if (painting_ == &picture.Image()) {
            painter_.save();
            painter_.setCompositionMode(QPainter::CompositionMode_Source);
            painter_.fillRect(picture.Image().rect(), ToQColor(picture.BackColor));
            painter_.restore();
        } else {
            picture.Clear();
        }
    }
    State.PenStyle = ResetPenCache();
}

Outcome Chart::NewPlotPage(bool lastPage) {
    // On a printer, a new page is requested unless this is the last page, and a refusal becomes an
    // error. Other targets only refresh, and on screen the picture is redrawn.
    if (State.OutputState == PlotOutputState::Printer) {
        if (!lastPage && printDevice_ && !printDevice_->newPage())
            return Outcome::PrintError("The printer could not start a new page.");
        return Outcome::Ok();
    }
    RefreshDevice();
    if (State.OutputState == PlotOutputState::Screen && State.CurrentPicture) State.CurrentPicture->Refresh();
    return Outcome::Ok();
}

Outcome Chart::EndPlot() {
    // Dispatches on State.OutputState, so it must run with the target the plot was begun on.
    // Afterwards the target is the screen again and the line DPI is back to 96.
    Outcome result = Outcome::Ok();
    switch (State.OutputState) {
        case PlotOutputState::Printer: {
            // The margin shift is undone before anything can fail, so the PageSetup is right
            // whatever the job's result.
            page_.LeftMargin += State.PrinterOffsetX;
            page_.RightMargin += State.PrinterOffsetX;
            page_.TopMargin += State.PrinterOffsetY;
            page_.BottomMargin += State.PrinterOffsetY;
            State.PrinterOffsetX = State.PrinterOffsetY = 0;
            // The job counts as completed only when this Chart's painter was on the print device
            // and ended without error; FinishJob receives that and supplies the result.
            const bool completed = printDevice_ && painting_ == printDevice_ && EndPainting();
            if (printDevice_ && printer_) result = printer_->FinishJob(completed);
            printDevice_ = nullptr;
            pen_ = DefaultPen();
            break;
        }
        case PlotOutputState::Metafile:
            // Any recording handed out by CloseMetafile is dropped here.
            State.MetafileHandle.reset();
            if (painting_ == metafile_.get()) EndPainting();
            metafile_.reset();
            RestoreMargins();
            pen_ = DefaultPen();
            break;
        case PlotOutputState::Screen:
            EndPainting();
            if (State.CurrentPicture) State.CurrentPicture->Refresh();
            break;
    }
    State.OutputState = PlotOutputState::Screen;
    page_.LineDPI = 96;
    plotOpen_ = false;
    if (!result) State.bErrorFlag = true;
    return result;
}

std::shared_ptr<const Metafile> Chart::CloseMetafile() {
    // Returns null unless a metafile plot is running. Afterwards metafile_ is empty, so Painter()
    // finds no device on this target; the recording is shared between State.MetafileHandle and the
    // caller until EndPlot resets the handle.
    if (State.OutputState != PlotOutputState::Metafile || !metafile_) return nullptr;
    if (painting_ == metafile_.get()) EndPainting();
    State.MetafileHandle = metafile_->Recording();
    metafile_.reset();
    return State.MetafileHandle;
}

Outcome Chart::SavePictureMetafile(const std::filesystem::path& fileName, const Metafile* metafile,
                                   MetafileFormat format) {
    // The frame comes from the plot's page size with 0 as its third argument; the sized version
    // below passes ExportDpi, at least 1, together with a playback size that must be positive.
    if (!metafile) return Outcome::Refused("Can't save the metafile!");
    MetafileOutput out;
    out.frame = SavedMetafileFrame(State.PlotPageWidth, State.PlotPageHeight, 0);
    return WriteMetafile(fileName, *metafile, format, out);
}

Outcome Chart::SavePictureMetafileSized(const std::filesystem::path& fileName, const Metafile* metafile,
                                        int32_t playWidth, int32_t playHeight, MetafileFormat format) {
    if (!metafile) return Outcome::Refused("Can't save the metafile!");
    if (playWidth <= 0 || playHeight <= 0)
        return Outcome::Refused("Can't save the metafile!  [" + fileName.string() +
                                "]: the picture has no size.");
    MetafileOutput out;
    out.frame = SavedMetafileFrame(State.PlotPageWidth, State.PlotPageHeight, std::max<int>(1, ExportDpi));
    out.playWidth = playWidth;
    out.playHeight = playHeight;
    return WriteMetafile(fileName, *metafile, format, out);
}

// ---- Pens, lines and polygons
// ------------------------------------------------------------------------------

void Chart::ApplyPen() {
    if (painting_) painter_.setPen(pen_);
}

void Chart::PlotTo(double x, double y, int16_t mode) {
    DevicePoint p;
    // Modes 2 and 3 take absolute coordinates, and 12 and 13 take offsets from the current point;
    // 2 and 12 draw a line, while 3 and 13 only move. Any other mode does nothing, not even move
    // the current point.
    if (mode == 2 || mode == 3) {
        // With bRawDevice set, x and y are already device pixels and are only rounded.
        p = State.bRawDevice ? DevicePoint{RoundDevice(x), RoundDevice(y)} : ToDevice(x, y);
    } else if (mode == 12 || mode == 13) {
        // Example: from a current point of (100, 100), an offset that converts to (48, -48) pixels
        // moves to (148, 52).
        const DevicePoint d = Window().DeltaToDevice(x, y);
        p = {State.DevicePointX + d.x, State.DevicePointY + d.y};
    } else {
        return;
    }
    if (mode == 2 || mode == 12) {
        if (QPainter* painter = Painter())
            painter->drawLine(QPoint(State.DevicePointX, State.DevicePointY), Q(p));
    }
    // The current point moves even when no painter is available.
    State.DevicePointX = p.x;
    State.DevicePointY = p.y;
}

void Chart::SetLineStyle(LineStyle& style) {
    // The style is taken by reference and may be rewritten: an out-of-range pattern becomes 11.
    // With no device nothing changes, not even State.PenStyle.
    if (!RefreshDevice()) return;
    bool hollow = false;
    int32_t width = 1;
    // A thickness under 0.0001 inch, or pattern 11, gives no pen at all. Otherwise the width is
    // inches times DpiX, at least 1; e.g. 0.01 inch at 600 dpi gives 6.
    if (style.LineThickness < 0.0001f || style.LinePattern == 11) {
        hollow = true;
    } else {
        width = std::max(1, RoundDevice(State.DpiX * static_cast<double>(style.LineThickness)));
    }
    // Patterns outside 0..10 become 11 and draw as no pen, whatever the thickness.
    if (style.LinePattern < 0 || style.LinePattern > 10) {
        style.LinePattern = 11;
        width = 1;
        hollow = true;
    }
    if (hollow) {
        pen_ = QPen(Qt::NoPen);
    } else {
        // A hatch code (1 vertical .. 5 diagonal cross; 0, every record's start value, is none) fills
        // the stroke with that hatch in the line's colour.
        const bool hatched = style.LineHatch >= 1 && style.LineHatch <= 5;
        pen_ = QPen(hatched ? QBrush(ToQColor(style.LineColor), HatchPattern(style.LineHatch))
                            : QBrush(ToQColor(style.LineColor)),
                    width);
        pen_.setCapStyle(Qt::FlatCap);
        // The join comes from the top four bits of LineJoin: 0x1000 gives bevel, 0x2000 miter, and
        // anything else round.
        pen_.setJoinStyle((style.LineJoin & 0xF000) == 0x1000   ? Qt::BevelJoin
                          : (style.LineJoin & 0xF000) == 0x2000 ? Qt::MiterJoin
                                                                : Qt::RoundJoin);
        // LinePattern can only be 1 to 10 here: 0 skips this branch, and anything outside 0..10
        // was made hollow above.
        if (style.LinePattern != 0) {
            // Lengths in units of the pen's width, as Qt's dash patterns are. An odd count runs
            // twice so that dashes and gaps alternate as the pattern repeats.
            const DashPattern& d = DashPatterns[static_cast<size_t>(style.LinePattern)];
            QList<qreal> dashes;
            for (int i = 0; i < d.count; ++i) dashes.push_back(d.lengths[static_cast<size_t>(i)]);
            // Example: the lengths 4, 2, 1 become 4, 2, 1, 4, 2, 1.
            if (d.count % 2 == 1) dashes += QList<qreal>(dashes);
            pen_.setDashPattern(dashes);
        }
    }
    // The style, possibly rewritten, becomes the remembered pen, and the new pen goes to the
    // painter if one is running.
    State.PenStyle = style;
    ApplyPen();
}

void Chart::SetPenProperty(double value, std::string_view code) {
    // The code is matched without regard to case: T sets the thickness, C the colour and P the
    // pattern. Any other code changes nothing but still applies the remembered style again.
    const std::string c = ToUpperAscii(code);
    if (c == "T")
        State.PenStyle.LineThickness = static_cast<float>(value);
    else if (c == "C")
        State.PenStyle.LineColor = RoundDevice(value);
    else if (c == "P")
        State.PenStyle.LinePattern = RoundDevice(value);
    // A copy goes to SetLineStyle, which may rewrite the pattern before storing it back.
    LineStyle style = State.PenStyle;
    SetLineStyle(style);
}

void Chart::SetPen(double colour, double thickness, double pattern) {
    State.PenStyle.LineColor = RoundDevice(colour);
    State.PenStyle.LineThickness = static_cast<float>(thickness);
    State.PenStyle.LinePattern = RoundDevice(pattern);
    LineStyle style = State.PenStyle;
    SetLineStyle(style);
}

void Chart::SetDrawStyle(int32_t code) {
    // Codes 1 to 7 select entries 0 to 6, and 0 selects entry 5 (no pen). Any other code is stored
    // minus one and draws solid.
    const int32_t s = code != 0 ? code - 1 : 5;
    State.DrawStyleCode = s;
    // A thin black pen of that dash on every target, so that the screen shows what prints.
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                               Qt::SolidLine};
    // pen_ is replaced without touching State.PenStyle, which keeps the values of the last
    // SetLineStyle.
    pen_ = QPen(Qt::black);
    pen_.setWidth(1);
    pen_.setStyle(s >= 0 && s <= 6 ? kStyles[s] : Qt::SolidLine);
    ApplyPen();
}

void Chart::DrawCircle(double x, double y, double diameter, int16_t pattern, Colour colour, bool filled) {
    // The circle's pen keeps the current thickness but takes the given colour and pattern, and it
    // stays the current pen after the call.
    if (!RefreshDevice()) return;
    const double r = diameter / 2;
    LineStyle work;
    work.LineThickness = State.PenStyle.LineThickness;
    work.LineColor = colour;
    work.LinePattern = pattern;
    SetLineStyle(work);
    QPainter* painter = Painter();
    if (!painter) return;
    // Once y is flipped, the corners can come out in either order, so the box is built from their
    // minimums and absolute differences; e.g. corners at y 96 and 0 give a top of 0 and a height
    // of 96.
    const DevicePoint a = ToDevice(x - r, y - r), b = ToDevice(x + r, y + r);
    painter->setBrush(filled ? QBrush(ToQColor(colour)) : QBrush(Qt::NoBrush));
    painter->drawEllipse(
        QRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    painter->setBrush(Qt::NoBrush);
}

void Chart::DrawPolygon(std::span<const double> xs, std::span<const double> ys, Colour fillColour,
                        int16_t hatch, Colour lineColour) {
    if (!RefreshDevice()) return;
    // -99 in lineColour keeps the current pen colour. A hatch of -99, or a negative fill colour,
    // draws only the closed outline; any other negative hatch fills solid.
    if (lineColour != -99) SetPenProperty(lineColour, "C");
    const size_t n = std::min(xs.size(), ys.size());
    // Fewer than two points draws nothing, and extra entries in the longer of xs and ys are
    // ignored.
    if (n < 2) return;
    QPainter* painter = Painter();
    if (!painter) return;
    QPolygon points;
    points.reserve(static_cast<qsizetype>(n + 1));
    for (size_t i = 0; i < n; ++i) points.push_back(Q(ToDevice(xs[i], ys[i])));
    if (hatch != -99 && fillColour >= 0) {
        painter->setBrush(QBrush(ToQColor(fillColour), hatch < 0 ? Qt::SolidPattern : HatchPattern(hatch)));
        painter->drawPolygon(points);
        painter->setBrush(Qt::NoBrush);
    } else {
        // Repeating the first point closes the polyline, as drawPolygon does for filled shapes.
        points.push_back(points.front());
        painter->drawPolyline(points);
    }
}

void Chart::FillPolygons(std::span<const double> xs, std::span<const double> ys, std::span<const uint32_t> counts,
                         std::span<const Colour> fills, std::span<const Colour> outlines) {
    // Polygon p uses the next counts[p] points and is filled with fills[p] and outlined in
    // outlines[p]. The loop stops at the first polygon that would run past the shorter of xs and
    // ys; polygons under two points are skipped, but their points are still consumed.
    if (!RefreshDevice()) return;
    QPainter* painter = Painter();
    if (!painter) return;
    const size_t n = std::min({counts.size(), fills.size(), outlines.size()});
    const size_t points = std::min(xs.size(), ys.size());
    // Copying pen_ keeps the width and dashes of the current pen while only its colour changes.
    QPen pen = pen_;
    QPolygon polygon;
    size_t at = 0;
    // The -1 start values make the first polygon with a colour of 0 or more set the brush and pen.
    Colour fill = -1, outline = -1;
    for (size_t p = 0; p < n && at + counts[p] <= points; at += counts[p], ++p) {
        if (counts[p] < 2) continue;
        polygon.resize(static_cast<qsizetype>(counts[p]));
        for (uint32_t k = 0; k < counts[p]; ++k) polygon[k] = Q(ToDevice(xs[at + k], ys[at + k]));
        // Pens and brushes change only with the colours: neighbouring cells mostly share them.
        if (fills[p] != fill) {
            fill = fills[p];
            painter->setBrush(ToQColor(fill));
        }
        if (outlines[p] != outline) {
            outline = outlines[p];
            pen.setColor(ToQColor(outline));
            painter->setPen(pen);
        }
        painter->drawPolygon(polygon);
    }
    painter->setBrush(Qt::NoBrush);
    // The last outline colour used becomes the current pen colour, so later lines draw in it; a
    // negative last outline leaves the pen as it was.
    if (outline >= 0) {
        pen_.setColor(ToQColor(outline));
        State.PenStyle.LineColor = outline;
    }
    painter->setPen(pen_);
}

void Chart::FillRects(std::span<const RectF> rects, Colour fillColour, Colour outlineColour) {
    // A near-zero thickness gives a solid pen in outlineColour that is at least 1 pixel wide; the
    // pen is set even when there are no rectangles.
    LineStyle pen;
    pen.LineThickness = 0.001f;
    pen.LineColor = outlineColour;
    SetLineStyle(pen);
    QPainter* painter = Painter();
    if (!painter || rects.empty()) return;
    std::vector<QRect> device;
    device.reserve(rects.size());
    for (const RectF& r : rects) {
        const DevicePoint a = ToDevice(r.x1, r.y1), b = ToDevice(r.x2, r.y2);
        device.push_back(
            QRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    }
    painter->setBrush(ToQColor(fillColour));
    painter->drawRects(device.data(), static_cast<int>(device.size()));
    painter->setBrush(Qt::NoBrush);
}

// The cells are grouped by fill colour. Each distinct colour gets an index in order of first
// appearance, then a counting sort lists the cells colour by colour, keeping their batch order
// within each colour.
void Chart::FillCells(std::span<const RectF> rects, std::span<const Colour> fills, Colour outlineColour) {
    LineStyle pen;
    pen.LineThickness = 0.001f;
    pen.LineColor = outlineColour;
    SetLineStyle(pen);
    const size_t n = std::min(rects.size(), fills.size());
    CellWork& work = KeptCellWork();
    std::vector<Colour>& order = work.order;
    std::vector<size_t>& start = work.start;
    order.clear();
    std::vector<uint32_t>& colourOf = work.colourOf.ReadyFor(n);
    colourOf.resize(n);
    {
        std::unordered_map<Colour, uint32_t> index;
        for (size_t i = 0; i < n; ++i) {
            // try_emplace adds a colour only the first time it is seen; e.g. fills A, B, A give
            // the order A, B and colourOf 0, 1, 0.
            const auto [it, fresh] = index.try_emplace(fills[i], static_cast<uint32_t>(order.size()));
            if (fresh) order.push_back(fills[i]);
            colourOf[i] = it->second;
        }
    }
    // Each colour's count goes one slot up, and the running sum then turns the counts into first
    // positions; for colourOf 0, 1, 0 the counts are 0, 2, 1 and the starts 0, 2, 3.
    start.assign(order.size() + 1, 0);
    for (size_t i = 0; i < n; ++i) ++start[colourOf[i] + 1];
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<size_t>& listed = work.listed.ReadyFor(n);
    listed.resize(n);
    {
        // next holds each colour's write position. Placing the cells in order keeps each colour in
        // batch order; e.g. listed becomes 0, 2, 1.
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < n; ++i) listed[next[colourOf[i]]++] = i;
    }
    const auto cellsOf = [&](size_t c) {
        return std::span<const size_t>(listed.data() + start[c], start[c + 1] - start[c]);
    };
    // Off screen there are no pixels to set, so each colour goes to FillRects as one batch, which
    // also sets the pen again for each batch.
    if (State.OutputState != PlotOutputState::Screen) {
        std::vector<RectF> batch;
        for (size_t c = 0; c < order.size(); ++c) {
            batch.clear();
            for (const size_t i : cellsOf(c)) batch.push_back(rects[i]);
            FillRects(batch, order[c], outlineColour);
        }
        return;
    }
    QPainter* painter = Painter();
    if (!painter || n == 0) return;
    // Cell edges in pixels: left, top, right, bottom, the outline on each.
    std::vector<QRect>& edges = work.edges.ReadyFor(n);
    edges.resize(n);
    QRect bounds;
    for (size_t i = 0; i < n; ++i) {
        const DevicePoint a = ToDevice(rects[i].x1, rects[i].y1), b = ToDevice(rects[i].x2, rects[i].y2);
        // The corners are ordered into an inclusive pixel rectangle, because y flips, and bounds
        // grows to cover every cell.
        edges[i] = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                         QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
        bounds = bounds.united(edges[i]);
    }
    // Thousands of cells a few pixels wide cost far more as separate fills than as pixels: the cells
    // are set into a layer of their own, which is then painted over the picture in one go. Inactive
    // cells stay transparent in the layer, so the picture shows through them. The layer is kept while
    // the drawings keep its size, as a view's redrawings do.
    const QPaintDevice* device = painter->device();
    // Only the part that lies on the device is laid out, and the parts of cells outside it are cut
    // away.
    bounds = bounds.intersected(QRect(0, 0, device->width(), device->height()));
    if (bounds.isEmpty()) return;
    QImage& layer = work.layer;
    // The layer is reallocated only when its size changes, and it is cleared to transparent on
    // each call.
    if (layer.size() != bounds.size()) layer = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.fill(Qt::transparent);
    uchar* const pixels = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    const int x0 = bounds.left(), y0 = bounds.top(), x1 = bounds.right(), y1 = bounds.bottom();
    const auto fill = [&](const QRect& r, QRgb colour) {
        // Clipping to bounds keeps every write inside the layer. Each row pointer is offset by x0,
        // so left and right can be used as device x values.
        const int left = std::max(r.left(), x0), right = std::min(r.right(), x1);
        const int top = std::max(r.top(), y0), bottom = std::min(r.bottom(), y1);
        if (left > right) return;  // a cell too narrow to have an inside
        for (int y = top; y <= bottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(pixels + (y - y0) * stride) - x0;
            std::fill(row + left, row + right + 1, colour);
        }
    };
    const QRgb outline = ToQColor(outlineColour).rgb();
    // Every cell is first filled whole in the outline colour, then its inside, one pixel in from
    // each edge, in its fill colour, which leaves a one-pixel outline. A cell one or two pixels
    // wide stays all outline; e.g. left 10 and right 11 adjust to 11 and 10.
    for (size_t i = 0; i < n; ++i) fill(edges[i], outline);
    for (size_t c = 0; c < order.size(); ++c) {
        const QRgb colour = ToQColor(order[c]).rgb();
        for (const size_t i : cellsOf(c)) fill(edges[i].adjusted(1, 1, -1, -1), colour);
    }
    // One drawImage composites the layer, and its transparent pixels leave the picture as it was.
    painter->drawImage(bounds.topLeft(), layer);
}

size_t Chart::KeptCellBytes() {
    // The total counts the capacities of the calling thread's vectors, the kept lists' own byte
    // counts and the layer's bytes.
    const CellWork& work = KeptCellWork();
    return work.order.capacity() * sizeof(Colour) + work.colourOf.HeldBytes() +
           work.start.capacity() * sizeof(size_t) + work.listed.HeldBytes() + work.edges.HeldBytes() +
           static_cast<size_t>(work.layer.sizeInBytes());
}

void Chart::FillPolygons(std::span<const double> xs, std::span<const double> ys, std::span<const int64_t> starts,
                         Colour colour, bool eachOnItsOwn) {
    // Polygon p runs from point starts[p] to starts[p + 1] - 1, so k polygons need k + 1 starts.
    // Polygons of fewer than three points, or running past the points given, are skipped.
    // eachOnItsOwn fills each polygon separately; otherwise they form one odd-even path, so
    // overlaps and holes cancel.
    if (!RefreshDevice() || starts.size() < 2) return;
    const size_t n = std::min(xs.size(), ys.size());
    // Kept from call to call: a batch's points run to megabytes, and fresh memory costs a page fault a page.
    static thread_local std::vector<QPointF> points;
    points.resize(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {(xs[i] - State.WorldLeft) * State.ScaleX, (State.WorldTop - ys[i]) * State.ScaleY};
    const QColor fill = ToQColor(colour);
    // On the screen the pixels are set directly: the picture's painter is ended for it and begun
    // again by the next drawing.
    if (State.OutputState == PlotOutputState::Screen && State.CurrentPicture &&
        CanFillPixels(State.CurrentPicture->Image())) {
        EndPainting();
        FillPolygonPixels(State.CurrentPicture->Image(), points, starts, fill.rgb(), eachOnItsOwn);
        return;
    }
    QPainter* painter = Painter();
    if (!painter) return;
    // A 1-pixel outline in the fill colour also covers the edges of the fill.
    QPen outline(fill);
    outline.setWidth(1);
    if (eachOnItsOwn) {
        painter->save();
        painter->setPen(outline);
        painter->setBrush(fill);
        for (size_t p = 0; p + 1 < starts.size(); ++p) {
            const auto first = static_cast<size_t>(starts[p]), last = static_cast<size_t>(starts[p + 1]);
            if (last <= n && last >= first + 3)
                painter->drawPolygon(points.data() + first, static_cast<int>(last - first));
        }
        painter->restore();
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (size_t p = 0; p + 1 < starts.size(); ++p) {
        const auto first = static_cast<size_t>(starts[p]), last = static_cast<size_t>(starts[p + 1]);
        if (last > n || last < first + 3) continue;
        path.moveTo(points[first]);
        for (size_t i = first + 1; i < last; ++i) path.lineTo(points[i]);
        path.closeSubpath();
    }
    painter->save();
    painter->setPen(outline);
    painter->setBrush(fill);
    painter->drawPath(path);
    painter->restore();
}

bool Chart::FillsBands() const {
    // True exactly when FillBands can draw: on screen, with a current picture whose image
    // CanFillPixels accepts.
    return State.OutputState == PlotOutputState::Screen && State.CurrentPicture &&
           CanFillPixels(State.CurrentPicture->Image());
}

bool Chart::FillBands(std::span<const double> xs, std::span<const double> ys, std::span<const float> values,
                      std::span<const int32_t> triangles, std::span<const float> bounds,
                      std::span<const Colour> colours) {
    // Returns false when it cannot draw, so the bands are left to the caller. It returns true
    // otherwise, even when RefreshDevice finds no device and nothing is drawn.
    if (!FillsBands()) return false;
    if (!RefreshDevice()) return true;
    const size_t n = std::min(xs.size(), ys.size());
    static thread_local std::vector<QPointF> points;
    points.resize(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {(xs[i] - State.WorldLeft) * State.ScaleX, (State.WorldTop - ys[i]) * State.ScaleY};
    std::vector<QRgb> rgb(colours.size());
    // The colours are converted to RGB values once, before the pixel pass.
    for (size_t j = 0; j < colours.size(); ++j) rgb[j] = ToQColor(colours[j]).rgb();
    // The picture's painter is ended for the pixels and begun again by the next drawing.
    EndPainting();
    FillBandPixels(State.CurrentPicture->Image(), points, values, triangles, bounds, rgb);
    return true;
}

void Chart::DrawStyleSample(PlotPicture& target, LineStyle& style) {
    // Draws a sample of the style on a cleared target, in a world of inches with y up. With a
    // fill, it draws a box from 10% to 90% of the width, a fifth of the height in from the top and
    // bottom; without one, it draws a line across the middle.
    State.bErrorFlag = false;
    SetPlotDevice(target, false);
    if (State.bErrorFlag) return;
    const double W = target.WidthIn(), H = target.HeightIn();
    SetPlotScale(target, 0, H, W, 0);
    SetLineStyle(style);
    if (style.FillType != 0) {
        const double xs[] = {0.1 * W, 0.1 * W, 0.9 * W, 0.9 * W};
        const double ys[] = {H / 5, H - H / 5, H - H / 5, H / 5};
        DrawPolygon(xs, ys, style.FillColor, style.FillType, style.LineColor);
    } else {
        PlotTo(0.1 * W, H / 2, 3);
        // The line is drawn only for a non-zero thickness and a pattern of at most 10; otherwise
        // the pen only moves.
        PlotTo(0.9 * W, H / 2, style.LineThickness != 0 && style.LinePattern <= 10 ? 2 : 3);
    }
    // The painter on the picture is ended before the picture is refreshed.
    ReleasePicture();
    target.Refresh();
}

}  // namespace Plotting_Module
