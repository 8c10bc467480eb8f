// Where a profile's cells lie on a picture: the cells are filled in six colours that no text, axis or
// outline takes, and the picture's pixels of those colours are counted inside and outside the plot area.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <array>

#include "ColourRamp.h"

// The cell-state colours of the tests that look for the cells on a picture.
inline constexpr std::array<General_Utilities::Colour, 6> kCellColours = {0x00FF00, 0xFF00FF, 0xFFFF00,
                                                                          0x0080FF, 0xFF8000, 0x80FF00};

inline bool IsCellColour(QRgb pixel) {
    using namespace General_Utilities;
    return std::any_of(kCellColours.begin(), kCellColours.end(), [pixel](Colour c) {
        return qRgb(RedOf(c), GreenOf(c), BlueOf(c)) == (pixel | 0xFF000000u);
    });
}

struct CellPixels {
    int inside = 0, outside = 0;  // of the area given, a pixel's slack around it counting as inside
    QRect reach;                  // where the cells' pixels lie
};

// The cells' pixels of `image` against `area` (pixels).
inline CellPixels CountCellPixels(const QImage& image, const QRectF& area) {
    CellPixels n;
    const QRectF within = area.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!IsCellColour(image.pixel(x, y))) continue;
            ++(within.contains(x, y) ? n.inside : n.outside);
            n.reach |= QRect(x, y, 1, 1);
        }
    return n;
}
