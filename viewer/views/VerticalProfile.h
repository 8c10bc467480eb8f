// What the vertical-profile window reads and how it ranges its axes: the value of one parameter in every
// wet layer of one segment at one time, against the layers' centre elevations, with the water surface.
//
// A layer counts when its cell exists (flag above 0) and lies below the surface: its centre plus half
// its thickness (in the water body of the branch) below the surface elevation. The record's own day,
// cut to hundredths, must not lie after the day the time list shows for it by more than 0.0001: a
// record that does is a timing error of the model, and the read stops with a message (the program goes
// on).
//
// Ranges start from the values read (the first counted layer's). Elevation: from the lowest counted centre,
// rounded to a whole metre and then down to a multiple of 5 one step further when not one already (12.4 -> 5,
// 10 -> 10), to the surface plus one, cut to a whole metre and up to a multiple of 5 (24.0 -> 25, 25.2 ->
// 30); a tenth as step. Value: the largest value raised past its leading digit (12.3 -> 20, 20 -> 30, -0.5 ->
// -0.4), the smallest cut to its leading digit (4.5 -> 4, -3.5 -> -4), the largest raised by one leading unit
// of the smallest while it does not exceed it; a fifth as step. A profile of one value throughout is centred
// on its axis (10 -> 0 .. 20, 4.5 -> 4 .. 5), so that it stands clear of the elevation axis.
//
// Scale memory: each parameter-table row keeps one value-axis scale; a row whose maximum is not above
// its minimum stands for a reversed axis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LinkageReader.h"
#include "Outcome.h"
#include "ParameterTable.h"
#include "StyleRecords.h"

namespace VerticalProfile {

constexpr const char* kTimingError = "Error!  There must be an internal model timing error.  Stopping!";
constexpr const char* kNotEnoughData = "Not enough data to plot!";

struct Profile {
    int64_t record = 0;
    float jday = 0;                       // the record's day, cut to hundredths
    float surface = 0;                    // the segment's water surface
    std::vector<float> value, elevation;  // counted layers, from the top
    float valueMin = 0, valueMax = 0, valueStep = 0;
    float elevMin = 0, elevMax = 0, elevStep = 0;
};

// Reads parameter list position `position` at `segment` in snapshot record `record`, whose day the time
// list shows as `listedJday`. Refused with kTimingError or kNotEnoughData; a file that changed since
// it was loaded asks to be loaded again.
Loaded<Profile> Read(const LinkageReader& reader, int branch, int segment, int position, int64_t record,
                     float listedJday);

// The range rules, on their own.
void ElevationRange(float lowestCentre, float surface, float& min, float& max, float& step);
void ValueRange(float largest, float smallest, float& min, float& max, float& step);

// Scale memory of the value axis in parameter-table row `row`.
void StoreScale(const ValueAxis& axis, ParameterRow& row);
void LoadScale(const ParameterRow& row, ValueAxis& axis);

// The base name both exports propose, before the folder and the extension: "Prof_C2_S12_D186" for the
// parameter list position 2 at segment text "12" on day 186.4 (the day rounded, halves to even).
std::string ExportBaseName(int listPosition, const std::string& segmentText, float jday);

// The text of a time step in the window's list ("#####0.000"), and the day it stands for.
std::string TimeText(float jday);
float ListedDay(const std::string& text);

}  // namespace VerticalProfile
