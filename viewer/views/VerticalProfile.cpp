/*
 * Reads one vertical profile through the linkage reader, derives its axis ranges, and converts
 * value-axis scales to and from parameter-table rows. Read checks the segment, reads the record's
 * day and checks it against the listed day, then reads the surfaces and the column and keeps the
 * counted layers. It then passes the lowest counted centre and the surface to ElevationRange, and
 * the extreme values to ValueRange. StoreScale and LoadScale are the two directions of the scale
 * memory. The last three helpers format the export name and the time list's text.
 */
#include "VerticalProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Formatting.h"

namespace VerticalProfile {

namespace {

// The decimal exponent of a value as its scientific text shows it ("1.230000E+01" -> 1).
int Exponent(float v) {
    char buffer[48];
    // With one digit before the point, the number after 'E' is the decimal exponent: 0.05 gives
    // "5.000000E-02" and -2; text without an 'E' gives 0.
    std::snprintf(buffer, sizeof buffer, "%.6E", static_cast<double>(v));
    const char* e = std::strchr(buffer, 'E');
    return e ? std::atoi(e + 1) : 0;
}

bool MultipleOf5(float v) {
    // Applied only to whole numbers here, so an exact zero remainder is a fair test; fmod of a
    // negative multiple gives -0.0, which also compares equal.
    return std::fmod(v, 5.0f) == 0.0f;
}

}  // namespace

void ElevationRange(float lowestCentre, float surface, float& min, float& max, float& step) {
    // Adding 0.5 before floor rounds halves up. Example: a lowest centre of 7.6 becomes 8, not a
    // multiple of 5, so min = 5*1 - 5 = 0; a surface of 18.3 gives floor(19.3) = 19, so max = 5*3
    // + 5 = 20, and step = 2.
    min = std::floor(lowestCentre + 0.5f);
    if (!MultipleOf5(min)) min = 5 * std::floor(min / 5) - 5;
    max = std::floor(surface + 1);
    if (!MultipleOf5(max)) max = 5 * std::floor(max / 5) + 5;
    step = (max - min) / 10;
}

void ValueRange(float largest, float smallest, float& min, float& max, float& step) {
    const float unit = std::pow(10.0f, static_cast<float>(Exponent(largest)));
    // Example: largest 0.37 has exponent -1 and unit 0.1, so max = 0.1 * floor(4.7) = 0.4.
    max = unit * std::floor(largest / unit + 1);
    const float lowUnit = std::pow(10.0f, static_cast<float>(Exponent(smallest)));
    min = lowUnit * std::floor(smallest / lowUnit);
    // If the two roundings meet or cross, one leading unit of the smallest is added once, so that
    // the step below is not zero or negative.
    if (max <= min) max += lowUnit;
    // Example: all values 0 give unit 1, max 1 and min 0; half is then 1, so the axis is -1 .. 1
    // with step 0.4.
    if (largest == smallest) {
        // One value throughout: centred, so that it does not lie on the axis at the plot's edge.
        const float half = std::max(max - largest, largest - min);
        min = largest - half;
        max = largest + half;
    }
    step = (max - min) / 5;
}

Loaded<Profile> Read(const LinkageReader& reader, int branch, int segment, int position, int64_t record,
                     float listedJday) {
    Loaded<Profile> result;
    Profile& p = result.value;
    const LinkageFile& file = reader.File();
    const int kmx = file.KMX();
    // Segments count from 1, so surfaces[segment - 1] below stays inside the IMX-long vector.
    if (segment < 1 || segment > file.IMX()) {
        result.outcome = Outcome::Refused("Segment " + std::to_string(segment) + " is not in the grid of " +
                                          file.Path() + ".");
        return result;
    }
    p.record = record;
    float day = 0;
    // Each reader call returns an outcome that tests false on failure; that outcome becomes the
    // result unchanged.
    if (auto s = reader.ReadJday(record, day); !s) {
        result.outcome = s;
        return result;
    }
    // Example: 186.4567 becomes floor(18645.67) / 100 = 186.45.
    p.jday = std::floor(day * 100) / 100;
    // Only a record later than its listed day is refused; an earlier one passes.
    if (p.jday - listedJday > 0.0001f) {
        result.outcome = Outcome::Refused(std::string(kTimingError) + "\n" + file.Path() + ", record " +
                                          std::to_string(record) + ": day " + std::to_string(day) +
                                          ", listed as " + std::to_string(listedJday) + ".");
        return result;
    }
    std::vector<float> surfaces(static_cast<size_t>(file.IMX())), layers(static_cast<size_t>(kmx));
    if (auto s = reader.ReadSurface(record, surfaces); !s) {
        result.outcome = s;
        return result;
    }
    if (auto s = reader.ReadColumn(record, position, segment, layers); !s) {
        result.outcome = s;
        return result;
    }
    p.surface = surfaces[static_cast<size_t>(segment - 1)];
    const int wb = file.WaterbodyOfBranch(branch);
    // The ranges start from the values read, not from fixed bounds that data beyond them would keep.
    float valueMax = -std::numeric_limits<float>::infinity(),
          valueMin = std::numeric_limits<float>::infinity();
    float elevMin = std::numeric_limits<float>::infinity();
    // Layers count from 1 and from the top, and layers[k - 1] holds layer k.
    for (int k = 1; k <= kmx; ++k) {
        const float centre = static_cast<float>(file.CellElevation(k, segment));
        // Written as !(top < surface), so a comparison with NaN also skips the layer.
        if (file.CellFlag(k, segment) <= 0 || !(centre + file.LayerThickness(wb, k) / 2 < p.surface))
            continue;
        const float v = layers[static_cast<size_t>(k - 1)];
        p.value.push_back(v);
        p.elevation.push_back(centre);
        valueMax = std::max(valueMax, v);
        valueMin = std::min(valueMin, v);
        elevMin = std::min(elevMin, centre);
    }
    // A dry segment, or one with no existing cells, has no counted layer.
    if (p.value.empty()) {
        result.outcome = Outcome::Refused(kNotEnoughData);
        return result;
    }
    ElevationRange(elevMin, p.surface, p.elevMin, p.elevMax, p.elevStep);
    ValueRange(valueMax, valueMin, p.valueMin, p.valueMax, p.valueStep);
    return result;
}

void StoreScale(const ValueAxis& axis, ParameterRow& row) {
    // The row's own orientation decides the form. Example: a row holding Max 0 and Min 10, with an
    // axis of 2 .. 8 and major step 1, is stored as Max 2, Min 8, MajInt -1. Equal Max and Min
    // also take this reversed form.
    if (row.Max > row.Min) {
        row.Max = static_cast<float>(axis.MaxValue);
        row.Min = static_cast<float>(axis.MinValue);
        row.MajInt = static_cast<float>(axis.MajorInc);
        row.MinInt = static_cast<float>(axis.MinorInc);
    } else {
        row.Max = static_cast<float>(axis.MinValue);
        row.Min = static_cast<float>(axis.MaxValue);
        row.MajInt = -std::fabs(static_cast<float>(axis.MajorInc));
        row.MinInt = -std::fabs(static_cast<float>(axis.MinorInc));
    }
}

void LoadScale(const ParameterRow& row, ValueAxis& axis) {
    if (row.Max == row.Min) {
        axis.MinValue = row.Max;
        axis.MaxValue = row.Min;
    } else {
        // The axis always gets the larger value as its maximum, and positive increments, whatever
        // form the row holds.
        axis.MaxValue = std::max(row.Max, row.Min);
        axis.MinValue = std::min(row.Max, row.Min);
    }
    // With Auto off and RangeSet on, the axis keeps this scale instead of choosing its own.
    axis.Auto = false;
    axis.RangeSet = true;
    axis.MajorInc = std::fabs(row.MajInt);
    axis.MinorInc = std::fabs(row.MinInt);
}

std::string ExportBaseName(int listPosition, const std::string& segmentText, float jday) {
    // Halves go to even, so day 186.5 gives "D186" and day 187.5 gives "D188".
    const double day = General_Utilities::RoundHalfEven(jday);
    return "Prof_C" + std::to_string(listPosition) + "_S" +
           std::string(General_Utilities::TrimBlanks(segmentText)) + "_D" +
           std::to_string(static_cast<long long>(day));
}

std::string TimeText(float jday) {
    return General_Utilities::FormatFixed(jday, 3, 0);
}

float ListedDay(const std::string& text) {
    // Turns a list entry written by TimeText back into the day that Read compares the record's own
    // day with.
    return static_cast<float>(General_Utilities::Val(text));
}

}  // namespace VerticalProfile
