#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

TEST(BthFile, NamesResolveAgainstTheControlFilesFolderWithoutChangingTheCurrentOne) {
    const std::filesystem::path before = std::filesystem::current_path();
    clsControlFile cf;
    cf.CFFileName = "/projects/river/qx_con.npt";
    cf.FileNames.setBTHFN(1, "bth_wb1.npt");
    cf.FileNames.setBTHFN(2, "/elsewhere/bth_wb2.npt");
    clsBthFile bf(&cf);
    bf.InitByCF(cf);
    EXPECT_EQ(bf.BathymetryPath(1), "/projects/river/bth_wb1.npt");
    EXPECT_EQ(bf.BathymetryPath(2), "/elsewhere/bth_wb2.npt");
    EXPECT_EQ(bf.Resolve("graph.npt"), "/projects/river/graph.npt");
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(bf.NWB, cf.GlobalParam.NWB());
}

TEST(BthFile, WritesNothingUntilRead) {
    TempDir dir("bth");
    clsControlFile cf;
    cf.CFFileName = (dir.Path() / "qx_con.npt").string();
    clsBthFile bf(&cf);
    bf.InitByCF(cf);
    EXPECT_FALSE(bf.IsRead());
    bf.WriteToFiles();
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
