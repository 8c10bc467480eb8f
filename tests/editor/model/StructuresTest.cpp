/*
 * Checks the pipe, spillway, gate and pump collections, whose cards hold one labelled row per
 * structure instead of nine values to a line. Kind<C> gives each collection the same interface:
 * its count setter, item accessor, row number, expected headers and a per-row filler. The typed
 * suite then runs the shared tests over all four kinds. Those tests cover how counts create and
 * keep numbered objects, the layout at count zero, and the byte-for-byte round trip. The plain
 * tests pin exact column layouts, how fields are parsed, and the errors for values too wide to
 * save and for input that ends too early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardIO.h"
#include "clsGates.h"
#include "clsPipes.h"
#include "clsWLCs.h"
#include "clsWeirs.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        out.push_back(text.substr(start, pos - start));
    return out;
}

// What the tests need to know of each kind: its count and items, its headers, and values for every
// field of a row that differ from row to row.
template <class C>
struct Kind;

template <>
struct Kind<clsPipes> {
    using Row = clsPipe;
    static void SetCount(clsPipes& c, int32_t n) { c.setNumPipe(n); }
    static int32_t Count(const clsPipes& c) { return c.NumPipe(); }
    static Row& Item(clsPipes& c, int32_t i) { return c.Pipe(i); }
    static int32_t Number(const Row& r) { return r.PipeNo; }
    // The 8-column label that row 12 must start with, checked once a count reaches 12.
    static constexpr const char* label12 = "Pipe12  ";
    static std::vector<std::string> Headers() {
        return {"PIPES       IUPI    IDPI    EUPI    EDPI     WPI   DLXPI     FPI  FMINPI   WTHLC DYNPIPE",
                "PIPE UP    PUPIC   ETUPI   EBUPI   KTUPI   KBUPI",
                "PIPE DOWN  PDPIC   ETDPI   EBDPI   KTDPI   KBDPI"};
    }
    static void Fill(Row& p, int32_t i) {
        const float f = static_cast<float>(i);
        p.IUSeg = i;
        p.IDSeg = i + 1;
        p.INV_U = 100.5f + f;
        p.INV_D = 99.25f + f;
        p.DIA = 1.5f;
        p.Length = 120 * f;
        p.Fric_N = 0.015f;
        p.Min_FR = 0.5f;
        // Reading keeps the case of this text, so lower case survives the round trip.
        p.WTHLC_PIPE = i % 2 ? "DOWN" : "lat";
        p.DYNPIPE = i % 3 ? "OFF" : "";
        p.TribPlU = "DISTR";
        p.TribTopU = -f;
        p.TribBotU = f * 1000;
        p.KWTopU = 2;
        p.KWBotU = i + 20;
        p.TribPlD = "";
        p.TribTopD = 0.125f;
        // A value this small goes to exponent form. The next line's 9999999 is the largest
        // positive whole number the 8-column field holds.
        p.TribBotD = 1e-5f;
        p.KWTopD = -i;
        p.KWBotD = 9999999;
    }
};

template <>
struct Kind<clsWeirs> {
    using Row = clsWeir;
    static void SetCount(clsWeirs& c, int32_t n) { c.setNumWeir(n); }
    static int32_t Count(const clsWeirs& c) { return c.NumWeir(); }
    static Row& Item(clsWeirs& c, int32_t i) { return c.Weir(i); }
    static int32_t Number(const Row& r) { return r.WeirNo; }
    static constexpr const char* label12 = "SP 12   ";
    static std::vector<std::string> Headers() {
        return {"SPILLWAY    IUSP    IDSP     ESP    A1SP    B1SP    A2SP    B2SP   WTHLC",
                "SPILL UP   PUSPC   ETUSP   EBUSP   KTUSP   KBUSP",
                "SPILL DOWN PDSPC   ETDSP   EBDSP   KTDSP   KBDSP",
                "SPILL GAS GASSPC    EQSP  AGASSP  BGASSP  CGASSP"};
    }
    static void Fill(Row& w, int32_t i) {
        const float f = static_cast<float>(i);
        w.IUSeg = i;
        w.IDSeg = 2 * i;
        w.ZSPW = 250.75f + f;
        w.A1 = 10;
        w.B1 = 1.5f;
        w.A2 = 20 + f;
        w.B2 = 2.5f;
        w.WTHLC_WEIR = i % 2 ? "LAT" : "";
        w.TribPlU = "DENSITY";
        w.TribTopU = f;
        w.TribBotU = -f;
        w.KWTopU = i;
        w.KWBotU = 40;
        w.TribPlD = "distr";
        w.TribTopD = 3;
        w.TribBotD = 4;
        w.KWTopD = 5;
        w.KWBotD = 6 + i;
        w.ONOFF = i % 2 ? "ON" : "OFF";
        w.EQN = i % 5;
        w.AGas = 0.1f * f;
        // 12345.5 needs every column of its field.
        w.BGas = 12345.5f;
        w.CGas = -12.5f;
    }
};

template <>
struct Kind<clsGates> {
    using Row = clsGate;
    static void SetCount(clsGates& c, int32_t n) { c.setNumGate(n); }
    static int32_t Count(const clsGates& c) { return c.NumGate(); }
    static Row& Item(clsGates& c, int32_t i) { return c.Gate(i); }
    static int32_t Number(const Row& r) { return r.GateNo; }
    static constexpr const char* label12 = "Gate12  ";
    static std::vector<std::string> Headers() {
        return {"GATES       IUGT    IDGT     EGT    A1GT    B1GT    G1GT    A2GT    B2GT    G2GT   WTHLC",
                "GATE WEIR   GTA1    GTB1    GTA2    GTB2  DYNVAR    GTIC",
                "GATE UP    PUGTC   ETUGT   EBUGT   KTUGT   KBUGT",
                "GATE DOWN  PDGTC   ETDGT   EBDGT   KTDGT   KBDGT",
                "GATE GAS  GASGTC    EQGT  AGASGT  BGASGT  CGASGT"};
    }
    static void Fill(Row& g, int32_t i) {
        const float f = static_cast<float>(i);
        g.IUSeg = i;
        g.IDSeg = i + 3;
        g.ZGT = 300 + f;
        g.A1G = 1;
        g.B1G = 2;
        g.G1G = 3;
        g.A2G = 4;
        g.B2G = 5;
        g.G2G = 6 + f;
        g.GA1 = 0.5f;
        g.GB1 = 0.25f;
        g.GA2 = f;
        g.GB2 = -f;
        g.DYNVAR = i % 2 ? "ZGT" : "FLOW";
        g.GTIC = "ON";
        g.WTHLC_GATE = i % 2 ? "DOWN" : "LAT";
        g.TribPlU = "";
        g.TribTopU = 1;
        g.TribBotU = 2;
        g.KWTopU = 3;
        g.KWBotU = 4;
        g.TribPlD = "DISTR";
        g.TribTopD = 5;
        g.TribBotD = 6;
        g.KWTopD = 7;
        g.KWBotD = 8 + i;
        g.ONOFF = "ON";
        g.EQN = i;
        g.AGas = 1.5f;
        g.BGas = 2.5f;
        g.CGas = 3.5f * f;
    }
};

template <>
struct Kind<clsWLCs> {
    using Row = clsWLC;
    static void SetCount(clsWLCs& c, int32_t n) { c.setNumNPU(n); }
    static int32_t Count(const clsWLCs& c) { return c.NumNPU(); }
    static Row& Item(clsWLCs& c, int32_t i) { return c.NPU(i); }
    static int32_t Number(const Row& r) { return r.NPUNo; }
    static constexpr const char* label12 = "PUMP12  ";
    static std::vector<std::string> Headers() {
        return {"PUMPS 1     IUPU    IDPU     EPU  STRTPU   ENDPU   EONPU  EOFFPU     QPU   WTHLC DYNPUMP",
                "PUMPS 2     PPUC    ETPU    EBPU    KTPU    KBPU"};
    }
    static void Fill(Row& p, int32_t i) {
        const float f = static_cast<float>(i);
        p.IUSeg = i;
        p.IDSeg = i + 7;
        p.ZPump = 210.5f;
        p.StartP = 60 + f;
        p.EndP = 300;
        p.WLOn = 215.25f;
        p.WLOff = 212;
        p.FLOW = 0.75f * f;
        p.WTHLC_NPU = "LAT";
        p.DYNPUMP = i % 2 ? "ON" : "";
        p.TribPl = "DISTR";
        p.TribTop = 1;
        p.TribBot = 2;
        p.KWTop = 3;
        p.KWBot = i;
    }
};

template <class C>
class StructureKinds : public ::testing::Test {};
using AllKinds = ::testing::Types<clsPipes, clsWeirs, clsGates, clsWLCs>;
// Each TYPED_TEST below runs once for each of the four collections.
TYPED_TEST_SUITE(StructureKinds, AllKinds);

template <class C>
std::string WriteText(C& c) {
    CardWriter w;
    c.WriteToFile(w);
    return w.Take();
}

TYPED_TEST(StructureKinds, CountKeepsAtLeastOneNumberedObject) {
    using K = Kind<TypeParam>;
    TypeParam c;
    K::SetCount(c, 3);
    // Setting a count numbers the objects 1 to n.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(K::Number(K::Item(c, i)), i);
    K::Fill(K::Item(c, 1), 7);
    auto* first = &K::Item(c, 1);
    K::SetCount(c, 1);
    // Shrinking keeps object 1 at the same address.
    EXPECT_EQ(&K::Item(c, 1), first);
    EXPECT_THROW(K::Item(c, 2), std::out_of_range);
    K::SetCount(c, 0);
    EXPECT_EQ(K::Count(c), 0);
    EXPECT_EQ(&K::Item(c, 1), first);  // object 1 stays, with its values
    EXPECT_EQ(K::Item(c, 1).IUSeg, 7);
    // Indices start at 1. Index 0 and anything past max(count, 1) throw.
    EXPECT_THROW(K::Item(c, 0), std::out_of_range);
    EXPECT_THROW(K::Item(c, 2), std::out_of_range);
    // A refused negative count leaves the count at 0.
    EXPECT_THROW(K::SetCount(c, -1), std::invalid_argument);
    EXPECT_EQ(K::Count(c), 0);
    K::SetCount(c, 2);
    EXPECT_EQ(K::Item(c, 1).IUSeg, 7);
    // Growing adds an object with zero values next to the kept one.
    EXPECT_EQ(K::Item(c, 2).IUSeg, 0);

    // Moving the collection carries the objects and their values along.
    TypeParam moved = std::move(c);
    EXPECT_EQ(K::Item(moved, 1).IUSeg, 7);
}

TYPED_TEST(StructureKinds, CountZeroWritesEachHeaderAndOneBlankLine) {
    using K = Kind<TypeParam>;
    TypeParam c;
    K::SetCount(c, 0);
    K::Fill(K::Item(c, 1), 1);  // object 1 is kept but not written
    std::string expected;
    // Each card is a separator, its header and one empty data line.
    for (const std::string& h : K::Headers()) expected += "\r\n" + h + "\r\n\r\n";
    const std::string text = WriteText(c);
    EXPECT_EQ(text, expected);

    // Read back with a count of 1, the blank line gives zeros and empty texts.
    TypeParam back;
    K::SetCount(back, 1);
    CardReader r("f.npt", text);
    back.ReadFromFile(r);
    EXPECT_EQ(r.RemainingLines(), 0u);
    TypeParam fresh;
    K::SetCount(fresh, 1);
    // Comparing the reread object's text with a fresh object's text checks every field at once.
    EXPECT_EQ(WriteText(back), WriteText(fresh));
}

TYPED_TEST(StructureKinds, WriteReadWriteIsByteIdenticalAtEveryCount) {
    using K = Kind<TypeParam>;
    for (int32_t n : {0, 1, 9, 10, 18}) {
        SCOPED_TRACE("count " + std::to_string(n));
        TypeParam c;
        K::SetCount(c, n);
        // Object 1 is filled even at count 0, since it is kept.
        for (int32_t i = 1; i <= std::max(n, 1); ++i) K::Fill(K::Item(c, i), i);
        const std::string text = WriteText(c);

        TypeParam back;
        K::SetCount(back, n);
        CardReader r("f.npt", text);
        back.ReadFromFile(r);
        EXPECT_EQ(r.RemainingLines(), 0u);
        EXPECT_EQ(WriteText(back), text);
        if (n >= 12) {
            const std::vector<std::string> lines = SplitLines(text);
            EXPECT_TRUE(lines[2 + 11].starts_with(K::label12)) << lines[2 + 11];
            EXPECT_EQ(K::Item(back, 12).IUSeg, 12);
        }
        // Every card takes its separating line, header and max(1, n) data lines.
        EXPECT_EQ(SplitLines(text).size(), K::Headers().size() * static_cast<size_t>(2 + std::max(n, 1)));
    }
}

TEST(Structures, TenFieldCardsRunToColumn88) {
    clsPipes pipes;
    pipes.setNumPipe(1);
    clsPipe& p = pipes.Pipe(1);
    // Row 3 of the filler gives segments 3 and 4, inverts 103.5 and 102.25, and length 360. WTHLC
    // is DOWN and DYNPIPE is empty, but DYNPIPE still fills its 8 columns, so the line reaches
    // column 88.
    Kind<clsPipes>::Fill(p, 3);
    const std::vector<std::string> lines = SplitLines(WriteText(pipes));
    EXPECT_EQ(lines[2],
              "Pipe1          3       4 103.500 102.250 1.50000 360.000 0.01500 0.50000    DOWN        ");
    EXPECT_EQ(lines[5], "Pipe1      DISTR -3.0000 3000.00       2      23");
    // An empty text field stays as 8 blanks, and 1e-5 is written in exponent form.
    EXPECT_EQ(lines[8], "Pipe1            0.12500   1E-05      -3 9999999");

    clsGates gates;
    gates.setNumGate(1);
    gates.Gate(1).WTHLC_GATE = "LAT";
    gates.Gate(1).GTIC = "ON";
    const std::vector<std::string> g = SplitLines(WriteText(gates));
    // 8 label columns plus ten fields of 8 give 88, and the tenth field starts at offset 80.
    EXPECT_EQ(g[2].size(), 88u);
    EXPECT_EQ(g[2].substr(80), "     LAT");
    // In the GATE WEIR row the four reals are zero, DYNVAR is empty and GTIC is right-aligned.
    EXPECT_EQ(g[5], "Gate1    0.00000 0.00000 0.00000 0.00000              ON");

    clsWLCs pumps;
    pumps.setNumNPU(1);
    pumps.NPU(1).DYNPUMP = "ON";
    // Offset 72 starts the ninth field. WTHLC is blank there, and DYNPUMP is right-aligned in the
    // tenth.
    EXPECT_EQ(SplitLines(WriteText(pumps))[2].substr(72), "              ON");
}

TEST(Structures, HowFieldsAreRead) {
    // Lines end in a plain LF. The first row has 2.5, 3.5 and 1.5E2 in its first three fields,
    // five blank fields, then WTHLC and DYNPIPE padded with spaces. The second row stops after its
    // first field, and the other two cards give only labels.
    const std::string text =
        "\nPIPES\n"
        "Pipe1   "
        "     2.5"
        "     3.5"
        "   1.5E2" +
        std::string(40, ' ') +
        "  lat   "
        "  On    \n"
        "Pipe2          7\n"
        "\nPIPE UP\n"
        "Pipe1\n"
        "Pipe2\n"
        "\nPIPE DOWN\n"
        "Pipe1\n"
        "Pipe2\n";
    clsPipes pipes;
    pipes.setNumPipe(2);
    pipes.Pipe(2).DYNPIPE = "OLD";
    CardReader r("f.npt", text);
    pipes.ReadFromFile(r);
    const clsPipe& p1 = pipes.Pipe(1);
    EXPECT_EQ(p1.IUSeg, 2);  // halves to even
    EXPECT_EQ(p1.IDSeg, 4);
    EXPECT_EQ(p1.INV_U, 150.0f);
    EXPECT_EQ(p1.WTHLC_PIPE, "lat");  // trimmed, case kept
    EXPECT_EQ(p1.DYNPIPE, "On");
    EXPECT_EQ(p1.PipeNo, 1);
    // A short line gives 0 and empty texts for the fields it lacks.
    EXPECT_EQ(pipes.Pipe(2).IUSeg, 7);
    // The earlier "OLD" is overwritten rather than kept.
    EXPECT_EQ(pipes.Pipe(2).DYNPIPE, "");
    EXPECT_EQ(pipes.Pipe(2).DIA, 0.0f);
}

TEST(Structures, ValuesThatDoNotFitFailTheSave) {
    struct Case {
        const char* name;
        void (*spoil)(clsPipes&);
        const char* message;
    };
    // Write errors name the card, the row label and the field by its header name, such as WTHLC or
    // KBDPI. With 10000 pipes, rows 1 to 9999 fit their labels, but "Pipe10000" needs 9 columns.
    const Case cases[] = {
        {"long keyword", [](clsPipes& p) { p.Pipe(2).WTHLC_PIPE = "DOWNSTREAM"; },
         "Card \"PIPES\", row \"Pipe2\", field WTHLC: the text \"DOWNSTREAM\" is longer than the 8 columns "
         "of its "
         "field"},
        {"eight digits", [](clsPipes& p) { p.Pipe(1).KWBotD = 10000000; },
         "Card \"PIPE DOWN\", row \"Pipe1\", field KBDPI: the whole number 10000000 does not fit 8 columns"},
        {"label wider than 8 columns", [](clsPipes& p) { p.setNumPipe(10000); },
         "Card \"PIPES\", row \"Pipe10000\": the row label \"Pipe10000\" is wider than its 8 columns"},
    };
    for (const Case& c : cases) {
        clsPipes pipes;
        pipes.setNumPipe(2);
        c.spoil(pipes);
        CardWriter w;
        try {
            pipes.WriteToFile(w);
            ADD_FAILURE() << c.name;
        } catch (const ControlFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
    // Spillway labels have room for five digits.
    clsWeirs weirs;
    // "SP 10000" takes exactly 8 columns.
    weirs.setNumWeir(10000);
    EXPECT_NO_THROW(WriteText(weirs));
}

TEST(Structures, ShortOrOverlongInputFailsNamingLineAndCard) {
    struct Case {
        const char* name;
        const char* text;
        int32_t count;
        const char* message;
    };
    const Case cases[] = {
        {"card cut short", "\nGATES\nGate1\nGate2\n\nGATE WEIR\nGate1\n", 2,
         "f.npt, line 6, card \"GATE WEIR\": the count NGT is 2, more than the rest of the file can hold"},
        {"header missing", "\nGATES\nGate1\n\n", 1,
         "f.npt, line 5, card \"GATE WEIR\": the file ends here, inside the card"},
        {"count beyond the file", "\nGATES\nGate1\nGate2\n", 3,
         "f.npt, line 2, card \"GATES\": the count NGT is 3, more than the rest of the file can hold"},
        {"number outside a whole number", "\nGATES\nGate1       1E10\n", 1,
         "f.npt, line 3, card \"GATES\": field IUGT (1E10) is outside the range of a whole number"},
    };
    for (const Case& c : cases) {
        clsGates gates;
        gates.setNumGate(c.count);
        CardReader r("f.npt", c.text);
        try {
            gates.ReadFromFile(r);
            ADD_FAILURE() << c.name;
        } catch (const ControlFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

}  // namespace
