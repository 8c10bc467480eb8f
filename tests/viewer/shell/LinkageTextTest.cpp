/*
 * Table-driven tests for the LinkageText helpers, which render numbers as padded, grouped or
 * width-limited text and read fields, numbers and dates back from text. Each test walks a local
 * array of cases with EXPECT checks, so one failing case does not hide the rest, and each check
 * streams its inputs into the failure message. Several tests hold a CommaLocale for their whole
 * body, and their expected strings still use a point.
 */
#include "LinkageText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CommaLocale.h"

using namespace LinkageText;

namespace {

TEST(LinkageText, FitText) {
    struct Case {
        const char* text;
        int n;
        const char* fitted;
    };
    // Positive n right-aligns in n columns, and text longer than n is kept whole behind one blank.
    // Negative n also right-aligns but cuts to the last |n| characters, and zero gives empty text.
    const Case cases[] = {{"abc", 5, "  abc"},   {"abc", -5, "  abc"}, {"abcdef", 3, " abcdef"},
                          {"abcdef", -3, "def"}, {"abc", 0, ""},       {"  7 ", 4, "   7"}};
    for (const Case& c : cases) EXPECT_EQ(FitText(c.text, c.n), c.fitted) << c.text << " " << c.n;
}

TEST(LinkageText, NumbersAsText) {
    struct Case {
        float value;
        const char* text;
    };
    // Leading zeros before the point are dropped. Values needing more than seven significant
    // digits switch to exponent form, e.g. 12345678 gives 1.234568E+07, and so do values below
    // 1E-04.
    const Case cases[] = {{0.5f, ".5"},
                          {-0.25f, "-.25"},
                          {-3.0f, "-3"},
                          {1234567.0f, "1234567"},
                          {12345678.0f, "1.234568E+07"},
                          {0.00001f, "1E-05"},
                          {0.0001f, ".0001"},
                          {123.4567f, "123.4567"},
                          {1e20f, "1E+20"},
                          {0.0f, "0"},
                          {45.5f, "45.5"}};
    CommaLocale comma;  // the text never takes the locale's separator
    for (const Case& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.value;
    // The double overload is checked too.
    EXPECT_EQ(ToText(2.5), "2.5");
}

TEST(LinkageText, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        bool grouping;
        const char* text;
    };
    // Halves round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The carry from 999.995
    // adds a new digit group, and a negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {1234.5, 2, true, "1,234.50"},
        {45.5, 3, true, "45.500"},
        {0.125, 2, false, "0.13"},
        {-0.125, 2, false, "-0.13"},
        {1.005, 2, false, "1.01"},
        {999.995, 2, true, "1,000.00"},
        {-0.001, 2, false, "0.00"},
        {1234567.891, 0, true, "1,234,568"},
        {0.0, 2, false, "0.00"},
        {3.14159, 2, false, "3.14"},
        {123456789012.5, 1, true, "123,456,789,012.5"},
    };
    CommaLocale comma;
    for (const Case& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.decimals, c.grouping), c.text) << c.value;
}

TEST(LinkageText, FormatToWidth) {
    struct Case {
        double value;
        const char* content;
        const char* text;
    };
    // Content is width[.decimals]. Decimals are cut when the value does not fit, so 1234.5 in 5.2
    // gives "1234.". With no decimals, halves go to the even integer (12.5 gives 12, 13.5 gives
    // 14). A too-wide integer widens the text, yet 5e12 yields only blanks.
    const Case cases[] = {{1234.5, "8.2", " 1234.50"}, {1234.5, "5.2", "1234."}, {12.5, "6", "    12"},
                          {13.5, "6", "    14"},       {123456, "4", " 123456"}, {3, "6.0", "    3."},
                          {-2.25, "7.3", " -2.250"},   {5e12, "6", "      "}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatToWidth(c.value, c.content), c.text) << c.value << " " << c.content;
}

TEST(LinkageText, ParseFields) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    // Commas, tabs and blank runs all separate fields. A blank before a comma stays in its field,
    // and "!" starts a comment only after a field.
    const Case cases[] = {
        {"1.5, 2.0 ,3", {"1.5", "2.0 ", "3"}},
        {"1.5 2.0 ! comment", {"1.5", "2.0"}},
        {"a,,b", {"a", "", "b"}},
        {"1.5\t2.0\t3", {"1.5", "2.0", "3"}},
        {"\t1.5\t2.0", {" 1.5", "2.0"}},  // a leading tab is a blank, kept in the first field
        {"  4   5  ", {"4", "5"}},
        {"", {""}},
        {"   ", {""}},
        {"a,b,\r", {"a", "b", ""}},
        {"!not a comment", {"!not", "a", "comment"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFields(c.line), c.fields) << c.line;
}

TEST(LinkageText, Numbers) {
    struct Case {
        const char* text;
        bool numeric;
        double value;
        double leading;
    };
    const Case cases[] = {{"12.5", true, 12.5, 12.5}, {" -3 ", true, -3, -3},  {"1e3", true, 1000, 1000},
                          {"2D2", true, 200, 200},    {"+.5", true, 0.5, 0.5}, {"12.5 m", false, 0, 12.5},
                          {"abc", false, 0, 0},       {"", false, 0, 0},       {"1e", false, 0, 1},
                          {"5.", true, 5, 5},         {"1e999", false, 0, 0},  {"-", false, 0, 0}};
    CommaLocale comma;
    for (const Case& c : cases) {
        // Preset so a reported success that never writes v fails the value check.
        double v = -1;
        EXPECT_EQ(ParseNumber(c.text, v), c.numeric) << c.text;
        if (c.numeric) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(LeadingNumber(c.text), c.leading) << c.text;
    }
}

TEST(LinkageText, Dates) {
    // Serials count days from 1899-12-30 as day 0, with the time as a fraction of a day. January
    // to May 2005 hold 31+28+31+30+31 = 151 days.
    const double june1 = DateSerial(2005, 6, 1);
    EXPECT_EQ(DateSerial(1899, 12, 30), 0.0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2.0);
    EXPECT_EQ(june1 - DateSerial(2005, 1, 1), 151.0);
    struct Case {
        const char* text;
        bool valid;
        double serial;
    };
    // Slashed dates are read month first, so 13/1/2005 fails. A time alone gives just its
    // fraction, and a time glued to the date is rejected.
    const Case cases[] = {
        {"2005-06-01", true, june1},
        {"2005-06-01 12:00", true, june1 + 0.5},
        {"2005/06/01 06:00:00", true, june1 + 0.25},
        {"6/1/2005", true, june1},
        {"6/1/05 6:00 PM", true, june1 + 0.75},
        {"1-Jun-2005", true, june1},
        {"1 June 2005", true, june1},
        {"Jun 1, 2005 12:00 AM", true, june1},
        {"12:00", true, 0.5},
        {"2005-02-29", false, 0},
        {"2005-06-01 25:00", false, 0},
        {"135.25", false, 0},
        {"hello", false, 0},
        {"2005-06-0112:00", false, 0},
        {"", false, 0},
        {"13/1/2005", false, 0},
    };
    for (const Case& c : cases) {
        double serial = -1;
        EXPECT_EQ(ParseDate(c.text, serial), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
        }
    }
    int y, m, d, h, mi;
    // The 0.75 fraction of a day splits back into 18:00.
    SplitDate(june1 + 0.75, y, m, d, h, mi);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20050601);
    EXPECT_EQ(h * 100 + mi, 1800);
}

}  // namespace
