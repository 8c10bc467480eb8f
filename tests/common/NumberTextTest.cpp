// The shared leading-number reader and text helpers.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "NumberText.h"

namespace {

TEST(ScanNumber, ReadsTheLeadingNumberAndTellsWhereItEnds) {
    const struct {
        const char* text;
        bool found;
        double value;
        size_t end;
    } cases[] = {
        {"12.5abc", true, 12.5, 4},  {"-.5", true, -0.5, 3},       {"+3", true, 3, 2},
        {"1.5D3", true, 1500, 5},    {"1.5d-2x", true, 0.015, 6},  {"1e", true, 1, 1},
        {"1E+", true, 1, 1},         {"1.2.3", true, 1.2, 3},      {"&H10", true, 16, 4},
        {"&O17", true, 15, 4},       {"&HFFFF", true, -1, 6},      {"&H", true, 0, 2},
        {"&H10000", true, 65536, 7}, {" 5", false, 0, 0},          {"ON", false, 0, 0},
        {"-x", false, 0, 0},         {".", false, 0, 0},           {"&X1", false, 0, 0},
        {"", false, 0, 0},           {"-0.25e+1x", true, -2.5, 8}, {"5.", true, 5, 2},
        {"007.50", true, 7.5, 6},    {"-1.5D2", true, -150, 6},    {"+.5e-1", true, 0.05, 6},
    };
    for (const auto& c : cases) {
        const qx::ScannedNumber n = qx::ScanNumber(c.text);
        EXPECT_EQ(n.found, c.found) << c.text;
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        if (c.found) {
            EXPECT_EQ(n.end, c.end) << c.text;
        }
    }
}

TEST(ScanNumber, GroupingAndAnotherPoint) {
    EXPECT_DOUBLE_EQ(qx::ScanNumber("1,234.5", '.', ',').value, 1234.5);
    EXPECT_DOUBLE_EQ(qx::ScanNumber("1,234.5").value, 1);  // no grouping: the comma ends the number
    EXPECT_DOUBLE_EQ(qx::ScanNumber("2,5", ',').value, 2.5);
    EXPECT_DOUBLE_EQ(qx::ScanNumber("-1,234,567.5e-2", '.', ',').value, -12345.675);
    EXPECT_FALSE(qx::ScanNumber(",5", '.', ',').found);  // a group character needs a digit before it
}

// Out of range is told by the value's size, not by the exponent's sign alone.
TEST(ScanNumber, OverflowAndUnderflow) {
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0') + "E-10";
    EXPECT_EQ(qx::LeadingNumber(tiny), 0.0);
    EXPECT_TRUE(std::signbit(qx::LeadingNumber("-" + tiny)));
    EXPECT_EQ(qx::LeadingNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(qx::LeadingNumber("-1E999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(qx::LeadingNumber("1E-999"), 0.0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInAnyRoundingMode) {
    const int mode = std::fegetround();
    for (int m : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
        std::fesetround(m);
        EXPECT_EQ(qx::RoundHalfEven(2.5), 2);
        EXPECT_EQ(qx::RoundHalfEven(3.5), 4);
        EXPECT_EQ(qx::RoundHalfEven(-2.5), -2);
        EXPECT_EQ(qx::RoundHalfEven(2.4), 2);
        EXPECT_EQ(std::fegetround(), m);
    }
    std::fesetround(mode);
}

TEST(TextHelpers, BlanksAndCase) {
    EXPECT_EQ(qx::TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(qx::TrimBlanks("   "), "");
    EXPECT_EQ(qx::TrimLeadingBlanks("  a  "), "a  ");
    EXPECT_EQ(qx::ToUpperAscii("lat\xe9x1"), "LAT\xe9X1");
    EXPECT_TRUE(qx::EqualsIgnoreCase("qx_con.NPT", "QX_CON.npt"));
    EXPECT_FALSE(qx::EqualsIgnoreCase("qx", "qx_"));
}

}  // namespace

TEST(TextHelpers, QuotedPrefixShowsAShortVisiblePrefix) {
    struct Case {
        std::string field;
        size_t max;
        std::string quoted;
    } cases[] = {
        {"318,5", 24, "\"318,5\""},
        {"", 24, "\"\""},
        {"abcdef", 6, "\"abcdef\""},
        {"abcdefg", 6, "\"abcdef...\""},
        {std::string("a\0b\nc\td", 7), 24, "\"a?b?c?d\""},
        {"ab\xC3\xA9z", 3, "\"ab...\""},      // the cut would split the two bytes of an e-acute
        {"ab\xC3\xA9z", 4, "\"ab\xC3\xA9...\""},
    };
    for (const Case& c : cases) EXPECT_EQ(qx::QuotedPrefix(c.field, c.max), c.quoted) << c.field;
    const std::string huge(50'000'000, '7');
    EXPECT_EQ(qx::QuotedPrefix(huge).size(), 24u + 5u);
}

// A number written with a comma is named by its form and read with a point; a lone comma before three
// digits reads either way, and both readings are given, never only the one 1000 times the other.
TEST(CommaNumbers, NamedWithEveryReading) {
    struct Case {
        const char* number;
        const char* form;
        const char* readings;
    };
    const char* const either = "a decimal comma or a thousands separator";
    const char* const decimal = "a decimal comma (or a thousands separator)";
    const char* const thousands = "a thousands separator";
    const Case cases[] = {
        {"318,603", either, "\"318.603\" or \"318603\""},
        {"1,318", either, "\"1.318\" or \"1318\""},
        {"-120,500", either, "\"-120.500\" or \"-120500\""},
        {"318,5", decimal, "\"318.5\""},
        {"318,6030", decimal, "\"318.6030\""},  // four decimals: no group of thousands
        {"1318,603", decimal, "\"1318.603\""},  // four digits before the comma
        {"0,125", decimal, "\"0.125\""},        // no group of thousands begins with 0
        {"1,234.5", thousands, "\"1234.5\""},
        {"1.234,5", thousands, "\"1234.5\""},
        {"12,345,678", thousands, "\"12345678\""},
    };
    for (const Case& c : cases) {
        const qx::CommaNumberNames names = qx::NameCommaNumber(c.number);
        EXPECT_EQ(names.form, c.form) << c.number;
        EXPECT_EQ(names.readings, c.readings) << c.number;
    }
}
