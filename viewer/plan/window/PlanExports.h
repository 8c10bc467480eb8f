// The plan-view window's "Export to KML" and "Export to TecPlot" commands, each one call on the
// window's state, so the window's menu items only hand over what they show.
//
// KML: the save dialog ("Export Model to KML File"), "KML Export Options" on the session's KML settings
// (stored back on OK), then the cells the plan shows written by `PlanView::WriteKMLFile`, the window's
// caption counting the cells meanwhile; the closing message gives the cells written. Results mode
// needs a parameter: without one the command says so before any dialog. The window calls it only
// while it shows the plan (the menu item does nothing in the section and profile views).
//
// Tecplot: "TecPlot Export Options" on the linkage file of the given slot (the plan view passes slot 1,
// whatever slot it shows), then the Tecplot writer on that file with the plan's layout settings.
//
// Both return Ok when a file was written, Cancelled when the user stopped (or nothing was written),
// and a failure that has been told to the user already.
#pragma once

#include <QString>
#include <span>
#include <string>

#include "DialogServices.h"
#include "KmlExport.h"
#include "Outcome.h"
#include "PlanGeometry.h"
#include "PlanValues.h"

class QWidget;
class ViewerSession;

// What the window shows, for the KML command.
struct PlanKmlRequest {
    int slot = 1;                                   // the slot whose file the plan shows
    bool results = false;                           // `PlanViewOfResults`: cells coloured by a result
    std::span<const PlanView::CellPolygon> cells;   // `CellPolygons` of the current drawing
    PlanView::ColourRange range;                    // `PlanColorMin`, `PlanColorMax` (results)
    int parameter = -1;                             // parameter list position shown; -1 none
    PlanView::LayerOption layerOption = PlanView::LayerOption::Specified;
    std::string layerText;                          // the layer box's text ("Specified")
    std::string timeText;                           // the time list's entry shown
};

// "Export to KML". lastKmlFile is the window's `LastKmlFile`: where the save dialog starts (the
// project folder while it names no existing file), set to the chosen path.
Outcome ExportPlanKml(QWidget* window, ViewerSession& session, DialogServices& dialogs,
                      const PlanKmlRequest& request, std::string& lastKmlFile);

// "Export to TecPlot" on the file of `slot`; confirm answers the skip box's range question (none: a
// message box).
Outcome ExportPlanTecplot(QWidget* window, ViewerSession& session, DialogServices& dialogs, int slot = 1,
                          const std::function<bool(QWidget*, const QString&)>& confirm = {});
