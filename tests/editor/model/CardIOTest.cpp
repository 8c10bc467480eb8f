#include "CardIO.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(CardReader, ListRowsTakeTheirLines) {
    // 0 values: one line; 9: one; 10: two, the second giving one value from columns 9-16.
    const std::string text =
        "LABEL\n"
        "LABEL      1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000\n"
        "LABEL      1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000\n"
        "          10.0000    99.0\n"
        "after\n";
    CardReader r("f", text);
    EXPECT_EQ(r.ReadRealCard(0), std::vector<float>{0.0f});
    EXPECT_EQ(r.ReadRealCard(9).size(), 9u);
    const auto ten = r.ReadRealCard(10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[9], 10.0f);
    EXPECT_EQ(r.NextLine(), "after");
}

TEST(CardReader, ValuesOutsideTheirTypeFail) {
    CardReader r("f", "");
    EXPECT_THROW(r.Integer("LABEL      1E+10", 1), ControlFileError);
    EXPECT_THROW(r.Real("LABEL     1E+39", 1), ControlFileError);
    EXPECT_EQ(r.Integer("LABEL   2.147E+9", 1), 2147000000);
}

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
    for (std::string_view f : fields) line += std::string(8 - f.size(), ' ') + std::string(f);
    return line;
}

TEST(CardReader, NotesWhatSaysTheFileIsOutOfStep) {
    const std::string text = "\ntime con  TMSTRT\n" + DataLine({"ABC", "1,5", "1E+"}) +      // lines 1-3
                             "\n\nDLT KON\n" + DataLine({"12345678", "-999999", "1.5D3"}) +  // lines 4-6
                             "\n\n \t\n  more text\n\n";                                     // lines 7-10
    CardReader r("f", text);
    r.BeginCard("TIME CON");  // the name in another letter case is its name
    std::string_view line = r.NextLine();
    EXPECT_EQ(r.Real(line, 1, "TMSTRT"), 0.0f);  // still read as Val reads it
    EXPECT_EQ(r.Real(line, 2), 1.0f);
    EXPECT_EQ(r.Integer(line, 3, "YEAR"), 1);
    r.BeginCard("DLT CON");
    line = r.NextLine();
    EXPECT_EQ(r.Integer(line, 1, "NDT"), 12345678);
    EXPECT_EQ(r.Integer(line, 2, "NDT"), -999999);  // fits its field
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

TEST(CardWriter, FieldsThatDoNotFitFailNamingThePlace) {
    CardWriter w;
    w.BeginCard("N STRUC", "N STRUC     NSTR DYNELEV");
    w.SetRow("BR3     ");
    try {
        w.Text("TOOLONGSWITCH", "DYNELEV");
        FAIL();
    } catch (const ControlFileError& e) {
        EXPECT_STREQ(
            e.what(),
            "Card \"N STRUC\", row \"BR3\", field DYNELEV: the text \"TOOLONGSWITCH\" is longer than the "
            "8 columns of its field");
    }
    EXPECT_THROW(w.Integer(12345678, "NSTR"), ControlFileError);
    EXPECT_EQ(w.Integer(-999999, "NSTR"), " -999999");
    EXPECT_THROW(w.Real(std::nanf(""), "X"), ControlFileError);
    EXPECT_THROW(w.Line("title with\nbreak"), ControlFileError);
}

TEST(CardHeader, NamesAlignInEightColumns) {
    EXPECT_EQ(CardHeader("DLT CON", {"NDT", "DLTMIN", "DLTINTR"}), "DLT CON      NDT  DLTMIN DLTINTR");
    EXPECT_EQ(CardHeader("SNP PRINT", {"SNPC", "NSNP", "NISNP"}), "SNP PRINT   SNPC    NSNP   NISNP");
    EXPECT_EQ(CardHeader("REAERATION", {"TYPE"}), "REAERATION  TYPE");
    EXPECT_EQ(RepeatedHeader("DLT DATE", "DLTD").size(), 80u);
    EXPECT_EQ(RowLabel("WB ", 12), "WB 12   ");
    EXPECT_EQ(RowLabel("BR", 3), "BR3     ");
}

// The time-control cards, written by a new object, read back line for line.
TEST(TimeParam, NewObjectWritesItsDefaults) {
    clsTimeParam t;
    CardWriter w;
    t.WriteToFile(w);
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
    for (int32_t n : {0, 1, 9, 10, 18}) {
        clsTimeParam t;
        t.setNDT(n);
        for (int32_t i = 1; i <= n; ++i) {
            t.setDLTD(i, 1.5f * i);
            t.setDLTMAX(i, 100.0f + i);
            t.setDLTF(i, 0.9f);
        }
        t.DLTINTR = "";
        CardWriter w;
        t.WriteToFile(w);
        CardReader r("t", w.Result());
        clsTimeParam back;
        back.ReadFromFile(r);
        EXPECT_EQ(r.RemainingLines(), 0u) << n;
        EXPECT_EQ(back.NDT(), n);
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
    t.setNDT(3);
    EXPECT_EQ(t.DLTD(3), 3.0f);
    t.setNDT(5);
    EXPECT_EQ(t.DLTD(4), 0.0f);
    t.setDLTD(2, 7.0f);
    EXPECT_EQ(t.TableLength(), 5);
    t.setDLTD(7, 1.0f);
    EXPECT_EQ(t.TableLength(), 7);
    EXPECT_THROW(t.DLTD(8), std::out_of_range);
    EXPECT_THROW(t.setNDT(-1), std::invalid_argument);

    clsTimeParam target;
    target.setNDT(9);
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
    EXPECT_THROW(r.ReadRealCard(2000000000), ControlFileError);
    CardReader again("f.npt", "a\nb\n");
    EXPECT_EQ(again.ReadRealCard(18).size(), 18u);
}

}  // namespace
