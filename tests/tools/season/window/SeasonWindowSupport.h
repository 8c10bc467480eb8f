// What the window tests on the season share: the season to open, finding a row of a list by its text,
// and the cell of a segment at an elevation.
#pragma once

#include <QListWidget>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LinkageFile.h"
#include "Outcome.h"
#include "SeasonFiles.h"

namespace {

// The folder of the season the tests open: the one QX_SEASON_FOLDER names (the full season of
// `./run viewer`, which the tests only read), else the small season written into `temporary`.
[[maybe_unused]] Outcome SeasonToOpen(const std::filesystem::path& temporary, std::filesystem::path& folder) {
    if (const char* given = std::getenv("QX_SEASON_FOLDER"); given && *given) {
        folder = given;
        return Outcome::Ok();
    }
    folder = temporary / "season";
    std::vector<std::string> written;
    return Season::WriteSeason(Season::Plan::Small(),
                               std::filesystem::path(QX_SOURCE_DIR) / "examples/qx_con.npt", folder, written);
}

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
