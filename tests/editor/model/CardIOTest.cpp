/*
 * Tests the card reader, the card writer and the time-control cards built on them. CardReader
 * splits text into lines, follows a current card and reads 8-column fields after an 8-column label
 * as whole numbers, reals, keywords or 8-bit text. Input it cannot read at all throws
 * ControlFileError naming the file, line and card; input that only looks out of step becomes a
 * finding for FindingsReport. CardWriter turns values back into fields, refusing any that do not
 * fit, and writes back rows the reader kept as unread. clsTimeParam is written through a
 * CardWriter and read back through a CardReader, so these tests check the round trip.
 */
#include "CardIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "CardDescriptions.h"
#include "clsTimeParam.h"

namespace {

TEST(CardReader, LineEndsAndPositions) {
    CardReader r("f.npt", "one\r\ntwo\nthree\rfour");
    EXPECT_EQ(r.NextLine(), "one");
    EXPECT_EQ(r.NextLine(), "two");
    EXPECT_EQ(r.NextLine(), "three");
    EXPECT_EQ(r.NextLine(), "four");
    EXPECT_EQ(r.LineNumber(), 4);
    r.SetCard("TIME CON");
    try {
        r.NextLine();
        FAIL();
    } catch (const ControlFileError& e) {
        EXPECT_STREQ(e.what(), "f.npt, line 5, card \"TIME CON\": the file ends here, inside the card");
    }
}

// A label takes columns 1-8 and each value 8 more, so 9 values fill 80 columns and a tenth starts
// a continuation line.
TEST(CardReader, ListRowsTakeTheirLines) {
    // 0 values: one line; 9: one; 10: two, the second giving one value from columns 9-16.
    const std::string text =
        "LABEL\n"
        "LABEL      1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000\n"
        "LABEL      1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000\n"
        "          10.0000    99.0\n"
        "after\n";
    CardReader r("f", text);
    // A count of 0 still uses up its line and returns a single zero.
    EXPECT_EQ(r.ReadRealCard(0), std::vector<float>{0.0f});
    EXPECT_EQ(r.ReadRealCard(9).size(), 9u);
    // Nine values come from the first line and the tenth from the first field of the next, so
    // "after" is the line that follows.
    const auto ten = r.ReadRealCard(10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[9], 10.0f);
    EXPECT_EQ(r.NextLine(), "after");
}

// 1E+10 is above the largest int32 and 1E+39 above the largest float, so both throw; 2.147E+9 is
// 2147000000, below 2147483647, so it reads as a whole number.
TEST(CardReader, ValuesOutsideTheirTypeFail) {
    CardReader r("f", "");
    EXPECT_THROW(r.Integer("LABEL      1E+10", 1), ControlFileError);
    EXPECT_THROW(r.Real("LABEL     1E+39", 1), ControlFileError);
    EXPECT_EQ(r.Integer("LABEL   2.147E+9", 1), 2147000000);
}

// With 3 lines left, 27 values at 9 per line need exactly 3 lines, but 28 need 4, so that count is
// refused; 4 rows at one line each also need 4.
TEST(CardReader, CountsAreCheckedAgainstTheFile) {
    CardReader r("f", "a\nb\nc\n");
    EXPECT_EQ(r.CheckCount(27, "N", 9), 27);
    EXPECT_THROW(r.CheckCount(28, "N", 9), ControlFileError);
    EXPECT_THROW(r.CheckCount(4, "NWB", 1), ControlFileError);
    EXPECT_THROW(r.CheckCount(-1, "NWB", 1), ControlFileError);
    EXPECT_THROW(r.CheckCount(3, "NAL", 1, 2), ControlFileError);
}

// A data line of 8-column fields after its label.
std::string DataLine(std::initializer_list<std::string_view> fields) {
    std::string line = "LABEL   ";
    // Each field is right-aligned in its 8 columns.
    for (std::string_view f : fields) line += std::string(8 - f.size(), ' ') + std::string(f);
    return line;
}

TEST(CardReader, NotesWhatSaysTheFileIsOutOfStep) {
    const std::string text = "\ntime con  TMSTRT\n" + DataLine({"ABC", "1,5", "1E+"}) +      // lines 1-3
                             "\n\nDLT KON\n" + DataLine({"12345678", "-999999", "1.5D3"}) +  // lines 4-6
                             "\n\n \t\n  more text\n\n";                                     // lines 7-10
    CardReader r("f", text);
    // Card names are compared without regard to letter case, so "time con" gives no finding.
    r.BeginCard("TIME CON");  // the name in another letter case is its name
    std::string_view line = r.NextLine();
    EXPECT_EQ(r.Real(line, 1, "TMSTRT"), 0.0f);  // still read as Val reads it
    // Reading stops at the comma, so "1,5" reads as 1 and is noted.
    EXPECT_EQ(r.Real(line, 2), 1.0f);
    EXPECT_EQ(r.Integer(line, 3, "YEAR"), 1);
    r.BeginCard("DLT CON");
    line = r.NextLine();
    EXPECT_EQ(r.Integer(line, 1, "NDT"), 12345678);
    // 12345678 is noted because a written whole number keeps a leading blank, leaving 7 digits;
    // -999999 fits.
    EXPECT_EQ(r.Integer(line, 2, "NDT"), -999999);  // fits its field
    // A D exponent is taken as E: 1.5D3 reads as 1500.
    EXPECT_EQ(r.Real(line, 3, "DLTMIN"), 1500.0f);
    r.CheckEnd();
    EXPECT_EQ(r.FindingCount(), 6u);
    EXPECT_EQ(
        r.FindingsReport(),
        "- line 3, card \"TIME CON\", field TMSTRT: \"ABC\" is not a number the model reads; it is read as "
        "0\n"
        "- line 3, card \"TIME CON\", field 2: \"1,5\" is not a number the model reads; it is read as 1\n"
        "- line 3, card \"TIME CON\", field YEAR: \"1E+\" is not a number the model reads; it is read as 1\n"
        "- line 5: expected card \"DLT CON\", found \"DLT KON\"; the values after it may be read from the "
        "wrong lines\n"
        "- line 6, card \"DLT CON\", field NDT: \"12345678\" does not fit the 8 columns it is saved in\n"
        "- line 9: text after the last card, \"more text\", which is not read\n");

    // A file far out of step lists its first findings and counts the rest.
    std::string many;
    // Twenty bad fields: kKeptFindings are kept and the report adds "and 8 more", so 20 - 8 = 12
    // are kept.
    for (int i = 0; i < 20; ++i) many += DataLine({"X"}) + "\n";
    CardReader m("f", many);
    for (int i = 0; i < 20; ++i) m.Real(m.NextLine(), 1);
    EXPECT_EQ(m.Findings().size(), CardReader::kKeptFindings);
    EXPECT_NE(m.FindingsReport().find("\n- and 8 more after these\n"), std::string::npos);

    // Blank lines after the last card are no text.
    CardReader blank("f", "a\n\n  \n");
    blank.NextLine();
    blank.CheckEnd();
    EXPECT_EQ(blank.FindingsReport(), "");
}

// What a line shifted by a column shows: a number broken across the edge of its field, a whole
// number with a fraction, a keyword outside its card's words, values the count leaves unread.
TEST(CardReader, NotesWhatSaysALineIsShifted) {
    // "TRIB SEG" of three tributaries, "5 26 38" moved right by one column (line 2), and a row of 0
    // values whose line holds values (line 4, kept for the writer).
    const std::string text = "\nTRIB SEG\n" + std::string(" ") +
                             DataLine({"5", "26", "38"}).replace(0, 8, 8, ' ') +
                             "\n         60.0000 150.500\n";
    CardReader r("f", text);
    r.BeginCard("TRIB SEG");
    // The leading blank shifts the line: field 1 holds only blanks and reads as 0, field 2 holds
    // "5      2" and reads as 52, field 3 "6      3" as 63, and the final "8" falls past field 3.
    EXPECT_EQ(r.ReadIntegerCard(3, "ITR"), (std::vector<int32_t>{0, 52, 63}));
    EXPECT_EQ(r.ReadRealCard(0, "DLTD"), std::vector<float>{0.0f});
    EXPECT_EQ(
        r.FindingsReport(),
        "- line 3, card \"TRIB SEG\", field ITR: \"5      2\" runs across the edge of its 8 columns "
        "(read as 52); the line may be shifted\n"
        "- line 3, card \"TRIB SEG\", field ITR: \"6      3\" runs across the edge of its 8 columns "
        "(read as 63); the line may be shifted\n"
        "- line 3, card \"TRIB SEG\", after field ITR: \"8\" stands after the line's last field, where "
        "nothing is read; the line may be shifted\n"
        "- line 4, card \"TRIB SEG\": \"60.0000 150.500\" stands where the counts read no values; it is "
        "not read (a save keeps it)\n");
    const std::vector<UnreadLine> unread = r.TakeUnreadLines();
    ASSERT_EQ(unread.size(), 1u) << "only a row read as empty is kept";
    EXPECT_EQ(unread[0].card, "TRIB SEG");
    EXPECT_EQ(unread[0].row, 2);
    EXPECT_EQ(unread[0].text, " 60.0000 150.500");

    struct Case {
        const char* name;
        std::string line;
        std::function<void(CardReader&, std::string_view)> read;  // given the line read
        // An empty finding means the report must be empty.
        const char* finding;                                      // empty: none
    };
    const Case cases[] = {
        {"keyword outside its words", DataLine({"ODF"}),
         [](CardReader& c, std::string_view l) { c.Keyword(l, 1, TextRule::Trim, Keywords::kOnOff, "VISC"); },
         "field VISC: \"ODF\" is none of the words the field takes (ON, OFF)"},
        {"keyword in small letters", DataLine({"off"}),
         [](CardReader& c, std::string_view l) { c.Keyword(l, 1, TextRule::Trim, Keywords::kOnOff, "VISC"); },
         ""},
        {"empty keyword", DataLine({""}),
         [](CardReader& c, std::string_view l) { c.Keyword(l, 1, TextRule::Trim, Keywords::kOnOff, "VISC"); },
         ""},
        {"fraction in a whole number", DataLine({"2.5"}),
         [](CardReader& c, std::string_view l) { EXPECT_EQ(c.Integer(l, 1, "BS"), 2); },
         "field BS: \"2.5\" is not a whole number; it is read as 2"},
        {"whole number written with a point", DataLine({"3."}),
         [](CardReader& c, std::string_view l) { c.Integer(l, 1, "BS"); }, ""},
        {"number joined to the one before", "LABEL   " + std::string("    12.5") + "12.50000",
         [](CardReader& c, std::string_view l) { c.Real(l, 2, "DLX"); },
         "field DLX: \"12.50000\" runs across"},
        {"full field after a number", DataLine({"1.50000", "-.15E-06"}),
         [](CardReader& c, std::string_view l) { EXPECT_EQ(c.Real(l, 2, "X"), -1.5E-7f); }, ""},
    };
    for (const Case& c : cases) {
        const std::string file = "\nCARD\n" + c.line + "\n";
        CardReader one("f", file);
        one.BeginCard("CARD");
        c.read(one, one.NextLine());
        // Cases expecting a finding only check that its text appears in the report.
        if (*c.finding == '\0')
            EXPECT_EQ(one.FindingsReport(), "") << c.name;
        else
            EXPECT_NE(one.FindingsReport().find(c.finding), std::string::npos)
                << c.name << ": " << one.FindingsReport();
    }
}

// A row read as empty comes back where the writer writes that row empty again, and nowhere else.
TEST(CardWriter, WritesBackTheRowsReadAsEmpty) {
    // Kept lines are matched by card name and row number within the card.
    const std::vector<UnreadLine> kept = {{"DLT DATE", 1, " 60.0000 150.500"}, {"PIPES", 1, "Pipe1   10"}};
    CardWriter w;
    w.KeepUnread(&kept);
    const float none[1] = {0.0f};
    const float one[1] = {7.0f};
    // BeginCard restarts the row count, so the first empty row is row 1 and gets the kept text
    // back; the second empty row, row 2, has nothing kept.
    w.BeginCard("DLT DATE", "DLT DATE");
    EXPECT_EQ(w.RealCard(none, 0, "DLTD"), " 60.0000 150.500");
    EXPECT_EQ(w.RealCard(none, 0, "DLTD"), "") << "row 2 kept nothing";
    w.BeginCard("DLT DATE", "DLT DATE");
    // A row with values writes them and ignores any kept text.
    EXPECT_EQ(w.RealCard(one, 1, "DLTD"), " 7.00000") << "a row with values writes them";
    w.BeginCard("PIPES", "PIPES");
    EXPECT_EQ(w.EmptyRow(), "Pipe1   10");
    // With no kept lines given, empty rows write nothing.
    w.KeepUnread(nullptr);
    w.BeginCard("DLT DATE", "DLT DATE");
    EXPECT_EQ(w.RealCard(none, 0, "DLTD"), "");
}

// Text is 8-bit in the file: read into UTF-8, written back as the same bytes, measured in bytes.
TEST(CardIO, TextFieldsAreEightBit) {
    CardReader r("f", "");
    const std::string line = "LABEL   " +
                             std::string(
                                 "\xD1"
                                 "and\xFA"
                                 "Rio") +
                             "\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1";
    // Fields are measured in file bytes: field 2 is eight \xD1 bytes, which become sixteen UTF-8
    // bytes.
    EXPECT_EQ(r.Text(line, 1, TextRule::Trim),
              "\xC3\x91"
              "and\xC3\xBA"
              "Rio");  // "Ñandú" "Rio"
    EXPECT_EQ(r.Text(line, 2, TextRule::TrimUpper),
              "\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91");

    CardWriter w;
    w.BeginCard("TITLE C", "TITLE C");
    EXPECT_EQ(w.Text("\xC3\x91"
                     "and\xC3\xBA"
                     "Rio",
                     "X"),
              "\xD1"
              "and\xFA"
              "Rio");
    // Writing converts back to one byte per character before checking the 8-column width, so eight
    // two-byte characters still fit.
    EXPECT_EQ(w.Text("\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91", "X"),
              std::string(8, '\xD1'));
    // The euro sign and "5" are two bytes, so six blanks right-align them.
    EXPECT_EQ(w.Text("\xE2\x82\xAC"
                     "5",
                     "X"),
              "      \x80"
              "5");  // the euro sign has a byte
    try {
        w.Text("\xCE\xA9", "NAME");  // a capital omega has none
        FAIL();
    } catch (const ControlFileError& e) {
        // The message names the card and field and quotes the character that has no byte.
        EXPECT_STREQ(e.what(),
                     "Card \"TITLE C\", field NAME: the text \"\xCE\xA9\" holds \"\xCE\xA9\", a character "
                     "the file's 8-bit text cannot hold");
    }
}

TEST(CardWriter, FieldsThatDoNotFitFailNamingThePlace) {
    CardWriter w;
    w.BeginCard("N STRUC", "N STRUC     NSTR DYNELEV");
    w.SetRow("BR3     ");
    try {
        w.Text("TOOLONGSWITCH", "DYNELEV");
        FAIL();
    } catch (const ControlFileError& e) {
        // The row label set by SetRow is named without its padding.
        EXPECT_STREQ(
            e.what(),
            "Card \"N STRUC\", row \"BR3\", field DYNELEV: the text \"TOOLONGSWITCH\" is longer than the "
            "8 columns of its field");
    }
    EXPECT_THROW(w.Integer(12345678, "NSTR"), ControlFileError);
    EXPECT_EQ(w.Integer(-999999, "NSTR"), " -999999");
    // NaN has no field text, and text holding a line break is refused.
    EXPECT_THROW(w.Real(std::nanf(""), "X"), ControlFileError);
    EXPECT_THROW(w.Line("title with\nbreak"), ControlFileError);
}

// The bounds a form holds a whole number to are where the writer's own field text stops fitting.
TEST(CardWriter, FieldTextsEndWhereTheColumnsDo) {
    // The largest whole number is 9999999, since the field keeps one leading blank; the smallest
    // is -999999, the sign taking the place of a digit.
    EXPECT_EQ(WholeFieldText(kHighestWhole), " 9999999");
    EXPECT_FALSE(WholeFieldText(kHighestWhole + 1));
    EXPECT_EQ(WholeFieldText(kLowestWhole), " -999999");
    EXPECT_FALSE(WholeFieldText(kLowestWhole - 1));
    // 12345678901 is rounded to 12346E6, five digits that fit with the exponent in 8 columns;
    // infinity has no text.
    EXPECT_EQ(RealFieldText(12345678901.0f), " 12346E6");
    EXPECT_FALSE(RealFieldText(std::numeric_limits<float>::infinity()));
    // A real with no fraction is written without a point.
    EXPECT_EQ(WholeRealFieldText(2000.0f), "    2000");
}

TEST(CardHeader, NamesAlignInEightColumns) {
    // The card name is padded to 8 columns and each name is right-aligned in 8 more.
    EXPECT_EQ(CardHeader("DLT CON", {"NDT", "DLTMIN", "DLTINTR"}), "DLT CON      NDT  DLTMIN DLTINTR");
    EXPECT_EQ(CardHeader("SNP PRINT", {"SNPC", "NSNP", "NISNP"}), "SNP PRINT   SNPC    NSNP   NISNP");
    // A card name longer than 8 keeps the header name ending at column 16: "REAERATION" plus "
    // TYPE".
    EXPECT_EQ(CardHeader("REAERATION", {"TYPE"}), "REAERATION  TYPE");
    // A repeated header is 8 label columns plus nine 8-column names, 80 in all.
    EXPECT_EQ(RepeatedHeader("DLT DATE", "DLTD").size(), 80u);
    EXPECT_EQ(RowLabel("WB ", 12), "WB 12   ");
    EXPECT_EQ(RowLabel("BR", 3), "BR3     ");
}

// The time-control cards, written by a new object, read back line for line.
TEST(TimeParam, NewObjectWritesItsDefaults) {
    clsTimeParam t;
    CardWriter w;
    t.WriteToFile(w);
    // Each card is preceded by an empty line; the default count of 2 gives each of the three
    // interval tables two zero values.
    const std::string expected =
        "\r\nTIME CON  TMSTRT   TMEND    YEAR\r\n         10.0000 200.000    2000\r\n"
        "\r\nDLT CON      NDT  DLTMIN DLTINTR\r\n               2 5.00000      ON\r\n"
        "\r\n" +
        RepeatedHeader("DLT DATE", "DLTD") +
        "\r\n         0.00000 0.00000\r\n"
        "\r\n" +
        RepeatedHeader("DLT MAX", "DLTMAX") +
        "\r\n         0.00000 0.00000\r\n"
        "\r\n" +
        RepeatedHeader("DLT FRN", "DLTF") + "\r\n         0.00000 0.00000\r\n";
    EXPECT_EQ(w.Result(), expected);
}

TEST(TimeParam, RoundTripAtIntervalCounts) {
    // These counts sit around the 9-values-per-line boundary: none, one, a full line, one past it
    // and two full lines.
    for (int32_t n : {0, 1, 9, 10, 18}) {
        clsTimeParam t;
        t.setNDT(n);
        for (int32_t i = 1; i <= n; ++i) {
            t.setDLTD(i, 1.5f * i);
            t.setDLTMAX(i, 100.0f + i);
            t.setDLTF(i, 0.9f);
        }
        // A blank DLTINTR is read back as "OFF", so the copy is blanked again before its second
        // write is compared.
        t.DLTINTR = "";
        CardWriter w;
        t.WriteToFile(w);
        CardReader r("t", w.Result());
        clsTimeParam back;
        back.ReadFromFile(r);
        EXPECT_EQ(r.RemainingLines(), 0u) << n;
        EXPECT_EQ(back.NDT(), n);
        // A count of 0 still reads one row, so the table length is at least 1.
        EXPECT_EQ(back.TableLength(), n > 1 ? n : 1);
        EXPECT_EQ(back.DLTINTR, "OFF");
        back.DLTINTR = "";
        CardWriter again;
        back.WriteToFile(again);
        EXPECT_EQ(again.Result(), w.Result()) << n;
    }
}

TEST(TimeParam, IntervalTablesFollowTheCount) {
    clsTimeParam t;
    t.setNDT(5);
    for (int i = 1; i <= 5; ++i) t.setDLTD(i, static_cast<float>(i));
    // Shrinking the count keeps the remaining values; growing it again leaves the added rows at 0.
    t.setNDT(3);
    EXPECT_EQ(t.DLTD(3), 3.0f);
    t.setNDT(5);
    EXPECT_EQ(t.DLTD(4), 0.0f);
    t.setDLTD(2, 7.0f);
    EXPECT_EQ(t.TableLength(), 5);
    // Setting an index past the count extends the table to that index.
    t.setDLTD(7, 1.0f);
    EXPECT_EQ(t.TableLength(), 7);
    EXPECT_THROW(t.DLTD(8), std::out_of_range);
    EXPECT_THROW(t.setNDT(-1), std::invalid_argument);

    clsTimeParam target;
    target.setNDT(9);
    // CopyTo takes the source's count and table, replacing the target's count of 9.
    t.CopyTo(target);
    EXPECT_EQ(target.NDT(), 5);
    EXPECT_EQ(target.TableLength(), 5);
    EXPECT_EQ(target.DLTD(2), 7.0f);
}

TEST(TimeParam, SwitchCaseKeptAndBlankBecomesOff) {
    const std::string dltcon = "\nDLT CON\n               2 5.00000  on    \n";
    clsTimeParam t;
    CardWriter w;
    t.WriteToFile(w);
    std::string text = w.Result();
    // The switch is rewritten in small letters and left-aligned; the read keeps its case.
    text.replace(text.find("      ON"), 8, "  on    ");
    CardReader r("t", text);
    t.ReadFromFile(r);
    EXPECT_EQ(t.DLTINTR, "on");
}

}  // namespace

namespace {

// A count that did not pass through the file's checks still sizes nothing beyond what is there.
TEST(CardReader, ListLongerThanTheFileFailsBeforeSizing) {
    CardReader r("f.npt", "a\nb\n");
    r.SetCard("SNP DATE");
    // A count far larger than the two lines left is refused before anything is sized, while 18
    // values fit in those two lines.
    EXPECT_THROW(r.ReadRealCard(2000000000), ControlFileError);
    CardReader again("f.npt", "a\nb\n");
    EXPECT_EQ(again.ReadRealCard(18).size(), 18u);
}

}  // namespace
