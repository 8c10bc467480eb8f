// The state the bathymetry editor's windows share and the procedures that fill it: the working copy
// `BthWork` with its before copy `BthBackup`, the grid's counts, the current segment, layer and
// branch of the views, the selection of the data view, and the outlines of the top and end views.
//
// Loading derives, for every branch, the segment each of its two ends is drawn against (the
// connection matrix of the working copy) and whether it meets it end-on (`nEndOnJoin`): from the
// branch card, from a pipe, gate, spillway or pump meeting the branch's first segment, and from the
// earlier branches that touch its ends. The top view lays every branch out from this table, starting
// each at its head segment (`BuildPlanShapes`); the end view stacks the layers of the current segment
// (`BuildEndViewShapes`). Drawing is laid out here, in pixels of a picture of a given size
// (`LayoutShapeList`), and painted by the windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Outcome.h"
#include "bthDataStru.h"
#include "clsBthData.h"

class clsBthFile;
class clsControlFile;

// RGB colours as 0xRRGGBB.
namespace BthColour {
inline constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x00FF00,
                          Cyan = 0x00FFFF, Yellow = 0xFFFF00;
}

// One quadrilateral of a drawn shape, in pixels of the picture (y down).
struct ShapePolygon {
    std::array<std::array<int32_t, 2>, 4> pts{};
    uint32_t line = 0;
    uint32_t fill = 0;
    bool filled = true;
};

// A shape's label: the middle of its centre line in pixels; the text's top-left corner goes half the
// text's width to the right of it and half its height up.
struct ShapeLabel {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
};

struct ShapeDrawing {
    std::vector<ShapePolygon> polygons;
    std::vector<ShapeLabel> labels;
    double scale = 0;  // pixels per drawing unit
};

// The data view's selection is the BthSelection part.
class bthCommon : public BthSelection {
  public:
    clsBthData BthWork;
    clsBthData BthBackup;
    int32_t nBthNWB = 0, nBthIMX = 0, nBthKMX = 0, nBthNBR = 0;
    int32_t nCurLayer = 1;   // current layer of the views, 1-based
    int32_t nCurBranch = 1;  // branch the views draw highlighted
    int32_t nCurSeg = 3;     // current segment of the views, 1-based
    // Per branch index: 1 when the branch meets the segment in its connection columns end-on.
    std::vector<int32_t> nEndOnJoin;

    ShapeList PlanShapes;                    // the plan at the widths of layer number 2
    std::vector<ShapeList> LayerPlanShapes;  // the plan at the widths of each layer
    ShapeList EndShapes;                     // the layers of the current segment

    // Resets the views' current segment, layer and branch and sizes the working copy for the
    // bathymetry object, all zeros but the segment lengths.
    void InitBthData(const clsBthFile& bf);
    // Fills the working copy from the document and the bathymetry object without resizing it.
    // Refused, with nothing loaded, when the document's branches, water bodies or segments do not fit
    // the working copy (the document's grid changed since InitBthData).
    Outcome LoadBthData(const clsControlFile& cf, const clsBthFile& bf);
    void BackupBthDataForSegs() { BthWork.CopyTo(BthBackup); }
    // What writing the files settled in the bathymetry object (widened widths, the default
    // friction), taken into the working copy, whose other values, the elevations among them, stay:
    // an OK leaves the object without elevations until they are calculated again.
    void TakeWrittenValues(const clsBthFile& bf);

    // The plan of every branch at the widths of layer number 2 and, scaled, of every layer.
    void BuildPlanShapes();
    // The layers of segment nCurSeg.
    void BuildEndViewShapes();

    // Outlines of a shape list fitted into a picture of w by h pixels: the list's box fills three
    // quarters of the picture in its tighter direction at zoom 1, and the list coordinate `origin`
    // falls on the picture's centre. A branch numbered `currentBranch` takes the current-branch fill,
    // a shape whose nIndex + 1 is `currentIndex` the current-shape fill; `solid` fills, else outlines.
    struct Colours {
        uint32_t line = BthColour::Black;
        uint32_t branchFill = BthColour::Cyan;
        uint32_t currentBranchFill = BthColour::Cyan;
        uint32_t currentFill = BthColour::Yellow;
    };
    static ShapeDrawing LayoutShapeList(const ShapeList& list, const Colours& colours, bool solid, float zoom,
                                        BthPoint origin, int32_t w, int32_t h, int32_t currentBranch,
                                        int32_t currentIndex);

    // Geometry shared by the builders.
    static int32_t Round(double v);  // nearest, halves to even, clamped to 32 bits
    static BthPoint AddPoints(BthPoint a, BthPoint b) { return {a.x + b.x, a.y + b.y}; }
    static BthPoint ScalePoint(float f, BthPoint p) {
        return {Round(static_cast<double>(f) * p.x), Round(static_cast<double>(f) * p.y)};
    }
    static double MinOfTwo(double a, double b);
    // The shape's anchor relative to its branch: RefPt, or RefPt - Pt(4) when nDir is not 1.
    static BthPoint Anchor(const SegShape& s);
    // The box of the outline as it is drawn: the anchor and the anchor plus Pt(0) to Pt(3).
    static void SetSegBox(SegShape& s);
    static void AdvanceAlongSeg(BthPoint& p, const SegShape& s);

  private:
    struct Link {
        int32_t US = 0, DS = 0, UHS = 0, DHS = 0;
    };
    BthPoint PlaceBranchStart(int32_t b, const SegShape& q, const std::vector<Link>& links) const;
};
