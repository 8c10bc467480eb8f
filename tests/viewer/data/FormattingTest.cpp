/*
 * Checks the number and date text helpers against tables of inputs and expected results. Readers
 * that take only a leading number are set beside strict readers that need the whole text to be one
 * number. The writers give shortest, fixed-width, grouped or exponent text, and a field splitter
 * and date helpers convert between serial day numbers, parts and text. Several tests install a
 * CommaLocale to show that text keeps a point and comma grouping whatever the process locale, and
 * they skip when none is available.
 */
#include "Formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommaLocale.h"

using namespace General_Utilities;

namespace {

// Val keeps the leading number and drops the rest, so "1,000" gives 1. D counts as an exponent
// letter, and an unfinished exponent is ignored. &H text that fits 16 bits is signed, so &HFFFF is
// -1 while &H10000 is 65536.
TEST(Val, LeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},       {"  12.5 m", 12.5}, {"-3", -3},     {"+4", 4},          {"1e3", 1000}, {"2.5D2", 250},
        {"1e", 1},     {"1e+", 1},         {".5", 0.5},    {"5.", 5},          {"abc", 0},    {"1,000", 1},
        {"1 2", 1},    {"&H1F", 31},       {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},  {"&Hx", 0},
        {"1e-400", 0}, {"\t7", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    // Overflow gives infinity, while underflow, as in 1e-400, gives 0.
    EXPECT_TRUE(std::isinf(Val("1e400")));
}

// Unlike ParseValue, IsNumeric accepts comma grouping such as "1,000.25", but not a text that
// starts with a comma.
TEST(IsNumeric, WholeTextIsOneNumber) {
    for (const char* t : {"1", " -1.5 ", "1e3", "1,000", "1,000.25", ".5", "&H1F", "2.5E-07"})
        EXPECT_TRUE(IsNumeric(t)) << t;
    for (const char* t : {"", " ", "12.5 m", "abc", "1e", ",5", "1.2.3", "&H", "-", "1 2"})
        EXPECT_FALSE(IsNumeric(t)) << t;
}

// A comma is never part of a field's number (ParseFields splits at it), and a value must be one a
// double holds.
TEST(ParseValue, WholeTextIsOneFiniteNumber) {
    const struct {
        const char* text;
        double value;  // -1: not a value
    } cases[] = {
        {"12.5", 12.5}, {" -3 ", -3}, {"\t7\t", 7}, {"1e3", 1000}, {"2D2", 200}, {"+.5", 0.5},  {"5.", 5},
        {"12.5 m", -1}, {"abc", -1},  {"", -1},     {"1e", -1},    {"-", -1},    {"1,000", -1}, {"1e999", -1},
    };
    for (const auto& c : cases) {
        // v starts at -1, and refused cases expect -1, so a failed parse must leave the output
        // untouched; 1e999 is refused because a double cannot hold it.
        double v = -1;
        EXPECT_EQ(ParseValue(c.text, v), c.value != -1) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// Plain notation runs from 0.0001 up to 123456789012345; 1e-5 and 1e15 switch to an exponent with
// a sign and two digits, and negative zero prints as 0.
TEST(ShortestText, ReadsBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.25, "0.25"},     {2000, "2000"},
        {-3, "-3"},         {0.1, "0.1"},
        {1e-5, "1E-05"},    {1.5e20, "1.5E+20"},
        {0.0001, "0.0001"}, {123456789012345, "123456789012345"},
        {1e15, "1E+15"},    {0, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.value;
    // The float overload picks the shortest text for the single, so 0.01f gives 0.01 rather than
    // the longer text of its double value.
    EXPECT_EQ(ShortestText(0.01f), "0.01");
    EXPECT_EQ(ShortestText(16777215.0f), "16777215");
    // Each of these reads back through Val to the same value, the smallest subnormal double
    // included.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, -2.718281828459045, 6.02214076e23, 5e-324})
        EXPECT_EQ(Val(ShortestText(v)), v) << v;
    for (float v : {0.1f, 1.0f / 3.0f, 3.4e38f, 1.17549435e-38f})
        EXPECT_EQ(static_cast<float>(Val(ShortestText(v))), v);
}

// A layout "w.d" gives the width and decimals, and commas adds grouping: 1234.5 in 8.2 fills all
// eight places as 1,234.50.
TEST(FormatToWidth, Table) {
    const struct {
        double value;
        const char* layout;
        bool commas;
        const char* expected;
    } cases[] = {
        {1234.5, "8.2", false, " 1234.50"}, {1234.5, "8.2", true, "1,234.50"},
        {1234.5, "5.2", false, "1234."},                                      // cut to the width
        {12.5, "6", false, "    12"},                                         // halves to even
        {13.5, "6", false, "    14"},       {123456, "4", false, " 123456"},  // does not fit: one blank
        {3, "6.0", false, "    3."},                                          // the point stays
        {-0.004, "6.2", false, "  0.00"},   {2.675, "6.2", false, "  2.68"},  // decimal halves away from zero
        {-2.5, "5.0", false, "  -3."},      {1234567, "12", true, "   1,234,567"},
        {1e12, "6", false, "      "},  // outside the 32-bit range: blanks
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatToWidth(c.value, c.layout, c.commas), c.expected) << c.value << " " << c.layout;
}

TEST(FormatDecimals, Table) {
    // A negative decimals count asks for exponent form with one digit fewer after the point: -3
    // gives 1.23E+03, -1 gives 0.E+00, and 9.99 at -2 rounds up into the exponent as 1.0E+01.
    EXPECT_EQ(FormatDecimals(1234.5678, -3, 0), "1.23E+03");
    EXPECT_EQ(FormatDecimals(2.5, 0, 4), "   3");  // halves away from zero
    EXPECT_EQ(FormatDecimals(0.000123, -2, 0), "1.2E-04");
    EXPECT_EQ(FormatDecimals(9.99, -2, 0), "1.0E+01");
    EXPECT_EQ(FormatDecimals(-1.5, 2, 0), "-1.50");
    EXPECT_EQ(FormatDecimals(12345.6, 1, 4), " 12345.6");
    EXPECT_EQ(FormatDecimals(0, -1, 0), "0.E+00");
}

// In both cases the third argument equals the count of blanks in front: three before 3.14 and one
// before 4.
TEST(FormatFixed, LeadingBlanks) {
    EXPECT_EQ(FormatFixed(3.14159, 2, 3), "   3.14");
    EXPECT_EQ(FormatFixed(3.6, 0, 1), " 4");
}

// A positive width pads on the left and keeps a text that is too long whole, with one blank in
// front. A negative width cuts to the last characters. The text is trimmed first.
TEST(FitText, Table) {
    EXPECT_EQ(FitText("abc", 5), "  abc");
    EXPECT_EQ(FitText("abc", -5), "  abc");
    EXPECT_EQ(FitText("abcdef", 3), " abcdef");
    EXPECT_EQ(FitText("abcdef", -3), "def");
    EXPECT_EQ(FitText("abc", 0), "");
    EXPECT_EQ(FitText("  abc  ", 4), " abc");
}

// Unlike ShortestText, ToText drops the zero before the point and gives at most 15 significant
// digits, as 1/3 shows; singles switch to an exponent at 1e7, while 1234567 stays plain.
TEST(ToText, GeneralText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, ".5"},
        {-3, "-3"},
        {-0.25, "-.25"},
        {1e20, "1E+20"},
        {1e-5, "1E-05"},
        {0.0001, ".0001"},
        {123456789012345, "123456789012345"},
        {1.0 / 3.0, ".333333333333333"},
        {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.value;
    EXPECT_EQ(ToText(0.1f), ".1");
    EXPECT_EQ(ToText(1e7f), "1E+07");
    EXPECT_EQ(ToText(1234567.0f), "1234567");
}

// The exports write millions of singles through the fast path; it must give ToText to the letter.
TEST(ToText, SinglesAndTheirFastPath) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {-3.0f, "-3"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.00001f, "1E-05"},
        {0.0001f, ".0001"},
        {123.4567f, "123.4567"},
        {1e20f, "1E+20"},
        {45.5f, "45.5"},
        {-1.5e-38f, "-1.5E-38"},
    };
    CommaLocale comma;  // the text never takes the locale's separator
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value), c.text) << c.value;
        char buffer[24];
        // FormatSingle writes into the buffer and returns the character count, used here as the
        // string length; it must match ToText on every case.
        EXPECT_EQ(std::string(buffer, FormatSingle(buffer, c.value)), c.text) << c.value;
    }
    EXPECT_EQ(ToText(0.0f), "0");
    // Negative zero gives 0 for singles as well.
    EXPECT_EQ(ToText(-0.0f), "0");
}

// Grouping is by commas every three digits, and a carry from rounding reaches the grouping:
// 999.995 becomes 1,000.00.
TEST(FormatGrouped, Table) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1,234.50"},       {45.5, 3, "45.500"},
        {-1234.5, 2, "-1,234.50"},     {1.005, 2, "1.01"},   // halves away from zero on the decimal digits
        {999.995, 2, "1,000.00"},      {-0.001, 2, "0.00"},  // no "-0.00"
        {1234567.891, 0, "1,234,568"}, {123456789012.5, 1, "123,456,789,012.5"},
    };
    CommaLocale comma;
    for (const auto& c : cases) EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.text) << c.value;
}

TEST(RoundSignificant, Table) {
    // RoundSignificant(1234.5, 3) is 1230, and n = 0 keeps one digit, 1000.
    EXPECT_DOUBLE_EQ(RoundSignificant(1234.5, 3), 1230);
    EXPECT_DOUBLE_EQ(RoundSignificant(0.012345, 2), 0.012);
    EXPECT_DOUBLE_EQ(RoundSignificant(1234.5, 1), 1200);  // two digits for n = 1
    EXPECT_DOUBLE_EQ(RoundSignificant(1234.5, 0), 1000);
    EXPECT_DOUBLE_EQ(RoundSignificant(-0.0995, 2), -0.1);
    EXPECT_DOUBLE_EQ(RoundSignificant(0, 3), 0);
    // SignificantText keeps n digits even for n = 1, so it gives 1000 where RoundSignificant gives
    // 1200.
    EXPECT_EQ(SignificantText(1234.5, 1), "1000");
    EXPECT_EQ(SignificantText(1234.5, 2), "1200");
    EXPECT_EQ(SignificantText(0.012345, 3), "0.0123");
    EXPECT_EQ(SignificantText(0.0000123, 2), "1.2E-05");
}

TEST(ParseFields, Table) {
    using V = std::vector<std::string>;
    // Commas split without trimming, so "2.0 " keeps its blank, while runs of blanks or tabs count
    // as one separator.
    EXPECT_EQ(ParseFields("1.5, 2.0 ,3"), (V{"1.5", "2.0 ", "3"}));
    // "!" starts a comment only after a separator; at the start of the line it is text.
    EXPECT_EQ(ParseFields("1.5 2.0 ! comment"), (V{"1.5", "2.0"}));
    EXPECT_EQ(ParseFields("a,,b"), (V{"a", "", "b"}));
    EXPECT_EQ(ParseFields("1.5\t2.0\t3"), (V{"1.5", "2.0", "3"}));
    EXPECT_EQ(ParseFields("  1   2    3  "), (V{"1", "2", "3"}));
    // An empty or blank line gives one empty field, and a trailing comma gives an empty last
    // field.
    EXPECT_EQ(ParseFields(""), (V{""}));
    EXPECT_EQ(ParseFields("   "), (V{""}));
    EXPECT_EQ(ParseFields("!not a comment"), (V{"!not", "a", "comment"}));
    EXPECT_EQ(ParseFields("a,b\t! note"), (V{"a", "b"}));
    EXPECT_EQ(ParseFields("x,"), (V{"x", ""}));
    EXPECT_EQ(ParseFields("\t1.5\t2.0"), (V{" 1.5", "2.0"}));  // a leading tab is a blank, kept
    // Lines of files with CR LF ends keep no carriage return in their last field.
    EXPECT_EQ(ParseFields("a,b,\r"), (V{"a", "b", ""}));
    EXPECT_EQ(ParseFields("a,b\r\n"), (V{"a", "b"}));
    EXPECT_EQ(ParseFields("1 2 ! note\r"), (V{"1", "2"}));
}

TEST(Dates, SerialsAndParts) {
    // Serial 0 is 30 Dec 1899, so 1 Jan 1900 is 2 and 1 Jan 2000 is 36526.
    EXPECT_DOUBLE_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(DateSerial(2000, 1, 1), 36526);
    const DateParts p = SplitDate(36526.5);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.hour, 12);
    // Before the zero date the fraction still counts forward within the day.
    const DateParts q = SplitDate(-1.25);
    EXPECT_EQ(q.day, 29);
    EXPECT_EQ(q.hour, 6);
    EXPECT_DOUBLE_EQ(CombineDate(1899, 12, 29, 6, 0, 0), -1.25);
    // In these formats "nn", and "mm" after "h:", both give minutes, and "mmmm" gives the full
    // month name.
    EXPECT_EQ(FormatDate(36526.5, "dd-mmm-yyyy hh:nn"), "01-Jan-2000 12:00");
    EXPECT_EQ(FormatDate(36526.75, "d mmmm yy, h:mm"), "1 January 00, 18:00");
}

// Two-digit years 05 and 35 land in 2005 and 1935, and a one-digit year is read too, but three
// digits are not. A time alone gives its fraction of day 0, and 29 February is accepted only in a
// leap year.
TEST(Dates, ParseDate) {
    const struct {
        const char* text;
        double serial;  // -1e9: not a date
    } cases[] = {
        {"1/15/2005", DateSerial(2005, 1, 15)},
        {"1/15/05", DateSerial(2005, 1, 15)},
        {"1/15/35", DateSerial(1935, 1, 15)},
        {"2005-01-15", DateSerial(2005, 1, 15)},
        {"2005-01-15T10:30", DateSerial(2005, 1, 15) + 10.5 / 24},
        {"15-Jan-2005 10:30", DateSerial(2005, 1, 15) + 10.5 / 24},
        {"15 January 2005", DateSerial(2005, 1, 15)},
        {"Jan 15, 2005", DateSerial(2005, 1, 15)},
        {"1/15/2005 10:30:00 PM", DateSerial(2005, 1, 15) + 22.5 / 24},
        {"12:00", 0.5},
        {"2/29/2004", DateSerial(2004, 2, 29)},
        {"2005/06/01 06:00:00", DateSerial(2005, 6, 1) + 0.25},
        {"6/1/05 6:00 PM", DateSerial(2005, 6, 1) + 0.75},
        {"Jun 1, 2005 12:00 AM", DateSerial(2005, 6, 1)},
        {"6/1/5", DateSerial(2005, 6, 1)},  // a one-digit year
        {"1-Jun-5", DateSerial(2005, 6, 1)},
        {"6/1/205", -1e9},  // three digits are no year
        {"2005-02-29", -1e9},
        {"2005-06-0112:00", -1e9},  // a time must be set off
        {"135.25", -1e9},           // a number is no date
        {"2/29/2005", -1e9},
        {"13/1/2005", -1e9},
        {"1/15/2005 25:00", -1e9},
        {"hello", -1e9},
        {"2.5", -1e9},
        {"", -1e9},
    };
    for (const auto& c : cases) {
        // The -1e9 start is also the expected value of every refused text, so ParseDate must leave
        // the serial untouched on failure.
        double serial = -1e9;
        ParseDate(c.text, serial);
        EXPECT_NEAR(serial, c.serial, 1e-9) << c.text;
    }
}

TEST(Dates, ParseDateTime) {
    const double day = DateSerial(2005, 1, 15);
    // ParseDateTime also takes a time of three or four digits without a colon, and 2400 is the
    // start of the next day. Text it cannot read gives 0, while a bare number passes through
    // unchanged.
    EXPECT_DOUBLE_EQ(ParseDateTime("1/15/2005 2400"), day + 1);
    EXPECT_NEAR(ParseDateTime("1/15/2005 930"), day + 9.5 / 24, 1e-9);
    EXPECT_NEAR(ParseDateTime("1/15/2005 0930"), day + 9.5 / 24, 1e-9);
    EXPECT_NEAR(ParseDateTime("1/15/2005 10:30"), day + 10.5 / 24, 1e-9);
    EXPECT_DOUBLE_EQ(ParseDateTime("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ParseDateTime("hello"), 0);
    EXPECT_DOUBLE_EQ(ParseDateTime("1/15/2005 99x"), 0);
    EXPECT_DOUBLE_EQ(ParseDateTime("1/15/2005 1260"), 0);  // 12:60 is no time
    EXPECT_DOUBLE_EQ(ParseDateTime("bad 2400"), 0);
}

TEST(NumericHelpers, Table) {
    // IsBetween takes its bounds in either order and includes them.
    EXPECT_TRUE(IsBetween(5, 10, 0));
    EXPECT_TRUE(IsBetween(10, 0, 10));
    EXPECT_FALSE(IsBetween(10.5, 0, 10));
    EXPECT_FLOAT_EQ(Interpolate(5, 0, 10, 10, 20), 15);
    EXPECT_FLOAT_EQ(Interpolate(5, 1, 7, 1.0000005, 9), 7);
    // SafeLog10 returns the given fallback for zero and for negative input.
    EXPECT_DOUBLE_EQ(SafeLog10(100, -999), 2);
    EXPECT_DOUBLE_EQ(SafeLog10(0, -999), -999);
    EXPECT_DOUBLE_EQ(SafeLog10(-999, -999), -999);
    EXPECT_FLOAT_EQ(MaxOf(1, 2), 2);
    EXPECT_FLOAT_EQ(MinOf(1, 2), 1);
    EXPECT_TRUE(IsClose(1.0, 1.0000001, 1e-6));
}

TEST(Formatting, IndependentOfCommaLocale) {
    CommaLocale comma;
    // This test is skipped where no comma locale can be set; otherwise the results match those
    // checked under the default locale.
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    EXPECT_EQ(FormatToWidth(1234.5, "8.2", true), "1,234.50");
    EXPECT_EQ(ToText(0.5), ".5");
    EXPECT_DOUBLE_EQ(Val("0.5"), 0.5);
    EXPECT_EQ(FormatDecimals(1234.5678, -3, 0), "1.23E+03");
}

}  // namespace
