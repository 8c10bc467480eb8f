// The vertical-profile chart painted through the chart engine: the one routine that draws the layout
// of ProfileChart.h on every target (the window's picture, a bitmap page, a metafile) with its key.
//
// The plot leaves 0.6 in below for the axes and 0.25 in right and above, on any page, and on the left
// 0.6 in or the room the elevation axis' labels and title need, whichever is more. The key's top-left
// corner is held in inches from the page's top-left corner once the user has placed it; until then it
// stands where it covers neither the water surface nor a profile (KeyPlace). In the window the key is a
// yellow picture of its own under a blue title band, which the user drags by the band; on a page
// (metafile, bitmap, the clipboard's copy) it is a yellow box with a blue title band drawn at that
// place, kept inside the page.
#pragma once

#include <array>

#include "Chart.h"
#include "ProfileChart.h"

namespace VerticalProfile {

enum class Surface { Window, Page };

// What a drawing takes besides the read profile; the axis records take the ranges the rules give.
struct ChartRecords {
    ValueAxis* valueAxis = nullptr;
    ValueAxis* elevationAxis = nullptr;
    bool grid = true;
    int segment = 0;  // the segment shown (heading)
    float currentJday = 0;
    // Measured profiles: nothing is compared without data or with `options.use` off.
    const CompareData* measured = nullptr;
    MeasuredOptions options;
    std::array<StatisticLine, 4> statisticLines;
    std::array<float, 4> statistics{};  // of the last profile compared; kept from drawing to drawing
    // Inches from the page's top-left corner; a negative keyLeft leaves the place to KeyPlace.
    double keyLeft = -1, keyTop = -1;
};

struct Drawing {
    double pageWidth = 0, pageHeight = 0;
    Frame frame;
    Axes axes;
    MeasuredOverlay measured;
    KeyLayout key;
    double keyLeft = 0, keyTop = 0;  // where the key was drawn
};

// Draws the chart on the chart's current target. On the screen, `picture` is the page; with
// `keyPicture` (Surface::Window) the key is drawn there and the picture's geometry set to its place
// within `picture`. A metafile's page (pageWidth x pageHeight in) is begun here; the caller ends it.
// A failed comparison with the measured data is told (the chart is drawn all the same).
Loaded<Drawing> DrawProfile(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                            Plotting_Module::PlotPicture* keyPicture, Surface surface, double pageWidth,
                            double pageHeight, const LinkageReader& reader, const Profile& profile,
                            ChartRecords& records);

}  // namespace VerticalProfile
