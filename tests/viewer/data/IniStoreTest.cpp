#include "IniStore.h"

#include "IniKeys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "CommaLocale.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace General_Utilities;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Typed readers --------------------------------------------------------------------------------------

// A stored number is the whole text, blanks and tabs around it aside; anything else is no number and
// keeps the default, as does a number beyond the field (never 0, nor the number the text begins with).
TEST(TypedReaders, NumOrDefault) {
    using R = NumberRead;
    const struct {
        const char* text;
        float expected;
        R read;
    } cases[] = {
        {"", 7, R::Blank},          {"   ", 7, R::Blank},        {"abc", 7, R::NoNumber},
        {"12.5 m", 7, R::NoNumber}, {"1x2", 7, R::NoNumber},     {"4 5", 7, R::NoNumber},
        {" 5", 5, R::Read},         {"\t5 ", 5, R::Read},        {"1e3", 1000, R::Read},
        {"-2.5", -2.5f, R::Read},   {"1,000", 7, R::NoNumber},   {"&H10", 16, R::Read},
        {"0.25", 0.25f, R::Read},   {"1E+39", 7, R::OutOfRange},  // beyond a single
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(NumOrDefault(c.text, 7), c.expected) << c.text;
        float value = 7;
        EXPECT_EQ(ReadNumber(c.text, value), c.read) << c.text;
        EXPECT_FLOAT_EQ(value, c.expected) << c.text;
    }
}

TEST(TypedReaders, DoublesReadAsDoubles) {
    EXPECT_EQ(DblOrDefault("0.1", 5), 0.1);
    EXPECT_EQ(DblOrDefault("123456789.123456789", 5), 123456789.123456789);
    EXPECT_EQ(DblOrDefault("", 5), 5);
    EXPECT_EQ(DblOrDefault("x", 5), 5);
    EXPECT_EQ(DblOrDefault("1e400", 5), 5);
}

TEST(TypedReaders, IntOrDefault) {
    EXPECT_EQ(IntOrDefault<int16_t>("", 3), 3);
    EXPECT_EQ(IntOrDefault<int16_t>("x", 3), 3);
    EXPECT_EQ(IntOrDefault<int16_t>("2 apples", 3), 3);
    EXPECT_EQ(IntOrDefault<int16_t>("2.5", 3), 2);  // halves to even
    EXPECT_EQ(IntOrDefault<int16_t>("3.5", 3), 4);
    EXPECT_EQ(IntOrDefault<int16_t>("40000", 3), 3);            // does not fit: the default
    EXPECT_EQ(IntOrDefault<int32_t>("16777217", 3), 16777217);  // not through a single
}

// The one reader of every number key: a value it cannot take keeps the field's value and is noted with
// the store, naming the file, the line, the section and the key (under its record's prefix), quoting the
// text's first characters. A key is told once however often it is read; a load begins afresh.
TEST(IniKeyReader, ANumberItCannotTakeIsToldWithItsPlace) {
    const std::string text =
        "[Parameters]\r\nParam2_Caption=Temperature\r\nParam2_Max=1x2\r\nParam2_Min= 4 \r\n"
        "\r\n; hand-edited below\r\n[Config]\r\nLayers=70000\r\nGrid_Label=\r\n"
        "[QXLFile1]\r\nYAxis_MaxValue=one hundred metres above the datum\r\nYAxis_MinValue=50\r\n";
    IniStore store;
    ASSERT_TRUE(store.LoadText(text, "/runs/dam.qxp"));
    const IniKeyReader parameters(store, "Parameters"), config(store, "Config"),
        axis(store, "QXLFile1", "YAxis_");
    float max = 30, min = 0;
    int16_t layers = 20, label = 2;
    double top = 99.88, bottom = 52.25;
    const auto readAll = [&] {
        parameters("Param2_Max", max);
        parameters("Param2_Min", min);
        config("Layers", layers);
        config("Grid_Label", label);
        axis("MaxValue", top);
        axis("MinValue", bottom);
    };
    readAll();
    EXPECT_EQ(max, 30);
    EXPECT_EQ(min, 4);
    EXPECT_EQ(layers, 20);
    EXPECT_EQ(label, 2);
    EXPECT_EQ(top, 99.88);
    EXPECT_EQ(bottom, 50);
    const std::vector<std::string> told = {
        "line 3, section [Parameters], key Param2_Max: \"1x2\" is not a number; 30 is kept.",
        "line 8, section [Config], key Layers: \"70000\" is beyond the field's range; 20 is kept.",
        "line 11, section [QXLFile1], key YAxis_MaxValue: \"one hundred metres above...\" is not a number; "
        "99.88 is kept."};
    EXPECT_EQ(store.TakeNotes(), told);
    readAll();  // the settings are read again at every project open
    EXPECT_TRUE(store.TakeNotes().empty());
    ASSERT_TRUE(store.LoadText(text, "/runs/dam.qxp"));
    readAll();
    EXPECT_EQ(store.TakeNotes(), told);
    // A value set rather than read is told without a line.
    ASSERT_TRUE(store.LoadText(""));
    store.SetValue("Config", "Layers", "many");
    config("Layers", layers);
    EXPECT_EQ(store.TakeNotes(), std::vector<std::string>{
                                     "section [Config], key Layers: \"many\" is not a number; 20 is kept."});
}

TEST(TypedReaders, BoolOrDefault) {
    for (const char* t : {"True", "yes", "T", "-1", " true ", "Y"}) EXPECT_TRUE(BoolOrDefault(t, false)) << t;
    for (const char* t : {"False", "0", "1", "x", "no"}) EXPECT_FALSE(BoolOrDefault(t, true)) << t;
    EXPECT_TRUE(BoolOrDefault("", true));
    EXPECT_FALSE(BoolOrDefault("   ", false));
}

TEST(TypedReaders, TextAndDate) {
    EXPECT_EQ(TextOrDefault("  a b  ", "d"), "a b");
    EXPECT_EQ(TextOrDefault("   ", "d"), "d");
    EXPECT_DOUBLE_EQ(DateOrDefault("2005-01-15 12:00:00", 1), DateSerial(2005, 1, 15) + 0.5);
    EXPECT_DOUBLE_EQ(DateOrDefault("1/15/2005", 1), DateSerial(2005, 1, 15));
    EXPECT_DOUBLE_EQ(DateOrDefault("not a date", 1), 1);
    EXPECT_DOUBLE_EQ(DateOrDefault("2/30/2005", 1), 1);
    EXPECT_DOUBLE_EQ(DateOrDefault("", 1), 1);
    // What the settings write reads back, early years included.
    for (const double serial :
         {DateSerial(2005, 1, 15) + 0.5, DateSerial(949, 12, 30), DateSerial(100, 1, 1)}) {
        EXPECT_DOUBLE_EQ(DateOrDefault(DateText(serial), 1), serial) << DateText(serial);
    }
    EXPECT_EQ(DateText(DateSerial(949, 12, 30)), "0949-12-30 00:00:00");
}

TEST(TypedReaders, ValIfNumericAndDblIfNumeric) {
    EXPECT_FLOAT_EQ(ValIfNumeric("1e3"), 1000);
    EXPECT_FLOAT_EQ(ValIfNumeric("12.5 m"), 0);
    EXPECT_FLOAT_EQ(ValIfNumeric(""), 0);
    EXPECT_DOUBLE_EQ(DblIfNumeric("1,000.5"), 1000.5);
    EXPECT_DOUBLE_EQ(DblIfNumeric("abc"), 0);
}

// A user in a comma locale types "0,5": the dialog reader takes it as 0.5, while file values keep
// reading with a point.
TEST(TypedReaders, CommaLocale) {
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    EXPECT_TRUE(IsNumeric("0,5"));
    EXPECT_FLOAT_EQ(ValIfNumeric("0,5"), 0);
    EXPECT_DOUBLE_EQ(DblIfNumeric("0,5"), 0.5);
    EXPECT_FLOAT_EQ(NumOrDefault("0.25", 9), 0.25f);
    EXPECT_EQ(ShortestText(0.25f), "0.25");
    EXPECT_EQ(ShortestText(1234.5678), "1234.5678");
}

// Values written under a comma locale read back exactly under any locale.
TEST(IniStore, CommaLocaleRoundTrip) {
    TempDir dir;
    const fs::path file = dir.Path() / "comma.ini";
    const double d = 0.1 + 0.2;
    const float f = 2.5e-7f;
    {
        CommaLocale comma;
        if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
        IniStore store;
        store.SetValue("N", "d", ShortestText(d));
        store.SetValue("N", "f", ShortestText(f));
        store.SetValue("N", "t", DateText(DateSerial(2001, 2, 3) + 0.75));
        ASSERT_TRUE(store.SaveFile(file, true, false));
        EXPECT_EQ(ReadFile(file), "[N]\r\nd=0.30000000000000004\r\nf=2.5E-07\r\nt=2001-02-03 18:00:00\r\n");
        IniStore inComma;
        ASSERT_TRUE(inComma.LoadFile(file, false));
        EXPECT_EQ(DblOrDefault(inComma.GetValue("N", "d"), 0), d);
    }
    IniStore store;
    ASSERT_TRUE(store.LoadFile(file, false));
    EXPECT_EQ(DblOrDefault(store.GetValue("N", "d"), 0), d);
    EXPECT_EQ(NumOrDefault(store.GetValue("N", "f"), 0), f);
    EXPECT_DOUBLE_EQ(DateOrDefault(store.GetValue("N", "t"), 0), DateSerial(2001, 2, 3) + 0.75);
}

TEST(RemoveChars, TrimsThenRemoves) {
    EXPECT_EQ(RemoveChars("  [a]b]  ", ']'), "[ab");
    EXPECT_EQ(RemoveChars(" x ", 'q'), "x");
}

}  // namespace
