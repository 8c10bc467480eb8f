// The rules of the contour options dialog ("Contour Control") that need no window: what its number
// boxes show, the checks when a box is left and when OK is pressed, and the options OK stores.
//
// OK checks every box before it stores anything: a refused entry leaves the options as they were, and
// Cancel has nothing to undo. Besides the dialog's own checks, OK keeps the level count, the label
// spacing, the power and the grid within the limits of ContourSettings.h.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ContourSettings.h"

namespace Contour_Module {

// The dialog's number boxes, as typed.
struct ContourBoxes {
    std::string MinContour, MaxContour, MajorInterval, MinorInterval, LabelSpacing;
    std::string Sectors, Power, XGrid, YGrid;
};

enum class ContourBox {
    MinContour,
    MaxContour,
    MajorInterval,
    MinorInterval,
    LabelSpacing,
    Sectors,
    Power,
    XGrid,
    YGrid
};

// A refused entry: the message box's text and title (empty: the program's), and the box that gets the
// focus back.
struct ContourRefusal {
    std::string Message;
    std::string Title;
    ContourBox Box;
};

// The boxes showing the options: the first and last level, the intervals, the label spacing and the
// gridding. Options that cannot be shown add a message to loadErrors ("Error!  ", the reason, a line
// feed and the advice); the other boxes are filled all the same.
ContourBoxes BoxesFor(const ContourSettings& settings, std::vector<std::string>& loadErrors);

// A number as the boxes show it: the shortest text that reads back to the same single.
std::string BoxText(float value);

// The smallest or largest data value as the dialog shows it: rounded to 5 significant digits.
std::string RangeText(float value);

// The check of a box the focus leaves: the intervals (a number, and above 0 for a rising range), the
// grid points (a number above 2), the sectors (2 to 16) and the power (0.1 to 6). Nothing for the
// other boxes.
std::optional<ContourRefusal> CheckLeavingBox(ContourBox box, const ContourBoxes& boxes);

// What an empty box takes when the focus enters it: the major interval a fifth of the contour range,
// the minor interval the major interval's text. Nothing otherwise.
std::optional<std::string> FillOnEnter(ContourBox box, const ContourBoxes& boxes);

// OK: the boxes checked in the dialog's order, then the options stored into `edited`, which already
// holds the dialog's switches, styles and legend precision. The levels run from the minimum to the
// maximum contour in steps of the minor interval, both intervals negative for a falling range; a range
// that holds fewer than two levels (the maximum equal to the minimum, or nearer to it than half the
// minor interval) is refused.
std::variant<ContourSettings, ContourRefusal> ApplyBoxes(ContourSettings edited, const ContourBoxes& boxes);

}  // namespace Contour_Module
