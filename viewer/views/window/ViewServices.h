// What a view's window asks of its opener: the dialogs and messages (DialogServices), the printer, the
// clipboard and the bitmap export. The windows take these instead of reaching for the platform, so a
// test (or another export dialog) can stand in for any of them.
//
// Bitmap export. A view hands the export its default file name, the page it lays its chart out on and
// its one paint routine (`BitmapRequest`); the export asks for the file, the format, the resolution
// and the size in "Graphic as Bitmap", paints the page at that size and writes the image. Every view
// goes through the same routine (`PlotBitmapExport`, the plot export of the chart engine).
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DialogServices.h"
#include "ExportBitmapSettings.h"
#include "PagePlots.h"
#include "PrintTarget.h"

class QFont;
class QWidget;
class ViewerSession;

struct BitmapRequest {
    std::string defaultName;                  // the view's name when no export has been made yet
    std::optional<std::string> proposedBase;  // a base name of the view's own (profiles), else the last
    double pageWidthIn = 0, pageHeightIn = 0;
    ViewOutput::PagePainter paint;
};

// Exports the chart; Cancelled when the user cancels. A failure has been told to the user already.
using BitmapExporter =
    std::function<Outcome(QWidget* parent, Plotting_Module::Chart& chart, const BitmapRequest& request)>;

struct ViewServices {
    DialogServices* dialogs = nullptr;
    Plotting_Module::PrintTarget* printer = nullptr;  // none: printing says so
    BitmapExporter exportBitmap;                      // none: `PlotBitmapExport` on the session's settings
    std::function<void(const QImage&)> copyImage;     // none: the system's clipboard
};

// The bitmap export of every view: the dialog "Graphic as Bitmap" on `settings` (through `dialogs`
// for its messages, colour and file choices), then the view's page painted at the chosen size and
// written in the chosen format (ExportBitmap::ExportPlotBitmap). outputFolder gives the folder where
// the dialog's Browse starts when the proposed name's folder does not exist (none: no such folder).
BitmapExporter PlotBitmapExport(DialogServices& dialogs, ExportBitmap::ExportSettings& settings,
                                std::function<std::string()> outputFolder = {});

// ---- The export commands both views share ---------------------------------------------------------------

// The bitmap export through the services' exporter (`PlotBitmapExport` on `settings` when none is
// given). Its failures have been told when it returns.
Outcome ExportViewBitmap(QWidget* parent, const ViewServices& services,
                         ExportBitmap::ExportSettings& settings, Plotting_Module::Chart& chart,
                         const BitmapRequest& request);

// The metafile export, on the session's export settings (session.Chart.Export): proposes the last
// export's name with ".EMF" (or, before any export,
// `defaultBase` + ".EMF"; a view with a base name of its own puts `proposedBase` in the last export's
// folder), lets the user choose the file and the page background in "Export Metafile Dialog", and
// writes the metafile (a Windows metafile when the name ends in ".wmf"). Cancelled when cancelled.
Outcome ExportViewMetafile(QWidget* parent, ViewerSession& session, const ViewServices& services,
                           Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch,
                           const std::string& defaultBase, const std::optional<std::string>& proposedBase,
                           const ViewOutput::PagePainter& paint);

// Puts the image on the clipboard (the services' or the system's).
void CopyToClipboard(const ViewServices& services, const QImage& image);

// Whether a font's letters, digits, blanks and points all advance alike, as columns of text need:
// judged by the glyphs drawn, not by the font's fixed-pitch flag, which some monospaced fonts leave
// clear (and some proportional fonts a system offers under a fixed-pitch name do not honour).
bool AdvancesAlike(const QFont& font);
// Those of `families` whose regular face advances alike, in their order.
std::vector<std::string> FixedPitchFamilies(const std::vector<std::string>& families);

// The views' column lists: "Courier New", else the system's fixed-pitch font, else the first installed
// font, when either advances alike.
QFont FixedPitchFont();
