// The longitudinal section of the side view, laid out in pixels of its picture: every segment a
// column as wide as its length, every cell of it as high as its layer, the segments side by side in
// index order, with the segment numbers above them.
//
// The horizontal scale makes the shortest branch segment as wide as the text "000"; the vertical one
// makes the current segment's depth two thirds of the picture's height. A segment without length
// (a branch's boundary segment) leaves a gap as wide as "000" and no number; a cell without width is
// not drawn. The current segment is yellow from top to bottom, the current layer cyan elsewhere.
// Only what falls inside the picture is laid out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class bthCommon;

struct SideViewDrawing {
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        uint32_t fill = 0;
    };
    struct Label {
        double centreX = 0;  // the text is centred here, its top on the picture's top edge
        std::string text;
    };
    // False when there is nothing to scale by: every branch segment has length 0, or the current
    // segment's layers have no height. `message` then says so.
    bool valid = true;
    std::string message;
    std::vector<Box> boxes;
    std::vector<Label> labels;
    double totalWidth = 0;  // of the whole section, in pixels
    int32_t scrollMax = 0;
    int32_t scrollLargeChange = 1;
};

// `shiftX` (0 to 1) is the scroll bar's fraction; `digitsWidth` and `digitsHeight` the size of the
// text "000" in pixels.
SideViewDrawing LayoutSideView(const bthCommon& bc, float shiftX, int32_t width, int32_t height,
                               double digitsWidth, double digitsHeight);
