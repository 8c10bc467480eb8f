// The cards of the global parameters, driven directly through a CardWriter and a CardReader in the
// order the document calls them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CardIO.h"
#include "GlobalParamSections.h"
#include "Utilities.h"
#include "clsGlobalParam.h"

namespace {

// Every card of the global parameters in the document's order, after the line of blanks that ends
// the title block and stands in front of "GRID".
std::string WriteAll(clsGlobalParam& gp) {
    // WriteGlobalCards writes every global card in the document's order, and Take hands back the
    // text as one string.
    CardWriter w;
    WriteGlobalCards(gp, w);
    return w.Take();
}

// Reads what WriteAll writes; returns the number of lines left over.
size_t ReadAll(clsGlobalParam& gp, std::string_view text, std::string* findings = nullptr) {
    // The file name passed here is the one error messages begin with ("gp.npt, line ...").
    CardReader r("gp.npt", text);
    ReadGlobalCards(gp, r);
    // FindingsReport holds notes such as a header that does not match, which do not stop the read.
    if (findings) *findings = r.FindingsReport();
    // A result of 0 means the read consumed every line the writer produced.
    return r.RemainingLines();
}

// Splits on CRLF. Text after the last CRLF is dropped, so "a\r\nb\r\n" gives {"a", "b"} with no
// empty last entry.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string_view::npos; start = pos + 2)
        out.emplace_back(text.substr(start, pos - start));
    return out;
}

// The inverse of Lines for text that ends in CRLF, so tests can edit single lines and rebuild the
// file.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Also true for an empty string.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

// Index of the header line of a card (the line after a blank one that begins with the name).
size_t HeaderIndex(const std::vector<std::string>& lines, std::string_view card) {
    const std::string name = Utilities::PadRight8(card);
    for (size_t i = 1; i < lines.size(); ++i)
        if (IsBlank(lines[i - 1]) && lines[i].compare(0, name.size(), name) == 0) return i;
    ADD_FAILURE() << "no card " << card;
    return 0;
}

// The data lines of a card: from the line after its header to the next empty line.
std::vector<std::string> DataLines(std::string_view text, std::string_view card) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> out;
    // Stops at the first empty line. A line of blanks is not empty, so the single blank data line
    // of an empty list card is returned as data.
    for (size_t i = HeaderIndex(lines, card) + 1; i < lines.size() && !lines[i].empty(); ++i)
        out.push_back(lines[i]);
    return out;
}

// The text with field k (1-based) of data line `row` (0-based) of a card replaced.
std::string WithField(std::string_view text, std::string_view card, size_t row, int k,
                      std::string_view field) {
    std::vector<std::string> lines = Lines(text);
    std::string& line = lines[HeaderIndex(lines, card) + 1 + row];
    // Field k takes columns 8k to 8k+7, after the 8-column row label; k = 1 is columns 8 to 15. A
    // short line is first padded with blanks to reach the field.
    const size_t at = 8 * static_cast<size_t>(k);
    if (line.size() < at + 8) line.resize(at + 8, ' ');
    line.replace(at, 8, Utilities::PadLeft(8, field));
    return Join(lines);
}

// 1-based line number of data line `row` of a card.
int DataLineNumber(std::string_view text, std::string_view card, size_t row = 0) {
    return static_cast<int>(HeaderIndex(Lines(text), card) + 2 + row);
}

// ---------------------------------------------------------------------------------------------------
// Count mixes, every value set to something the cards must carry.

struct Mix {
    const char* name;
    // lists is the length of every list card (NIW, NWD, NGT, NSP, NPI, NPU and the TSR, KTT and
    // RSO lists); the others are the counts of the same names.
    int32_t nwb, nbr, ntr, imx, ngc, nss, nal, nep, nbod, nmac, nzoo, lists;
};

// Even "all zero" keeps NWB and NBR at 1, since a file with zero water bodies fails the read.
// Nine, ten and eighteen sit on either side of nine values to a line.
const Mix kMixes[] = {
    {"all zero", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"all one", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {"nine", 9, 9, 9, 9, 2, 3, 9, 9, 2, 9, 9, 9},
    {"ten", 10, 10, 10, 10, 1, 0, 10, 10, 1, 10, 10, 10},
    {"eighteen", 18, 18, 18, 18, 0, 2, 18, 18, 0, 18, 18, 18},
    {"full", 12, 200, 100, 1000, 10, 8, 20, 40, 10, 40, 10, 30},
};

// Quarters, so that a value written and read back is the same value.
float Value(int a, int b) {
    // The value is kept within 0 to 996, times 0.25, plus 0.5, so it lies between 0.5 and 249.5 in
    // quarter steps and a float holds it exactly. For example Value(1, 1) = 48 * 0.25 + 0.5 =
    // 12.5.
    return static_cast<float>((a * 37 + b * 11) % 997) * 0.25f + 0.5f;
}

void Fill(clsGlobalParam& gp, const Mix& m) {
    gp.setNWB(m.nwb);
    gp.setNBR(m.nbr);
    gp.setNTR(m.ntr);
    gp.setIMX1(m.imx);
    gp.setKMX(m.imx + 3);
    gp.setNPROC(4);
    gp.setNST(m.nbr);
    gp.setNIW(m.lists);
    gp.setNWD(m.lists);
    gp.setNGT(m.lists);
    gp.setNSP(m.lists);
    gp.setNPI(m.lists);
    gp.setNPU(m.lists);
    gp.setNDAY(m.lists + 5);
    gp.setNAL(0);
    gp.setNGC(m.ngc);
    gp.setNSS(m.nss);
    gp.setNBOD(m.nbod);
    gp.setNAL(m.nal);
    gp.setnzoo(m.nzoo);
    gp.setNEP(m.nep);
    gp.setnmac(m.nmac);
    gp.CLOSEC = "ON";
    gp.SELECTC = "OFF";
    gp.INITUWL = "ON";
    gp.TsrC = "ON";
    gp.KttC = "OFF";
    gp.RSOC = "ON";
    gp.CCC = "ON";
    gp.LIMC = "OFF";
    gp.CUF = 7;
    gp.O2LIM = 0.15f;

    const char* switches[] = {"ON", "OFF", ""};
    // sw cycles through ON, OFF and blank, so that cards see all three; sw(1, 1) = switches[0] =
    // "ON". onOff never gives a blank: onOff(1, 1) is "ON" and onOff(1, 2) is "OFF".
    auto sw = [&](int a, int b) { return std::string(switches[(a + 2 * b) % 3]); };
    auto onOff = [&](int a, int b) { return std::string(switches[(a + b) % 2]); };

    // NHP is the number of rows of the HYD PRIN card; ContinuationLines expects 15 rows there.
    for (int32_t i = 1, n = gp.NHP(); i <= n; ++i)
        for (int32_t w = 1; w <= m.nwb; ++w) gp.setHPRC(i, w, sw(i, w));
    gp.setNTsr(m.lists);
    gp.setNITSRS(m.lists);
    gp.setNKtt(m.lists);
    gp.setNIKtt(m.lists);
    gp.setNRSO(m.lists);
    for (int32_t k = 1; k <= m.lists; ++k) {
        gp.setTsrD(k, Value(k, 1));
        gp.setTsrF(k, Value(k, 2));
        gp.setITSR(k, static_cast<float>(k + 2));
        gp.setETSR(k, Value(k, 3));
        gp.setKttD(k, Value(k, 4));
        gp.setKttF(k, Value(k, 5));
        gp.setIKtt(k, k * 3);
        gp.setRSOD(k, Value(k, 6));
        gp.setRSOF(k, Value(k, 7));
    }

    const int32_t ncp = gp.NCP();
    // Tributary columns are filled for at least tributary 1, even when the mix has no tributaries.
    const int32_t ntr = m.ntr > 1 ? m.ntr : 1;
    for (int32_t i = 1; i <= ncp; ++i) {
        gp.setCAC(i, sw(i, 0));
        for (int32_t w = 1; w <= m.nwb; ++w) {
            gp.setC2I(i, w, Value(i, w));
            gp.setCPRC(i, w, sw(i, w));
        }
        for (int32_t b = 1; b <= m.nbr; ++b) {
            gp.setCINAC(i, b, sw(i, b));
            gp.setCDTAC(i, b, sw(i, b + 1));
            gp.setCPRAC(i, b, sw(i, b + 2));
        }
        for (int32_t t = 1; t <= ntr; ++t) gp.setCTRAC(i, t, sw(i, t));
    }
    for (int32_t d = 1, n = gp.NDP(); d <= n; ++d)
        for (int32_t w = 1; w <= m.nwb; ++w) gp.setCDC(d, w, sw(d, w));
    for (int32_t f = 1, n = gp.NFP(); f <= n; ++f)
        for (int32_t w = 1; w <= m.nwb; ++w) gp.setCFC(f, w, sw(f, w));

    // Group cards carry at least one row, group 1, when their count is 0, so their values are
    // filled for at least that group.
    auto groups = [](int32_t n) { return n > 1 ? n : 1; };
    // The EX cards are filled for all 40 groups, whatever the counts.
    for (int32_t g = 1; g <= 40; ++g) {
        gp.setEXA(g, Value(g, 8));
        gp.setEXZ(g, Value(g, 9));
        gp.setEXM(g, Value(g, 10));
    }
    for (int32_t g = 1, n = groups(gp.NGC()); g <= n; ++g) {
        gp.setC_ARBQ10(g, Value(g, 11));
        gp.setC_ARBDK0(g, Value(g, 12));
        gp.setC_ARBdk1(g, Value(g, 13));
        gp.setC_ARBs(g, Value(g, 14));
    }
    for (int32_t g = 1, n = groups(gp.NSS()); g <= n; ++g) {
        // Odd groups get SS 0 with a blank SEDRC, which the writer replaces with its defaults. The
        // first save stores them, and WriteReadWriteIsByteIdentical checks that the second save
        // does not change the text.
        gp.setSS(g, g % 2 ? 0.0f : Value(g, 15));
        gp.setSEDRC(g, g % 2 ? "" : "ON");
        gp.setTAUCR(g, 0.0f);
    }
    // Odd algal and zooplankton groups are left empty, so that the writers put in their defaults.
    for (int32_t g = 2, n = groups(gp.NAL()); g <= n; g += 2) {
        gp.setAG(g, Value(g, 16));
        gp.setAHSSI(g, Value(g, 17));
        gp.setAT3(g, Value(g, 18));
        gp.setALGC(g, Value(g, 19));
        gp.setANEQN(g, 2.0f);
        gp.setO2AR(g, Value(g, 20));
        gp.setO2AG(g, Value(g, 21));
    }
    for (int32_t g = 1, n = groups(gp.NEP()); g <= n; ++g) {
        for (int32_t w = 1; w <= m.nwb; ++w) {
            gp.setEpiC(g, w, onOff(g, w));
            gp.setEPRC(g, w, onOff(g, w + 1));
            gp.setEpiCI(g, w, Value(g, w));
        }
        gp.setEG(g, Value(g, 22));
        gp.setEHSSI(g, Value(g, 23));
        gp.setENEQN(g, 1.0f);
        gp.setEK4(g, Value(g, 24));
        gp.setEPOM(g, Value(g, 25));
        gp.setO2ER(g, Value(g, 26));
        gp.setO2EG(g, Value(g, 27));
    }
    for (int32_t g = 2, n = groups(gp.nzoo()); g <= n; g += 2) {
        gp.setZS2P(g, Value(g, 28));
        gp.setZK2(g, Value(g, 29));
        gp.setZC(g, Value(g, 30));
        gp.setO2ZR(g, Value(g, 31));
    }
    // The preference rows carry as many values as there are algal and zooplankton groups; a row for
    // no groups carries one value that reading does not keep.
    for (int32_t g = 1; g <= groups(m.nzoo); ++g) {
        for (int32_t a = 1; a <= m.nal; ++a) gp.setzooprefa(g, a, Value(g, a));
        for (int32_t h = 1; h <= m.nzoo; ++h) gp.setzooprefz(g, h, Value(h, g));
    }
    for (int32_t g = 1, n = groups(gp.nmac()); g <= n; ++g) {
        for (int32_t w = 1; w <= m.nwb; ++w) {
            gp.setMacroC(g, w, onOff(g, w));
            gp.setMacroPRC(g, w, onOff(g, w + 1));
            gp.setmacroCI(g, w, Value(g, w + 2));
        }
        gp.setMG(g, Value(g, 32));
        gp.setlrpmac(g, Value(g, 33));
        gp.setNSED(g, Value(g, 34));
        gp.setMMAX(g, Value(g, 35));
        gp.setCDSTEM(g, Value(g, 36));
        gp.setMK4(g, Value(g, 37));
        gp.setMC(g, Value(g, 38));
        gp.setO2MR(g, Value(g, 39));
        gp.setO2MG(g, Value(g, 40));
    }
    for (int32_t g = 1, n = groups(gp.NBOD()); g <= n; ++g) {
        gp.setKBOD(g, Value(g, 41));
        gp.setCBODS(g, Value(g, 42));
        gp.setBODC(g, Value(g, 43));
    }
    // One sediment demand per segment, IMX1 of them.
    for (int32_t s = 1, n = gp.IMX1(); s <= n; ++s) gp.setSOD(s, Value(s, 44));
}

TEST(GlobalParamCards, WriteReadWriteIsByteIdentical) {
    for (const Mix& m : kMixes) {
        clsGlobalParam gp;
        Fill(gp, m);
        const std::string first = WriteAll(gp);
        // An unchanged second save shows that the defaults written by the first save were stored
        // in the object.
        EXPECT_EQ(WriteAll(gp), first) << m.name << ": the defaults a save stores are written the same again";

        clsGlobalParam back;
        std::string mismatch;
        EXPECT_EQ(ReadAll(back, first, &mismatch), 0u) << m.name << ": every line is read";
        // No findings, so every header and label the reader noted matched.
        EXPECT_EQ(mismatch, "") << m.name;
        EXPECT_EQ(WriteAll(back), first) << m.name;

        // NCP is derived from the group counts, so equal values show that the counts came back.
        EXPECT_EQ(back.NCP(), gp.NCP()) << m.name;
        EXPECT_EQ(back.NEP(), m.nep) << m.name;
        EXPECT_EQ(back.NTsr(), m.lists) << m.name;
        EXPECT_EQ(back.NPROC(), 4) << m.name;
    }
}

// The group cards written with a count of 0 carry group 1; the list cards one line of blanks.
TEST(GlobalParamCards, CountZeroWritesAndReadsOneRow) {
    // kMixes[0] is "all zero": every group and list count is 0, and NWB and NBR are 1.
    clsGlobalParam gp;
    Fill(gp, kMixes[0]);
    const std::string text = WriteAll(gp);
    const std::vector<std::pair<std::string_view, std::string_view>> firstLabels = {
        {"ALG EX", "        "},     {"ZOO EX", "        "},     {"MACRO EX", "        "},
        {"GENERIC", "CG 1    "},    {"S SOLIDS", "SS# 1   "},   {"ALGAL RATE", "ALG1    "},
        {"ALG STOI", "ALG1    "},   {"EPIPHYTE", "EPI1    "},   {"EPI HALF", "EPI1    "},
        {"ZOOP RATE", "Zoo1    "},  {"ZOOP ALGP", "Zoo1    "},  {"ZOOP ZOOP", "Zoo1    "},
        {"MACROPHY", "Mac1    "},   {"MAC STOICH", "Mac1    "}, {"CBOD", "BOD 1   "},
        {"CBOD STOIC", "BOD 1   "}, {"STOICH 2", "ALG1    "},   {"STOICH 3", "EPI1    "},
        {"STOICH 4", "Zoop1   "},   {"STOICH 5", "Mac1    "},
    };
    for (const auto& [card, label] : firstLabels) {
        const std::vector<std::string> data = DataLines(text, card);
        // One data line each, labelled for group 1; the EX cards label it with blanks.
        ASSERT_EQ(data.size(), 1u) << card;
        EXPECT_EQ(data[0].substr(0, 8), label) << card;
    }
    for (std::string_view card : {"TSR DATE", "TSR SEG", "WITH DAT", "WITH SEG", "RSO FREQ", "S DEMAND"})
        EXPECT_EQ(DataLines(text, card), std::vector<std::string>{"        "}) << card;
    // With no zooplankton the row still carries one value, written as 0.00000.
    EXPECT_EQ(DataLines(text, "ZOOP ZOOP")[0], "Zoo1     0.00000");

    clsGlobalParam back;
    EXPECT_EQ(ReadAll(back, text), 0u);
    // IMX 0 still gives one segment's SOD, read from the blank line, and no second one.
    EXPECT_EQ(back.SOD(1), 0.0f);
    EXPECT_THROW(back.SOD(2), std::out_of_range);
}

// Rows of more than nine values go on over continuation lines that begin with 8 blanks.
TEST(GlobalParamCards, ContinuationLines) {
    struct Case {
        int32_t n;
        size_t lines;  // lines of one row of n values
    };
    // Each case gives the lines for one row of n values, nine to a line: 9 fits one, 10 and 18
    // take two, 19 takes three.
    for (const Case c : {Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{18, 2}, Case{19, 3}}) {
        // The fields follow Mix's order; nep and nmac are 1, nzoo is 2 and ngc, nss and nbod are
        // 0.
        const Mix m{"", c.n, c.n, c.n, c.n, 0, 0, c.n, 1, 0, 1, 2, c.n};
        clsGlobalParam gp;
        Fill(gp, m);
        const std::string text = WriteAll(gp);
        const std::vector<std::pair<std::string_view, size_t>> cards = {
            {"TSR DATE", c.lines},
            {"TSR SEG", c.lines},
            {"S DEMAND", c.lines},
            {"ALG EX", c.lines},
            {"HYD PRIN", 15 * c.lines},
            {"CST DERI", 23 * c.lines},
            {"CIN CON", static_cast<size_t>(gp.NCP()) * c.lines},
            {"EPIPHYTE", c.lines},
            {"MAC INI ", c.lines},
            {"ZOOP ALGP", 2 * c.lines},
            {"ALGAL RATE", static_cast<size_t>(c.n)},
        };
        for (const auto& [card, lines] : cards) {
            const std::vector<std::string> data = DataLines(text, card);
            ASSERT_EQ(data.size(), lines) << card << " with " << c.n;
            if (c.lines < 2 || card == "ALGAL RATE") continue;
            EXPECT_EQ(data[1].substr(0, 8), "        ") << card;
            // A full first line is 80 columns: the 8-column label plus 9 fields of 8.
            EXPECT_EQ(data[0].size(), 80u) << card << ": nine values to a full line";
        }
        if (c.n == 10) {
            // With ten values, the tenth stands alone on the continuation line after 8 blanks.
            EXPECT_EQ(DataLines(text, "TSR DATE")[1], "        " + Utilities::FormatReal(8, gp.TsrD(10)));
            EXPECT_EQ(DataLines(text, "HYD PRIN")[0].substr(0, 8), "NVIOL   ");
            EXPECT_EQ(DataLines(text, "ALGAL RATE")[9].substr(0, 8), "ALG10   ");
        }
        clsGlobalParam back;
        EXPECT_EQ(ReadAll(back, text), 0u) << c.n;
        // The last value of each row comes back, so the continuation lines are read into the right
        // places.
        EXPECT_EQ(back.TsrD(c.n), gp.TsrD(c.n)) << c.n;
        EXPECT_EQ(back.EXA(c.n), gp.EXA(c.n)) << c.n;
    }
}

TEST(GlobalParamCards, HeaderLines) {
    clsGlobalParam gp;
    // A new object, so these are the header lines written with nothing set.
    const std::vector<std::string> lines = Lines(WriteAll(gp));
    const std::vector<std::pair<std::string_view, std::string>> headers = {
        {"GRID", "GRID         NWB     NBR     IMX     KMX   NPROC  CLOSEC"},
        {"IN/OUTFL", "IN/OUTFL     NTR     NST     NIW     NWD     NGT     NSP     NPI     NPU"},
        {"CONSTITU", "CONSTITU     NGC     NSS     NAL     NEP    NBOD     NMC     NZP"},
        {"MISCELL", "MISCELL     NDAY SELECTC HABTATC ENVIRPC AERATEC INITUWL"},
        {"TSR PLOT", "TSR PLOT    TSRC    NTSR   NITSR"},
        {"RESTART", "RESTART     RSOC    NRSO    RSIC"},
        {"CST COMP", "CST COMP     CCC    LIMC     CUF"},
        {"CST ACTIVE", "CST ACTIVE   CAC"},
        {"ALG EX", "ALG EX       EXA     EXA     EXA     EXA     EXA     EXA"},
        {"S SOLIDS", "S SOLIDS     SSS   SEDRC   TAUCR"},
        {"ALGAL RATE", "ALGAL RATE    AG      AR      AE      AM      AS    AHSP    AHSN   AHSSI    ASAT"},
        {"ZOOP RATE", "ZOOP RATE     ZG      ZR      ZM    ZEFF   PREFP  ZOOMIN    ZS2P"},
        {"MAC DRAG", "MAC DRAG  CDDRAG     DMV    DWSA   ANORM"},
        {"MAC STOICH", "MAC STOICH    MP      MN      MC"},
        {"CBOD STOIC", "CBOD STOIC  BODP    BODN    BODC"},
        {"O2 LIMIT", "O2 LIMIT   O2LIM"},
        {"HYD PRIN", "HYD PRIN" +
                         [] {
                             std::string s;
                             for (int i = 0; i < 9; ++i) s += "  HPRWBC";
                             return s;
                         }()},
    };
    for (const auto& [card, header] : headers) EXPECT_EQ(lines[HeaderIndex(lines, card)], header);
}

// A new object's model-wide cards, line for line; the writer stores the defaults it writes.
TEST(GlobalParamCards, ModelWideCardsOfANewObject) {
    clsGlobalParam gp;
    CardWriter w;
    // WriteToFile writes only the four model-wide cards: GRID, IN/OUTFL, CONSTITU and MISCELL.
    gp.WriteToFile(w);
    EXPECT_EQ(w.Result(),
              "GRID         NWB     NBR     IMX     KMX   NPROC  CLOSEC\r\n"
              "              10      10     100     100       1     OFF        \r\n"
              "\r\n"
              "IN/OUTFL     NTR     NST     NIW     NWD     NGT     NSP     NPI     NPU\r\n"
              "               1       3       0       0       1       1       1       1\r\n"
              "\r\n"
              "CONSTITU     NGC     NSS     NAL     NEP    NBOD     NMC     NZP\r\n"
              "               1       0       6       0       0       0       0\r\n"
              "\r\n"
              "MISCELL     NDAY SELECTC HABTATC ENVIRPC AERATEC INITUWL\r\n"
              "             100     OFF     OFF     OFF     OFF     OFF\r\n");
    // The writer stores the defaults it writes, so the object holds them after the save.
    EXPECT_EQ(gp.NPROC(), 1);
    EXPECT_EQ(gp.CLOSEC, "OFF");
    EXPECT_EQ(gp.HABTATC, "OFF");
}

TEST(GlobalParamCards, ModelWideCardsRead) {
    clsGlobalParam source;
    const std::string text = WriteAll(source);
    struct Case {
        const char* name;
        std::string_view card;
        std::string line;  // the card's data line as the file has it
        std::function<void(clsGlobalParam&)> check;
    };
    const std::vector<Case> cases = {
        {"blank processors and a short line", "GRID", "               1       1       9       5        ",
         [](clsGlobalParam& g) {
             EXPECT_EQ(g.NPROC(), 2);
             EXPECT_EQ(g.CLOSEC, "OFF");
             EXPECT_EQ(g.IMX1(), 9);
         }},
        {"switch case kept", "GRID", "               1       1       9       5       3   on   ",
         [](clsGlobalParam& g) {
             EXPECT_EQ(g.NPROC(), 3);
             EXPECT_EQ(g.CLOSEC, "on");
         }},
        {"counts rounded half to even", "CONSTITU", "             1.5     0.5     2.5     3.5",
         [](clsGlobalParam& g) {
             EXPECT_EQ(g.NGC(), 2);
             EXPECT_EQ(g.NSS(), 0);
             EXPECT_EQ(g.NAL(), 2);
             EXPECT_EQ(g.NEP(), 4);
             EXPECT_EQ(g.NCP(), 26);
         }},
        {"short MISCELL line", "MISCELL", "              50",
         [](clsGlobalParam& g) {
             EXPECT_EQ(g.NDAY(), 50);
             for (const std::string* s : {&g.SELECTC, &g.HABTATC, &g.ENVIRPC, &g.AERATEC, &g.INITUWL})
                 EXPECT_EQ(*s, "     OFF");
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = Lines(text);
        // The data line of the card is swapped out for the case's line.
        lines[HeaderIndex(lines, c.card) + 1] = c.line;
        // Only the model-wide cards are read: the rest of the file stays what the source wrote.
        const std::string patched = Join(lines);
        CardReader r("gp.npt", patched);
        clsGlobalParam gp;
        gp.ReadFromFile(r);
        EXPECT_EQ(r.LineNumber(), 12) << c.name;
        c.check(gp);
    }

    // Written back, a blank NPROC comes out as the 2 it was read as, and the short line in full.
    std::vector<std::string> lines = Lines(text);
    // This GRID line has no NPROC and no CLOSEC field.
    lines[HeaderIndex(lines, "GRID") + 1] = "              10      10     100     100";
    const std::string patched = Join(lines);
    CardReader r("gp.npt", patched);
    clsGlobalParam gp;
    gp.ReadFromFile(r);
    CardWriter w;
    gp.WriteToFile(w);
    // On the next save the line is written in full, with NPROC as the 2 it was read as and CLOSEC
    // as OFF.
    EXPECT_EQ(Lines(w.Result())[1], "              10      10     100     100       2     OFF        ");
}

// How switches are taken from the cards and what the writers put in place of a blank one.
TEST(GlobalParamCards, SwitchRules) {
    clsGlobalParam source;
    Fill(source, kMixes[2]);
    const std::string text = WriteAll(source);
    struct Case {
        const char* name;
        std::string_view card;
        size_t row;
        int field;
        std::string_view value;
        std::function<std::string(clsGlobalParam&)> get;
        std::string read;     // what reading stores
        std::string written;  // what the object holds after the next save
    };
    // read is what the object holds right after reading, and written is what it holds after the
    // next save. HYD PRIN, CST ACTIVE, CTR CON, EPIPHYTE, EPI PRIN and MACROPHY upper-case their
    // switches, while TSRC, RSIC, CCC and SEDRC keep the case. A blank may become OFF on reading,
    // only on the next save, or never.
    const std::vector<Case> cases = {
        {"HYD PRIN upper-cased", "HYD PRIN", 0, 1, "on", [](auto& g) { return g.HPRC(1, 1); }, "ON", "ON"},
        {"HYD PRIN blank", "HYD PRIN", 0, 1, "", [](auto& g) { return g.HPRC(1, 1); }, "OFF", "OFF"},
        {"TSRC case kept", "TSR PLOT", 0, 1, "on", [](auto& g) { return g.TsrC; }, "on", "on"},
        {"TSRC blank stays blank", "TSR PLOT", 0, 1, "", [](auto& g) { return g.TsrC; }, "", ""},
        {"RSIC case kept", "RESTART", 0, 3, "off", [](auto& g) { return g.RSIC; }, "off", "off"},
        {"CCC case kept", "CST COMP", 0, 1, "on", [](auto& g) { return g.CCC; }, "on", "on"},
        {"CST ACTIVE blank until saved", "CST ACTIVE", 0, 1, "", [](auto& g) { return g.CAC(1); }, "", "OFF"},
        {"CST ACTIVE upper-cased", "CST ACTIVE", 1, 1, "on", [](auto& g) { return g.CAC(2); }, "ON", "ON"},
        {"CST DERI blank at once", "CST DERI", 0, 1, "", [](auto& g) { return g.CDC(1, 1); }, "OFF", "OFF"},
        {"CTR CON upper-cased", "CTR CON", 0, 2, "on", [](auto& g) { return g.CTRAC(1, 2); }, "ON", "ON"},
        {"EPIPHYTE blank", "EPIPHYTE", 0, 1, "", [](auto& g) { return g.EpiC(1, 1); }, "OFF", "OFF"},
        {"EPI PRIN upper-cased", "EPI PRIN", 1, 1, "on", [](auto& g) { return g.EPRC(2, 1); }, "ON", "ON"},
        {"MACROPHY upper-cased", "MACROPHY", 0, 3, "on", [](auto& g) { return g.MacroC(1, 3); }, "ON", "ON"},
        {"SEDRC case kept", "S SOLIDS", 0, 2, "on", [](auto& g) { return g.SEDRC(1); }, "on", "on"},
        {"SEDRC blank until saved", "S SOLIDS", 1, 2, "", [](auto& g) { return g.SEDRC(2); }, "", "OFF"},
    };
    for (const Case& c : cases) {
        clsGlobalParam gp;
        ASSERT_EQ(ReadAll(gp, WithField(text, c.card, c.row, c.field, c.value)), 0u) << c.name;
        EXPECT_EQ(c.get(gp), c.read) << c.name;
        // This save is made only for what it stores in the object; its text is not used.
        WriteAll(gp);
        EXPECT_EQ(c.get(gp), c.written) << c.name;
    }

    // A switch never set is written blank on the cards that put in no default.
    clsGlobalParam fresh;
    const std::string freshText = WriteAll(fresh);
    // With nothing set, the EPIPHYTE row is its label and 72 blanks: nine empty fields of 8.
    EXPECT_EQ(DataLines(freshText, "EPIPHYTE")[0], "EPI1" + std::string(4 + 72, ' '));
    // A never-set TSRC leaves its field blank, followed by the two zero counts.
    EXPECT_EQ(DataLines(freshText, "TSR PLOT")[0], std::string(16, ' ') + "       0       0");
}

TEST(GlobalParamCards, WritersStoreTheirDefaults) {
    clsGlobalParam gp;
    gp.setNAL(3);
    gp.setnzoo(2);
    gp.setNSS(2);
    gp.NCP();
    gp.setAHSSI(2, 0.5f);  // takes no part in the test for an empty group
    gp.setASAT(3, 10.0f);
    gp.setANEQN(3, 2.0f);
    gp.setZT2(1, 99.0f);  // overwritten with the rest of the set
    gp.setZS2P(2, 0.2f);
    gp.NSS();
    gp.setSEDRC(2, "ON");
    const std::string text = WriteAll(gp);

    for (int32_t g : {1, 2}) {
        // Groups 1 and 2 had no rates, so the writer filled in its defaults. Group 3 had ASAT set,
        // so it counts as having rates and its other values stay 0.
        EXPECT_EQ(gp.AG(g), 2.5f) << g;
        EXPECT_EQ(gp.ASAT(g), 75.0f) << g;
        EXPECT_EQ(gp.AK3(g), 0.99f) << g;
        EXPECT_EQ(gp.ACHLA(g), 100.0f) << g;
        EXPECT_EQ(gp.ANEQN(g), 1.0f) << g;
        EXPECT_EQ(gp.O2AR(g), 1.1f) << g;
        EXPECT_EQ(gp.O2AG(g), 1.4f) << g;
    }
    EXPECT_EQ(gp.AHSSI(1), 0.0f);
    EXPECT_EQ(gp.AHSSI(2), 0.5f);
    EXPECT_EQ(gp.AG(3), 0.0f) << "a group with a rate keeps its zeros";
    // ANEQN is field 7, columns 56 to 63, and group 3's 2.0 is written as the whole number 2.
    EXPECT_EQ(DataLines(text, "ALG STOI")[2].substr(56, 8), "       2");
    EXPECT_EQ(DataLines(text, "STOICH 2")[0], "ALG1     1.10000 1.40000");
    // Group 3 got no defaults, so its oxygen ratios are written as zeros.
    EXPECT_EQ(DataLines(text, "STOICH 2")[2], "ALG3     0.00000 0.00000");

    EXPECT_EQ(gp.ZG(1), 1.5f);
    EXPECT_EQ(gp.ZT2(1), 15.0f);
    EXPECT_EQ(gp.ZT4(1), 36.0f);
    EXPECT_EQ(gp.ZP(1), 0.015f);
    EXPECT_EQ(gp.O2ZR(1), 1.1f);
    EXPECT_EQ(gp.ZG(2), 0.0f);
    EXPECT_EQ(gp.O2ZR(2), 0.0f);
    // The default O2ZR that group 1 received is what STOICH 4 writes.
    EXPECT_EQ(DataLines(text, "STOICH 4")[0], "Zoop1    1.10000");

    EXPECT_EQ(gp.SEDRC(1), "OFF");
    EXPECT_EQ(gp.SS(1), 1.0f);
    // The TAUCR default comes out as "1.5E-05" in the S SOLIDS line below.
    EXPECT_EQ(gp.TAUCR(1), 0.000015f);
    // Group 2 has SEDRC set, so it keeps its zero instead of taking the defaults.
    EXPECT_EQ(gp.SS(2), 0.0f) << "a switched group keeps its zero";
    EXPECT_EQ(DataLines(text, "S SOLIDS")[0], "SS# 1    1.00000     OFF 1.5E-05");
    EXPECT_EQ(DataLines(text, "S SOLIDS")[1], "SS# 2    0.00000      ON 0.00000");

    // After one save the defaults are stored, so a second save writes the same text.
    EXPECT_EQ(WriteAll(gp), text) << "a second save sets nothing more";
}

TEST(GlobalParamCards, TruncatedFileNamesLineAndCard) {
    clsGlobalParam source;
    Fill(source, kMixes[1]);
    const std::string text = WriteAll(source);
    const std::vector<std::string> lines = Lines(text);
    struct Case {
        std::string_view cutIn;  // the file ends right after this card's header
        std::string_view card;   // the card the message names
        std::string_view what;
    };
    const std::vector<Case> cases = {
        {"GRID", "GRID", "the file ends here, inside the card"},
        {"MISCELL", "MISCELL", "the file ends here, inside the card"},
        // The tables sized by the counts read are checked against the file before they are made.
        {"HYD PRIN", "MISCELL", "more lines, more than the rest of the file holds"},
        {"CIN CON", "CST COMP", "more lines, more than the rest of the file holds"},
        {"ALG EX", "ALG EX", "the file ends here, inside the card"},
        {"ALGAL TEMP", "ALGAL TEMP", "the file ends here, inside the card"},
        {"EPI INIT", "EPI INIT", "the file ends here, inside the card"},
        {"ZOOP ZOOP", "ZOOP ZOOP", "the file ends here, inside the card"},
        {"MAC STOICH", "MAC STOICH", "the file ends here, inside the card"},
        {"STOICH 4", "STOICH 4", "the file ends here, inside the card"},
        {"S DEMAND", "S DEMAND", "the file ends here, inside the card"},
    };
    for (const Case& c : cases) {
        // keep is the number of lines up to and including the header, so the cut file ends right
        // after the header.
        const size_t keep = HeaderIndex(lines, c.cutIn) + 1;
        const std::string cut =
            Join(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep)));
        clsGlobalParam gp;
        try {
            ReadAll(gp, cut);
            ADD_FAILURE() << c.cutIn << ": read without error";
        } catch (const ControlFileError& e) {
            const std::string message = e.what();
            // Every message begins with the file name and a line number.
            EXPECT_EQ(message.rfind("gp.npt, line ", 0), 0u) << message;
            EXPECT_NE(message.find("card \"" + std::string(c.card) + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
            if (c.card == c.cutIn) {
                // When the card named is the cut one, the message names line keep + 1, the first
                // line missing after the header.
                EXPECT_NE(message.find("line " + std::to_string(keep + 1) + ","), std::string::npos)
                    << message;
            }
        }
    }
}

TEST(GlobalParamCards, CountsThatDoNotFitFailTheRead) {
    clsGlobalParam source;
    const std::string text = WriteAll(source);
    struct Case {
        std::string_view card;
        int field;
        std::string_view value;
        std::string_view at;  // the card whose data line the message names
        std::string_view what;
    };
    const std::vector<Case> cases = {
        {"CONSTITU", 3, "41", "CONSTITU", "the count NAL is 41, more than the 40 it can be"},
        {"CONSTITU", 7, "-1", "CONSTITU", "the count NZP is negative (-1)"},
        {"CONSTITU", 5, "26", "CONSTITU", "the group counts make 107 constituents, more than the 100"},
        {"GRID", 1, "0", "GRID", "The number of water bodies (NWB) must be at least 1"},
        {"GRID", 2, "-4", "GRID", "the count NBR is negative (-4)"},
        {"GRID", 1, "20000", "GRID", "the count NWB is 20000, more than the rest of the file can hold"},
        // Few enough lines for the water bodies, not for the tables sized by them.
        {"GRID", 1, "100", "MISCELL", "the counts NWB 100 take at least 1332 more lines"},
        {"GRID", 3, "40000", "GRID", "the count IMX is 40000, more than the 32767 it can be"},
        {"GRID", 4, "-1", "GRID", "The number of layers (KMX) cannot be negative (-1)."},
        {"IN/OUTFL", 1, "-1", "IN/OUTFL", "the count NTR is negative (-1)"},
        {"TSR PLOT", 2, "30000", "TSR PLOT",
         "the count NTSR is 30000, more than the rest of the file can hold"},
        {"RESTART", 2, "99999", "RESTART", "the count NRSO is 99999, more than the 32767 it can be"},
    };
    for (const Case& c : cases) {
        clsGlobalParam gp;
        const std::string bad = WithField(text, c.card, 0, c.field, c.value);
        try {
            ReadAll(gp, bad);
            ADD_FAILURE() << c.card << " " << c.value << ": read without error";
        } catch (const ControlFileError& e) {
            // The expected start of the message: the file, the 1-based number of the card's first
            // data line, and the card named.
            const std::string expected = "gp.npt, line " + std::to_string(DataLineNumber(bad, c.at)) +
                                         ", card \"" + std::string(c.at) + "\": ";
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

// Reading is positional: header texts and row labels are not compared, only noted.
TEST(GlobalParamCards, LabelsAndHeadersAreNotRead) {
    clsGlobalParam source;
    Fill(source, kMixes[2]);
    std::vector<std::string> lines = Lines(WriteAll(source));
    // A wrong header is only noted as a finding; the read goes on by position.
    lines[HeaderIndex(lines, "CONSTITU")] = "KONSTITU     NGC";
    for (std::string_view card : {"GENERIC", "ALGAL RATE", "ZOOP TEMP", "MAC RATE", "CBOD", "CST ICON"})
        lines[HeaderIndex(lines, card) + 1].replace(0, 8, "XXXXXXXX");
    clsGlobalParam gp;
    std::string mismatch;
    EXPECT_EQ(ReadAll(gp, Join(lines), &mismatch), 0u);
    EXPECT_NE(mismatch.find("expected card \"CONSTITU\""), std::string::npos) << mismatch;
    EXPECT_EQ(gp.NAL(), 9);
    EXPECT_EQ(gp.C_ARBQ10(1), source.C_ARBQ10(1));
    EXPECT_EQ(gp.AG(2), source.AG(2));
    EXPECT_EQ(gp.MG(1), source.MG(1));
    EXPECT_EQ(gp.KBOD(1), source.KBOD(1));
    EXPECT_EQ(gp.C2I(1, 9), source.C2I(1, 9));
}

// The constituent cards label their rows in constituent order.
TEST(GlobalParamCards, ConstituentLabels) {
    // Gathers the trimmed first 8 columns of each CST ACTIVE row, that is the constituent labels
    // in order.
    auto labels = [](clsGlobalParam& gp) {
        std::string out;
        for (const std::string& line : DataLines(WriteAll(gp), "CST ACTIVE"))
            out += std::string(Utilities::TrimBlanks(line.substr(0, 8))) + " ";
        return out;
    };
    clsGlobalParam defaults;
    // The defaults give 29 constituents: 22 fixed ones and 1 generic and 6 algal groups.
    EXPECT_EQ(labels(defaults),
              "TDS Gen1 PO4 NH4 NO3 DSI PSI FE LDOM RDOM LPOM RPOM ALG1 ALG2 ALG3 ALG4 ALG5 ALG6 DO TIC ALK "
              "LDOM-P RDOM-P LPOM-P RPOM-P LDOM-N RDOM-N LPOM-N RPOM-N ");
    clsGlobalParam mixed;
    mixed.setNGC(2);
    mixed.setNSS(2);
    mixed.setNBOD(2);
    mixed.setNAL(1);
    mixed.setnzoo(2);
    // 35 constituents: the 22 fixed ones, 2 generic, 2 suspended solids, 1 algal and 2 zooplankton
    // groups, and 3 per BOD group (BOD, BODP, BODN) for 2 groups.
    EXPECT_EQ(labels(mixed),
              "TDS Gen1 Gen2 ISS1 ISS2 PO4 NH4 NO3 DSI PSI FE LDOM RDOM LPOM RPOM BOD1 BOD2 BODP1 BODP2 "
              "BODN1 BODN2 "
              "ALG1 DO TIC ALK ZOO1 ZOO2 LDOM-P RDOM-P LPOM-P RPOM-P LDOM-N RDOM-N LPOM-N RPOM-N ");
    const std::vector<std::string> icon = DataLines(WriteAll(mixed), "CST ICON");
    // The default NWB is 10, one more than fits on a line, so each constituent's row takes two
    // lines.
    ASSERT_EQ(icon.size(), 35u * 2) << "ten water bodies take two lines each";
    // Row 2 * 15 is the first line of the 16th constituent; the 15 before it run from TDS to RPOM.
    EXPECT_EQ(icon[2 * 15].substr(0, 8), "BOD1    ");
    // The continuation line carries the tenth water body's value after 8 blanks.
    EXPECT_EQ(icon[2 * 15 + 1], "         0.00000");
}

}  // namespace
