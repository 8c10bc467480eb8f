// What the window tests on the season share: finding a row of a list by its text, and the cell of a
// segment at an elevation.
#pragma once

#include <QListWidget>
#include <QString>
#include <cmath>

#include "LinkageFile.h"

namespace {

// The row of a list that reads `text`; -1 when there is none.
[[maybe_unused]] int RowOf(const QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    return -1;
}

// The layer of a segment whose cell centre lies nearest an elevation.
[[maybe_unused]] int LayerAt(const LinkageFile& file, int segment, double elevation) {
    int best = 2;
    for (int k = 2; k < file.KMX(); ++k)
        if (file.HasCell(k, segment) && std::fabs(file.CellCentre(k, segment) - elevation) <
                                            std::fabs(file.CellCentre(best, segment) - elevation))
            best = k;
    return best;
}

}  // namespace
