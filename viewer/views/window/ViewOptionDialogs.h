// The option dialogs the views share, on the session's settings: each shows its dialog with the
// session's values and, after OK, stores what it edited there. Each answers true after OK, false
// after Cancel (the callers redraw only after OK).
#pragma once

#include <optional>

#include "ContourSettings.h"
#include "DialogServices.h"
#include "StyleRecords.h"

class QWidget;
class ViewerSession;

// "Plot &Titles": the two heading lines of the slot (and the company lines of the title block).
bool EditSlotTitles(ViewerSession& session, int slot, DialogServices& services, QWidget* parent);

// The distance and elevation axes as a branch drawing last drew them (with the branch they belong to).
struct ShownAxes {
    ValueAxis x, y;
};

// "Grid Profile Viewing Options" with the slot's distance and elevation axes; "Flip" after OK
// reverses the distance axis. With the axes `shown`, the axis dialogs and "Flip" work on the range the
// branch is drawn with, and what they set belongs to that branch; without them, on the records as they
// are. What they set is the slot's kept axes too, which a project saved afterwards keeps.
bool EditGridOptions(ViewerSession& session, int slot, DialogServices& services, QWidget* parent,
                     const ShownAxes* shown = nullptr);

// The vector scaling dialog.
bool EditVectorOptions(ViewerSession& session, DialogServices& services, QWidget* parent);

// "Measured Data Posting Options", listing the measured profiles loaded.
bool EditMeasuredOptions(ViewerSession& session, DialogServices& services, QWidget* parent);

// "Contour Control" on the session's contour options, showing zMin and zMax as the data's range; the
// marker of the data points is the session's. The options after OK (stored in the session), nothing
// after Cancel.
std::optional<Contour_Module::ContourSettings> EditContourOptions(ViewerSession& session, DialogServices& services,
                                                                  QWidget* parent, float zMin, float zMax);
