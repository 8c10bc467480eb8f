// The global parameter object: defaults, counts and the lists they size, the constituent list and
// the name tables.
#include "clsGlobalParam.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "clsControlFile.h"

namespace {

// The document applies its own defaults over the bare object's; only the sum of the four structure
// counts is fixed here, not how it splits. NHP, NDP, NFP and NCP match the name tables: 15
// hydraulic, 23 derived and 73 flux names, and 29 constituents (22 fixed, one generic group, six
// algae).
TEST(GlobalParam, NewDocumentCounts) {
    clsControlFile doc;
    clsGlobalParam& gp = doc.GlobalParam;
    EXPECT_EQ(gp.NWB(), 10);
    EXPECT_EQ(gp.NBR(), 10);
    EXPECT_EQ(gp.IMX1(), 50);
    EXPECT_EQ(gp.KMX(), 30);
    EXPECT_EQ(gp.NST(), 3);
    EXPECT_EQ(gp.NTR(), 1);
    EXPECT_EQ(gp.NAL(), 6);
    EXPECT_EQ(gp.NGC(), 1);
    EXPECT_EQ(gp.NDAY(), 100);
    EXPECT_EQ(gp.NSP() + gp.NGT() + gp.NPI() + gp.NPU(), 4);
    EXPECT_EQ(gp.NPROC(), 0);
    EXPECT_EQ(gp.NHP(), 15);
    EXPECT_EQ(gp.NDP(), 23);
    EXPECT_EQ(gp.NFP(), 73);
    EXPECT_EQ(gp.NCP(), 29);
    // The document shrank the segment list from the object's own 100 to 50.
    EXPECT_NO_THROW(gp.SOD(50));
    // The segment list is sized to IMX1, so index 51 is one past its end.
    EXPECT_THROW(gp.SOD(51), std::out_of_range);
}

// Lists sized on set follow their count at once; lists sized on read only when the count is read.
TEST(GlobalParam, SizingOnSetAgainstSizingOnRead) {
    // A bare object without a document's defaults; its constituent total is also 29: one generic
    // group, six algae, and no suspended solids, CBOD or zooplankton.
    clsGlobalParam gp;

    // On read: the algal oxygen equivalents.
    gp.NAL();
    // The NAL read above sized O2AR to six, so all six entries can be filled.
    for (int g = 1; g <= 6; ++g) gp.setO2AR(g, static_cast<float>(g));
    // Only the count changes here; O2AR keeps six entries until NAL is next read.
    gp.setNAL(3);
    EXPECT_EQ(gp.O2AR(6), 6.0f) << "not resized before NAL is read";
    EXPECT_EQ(gp.NAL(), 3);
    EXPECT_EQ(gp.O2AR(3), 3.0f);
    EXPECT_THROW(gp.O2AR(4), std::out_of_range);
    // Growing back to five also waits for a read, and entries 4 and 5 are rebuilt as zeros, not
    // restored.
    gp.setNAL(5);
    gp.NAL();
    EXPECT_EQ(gp.O2AR(5), 0.0f) << "dropped values come back empty";

    // On read, never read yet: the list does not exist.
    EXPECT_THROW(gp.O2ZR(1), std::out_of_range);
    // Reading the zooplankton count creates the list. Even with a count of 0 it holds one slot, so
    // index 1 reads 0.
    EXPECT_EQ(gp.nzoo(), 0);
    EXPECT_EQ(gp.O2ZR(1), 0.0f);

    // On set: the time-series dates.
    gp.setNTsr(3);
    gp.setTsrD(3, 7.0f);
    gp.setNTsr(0);
    EXPECT_NO_THROW(gp.TsrD(1));
    EXPECT_THROW(gp.TsrD(2), std::out_of_range);

    // On set and on read: the segments.
    gp.setIMX1(20);
    gp.setSOD(20, 1.5f);
    EXPECT_THROW(gp.SOD(21), std::out_of_range);
    gp.setIMX1(25);
    EXPECT_EQ(gp.SOD(20), 1.5f);
    EXPECT_EQ(gp.SOD(25), 0.0f);
}

// C2I and CPRC are constituent-by-water-body tables, resized when NCP is read. Their columns
// follow NWB; their rows stay at 100 whatever the constituent count (29 here), so row 100 is
// readable and row 101 is not.
TEST(GlobalParam, WaterBodyTablesFollowAtTheOwningCountsRead) {
    clsGlobalParam gp;
    gp.NCP();
    gp.setC2I(5, 10, 2.5f);
    gp.setCPRC(5, 10, "ON");
    // Twelve water bodies, but the tables keep ten columns until NCP is read again.
    gp.setNWB(12);
    EXPECT_THROW(gp.C2I(5, 11), std::out_of_range);
    gp.NCP();
    EXPECT_EQ(gp.C2I(5, 10), 2.5f);
    EXPECT_EQ(gp.CPRC(5, 10), "ON");
    EXPECT_EQ(gp.C2I(5, 12), 0.0f);
    EXPECT_EQ(gp.CPRC(100, 12), "");
    EXPECT_THROW(gp.C2I(101, 1), std::out_of_range);

    // The flux table has 100 slots per water body, although 73 are used; the tributary table at
    // least one tributary.
    gp.NFP();
    // The NFP read sizes the flux table to 100 rows per water body, so row 100 of column 12
    // exists.
    EXPECT_NO_THROW(gp.CFC(100, 12));
    // With no tributaries, the NCP read still leaves the tributary table one column.
    gp.setNTR(0);
    gp.NCP();
    EXPECT_NO_THROW(gp.CTRAC(1, 1));
    EXPECT_THROW(gp.CTRAC(1, 2), std::out_of_range);
}

// Each refused setter throws std::invalid_argument naming the count and its limit. The constituent
// total is recomputed from the current counts; NBOD 26 adds three entries per group to 29: 29 + 78
// = 107.
TEST(GlobalParam, CountsThatDoNotFitAreRefused) {
    struct Case {
        const char* name;
        std::function<void(clsGlobalParam&)> set;
        const char* message;  // part of the refusal
    };
    const std::vector<Case> cases = {
        {"no water body", [](clsGlobalParam& g) { g.setNWB(0); }, "(NWB) must be at least 1"},
        {"negative branches", [](clsGlobalParam& g) { g.setNBR(-1); }, "(NBR) must be at least 1"},
        {"negative segments", [](clsGlobalParam& g) { g.setIMX1(-1); }, "(IMX) cannot be negative"},
        {"negative tributaries", [](clsGlobalParam& g) { g.setNTR(-2); }, "(NTR) cannot be negative"},
        {"negative layers", [](clsGlobalParam& g) { g.setKMX(-1); }, "(KMX) cannot be negative"},
        {"41 algal groups", [](clsGlobalParam& g) { g.setNAL(41); }, "(NAL) cannot exceed 40"},
        {"negative zooplankton", [](clsGlobalParam& g) { g.setnzoo(-1); }, "(NZP) cannot be negative"},
        {"41 epiphyton groups", [](clsGlobalParam& g) { g.setNEP(41); }, "(NEP) cannot exceed 40"},
        {"41 macrophyte groups", [](clsGlobalParam& g) { g.setnmac(41); }, "(NMC) cannot exceed 40"},
        {"CBOD past 100 constituents", [](clsGlobalParam& g) { g.setNBOD(26); },
         "Setting NBOD to 26 would make 107 constituents, more than the 100"},
        {"list past 16-bit indices", [](clsGlobalParam& g) { g.setNTsr(32768); },
         "(NTSR) cannot exceed 32767"},
        {"negative restart dates", [](clsGlobalParam& g) { g.setNRSO(-1); }, "(NRSO) cannot be negative"},
        {"negative undated withdrawal-output segments", [](clsGlobalParam& g) { g.setNIWDO(-1); },
         "(NIWDO) cannot be negative"},
    };
    // A fresh object for each case, so every refusal is measured against the defaults alone.
    for (const Case& c : cases) {
        clsGlobalParam gp;
        try {
            c.set(gp);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        // For the group counts, an applied change would move NCP off 29.
        EXPECT_EQ(gp.NCP(), 29) << c.name << ": a refused count leaves the object as it was";
    }

    // Up to the limits is fine: 40 epiphyton groups, and exactly 100 constituents.
    clsGlobalParam gp;
    // Forty is accepted, so the limit is inclusive; epiphyton groups do not enter the constituent
    // total, as the next count shows.
    EXPECT_NO_THROW(gp.setNEP(40));
    // 23 CBOD groups add three constituents each: 29 + 69 = 98.
    EXPECT_NO_THROW(gp.setNBOD(23));
    EXPECT_EQ(gp.NCP(), 98);
    // Two zooplankton groups reach exactly 100, which is allowed; one suspended-solids group more
    // would make 101.
    EXPECT_NO_THROW(gp.setnzoo(2));
    EXPECT_EQ(gp.NCP(), 100);
    EXPECT_THROW(gp.setNSS(1), std::invalid_argument);
}

// The withdrawal output without dates and the printer control live in the document only.
TEST(GlobalParam, ValuesThatNoCardCarriesStayOutOfTheFile) {
    clsControlFile cf;
    cf.WriteToText();  // the writers store their defaults first
    // The baseline is the second write, after the first has stored the writers' defaults.
    const std::string before = cf.WriteToText();
    EXPECT_EQ(cf.GlobalParam.NIWDO(), 0);
    cf.GlobalParam.WdoC = "ON";
    cf.GlobalParam.WdoF = 0.5f;
    // IWDO is resized when NIWDO is set, so index 2 can be written at once.
    cf.GlobalParam.setNIWDO(2);
    cf.GlobalParam.setIWDO(2, 7);
    cf.GlobalParam.LJC = "laser";
    EXPECT_EQ(cf.WriteToText(), before);
    EXPECT_EQ(cf.GlobalParam.IWDO(2), 7);
    EXPECT_THROW(cf.GlobalParam.IWDO(3), std::out_of_range);
    // With NIWDO back at 0 the list still keeps one slot, reading 0, and index 2 is refused.
    cf.GlobalParam.setNIWDO(0);
    EXPECT_EQ(cf.GlobalParam.IWDO(1), 0);
    EXPECT_THROW(cf.GlobalParam.IWDO(2), std::out_of_range);
}

// setITSR rounds to a whole segment number with ties going to the even neighbour: 12.5 becomes 12,
// 13.5 becomes 14, 3.6 becomes 4 and -0.5 becomes zero.
TEST(GlobalParam, SegmentNumbersRoundHalfToEven) {
    clsGlobalParam gp;
    gp.setNITSRS(4);
    const float given[] = {12.5f, 13.5f, 3.6f, -0.5f};
    const float stored[] = {12.0f, 14.0f, 4.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        gp.setITSR(i + 1, given[i]);
        EXPECT_EQ(gp.ITSR(i + 1), stored[i]) << given[i];
    }
    // A value this large is refused with invalid_argument rather than rounded.
    EXPECT_THROW(gp.setITSR(1, 3e10f), std::invalid_argument);
}

TEST(GlobalParam, NameTables) {
    clsGlobalParam gp;
    // The tables count from 1; index 0 and one past each end (74 flux names, 24 derived names) are
    // refused with out_of_range.
    EXPECT_EQ(gp.HName(4), "Temperature [T1], <o/>C");
    EXPECT_EQ(gp.HName(15), "Gravity term channel slope [GRAV], m^3/s");
    EXPECT_EQ(gp.CDName(20), "pH");
    EXPECT_EQ(gp.CDName(18), "Total Inorganic Suspended Solids,g/m^3");
    EXPECT_EQ(gp.CFName(9), "PO4 POM decay - source, kg/day");
    EXPECT_EQ(gp.CFName(73), "SOD decay - sink, kg/day");
    EXPECT_THROW(gp.CFName(74), std::out_of_range);
    EXPECT_THROW(gp.HName(0), std::out_of_range);
    EXPECT_THROW(gp.CDName(24), std::out_of_range);
}

// The constituent order for mixes of groups: position -> name, blanks included.
TEST(ConstituentList, OrderAndNames) {
    // Each case gives the five group counts, the expected NCP and some positions with their exact
    // padded names. The list runs: TDS, generic groups, suspended solids, ten fixed nutrient and
    // organic-matter entries, CBOD, CBODP and CBODN blocks of NBOD each, algae, oxygen, inorganic
    // carbon, alkalinity, zooplankton and eight fixed fractions; with no groups, 22.
    struct Case {
        int ngc, nss, nbod, nal, nzoo;
        int ncp;
        std::vector<std::pair<int, std::string>> names;
    };
    // The second case traced: generic at 2 and 3, solids at 4, the fixed ten at 5 to 14, CBOD
    // 15-16, CBODP 17-18, CBODN 19-20, algae 21-23, oxygen 24, zooplankton 27, fractions 28 to 35.
    const std::vector<Case> cases = {
        {0,
         0,
         0,
         0,
         0,
         22,
         {{1, "TDS g/m^3 or Salinity kg/m^3"},
          {2, "     Phosphate, g/m^3     "},
          {3, "     Ammonium,  g/m^3     "},
          {11, "   Refractory POM, g/m^3  "},
          {12, "  Dissolved oxygen, g/m^3 "},
          {13, " Inorganic carbon, g/m^3  "},
          {14, "     Alkalinity, g/m^3    "},
          {15, "  Labile DOM-P , g/m^3    "},
          {22, "  Refractory POM-N , g/m^3    "}}},
        {2,
         1,
         2,
         3,
         1,
         35,
         {{2, "Generic Constituent,g/m^3, #1"},
          {3, "Generic Constituent,g/m^3, #2"},
          {4, " Suspended solids,g/m^3, #1"},
          {5, "     Phosphate, g/m^3     "},
          {15, "        CBOD, g/m^3,     #1"},
          {16, "        CBOD, g/m^3,     #2"},
          {17, "       CBODP, g/m^3,     #1"},
          {18, "       CBODP, g/m^3,     #2"},
          {19, "       CBODN, g/m^3,     #1"},
          {20, "       CBODN, g/m^3,     #2"},
          {21, "     Algae,  g/m^3,      #1"},
          {23, "     Algae,  g/m^3,      #3"},
          {24, "  Dissolved oxygen, g/m^3 "},
          {27, "    Zooplankton, g/m^3,      #1"},
          {28, "  Labile DOM-P , g/m^3    "},
          {35, "  Refractory POM-N , g/m^3    "}}},
        {0, 0, 0, 12, 0, 34, {{21, "     Algae,  g/m^3,      #10"}, {23, "     Algae,  g/m^3,      #12"}}},
    };
    for (const Case& c : cases) {
        clsGlobalParam gp;
        // The default algae are cleared first, because each setter checks the total from the
        // counts at that moment against the cap of 100.
        gp.setNAL(0);
        gp.setNGC(c.ngc);
        gp.setNSS(c.nss);
        gp.setNBOD(c.nbod);
        gp.setNAL(c.nal);
        gp.setnzoo(c.nzoo);
        ASSERT_EQ(gp.NCP(), c.ncp);
        for (const auto& [i, name] : c.names)
            EXPECT_EQ(gp.CName(i), name) << "position " << i << " of " << c.ncp;
    }
}

// The names are regenerated from the counts each time NCP is read, which overwrites names set with
// setCName.
TEST(ConstituentList, ReadingTheCountRebuildsTheNames) {
    clsGlobalParam gp;
    ASSERT_EQ(gp.NCP(), 29);
    EXPECT_EQ(gp.CName(19), "  Dissolved oxygen, g/m^3 ");
    const std::string last = gp.CName(29);

    // A name set by hand stands until the next read of the count.
    gp.setCName(5, "renamed");
    EXPECT_EQ(gp.CName(5), "renamed");
    gp.NCP();
    EXPECT_EQ(gp.CName(5), "  Nitrate-Nitrite, g/m^3  ");

    // Fewer algae move oxygen up; names beyond the new count stay as they were.
    gp.setNAL(2);
    EXPECT_EQ(gp.NCP(), 25);
    EXPECT_EQ(gp.CName(15), "  Dissolved oxygen, g/m^3 ");
    EXPECT_EQ(gp.CName(29), last);
}

}  // namespace
