/*
 * Builds a plausible, smoothly varying season of reservoir water from closed-form functions of day
 * and place rather than from a simulation. WeatherAt turns a day into quantities shared by the
 * whole basin: pool level and its rate, flows, inflow and surface temperatures, thermocline and
 * seasonal phases. ColumnAt turns those into one segment's surface, discharge and plume layout.
 * Psi gives the discharge below an elevation, from which Record takes velocities, and WaterAt
 * gives temperature and constituents at an elevation. The constructor caches each segment's
 * branch, distance, bed and neighbours, and every later call only reads them and recomputes
 * everything else from the day.
 */
#include "SeasonPhysics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SeasonGrid.h"

namespace Season {

namespace {

constexpr double kPi = std::numbers::pi;

// Hermite smoothstep: 0 at or below a, 1 at or above b, with zero slope at both ends; for example,
// a quarter of the way gives 0.0625 × 2.5 = 0.15625.
double Smooth(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double Logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}
double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
// Gaussian bump: 1 at the centre and e⁻¹ ≈ 0.37 one width away.
double Bump(double x, double centre, double width) {
    const double u = (x - centre) / width;
    return std::exp(-u * u);
}
// A smooth maximum of a and b over a width of about k.
double SoftMax(double a, double b, double k) {
    // Taking the larger value first keeps the exp argument non-positive, so it cannot overflow;
    // equal inputs give m + k·ln2 ≈ m + 0.69k, and inputs 5k apart add only about 0.0067k.
    const double m = std::max(a, b);
    return m + k * std::log1p(std::exp(-std::fabs(a - b) / k));
}
// The day-to-day weather: sines of incommensurate periods, about -1 .. 1.
double Wiggle(double t, double phase) {
    return 0.5 * std::sin(2 * kPi * t / 6.3 + phase) + 0.3 * std::sin(2 * kPi * t / 11.7 + 2.1 * phase) +
           0.2 * std::sin(2 * kPi * t / 27.1 + 0.7 + phase);
}
// Oxygen at saturation in fresh water, mg/l.
double Saturation(double t) {
    // A cubic in °C giving 14.652 at 0 °C and about 12.15 at 7 °C; the 7 °C value is the starting
    // oxygen of the hypolimnion in WaterAt.
    return 14.652 - 0.41022 * t + 0.007991 * t * t - 0.000077774 * t * t * t;
}

// The year's own weather: warmer, flow factor, highest pool.
struct Year {
    // warmer is added to temperatures (°C), flow multiplies every seasonal flow, and fullPool is
    // the level the spring fill reaches.
    double warmer, flow, fullPool;
};
Year YearOf(int year) {
    // Clamping makes days before the first year use year 0 and days after the third reuse the
    // third, so the table is never read out of range.
    static const Year years[3] = {{0.0, 1.0, kFullPool}, {0.8, 0.7, 121.4}, {-0.3, 1.3, kFullPool}};
    return years[std::clamp(year, 0, 2)];
}

// Year 0 covers t in [1, 366), so tau always lies in [1, 366); for example, t = 366 gives year 1
// and tau 1, and t = 0.5 gives year −1 and tau 365.5.
double DayOfYear(double t, int& year) {
    year = static_cast<int>(std::floor((t - 1.0) / 365.0));
    return t - 365.0 * year;
}

// Returns m³/s: a 11 base plus a spring freshet of 150 centred on day 142 and three smaller winter
// peaks, scaled by the year's flow factor and a ±12 % daily wiggle.
double RiverFlow(double t) {
    int year = 0;
    const double tau = DayOfYear(t, year);
    const double base = 11 + 150 * Bump(tau, 142, 27) + 45 * Bump(tau, 28, 9) + 60 * Bump(tau, 330, 7) +
                        30 * Bump(tau, 352, 6);
    return YearOf(year).flow * base * (1 + 0.12 * Wiggle(t, 1.0));
}

double Pool(double t) {
    int year = 0;
    const double tau = DayOfYear(t, year);
    // fill rises from 0 to 1 over days 35–135 and falls back over days 192–318, so the pool holds
    // at the year's full level in between; on day 85 fill is 0.5 and the pool is halfway up.
    const double fill = Smooth(35, 135, tau) - Smooth(192, 318, tau);
    return kWinterPool + (YearOf(year).fullPool - kWinterPool) * fill + 0.04 * Wiggle(t, 2.0);
}

// Depth of the thermocline through the year: deep mixing in winter, stratification in April, the
// summer's slow deepening and the autumn's fast one that ends in turnover.
double Thermocline(double tau) {
    // (day, depth m) nodes joined by smoothsteps; for example, tau 115 lies between (95, 4.5) and
    // (135, 3.5) at the midpoint, which gives 4.0 m.
    static const double nodes[][2] = {{0, 60},     {60, 60},  {95, 4.5},  {135, 3.5}, {200, 6.5},
                                      {280, 12.5}, {320, 18}, {340, 60},  {367, 60}};
    // The last node at day 367 covers every tau that DayOfYear can give, even after `late` has
    // been shifted.
    for (size_t n = 1; n < std::size(nodes); ++n)
        if (tau <= nodes[n][0])
            return Lerp(nodes[n - 1][1], nodes[n][1], Smooth(nodes[n - 1][0], nodes[n][0], tau));
    return 60;
}

}  // namespace

// The basin-wide state of one moment, computed once and shared by every segment's ColumnAt and
// WaterAt.
struct Physics::Weather {
    double t = 0, tau = 0, late = 0;  // late: the day of the year as the autumn of the water body sees it
    double pool = 0, poolRate = 0;    // m, m/day
    double riverQ = 0, creekQ = 0, armQ = 0, sideQ = 0, flowFraction = 0;
    double riverT = 0, armT = 0, creekT = 0;
    double surfaceT = 0, weather = 0, bottomT = 0, thermocline = 0, thickness = 0;
    // Each of these is a 0–1 phase except stratifiedDays, which counts days from day 95 and is
    // capped at 250.
    double stratifiedDays = 0, turnover = 0, settled = 0, autumnSag = 0, summer = 0;
    double riverTds = 0, lakeTds = 0, riverSolids = 0;
};

// One segment's geometry and flow layering for one moment; for river, creek and dry columns, only
// the fields up to inflowT are set, and the layering keeps its defaults.
struct Physics::Column {
    int segment = 0, branch = 0;
    double along = 0, fromHead = 0;
    double surface = 0, bed = 0, depth = 0;
    double q = 0, e = 0;                                // discharge, entrainment (m3/s)
    double centre = 0, half = 1;         // the plume's level and half-thickness
    double back = 0, upper = 1.3;        // the return current's level and half-thickness
    double mixed = 1;                                   // share of the flow spread over the whole depth
    double inflowT = 0;
    bool lake = false;
};

struct Physics::Water {
    double temperature = 0;
    // Indexed by Constituent, from kTds = 1 to kConstituents, so element 0 is unused.
    double c[kConstituents + 1] = {};
};

// Per-segment arrays are sized imx + 1 and indexed by the segment number itself; segments of
// branch 0 keep zeros everywhere, and at a branch end a segment is its own neighbour.
Physics::Physics(const LinkageContent& geometry, Departure departure) : g_(geometry), departure_(departure) {
    const std::vector<Place> places = Places(g_);
    const size_t n = static_cast<size_t>(g_.imx) + 1;
    branch_.assign(n, 0);
    along_.assign(n, 0);
    bed_.assign(n, 0);
    upstream_.assign(n, 0);
    downstream_.assign(n, 0);
    for (int i = 1; i <= g_.imx; ++i) {
        const size_t s = static_cast<size_t>(i);
        branch_[s] = places[s].branch;
        along_[s] = places[s].along;
        if (branch_[s] == 0) continue;
        const LinkageContent::Branch& br = g_.BranchOf(branch_[s]);
        upstream_[s] = i > br.us ? i - 1 : i;
        downstream_[s] = i < br.ds ? i + 1 : i;
        const int w = g_.WaterbodyOfSegment(i);
        // Scans from layer kmx upward and stops at the first cell with width, which gives the
        // deepest wet layer; its centre minus half its thickness is the bed, and a segment with no
        // wide cell keeps a bed of 0.
        for (int k = g_.kmx; k >= 1; --k) {
            if (g_.cellWidth[g_.Cell(k, i)] > 0) {
                bed_[s] = g_.cellElevation[g_.Plane(k, i)] - g_.Thickness(w, k) / 2.0;
                break;
            }
        }
    }
}

double Physics::RiverTemperature(double jday) const {
    return WeatherAt(jday).riverT;
}
double Physics::PoolLevel(double jday) const {
    return WeatherAt(jday).pool;
}
double Physics::Bed(int segment) const {
    return bed_[static_cast<size_t>(segment)];
}
// Each call rebuilds the whole Weather for the day before building one column.
double Physics::Surface(double jday, int segment) const {
    return ColumnAt(WeatherAt(jday), segment).surface;
}

// Depends only on t and departure_, so repeated calls for the same day give the same result.
Physics::Weather Physics::WeatherAt(double t) const {
    Weather w;
    int year = 0;
    w.t = t;
    w.tau = DayOfYear(t, year);
    // After day 250 the autumn clock lags by up to turnoverLater days (the full lag from day 300
    // on), which delays the thermocline's autumn deepening, turnover and the oxygen sag together.
    w.late = w.tau - departure_.turnoverLater * Smooth(250, 300, w.tau);
    const Year y = YearOf(year);
    w.pool = Pool(t);
    // Central difference over half a day, in m/day; Outflow turns it into a storage change.
    w.poolRate = (Pool(t + 0.25) - Pool(t - 0.25)) / 0.5;
    w.riverQ = RiverFlow(t);
    // Flow relative to 170 m³/s, capped at 1; for example, 85 m³/s gives 0.5.
    w.flowFraction = std::min(1.0, w.riverQ / 170);
    w.creekQ = 0.16 * w.riverQ;
    w.armQ = y.flow * (2.5 + 9 * Bump(w.tau, 128, 30)) + 0.04 * w.riverQ;
    w.sideQ = 1.2 + 0.04 * w.riverQ;
    // 4.9 °C at day 42, rising to a peak of 17.5 °C half a year later, before the wiggle and the
    // year's warming.
    w.riverT = 4.9 + 6.3 * (1 - std::cos(2 * kPi * (w.tau - 42) / 365)) + 0.4 * Wiggle(t, 5.0) + 0.5 * y.warmer;
    w.armT = w.riverT + 0.6;
    w.creekT = w.riverT - 1.1;
    // 5.0 °C at day 40, peaking at 24.4 °C about day 222.
    w.surfaceT = 5.0 + 9.7 * (1 - std::cos(2 * kPi * (w.tau - 40) / 365)) + y.warmer + departure_.surfaceWarmer;
    w.weather = 0.6 * Wiggle(t, 3.0);
    w.thermocline = Thermocline(w.late);
    // The extra depth applies in full while the thermocline is shallower than 20 m and fades out
    // by 30 m, so the 60 m winter mixing is left as it is.
    w.thermocline += departure_.thermoclineDeeper * (1 - Smooth(20, 30, w.thermocline));
    // Width of the logistic step in metres: 0.9 + 0.09 × min(D, 20); for example, D = 4 gives 1.26
    // m, and the cap gives 2.7 m.
    w.thickness = 0.9 + 0.09 * std::min(w.thermocline, 20.0);
    // Capped at the surface temperature so the profile never becomes warmer at the bottom.
    w.bottomT = std::min(7.0 + 1.6 * Smooth(110, 280, w.tau) + 3.4 * Smooth(280, 335, w.late), w.surfaceT);
    w.stratifiedDays = std::clamp(w.tau - 95, 0.0, 250.0);
    w.turnover = Smooth(322, 340, w.late);
    w.settled = Smooth(340, 365, w.late);
    w.autumnSag = Smooth(285, 325, w.late) * (1 - Smooth(335, 358, w.tau));
    w.summer = Smooth(110, 170, w.tau) * (1 - Smooth(290, 340, w.tau));
    // 42 at high flow and 120 at no flow; the lake's value uses the flow of 30 days earlier, so it
    // lags the river.
    w.riverTds = 42 + 78 * (1 - w.flowFraction);
    w.lakeTds = 42 + 78 * (1 - std::min(1.0, RiverFlow(t - 30) / 170));
    w.riverSolids = 3 + 55 * w.flowFraction * w.flowFraction;
    return w;
}

Physics::Column Physics::ColumnAt(const Weather& w, int segment) const {
    Column c;
    const size_t s = static_cast<size_t>(segment);
    c.segment = segment;
    c.branch = branch_[s];
    c.along = along_[s];
    c.bed = bed_[s];
    const double tilt = 4e-6;  // the pool's slope towards the head, m/m
    switch (c.branch) {
        case kReservoir:
            c.lake = true;
            // along runs from the branch's downstream end, so fromHead is the distance from the
            // upstream end.
            c.fromHead = kReservoirLength - c.along;
            // At its head the reservoir keeps a riverine thread when the pool has fallen below the bed.
            c.surface = SoftMax(w.pool + tilt * c.along, c.bed + 0.55 + 0.45 * w.flowFraction, 0.12);
            // Arm water is added only downstream of the arm junction, and side inflow only within
            // 20 km of the dam.
            c.q = w.riverQ + (c.along < kArmJunction ? w.armQ : 0) + (c.along < 20000 ? w.sideQ : 0);
            c.inflowT = w.riverT;
            break;
        case kArm:
            c.lake = true;
            c.fromHead = kArmLength - c.along;
            // The arm's along starts at its junction, so the tilt counts the junction's distance
            // as well.
            c.surface = w.pool + tilt * (kArmJunction + c.along);
            c.q = w.armQ;
            c.inflowT = w.armT;
            break;
        case kRiver:
            // The larger of a flow-dependent depth above the bed and the pool at the reservoir's
            // head, so backwater from a high pool raises the river.
            c.surface = SoftMax(c.bed + 0.7 + 2.0 * std::pow(w.flowFraction, 0.6),
                                w.pool + tilt * kReservoirLength, 0.2);
            // Upstream of the creek junction, the river does not yet carry the creek's flow.
            c.q = c.along > kCreekJunction ? w.riverQ - w.creekQ : w.riverQ;
            // Up to 0.35 °C cooler at the branch's upstream end.
            c.inflowT = w.riverT - 0.35 * c.along / kRiverLength;
            break;
        case kCreek:
            c.surface = c.bed + 0.35 + 0.9 * std::pow(w.flowFraction, 0.6);
            c.q = w.creekQ;
            c.inflowT = w.creekT;
            break;
        // A boundary segment has depth 0 and is treated as dry everywhere.
        default:
            return c;
    }
    c.depth = c.surface - c.bed;
    if (!c.lake || c.depth <= 0) return c;

    // The plume's level: where the lake is as warm as the inflow.
    const double ts = w.surfaceT, tb = w.bottomT, tin = c.inflowT;
    double below;  // depth of the plume below the surface
    // Inverts WaterAt's logistic profile: T = tb + (ts − tb)·Logistic(−(d − D)/thickness). With ts
    // 20, tb 8 and tin 14, the log term is 0 and the plume runs at the thermocline; the 0.05
    // margins keep the log finite.
    if (tin >= ts - 0.05)
        below = 0.5;
    else if (tin <= tb + 0.05)
        below = c.depth;
    else
        below = w.thermocline + w.thickness * std::log((ts - tin) / (tin - tb));
    below = std::clamp(below, 0.0, c.depth);
    // 0.8 m for a surface plume, growing to 2.0 m at 15 m depth and beyond.
    c.half = 0.8 + 0.08 * std::min(below, 15.0);
    c.centre = c.surface - below;
    if (c.branch == kReservoir)
        c.centre += (kOutletElevation - c.centre) * std::exp(-c.along / 1300);  // towards the outlet
    // Keeps the whole plume inside the water, or centres it when the column is thinner than the
    // plume.
    c.centre = c.depth > 2 * c.half ? std::clamp(c.centre, c.bed + c.half, c.surface - c.half)
                                    : (c.bed + c.surface) / 2;
    // The return current fills the water above the plume, running strongest halfway between the plume
    // and the surface; it runs below the plume when the plume runs at the surface.
    const double above = c.surface - c.centre;
    c.upper = std::clamp(0.25 * above, 0.9, 2.5);
    c.back = c.surface - std::max(0.5 * above, 0.8 * c.upper);
    // If the return current would fall within 1 m above the plume, it is put 2.2–4.6 m below the
    // plume instead, but no lower than bed + upper.
    if (c.back - c.centre < 1.0) c.back = std::max(c.centre - 2.2 - 0.2 * std::min(below, 12.0), c.bed + c.upper);
    // The plume entrains the lake's water as it goes and gives it back in the return current: once
    // clear of the head, more than the inflow itself.
    c.e = c.branch == kReservoir
              ? 1.6 * c.q * (1 - std::exp(-c.fromHead / 3000)) * (1 - std::exp(-c.along / 1800))
              : 1.0 * c.q * (1 - std::exp(-c.fromHead / 1500)) * (1 - std::exp(-c.along / 600));
    // 1 in water 3 m deep or shallower, or when the surface is at most 0.8 °C warmer than the
    // bottom; the max lets either condition alone mix the column.
    c.mixed = std::max(1 - Smooth(3.0, 7.0, c.depth), 1 - Smooth(0.8, 2.5, ts - tb));
    return c;
}

// Psi is 0 at the bed and q at the surface, so the layer transports that Record differences always
// add up to the column's discharge.
double Physics::Psi(const Column& c, double z, double q, double e) const {
    if (c.depth <= 0 || z <= c.bed) return 0;
    if (z >= c.surface) return q;
    const double zeta = (z - c.bed) / c.depth;
    // For example, half the height carries 0.5^(7/6) ≈ 0.445 of the flow.
    if (!c.lake) return q * std::pow(zeta, 7.0 / 6.0);  // a river's velocity grows as the sixth root of height
    // The share of a layer's flow that passes below z: a logistic step, scaled to run from 0 at the bed
    // to 1 at the surface, so that neither layer carries anything through the bed or the surface.
    const auto share = [&](double centre, double half) {
        const double bed = Logistic((c.bed - centre) / half), top = Logistic((c.surface - centre) / half);
        // When a layer lies so far outside the column that its logistic barely changes, the share
        // falls back to uniform flow.
        return top - bed > 1e-6 ? (Logistic((z - centre) / half) - bed) / (top - bed) : zeta;
    };
    const double plume = share(c.centre, c.half), back = share(c.back, c.upper);
    // plume − back is 0 at both the bed and the surface, so entrainment adds a circulation without
    // changing the net discharge.
    return c.mixed * q * zeta + (1 - c.mixed) * (q * plume + e * (plume - back));
}

Physics::Water Physics::WaterAt(const Weather& w, const Column& c, double z) const {
    Water v;
    if (!c.lake) {
        const double f = c.along / (c.branch == kRiver ? kRiverLength : kCreekLength);
        v.temperature = c.inflowT + 0.05 * std::sin(c.along / 900 + w.t);
        const double speed = 0.25 + 0.6 * w.flowFraction;
        v.c[kTds] = w.riverTds + (c.branch == kCreek ? 25 : 0);
        // Days of travel at speed m/s from the branch's head, plus 0.2; creek water also travels
        // down the river from the creek junction.
        v.c[kAge] = 0.2 + (c.branch == kRiver ? kRiverLength - c.along : kCreekLength - c.along + kCreekJunction) /
                              (speed * 86400);
        v.c[kSolids] = w.riverSolids * (0.8 + 0.2 * f);
        v.c[kPhosphate] = 0.03;
        v.c[kAmmonium] = 0.025;
        v.c[kNitrate] = 0.45 - 0.18 * w.summer;
        v.c[kOxygen] = Saturation(v.temperature) * (0.97 + 0.02 * std::sin(c.along / 2000));
        return v;
    }
    const bool arm = c.branch == kArm;
    const double depth = std::max(0.0, c.surface - z), height = std::max(0.0, z - c.bed);
    // The thermocline wobbles by ±6 % along the lake and over time.
    const double local = w.thermocline * (1 + 0.06 * std::sin(c.along / 3500 + w.t / 9));
    const double upper = Logistic(-(depth - local) / w.thickness);  // 1 above the thermocline, 0 below
    // The day's weather warms or cools the upper metres only.
    const double ts = w.surfaceT + (arm ? 0.5 * w.summer : 0) + 0.1 * std::sin(c.along / 700 + 1.3 * w.t);
    const double weather = w.weather * std::exp(-depth / 3);
    // Near the head, in shallow water, the river's own water; in the plume, water of the river's kind.
    const double head = std::exp(-c.fromHead / 2000) * (1 - Smooth(3, 9, c.depth));
    // Gaussian across the plume, zero in a fully mixed column and fading over about 18 km from the
    // head.
    const double plume =
        std::exp(-std::pow((z - c.centre) / (1.5 * c.half), 2)) * (1 - c.mixed) * std::exp(-c.fromHead / 18000);
    // A layered value: the mix of the two layers after turnover, settling to the upper one's.
    const auto layered = [&](double top, double bottom) {
        const double profile = top * upper + bottom * (1 - upper);
        // With turnover 0 this is the two-layer profile; with turnover 1 it is the depth mean,
        // moving to the top value as settled reaches 1.
        return Lerp(profile, Lerp((top + bottom) / 2, top, w.settled), w.turnover);
    };

    v.temperature = Lerp(w.bottomT + (ts - w.bottomT) * upper + weather, c.inflowT, head);

    const double saturation = Saturation(v.temperature);
    // A rate in mg/l per day, from 0.035 high up to 0.11 at the bed, and 1.4 times higher in the
    // arm; at the bed this uses up about 12.15 mg/l in about 110 stratified days.
    const double demand = (0.035 + 0.075 * std::exp(-height / 5)) * departure_.oxygenDemand * (arm ? 1.4 : 1);
    const double deficit = Saturation(7.0) - demand * w.stratifiedDays;
    // Softplus of width 0.25 mg/l: it follows the deficit when the deficit is well positive, gives
    // about 0.17 at a deficit of 0, and tends to 0 instead of going negative.
    const double hypolimnion = 0.25 * std::log1p(std::exp(deficit / 0.25));
    const double epilimnion = saturation * (1 + 0.03 * w.summer) * (1 - 0.12 * w.autumnSag);
    double oxygen = epilimnion * upper + hypolimnion * (1 - upper);
    oxygen = Lerp(oxygen, Saturation(c.inflowT) * 0.98, std::max(head, 0.6 * plume));
    // Turnover mixes the water to 72 % of saturation, which climbs back to saturation as settled
    // goes to 1.
    v.c[kOxygen] = Lerp(oxygen, saturation * (0.72 + 0.28 * w.settled), w.turnover);
    // 1 below 0.3 mg/l and 0 above 2 mg/l; it drives the release of phosphate, ammonium and
    // dissolved solids from the bed.
    const double anoxia = 1 - Smooth(0.3, 2.0, v.c[kOxygen]);

    // Base age in days: 1.5 at the reservoir's head, growing by 35 towards the dam, plus 25 in the
    // arm; the deep layer adds 25 more plus the days of stratification.
    const double base = 1.5 + 35 * c.fromHead / kReservoirLength + (arm ? 25 : 0);
    double age = layered(base + 10 * w.summer, base + 25 + w.stratifiedDays);
    age = Lerp(Lerp(age, 0.6 * base, 0.7 * plume), 1.0, head);
    v.c[kAge] = age;

    double tds = layered(w.lakeTds, 96 + 18 * anoxia * std::exp(-height / 3));
    v.c[kTds] = Lerp(Lerp(tds, w.riverTds, 0.8 * plume), w.riverTds, head);

    double solids = layered(1.5 + 1.0 * w.flowFraction, 1.5 + 2.5 * std::exp(-height / 1.2));
    solids += w.riverSolids * std::exp(-c.fromHead / 4000) * plume;
    v.c[kSolids] = Lerp(solids, w.riverSolids * std::exp(-c.fromHead / 3000), head);

    // Values for the three nutrients, in the order given by `which`: river water, upper layer and
    // bottom layer.
    const double river[3] = {0.03, 0.025, 0.45 - 0.18 * w.summer};
    const double top[3] = {0.006 + 0.014 * (1 - w.summer), 0.01, 0.34 - 0.27 * w.summer};
    const double bottom[3] = {0.018 + 0.14 * anoxia * std::exp(-height / 3),
                              0.02 + 0.45 * anoxia * std::exp(-height / 4),
                              0.36 - 0.22 * anoxia * std::exp(-height / 3)};
    const int which[3] = {kPhosphate, kAmmonium, kNitrate};
    for (int n = 0; n < 3; ++n)
        v.c[which[n]] = Lerp(Lerp(layered(top[n], bottom[n]), river[n], 0.6 * plume), river[n], head);
    v.c[kAlgae] = 0;  // switched off
    return v;
}

// Block p of a cell sits at blocks[p·cells + cell]: block 0 is U, 1 is W, 2 is temperature, then
// the constituents in enum order. surface holds segment i at index i − 1.
void Physics::Record(double jday, std::vector<float>& surface, std::vector<float>& blocks) const {
    const Weather w = WeatherAt(jday);
    const int imx = g_.imx, kmx = g_.kmx;
    const size_t cells = static_cast<size_t>(imx) * static_cast<size_t>(kmx);
    // Columns of boundary segments stay default with depth 0, so they count as dry neighbours.
    std::vector<Column> columns(static_cast<size_t>(imx) + 1);
    for (int i = 1; i <= imx; ++i)
        if (branch_[static_cast<size_t>(i)] != 0) columns[static_cast<size_t>(i)] = ColumnAt(w, i);
    surface.assign(static_cast<size_t>(imx), 0.0f);
    for (int b = 1; b <= g_.NBR(); ++b) {
        const LinkageContent::Branch& br = g_.BranchOf(b);
        // Each branch's boundary segments just outside us and ds copy the surface of the nearest
        // end column.
        for (int i = br.us - 1; i <= br.ds + 1; ++i)
            surface[static_cast<size_t>(i - 1)] =
                static_cast<float>(columns[static_cast<size_t>(std::clamp(i, br.us, br.ds))].surface);
    }
    blocks.assign(cells * (kConstituents + 3), 0.0f);
    const auto put = [&](int p, size_t cell, double value) {
        blocks[static_cast<size_t>(p) * cells + cell] = static_cast<float>(value);
    };
    for (int i = 1; i <= imx; ++i) {
        const size_t s = static_cast<size_t>(i);
        if (branch_[s] == 0) continue;
        const Column& c = columns[s];
        // Neighbours for the vertical velocity; a dry one does not count (a one-sided difference).
        const size_t u = columns[static_cast<size_t>(upstream_[s])].depth > 0 ? static_cast<size_t>(upstream_[s]) : s;
        const size_t d = columns[static_cast<size_t>(downstream_[s])].depth > 0 ? static_cast<size_t>(downstream_[s]) : s;
        const Column &up = columns[u], &down = columns[d];
        const double run = along_[u] - along_[d];
        const int wb = g_.WaterbodyOfSegment(i);
        for (int k = 1; k <= kmx; ++k) {
            const size_t cell = g_.Cell(k, i);
            const double width = g_.cellWidth[cell];
            // The negated test also skips a NaN width; cells with no width keep the 0 from assign.
            if (!(width > 0)) continue;
            const double centre = g_.cellElevation[g_.Plane(k, i)], h = g_.Thickness(wb, k);
            // Clipping the top to the surface makes a partly wet cell use only its wet part.
            const double bottom = centre - h / 2, top = std::min(centre + h / 2, c.surface);
            if (bottom >= c.surface) {
                for (int p = 0; p < kConstituents + 3; ++p) put(p, cell, kInvalid);
                continue;
            }
            const double middle = (bottom + top) / 2;
            // The flow through the wet part of the cell divided by its area, which gives the mean
            // horizontal velocity.
            put(0, cell, (Psi(c, top, c.q, c.e) - Psi(c, bottom, c.q, c.e)) / (width * (top - bottom)));
            // Uses this column's q and e with the neighbours' layer geometry, so W comes only from
            // how the layering changes along the branch.
            put(1, cell, run > 0 ? (Psi(up, middle, c.q, c.e) - Psi(down, middle, c.q, c.e)) / run / width : 0.0);
            const Water v = WaterAt(w, c, middle);
            put(2, cell, v.temperature);
            for (int j = 1; j <= kConstituents; ++j) put(2 + j, cell, v.c[j]);
        }
    }
}

void Physics::Outflow(double jday, std::vector<float>& values) const {
    const Weather w = WeatherAt(jday);
    const int dam = g_.BranchOf(kReservoir).ds;
    const Column c = ColumnAt(w, dam);
    const double inflow = w.riverQ + w.armQ + w.sideQ;
    const double area = 8e6 + 1.3e6 * (w.pool - kWinterPool);  // m2
    // Inflow minus the storage change, with an area of 8 km² at winter pool plus 1.3 km² per metre
    // above it; a pool 5 m up and rising 0.1 m/day stores about 16.8 m³/s. The result is never
    // below 4.
    const double flow = std::max(4.0, inflow - area * w.poolRate / 86400);
    // Over the crest at full pool, through the low-level outlet otherwise.
    const double spill = 0.5 * Smooth(kSpillwayCrest - 0.1, kSpillwayCrest + 0.3, w.pool);
    const Water low = WaterAt(w, c, kOutletElevation), high = WaterAt(w, c, c.surface - 0.5);
    // Entries 0 and 1 stay 0, the constituents other than Algae fill from index 4, and the final
    // entry stays 0.
    values.assign(kConstituents + 4, 0.0f);
    values[2] = static_cast<float>(flow);
    values[3] = static_cast<float>(Lerp(low.temperature, high.temperature, spill));
    int column = 4;
    for (int j = 1; j <= kConstituents; ++j)
        if (j != kAlgae) values[static_cast<size_t>(column++)] = static_cast<float>(Lerp(low.c[j], high.c[j], spill));
}

Physics::Sample Physics::At(double jday, int segment, double depth) const {
    const Weather w = WeatherAt(jday);
    const Column c = ColumnAt(w, segment);
    // depth is measured down from the column's surface; for a river or creek segment, WaterAt
    // gives the riverine values.
    const Water v = WaterAt(w, c, c.surface - depth);
    return {v.temperature, v.c[kOxygen]};
}

}  // namespace Season
