/*
 * Builds the season's model input from a Plan and reads it back into a linkage file's geometry.
 * MakeDesign numbers the segments and gives each its length, centre distance and bearing.
 * MakeInputs puts that design into the example control file through PutSeason and writes the
 * bathymetry from it. ReadInputs must then read those texts back through the editor's classes and
 * fill LinkageContent with branches, lengths, widths, cell flags, distances and elevations. Places
 * and SegmentAt locate segments using only that filled geometry, so they give the same answers for
 * files made elsewhere.
 */
#include "SeasonGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "clsBthFile.h"
#include "clsControlFile.h"

namespace Season {

namespace {

constexpr double kPi = std::numbers::pi;
// Indexed by the Branch values 1 to 4, so entry 0 is a placeholder.
const double kLength[5] = {0, kReservoirLength, kArmLength, kRiverLength, kCreekLength};

// Values the bathymetry's 8-column fields hold exactly as written.
float Tenths(double v) {
    // Rounds to one decimal, so 12.34 becomes 12.3 and the file holds exactly the value used
    // later.
    return static_cast<float>(std::round(v * 10.0) / 10.0);
}
float Places3(double v) {
    return static_cast<float>(std::round(v * 1000.0) / 1000.0);
}

// The bearing of a branch's upstream direction at a distance along it, in degrees.
double BearingDegrees(int branch, double along) {
    // The result is not kept within 0 to 360 degrees. The river's terms can reach 28 - 42 - 15 - 8
    // = -37 degrees, so Bearing wraps it.
    switch (branch) {
        case kReservoir:
            return 45 + 30 * std::sin(2 * kPi * 0.8 * along / kReservoirLength) +
                   5 * std::sin(2 * kPi * along / 2600);
        case kArm:
            return 322 + 14 * std::sin(2 * kPi * along / 4800);
        case kRiver:
            // Meanders of changing length and swing.
            return 28 + 42 * std::sin(2 * kPi * along / 6500 + 0.4) * (0.6 + 0.4 * std::sin(2 * kPi * along / 23000)) +
                   15 * std::sin(2 * kPi * along / 17000) + 8 * std::sin(2 * kPi * along / 2300);
        default:
            return 112 + 18 * std::sin(2 * kPi * along / 3900);
    }
}

float Bearing(int branch, double along) {
    // Converts to radians and wraps into 0 to 2π. std::fmod keeps the sign, so -37° gives -0.6458
    // rad, then 5.6374 after adding 2π and rounding to four places.
    double r = BearingDegrees(branch, along) * kPi / 180.0;
    r = std::fmod(r, 2 * kPi);
    if (r < 0) r += 2 * kPi;
    return static_cast<float>(std::round(r * 10000.0) / 10000.0);
}

// The segments of the plan before any file: numbers, lengths, places and bearings.
struct Design {
    // us and ds hold the first and last interior segment of each branch, indexed by branch number.
    // The per-segment vectors are indexed by segment number.
    int us[5] = {}, ds[5] = {};
    int imx = 0, kmx = 0;
    std::vector<int> branch;  // by segment; 0 for a boundary segment
    std::vector<double> along;
    std::vector<float> dlx, phi0;

    // Scans the branch's interior segments for the centre nearest `distance`, starting from ds.
    // Because the comparison is strict, a tie keeps the segment already chosen.
    int Nearest(int b, double distance) const {
        int best = ds[b];
        for (int i = us[b]; i <= ds[b]; ++i)
            if (std::fabs(along[static_cast<size_t>(i)] - distance) <
                std::fabs(along[static_cast<size_t>(best)] - distance))
                best = i;
        return best;
    }
};

Design MakeDesign(const Plan& plan) {
    Design d;
    const int n[5] = {0, plan.reservoirSegments, plan.armSegments, plan.riverSegments, plan.creekSegments};
    // Segment 1 is the boundary before branch 1. Stepping by ds + 3 leaves one boundary segment
    // after each branch and one before the next. The full plan gives branch 1 2..131, branch 2
    // 134..173, branch 3 176..265, branch 4 268..303, and IMX 304.
    int next = 2;
    for (int b = 1; b <= 4; ++b) {
        d.us[b] = next;
        d.ds[b] = next + n[b] - 1;
        next = d.ds[b] + 3;
    }
    d.imx = d.ds[4] + 1;
    d.kmx = plan.kmx;
    // The vectors are sized IMX + 1 so a segment number indexes them directly; entry 0 is unused.
    const size_t size = static_cast<size_t>(d.imx) + 1;
    d.branch.assign(size, 0);
    d.along.assign(size, 0.0);
    d.dlx.assign(size, 0.0f);
    d.phi0.assign(size, 0.0f);
    for (int b = 1; b <= 4; ++b) {
        double run = 0;
        // Walks upstream from ds, with m counting from the downstream end. `along` therefore grows
        // from the downstream face of segment ds.
        for (int i = d.ds[b], m = 0; i >= d.us[b]; --i, ++m) {
            const size_t s = static_cast<size_t>(i);
            d.branch[s] = b;
            // Each length is the branch length over its segment count, varied by up to 14 % and
            // rounded to tenths. For reservoir segment ds of the full plan this is 30000 / 130 ×
            // (1 + 0.14 sin 1) = 257.96, written as 258.0. The lengths only roughly add up to the
            // branch length.
            d.dlx[s] = Tenths(kLength[b] / n[b] * (1.0 + 0.14 * std::sin(1.7 * m + b)));
            // Uses the rounded length, so the centres agree with the lengths the bathymetry file
            // will hold.
            d.along[s] = run + d.dlx[s] / 2.0;
            run += d.dlx[s];
            d.phi0[s] = Bearing(b, d.along[s]);
        }
        // Each boundary segment copies the length and bearing of the interior segment beside it.
        // Its branch and along stay 0.
        for (const auto& [boundary, own] : {std::pair{d.us[b] - 1, d.us[b]}, std::pair{d.ds[b] + 1, d.ds[b]}}) {
            d.dlx[static_cast<size_t>(boundary)] = d.dlx[static_cast<size_t>(own)];
            d.phi0[static_cast<size_t>(boundary)] = d.phi0[static_cast<size_t>(own)];
        }
    }
    return d;
}

double ReservoirHeight(int kmx) {
    // Spreads the stack over the KMX - 2 interior layers: 36 / 30 = 1.2 m at KMX 32. MakeInputs
    // refuses KMX below 8, so the divisor is never zero.
    return Places3(kReservoirStack / (kmx - 2));
}
double RiverHeight(int kmx) {
    return Places3(kRiverStack / (kmx - 2));
}

// The widths of one segment's layers 1 .. KMX (0 where there is no cell).
std::vector<float> Widths(const Design& d, int i) {
    const int K = d.kmx, b = d.branch[static_cast<size_t>(i)];
    const double a = d.along[static_cast<size_t>(i)];
    std::vector<float> w(static_cast<size_t>(K) + 1, 0.0f);
    if (b == kReservoir || b == kArm) {
        const double h = ReservoirHeight(K);
        const double bed = b == kReservoir ? ReservoirBed(a) : ArmBed(a);
        const double f = a / kLength[b];
        const double base = b == kReservoir ? 45 + 60 * (1 - f) : 25;
        const double side = b == kReservoir ? 30 - 16 * f + 3 * std::sin(a / 2300) : 17 - 5 * f;
        for (int k = 2; k <= K - 1; ++k) {
            // Layer KMX - 1 has its centre half a layer above the dam bottom. A reservoir or arm
            // cell exists only where its centre lies above the bed. Its width grows with the
            // centre's height above the bed and is never below 8 m. Near the dam, with bed about
            // 88.3 and centre 88.6, the width is 105 + 30 × 0.3 = 114.
            const double centre = kDamBottom + (K - k - 0.5) * h;
            if (centre > bed) w[static_cast<size_t>(k)] = Tenths(std::max(8.0, base + side * (centre - bed)));
        }
    } else {
        const double h = RiverHeight(K);
        const bool river = b == kRiver;
        const double bank = river ? 3.2 : 1.8, bottom = river ? 28 : 9, side = river ? 2.5 : 1.5;
        const double plain = river ? 12 : 5, vary = 1 + 0.1 * std::sin(a / 1300);
        for (int k = 2; k <= K - 1; ++k) {
            // River and creek layers follow the bed, so every interior layer has a cell. The width
            // widens by 2 × side per metre up to the bank, then by `plain` per metre above it, all
            // varied by ±10 % along the branch.
            const double z = (K - 1 - k + 0.5) * h;  // the centre's height above the bed
            const double atBank = bottom + 2 * side * std::min(z, bank);
            w[static_cast<size_t>(k)] = Tenths(vary * (atBank + plain * std::max(0.0, z - bank)));
        }
    }
    return w;
}

void SetStructures(clsControlFile& cf, const Design& d) {
    using C = clsControlFile::Counted;
    // All structure counts are cleared first, so nothing from the example control file stays in
    // place.
    for (C kind : {C::Pipes, C::Spillways, C::Gates, C::Pumps, C::InternalWeirs}) cf.SetCountOf(kind, 0);
    // The dam: a spillway over its crest and a low-level outlet.
    for (int b = 1; b <= 4; ++b) cf.Branches.BRANCH(b).setNSTR(b == kReservoir ? 2 : 0);
    clsBranch& dam = cf.Branches.BRANCH(kReservoir);
    const int kmx = d.kmx;
    // Both dam structures draw from layers 2 to KMX - 1. Structure 1 is a 60 m line sink at the
    // spillway crest. Structure 2 is a point sink at the outlet elevation.
    for (int s = 1; s <= 2; ++s) {
        dam.setSTRIC(s, "OFF");
        dam.setESTRT(s, 2);
        dam.setESTRB(s, kmx - 1);
    }
    dam.setSINKC(1, "LINE");
    dam.setESTR(1, static_cast<float>(kSpillwayCrest));
    dam.setWSTR(1, 60.0f);
    dam.setSINKC(2, "POINT");
    dam.setESTR(2, static_cast<float>(kOutletElevation));
    dam.setWSTR(2, 0.0f);
    cf.GlobalParam.setNST(2);

    // A town's intake at the dam.
    cf.SetCountOf(C::Withdrawals, 1);
    // The intake sits at the reservoir's last interior segment, the one next to the dam.
    cf.Withdrawals.setIWD(1, d.ds[kReservoir]);
    cf.Withdrawals.setWDIC(1, "OFF");
    cf.Withdrawals.setEWD(1, 108.0f);
    cf.Withdrawals.setEWDT(1, 2);
    cf.Withdrawals.setEWDB(1, kmx - 1);

    // A side creek into the reservoir, entering at its own density, and one into the river.
    cf.SetCountOf(C::Tributaries, 2);
    // The tributaries enter at the segments nearest 20 km up the reservoir and 28 km up the river.
    const int at[2] = {d.Nearest(kReservoir, 20000), d.Nearest(kRiver, 28000)};
    const char* place[2] = {"DENSITY", "DISTR"};
    for (int t = 1; t <= 2; ++t) {
        cf.Tributaries.setITR(t, at[t - 1]);
        cf.Tributaries.setPTRC(t, place[t - 1]);
        cf.Tributaries.setTRIC(t, "OFF");
        cf.Tributaries.setETRT(static_cast<float>(t), 0.0f);
        cf.Tributaries.setETRB(static_cast<float>(t), 0.0f);
    }
}

void SetWaterBodies(clsControlFile& cf, const Design& d) {
    struct Body {
        float lat, lon, ebot;
        int bs, be;
        const char *grid, *kind;
        int eqn;
        float initialT;
    };
    // Water body 1 holds branches 1–2 as a lake with flat layers. Water body 2 holds branches 3–4
    // as a river. Each body's first branch is set as JBDN.
    const Body bodies[2] = {{45.02f, -122.91f, static_cast<float>(kDamBottom), 1, 2, "RECT", "LAKE", 6, 5.5f},
                            {45.13f, -122.78f, static_cast<float>(kRiverMouthBed), 3, 4, "TRAP", "RIVER", 7, -1.0f}};
    // Output at the three measuring stations and along the reservoir.
    const int dam = d.ds[kReservoir], mid = d.Nearest(kReservoir, 14000), arm = d.Nearest(kArm, 3000);
    const int river[3] = {d.ds[kRiver], d.Nearest(kRiver, 20000), d.Nearest(kCreek, 4000)};
    for (int w = 1; w <= 2; ++w) {
        const Body& b = bodies[w - 1];
        clsWaterBody& wb = cf.WaterBodies.WaterBody(w);
        wb.Lat = b.lat;
        wb.Lon = b.lon;
        wb.EBot = b.ebot;
        wb.BS = b.bs;
        wb.BE = b.be;
        wb.JBDN = b.bs;
        wb.GRIDC = b.grid;
        wb.RType = b.kind;
        wb.EQN = b.eqn;
        wb.TempI = b.initialT;
        wb.EVC = w == 1 ? "ON" : "OFF";
        // Snapshot, profile and spreadsheet output all use the same three segments of each water
        // body.
        const std::vector<int> stations =
            w == 1 ? std::vector<int>{dam, mid, arm} : std::vector<int>{river[0], river[1], river[2]};
        wb.setNISnp(static_cast<int32_t>(stations.size()));
        wb.setNIPrf(static_cast<int32_t>(stations.size()));
        wb.setNISpr(static_cast<int32_t>(stations.size()));
        for (int32_t j = 1; j <= static_cast<int32_t>(stations.size()); ++j) {
            const int s = stations[static_cast<size_t>(j - 1)];
            wb.setISnp(j, s);
            wb.setIPrf(j, s);
            wb.setISpr(j, s);
        }
        cf.GlobalParam.setMacroC(1, w, "OFF");
    }
    clsGlobalParam& gp = cf.GlobalParam;
    gp.setNITSRS(3);
    const int series[3] = {dam, mid, arm};
    for (int j = 1; j <= 3; ++j) {
        gp.setITSR(j, static_cast<float>(series[j - 1]));
        gp.setETSR(j, 0.0f);
    }
    gp.setNIKtt(2);
    gp.setIKtt(1, dam);
    gp.setIKtt(2, arm);
    // The sediment oxygen demand is chosen by the segment's branch, and boundary segments get 0.
    for (int i = 1; i <= d.imx; ++i) {
        const int b = d.branch[static_cast<size_t>(i)];
        gp.setSOD(i, b == kReservoir ? 1.0f : b == kArm ? 1.3f : b == 0 ? 0.0f : 0.3f);
    }
}

void PutSeason(clsControlFile& cf, const Design& d) {
    const char* titles[clsWaterBody::kTitleLines] = {
        "Season of a reservoir fed by a river - synthetic data for the viewer",
        "Reservoir (branch 1, dam at its downstream end) with an arm (branch 2);",
        "a river (branch 3) with a creek (branch 4) flows into its head",
        "Made by tools/season, the project's own code; values are plausible only",
        "",
        "",
        "",
        "",
        "",
        ""};
    // The array must hold exactly kTitleLines entries, because every title line is written.
    for (int i = 1; i <= clsWaterBody::kTitleLines; ++i) cf.WaterBodies.WaterBody(1).setTitleLines(i, titles[i - 1]);

    clsTimeParam& t = cf.TimeParam;
    t.TMSTRT = 1.0f;
    // The control file runs from JDAY 1 to 366, the first year only.
    t.TMEND = 366.0f;
    t.YEAR = static_cast<float>(kStartYear);
    t.setDLTD(1, 1.0f);
    clsGlobalParam& gp = cf.GlobalParam;
    gp.setIMX1(d.imx);
    gp.setKMX(d.kmx);
    gp.setTsrD(1, 1.0f);
    gp.setKttD(1, 1.0f);

    const float slope[5] = {0, 0, 0, static_cast<float>(kRiverSlope), static_cast<float>(kCreekSlope)};
    // The arm drains into the reservoir segment nearest its junction. The river drains into the
    // reservoir's first segment. The creek drains into the river segment nearest 15 km. The
    // reservoir has no downstream branch.
    const int dhs[5] = {0, 0, d.Nearest(kReservoir, kArmJunction), d.us[kReservoir], d.Nearest(kRiver, kCreekJunction)};
    for (int b = 1; b <= 4; ++b) {
        clsBranch& br = cf.Branches.BRANCH(b);
        br.US = d.us[b];
        br.DS = d.ds[b];
        br.UHS = b == kReservoir ? d.ds[kRiver] : 0;  // the river's last segment heads the reservoir
        br.DHS = dhs[b];
        br.signUHS = br.UHS > 0 ? 1 : 0;
        br.signDHS = br.DHS > 0 ? 1 : 0;
        br.NL = b == kReservoir ? 2 : 1;
        // The reservoir's branches get slope 0, so its layers stay flat. The river's slopes make
        // water body 2's layers follow its bed.
        br.Slope = slope[b];
        br.Slopec = slope[b];
    }
    SetStructures(cf, d);
    SetWaterBodies(cf, d);

    clsFileNames& fn = cf.FileNames;
    fn.setBTHFN(1, kReservoirBathymetryName);
    fn.setBTHFN(2, kRiverBathymetryName);
    fn.setVPLFN(1, kYearName);
    fn.setVPLFN(2, kYearName);
}

// A failed read is passed up. A read that succeeds with any warning is also refused, so every
// later read works on input the reader accepts without findings.
Outcome ReadControl(const std::string& text, clsControlFile& cf) {
    const Outcome read = cf.ReadFromText(kControlName, text);
    if (!read) return read;
    if (read.HasWarning())
        return Outcome::Refused("The season's control file reads with findings: " + read.Message());
    return Outcome::Ok();
}

}  // namespace

double ReservoirBed(double along) {
    const double f = along / kReservoirLength;
    return 88.3 + 30.4 * std::pow(f, 1.3) + 1.4 * std::sin(along / 1900) * f;
}

double ArmBed(double along) {
    const double junction = ReservoirBed(kArmJunction);
    return junction + (118.4 - junction) * std::pow(along / kArmLength, 1.15);
}

Outcome MakeInputs(const Plan& plan, std::string_view templateText, Inputs& inputs) {
    // These are the smallest plan sizes accepted. They keep the layer height divisor above zero
    // and give every branch several interior segments.
    if (plan.kmx < 8 || plan.reservoirSegments < 4 || plan.armSegments < 2 || plan.riverSegments < 2 ||
        plan.creekSegments < 2)
        return Outcome::Refused("The season needs at least 8 layers and a few segments in every branch.");
    const Design d = MakeDesign(plan);
    clsControlFile built;
    if (const Outcome read = ReadControl(std::string(templateText), built); !read)
        return Outcome::Refused("The example control file cannot be read: " + read.Message());
    PutSeason(built, d);
    // Once more through the reader, so that every value is one its field holds.
    clsControlFile cf;
    // The second reader's text becomes the control file, so what MakeInputs returns is what
    // ReadInputs will read.
    if (const Outcome read = ReadControl(built.WriteToText(), cf); !read) return read;
    inputs.control = cf.WriteToText();

    clsBthFile bf(&cf);
    // Sizes the bathymetry from the re-read control file, so its segments and layers match IMX and
    // KMX.
    if (const Outcome sized = bf.InitByCF(cf); !sized) return sized;
    const double hr = ReservoirHeight(d.kmx), hv = RiverHeight(d.kmx);
    for (int i = 1; i <= d.imx; ++i) {
        const size_t s = static_cast<size_t>(i);
        bf.setDLX(i, d.dlx[s]);
        bf.setPHI0(i, d.phi0[s]);
        // The water surface of 1 January: the winter pool, the river a metre deep.
        const bool river = i > d.ds[kArm] + 1;
        // Creek segments, including the creek's upstream boundary, rise from the junction's bed.
        // River segments rise from the mouth. A river segment 1000 m up has bed 119.5 + 0.6 =
        // 120.1 and surface 121.1. Boundary segments have along 0, so they take the mouth or
        // junction bed.
        const double bed = i >= d.us[kCreek] - 1 ? kRiverMouthBed + kRiverSlope * kCreekJunction +
                                                       kCreekSlope * d.along[s]
                                                 : kRiverMouthBed + kRiverSlope * d.along[s];
        bf.setELWS(i, river ? Tenths(bed + 1.0) : 112.3f);
        bf.setFriction(i, river ? 0.04f : 0.035f);
        // Boundary segments are given no widths.
        if (d.branch[s] != 0) {
            const std::vector<float> w = Widths(d, i);
            for (int k = 1; k <= d.kmx; ++k) bf.setWidth(i, k, w[static_cast<size_t>(k)]);
        }
    }
    for (int k = 1; k <= d.kmx; ++k) {
        // Every layer of a water body, boundary layers included, gets the same height.
        bf.setHeight(1, k, static_cast<float>(hr));
        bf.setHeight(2, k, static_cast<float>(hv));
    }
    // Water body 1 is written comma-separated and water body 2 in fixed layout, matching the two
    // names in the control file.
    bf.setCsvfile(1, true);
    bf.setCsvfile(2, false);
    for (int w = 1; w <= 2; ++w) bf.setWaterBodyLoaded(w, true);
    const Loaded<std::string> reservoir = bf.WriteToText(1), river = bf.WriteToText(2);
    if (!reservoir) return reservoir.outcome;
    if (!river) return river.outcome;
    inputs.reservoirBathymetry = reservoir.value;
    inputs.riverBathymetry = river.value;
    return Outcome::Ok();
}

Outcome ReadInputs(const Inputs& inputs, LinkageContent& g) {
    clsControlFile cf;
    if (const Outcome read = ReadControl(inputs.control, cf); !read) return read;
    clsBthFile bf(&cf);
    if (const Outcome sized = bf.InitByCF(cf); !sized) return sized;
    for (const auto& [wb, name, text] : {std::tuple{1, kReservoirBathymetryName, &inputs.reservoirBathymetry},
                                         std::tuple{2, kRiverBathymetryName, &inputs.riverBathymetry}}) {
        const Outcome read = bf.ReadFromText(wb, name, *text);
        if (!read || read.HasWarning()) return Outcome::Refused(read.Message());
    }
    // Computes the layer elevations that the cell marks and elevations below read through Elev.
    if (const Outcome elevations = bf.CalcLayerElev(); !elevations) return elevations;

    const int imx = bf.IMX1(), kmx = bf.KMX();
    g.imx = imx;
    g.kmx = kmx;
    g.waterBodies.clear();
    for (int w = 1; w <= cf.WaterBodies.NumWaterBody(); ++w)
        g.waterBodies.emplace_back(cf.WaterBodies.WaterBody(w).BS, cf.WaterBodies.WaterBody(w).BE);
    g.branches.clear();
    // The first entries are placeholders, so a branch number indexes these directly. Each angle is
    // atan(slope), which gives sine 0 and cosine 1 for the flat reservoir.
    std::vector<double> sine{0}, cosine{1};
    for (int b = 1; b <= cf.Branches.NumBranch(); ++b) {
        const clsBranch& br = cf.Branches.BRANCH(b);
        g.branches.push_back({br.US, br.DS, br.UHS, br.DHS});
        const double angle = std::atan(static_cast<double>(br.Slope));
        sine.push_back(std::sin(angle));
        cosine.push_back(std::cos(angle));
    }
    // The geometry's lengths and bearings are indexed from 0, so segment i sits at i - 1.
    g.dlx.assign(static_cast<size_t>(imx), 0.0f);
    g.phi0.assign(static_cast<size_t>(imx), 0.0f);
    for (int i = 1; i <= imx; ++i) {
        g.dlx[static_cast<size_t>(i - 1)] = bf.DLX(i);
        g.phi0[static_cast<size_t>(i - 1)] = bf.PHI0(i);
    }
    g.layerThickness.clear();
    // Layer heights are stored water body by water body, KMX values each.
    for (int w = 1; w <= g.NWB(); ++w)
        for (int k = 1; k <= kmx; ++k) g.layerThickness.push_back(bf.Height(w, k));
    g.cellWidth.assign(static_cast<size_t>(imx) * static_cast<size_t>(kmx), 0.0f);
    g.cellFlag.assign(g.cellWidth.size(), 0);
    for (int i = 1; i <= imx; ++i) {
        for (int k = 1; k <= kmx; ++k) {
            g.cellWidth[g.Cell(k, i)] = bf.Width(i, k);
            g.cellFlag[g.Cell(k, i)] = bf.Width(i, k) > 0 ? 1 : 0;
        }
    }
    // The cells that take or give water carry their kind, as a model run marks them: the dam's outlet
    // structures ("Out"), the town's intake ("With"), every cell of a tributary's segment ("Trib").
    using C = clsControlFile::Counted;
    // Marks the first existing cell from the top whose layer contains `elevation`. Its top must be
    // at or above the elevation and the next layer's top below it. If no cell fits, nothing is
    // marked. For the outlet at 101 m, this is the dam cell whose layer spans 101.
    const auto mark = [&](int i, double elevation, int16_t kind) {
        for (int k = 1; k <= kmx; ++k) {
            const bool below = k == kmx || bf.Elev(i, k + 1) < elevation;
            if (g.cellFlag[g.Cell(k, i)] > 0 && bf.Elev(i, k) >= elevation && below) {
                g.cellFlag[g.Cell(k, i)] = kind;
                return;
            }
        }
    };
    for (int b = 1; b <= cf.Branches.NumBranch(); ++b) {
        const clsBranch& br = cf.Branches.BRANCH(b);
        // Structures are marked at each branch's last interior segment. Only the reservoir has
        // any.
        for (int s = 1; s <= br.NSTR(); ++s) mark(br.DS, br.ESTR(s), kOutflowCell);
    }
    for (int w = 1; w <= cf.CountOf(C::Withdrawals); ++w) mark(cf.Withdrawals.IWD(w), cf.Withdrawals.EWD(w), kWithdrawalCell);
    for (int t = 1; t <= cf.CountOf(C::Tributaries); ++t) {
        const int i = cf.Tributaries.ITR(t);
        for (int k = 1; k <= kmx; ++k)
            if (g.cellFlag[g.Cell(k, i)] > 0) g.cellFlag[g.Cell(k, i)] = kTributaryCell;
    }

    // Distances from the downstream face of each branch's downstream boundary segment; elevations of
    // the cell centres from the editor's layer tops, the boundary segments continuing the bed's slope.
    g.cellDistance.assign(static_cast<size_t>(kmx) * static_cast<size_t>(imx + 1), 0.0f);
    g.cellElevation.assign(g.cellDistance.size(), 0.0f);
    const auto L = [&](int i) { return static_cast<double>(bf.DLX(i)); };
    // Each branch runs from its downstream boundary ds + 1 up to its upstream boundary us - 1.
    for (int b = 1; b <= g.NBR(); ++b) {
        const LinkageContent::Branch& br = g.BranchOf(b);
        const int w = g.WaterbodyOfSegment(br.us);
        // The boundary's centre lies half its length from its downstream face. Each step upstream
        // adds half of both neighbours: with lengths 258 and 258, ds + 1 is at 129 and ds at 387.
        double distance = L(br.ds + 1) / 2;
        for (int i = br.ds + 1; i >= br.us - 1; --i) {
            if (i <= br.ds) distance += (L(i + 1) + L(i)) / 2;
            const int own = std::clamp(i, br.us, br.ds);
            // A boundary segment borrows the layer tops of its interior neighbour. It is raised
            // upstream, or lowered downstream, by the distance between their centres times the
            // slope's sine. This is zero in the flat reservoir.
            const double rise = i == own ? 0 : (L(i) + L(own)) / 2 * sine[static_cast<size_t>(b)] * (i < own ? 1 : -1);
            for (int k = 1; k <= kmx; ++k) {
                const double top = bf.Elev(own, k) + rise;
                const double centre = k < kmx ? (top + bf.Elev(own, k + 1) + rise) / 2
                                              : top - g.Thickness(w, k) * cosine[static_cast<size_t>(b)] / 2;
                g.cellDistance[g.Plane(k, i)] = static_cast<float>(distance);
                g.cellElevation[g.Plane(k, i)] = static_cast<float>(centre);
            }
        }
    }
    return Outcome::Ok();
}

std::vector<Place> Places(const LinkageContent& g) {
    std::vector<Place> places(static_cast<size_t>(g.imx) + 1);
    for (int b = 1; b <= g.NBR(); ++b) {
        const LinkageContent::Branch& br = g.BranchOf(b);
        // Subtracting the boundary's length measures from segment ds's downstream face. Centre 387
        // becomes 129, half of ds's 258 m, as MakeDesign's along gives.
        const double shift = g.dlx[static_cast<size_t>(br.ds)];  // DLX of the boundary segment DS + 1
        for (int i = br.us; i <= br.ds; ++i)
            places[static_cast<size_t>(i)] = {b, g.cellDistance[g.Plane(1, i)] - shift};
    }
    return places;
}

int SegmentAt(const LinkageContent& g, int branch, double along) {
    // The places are rebuilt on every call. The nearest rule matches Design::Nearest, ties
    // included.
    const std::vector<Place> places = Places(g);
    const LinkageContent::Branch& br = g.BranchOf(branch);
    int best = br.ds;
    for (int i = br.us; i <= br.ds; ++i)
        if (std::fabs(places[static_cast<size_t>(i)].along - along) <
            std::fabs(places[static_cast<size_t>(best)].along - along))
            best = i;
    return best;
}

}  // namespace Season
