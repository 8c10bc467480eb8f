/*
 * Converts plot geometry between world coordinates, device units and page inches: rounding to
 * clamped int32 device units, the world window's scale from DPI and drawable inches, fitting a
 * page inside a picture, and the window, extent and 0.01 mm frame of a metafile.
 */
#include "ChartGeometry.h"

#include <cmath>
#include <limits>

namespace Plotting_Module {

int32_t RoundDevice(double v) {
    // NaN becomes 0 and values beyond int32 clamp to its limits, so the cast never overflows.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (v <= lo) return std::numeric_limits<int32_t>::min();
    if (v >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::nearbyint(v));
}

bool SetWindow(WorldWindow& window, double dpiX, double dpiY, double drawWidthIn, double drawHeightIn,
               double x1, double y1, double x2, double y2) {
    // Equal corners would divide by zero; the window is left unchanged.
    if (y1 == y2 || x1 == x2) return false;
    window.ScaleX = static_cast<float>(dpiX * drawWidthIn / (x2 - x1));
    // y1 minus y2 makes y grow upward when y1 is the top, e.g. DPI 96, 10 in high, y1 10, y2 0
    // gives 96.
    window.ScaleY = static_cast<float>(dpiY * drawHeightIn / (y1 - y2));
    window.WorldLeft = static_cast<float>(x1);
    window.WorldBottom = static_cast<float>(y2);
    window.WorldTop = static_cast<float>(y1);
    return true;
}

PageFit FitPageToPicture(double pictureWidth, double pictureHeight, double parentWidth, double parentHeight,
                         double pageWidth, double pageHeight) {
    PageFit fit;
    fit.width = pictureWidth;
    fit.height = pictureHeight;
    const double rh = pictureHeight / pageHeight;
    const double rw = pictureWidth / pageWidth;
    // The smaller ratio wins so the page fits: picture 960x600 on a 10x8 page gives 75 and width
    // 750.
    if (rh < rw) {
        fit.PageScale = static_cast<float>(rh);
        fit.width = pageWidth * fit.PageScale;
    } else {
        fit.PageScale = static_cast<float>(rw);
        if (std::fabs(fit.PageScale - 1.0) > 0.001) fit.height = pageHeight * fit.PageScale;
    }
    fit.left = (parentWidth - fit.width) / 2;
    fit.top = (parentHeight - fit.height) / 2;
    return fit;
}

MetafileGeometry ComputeMetafileGeometry(int dpiX, int dpiY, double pageWidth, double pageHeight) {
    // Any DPI below 10 falls back to 600 on both axes.
    if (dpiX < 10 || dpiY < 10) dpiX = dpiY = 600;
    MetafileGeometry g;
    g.WindowX = RoundDevice(dpiX * pageWidth);
    g.WindowY = RoundDevice(dpiY * pageHeight);
    g.ExtentX = RoundDevice(pageWidth * dpiX);
    g.ExtentY = RoundDevice(pageHeight * dpiY);
    g.Frame = SavedMetafileFrame(pageWidth, pageHeight, 0);
    return g;
}

std::array<int32_t, 4> SavedMetafileFrame(double pageWidth, double pageHeight, int exportDpi) {
    // 10 in at exportDpi 96 gives 25400 x 96 / 600 = 4064; exportDpi 0 keeps the full page.
    const double scale = exportDpi == 0 ? 1.0 : 600.0 / exportDpi;
    return {0, 0, RoundDevice(pageWidth * 25.4 * 100 / scale), RoundDevice(pageHeight * 25.4 * 100 / scale)};
}

}  // namespace Plotting_Module
