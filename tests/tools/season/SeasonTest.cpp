// The season sample, written small (Plan::Small: the same system on a coarse grid, a record every three
// days) and read back as the viewer and the editor read it: the input files through the editor's
// document and bathymetry, the linkage files through LinkageFile and LinkageReader, the measured data
// through MeasuredData, the project through ViewerSession. What a modeller looks for is checked in the
// values read: a thermocline that deepens and breaks down, oxygen drawn down below it, an interflow with a
// return current, cells that dry when the pool falls, a constituent switched off, days past 1,000, and
// measured data that the model matches on some dates and not on others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Formatting.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "MeasuredData.h"
#include "ModelArrays.h"
#include "SeasonFiles.h"
#include "SeasonPhysics.h"
#include "TempDir.h"
#include "WholeFile.h"
#include "ViewerSession.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace fs = std::filesystem;
using namespace Season;

namespace {

const fs::path kExample = fs::path(QX_SOURCE_DIR) / "examples" / "qx_con.npt";

// Temperature, then constituent j at 2 + j, as parameter list positions.
constexpr int kU = 0, kW = 1, kT = 2;
constexpr int Of(Constituent j) {
    return 2 + j;
}

std::string Example() {
    const Loaded<std::string> example = qx::ReadWholeFile(kExample, uintmax_t{64} << 20);
    EXPECT_TRUE(example.IsOk()) << example.outcome.Message();
    return example.value;
}

// The geometry of a plan as the viewer loads it: a linkage file of the grid alone, no records.
LinkageContent Grid(const Plan& plan) {
    Inputs inputs;
    LinkageContent g;
    EXPECT_TRUE(MakeInputs(plan, Example(), inputs).IsOk());
    EXPECT_TRUE(ReadInputs(inputs, g).IsOk());
    return g;
}
std::shared_ptr<const LinkageFile> FullGrid() {
    return LinkageWriter::Load(Grid(Plan::Full()));
}

class SeasonTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir("qx_season");
        std::vector<std::string> written;
        const Outcome outcome = WriteSeason(Plan::Small(), kExample, dir_->Path(), written);
        ASSERT_TRUE(outcome.IsOk()) << outcome.Message();
        ASSERT_EQ(written.size(), 8u);
        for (const char* name : {kYearName, kLaterName}) {
            std::shared_ptr<const LinkageFile> file;
            const LinkageLoadResult loaded = LinkageFile::Load((dir_->Path() / name).string(), {}, file);
            ASSERT_TRUE(loaded.IsLoaded()) << loaded.outcome.Message();
            ASSERT_FALSE(loaded.outcome.HasWarning()) << loaded.outcome.Message();
            (name == std::string(kYearName) ? year_ : later_) = file;
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
        year_.reset();
        later_.reset();
    }

    static fs::path File(const char* name) { return dir_->Path() / name; }
    const LinkageFile& Year() const { return *year_; }

    // The record nearest a day of the first year.
    int64_t Record(double day) const {
        const std::vector<float>& days = year_->SnapshotJdays();
        return std::min_element(days.begin(), days.end(),
                                [day](float a, float b) { return std::fabs(a - day) < std::fabs(b - day); }) -
               days.begin();
    }
    // Layers 1 .. KMX of a segment (index 0 unused) at a day.
    std::vector<float> Column(int position, int segment, double day) const {
        LinkageReader reader;
        EXPECT_TRUE(reader.Open(year_).IsOk());
        std::vector<float> out(static_cast<size_t>(Year().KMX()) + 1, 0.0f);
        EXPECT_TRUE(reader.ReadColumn(Record(day), position, segment, std::span(out).subspan(1)).IsOk());
        return out;
    }
    float Surface(int segment, double day) const {
        LinkageReader reader;
        EXPECT_TRUE(reader.Open(year_).IsOk());
        std::vector<float> out(static_cast<size_t>(Year().IMX()));
        EXPECT_TRUE(reader.ReadSurface(Record(day), out).IsOk());
        return out[static_cast<size_t>(segment - 1)];
    }
    // The wet cells of a segment from the top: (depth of the centre below the surface, value).
    std::vector<std::pair<double, double>> Wet(int position, int segment, double day) const {
        const std::vector<float> v = Column(position, segment, day);
        const double surface = Surface(segment, day);
        std::vector<std::pair<double, double>> wet;
        for (int k = 1; k <= Year().KMX(); ++k)
            if (Year().HasCell(k, segment) && v[static_cast<size_t>(k)] != kInvalid)
                wet.emplace_back(surface - Year().CellCentre(k, segment), v[static_cast<size_t>(k)]);
        return wet;
    }
    // The depth of the steepest fall of temperature between neighbouring cells, and that fall per metre.
    std::pair<double, double> Thermocline(int segment, double day) const {
        const auto wet = Wet(kT, segment, day);
        std::pair<double, double> best{0, 0};
        for (size_t n = 1; n < wet.size(); ++n) {
            const double fall = (wet[n - 1].second - wet[n].second) / (wet[n].first - wet[n - 1].first);
            if (fall > best.second) best = {(wet[n].first + wet[n - 1].first) / 2, fall};
        }
        return best;
    }

    static TempDir* dir_;
    static std::shared_ptr<const LinkageFile> year_, later_;
};
TempDir* SeasonTest::dir_ = nullptr;
std::shared_ptr<const LinkageFile> SeasonTest::year_, SeasonTest::later_;

}  // namespace

// The control file and bathymetry open in the editor without a word, and every number of the output's
// grid is the one they hold: branches, lengths, bearings, layer heights, widths and layer tops.
TEST_F(SeasonTest, OutputGridIsTheInputsGrid) {
    clsControlFile cf;
    cf.CFFileName = File(kControlName).string();
    const Outcome opened = cf.OpenFile();
    ASSERT_TRUE(opened.IsOk()) << opened.Message();
    EXPECT_FALSE(opened.HasWarning()) << opened.Message();
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf).IsOk());
    for (const Outcome& o : bf.ReadFromFiles()) ADD_FAILURE() << o.Message();
    EXPECT_TRUE(bf.csvfile(1));
    EXPECT_FALSE(bf.csvfile(2));

    const LinkageFile& f = Year();
    ASSERT_EQ(f.NWB(), 2);
    ASSERT_EQ(f.NBR(), 4);
    ASSERT_EQ(f.IMX(), bf.IMX1());
    ASSERT_EQ(f.KMX(), bf.KMX());
    for (int w = 1; w <= 2; ++w) {
        EXPECT_EQ(f.BS(w), cf.WaterBodies.WaterBody(w).BS);
        EXPECT_EQ(f.BE(w), cf.WaterBodies.WaterBody(w).BE);
        for (int k = 1; k <= f.KMX(); ++k) EXPECT_EQ(f.LayerThickness(w, k), bf.Height(w, k));
    }
    for (int b = 1; b <= 4; ++b) {
        const clsBranch& br = cf.Branches.BRANCH(b);
        EXPECT_EQ(std::vector({f.US(b), f.DS(b), f.UHS(b), f.DHS(b)}), std::vector({br.US, br.DS, br.UHS, br.DHS}))
            << "branch " << b;
        for (int i = f.US(b); i <= f.DS(b); ++i) {
            EXPECT_EQ(f.DLX(i), bf.DLX(i));
            EXPECT_EQ(f.PHI0(i), bf.PHI0(i));
            for (int k = 1; k <= f.KMX(); ++k) {
                EXPECT_EQ(f.CellWidth(k, i), bf.Width(i, k));
                EXPECT_EQ(f.HasCell(k, i), bf.Width(i, k) > 0);
                if (k < f.KMX()) {
                    EXPECT_NEAR(f.CellTop(k, i), bf.Elev(i, k), 1e-3) << "cell " << k << ", " << i;
                }
            }
        }
    }
    // Distances as the longitudinal profile draws them: from the downstream face of the boundary
    // segment below each branch, so that twice the boundary segment's distance is its length.
    for (int b = 1; b <= 4; ++b) {
        EXPECT_FLOAT_EQ(2 * f.CellDistance(1, f.DS(b) + 1), f.DLX(f.DS(b) + 1));
        double length = f.DLX(f.DS(b) + 1) + f.DLX(f.US(b) - 1) / 2;
        for (int i = f.US(b); i <= f.DS(b); ++i) length += f.DLX(i);
        EXPECT_NEAR(f.BranchLength(b), length, 1e-3 * length);
    }
    // The reservoir's layers are flat; the river's rise upstream with its bed.
    EXPECT_FLOAT_EQ(f.MinBottom(1), static_cast<float>(kDamBottom));
    EXPECT_GT(f.CellTop(f.KMX(), f.US(3)), f.CellTop(f.KMX(), f.DS(3)) + 0.8 * kRiverSlope * kRiverLength);
}

// Laid out from the bearings and lengths as the plan view lays them out, the branches make a believable
// map: branch 1 is the outlet, every other branch joins the branch it names where it names it, bends are
// gentle, the arm leaves to the left of the reservoir and the creek comes in from the river's right, and
// no two branches come near each other away from where they join.
TEST(SeasonPlan, BranchesLayOutAsABelievablePlan) {
    const std::shared_ptr<const LinkageFile> full = FullGrid();
    ASSERT_TRUE(full);
    const LinkageFile& f = *full;
    EXPECT_EQ(f.DHS(1), 0);
    for (int b = 1; b <= 4; ++b) EXPECT_NE(std::abs(f.UHS(b)), f.DS(1));
    EXPECT_EQ(f.DHS(3), f.US(1));  // the river flows into the reservoir's head
    EXPECT_EQ(f.UHS(1), f.DS(3));
    EXPECT_TRUE(f.US(1) < f.DHS(2) && f.DHS(2) < f.DS(1));
    EXPECT_TRUE(f.US(3) < f.DHS(4) && f.DHS(4) < f.DS(3));

    struct Point {
        double x = 0, y = 0;
    };
    std::vector<Point> centre(static_cast<size_t>(f.IMX()) + 1), face(centre.size());
    std::vector<int> placed(5, 0);
    const auto place = [&](auto&& self, int b, Point origin) -> void {
        placed[static_cast<size_t>(b)] = 1;
        for (int i = f.DS(b); i >= f.US(b); --i) {
            const double t = f.PHI0(i), l = f.DLX(i);
            centre[static_cast<size_t>(i)] = {origin.x + l / 2 * std::sin(t), origin.y + l / 2 * std::cos(t)};
            origin = {origin.x + l * std::sin(t), origin.y + l * std::cos(t)};
            face[static_cast<size_t>(i)] = origin;
            if (i > f.US(b)) {
                const double turn = std::remainder(f.PHI0(i - 1) - t, 2 * std::numbers::pi);
                EXPECT_LT(std::fabs(turn), 40 * std::numbers::pi / 180) << "segment " << i;
            }
        }
        for (int j = 1; j <= f.NBR(); ++j)
            if (j != b && f.US(b) <= f.DHS(j) && f.DHS(j) <= f.DS(b))
                self(self, j, f.DHS(j) == f.US(b) ? face[static_cast<size_t>(f.US(b))]
                                                  : centre[static_cast<size_t>(f.DHS(j))]);
    };
    place(place, 1, {0, 0});
    EXPECT_EQ(placed, std::vector<int>({0, 1, 1, 1, 1}));

    const auto distance = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const auto side = [&](int b, int j) {  // > 0: branch j's far end lies left of branch b where j joins
        const int at = f.DHS(j);
        const double t = f.PHI0(at);
        const Point end = face[static_cast<size_t>(f.US(j))], from = centre[static_cast<size_t>(at)];
        (void)b;
        return (end.x - from.x) * -std::cos(t) + (end.y - from.y) * std::sin(t);
    };
    EXPECT_GT(side(1, 2), 0);
    EXPECT_LT(side(3, 4), 0);
    // The reservoir runs north-east from the dam, most of its length in a straight line.
    const Point head = face[static_cast<size_t>(f.US(1))];
    EXPECT_GT(head.x, 0);
    EXPECT_GT(head.y, 0);
    EXPECT_GT(distance(head, {0, 0}), 0.6 * kReservoirLength);

    double closest = 1e9;
    for (int i = 1; i <= f.IMX(); ++i) {
        const int bi = f.WaterbodyOfSegment(i) == 1 ? (i <= f.DS(1) ? 1 : 2) : (i <= f.DS(3) ? 3 : 4);
        for (int j = i + 1; j <= f.IMX(); ++j) {
            const int bj = f.WaterbodyOfSegment(j) == 1 ? (j <= f.DS(1) ? 1 : 2) : (j <= f.DS(3) ? 3 : 4);
            const bool ownI = f.US(bi) <= i && i <= f.DS(bi), ownJ = f.US(bj) <= j && j <= f.DS(bj);
            if (bi == bj || !ownI || !ownJ) continue;
            // Away from the junction of the two, if they join.
            const int joined = f.DHS(bj) >= f.US(bi) && f.DHS(bj) <= f.DS(bi)   ? f.DHS(bj)
                               : f.DHS(bi) >= f.US(bj) && f.DHS(bi) <= f.DS(bj) ? f.DHS(bi)
                                                                                  : 0;
            const Point a = centre[static_cast<size_t>(i)], c = centre[static_cast<size_t>(j)];
            if (joined && std::min(distance(a, centre[static_cast<size_t>(joined)]),
                                   distance(c, centre[static_cast<size_t>(joined)])) < 3000)
                continue;
            closest = std::min(closest, distance(a, c));
        }
    }
    EXPECT_GT(closest, 1500);
}

// The full season is several hundred segments by a few dozen layers, a record a day through its first
// year and a record a week through the two after it.
TEST(SeasonPlan, TheFullSeasonIsLarge) {
    const LinkageContent grid = Grid(Plan::Full());
    const std::shared_ptr<const LinkageFile> f = LinkageWriter::Load(grid);
    ASSERT_TRUE(f);
    const LinkageContent year = YearContent(grid, Plan::Full()), later = LaterContent(grid, Plan::Full());
    EXPECT_EQ(year.records, 365);
    EXPECT_EQ(year.jday(0), 1.0f);
    EXPECT_EQ(year.jday(364), 365.0f);
    EXPECT_EQ(later.jday(0), 366.0f);
    EXPECT_EQ(later.jday(1), 373.0f);
    EXPECT_EQ(later.jday(later.records - 1), 1094.0f);
    EXPECT_GE(f->IMX(), 300);
    EXPECT_GE(f->KMX(), 30);
    int reservoirCells = 0;
    for (int i = f->US(1); i <= f->DS(1); ++i)
        for (int k = 1; k <= f->KMX(); ++k) reservoirCells += f->HasCell(k, i);
    EXPECT_GT(reservoirCells, 1500);
    // A plan that cannot hold the system, and an example that is not there, are refused.
    Inputs inputs;
    EXPECT_FALSE(MakeInputs(Plan{4, 2, 2, 2, 6}, Example(), inputs).IsOk());
    TempDir dir;
    std::vector<std::string> written;
    EXPECT_FALSE(WriteSeason(Plan::Small(), dir.Path() / "none.npt", dir.Path() / "out", written).IsOk());
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / kProjectName));
}

// At the dam: cold and mixed in winter, a warm surface over a thermocline from spring that is steep in
// summer and deeper in September, and turnover by mid-December.
TEST_F(SeasonTest, ThermoclineDeepensAndBreaksDown) {
    const int dam = Year().DS(1);
    const auto march = Wet(kT, dam, 60), july = Wet(kT, dam, 196), december = Wet(kT, dam, 352);
    ASSERT_GT(march.size(), 8u);
    EXPECT_LT(march.front().second - march.back().second, 0.5);
    EXPECT_LT(march.front().second, 8);
    EXPECT_GT(july.front().second, 20);
    EXPECT_LT(july.back().second, 9);
    EXPECT_LT(std::fabs(december.front().second - december.back().second), 0.5);
    EXPECT_GT(july.front().second, march.front().second + 12);

    const auto june = Thermocline(dam, 166), september = Thermocline(dam, 250);
    EXPECT_GT(june.second, 1.0);  // degC per metre
    EXPECT_GT(september.second, 0.5);
    EXPECT_LT(june.first, 9);
    EXPECT_GT(september.first, june.first + 3);
    // The weather shows: the surface is no straight line from day to day.
    const auto a = Wet(kT, dam, 181), b = Wet(kT, dam, 184), c = Wet(kT, dam, 187);
    EXPECT_GT(std::fabs(a.front().second - 2 * b.front().second + c.front().second), 0.05);
}

// Dissolved oxygen near saturation above the thermocline and drawn down below it, anoxic at the bottom by
// late summer, the arm worse than the main body; a sag after turnover; full in winter.
TEST_F(SeasonTest, OxygenIsDrawnDownBelowTheThermocline) {
    const int dam = Year().DS(1);
    const auto february = Wet(Of(kOxygen), dam, 40), august = Wet(Of(kOxygen), dam, 232);
    for (const auto& [depth, oxygen] : february) EXPECT_GT(oxygen, 10) << depth;
    EXPECT_GT(august.front().second, 7.5);
    EXPECT_LT(august.back().second, 1.0);
    const double thermocline = Thermocline(dam, 232).first;
    for (const auto& [depth, oxygen] : august)
        if (depth < thermocline - 3) {
            EXPECT_GT(oxygen, 7) << depth;
        }
    const auto turnover = Wet(Of(kOxygen), dam, 340);
    for (const auto& [depth, oxygen] : turnover) {
        EXPECT_LT(oxygen, 0.95 * 11.3) << depth;  // below saturation all the way up
        EXPECT_GT(oxygen, 5) << depth;
    }
    // Phosphate and ammonium come off the anoxic bed.
    EXPECT_GT(Wet(Of(kPhosphate), dam, 260).back().second, 5 * Wet(Of(kPhosphate), dam, 260).front().second);
    EXPECT_GT(Wet(Of(kAmmonium), dam, 260).back().second, 0.2);
}

// Mid-reservoir in July the river runs as an interflow at the depth where the lake is as warm as the river,
// with a return current (negative velocities) above it; every section carries the same flow between the
// junctions, and the vertical velocities go both ways.
TEST_F(SeasonTest, InflowPlumeRunsAtItsDensityLevelUnderAReturnCurrent) {
    const LinkageFile& f = Year();
    const int mid = (f.US(1) + f.DS(1)) / 2 - 2;
    const double day = 199;
    const auto u = Wet(kU, mid, day), t = Wet(kT, mid, day);
    ASSERT_EQ(u.size(), t.size());
    const auto fastest = std::max_element(u.begin(), u.end(), [](auto& a, auto& b) { return a.second < b.second; });
    const auto slowest = std::min_element(u.begin(), u.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_GT(fastest->second, 0.005);
    EXPECT_LT(slowest->second, -0.002);
    EXPECT_LT(slowest->first, fastest->first);  // the return current above the plume
    // The river's own temperature, at its mouth.
    const auto river = Wet(kT, f.DS(3), day);
    ASSERT_FALSE(river.empty());
    const double plumeT = t[static_cast<size_t>(fastest - u.begin())].second;
    EXPECT_NEAR(plumeT, river.front().second, 2.5);
    EXPECT_GT(t.front().second, river.front().second + 3);  // the river is colder than the lake's surface

    // The flow of neighbouring sections between the arm and the head is the same: sum of U B h.
    const auto flow = [&](int i) {
        const std::vector<float> v = Column(kU, i, day);
        const double surface = Surface(i, day);
        double q = 0;
        for (int k = 2; k < f.KMX(); ++k) {
            if (!f.HasCell(k, i) || v[static_cast<size_t>(k)] == kInvalid) continue;
            const double top = std::min<double>(f.CellTop(k, i), surface);
            const double bottom = f.CellTop(k, i) - f.LayerThickness(1, k);
            q += v[static_cast<size_t>(k)] * f.CellWidth(k, i) * (top - bottom);
        }
        return q;
    };
    EXPECT_GT(flow(mid), 5);
    EXPECT_NEAR(flow(mid), flow(mid - 1), 0.01 * flow(mid));
    int up = 0, down = 0;
    for (int i = f.US(1); i <= f.DS(1); ++i)
        for (const auto& [depth, w] : Wet(kW, i, day)) {
            up += w > 1e-7;
            down += w < -1e-6;
        }
    EXPECT_GT(up, 3);
    EXPECT_GT(down, 3);
    // The water sinks where the river plunges, in the first kilometres below the head.
    double sinking = 0;
    for (int i = f.US(1); i <= f.US(1) + 3; ++i)
        for (const auto& [depth, w] : Wet(kW, i, day)) sinking = std::min(sinking, w);
    EXPECT_LT(sinking, -1e-5);
}

// When the pool falls the reservoir's upper cells dry: in December a cell of the head that was wet in June
// holds the invalid value in every block, the lowest cell of the head stays partly wet (the river's
// thread), and the arm's head falls dry altogether.
TEST_F(SeasonTest, CellsDryWhenThePoolFalls) {
    const LinkageFile& f = Year();
    const int head = f.US(1);
    int top = 0, bottom = 0;
    for (int k = 2; k < f.KMX(); ++k)
        if (f.HasCell(k, head)) {
            if (top == 0) top = k;
            bottom = k;
        }
    ASSERT_GT(bottom, top);
    EXPECT_GT(Surface(head, 170), f.CellTop(top, head) - f.LayerThickness(1, top));  // wet in June
    EXPECT_NE(Column(kT, head, 170)[static_cast<size_t>(top)], kInvalid);
    for (int p = 0; p < f.ParameterCount(); ++p)
        EXPECT_EQ(Column(p, head, 352)[static_cast<size_t>(top)], kInvalid) << "position " << p;
    const double bed = f.CellTop(bottom, head) - f.LayerThickness(1, bottom);
    EXPECT_GT(Surface(head, 352), bed);
    EXPECT_LT(Surface(head, 352), f.CellTop(bottom, head));
    EXPECT_NE(Column(kT, head, 352)[static_cast<size_t>(bottom)], kInvalid);
    EXPECT_GT(Column(kU, head, 352)[static_cast<size_t>(bottom)], 0.05);  // the river flows on

    const int armHead = f.US(2);
    for (int k = 2; k < f.KMX(); ++k)
        if (f.HasCell(k, armHead)) {
            EXPECT_EQ(Column(kT, armHead, 352)[static_cast<size_t>(k)], kInvalid) << "layer " << k;
            EXPECT_LT(Surface(armHead, 352), f.CellTop(k, armHead) - f.LayerThickness(1, k));
        }
    EXPECT_TRUE(Wet(kT, armHead, 170).size() > 0);  // full in June
}

// The parameters, their switch, the times of both files and the outflow.
TEST_F(SeasonTest, ConstituentsTimesAndOutflow) {
    const LinkageFile& f = Year();
    const std::vector<std::string> names = {"TDS", "Age", "Suspended solids", "Phosphate",
                                            "Ammonium", "Nitrate-nitrite", "Algae", "Dissolved oxygen"};
    ASSERT_EQ(f.NumActive(), 8);
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(f.ConstituentName(j), names[static_cast<size_t>(j - 1)]);
        EXPECT_EQ(f.ConstituentOn(j), j != kAlgae);
    }
    for (const auto& [depth, algae] : Wet(Of(kAlgae), f.DS(1), 200)) EXPECT_EQ(algae, 0) << depth;
    EXPECT_FLOAT_EQ(f.InvalidValue(), kInvalid);

    EXPECT_EQ(f.SnapshotJday(0), 1.0f);
    EXPECT_EQ(f.SnapshotJday(1) - f.SnapshotJday(0), static_cast<float>(Plan::Small().yearStep));
    EXPECT_LE(f.SnapshotJday(f.LastSnapshotIndex()), 365.0f);
    EXPECT_GT(f.SnapshotJday(f.LastSnapshotIndex()), 365.0f - static_cast<float>(Plan::Small().yearStep));
    const LinkageFile& l = *later_;
    EXPECT_EQ(l.SnapshotJday(0), 366.0f);
    EXPECT_GT(l.SnapshotJday(l.LastSnapshotIndex()), 1000.0f);
    EXPECT_EQ(l.IMX(), f.IMX());

    // Age grows in the hypolimnion through the summer and is young where the river comes in.
    const int dam = f.DS(1);
    EXPECT_GT(Wet(Of(kAge), dam, 280).back().second, Wet(Of(kAge), dam, 170).back().second + 80);
    EXPECT_LT(Wet(Of(kAge), f.US(1), 280).front().second, 10);

    ASSERT_TRUE(f.OutflowFlag());
    EXPECT_EQ(f.OutflowCount(), 365);
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(year_).IsOk());
    std::vector<float> flow(static_cast<size_t>(f.OutflowCount())), temperature(flow.size());
    ASSERT_TRUE(reader.ReadOutflowSeries(-1, flow).IsOk());
    ASSERT_TRUE(reader.ReadOutflowSeries(0, temperature).IsOk());
    EXPECT_GT(*std::min_element(flow.begin(), flow.end()), 3.9f);
    EXPECT_GT(*std::max_element(flow.begin(), flow.end()), 50.0f);
    EXPECT_LT(*std::max_element(temperature.begin(), temperature.end()), 18.0f);  // from below the surface
    EXPECT_GT(*std::min_element(temperature.begin(), temperature.end()), 3.0f);
}

// The measured profiles sit at three stations on the segments the generator meant, on ten dates; the
// model matches them closely on most dates and misses on the three chosen ones: the June thermocline,
// the August oxygen and the December turnover. The measured water levels follow the model's until the
// drawdown, which they run ahead of.
TEST_F(SeasonTest, MeasuredDataMatchOnSomeDatesAndMissOnOthers) {
    const LinkageFile& f = Year();
    CompareOptions options;
    options.distanceUnits = 2;
    options.depthUnits = 1;
    options.year = kStartYear;
    options.branchMouthRM.assign(5, 0.0f);
    for (int b = 1; b <= 4; ++b) options.branchMouthRM[static_cast<size_t>(b)] = static_cast<float>(MouthKm(b));
    CompareData data;
    const Outcome loaded = MeasuredData::LoadCompareFile(File(kCompareName).string(), f, options, data);
    ASSERT_TRUE(loaded.IsOk()) << loaded.Message();
    EXPECT_FALSE(loaded.HasWarning()) << loaded.Message();
    ASSERT_EQ(data.profiles.size(), 30u);
    ASSERT_EQ(data.columnRow, std::vector<int>({2, Of(kOxygen)}));
    // Dated by the model's rule: day 1 is 1 January 2021, so the first profile, of day 103 at 09:30, was
    // measured on 13 April.
    EXPECT_EQ(General_Utilities::FormatDate(data.profiles[0].date, "yyyy-mm-dd hh:nn"), "2021-04-13 09:30");

    const LinkageContent geometry = Grid(Plan::Small());
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(year_).IsOk());
    int missing = 0;
    for (size_t n = 0; n < data.profiles.size(); ++n) {
        const MeasuredProfile& p = data.profiles[n];
        const Station& s = kStations[n % 3];
        const double day = kProfileDays[n / 3];
        EXPECT_EQ(p.segment, SegmentAt(geometry, s.branch, s.km * 1000)) << s.name;
        EXPECT_NEAR(p.date - data.baseDate, day + (9.5 + static_cast<double>(n % 3)) / 24, 1e-3);
        const int64_t record = Record(day);
        ASSERT_NEAR(f.SnapshotJday(record), day, 0.01);  // measured on days with a record
        const float surface = Surface(p.segment, day);
        for (size_t c = 0; c < 2; ++c) {
            ProfileComparison comparison;
            ASSERT_TRUE(comparison.Compare(reader, record, data.columnRow[c], p.segment, surface, p, data, c).IsOk());
            const auto stats = comparison.Statistics();
            ASSERT_TRUE(stats.has_value());
            // Misses: the June thermocline everywhere, the August oxygen at the dam, the December
            // oxygen everywhere; on the days without a departure the model is close.
            const float rmse = (*stats)[2];
            const bool temperature = c == 0;
            const bool miss = (temperature && day == 157) || (!temperature && day == 238 && n % 3 == 0) ||
                              (!temperature && day == 337);
            const bool departed = day == 157 || day == 211 || day == 238 || day == 337;
            if (miss) {
                EXPECT_GT(rmse, 1.5f) << s.name << ", day " << day << (temperature ? ", temperature" : ", oxygen");
            } else if (!departed) {
                EXPECT_LT(rmse, 0.4f) << s.name << ", day " << day << (temperature ? ", temperature" : ", oxygen");
            }
            EXPECT_GE(comparison.Count(), 7);
        }
        for (size_t d = 0; d < p.DepthCount(); ++d) missing += data.Value(p, d, 1) == data.missing;
    }
    EXPECT_GT(missing, 10);

    HeadwaterData levels;
    const Outcome read = MeasuredData::LoadHeadwaterFile(File(kHeadwaterName).string(), kStartYear, 1, levels);
    ASSERT_TRUE(read.IsOk()) << read.Message();
    EXPECT_FALSE(read.HasWarning()) << read.Message();
    ASSERT_EQ(levels.date.size(), 365u);
    // A level each morning of 2021: days 1 to 365 at 08:00.
    EXPECT_EQ(General_Utilities::FormatDate(levels.date.front(), "yyyy-mm-dd hh:nn"), "2021-01-01 08:00");
    EXPECT_EQ(General_Utilities::FormatDate(levels.date.back(), "yyyy-mm-dd hh:nn"), "2021-12-31 08:00");
    const double base = levels.date.front() - (1 + 8.0 / 24);
    double spring = 0, autumn = 0;
    for (size_t n = 0; n < levels.date.size(); ++n) {
        const double day = levels.date[n] - base;
        const int64_t r = Record(day);
        if (std::fabs(f.SnapshotJday(r) - day) > 0.5) continue;
        const double error = std::fabs(levels.elevation[n] - Surface(f.DS(1), day));
        if (day > 90 && day < 180) spring = std::max(spring, error);
        if (day > 240 && day < 290) autumn = std::max(autumn, error);
    }
    EXPECT_LT(spring, 0.1);
    EXPECT_GT(autumn, 0.4);
}

// The project opens in the viewer: both files in slots 1 and 2, the measured profiles and water levels
// loaded, the gauge on branch 1 near the dam.
TEST_F(SeasonTest, ProjectOpensTheSeasonWithItsMeasuredData) {
    TempDir settings;
    ViewerSession session(settings.Path() / "QX_NVL.ini");
    std::vector<Notice> notices;
    session.Start({}, {}, settings.Folder(), notices);
    const ProjectOutcome opened = session.OpenProject(File(kProjectName).string(), {});
    ASSERT_TRUE(opened.outcome.IsOk()) << opened.outcome.Message();
    for (const Notice& n : opened.notices) ADD_FAILURE() << n.text;
    EXPECT_TRUE(session.SlotLoaded(1));
    EXPECT_TRUE(session.SlotLoaded(2));
    EXPECT_EQ(session.Slots.File(2)->Path(), File(kLaterName).string());
    EXPECT_TRUE(session.Compare.loaded);
    ASSERT_EQ(session.Compare.profiles.size(), 30u);
    // Stations in kilometres from the dam, depths in metres.
    EXPECT_EQ(session.Compare.profiles[0].segment, Year().DS(1));
    EXPECT_EQ(session.Compare.profiles[2].branch, 2);
    EXPECT_EQ(session.Compare.profiles[2].segment, SegmentAt(Grid(Plan::Small()), 2, 3000));
    EXPECT_EQ(session.Compare.profiles[0].depth[1], 1.0f);
    EXPECT_EQ(session.Headwater.date.size(), 365u);
    EXPECT_EQ(session.Settings.StartYear, kStartYear);
    const int gauge = session.HeadwaterSegment();
    EXPECT_GE(gauge, Year().DS(1) - 1);
    EXPECT_LE(gauge, Year().DS(1));
    EXPECT_TRUE(session.CalibStatsEnabled());
}
