// The contouring options: defaults, the project file's keys and their limits, and the levels.
#include "ContourSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Contour_Module;
using namespace General_Utilities;

namespace {

IniStore Store(std::string_view text) {
    IniStore store;
    EXPECT_TRUE(store.LoadText(text));
    return store;
}

std::vector<std::string> KeysOf(const IniStore& store, std::string_view section) {
    std::vector<std::string> keys;
    for (const IniSection& s : store.Sections())
        if (s.Name() == section)
            for (int i = 0; i < s.Count(); ++i) keys.push_back(s.Key(i));
    return keys;
}

TEST(ContourSettings, Defaults) {
    ContourSettings c;
    c.ResetLevels = false;
    c.UseSmoothing = true;
    c.ReverseColors = true;
    c.LabelMinor = true;
    c.Levels = {1, 2};
    c.nSectors = 9;
    c.LabelSpacing = 7;
    c.MajorLine.LineJoin = 3;    // not one of the defaults' sub-fields
    c.LabelText.Precision = 4;   // carried into the post label
    c.LabelText.TextBold = true;
    SetContourDefaults(c, "Courier", Rgb(1, 2, 3));

    EXPECT_TRUE(c.ResetLevels);
    EXPECT_EQ(c.nSectors, 4);
    EXPECT_EQ(c.InvPower, 2);
    EXPECT_EQ(c.nXGrid, 21);
    EXPECT_EQ(c.nYGrid, 11);
    EXPECT_EQ(c.LabelSpacing, 2);
    EXPECT_EQ(c.LegendPrecision, 2);
    EXPECT_TRUE(c.UseSmoothing);
    EXPECT_TRUE(c.ReverseColors);
    EXPECT_TRUE(c.LabelMinor);
    EXPECT_EQ(c.Levels, (std::vector<float>{1, 2}));
    EXPECT_EQ(c.MajorLine.LineColor, Rgb(0, 0, 128));
    EXPECT_EQ(c.MajorLine.LineJoin, 3);
    EXPECT_EQ(c.MinorLine.LineColor, Rgb(1, 2, 3));
    EXPECT_EQ(c.BottomLine.LineThickness, 0.02f);
    EXPECT_EQ(c.PoolLine.LineColor, Rgb(0, 0, 128));

    // The post label is the line label in every sub-field but size, bold, italic and colour.
    EXPECT_EQ(c.LabelText.TextFont, "Courier");
    EXPECT_FALSE(c.LabelText.TextBold);
    const TextStyle& post = c.PointPost.Label;
    EXPECT_EQ(post.TextFont, "Courier");
    EXPECT_EQ(post.TextSize, 6);
    EXPECT_FALSE(post.TextBold);
    EXPECT_TRUE(post.TextItalic);
    EXPECT_EQ(post.TextColor, Rgb(128, 128, 128));
    EXPECT_EQ(post.TextBackColor, c.LabelText.TextBackColor);
    EXPECT_EQ(post.bBox, c.LabelText.bBox);
    EXPECT_EQ(post.Precision, 4);
    EXPECT_EQ(c.PointPost.Series.MainSymbol.SymSize, 0.075f);
}

TEST(ContourSettings, ProjectKeysRoundTrip) {
    ContourSettings saved;
    SetContourDefaults(saved, "Arial", 0);
    saved.LegendPrecisionOpt = 1;
    saved.LegendPrecision = 4;
    saved.LabelSpacing = 1.5f;
    saved.FillContours = false;
    saved.nSectors = 8;
    saved.InvPower = 3.5f;
    saved.nXGrid = 40;
    saved.nYGrid = 12;
    saved.MajorLine.LineColor = 255;
    saved.PointPost.ShowSymbols = false;
    saved.PoolLine.LineThickness = 0.03f;
    PostStyle measured;
    measured.ShowLabels = false;

    IniStore store;
    SaveLongProfLines(store, saved);
    SaveContourPlot(store, saved, &measured);

    // The keys in the project file's order, the measured points' between the model points' and the grid.
    std::vector<std::string> groups;
    for (const std::string& key : KeysOf(store, "Contour_Plot")) {
        const size_t cut = key.find('_');
        std::string group = cut == std::string::npos || key == "nPts_Sector" ? key : key.substr(0, cut + 1);
        if (groups.empty() || groups.back() != group) groups.push_back(group);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"LegendPrecisionOpt", "LegendPrecision", "LabelSpacing", "FillContours",
                                                "ShowLabels", "Major_", "Minor_", "ContLabel_", "Post_", "DataPost_",
                                                "nSectors", "InvPower", "nPts_Sector", "nXGrid", "nYGrid"}));
    EXPECT_EQ(KeysOf(store, "Long_Prof").front(), "WS_LineColor");

    ContourSettings loaded;
    SetContourDefaults(loaded, "Arial", 0);
    PostStyle measuredBack;
    LoadLongProfLines(store, loaded);
    EXPECT_TRUE(LoadContourPlot(store, loaded, "Arial", &measuredBack, "a.qxp").empty());
    EXPECT_EQ(loaded.LegendPrecisionOpt, 1);
    EXPECT_EQ(loaded.LegendPrecision, 4);
    EXPECT_EQ(loaded.LabelSpacing, 1.5f);
    EXPECT_FALSE(loaded.FillContours);
    EXPECT_EQ(loaded.nSectors, 8);
    EXPECT_EQ(loaded.InvPower, 3.5f);
    EXPECT_EQ(loaded.nXGrid, 40);
    EXPECT_EQ(loaded.nYGrid, 12);
    EXPECT_EQ(loaded.MajorLine.LineColor, 255);
    EXPECT_FALSE(loaded.PointPost.ShowSymbols);
    EXPECT_EQ(loaded.PoolLine.LineThickness, 0.03f);
    EXPECT_FALSE(measuredBack.ShowLabels);
}

TEST(ContourSettings, ProjectValuesOutOfRange) {
    struct Case {
        const char* line;
        int16_t ContourSettings::*field;
        int16_t expected;
        bool reported;
    };
    const Case cases[] = {
        {"nXGrid=40000", &ContourSettings::nXGrid, 21, true},
        {"nXGrid=1", &ContourSettings::nXGrid, 21, true},
        {"nXGrid=1000", &ContourSettings::nXGrid, 1000, false},
        {"nYGrid=-3", &ContourSettings::nYGrid, 11, true},
        {"nYGrid=abc", &ContourSettings::nYGrid, 11, true},
        {"nYGrid=", &ContourSettings::nYGrid, 11, false},
        {"nSectors=17", &ContourSettings::nSectors, 4, true},
        {"nSectors=1", &ContourSettings::nSectors, 1, false},
        {"LegendPrecisionOpt=-1", &ContourSettings::LegendPrecisionOpt, 1, false},
        {"LegendPrecisionOpt=2", &ContourSettings::LegendPrecisionOpt, 0, true},
        {"LegendPrecision=99", &ContourSettings::LegendPrecision, 2, true},
        {"LegendPrecision=0", &ContourSettings::LegendPrecision, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ContourSettings s;
        SetContourDefaults(s, "Arial", 0);
        const auto messages =
            LoadContourPlot(Store(std::string("[Contour_Plot]\n") + c.line + "\n"), s, "Arial", nullptr, "a.qxp");
        EXPECT_EQ(s.*c.field, c.expected);
        EXPECT_EQ(messages.size(), c.reported ? 1u : 0u);
    }

    struct FloatCase {
        const char* line;
        float ContourSettings::*field;
        float expected;
        bool reported;
    };
    const FloatCase floatCases[] = {
        {"InvPower=0", &ContourSettings::InvPower, 2, true},
        {"InvPower=16", &ContourSettings::InvPower, 16, false},
        {"InvPower=16.5", &ContourSettings::InvPower, 2, true},
        {"LabelSpacing=0", &ContourSettings::LabelSpacing, 2, true},
        {"LabelSpacing=0.5", &ContourSettings::LabelSpacing, 0.5f, false},
    };
    for (const FloatCase& c : floatCases) {
        SCOPED_TRACE(c.line);
        ContourSettings s;
        SetContourDefaults(s, "Arial", 0);
        const auto messages =
            LoadContourPlot(Store(std::string("[Contour_Plot]\n") + c.line + "\n"), s, "Arial", nullptr, "a.qxp");
        EXPECT_EQ(s.*c.field, c.expected);
        EXPECT_EQ(messages.size(), c.reported ? 1u : 0u);
    }

    ContourSettings s;
    SetContourDefaults(s, "Arial", 0);
    EXPECT_EQ(LoadContourPlot(Store("[Contour_Plot]\nnXGrid=40000\n"), s, "Arial", nullptr, "a.qxp"),
              std::vector<std::string>{"a.qxp, section [Contour_Plot], key nXGrid: 40000 is not from 2 to 1000; 21 is kept."});
}

TEST(ContourSettings, DerivedLevels) {
    struct Case {
        const char* name;
        float max, min, majInt, minInt;
        std::vector<float> levels;  // empty: refused
        float major, minor;
    };
    const Case cases[] = {
        {"intervals given", 10, 0, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 1},
        {"range upside down", 0, 10, 5, 2.5f, {0, 2.5f, 5, 7.5f, 10}, 5, 2.5f},
        {"no intervals: tenths and halves of them", 4, 0, 0, -1, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1.2f, 1.4f, 1.6f, 1.8f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f, 3.4f, 3.6f, 3.8f, 4}, 0.4f, 0.2f},
        {"minor larger than major: exchanged", 4, 0, 1, 2, {0, 1, 2, 3, 4}, 2, 1},
        {"no range and no intervals", 5, 5, 0, 0, {}, 0, 0},
        {"a million levels", 1000, 0, 1, 0.001f, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourSettings s;
        s.Levels = {7};
        s.MajorInterval = 3;
        s.MinorInterval = 3;
        const Outcome o = DeriveLevels(s, c.max, c.min, c.majInt, c.minInt);
        if (c.levels.empty()) {
            EXPECT_TRUE(o.IsFailure());
            EXPECT_EQ(s.Levels, std::vector<float>{7});  // left alone
            continue;
        }
        ASSERT_TRUE(o.IsOk());
        ASSERT_EQ(s.Levels.size(), c.levels.size());
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_NEAR(s.Levels[i], c.levels[i], 1e-5);
        EXPECT_EQ(s.MajorInterval, c.major);
        EXPECT_EQ(s.MinorInterval, c.minor);
    }
}

TEST(ContourSettings, MajorLevels) {
    ContourSettings s;
    s.Levels = {0, 1, 2, 3, 4};
    s.MajorInterval = 2;
    EXPECT_TRUE(IsMajorLevel(s, 0));
    EXPECT_TRUE(IsMajorLevel(s, 4));
    EXPECT_FALSE(IsMajorLevel(s, 3));
    EXPECT_FALSE(IsMajorLevel(s, std::nextafter(4.0f, 0.0f)));  // a hair below a multiple is minor
    s.MajorInterval = 0;
    EXPECT_FALSE(IsMajorLevel(s, 4));
}

}  // namespace
