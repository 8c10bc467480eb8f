// The one image export of every chart view: the dialog "Graphic as Bitmap" proposes the view's page
// at the current resolution, and the chosen file is written in its format (PNG, JPEG, GIF, BMP, TIFF
// or a vector WMF) from the view's own drawing routine, painted straight at the chosen size.
//
// A view calls it from its "Export Bitmap" command:
//
//     ExportBitmap::PlotExport plot;
//     plot.DefaultName = ExportBitmap::TimeSeriesDefaultName(linkagePath);
//     plot.PageWidth = 9;
//     plot.PageHeight = 6.5;
//     plot.Paint = [this](Chart& chart, PlotPicture&, double w, double h) {
//         return DrawChart(chart, w, h);  // an Outcome: a failed drawing writes no file
//     };
//     ExportBitmap::ExportPlotBitmap(chart_, exportSettings, plot, services, this);
//
// It shows the failure itself (the outcome is handed back as well, for the caller's own record); a
// cancelled dialog is silent. The view's chart, its picture and its open files are left as they
// were, whatever happens.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Chart.h"
#include "DialogServices.h"
#include "ExportBitmapSettings.h"
#include "ExportPlot.h"
#include "Outcome.h"

class QWidget;

namespace ExportBitmap {

inline constexpr std::string_view kBitmapFailed = "Error generating BITMAP.  Aborting";

struct PlotExport {
    std::string DefaultName;                      // the name when no export has been made yet
    std::optional<std::string> ProposedBaseName;  // the view's base name; none keeps the last one
    double PageWidth = 9, PageHeight = 6.5;       // inches
    PaintChart Paint;
    std::string OutputFolder;  // where Browse starts when the name's folder does not exist
};

// The user's choices for an export, starting from the proposed settings; nothing when cancelled.
// The program shows "Graphic as Bitmap"; tests answer in its place.
using ExportChoices = std::function<std::optional<ExportSettings>(const ExportSettings& proposed,
                                                                  const std::string& outputFolder)>;

// Proposes the export (name with ".png", resolution, page size in pixels), asks for the choices
// (`choose`, or the dialog when it is empty) and writes the file. The settings keep the choices after
// OK and the proposal after Cancel. Cancelled, Ok, or the failure that was shown.
Outcome ExportPlotBitmap(Plotting_Module::Chart& chart, ExportSettings& settings, const PlotExport& plot,
                         DialogServices& services, QWidget* parent = nullptr,
                         const ExportChoices& choose = {});

}  // namespace ExportBitmap
