// The season's water, as smooth functions of place and time: plausible, not simulated.
//
// Time is the model's JDAY: JDAY d is 31 December 2020 plus d days (ModelDays.h), as the measured data are
// dated, over three years; each year has its own weather (the second warmer and dry, the third wet).
//
// Reservoir and arm: the pool fills from the winter level (112 m) to full pool (123.2 m) in spring and is
// drawn down from July to November. The temperature profile is a logistic step from the surface
// temperature to the hypolimnion's at the thermocline depth D: deep mixing in winter, stratification
// from April at 4 m, deepening to 13 m by October, and the autumn deepening that ends in turnover at the
// end of November; the day's weather stirs the upper metres only. Dissolved oxygen is near saturation above the thermocline and drawn down below it by a
// demand that grows towards the bed (anoxic near the bottom by August), with a sag after turnover.
// Age, dissolved solids, suspended solids and nutrients follow the same layers (phosphate and ammonium
// released from the bed under anoxia); "Algae" is written but switched off (zero everywhere).
//
// Flow: the river enters at the reservoir's head, plunges and travels as an interflow at the depth where
// the lake is as warm as the river (its density level), drawing a return current above it. The
// circulation comes from a streamfunction Psi(s, z), the discharge below elevation z at distance s up
// the branch: U = dPsi/dz / B and W = dPsi/ds / B (W positive upwards, U positive downstream), so the
// horizontal velocities of a section carry the branch's flow exactly and the vertical ones follow from
// continuity. Near the dam the flow converges on the low-level outlet; in water shallower than a few
// metres, and while the lake is not stratified, the flow fills the whole depth.
//
// Wet and dry: a cell whose bottom lies above the water surface is dry and holds the file's invalid value
// (-9999) in every block; cells of no width hold 0. When the pool falls, the reservoir's upper layers
// dry; at its head a riverine thread keeps the lowest cell partly wet, while the arm's upper segments
// fall dry altogether.
#pragma once

#include <vector>

#include "LinkageWriter.h"

namespace Season {

// Constituents of the files, in block order after the temperature.
enum Constituent { kTds = 1, kAge, kSolids, kPhosphate, kAmmonium, kNitrate, kAlgae, kOxygen, kConstituents = kOxygen };
inline constexpr float kInvalid = -9999.0f;  // the files' version is 3.8, whose invalid value this is

// How measured water departs from the model: none for the model itself.
struct Departure {
    double thermoclineDeeper = 0;  // m
    double surfaceWarmer = 0;      // degC
    double oxygenDemand = 1;       // factor on the hypolimnion's oxygen demand
    double turnoverLater = 0;      // days
};

class Physics {
  public:
    explicit Physics(const LinkageContent& geometry, Departure departure = {});

    // The surface elevations (IMX) and the NumActive + 3 blocks of one record, in record order.
    void Record(double jday, std::vector<float>& surface, std::vector<float>& blocks) const;
    // The NumActive + 4 values of an outflow record: two unused, the flow, the temperature, then the
    // constituents that are switched on, in order, and 0 for the last column.
    void Outflow(double jday, std::vector<float>& values) const;

    // Temperature and dissolved oxygen `depth` metres below the surface of a reservoir or arm segment.
    struct Sample {
        double temperature = 0, oxygen = 0;
    };
    Sample At(double jday, int segment, double depth) const;
    double Surface(double jday, int segment) const;
    double Bed(int segment) const;  // the bottom of the segment's lowest cell

    // Numbers of one time the tests check against: the river's temperature, the pool level.
    double RiverTemperature(double jday) const;
    double PoolLevel(double jday) const;

  private:
    struct Weather;
    struct Column;
    struct Water;
    Weather WeatherAt(double jday) const;
    Column ColumnAt(const Weather& w, int segment) const;
    double Psi(const Column& c, double z, double q, double e) const;
    Water WaterAt(const Weather& w, const Column& c, double z) const;

    LinkageContent g_;
    Departure departure_;
    std::vector<int> branch_;        // by segment, 0 for a boundary segment
    std::vector<double> along_;      // from the branch's downstream end
    std::vector<double> bed_;        // bottom of the lowest cell
    std::vector<int> upstream_, downstream_;  // neighbours in the branch (the segment itself at an end)
};

}  // namespace Season
