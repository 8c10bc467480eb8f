/*
 * Lays out the side view's longitudinal section from the working data. A first pass over the
 * branch segments takes the shortest nonzero length as the horizontal scale, and the current
 * segment's summed layer heights give the vertical scale. A second pass then places each segment's
 * column left to right, shifted by the scroll fraction, and keeps only the columns that overlap
 * the picture.
 */
#include "SideViewLayout.h"

#include <algorithm>

#include "bthCommon.h"
#include "bthDataStru.h"

SideViewDrawing LayoutSideView(const bthCommon& bc, float shiftX, int32_t width, int32_t height,
                               double digitsWidth, double digitsHeight) {
    SideViewDrawing out;
    const clsBthData& d = bc.BthWork;
    const int32_t imx = d.nIMX, kmx = d.nKMX;
    out.scrollMax = imx;
    // A fifth of the segments, at least one: 23 segments give 4.6, which rounds to 5.
    out.scrollLargeChange = bthCommon::Round(bthDataStru::MaxOfTwo(1, imx / 5.0));

    double minDlx = 0, lb = 0, la = 0;
    for (int32_t b = 1; b <= std::min(bc.nBthNBR, d.nBRANCH); ++b) {
        for (int32_t s = d.nBCM(b - 1, 0); s <= d.nBCM(b - 1, 1); ++s) {
            if (s < 1 || s > imx) continue;
            const double dlx = d.fDLX(s - 1);
            if (dlx != 0 && (minDlx == 0 || dlx < minDlx)) minDlx = dlx;
            lb += dlx;
        }
    }
    for (int32_t s = 0; s < imx; ++s) la += d.fDLX(s);
    double depth = 0;
    if (bc.nCurSeg >= 1 && bc.nCurSeg <= imx)
        for (int32_t k = 0; k < kmx; ++k) depth += d.fH(bc.nCurSeg - 1, k);

    // Both scales are lengths a pixel; the factor 1.5 makes the current depth fill two thirds of
    // the height.
    const double xs = digitsWidth > 0 ? minDlx / digitsWidth : 0;  // length a pixel
    const double ys = height > 0 ? depth / height * 1.5 : 0;
    if (!(xs > 0) || !(ys > 0)) {
        out.valid = false;
        out.message = !(xs > 0) ? "Invalid data found: the branch segments have no length."
                                : "Invalid data found: the layers of segment " + std::to_string(bc.nCurSeg) +
                                      " have no height.";
        return out;
    }
    // The longer of the two sums, plus two text widths for each branch and two more, bounds the
    // section.
    out.totalWidth = bthDataStru::MaxOfTwo(lb, la) / xs + (bc.nBthNBR + 1) * 2 * digitsWidth;
    const double shift = shiftX * bthDataStru::MaxOfTwo(0, out.totalWidth - width);

    // x runs in lengths, not pixels; starting it at one text width leaves a gap before the first
    // column.
    double x = xs * digitsWidth;
    for (int32_t s = 0; s < imx; ++s) {
        const double dlx = d.fDLX(s);
        if (dlx == 0) {
            x += xs * digitsWidth;
            continue;
        }
        const double left = x / xs - shift, right = (x + dlx) / xs - shift;
        x += dlx;
        if (std::max(left, right) < 0 || std::min(left, right) > width) continue;
        out.labels.push_back({(left + right) / 2, std::to_string(s + 1)});
        // Columns start two text heights down, below the numbers; a cell of width 0 is skipped
        // together with its height.
        double y = ys * 2 * digitsHeight;
        for (int32_t k = 0; k < kmx; ++k) {
            if (d.fB(s, k) == 0) continue;
            const double h = d.fH(s, k);
            const uint32_t fill = s + 1 == bc.nCurSeg     ? BthColour::Yellow
                                  : k + 1 == bc.nCurLayer ? BthColour::Cyan
                                                          : BthColour::White;
            out.boxes.push_back({left, y / ys, right, (y + h) / ys, fill});
            y += h;
        }
    }
    return out;
}
