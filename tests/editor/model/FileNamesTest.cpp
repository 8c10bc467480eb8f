/*
 * Checks clsFileNames, which holds one name per data line of several file-name cards and falls
 * back to a computed default where none is stored. Each test first sets the counts NWB, NBR and
 * NTR, then calls RedimArray, which sizes the cards from those counts. The tests then check the
 * default names, the layout of the 80-column header lines, a save and read through CardWriter and
 * CardReader, what is kept when the counts change, and the error raised when the text ends inside
 * a card.
 */
#include "clsFileNames.h"

#include <gtest/gtest.h>

#include "CardIO.h"

namespace {

// The counts must be set before RedimArray, because RedimArray sizes every card's entries from
// them; a helper that skipped it would leave the arrays at their old size.
clsFileNames Sized(int32_t nwb, int32_t nbr, int32_t ntr) {
    clsFileNames f;
    f.NWB = nwb;
    f.NBR = nbr;
    f.NTR = ntr;
    f.RedimArray();
    return f;
}

// Returns the whole text a save produces, so that tests can search it or hand it to a CardReader.
std::string Written(const clsFileNames& f) {
    CardWriter w;
    f.WriteToFile(w);
    return w.Take();
}

TEST(FileNames, DefaultsAreComputedNotStored) {
    clsFileNames f = Sized(3, 12, 2);
    EXPECT_EQ(f.BTHFN(3), "bth_3.npt");
    // The getter builds the default from the index, but Stored shows that nothing was written into
    // the entry.
    EXPECT_EQ(f.Stored(clsFileNames::BTH, 3), "");
    EXPECT_EQ(f.QINFN(12), "qin_br12.npt");
    EXPECT_EQ(f.QTRFN(2), "qtr_tr2.npt");
    EXPECT_EQ(f.SNPFN(1), "snp_br1.opt");
    EXPECT_EQ(f.VPLFN(1), "QXLinkage1.qxl");
    // This card has no default, so an unset entry reads as empty.
    EXPECT_EQ(f.RSIFN(), "");
    f.setBTHFN(2, "  ");
    EXPECT_EQ(f.BTHFN(2), "  ");  // blanks only are not empty
    // Index 4 is one past NWB = 3, so the getter throws rather than inventing a name.
    EXPECT_THROW(f.BTHFN(4), std::out_of_range);
}

TEST(FileNames, LinkageNameReplacesOnlyAnOutputExtension) {
    clsFileNames f = Sized(3, 1, 0);
    // A stored name ending in ".OPT" (upper case) still gives the default, but ".opt" in the
    // middle of a path does not; only the extension counts.
    f.setVPLFN(1, "vpl_1.OPT");
    f.setVPLFN(2, "out.opt.d/run.qxl");
    f.setVPLFN(3, "mine.qxl");
    EXPECT_EQ(f.VPLFN(1), "QXLinkage1.qxl");
    EXPECT_EQ(f.VPLFN(2), "out.opt.d/run.qxl");
    EXPECT_EQ(f.VPLFN(3), "mine.qxl");
}

TEST(FileNames, HeaderLinesAreEightyColumns) {
    // Worked layout: 8 characters of "RSI FILE", 34 dots, 5 of "RSIFN" and 33 dots make 80
    // columns.
    EXPECT_EQ(clsFileNames::FormatLine_String80("RSI FILE", "RSIFN"),
              "RSI FILE" + std::string(34, '.') + "RSIFN" + std::string(33, '.'));
    for (int c = 0; c < clsFileNames::CardCount; ++c) {
        const auto& info = clsFileNames::Info(static_cast<clsFileNames::Card>(c));
        const std::string h = clsFileNames::FormatLine_String80(info.card, info.field);
        EXPECT_EQ(h.size(), 80u) << info.card;
        // Every field name starts at column 42, which is 8 for the card name plus 34 dots.
        EXPECT_EQ(h.substr(42, 5), info.field);
    }
    // Odd lengths: (72 - L) / 2 rounded half to even.
    EXPECT_EQ(clsFileNames::FormatLine_String80("X", "ABCDEFG").find('A'), 8u + 32u);
    EXPECT_EQ(clsFileNames::FormatLine_String80("X", "ABCDEF").find('A'), 8u + 33u);
}

TEST(FileNames, TributaryCardsKeepOneLineAtCountZero) {
    clsFileNames f = Sized(0, 0, 0);
    const std::string text = Written(f);
    // With NTR = 0 both tributary cards still write one TR1 line with its default name, while the
    // water-body and branch cards write none.
    EXPECT_NE(text.find("\r\nTR1     qtr_tr1.npt\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nTR1     ctr_tr1.npt\r\n"), std::string::npos);
    EXPECT_EQ(text.find("WB 1"), std::string::npos);
    EXPECT_EQ(text.find("BR1"), std::string::npos);
    clsFileNames back = Sized(0, 0, 0);
    CardReader r("f", text);
    back.ReadFromFile(r);
    // No lines are left over, so reading consumed exactly what the save wrote.
    EXPECT_EQ(r.RemainingLines(), 0u);
    // After the read the default is stored, because reading keeps whatever text the file held.
    EXPECT_EQ(back.Stored(clsFileNames::QTR, 1), "qtr_tr1.npt");
}

TEST(FileNames, RoundTripStoresDefaultsAndCutsLongNames) {
    clsFileNames f = Sized(2, 3, 1);
    f.setRSIFN("rsi.npt");
    f.setMETFN(1, "  met spaced.npt");
    f.setQINFN(2, std::string(90, 'q'));
    f.sTSRFN = "tsr.opt";
    const std::string text = Written(f);
    // The save writes the full 90-character name after the 8-column label, even though that runs
    // past 80 columns.
    EXPECT_NE(text.find("\r\n" + std::string("BR2     ") + std::string(90, 'q') + "\r\n"), std::string::npos);

    clsFileNames back = Sized(2, 3, 1);
    CardReader r("f", text);
    back.ReadFromFile(r);
    EXPECT_EQ(r.RemainingLines(), 0u);
    EXPECT_EQ(back.RSIFN(), "rsi.npt");
    EXPECT_EQ(back.Stored(clsFileNames::BTH, 2), "bth_2.npt");
    // Reading drops the leading blanks of a name.
    EXPECT_EQ(back.METFN(1), "met spaced.npt");
    // Reading keeps only 72 characters, which is what fits after the 8-column label in 80 columns.
    EXPECT_EQ(back.QINFN(2), std::string(72, 'q'));
    EXPECT_EQ(back.TSRFN(), "tsr.opt");
    EXPECT_EQ(back.WDOFN(), "");
    // What was read is written back unchanged.
    back.setQINFN(2, std::string(90, 'q'));
    back.setMETFN(1, "  met spaced.npt");
    EXPECT_EQ(Written(back), text);
}

TEST(FileNames, RedimKeepsRemainingEntries) {
    clsFileNames f = Sized(1, 3, 0);
    f.setQINFN(3, "three");
    f.setQINFN(2, "two");
    // Shrinking NBR from 3 to 2 keeps entries 1 and 2 and drops entry 3.
    f.NBR = 2;
    f.RedimArray();
    EXPECT_EQ(f.QINFN(2), "two");
    EXPECT_THROW(f.QINFN(3), std::out_of_range);
    f.NBR = 3;
    f.RedimArray();
    // Growing back does not bring the old "three" back; the new entry has only its default.
    EXPECT_EQ(f.QINFN(3), "qin_br3.npt");
    f.NBR = -4;  // a negative count leaves the cards without data lines
    f.RedimArray();
    // A negative count is treated as zero lines, not as an error.
    EXPECT_EQ(f.Lines(clsFileNames::QIN), 0);
}

TEST(FileNames, TruncatedFileNamesTheCard) {
    clsFileNames f = Sized(1, 1, 1);
    std::string text = Written(f);
    // Cut the text just before the FLX FILE header, so that the read runs out inside that card and
    // the error message has to name it.
    text.resize(text.find("FLX FILE"));
    CardReader r("qx_con.npt", text);
    try {
        f.ReadFromFile(r);
        FAIL();
    } catch (const ControlFileError& e) {
        EXPECT_NE(std::string(e.what()).find("card \"FLX FILE\""), std::string::npos) << e.what();
    }
}

}  // namespace
