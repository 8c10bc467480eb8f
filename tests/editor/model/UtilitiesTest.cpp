#include "Utilities.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "CardIO.h"
#include "CommaLocale.h"
#include "RealFieldText.h"
#include "TempDir.h"

using namespace Utilities;

namespace {

struct RealCase {
    float value;
    const char* text;
};

TEST(FormatReal, FieldsOfEightColumns) {
    const RealCase cases[] = {
        {0.0f, " 0.00000"},
        {-0.0f, " 0.00000"},
        {1.5f, " 1.50000"},
        {-5.0f, " -5.0000"},
        {12.5f, " 12.5000"},
        {1234.5f, " 1234.50"},
        {12345.5f, " 12345.5"},
        {12345.0f, " 12345.0"},
        {123456.0f, "  123456"},
        {1234567.0f, " 1234567"},
        {-999999.0f, " -999999"},
        {0.00001f, "   1E-05"},
        {1.5e10f, " 1.5E+10"},
        {12.34567f, " 12.3457"},
        {12345.67f, " 12345.7"},
        {1234.567f, " 1234.57"},
        {123.4567f, " 123.457"},
        {0.5f, " 0.50000"},
        {-0.25f, " -0.2500"},
        // A value whose closest text reads back as 123457 or 100 is written as 123457 and 100 are,
        // so that the second save writes the same text.
        {123456.7f, "  123457"},
        {99.99999f, " 100.000"},
        // Values that the short patterns would cut to two or three digits keep every digit the field
        // has room for.
        {12345678.0f, " 12346E3"},
        {-12.34567f, " -12.346"},
        {1.234568f, " 1.23457"},
        {0.1234568f, " .123457"},
        {99.12345f, " 99.1235"},
        {-1.5e-07f, "-.15E-06"},
        {-0.001234567f, " -.00123"},
        {-123456.7f, " -123457"},
        {-1234.567f, " -1234.6"},
        {-1.5e10f, " -.15E11"},
        {1.234567e10f, " 12346E6"},
        {0.00001234567f, " 1235E-8"},
        {3.356789e38f, " 3357E35"},
        {3.4e38f, " 3.4E+38"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatReal(8, c.value);
        EXPECT_EQ(text, c.text) << "value " << c.value;
        EXPECT_EQ(text.size(), 8u) << "value " << c.value;
    }
}

// A value written and read back is written the same way from then on: the second save of a file
// changes nothing.
TEST(FormatReal, SecondSaveChangesNothing) {
    const float values[] = {-12.34567f,   1.234568f,  0.1234568f,  99.12345f, -1.5e-07f,
                            123456.7f,    3.3333333f, -0.0001234f, 987654.3f, 2.5e-20f,
                            -7.77777e12f, 0.999999f,  9999999.0f,  99.99999f};
    for (float v : values) {
        const std::string first = FormatReal(8, v);
        const std::string second = FormatReal(8, static_cast<float>(Val(first)));
        const std::string third = FormatReal(8, static_cast<float>(Val(second)));
        EXPECT_EQ(third, second) << v;
        EXPECT_NEAR(Val(second), v, std::fabs(v) * 0.03) << first;
    }
}

TEST(FormatReal, IndependentOfLocale) {
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    EXPECT_EQ(FormatReal(8, 1.5f), " 1.50000");
    EXPECT_EQ(FormatReal(8, -12.34567f), " -12.346");
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
}

// Values whose first save used to differ from the second, and values the short patterns cut to two
// significant digits.
TEST(FormatReal, FirstSaveIsTheSecondSave) {
    const RealCase cases[] = {
        {12.50004f, " 12.5000"}, {99.99999f, " 100.000"}, {1.000001f, " 1.00000"},    {170043.8f, "  170044"},
        {1.04e-05f, "  104E-7"}, {1.25e-05f, "  125E-7"}, {3.14159e-06f, " 3142E-9"},
    };
    for (const auto& c : cases) {
        const std::string first = FormatReal(8, c.value);
        EXPECT_EQ(first, c.text) << c.value;
        EXPECT_EQ(FormatReal(8, static_cast<float>(Val(first))), first) << c.value;
    }
}

TEST(FormatReal, ChoiceAmongEquallyCloseTexts) {
    const RealCase cases[] = {
        // The layout's own text wherever it reads back as the value, although shorter texts would.
        {1e-05f, "   1E-05"},
        {1.5f, " 1.50000"},
        {1.5e10f, " 1.5E+10"},
        {-1.5e-07f, "-.15E-06"},  // fills the field, as the layout always wrote it
        // Otherwise the shortest: the layout's ".12E-04" and ".12E-03" lose the third digit.
        {1.25e-05f, "  125E-7"},
        {0.000123f, "  123E-6"},
        // Plain before exponent form at the same length.
        {-0.00123f, " -.00123"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatReal(8, c.value), c.text) << c.value;
}

// The layout's own texts, which FormatReal keeps wherever they read back as the value.
TEST(PatternFieldText, PatternsByMagnitude) {
    const RealCase cases[] = {
        {0.0f, " 0.00000"},       {1.5f, " 1.50000"},      {-5.0f, " -5.0000"},       {123456.0f, "  123456"},
        {1234567.0f, " 1234567"}, {0.00001f, "   1E-05"},  {1.5e10f, " 1.5E+10"},     {123456.7f, " 123457."},
        {12.34567f, " 12.3457"},  {1.234568f, "  .12E01"}, {0.1234568f, "  .12E00"},  {99.12345f, "  .99E02"},
        {-12.34567f, " -.12E02"}, {99.99999f, "    100."}, {12345678.0f, " .123E08"}, {-1.5e-07f, "-.15E-06"},
    };
    for (const auto& c : cases) EXPECT_EQ(PatternFieldText(8, c.value), c.text) << c.value;
}

TEST(FormatInteger, WholeNumbersAndSingles) {
    EXPECT_EQ(FormatInteger(8, int64_t{0}), "       0");
    EXPECT_EQ(FormatInteger(8, int64_t{-25}), "     -25");
    EXPECT_EQ(FormatInteger(8, int64_t{1234567}), " 1234567");
    EXPECT_EQ(FormatInteger(8, 2000.0f), "    2000");
    EXPECT_EQ(FormatInteger(8, int64_t{12345678}).size(), 9u);  // outside the field: callers check
}

TEST(Padding, LeftAndRight) {
    EXPECT_EQ(PadRight8("WB 1"), "WB 1    ");
    EXPECT_EQ(PadRight8("SNP PRINT"), "SNP PRINT");
    EXPECT_EQ(PadLeft(8, "ON"), "      ON");
}

TEST(Val, LenientParse) {
    // `whole`: the field holds a number the model's reader takes whole (IsNumberField).
    const struct {
        const char* text;
        double value;
        bool whole;
    } cases[] = {
        {"   12.5", 12.5, true}, {"12.5abc", 12.5, false}, {"1 2.5", 12.5, true},
        {"1.5D3", 1500, true},   {"ON", 0, false},         {"", 0, true},
        {"        ", 0, true},   {"  1.5E2 ", 150, true},  {"-.5", -0.5, true},
        {"+3", 3, true},         {"1e", 1, false},         {"&H10", 16, false},
        {"&O17", 15, false},     {"&HFFFF", -1, false},    {"- 4", -4, true},
        {"\t7\n", 7, true},      {"1.2.3", 1.2, false},    {"-x", 0, false},
        {"1.5d-2", 0.015, true}, {"&X1", 0, false},        {"1,5", 1, false},
        {"1E+", 1, false},       {"-", 0, false},          {".", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(IsNumberField(c.text), c.whole) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(Val("1E999")));
    EXPECT_EQ(Val("1E-999"), 0.0);
    // Out of range is judged by the value, not by the sign of its exponent alone.
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_TRUE(std::isinf(Val("1" + std::string(400, '0') + "E-10")));
}

TEST(RoundHalfEven, Halves) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}

TEST(CardRows, NineValuesToALine) {
    std::vector<float> ten(10, 1.0f);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += " 1.00000";
    EXPECT_EQ(FormatRealCard(ten, 9), nine);
    EXPECT_EQ(FormatRealCard(ten, 9).find("\r\n"), std::string::npos);
    const std::string two = FormatRealCard(ten, 10);
    EXPECT_EQ(two.size(), 72u + 2 + 8 + 8);
    EXPECT_EQ(two.substr(72, 10), "\r\n        ");
    EXPECT_EQ(FormatRealCard(ten, 0), "");
    const std::vector<std::string> texts = {"ON", "off"};
    EXPECT_EQ(FormatTextCard(texts, 2), "      ON     off");
}

TEST(CardRows, ParseFields) {
    const std::string line = "LABEL      2.5     3.5  12abc       ";
    EXPECT_EQ(ParseIntegers(line, 3), (std::vector<int32_t>{2, 4, 12}));
    EXPECT_EQ(ParseTexts("xxxxxxxx  on    ", 1), std::vector<std::string>{"ON"});
    EXPECT_EQ(ParseReals("short", 2), (std::vector<float>{0, 0}));
}

TEST(CeilDiv, Lines) {
    EXPECT_EQ(CeilDiv(1, 9), 1);
    EXPECT_EQ(CeilDiv(9, 9), 1);
    EXPECT_EQ(CeilDiv(10, 9), 2);
    EXPECT_EQ(CeilDiv(18, 9), 2);
    EXPECT_EQ(CeilDiv(19, 9), 3);
}

class BackupTest : public ::testing::Test {
  protected:
    void SetUp() override { std::ofstream(file) << "original"; }
    TempDir temp{"qx_backup"};
    std::filesystem::path dir = temp.Path();
    std::filesystem::path file = dir / "qx_con.npt";
};

TEST_F(BackupTest, NumberedCopiesNeverOverwrite) {
    std::ofstream(dir / "qx_con.npt3") << "older copy";
    auto first = BackupFile(file);
    ASSERT_TRUE(first) << first.outcome.Message();
    EXPECT_EQ(first.value, dir / "qx_con.npt2");
    auto second = BackupFile(file);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value, dir / "qx_con.npt4");
    std::ifstream in(dir / "qx_con.npt3");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "older copy");
}

TEST_F(BackupTest, MissingSourceIsReportedNotThrown) {
    auto result = BackupFile(dir / "absent.npt");
    EXPECT_EQ(result.outcome.kind(), Outcome::Kind::FileError);
    EXPECT_NE(result.outcome.Message().find("absent.npt"), std::string::npos);
}

}  // namespace
