// The bathymetry files of the bundled example control file, examples/bth_river.npt (fixed layout) and
// examples/bth_reservoir.npt (comma-separated layout), are made here by our own code for the grid
// that examples/qx_con.npt describes: a river reach of two branches falling towards a reservoir of
// two branches. The values are plausible, not taken from any real study.
//
// The test checks that the committed files are what this builder writes and that the editor reads
// and writes them back unchanged. Run it with QX_WRITE_EXAMPLES=1 to write the files anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kExamples = fs::path(QX_SOURCE_DIR) / "examples";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Values of one decimal, which the 8-column fields hold exactly as written.
float Tenths(double v) {
    return static_cast<float>(std::round(v * 10.0) / 10.0);
}

void ExampleDocument(clsControlFile& cf) {
    cf.ReadFromText("qx_con.npt", Slurp(kExamples / "qx_con.npt"));
    cf.CFFileName = (kExamples / "qx_con.npt").string();
}

// Segment i of branch b: its place along the branch from 0 (upstream) to 1 (downstream).
double Along(const clsBranch& b, int32_t i) {
    return b.DS > b.US ? static_cast<double>(i - b.US) / (b.DS - b.US) : 0.0;
}

void BuildBathymetry(clsControlFile& cf, clsBthFile& bf) {
    const int32_t kmx = bf.KMX();
    for (int32_t b = 1; b <= cf.Branches.NumBranch(); ++b) {
        const clsBranch& br = cf.Branches.BRANCH(b);
        const bool river = b <= 2;
        for (int32_t i = br.US - 1; i <= br.DS + 1; ++i) {
            const int32_t at = std::min(std::max(i, br.US), br.DS);
            const double x = Along(br, at);
            bf.setDLX(i,
                      Tenths(river ? 950.0 + 120.0 * std::sin(3.0 * at) : 700.0 + 60.0 * std::cos(2.0 * at)));
            // Bearings of the upstream direction: the main river comes from the north-west, its
            // tributary from the east, the reservoir from the north, its arm from the west.
            const double bearing[4] = {5.45, 1.55, 0.2, 4.7};
            bf.setPHI0(i, static_cast<float>(
                              std::round((bearing[b - 1] + 0.15 * std::sin(1.7 * at)) * 100.0) / 100.0));
            bf.setELWS(i, Tenths(river ? 104.2 - 4.4 * x : 104.0));
            bf.setFriction(i, b == 4 ? 0.0f : (river ? 0.04f : 0.035f));  // the arm takes the default
            const bool boundary = i < br.US || i > br.DS;
            for (int32_t k = 1; k <= kmx; ++k) {
                double w = 0;
                if (!boundary && k > 1 && k < kmx) {
                    const double fromBottom = kmx - 1 - k;  // 0 at the lowest active layer
                    if (river) {
                        w = (b == 1 ? 32.0 : 18.0) + (b == 1 ? 4.5 : 3.0) * fromBottom +
                            6.0 * std::sin(1.3 * at);
                    } else {
                        // The reservoir deepens towards the dam; the arm is shallow.
                        const double floor = b == 3 ? 9.0 * (1.0 - x) : 11.0;
                        w = fromBottom < floor
                                ? 0.0
                                : (b == 3 ? 140.0 : 60.0) + (b == 3 ? 38.0 : 22.0) * (fromBottom - floor);
                    }
                }
                bf.setWidth(i, k, Tenths(w));
            }
        }
    }
    for (int32_t k = 1; k <= kmx; ++k) {
        bf.setHeight(1, k, 0.5f);
        bf.setHeight(2, k, k == 1 ? 1.5f : 1.0f);
    }
    bf.setCsvfile(1, false);
    bf.setCsvfile(2, true);
    for (int32_t w = 1; w <= bf.NWB(); ++w) bf.setWaterBodyLoaded(w, true);
}

TEST(ExampleBathymetry, CommittedFilesAreWhatTheBuilderWrites) {
    clsControlFile cf;
    ExampleDocument(cf);
    ASSERT_EQ(cf.FileNames.BTHFN(1), "bth_river.npt");
    ASSERT_EQ(cf.FileNames.BTHFN(2), "bth_reservoir.npt");
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf));
    BuildBathymetry(cf, bf);
    const char* write = std::getenv("QX_WRITE_EXAMPLES");
    for (int32_t wb = 1; wb <= 2; ++wb) {
        const Loaded<std::string> text = bf.WriteToText(wb);
        ASSERT_TRUE(text);
        const fs::path path = kExamples / cf.FileNames.BTHFN(wb);
        if (write && std::string(write) == "1") std::ofstream(path, std::ios::binary) << text.value;
        EXPECT_EQ(Slurp(path), text.value)
            << "run the test with QX_WRITE_EXAMPLES=1 to write the examples anew";
    }
}

// Opened beside a copy of the control file, both files read without a word, the layer elevations
// link up, and a save writes them back byte for byte, each in its own layout.
TEST(ExampleBathymetry, OpenAndSaveIsByteIdentical) {
    TempDir dir("qx_example_bth");
    for (const char* name : {"qx_con.npt", "bth_river.npt", "bth_reservoir.npt"})
        fs::copy_file(kExamples / name, dir.Path() / name);
    clsControlFile cf;
    cf.CFFileName = (dir.Path() / "qx_con.npt").string();
    (void)cf.OpenFile();
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf));
    const std::vector<Outcome> report = bf.ReadFromFiles();
    for (const Outcome& o : report) ADD_FAILURE() << o.Message();
    EXPECT_FALSE(bf.csvfile(1));
    EXPECT_TRUE(bf.csvfile(2));
    EXPECT_FLOAT_EQ(bf.Elev(13, bf.KMX()), 96.5f);  // the river's downstream bottom
    EXPECT_GT(bf.Elev(2, bf.KMX()), bf.Elev(12, bf.KMX()));
    EXPECT_FLOAT_EQ(bf.Elev(30, bf.KMX()), 88.0f);  // the reservoir is flat
    ASSERT_TRUE(bf.WriteToFiles());
    EXPECT_EQ(Slurp(dir.Path() / "bth_river.npt"), Slurp(kExamples / "bth_river.npt"));
    EXPECT_EQ(Slurp(dir.Path() / "bth_reservoir.npt"), Slurp(kExamples / "bth_reservoir.npt"));
}

}  // namespace
