// The water bodies: the collection and its counts, and every per-water-body card written, read and
// written again.
#include "clsWaterBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "CardIO.h"

namespace {

using WB = clsWaterBody;
using ReadOp = void (clsWaterBodies::*)(CardReader&);
using WriteOp = void (clsWaterBodies::*)(CardWriter&);

// One entry of kSections: the name of a card group plus member-function pointers to the reader and
// writer of that group, so that tests can look up a group by name and call its read or write on
// any collection through the pointer.
struct Section {
    const char* name;
    ReadOp read;
    WriteOp write;
};

// Every per-water-body section in the order of the file.
const Section kSections[] = {
    {"DLTVISC", &clsWaterBodies::ReadDLTVISC, &clsWaterBodies::WriteDLTVISC},
    {"Location", &clsWaterBodies::ReadLocation, &clsWaterBodies::WriteLocation},
    {"InitialCondition", &clsWaterBodies::ReadInitialCondition, &clsWaterBodies::WriteInitialCondition},
    {"Controls", &clsWaterBodies::ReadControls, &clsWaterBodies::WriteControls},
    {"HeatExchange", &clsWaterBodies::ReadHeatExchange, &clsWaterBodies::WriteHeatExchange},
    {"IceCover", &clsWaterBodies::ReadIceCover, &clsWaterBodies::WriteIceCover},
    {"Transport", &clsWaterBodies::ReadTransport, &clsWaterBodies::WriteTransport},
    {"HydroCoef", &clsWaterBodies::ReadHydroCoef, &clsWaterBodies::WriteHydroCoef},
    {"AZ", &clsWaterBodies::ReadAZ, &clsWaterBodies::WriteAZ},
    {"Snapshot", &clsWaterBodies::ReadSnapshot, &clsWaterBodies::WriteSnapshot},
    {"ScreenPrint", &clsWaterBodies::ReadScreenPrint, &clsWaterBodies::WriteScreenPrint},
    {"ProfilePlot", &clsWaterBodies::ReadProfilePlot, &clsWaterBodies::WriteProfilePlot},
    {"SpreadsheetPlot", &clsWaterBodies::ReadSpreadsheetPlot, &clsWaterBodies::WriteSpreadsheetPlot},
    {"VectorPlot", &clsWaterBodies::ReadVectorPlot, &clsWaterBodies::WriteVectorPlot},
    {"ContourPlot", &clsWaterBodies::ReadContourPlot, &clsWaterBodies::WriteContourPlot},
    {"FluxControl", &clsWaterBodies::ReadFluxControl, &clsWaterBodies::WriteFluxControl},
    {"ExtinctionCoeff", &clsWaterBodies::ReadExtinctionCoeff, &clsWaterBodies::WriteExtinctionCoeff},
    {"WaterQualityRates", &clsWaterBodies::ReadWaterQualityRates, &clsWaterBodies::WriteWaterQualityRates},
    {"WaterQualityRates2", &clsWaterBodies::ReadWaterQualityRates2, &clsWaterBodies::WriteWaterQualityRates2},
    {"Sediment", &clsWaterBodies::ReadSediment, &clsWaterBodies::WriteSediment},
    {"Reaeration", &clsWaterBodies::ReadReaeration, &clsWaterBodies::WriteReaeration},
};

// Linear scan comparing names exactly; returns nullptr when no entry matches, which
// NewWaterBodyCards asserts against before using the result.
const Section* FindSection(std::string_view name) {
    for (const Section& s : kSections)
        if (name == s.name) return &s;
    return nullptr;
}

// Builds a collection already sized to n water bodies, since every reader and writer here works on
// the bodies the collection holds.
clsWaterBodies Bodies(int32_t n) {
    clsWaterBodies b;
    b.setNumWaterBody(n);
    return b;
}

// Runs the given writers in the order listed, all into one CardWriter, so the returned text is
// their cards joined in that order.
std::string Write(clsWaterBodies& b, std::initializer_list<WriteOp> ops) {
    CardWriter w;
    for (WriteOp op : ops) (b.*op)(w);
    return w.Take();
}

// Writes the groups in kSections order, the same order ReadAll consumes them, so WriteAll output
// can be fed straight back to ReadAll.
std::string WriteAll(clsWaterBodies& b) {
    CardWriter w;
    for (const Section& s : kSections) (b.*s.write)(w);
    return w.Take();
}

// The reader is named "wb.npt" because that name opens every read error message the failure tests
// compare; the final check makes sure the groups together consumed every line, with none left
// over.
void ReadAll(clsWaterBodies& b, std::string_view text) {
    CardReader r("wb.npt", text);
    for (const Section& s : kSections) (b.*s.read)(r);
    EXPECT_EQ(r.RemainingLines(), 0u);
}

// Returns the text of a ControlFileError, or "(no error)" when f returns normally, so a missing
// failure shows up as a plain string mismatch; any other exception type passes through uncaught.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlFileError& e) {
        return e.what();
    }
    return "(no error)";
}

// A line after the header of its card: separating line, header line, then the data lines given.
std::string Card(std::string_view header, std::initializer_list<std::string_view> lines) {
    // Each card starts with an empty line, then the header, then one line per entry, all ended by
    // CRLF; for example Card("X", {"a"}) gives "\r\nX\r\na\r\n", three lines as CountLines counts
    // them.
    std::string out = "\r\n" + std::string(header) + "\r\n";
    for (std::string_view l : lines) out += std::string(l) + "\r\n";
    return out;
}

std::string Repeated(std::string_view name, std::string_view field) {
    // Header of a list card: the name padded to 8 columns, then the field name right-aligned in 8
    // columns nine times, matching the nine values a list line holds; name and field must be at
    // most 8 characters for the padding sizes to be valid.
    std::string out = std::string(name) + std::string(8 - name.size(), ' ');
    for (int k = 0; k < 9; ++k) out += std::string(8 - field.size(), ' ') + std::string(field);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// The collection and its counts

TEST(WaterBodies, CountKeepsDropsAndNumbersWaterBodies) {
    // Latitudes 10, 20 and 30 make each water body recognisable after the resizes below.
    clsWaterBodies b = Bodies(3);
    for (int32_t i = 1; i <= 3; ++i) b.WaterBody(i).Lat = 10.0f * i;
    // The reference is taken before growing to 5, to show that growing does not move existing
    // water bodies.
    clsWaterBody& second = b.WaterBody(2);
    b.setNumWaterBody(5);
    EXPECT_EQ(&second, &b.WaterBody(2)) << "a reference survives a resize";
    EXPECT_EQ(b.WaterBody(3).Lat, 30.0f);
    // A water body added by growing is numbered by its 1-based position and otherwise equals a
    // default-constructed one.
    EXPECT_EQ(b.WaterBody(5).WaterBodyNo, 5);
    EXPECT_EQ(b.WaterBody(5), [] {
        clsWaterBody fresh;
        fresh.WaterBodyNo = 5;
        return fresh;
    }());

    // Shrinking to 2 and growing back to 4 makes water body 3 a fresh one, while body 2 keeps its
    // latitude of 20.
    b.setNumWaterBody(2);
    b.setNumWaterBody(4);
    EXPECT_EQ(b.WaterBody(3).Lat, 0.0f) << "dropped values do not come back";
    EXPECT_EQ(b.WaterBody(2).Lat, 20.0f);

    // Setting the count it already has leaves every water body untouched.
    const clsWaterBody before = b.WaterBody(1);
    b.setNumWaterBody(4);
    EXPECT_EQ(b.WaterBody(1), before);

    // Indices run from 1 to the count, so both 0 and count + 1 are out of range; a zero count is
    // refused and leaves the count at 4.
    EXPECT_THROW(b.WaterBody(0), std::out_of_range);
    EXPECT_THROW(b.WaterBody(5), std::out_of_range);
    EXPECT_THROW(b.setNumWaterBody(0), std::invalid_argument);
    EXPECT_EQ(b.NumWaterBody(), 4);

    // The moved-to collection keeps the count and contents; a default-constructed collection holds
    // no water bodies.
    clsWaterBodies moved = std::move(b);
    EXPECT_EQ(moved.NumWaterBody(), 4);
    EXPECT_EQ(moved.WaterBody(2).Lat, 20.0f);
    EXPECT_EQ(clsWaterBodies().NumWaterBody(), 0);
}

TEST(WaterBody, CountsSizeTheirListsAndRefuseNegatives) {
    WB wb;
    // Every output list is empty until its count is set, so even index 1 is out of range at first.
    EXPECT_THROW(wb.SnpD(1), std::out_of_range) << "no list before its count is set";
    EXPECT_THROW(wb.setISnp(1, 3), std::out_of_range);

    wb.setNSnp(3);
    wb.setSnpD(1, 1.5f);
    wb.setSnpF(3, 2.5f);
    // After NSnp drops to 0, element 1 can still be read back with its old value, but element 2
    // cannot, so a list keeps at least its first element as storage.
    wb.setNSnp(0);
    EXPECT_EQ(wb.NSnp(), 0);
    EXPECT_EQ(wb.SnpD(1), 1.5f) << "element 1 stays as storage";
    EXPECT_THROW(wb.SnpF(2), std::out_of_range);

    wb.setNFlx(5);
    for (int32_t i = 1; i <= 5; ++i) wb.setFlxD(i, static_cast<float>(i));
    // Shrinking from 5 to 3 and growing back keeps elements 1 to 3 and brings elements 4 and 5
    // back as 0.
    wb.setNFlx(3);
    wb.setNFlx(5);
    EXPECT_EQ(wb.FlxD(3), 3.0f);
    EXPECT_EQ(wb.FlxD(4), 0.0f);
    EXPECT_THROW(wb.setFlxD(6, 1.0f), std::out_of_range);

    // A negative count is refused, and the message names the count that was wrong.
    try {
        wb.setNIPrf(-1);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("NIPrf"), std::string::npos);
    }
    EXPECT_THROW(wb.setNWSC(-2), std::invalid_argument);

    // Title lines are numbered 1 to 10; both 0 and 11 are out of range for reading and writing.
    EXPECT_THROW(wb.TitleLines(0), std::out_of_range);
    EXPECT_THROW(wb.TitleLines(11), std::out_of_range);
    EXPECT_THROW(wb.setTitleLines(11, "x"), std::out_of_range);
}

TEST(WaterBodies, WindShelteringLivesInMemory) {
    clsWaterBodies b = Bodies(3);
    // MaxNWSC is the largest NWSC over all water bodies, 0 while none is set; here 4 from body 2
    // beats 2 from body 3.
    EXPECT_EQ(b.MaxNWSC(), 0);
    b.WaterBody(2).setNWSC(4);
    b.WaterBody(3).setNWSC(2);
    EXPECT_EQ(b.MaxNWSC(), 4);

    WB& wb = b.WaterBody(2);
    wb.setWSCD(4, 120.0f);
    wb.setWSC(4, 0.8f);
    // Growing the wind-sheltering lists keeps entry 4 and adds entry 6 as 0.
    wb.setNWSC(6);
    EXPECT_EQ(wb.WSCD(4), 120.0f);
    EXPECT_EQ(wb.WSC(6), 0.0f);
    // With body 2 back at 0, the largest count comes from body 3, so MaxNWSC drops from 4 to 2.
    wb.setNWSC(0);
    EXPECT_EQ(wb.NWSC(), 0);
    EXPECT_THROW(wb.WSC(2), std::out_of_range);
    EXPECT_EQ(b.MaxNWSC(), 2);

    // Neither written nor read with the control file.
    b.WaterBody(1).setNWSC(3);
    // Body 1's count of 3 does not reach the read-back collection, which stays at 0.
    const std::string text = WriteAll(b);
    clsWaterBodies back = Bodies(3);
    ReadAll(back, text);
    EXPECT_EQ(back.MaxNWSC(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Title section

TEST(WaterBodies, TitleSectionIsWrittenWholeAndReadFromColumnNine) {
    clsWaterBodies b = Bodies(2);
    // An 80-character title is written whole after the 8-column label, but only 72 characters come
    // back on reading.
    const std::string eighty(80, 'T');
    b.WaterBody(1).setTitleLines(1, "First title");
    b.WaterBody(1).setTitleLines(2, eighty);
    b.WaterBody(1).setTitleLines(3, "   indented \xC3\xA9t\xC3\xA9  ");  // "été" in the 8-bit file
    // Only water body 1's title lines are written, so a title held by body 2 never reaches the
    // file.
    b.WaterBody(2).setTitleLines(4, "never written");

    CardWriter w;
    b.WriteTitleLines(w);
    std::string expected =
        "  KVU QX Model Version 3.7\r\n"
        "\r\n"
        "TITLE C ...............................TITLE....................................\r\n"
        "        First title\r\n"
        "        " +
        eighty +
        "\r\n"
        "           indented \xE9t\xE9  \r\n";
    // Rows 4 to 10 were never set and are written as the 8-blank label alone.
    for (int i = 4; i <= 10; ++i) expected += "        \r\n";
    // One more line of 8 blanks follows the ten rows; the reader leaves it unread.
    expected += "        \r\n";
    EXPECT_EQ(w.Result(), expected);
    EXPECT_EQ(w.Result().find("never written"), std::string::npos);

    clsWaterBodies back = Bodies(1);
    CardReader r("wb.npt", w.Result());
    // Reading drops the 8-column label and both leading and trailing blanks, and turns each single
    // byte back into its two-byte sequence.
    back.ReadTitleLines(r);
    EXPECT_EQ(back.WaterBody(1).TitleLines(1), "First title");
    EXPECT_EQ(back.WaterBody(1).TitleLines(2), std::string(72, 'T'));
    EXPECT_EQ(back.WaterBody(1).TitleLines(3), "indented \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(back.WaterBody(1).TitleLines(10), "");
    // The one unread line is the extra line of 8 blanks written after the ten rows.
    EXPECT_EQ(r.RemainingLines(), 1u) << "the line of 8 blanks opens the next card";
}

TEST(WaterBodies, TitleWithALineBreakFailsTheSave) {
    // A newline, a CRLF pair or a lone carriage return each fail the save, and the message names
    // the card and row "TITLE 5".
    for (const char* title : {"two\nlines", "two\r\n        lines", "cr\r"}) {
        clsWaterBodies b = Bodies(1);
        b.WaterBody(1).setTitleLines(5, title);
        CardWriter w;
        EXPECT_EQ(Message([&] { b.WriteTitleLines(w); }),
                  "Card \"TITLE C\", row \"TITLE 5\": the title holds a line break")
            << title;
    }
}

// ---------------------------------------------------------------------------------------------------
// What a new water body is written as

struct ExpectedText {
    // Names the kSections entry whose writer output must match text exactly.
    const char* section;
    std::string text;
};

TEST(WaterBodies, NewWaterBodyCards) {
    // A zero real as written in its 8-column field, with a leading blank and five decimals.
    const std::string z = " 0.00000";
    // Each case is the exact text one group's writer gives for a single fresh water body: reals in
    // 8 columns, such as 0.30000 or 12.0000 with fewer decimals for a two-digit value, switches
    // right-aligned, and list cards with empty lists still writing a bare "WB 1    " row.
    const ExpectedText cases[] = {
        {"DLTVISC", Card("DLT LIMI    VISC    CELC", {"WB 1          ON      ON"})},
        {"Location", Card("LOCATION     LAT    LONG    EBOT      BS      BE    JBDN",
                          {"WB 1     0.00000 0.00000 0.00000       0       0       0"})},
        {"InitialCondition",
         Card("INIT CND     T2I    ICEI  WTYPEC   GRIDC", {"WB 1     0.00000 0.00000   FRESH    RECT"})},
        {"Controls",
         Card("CALCULAT     VBC     EBC     MBC     PQC     EVC     PRC",
              {"WB 1         OFF     OFF     OFF     OFF      ON     OFF"}) +
             Card("DEAD SEA   WINDC    QINC   QOUTC   HEATC", {"WB 1          ON      ON      ON      ON"})},
        {"HeatExchange",
         Card("HEAT EXCH  SLHTC    SROC  RHEVAP   METIC  FETCHC     AFW     BFW     CFW   WINDH",
              {"WB 1        TERM     OFF     OFF      ON     OFF 9.20000 0.46000 2.00000 2.00000"})},
        {"IceCover", Card("ICE COVE    ICEC  SLICEC  ALBEDO   HWICE    BICE    GICE  ICEMIN   ICET2",
                          {"WB 1         OFF  DETAIL" + z + z + z + z + z + z})},
        {"Transport", Card("TRANSPOR   SLTRC   THETA", {"WB 1    ULTIMATE 0.55000"})},
        {"HydroCoef", Card("HYD COEF      AX      DX    CBHE    TSED      FI   TSEDF   FRICC      Z0",
                           {"WB 1     1.00000 1.00000 0.30000 12.0000 0.01000 1.00000    MANN 0.00100"})},
        {"AZ", Card("EDDY VISC    AZC   AZSLC   AZMAX     FBC       E   ARODI STRCKLR BOUNDFR  TKECAL",
                    {"WB 1          QX     IMP 1.00000       0" + z + z + z + z + "        "})},
        {"Snapshot", Card("SNP PRINT   SNPC    NSNP   NISNP", {"WB 1         OFF       0       0"}) +
                         Card(Repeated("SNP DATE", "SNPD"), {"WB 1    "}) +
                         Card(Repeated("SNP FREQ", "SNPF"), {"WB 1    "}) +
                         Card(Repeated("SNP SEG", "ISNP"), {"WB 1    "})},
        {"ScreenPrint", Card("SCR PRINT   SCRC    NSCR", {"WB 1         OFF       0"}) +
                            Card(Repeated("SCR DATE", "SCRD"), {"WB 1    "}) +
                            Card(Repeated("SCR FREQ", "SCRF"), {"WB 1    "})},
        {"ProfilePlot", Card("PRF PLOT    PRFC    NPRF   NIPRF", {"WB 1         OFF       0       0"}) +
                            Card(Repeated("PRF DATE", "PRFD"), {"WB 1    "}) +
                            Card(Repeated("PRF FREQ", "PRFF"), {"WB 1    "}) +
                            Card(Repeated("PRF SEG", "IPRF"), {"WB 1    "})},
        {"SpreadsheetPlot", Card("SPR PLOT    SPRC    NSPR   NISPR", {"WB 1         OFF       0       0"}) +
                                Card(Repeated("SPR DATE", "SPRD"), {"WB 1    "}) +
                                Card(Repeated("SPR FREQ", "SPRF"), {"WB 1    "}) +
                                Card(Repeated("SPR SEG", "ISPR"), {"WB 1    "})},
        {"VectorPlot", Card("VPL PLOT    VPLC    NVPL", {"WB 1         OFF       0"}) +
                           Card(Repeated("VPL DATE", "VPLD"), {"WB 1    "}) +
                           Card(Repeated("VPL FREQ", "VPLF"), {"WB 1    "})},
        {"ContourPlot", Card("CPL PLOT    CPLC    NCPL TECPLOT", {"WB 1         OFF       0     OFF"}) +
                            Card(Repeated("CPL DATE", "CPLD"), {"WB 1    "}) +
                            Card(Repeated("CPL FREQ", "CPLF"), {"WB 1    "})},
        {"FluxControl", Card("FLUXES      FLXC    NFLX", {"WB 1         OFF       0"}) +
                            Card(Repeated("FLX DATE", "FLXD"), {"WB 1    "}) +
                            Card(Repeated("FLX FREQ", "FLXF"), {"WB 1    "})},
        {"ExtinctionCoeff", Card("EX COEF    EXH2O    EXSS    EXOM    BETA     EXC    EXIC",
                                 {"WB 1     0.25000 0.01000 0.40000 0.45000     OFF     OFF"})},
        {"WaterQualityRates",
         Card("DOM       LDOMDK  RDOMDK   LRDDK", {"WB 1    " + z + z + z}) +
             Card("POM       LPOMDK  RPOMDK   LRPDK    POMS", {"WB 1    " + z + z + z + z}) +
             Card("OM STOIC    ORGP    ORGN    ORGC   ORGSI", {"WB 1     0.00500 0.08000 0.45000 0.00000"}) +
             Card("OM RATE     OMT1    OMT2    OMK1    OMK2", {"WB 1     5.00000 20.0000 0.05000 0.99000"})},
        {"WaterQualityRates2",
         Card("PHOSPHOR    PO4R   PARTP", {"WB 1    " + z + z}) +
             Card("AMMONIUM    NH4R   NH4DK", {"WB 1    " + z + z}) +
             Card("NH4 RATE   NH4T1   NH4T2   NH4K1   NH4K2", {"WB 1    " + z + z + z + z}) +
             Card("NITRATE    NO3DK    NO3S FNO3SED", {"WB 1    " + z + z + z}) +
             Card("NO3 RATE   NO3T1   NO3T2   NO3K1   NO3K2", {"WB 1    " + z + z + z + z}) +
             Card("SILICA      DSIR    PSIS   PSIDK  PARTSI", {"WB 1    " + z + z + z + z}) +
             Card("IRON         FER     FES", {"WB 1    " + z + z}) +
             Card("SED CO2     CO2R", {"WB 1    " + z}) +
             Card("STOICH 1   O2NH4    O2OM", {"WB 1    " + z + z})},
        {"Sediment", Card("SEDIMENT    SEDC  SEDPRC   SEDCI    SEDS    SEDK    FSOD    FSED   SEDBR DYNSEDK",
                          {"WB 1         OFF     OFF" + z + z + z + z + z + z + "     OFF"}) +
                         Card("SOD RATE   SODT1   SODT2   SODK1   SODK2", {"WB 1    " + z + z + z + z})},
        {"Reaeration", Card("REAERATION  TYPE    EQN#   COEF1   COEF2   COEF3   COEF4",
                            {"WB 1                   0" + z + z + z + z})},
    };
    // Each case starts from its own fresh collection, so defaults stored by one writer cannot
    // change another case's text.
    for (const ExpectedText& c : cases) {
        const Section* s = FindSection(c.section);
        ASSERT_NE(s, nullptr) << c.section;
        clsWaterBodies b = Bodies(1);
        EXPECT_EQ(Write(b, {s->write}), c.text) << c.section;
    }
}

TEST(WaterBodies, WriterStoresTheDefaultsItWrites) {
    clsWaterBodies b = Bodies(2);
    // Writing fills empty fields of the document itself with defaults, not only the text, as the
    // checks below show on water body 2.
    const std::string first = WriteAll(b);
    const WB& wb = b.WaterBody(2);
    EXPECT_EQ(wb.VISC, "ON");
    EXPECT_EQ(wb.WTypeC, "FRESH");
    EXPECT_EQ(wb.GRIDC, "RECT");
    EXPECT_EQ(wb.EVC, "ON");
    EXPECT_EQ(wb.PRC, "OFF");
    EXPECT_EQ(wb.HEATC, "ON");
    EXPECT_EQ(wb.SLTRC, "ULTIMATE");
    EXPECT_EQ(wb.THETA, 0.55f);
    EXPECT_EQ(wb.SLHTC, "TERM");
    EXPECT_EQ(wb.METIC, "ON");
    EXPECT_EQ(wb.AFW, 9.2f);
    EXPECT_EQ(wb.BFW, 0.46f);
    EXPECT_EQ(wb.CFW, 2.0f);
    EXPECT_EQ(wb.WINDH, 2.0f);
    EXPECT_EQ(wb.SLICEC, "DETAIL");
    EXPECT_EQ(wb.TSED, 12.0f);
    EXPECT_EQ(wb.z0, 0.001f);
    EXPECT_EQ(wb.FricType, "MANN");
    EXPECT_EQ(wb.AZForm, "QX");
    EXPECT_EQ(wb.AZCalc, "IMP");
    EXPECT_EQ(wb.AZMax, 1.0f);
    // tkecal and RType get no default and stay empty after writing.
    EXPECT_EQ(wb.tkecal, "");
    for (const std::string* s :
         {&wb.SnpC, &wb.ScrC, &wb.PrfC, &wb.SprC, &wb.VplC, &wb.CplC, &wb.Tecplot, &wb.FlxC})
        EXPECT_EQ(*s, "OFF");
    EXPECT_EQ(wb.EXH2O, 0.25f);
    EXPECT_EQ(wb.EXIC, "OFF");
    EXPECT_EQ(wb.ORGC, 0.45f);
    EXPECT_EQ(wb.OMK2, 0.99f);
    EXPECT_EQ(wb.DYNSEDK, "OFF");
    EXPECT_EQ(wb.PRNSC, "OFF");
    EXPECT_EQ(wb.RType, "");

    // The document now holds what the file shows: writing again and reading back change nothing.
    EXPECT_EQ(WriteAll(b), first);
    // The written file, read into fresh bodies, must reproduce the defaulted document.
    clsWaterBodies back = Bodies(2);
    ReadAll(back, first);
    for (int32_t i = 1; i <= 2; ++i) {
        // Reading sizes the output lists of a new water body; apart from that it is the same.
        WB expected = b.WaterBody(i);
        // Reading a group sets its list counts from the file, here to 0, so the copy gets the same
        // zero counts through the setters and the comparison covers every other field.
        for (auto set : {&WB::setNSnp, &WB::setNISnp, &WB::setNScr, &WB::setNPrf, &WB::setNIPrf, &WB::setNSpr,
                         &WB::setNISpr, &WB::setNVpl, &WB::setNCpl, &WB::setNFlx})
            (expected.*set)(0);
        EXPECT_EQ(back.WaterBody(i), expected) << i;
    }
}

// One default rule: set changes a fresh water body, the named group is written, and check inspects
// the document afterwards.
struct DefaultCase {
    const char* name;
    const char* section;
    std::function<void(WB&)> set;
    std::function<void(const WB&)> check;
};

TEST(WaterBodies, DefaultRules) {
    // Theta is defaulted to 0.55 only when the scheme is empty and theta is 0; a scheme that is
    // given leaves theta 0. AFW, BFW and CFW are defaulted together only while all three are 0,
    // WINDH on its own. z0 belongs to the hydraulic group and is replaced when the rest of the
    // group is zero. In the extinction group, an EXC switch that is set keeps the reals at 0 while
    // EXIC still gets its default.
    const DefaultCase cases[] = {
        {"scheme empty, theta given", "Transport", [](WB& w) { w.THETA = 0.3f; },
         [](const WB& w) {
             EXPECT_EQ(w.SLTRC, "ULTIMATE");
             EXPECT_EQ(w.THETA, 0.3f);
         }},
        {"scheme given, theta 0", "Transport", [](WB& w) { w.SLTRC = "UPWIND"; },
         [](const WB& w) { EXPECT_EQ(w.THETA, 0.0f); }},
        {"one evaporation coefficient set", "HeatExchange", [](WB& w) { w.BFW = 0.5f; },
         [](const WB& w) {
             EXPECT_EQ(w.AFW, 0.0f);
             EXPECT_EQ(w.CFW, 0.0f);
             EXPECT_EQ(w.WINDH, 2.0f);
         }},
        {"wind height apart from the coefficients", "HeatExchange", [](WB& w) { w.WINDH = 10.0f; },
         [](const WB& w) {
             EXPECT_EQ(w.WINDH, 10.0f);
             EXPECT_EQ(w.AFW, 9.2f);
         }},
        {"hydraulic group zero overrides z0", "HydroCoef", [](WB& w) { w.z0 = 0.5f; },
         [](const WB& w) { EXPECT_EQ(w.z0, 0.001f); }},
        {"one hydraulic coefficient set", "HydroCoef", [](WB& w) { w.AX = 1.0f; },
         [](const WB& w) {
             EXPECT_EQ(w.DX, 0.0f);
             EXPECT_EQ(w.z0, 0.0f);
         }},
        {"extinction switch set", "ExtinctionCoeff", [](WB& w) { w.EXC = "ON"; },
         [](const WB& w) {
             EXPECT_EQ(w.EXH2O, 0.0f);
             EXPECT_EQ(w.BETA, 0.0f);
             EXPECT_EQ(w.EXC, "ON");
             EXPECT_EQ(w.EXIC, "OFF");
         }},
        {"one stoichiometry value set", "WaterQualityRates",
         [](WB& w) {
             w.ORGSI = 0.2f;
             w.OMK2 = 0.5f;
         },
         [](const WB& w) {
             EXPECT_EQ(w.ORGP, 0.0f);
             EXPECT_EQ(w.ORGC, 0.0f);
             EXPECT_EQ(w.OMT1, 0.0f);
             EXPECT_EQ(w.OMK2, 0.5f);
         }},
        {"a switch of blanks is not empty", "Snapshot", [](WB& w) { w.SnpC = "  "; },
         [](const WB& w) { EXPECT_EQ(w.SnpC, "  "); }},
        {"Tecplot defaults whatever the contour switch holds", "ContourPlot", [](WB& w) { w.CplC = "ON"; },
         [](const WB& w) {
             EXPECT_EQ(w.CplC, "ON");
             EXPECT_EQ(w.Tecplot, "OFF");
         }},
        {"no reaeration defaults", "Reaeration", [](WB&) {}, [](const WB& w) { EXPECT_EQ(w.COEF1, 0.0f); }},
    };
    // The written text is thrown away; only the defaults the writer stored in the document are
    // checked.
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsWaterBodies b = Bodies(1);
        c.set(b.WaterBody(1));
        Write(b, {FindSection(c.section)->write});
        c.check(b.WaterBody(1));
    }
}

// ---------------------------------------------------------------------------------------------------
// Reading

struct ReadCase {
    // The file text holds one group's cards, and check inspects water body 1 after reading them.
    const char* name;
    const char* section;
    std::string file;
    std::function<void(const WB&)> check;
};

TEST(WaterBodies, ReadingTakesFieldsByColumn) {
    const std::string empty = "WB 1    ";
    // Fields are 8 columns wide after the 8-column label. Leading blanks are removed from switch
    // text, but trailing ones stay, as in "on    ". Whole numbers are rounded half to even, so 2.5
    // gives 2 and 3.5 gives 4, and text after the digits, as in "12abc", is ignored. Labels and
    // headers are taken by position and never checked. Fields beyond the end of a short line read
    // as 0 or as empty text.
    const ReadCase cases[] = {
        {"leading blanks removed, case and trailing blanks kept", "Controls",
         Card("CALCULAT", {"WB 1      on         OFF"}) + Card("DEAD SEA", {"WB 1    "}),
         [](const WB& w) {
             EXPECT_EQ(w.VBC, "on    ");
             EXPECT_EQ(w.EBC, "OFF");
             EXPECT_EQ(w.WINDC, "");
         }},
        {"whole numbers rounded halves to even", "Location",
         Card("LOCATION", {"WB 1        45.5 -122.25             2.5     3.5   12abc"}),
         [](const WB& w) {
             EXPECT_EQ(w.Lat, 45.5f);
             EXPECT_EQ(w.Lon, -122.25f);
             EXPECT_EQ(w.BS, 2);
             EXPECT_EQ(w.BE, 4);
             EXPECT_EQ(w.JBDN, 12);
         }},
        {"labels are not read", "Location", Card("LOCATIOM", {"WB 2        1.0"}),
         [](const WB& w) { EXPECT_EQ(w.Lat, 1.0f); }},
        {"blank scheme reads as the default, theta stays 0", "Transport", Card("TRANSPOR", {empty}),
         [](const WB& w) {
             EXPECT_EQ(w.SLTRC, "ULTIMATE");
             EXPECT_EQ(w.THETA, 0.0f);
         }},
        {"trimmed switches keep their case", "AZ",
         Card("EDDY VISC", {"WB 1        tke     imp             2.5"}),
         [](const WB& w) {
             EXPECT_EQ(w.AZForm, "tke");
             EXPECT_EQ(w.AZCalc, "imp");
             EXPECT_EQ(w.AZMax, 0.0f);
             EXPECT_EQ(w.FBC, 2);
         }},
        {"a short line gives zeros and empty texts", "InitialCondition", Card("INIT CND", {"WB 1       4.0"}),
         [](const WB& w) {
             EXPECT_EQ(w.TempI, 4.0f);
             EXPECT_EQ(w.WTypeC, "");
         }},
        {"sediment fields 4 and 5", "Sediment",
         Card("SEDIMENT", {"WB 1          on             1.0     2.0     3.0"}) + Card("SOD RATE", {empty}),
         [](const WB& w) {
             EXPECT_EQ(w.SEDC, "on");
             EXPECT_EQ(w.SEDS, 2.0f);
             EXPECT_EQ(w.SDK, 3.0f);
         }},
        {"reaeration number", "Reaeration", Card("REAERATION", {"WB 1       RIVER     3.5"}),
         [](const WB& w) {
             EXPECT_EQ(w.RType, "RIVER");
             EXPECT_EQ(w.EQN, 4);
         }},
        {"counts rounded, switch case kept", "Snapshot",
         Card("SNP PRINT", {"WB 1          on     2.5     0.5"}) +
             Card("SNP DATE", {"WB 1        10.0    20.0"}) + Card("SNP FREQ", {"WB 1         1.0     2.0"}) +
             Card("SNP SEG", {empty}),
         [](const WB& w) {
             EXPECT_EQ(w.SnpC, "on");
             EXPECT_EQ(w.NSnp(), 2);
             EXPECT_EQ(w.NISnp(), 0);
             EXPECT_EQ(w.SnpD(2), 20.0f);
             EXPECT_EQ(w.SnpF(1), 1.0f);
         }},
    };
    // Each case must consume exactly its own lines, no more and no fewer.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsWaterBodies b = Bodies(1);
        CardReader r("wb.npt", c.file);
        (b.*FindSection(c.section)->read)(r);
        EXPECT_EQ(r.RemainingLines(), 0u);
        c.check(b.WaterBody(1));
    }
}

TEST(WaterBodies, SwitchReadInLowerCaseIsWrittenBackAsRead) {
    const std::string file =
        Card("CALCULAT     VBC     EBC     MBC     PQC     EVC     PRC",
             {"WB 1      on         OFF     OFF     OFF      ON     OFF"}) +
        Card("DEAD SEA   WINDC    QINC   QOUTC   HEATC", {"WB 1          ON      ON      ON      ON"});
    clsWaterBodies b = Bodies(1);
    CardReader r("wb.npt", file);
    b.ReadControls(r);
    // The lower-case "on" with its trailing blanks fills its 8 columns the same way when written,
    // so the text comes back byte for byte.
    EXPECT_EQ(Write(b, {&clsWaterBodies::WriteControls}), file);
}

// ---------------------------------------------------------------------------------------------------
// Output-control lists

// Sets every output count of the water body to n (segments to n + 1) and fills the lists.
void FillOutputs(WB& w, int32_t n, float base) {
    // Segment lists get n + 1 entries, so their line counts differ from those of the date and
    // frequency lists.
    w.setNSnp(n), w.setNScr(n), w.setNPrf(n), w.setNSpr(n), w.setNVpl(n), w.setNCpl(n), w.setNFlx(n);
    w.setNISnp(n + 1), w.setNIPrf(n + 1), w.setNISpr(n + 1);
    for (int32_t j = 1; j <= n; ++j) {
        // Steps of 1.25 and the frequencies below have only a few decimals, so every value
        // survives the 8-column print and read exactly.
        const float d = base + 1.25f * j;
        w.setSnpD(j, d), w.setSnpF(j, 0.5f), w.setScrD(j, d + 1), w.setScrF(j, 0.25f);
        w.setPrfD(j, d + 2), w.setPrfF(j, 1.0f), w.setSprD(j, d + 3), w.setSprF(j, 2.0f);
        w.setVplD(j, d + 4), w.setVplF(j, 3.0f), w.setCplD(j, d + 5), w.setCplF(j, 4.0f);
        w.setFlxD(j, d + 6), w.setFlxF(j, 0.125f);
    }
    for (int32_t j = 1; j <= n + 1; ++j) w.setISnp(j, 100 + j), w.setIPrf(j, 200 + j), w.setISpr(j, 300 + j);
}

std::string WriteOutputs(clsWaterBodies& b) {
    // Writes the seven output groups in file order; ReadOutputs reads them in the same order.
    return Write(b, {&clsWaterBodies::WriteSnapshot, &clsWaterBodies::WriteScreenPrint,
                     &clsWaterBodies::WriteProfilePlot, &clsWaterBodies::WriteSpreadsheetPlot,
                     &clsWaterBodies::WriteVectorPlot, &clsWaterBodies::WriteContourPlot,
                     &clsWaterBodies::WriteFluxControl});
}

void ReadOutputs(clsWaterBodies& b, std::string_view text) {
    // The final check makes sure the seven readers together consumed the whole text.
    CardReader r("wb.npt", text);
    for (ReadOp op :
         {&clsWaterBodies::ReadSnapshot, &clsWaterBodies::ReadScreenPrint, &clsWaterBodies::ReadProfilePlot,
          &clsWaterBodies::ReadSpreadsheetPlot, &clsWaterBodies::ReadVectorPlot,
          &clsWaterBodies::ReadContourPlot, &clsWaterBodies::ReadFluxControl})
        (b.*op)(r);
    EXPECT_EQ(r.RemainingLines(), 0u);
}

size_t CountLines(std::string_view text) {
    size_t n = 0;
    // Counts CRLF pairs, that is whole lines; a last line without CRLF is not counted.
    for (size_t p = text.find("\r\n"); p != std::string_view::npos; p = text.find("\r\n", p + 2)) ++n;
    return n;
}

TEST(WaterBodies, OutputListsRoundTripAtEveryCount) {
    // Counts around the nine-per-line boundaries; body 2 gets (n + 7) % 19, which is 7, 8, 16, 17
    // and 6 for these n.
    for (int32_t n : {0, 1, 9, 10, 18}) {
        SCOPED_TRACE(n);
        // Three water bodies of different counts: nothing is padded to a common length.
        clsWaterBodies b = Bodies(3);
        FillOutputs(b.WaterBody(1), n, 10.0f);
        FillOutputs(b.WaterBody(2), (n + 7) % 19, 200.0f);
        FillOutputs(b.WaterBody(3), 0, 0.0f);
        const std::string first = WriteOutputs(b);

        clsWaterBodies back = Bodies(3);
        ReadOutputs(back, first);
        for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(back.WaterBody(i), b.WaterBody(i)) << i;
        EXPECT_EQ(WriteOutputs(back), first);

        // 24 cards: 7 switch cards of 2 + 3 lines, and 17 list cards of 2 lines plus each water
        // body's group (segment lists hold one more value than the dates).
        auto groups = [](int32_t count) { return std::max<size_t>(1, static_cast<size_t>((count + 8) / 9)); };
        const int32_t n2 = (n + 7) % 19;
        // For n = 10: groups(10) = 2, n2 = 17 gives 2, and body 3's empty list gives 1, so 2 + 2 +
        // 2 + 1 = 7 lines per date or frequency card.
        const size_t dateLines = 2 + groups(n) + groups(n2) + 1;
        // Segment lists hold count + 1 entries, and body 3's single entry takes one line; for n =
        // 10 this gives 2 + 2 + 2 + 1 = 7.
        const size_t segLines = 2 + groups(n + 1) + groups(n2 + 1) + groups(1);
        // For n = 10 that is 35 + 14 × 7 + 3 × 7 = 154 lines.
        EXPECT_EQ(CountLines(first), 7 * 5 + 14 * dateLines + 3 * segLines);
    }
}

TEST(WaterBodies, OutputListLayout) {
    clsWaterBodies b = Bodies(2);
    b.WaterBody(1).setNVpl(2);
    b.WaterBody(1).setVplD(1, 1.0f);
    b.WaterBody(1).setVplD(2, 2.0f);
    b.WaterBody(2).setNVpl(10);
    for (int32_t j = 1; j <= 10; ++j) b.WaterBody(2).setVplD(j, static_cast<float>(j));
    // Ten dates wrap after nine; the continuation line starts with 8 blanks in place of the label,
    // and 10 prints as 10.0000.
    const std::string text = Write(b, {&clsWaterBodies::WriteVectorPlot});
    const std::string dates =
        Card(Repeated("VPL DATE", "VPLD"),
             {"WB 1     1.00000 2.00000",
              "WB 2     1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000",
              "         10.0000"});
    EXPECT_NE(text.find(dates), std::string::npos) << text;
}

TEST(WaterBodies, OutputSwitchedOffKeepsItsLists) {
    clsWaterBodies b = Bodies(1);
    FillOutputs(b.WaterBody(1), 3, 5.0f);
    // An output switched OFF still writes and reads its lists; IPrf(4) is 200 + 4 from
    // FillOutputs.
    b.WaterBody(1).PrfC = "OFF";
    clsWaterBodies back = Bodies(1);
    ReadOutputs(back, WriteOutputs(b));
    EXPECT_EQ(back.WaterBody(1).NPrf(), 3);
    EXPECT_EQ(back.WaterBody(1).IPrf(4), 204);
}

// ---------------------------------------------------------------------------------------------------
// All cards together

TEST(WaterBodies, EveryCardRoundTrips) {
    clsWaterBodies b = Bodies(2);
    for (int32_t i = 1; i <= 2; ++i) {
        WB& w = b.WaterBody(i);
        const float k = static_cast<float>(i);
        // Values are chosen so that no default rule applies: a scheme with theta 0, BFW alone with
        // WINDH set, AX with DX and z0 at 0, and EXC on with BETA 0; the check after WriteAll
        // relies on this.
        w.Lat = 45.125f * k, w.Lon = -122.5f, w.EBot = 12.75f, w.BS = i, w.BE = i + 1, w.JBDN = 3;
        w.SLTRC = "QUICKEST", w.THETA = 0.0f, w.TempI = 4.5f, w.IceI = 0.1f, w.WTypeC = "SALT",
        w.GRIDC = "TRAP";
        // VBC keeps trailing blanks and EBC is lower case, both kept on a round trip.
        w.VBC = "ON  ", w.EBC = "on", w.MBC = "OFF", w.PQC = "ON", w.EVC = "OFF", w.PRC = "ON";
        w.WINDC = "OFF", w.QINC = "OFF", w.QOUTC = "OFF", w.HEATC = "OFF";
        w.SLHTC = "ET", w.SROC = "ON", w.AFW = 0.0f, w.BFW = 1.5f, w.CFW = 0.0f, w.WINDH = 7.0f;
        w.RH_EVAP = "ON", w.FETCHC = "ON", w.METIC = "OFF";
        w.ICEC = "ON", w.SLICEC = "SIMPLE", w.ALBEDO = 0.25f, w.HWICE = 10.0f, w.BICE = 0.6f, w.GICE = 0.07f;
        w.ICEMIN = 0.03f, w.ICET2 = 3.0f, w.VISC = "OFF", w.CELC = "OFF";
        w.AX = 2.0f, w.DX = 0.0f, w.CBHE = 7.0E-8f, w.TSED = 11.5f, w.FI = 0.015f, w.TSEDFAC = 0.5f;
        w.FricType = "CHEZY", w.z0 = 0.0f;
        w.AZForm = "TKE", w.AZMax = 0.001f, w.AZCalc = "EXP", w.FBC = 3, w.EFR = 9.535f, w.ARODI = 0.43f;
        w.strcklr = 24.0f, w.boundfr = 10.0f, w.tkecal = "IMP";
        // Body 1 gets lists of 3 and body 2 of 6, with segment lists of 4 and 7.
        FillOutputs(w, 3 * i, 30.0f);
        w.SnpC = "ON", w.ScrC = "OFF", w.PrfC = "on", w.SprC = "ON", w.VplC = "OFF", w.CplC = "ON";
        w.Tecplot = "ON", w.FlxC = "OFF";
        w.EXH2O = 0.45f, w.EXSS = 0.1f, w.EXOM = 0.2f, w.BETA = 0.0f, w.EXC = "ON", w.EXIC = "OFF";
        w.LDOMDK = 0.1f, w.RDOMDK = 0.001f, w.LRDDK = 0.01f, w.LPOMDK = 0.08f, w.RPOMDK = 0.001f;
        w.LRPDK = 0.01f, w.POMS = 0.1f, w.ORGP = 0.0f, w.ORGN = 0.0f, w.ORGC = 0.0f, w.ORGSI = 0.18f;
        w.OMT1 = 4.0f, w.OMT2 = 25.0f, w.OMK1 = 0.1f, w.OMK2 = 0.0f, w.PO4R = 0.001f, w.PARTP = 1.2f;
        w.NH4R = 0.001f, w.NH4DK = 0.12f, w.NH4T1 = 5.0f, w.NH4T2 = 25.0f, w.NH4K1 = 0.1f, w.NH4K2 = 0.99f;
        w.NO3DK = 0.05f, w.NO3S = 0.001f, w.FNO3SED = 0.5f, w.NO3T1 = 5.0f, w.NO3T2 = 25.0f;
        w.NO3K1 = 0.1f, w.NO3K2 = 0.99f, w.DSIR = 0.1f, w.PSIS = 0.1f, w.PSIDK = 0.3f, w.PartSI = 0.2f;
        w.FER = 0.5f, w.FES = 2.0f, w.CO2R = 0.1f, w.O2NH4 = 4.57f, w.O2OM = 1.4f;
        w.SEDC = "ON", w.PRNSC = "ON", w.SEDCI = 0.5f, w.SDK = 0.1f, w.SEDS = 0.2f, w.FSOD = 1.0f;
        w.FSED = 1.0f, w.SEDBR = 0.01f, w.DYNSEDK = "ON";
        w.SODT1 = 4.0f, w.SODT2 = 30.0f, w.SODK1 = 0.1f, w.SODK2 = 0.99f;
        w.RType = "LAKE", w.EQN = 6, w.COEF1 = 0.5f, w.COEF2 = 0.0f, w.COEF3 = 0.0f, w.COEF4 = 0.0f;
    }
    const clsWaterBody wb1 = b.WaterBody(1);
    const std::string first = WriteAll(b);
    EXPECT_EQ(b.WaterBody(1), wb1) << "no value of these water bodies takes a default";

    clsWaterBodies back = Bodies(2);
    ReadAll(back, first);
    EXPECT_EQ(back.WaterBody(1).Lat, 45.125f);
    EXPECT_EQ(back.WaterBody(2).SEDS, 0.2f);
    EXPECT_EQ(back.WaterBody(2).SDK, 0.1f);
    EXPECT_EQ(back.WaterBody(1).VBC, "ON  ");
    // A value as small as 7.0E-8 still survives the 8-column print and read exactly.
    EXPECT_EQ(back.WaterBody(1).CBHE, 7.0E-8f);
    EXPECT_EQ(WriteAll(back), first);
}

// ---------------------------------------------------------------------------------------------------
// Failures

TEST(WaterBodies, TruncatedFileNamesLineAndCard) {
    clsWaterBodies b = Bodies(2);
    // Twelve entries put body 1's lists on two lines each, so a cut can fall between those two
    // lines.
    FillOutputs(b.WaterBody(1), 12, 1.0f);
    const std::string whole = WriteAll(b);

    // Cut right after the header of a card, inside a water body's group of list lines, and between
    // two water bodies' groups. A cut inside the output lists is found on the switch card already:
    // the counts there call for more lines than the file has left.
    struct Cut {
        // The kept text runs up to and including the first occurrence of this text.
        const char* after;  // text that the kept part ends with
        std::string message;
    };
    const std::string tooShort =
        "wb.npt, line 43, card \"SNP PRINT\": the file is too short for the output lists that the counts of "
        "water body 1 call for";
    const Cut cuts[] = {
        {"LOCATION     LAT    LONG    EBOT      BS      BE    JBDN\r\n",
         "wb.npt, line 7, card \"LOCATION\": the file ends here, inside the card"},
        {"DEAD SEA   WINDC    QINC   QOUTC   HEATC\r\n",
         "wb.npt, line 19, card \"DEAD SEA\": the file ends here, inside the card"},
        {" 12.2500\r\n", tooShort},
        {" 13.5000 14.7500 16.0000\r\n", tooShort},
        {"REAERATION  TYPE    EQN#   COEF1   COEF2   COEF3   COEF4\r\n", ""},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.after);
        const size_t end = whole.find(cut.after);
        ASSERT_NE(end, std::string::npos);
        const std::string kept = whole.substr(0, end + std::string_view(cut.after).size());
        // An empty message means the expected text is built here, naming the line just past the
        // kept text.
        const std::string expected = cut.message.empty()
                                         ? "wb.npt, line " + std::to_string(CountLines(kept) + 1) +
                                               ", card \"REAERATION\": the file ends here, inside the card"
                                         : cut.message;
        clsWaterBodies back = Bodies(2);
        EXPECT_EQ(Message([&] { ReadAll(back, kept); }), expected);
    }
}

TEST(WaterBodies, CountsReadFromTheFileAreChecked) {
    // The SCR DATE and SCR FREQ cards hold only empty rows, 8 lines in all after the SCR PRINT
    // card.
    const std::string tail =
        Card("SCR DATE", {"WB 1    ", "WB 2    "}) + Card("SCR FREQ", {"WB 1    ", "WB 2    "});
    struct CountCase {
        const char* name;
        std::string file;
        std::string message;
    };
    const CountCase cases[] = {
        {"negative", Card("SCR PRINT", {"WB 1          ON      -1", "WB 2"}) + tail,
         "wb.npt, line 3, card \"SCR PRINT\": the count NSCR is negative (-1)"},
        {"more than the file holds", Card("SCR PRINT", {"WB 1          ON  999999", "WB 2"}) + tail,
         "wb.npt, line 3, card \"SCR PRINT\": the count NSCR is 999999, more than the rest of the file can "
         "hold"},
        // Each count fits on its own (9 values a line), but the two lists of both water bodies do not.
        {"together more than the file holds",
         Card("SCR PRINT", {"WB 1          ON       9", "WB 2          ON      27"}) + tail,
         "wb.npt, line 4, card \"SCR PRINT\": the file is too short for the output lists that the counts of "
         "water body 2 call for"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets two fresh water bodies and reads only the screen-print group.
        clsWaterBodies b = Bodies(2);
        CardReader r("wb.npt", c.file);
        EXPECT_EQ(Message([&] { b.ReadScreenPrint(r); }), c.message);
    }
}

TEST(WaterBodies, ValuesThatDoNotFitFailTheSave) {
    struct FitCase {
        const char* name;
        const char* section;
        std::function<void(WB&)> set;
        std::string message;
    };
    // A text longer than 8 characters fails. Whole numbers fail even at exactly 8 characters, as
    // 12345678 and -1234567 show. A NaN real fails as not finite, and "WB 123456" is too long for
    // the 8-column label.
    const FitCase cases[] = {
        {"switch", "DLTVISC", [](WB& w) { w.CELC = "TOOLONGXX"; },
         "Card \"DLT LIMI\", row \"WB 2\", field CELC: the text \"TOOLONGXX\" is longer than the 8 columns "
         "of its field"},
        {"whole number", "AZ", [](WB& w) { w.FBC = 12345678; },
         "Card \"EDDY VISC\", row \"WB 2\", field FBC: the whole number 12345678 does not fit 8 columns"},
        {"segment", "ProfilePlot",
         [](WB& w) {
             w.setNIPrf(2);
             w.setIPrf(2, -1234567);
         },
         "Card \"PRF SEG\", row \"WB 2\", field IPRF: the whole number -1234567 does not fit 8 columns"},
        {"real", "Sediment", [](WB& w) { w.SEDBR = std::nanf(""); },
         "Card \"SEDIMENT\", row \"WB 2\", field SEDBR: the value is not a finite number"},
        {"label", "Location", [](WB& w) { w.WaterBodyNo = 123456; },
         "Card \"LOCATION\", row \"WB 123456\": the label does not fit the 8 columns before the first field"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsWaterBodies b = Bodies(2);
        // Water body 2 is changed so the message must name its row "WB 2" rather than the first
        // one.
        c.set(b.WaterBody(2));
        EXPECT_EQ(Message([&] { Write(b, {FindSection(c.section)->write}); }), c.message);
    }
}

}  // namespace
