#include "CsvText.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// What each form of a spreadsheet's line splits into, and what the split says of its quotes and commas.
TEST(CsvText, SplitsAsSpreadsheetsWrite) {
    const struct {
        const char* line;
        const char* separators;
        Fields fields;
        size_t quoted = 0, decimalComma = 0, otherComma = 0;
        bool unclosed = false;
    } cases[] = {
        {"1, 4.372 ,,8.5,", ",\t", {"1", "4.372", "", "8.5", ""}},
        // A quoted cell holds a comma that parts nothing, and "" stands for a quote.
        {"2021-01-01,08:00,\"111,986\"", ",\t ", {"2021-01-01", "08:00", "111,986"}, 1, 3},
        {" \"a \"\"b\"\", c\" ,5", ",", {"a \"b\", c", "5"}, 1, 0, 1},
        {"\"\",x", ",", {"", "x"}, 1},
        // A quote inside a field is text; text after a closing quote is added and the field is no
        // quoted text.
        {"12\" pipe,\"dam\" 2", ",", {"12\" pipe", "dam 2"}},
        {"1,\"318.5", ",", {"1", "318.5"}, 0, 0, 0, true},
        // Blanks part fields only where nothing else does outside quotes.
        {"\"2 5    ! temperature\"", ",\t ", {"2 5    ! temperature"}, 1},
        {"  5   318,5 ", ",\t ", {"5   318", "5"}},
        {"  5   318,5 ", "\t ", {"5", "318,5"}, 0, 2},
        {"120,5\t318,529", "\t ", {"120,5", "318,529"}, 0, 1},
        {"1\t\t-0,5m\tgood, clear", "\t ", {"1", "", "-0,5m", "good, clear"}, 0, 3, 4},
        {"1,2,3 4", "\t ", {"1,2,3", "4"}, 0, 0, 1},
        {"2021-01-01;08:00;\"318;5\";", ";", {"2021-01-01", "08:00", "318;5", ""}, 1},
        // Thousands separators of either locale: a number with a comma in it, never two fields.
        {"1,234.5\t1.234,5\t-12,345,678m", "\t ", {"1,234.5", "1.234,5", "-12,345,678m"}, 0, 1},
        {"x 1.234,5", "\t ", {"x", "1.234,5"}, 0, 2},
        {"1.234 12,34.5 1.2345,6 1,234.", "\t ", {"1.234", "12,34.5", "1.2345,6", "1,234."}, 0, 0, 2},
        // Forms near a decimal comma that are none.
        {",5 5, 1.5,2 +1,5e3", " ", {",5", "5,", "1.5,2", "+1,5e3"}, 0, 0, 1},
        {"", ",\t ", {""}},
        {"   ", ",\t ", {""}},
        {"no separators, here", "", {"no separators, here"}, 0, 0, 1},
        // Bytes above 127 (UTF-8 or Latin-1 text: a unit, a name) are text, whatever the separators.
        {"\"Dam \xc2\xb0\",318\xff,\xe9t\xe9", ",", {"Dam \xc2\xb0", "318\xff", "\xe9t\xe9"}, 1},
        {"5 \260C\t\xff\xe0 \x80", "\t ", {"5 \260C", "\xff\xe0 \x80"}},
        {"\xa0\xff \xe9", "\t ", {"\xa0\xff", "\xe9"}},
    };
    for (const auto& c : cases) {
        const qx::CsvLine line = qx::SplitCsvLine(c.line, c.separators);
        EXPECT_EQ(line.fields, c.fields) << c.line;
        EXPECT_EQ(line.quoted, c.quoted) << c.line;
        EXPECT_EQ(line.decimalComma, c.decimalComma) << c.line;
        EXPECT_EQ(line.otherComma, c.otherComma) << c.line;
        EXPECT_EQ(line.unclosed, c.unclosed) << c.line;
    }
}

}  // namespace
