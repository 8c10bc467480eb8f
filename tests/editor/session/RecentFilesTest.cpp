#include "RecentFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsStore.h"

namespace {

using Entries = std::array<std::string, 4>;

struct Fixture {
    MemorySettingsStore store;
    RecentFiles mru{store};
    std::string Stored(int i) const {
        return store.GetSetting("Recent File List", "MRU" + std::to_string(i), "<none>");
    }
};

TEST(RecentFiles, NewPathsGoOnTopAndTheFifthDropsTheOldest) {
    Fixture f;
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) f.mru.AddToMRU(p);
    EXPECT_EQ(f.mru.Entries(), (Entries{"/e", "/d", "/c", "/b"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Stored(i), f.mru.Entry(i));
}

TEST(RecentFiles, AListedPathMovesUpWithoutTouchingTheSettings) {
    Fixture f;
    for (const char* p : {"/d", "/c", "/b", "/a"}) f.mru.AddToMRU(p);  // a b c d
    f.mru.AddToMRU("/c");
    EXPECT_EQ(f.mru.Entries(), (Entries{"/c", "/a", "/b", "/d"}));
    EXPECT_EQ(f.Stored(0), "/a");  // written as a whole at exit
    f.mru.AddToMRU("/A");          // letter case makes another entry
    EXPECT_EQ(f.mru.Entries(), (Entries{"/A", "/c", "/a", "/b"}));
}

// A relative path (a control file named on the command line) is listed and stored as the absolute
// path it names, so that the entry opens the same file wherever the editor starts next.
TEST(RecentFiles, ARelativePathIsListedAbsolute) {
    Fixture f;
    f.mru.AddToMRU("run/../qx_con.npt");
    const std::string absolute = (std::filesystem::current_path() / "qx_con.npt").string();
    EXPECT_EQ(f.mru.Entries(), (Entries{absolute, "", "", ""}));
    EXPECT_EQ(f.Stored(0), absolute);
    f.mru.AddToMRU("qx_con.npt");
    EXPECT_EQ(f.mru.Entries(), (Entries{absolute, "", "", ""})) << "the same file";
}

TEST(RecentFiles, RemoveMovesLaterEntriesUpAndLoadSaveRoundTrip) {
    Fixture f;
    f.store.SaveSetting("Recent File List", "MRU0", "/a");
    f.store.SaveSetting("Recent File List", "MRU1", "/b");
    f.store.SaveSetting("Recent File List", "MRU2", "/c");
    f.mru.Load();
    f.mru.Remove(0);
    EXPECT_EQ(f.mru.Entries(), (Entries{"/b", "/c", "", ""}));
    f.mru.Save();
    EXPECT_EQ(f.Stored(2), "");
    EXPECT_EQ(f.Stored(0), "/b");
}

TEST(RecentFiles, RefreshShowsItemsUpToTheFirstEmptyOne) {
    MruVisibility all;
    all.item = {true, true, true, true};
    const MruVisibility two = RecentFiles::Refresh({"/a", "/b", "", ""}, all);
    EXPECT_EQ(two.item, (std::array<bool, 4>{true, true, false, true}));  // after the stop: unchanged
    EXPECT_TRUE(two.separator);
    const MruVisibility none = RecentFiles::Refresh({"", "", "", ""}, MruVisibility{});
    EXPECT_EQ(none.item, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(none.separator);
    EXPECT_EQ(RecentFiles::Refresh({"/a", "/b", "/c", "/d"}, MruVisibility{}).item,
              (std::array<bool, 4>{true, true, true, true}));
}

}  // namespace
