// What a drawing of the longitudinal profile takes from its window, held together for the tests and
// the benchmark: the section and its points, the slot's axes and headings, the contour options and
// engine, wired into the inputs of one plot (automatic axes titled in metres, a first heading of
// 12 pt, the contour defaults, temperature in degrees as the parameter).
#pragma once

#include <array>
#include <string>

#include "LongProfilePlot.h"

struct LongProfileInputs {
    LongProfile::Section section;
    LongProfile::PointSet points;
    ValueAxis userX, userY;
    std::array<TextStyle, 3> headings{};
    Contour_Module::ContourSettings contour;
    Contour_Module::ContourEngine engine;
    float scale = 0;
    LongProfile::PlotInputs in;

    LongProfileInputs(LongProfile::Mode mode, const LinkageReader& reader, const std::string& heading) {
        userX.Auto = userY.Auto = true;
        userX.Title.Caption = "Distance (m)";
        userY.Title.Caption = "Elevation (m)";
        headings[0].Caption = heading;
        headings[0].TextSize = 12;
        Contour_Module::SetContourDefaults(contour, "Arial", 0);
        in.mode = mode;
        in.reader = &reader;
        in.section = &section;
        in.userX = &userX;
        in.userY = &userY;
        in.headings = &headings;
        in.surfaceLine = contour.PoolLine;
        in.bottomLine = contour.BottomLine;
        in.vectorScale = &scale;
        in.contour = &contour;
        in.engine = &engine;
        in.points = &points;
        in.caption = "Temperature";
        in.units = "C";
    }
    // The inputs point into the object itself.
    LongProfileInputs(const LongProfileInputs&) = delete;
    LongProfileInputs& operator=(const LongProfileInputs&) = delete;
};
