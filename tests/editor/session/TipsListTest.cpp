#include "TipsList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "SettingsStore.h"
#include "TempDir.h"

namespace {

std::string WriteTips(const TempDir& dir, const std::string& bytes) {
    const std::string path = (dir.Path() / TipsList::kFileName).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::string> Steps(TipsList& tips, int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
        const std::string* tip = tips.Next();
        shown.push_back(tip ? *tip : "<none>");
    }
    return shown;
}

}  // namespace

TEST(TipsList, LinesAreTipsWhateverTheLineEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"LF", "one\ntwo\nthree\n", {"one", "two", "three"}},
        {"CR LF", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"lone CR", "one\rtwo", {"one", "two"}},
        {"no final break", "one\ntwo", {"one", "two"}},
        {"empty lines count", "one\n\n  \nfour\n", {"one", "", "  ", "four"}},
        {"empty file", "", {}},
        {"one empty line", "\n", {""}},
        // An editor's UTF-8 writes a byte-order mark first: no part of the first tip.
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "one\r\ntwo\r\n",
         {"one", "two"}},
    };
    for (const Case& c : cases) {
        TempDir dir("tips");
        TipsList tips;
        ASSERT_TRUE(tips.Load(WriteTips(dir, c.bytes))) << c.name;
        EXPECT_EQ(tips.Tips(), c.tips) << c.name;
    }
}

TEST(TipsList, StepsWrapAndStartAgainWhenTheStoredNumberNoLongerFits) {
    TempDir dir("tips");
    const std::string path = WriteTips(dir, "a\nb\nc\n");
    struct Case {
        const char* stored;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"0", {"a", "b", "c", "a"}},
        {"1", {"b", "c", "a"}},
        {"3", {"a", "b"}},      // the last tip was shown last time
        {"7", {"a", "b"}},      // the file is shorter than last time
        {"-4", {"a", "b"}},     // edited by hand
        {"2147483647", {"a"}},  // no overflow past the largest number
        {"x", {"a"}},           // not a number: as if absent
    };
    for (const Case& c : cases) {
        MemorySettingsStore settings;
        settings.SaveSetting("Settings", "Current Tip", c.stored);
        TipsList tips;
        tips.ReadSettings(settings);
        ASSERT_TRUE(tips.Load(path));
        EXPECT_EQ(Steps(tips, static_cast<int>(c.shown.size())), c.shown) << "stored " << c.stored;
    }
}

TEST(TipsList, MissingOrEmptyFileShowsNothingButStillSteps) {
    TempDir dir("tips");
    for (const std::string& path : {std::string(), (dir.Path() / "absent.txt").string()}) {
        TipsList tips;
        tips.SetCurrent(5);
        EXPECT_EQ(tips.Load(path).Message(), TipsList::NotFoundText()) << path;
        EXPECT_TRUE(tips.Tips().empty());
        EXPECT_EQ(tips.Current(), 5);  // loading alone does not step
        EXPECT_EQ(tips.Next(), nullptr);
        EXPECT_EQ(tips.Current(), 1);
    }
    EXPECT_EQ(TipsList::NotFoundText(),
              "Tip file: QXControlTips.txt was not found. \n\nPlease place it in the same directory as the "
              "application.");

    // What stands there but is no tips file is told for what it is, and read no further: a named
    // pipe would block the dialog for ever, a huge file would take its size in memory.
    const std::string pipe = (dir.Path() / "pipe.txt").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (dir.Path() / "huge.txt").string();
    std::ofstream(huge).put('x');
    std::filesystem::resize_file(huge, TipsList::kMaxFileBytes + 1);
    for (const auto& [path, says] :
         {std::pair{dir.Path().string(), " is a folder, not a file"},
          std::pair{pipe, " is a named pipe (FIFO), not a file"},
          std::pair{huge, " is 1.0 MB long; a tips file is never larger than 1.0 MB"}}) {
        TipsList tips;
        const Outcome loaded = tips.Load(path);
        EXPECT_EQ(loaded.kind(), Outcome::Kind::Refused) << path;
        EXPECT_EQ(loaded.Message().rfind(path + says, 0), 0u) << loaded.Message();
        EXPECT_TRUE(tips.Tips().empty());
    }
}

TEST(TipsList, SettingsDefaultsAndRoundTrip) {
    MemorySettingsStore settings;
    TipsList tips;
    tips.ReadSettings(settings);
    EXPECT_TRUE(tips.ShowAtStartup());
    EXPECT_EQ(tips.Current(), 0);

    tips.SetShowAtStartup(false);
    tips.SetCurrent(12);
    tips.WriteSettings(settings);
    EXPECT_EQ(settings.GetSetting("Settings", "Show Tips at Startup", ""), "0");
    EXPECT_EQ(settings.GetSetting("Settings", "Current Tip", ""), "12");

    // Only 1 means "show"; anything else clears the box.
    for (const auto& [stored, show] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {" 1 ", true}, {"0", false}, {"2", false}, {"yes", true}}) {
        settings.SaveSetting("Settings", "Show Tips at Startup", stored);
        TipsList again;
        again.ReadSettings(settings);
        EXPECT_EQ(again.ShowAtStartup(), show) << stored;
    }
}
