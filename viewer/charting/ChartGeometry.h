// The arithmetic of the chart state: world windows, fitting a page into a picture on screen, and the
// frames and extents of a recorded metafile.
//
// World coordinates of every chart are inches of the page with y upward. A world window maps them onto
// the device units of the current target:
//     device x = round((x - WorldLeft) * ScaleX),   device y = round((WorldTop - y) * ScaleY)
// rounding halves to even. ScaleY is negative when the window's y runs downward, so the same formula
// puts WorldTop at the top edge on every window.
#pragma once

#include <array>
#include <cstdint>

namespace Plotting_Module {

// v rounded to the nearest whole number, halves to even, clamped to the 32-bit range (a coordinate
// far outside any device then stays far outside instead of wrapping around). NaN gives 0.
int32_t RoundDevice(double v);

struct DevicePoint {
    int32_t x = 0, y = 0;
    bool operator==(const DevicePoint&) const = default;
};

struct WorldWindow {
    float WorldLeft = 0, WorldTop = 0, WorldBottom = 0;
    float ScaleX = 1, ScaleY = 1;  // device units per world unit, across and down

    DevicePoint ToDevice(double x, double y) const {
        return {RoundDevice((x - WorldLeft) * ScaleX), RoundDevice((WorldTop - y) * ScaleY)};
    }
    // A world distance across (dx) and up (dy) in device units.
    DevicePoint DeltaToDevice(double dx, double dy) const {
        return {RoundDevice(dx * ScaleX), RoundDevice(-dy * ScaleY)};
    }
};

// The world window with corners (x1, y1) at the upper left and (x2, y2) at the lower right over a
// drawable area of drawWidthIn x drawHeightIn inches at dpiX x dpiY device units per inch. False, and
// the window unchanged, when the corners coincide in x or in y.
bool SetWindow(WorldWindow& window, double dpiX, double dpiY, double drawWidthIn, double drawHeightIn,
               double x1, double y1, double x2, double y2);

// Where a page goes in a picture on screen. The picture keeps its size in one direction and takes the
// page's proportions in the other, centred in its parent; PageScale is the picture's size over the
// page's (inches of the screen per inch of the page). Within 0.001 of 1 the picture's height is left
// alone. All sizes in inches.
struct PageFit {
    float PageScale = 1;
    double left = 0, top = 0, width = 0, height = 0;  // the picture within its parent
};
PageFit FitPageToPicture(double pictureWidth, double pictureHeight, double parentWidth, double parentHeight,
                         double pageWidth, double pageHeight);

// The geometry of a metafile recorded at dpiX x dpiY for a page of pageWidth x pageHeight inches.
struct MetafileGeometry {
    int32_t WindowX = 0, WindowY = 0;  // window and viewport extents: dpi x page size
    int32_t ExtentX = 0, ExtentY = 0;  // the page in metafile device units
    std::array<int32_t, 4> Frame{};    // left, top, right, bottom in 0.01 mm
};
// A reference resolution below 10 in either direction is taken as 600 x 600.
MetafileGeometry ComputeMetafileGeometry(int dpiX, int dpiY, double pageWidth, double pageHeight);

// The frame of a saved metafile in 0.01 mm. exportDpi 0 keeps the page's own size; any other value
// scales the frame by exportDpi / 600, as the bitmap export sizes its pictures.
std::array<int32_t, 4> SavedMetafileFrame(double pageWidth, double pageHeight, int exportDpi);

}  // namespace Plotting_Module
