/*
 * Checks that the internal weir, withdrawal and tributary collections write their cards in a fixed
 * layout and read them back unchanged. Each card is a blank separating line, a header line, and
 * data lines that start with 8 blank label columns and hold up to nine 8-column values. A Family
 * bundles one class's expected headers with lambdas that build, fill, write and reread an object,
 * so one loop tests all three classes at several counts. Further tests cover count zero, where
 * element 1 is still kept and read, the rounding of float indices, resizing, and the messages
 * raised for short input and for values too wide to write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CardIO.h"
#include "clsIntWeirs.h"
#include "clsTributaries.h"
#include "clsWithdrawals.h"

namespace {

// Splits on CRLF only. Text after the last CRLF is dropped, so output that ends every line with
// CRLF yields exactly its lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        out.push_back(text.substr(start, pos - start));
    return out;
}

// Builds a header line: the name padded or cut to 8 columns, then the field name right-aligned in
// 8 columns nine times. For example, "WD INT  " is followed by nine copies of "    WDIC".
std::string Repeated(std::string_view name, std::string_view field) {
    std::string out(name);
    out.resize(8, ' ');
    for (int k = 0; k < 9; ++k) out += std::string(8 - field.size(), ' ') + std::string(field);
    return out;
}

template <class C>
std::string WriteText(C& c) {
    CardWriter w;
    c.WriteToFile(w);
    return w.Take();
}

// Values for every element, different from element to element, kept exactly by the fields.
void Fill(clsIntWeirs& c) {
    // Element 1 exists even at count 0, so the loop runs at least once.
    for (int32_t i = 1; i <= std::max(c.NIW(), 1); ++i) {
        c.setIWR(i, i + 1);
        c.setEWRT(i, 2);
        c.setEWRB(i, 10 + i);
    }
}
void Fill(clsWithdrawals& c) {
    for (int32_t i = 1; i <= std::max(c.NWD(), 1); ++i) {
        // Every third element gets an empty switch, so blank text fields also go through the round
        // trip.
        c.setWDIC(i, i % 3 ? "ON" : "");
        c.setIWD(i, 3 * i);
        c.setEWD(i, 200.5f + static_cast<float>(i));
        c.setEWDT(i, i);
        c.setEWDB(i, -i);
    }
}
void Fill(clsTributaries& c) {
    for (int32_t i = 1; i <= std::max(c.NTR(), 1); ++i) {
        const auto f = static_cast<float>(i);
        c.setPTRC(i, i % 2 ? "DISTR" : "DENSITY");
        c.setTRIC(i, i % 4 ? "OFF" : "");
        c.setITR(i, 5 * i);
        // ETRT and ETRB take their element index as a float, which the class rounds to a whole
        // element.
        c.setETRT(f, 100.25f + f);
        c.setETRB(f, 90 - f);
    }
}

// The cards a class writes, with the number of values each carries for a count.
struct Family {
    const char* name;
    std::vector<std::string> headers;
    std::function<std::string(int32_t count)> writeFilled;                       // a filled object's cards
    std::function<std::string(int32_t count, const std::string&)> readAndWrite;  // fresh object
    // Values each card carries for a count. Tributary cards carry element 1 even at count 0, so 0
    // maps to 1.
    std::function<int32_t(int32_t count)> carried;
};

template <class C>
Family MakeFamily(const char* name, std::vector<std::string> headers, void (C::*setCount)(int32_t),
                  std::function<int32_t(int32_t)> carried) {
    // Both lambdas set the count before doing anything else, since it decides how many values are
    // written and how many are read.
    return Family{name, std::move(headers),
                  [setCount](int32_t n) {
                      C c;
                      (c.*setCount)(n);
                      Fill(c);
                      return WriteText(c);
                  },
                  [setCount](int32_t n, const std::string& text) {
                      C c;
                      (c.*setCount)(n);
                      CardReader r("f.npt", text);
                      c.ReadFromFile(r);
                      EXPECT_EQ(r.RemainingLines(), 0u);
                      return WriteText(c);
                  },
                  std::move(carried)};
}

std::vector<Family> Families() {
    return {
        MakeFamily<clsIntWeirs>(
            "internal weirs",
            {Repeated("WEIR SEG", "IWR"), Repeated("WEIR TOP", "KTWR"), Repeated("WEIR BOT", "KBWR")},
            &clsIntWeirs::setNIW, [](int32_t n) { return n; }),
        MakeFamily<clsWithdrawals>(
            "withdrawals",
            {Repeated("WD INT", "WDIC"), Repeated("WD SEG", "IWD"), Repeated("WD ELEV", "EWD"),
             Repeated("WD TOP", "KTWD"), Repeated("WD BOT", "KBWD")},
            &clsWithdrawals::setNWD, [](int32_t n) { return n; }),
        MakeFamily<clsTributaries>(
            "tributaries",
            {Repeated("TRIB PLA", "PTRC"), Repeated("TRIB INT", "TRIC"), Repeated("TRIB SEG", "ITR"),
             Repeated("TRIB TOP", "ELTRT"), Repeated("TRIB BOT", "ELTRB")},
            &clsTributaries::setNTR, [](int32_t n) { return std::max(n, 1); }),
    };
}

TEST(SourcesSinks, WriteReadWriteIsByteIdenticalAtEveryCount) {
    for (const Family& f : Families()) {
        // The counts cover no element, one element, a full line of nine, one past a full line and
        // two full lines.
        for (int32_t n : {0, 1, 9, 10, 18}) {
            SCOPED_TRACE(std::string(f.name) + " at count " + std::to_string(n));
            const std::string text = f.writeFilled(n);
            EXPECT_EQ(f.readAndWrite(n, text), text);

            // Each card: separating line, header, and ceil(m / 9) data lines (one when m is 0).
            const std::vector<std::string> lines = SplitLines(text);
            const int32_t m = f.carried(n);
            // For example, m = 10 gives (10 + 8) / 9 = 2 data lines, so 4 lines per card. m = 0
            // gives one data line holding only the label columns, so 3.
            const size_t perCard = 2 + static_cast<size_t>(std::max(1, (m + 8) / 9));
            ASSERT_EQ(lines.size(), f.headers.size() * perCard);
            for (size_t c = 0; c < f.headers.size(); ++c) {
                EXPECT_EQ(lines[c * perCard], "");
                EXPECT_EQ(lines[c * perCard + 1], f.headers[c]);
                for (size_t l = 2; l < perCard; ++l) {
                    // For m = 10 the first data line holds 9 values and the second holds 1. At m =
                    // 0 the line has only its 8 label columns.
                    const size_t values = std::min<size_t>(9, static_cast<size_t>(m) - 9 * (l - 2));
                    EXPECT_EQ(lines[c * perCard + l].size(), 8 + 8 * (m > 0 ? values : 0));
                    EXPECT_TRUE(lines[c * perCard + l].starts_with("        "));
                }
            }
        }
    }
}

TEST(SourcesSinks, NewObjectsWriteTheirCards) {
    clsIntWeirs weirs;
    weirs.setNIW(0);
    weirs.setIWR(1, 12);  // held as storage, not written
    // At count 0 each weir card has a data line of just 8 blanks.
    EXPECT_EQ(WriteText(weirs), "\r\n" + Repeated("WEIR SEG", "IWR") + "\r\n        \r\n" + "\r\n" +
                                    Repeated("WEIR TOP", "KTWR") + "\r\n        \r\n" + "\r\n" +
                                    Repeated("WEIR BOT", "KBWR") + "\r\n        \r\n");

    // The tributary cards carry element 1 even without a tributary.
    clsTributaries tribs;
    // Element 1's blank texts come out as 8 spaces, its segment as 0 and its elevations as
    // 0.00000.
    EXPECT_EQ(WriteText(tribs), "\r\n" + Repeated("TRIB PLA", "PTRC") + "\r\n                \r\n" + "\r\n" +
                                    Repeated("TRIB INT", "TRIC") + "\r\n                \r\n" + "\r\n" +
                                    Repeated("TRIB SEG", "ITR") + "\r\n               0\r\n" + "\r\n" +
                                    Repeated("TRIB TOP", "ELTRT") + "\r\n         0.00000\r\n" + "\r\n" +
                                    Repeated("TRIB BOT", "ELTRB") + "\r\n         0.00000\r\n");
}

TEST(SourcesSinks, CountZeroReadsOneEmptyElement) {
    clsWithdrawals wd;
    wd.setNWD(2);
    Fill(wd);
    clsWithdrawals none;
    none.setNWD(0);
    const std::string text = WriteText(none);
    // With the count at 0, the reader takes one blank data line per card. This resets element 1
    // from the values Fill gave it, such as IWD 3 and EWD 201.5, to zero and empty, while the
    // resize drops element 2.
    wd.setNWD(0);
    CardReader r("f.npt", text);
    wd.ReadFromFile(r);
    EXPECT_EQ(r.RemainingLines(), 0u);
    EXPECT_EQ(wd.NWD(), 0);
    EXPECT_EQ(wd.WDIC(1), "");
    EXPECT_EQ(wd.IWD(1), 0);
    EXPECT_EQ(wd.EWD(1), 0.0f);
    EXPECT_EQ(wd.EWDB(1), 0);
    EXPECT_THROW(wd.IWD(2), std::out_of_range);
}

TEST(SourcesSinks, TributaryElementOneTravelsAtCountZero) {
    clsTributaries t;
    t.setNTR(0);
    t.setITR(1, 5);
    const std::string text = WriteText(t);
    EXPECT_NE(text.find(Repeated("TRIB SEG", "ITR") + "\r\n               5\r\n"), std::string::npos);
    clsTributaries back;
    back.setNTR(0);
    CardReader r("f.npt", text);
    back.ReadFromFile(r);
    EXPECT_EQ(back.ITR(1), 5);
    EXPECT_EQ(back.NTR(), 0);
    // Raising the count to 1 leaves the text unchanged, so at count 0 the tributary cards match
    // those for one tributary.
    t.setNTR(1);
    EXPECT_EQ(WriteText(t), text);
}

TEST(SourcesSinks, ElevenValuesTakeTwoLines) {
    clsWithdrawals wd;
    wd.setNWD(11);
    for (int32_t i = 1; i <= 11; ++i) wd.setEWD(i, static_cast<float>(i));
    const std::vector<std::string> lines = SplitLines(WriteText(wd));
    // "WD INT" takes 4 lines, then "WD SEG" 4, then "WD ELEV".
    EXPECT_EQ(lines[9], "WD ELEV      EWD     EWD     EWD     EWD     EWD     EWD     EWD     EWD     EWD");
    EXPECT_EQ(lines[10], "         1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000");
    // The second line holds the two remaining values, 10 and 11, after the blank label columns.
    EXPECT_EQ(lines[11], "         10.0000 11.0000");
    EXPECT_EQ(lines[12], "");
}

TEST(SourcesSinks, SwitchesReadTrimmedAndUpperCased) {
    // Lines end in a plain LF here, which the reader also accepts. The switch line holds "  on
    // ", then a blank field, then "   Off" cut short. Every other card has an empty data line.
    const std::string text = "\nWD INT\n" + std::string(8, ' ') + "  on    " + "        " + "   Off\n" +
                             "\nWD SEG\n\n\nWD ELEV\n\n\nWD TOP\n\n\nWD BOT\n\n";
    clsWithdrawals wd;
    wd.setNWD(3);
    CardReader r("f.npt", text);
    wd.ReadFromFile(r);
    EXPECT_EQ(wd.WDIC(1), "ON");
    EXPECT_EQ(wd.WDIC(2), "");
    EXPECT_EQ(wd.WDIC(3), "OFF");
    // A blank data line reads as 0 for whole-number fields.
    EXPECT_EQ(wd.IWD(3), 0);
    EXPECT_EQ(r.RemainingLines(), 0u);
}

TEST(SourcesSinks, ElevationIndexIsRoundedHalvesToEven) {
    clsTributaries t;
    t.setNTR(4);
    for (int32_t i = 1; i <= 4; ++i) {
        t.setETRT(static_cast<float>(i), 10.0f * static_cast<float>(i));
        t.setETRB(static_cast<float>(i), -static_cast<float>(i));
    }
    // Index 2.5 rounds to element 2 and 3.5 to element 4, so halves go to the even element.
    EXPECT_EQ(t.ETRT(2.5f), 20.0f);
    EXPECT_EQ(t.ETRT(3.5f), 40.0f);
    EXPECT_EQ(t.ETRB(1.4f), -1.0f);
    // 0.4 rounds to 0, below the first element, and 4.6 rounds to 5, past the count of 4. NaN and
    // a huge index are refused as well.
    EXPECT_THROW(t.ETRB(0.4f), std::out_of_range);
    EXPECT_THROW(t.ETRT(4.6f), std::out_of_range);
    EXPECT_THROW(t.ETRT(std::nanf("")), std::out_of_range);
    EXPECT_THROW(t.setETRT(1e20f, 1.0f), std::out_of_range);
}

TEST(SourcesSinks, CountsResizeKeepingValuesAndRefuseNegatives) {
    clsTributaries t;
    t.setNTR(5);
    for (int32_t i = 1; i <= 5; ++i) {
        t.setITR(i, i);
        t.setPTRC(i, "DISTR");
    }
    // Shrinking keeps elements 1 to 3. Growing again adds fresh elements with zero and empty
    // values rather than restoring the dropped ones.
    t.setNTR(3);
    EXPECT_EQ(t.ITR(3), 3);
    EXPECT_THROW(t.ITR(4), std::out_of_range);
    t.setNTR(5);
    EXPECT_EQ(t.ITR(4), 0);
    EXPECT_EQ(t.PTRC(5), "");
    EXPECT_EQ(t.PTRC(3), "DISTR");

    clsIntWeirs iw;
    clsWithdrawals wd;
    EXPECT_THROW(iw.setNIW(-1), std::invalid_argument);
    EXPECT_THROW(wd.setNWD(-2), std::invalid_argument);
    // A refused negative count leaves the previous count of 5 in place.
    EXPECT_THROW(t.setNTR(-1), std::invalid_argument);
    EXPECT_EQ(t.NTR(), 5);
}

TEST(SourcesSinks, ShortInputFailsNamingLineAndCard) {
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        const char* message;
    };
    const Case cases[] = {
        {"count beyond the file",
         "\nWEIR SEG\n       1       2       3       4       5       6       7       8       9\n", 10,
         "f.npt, line 2, card \"WEIR SEG\": the count NIW is 10, more than the rest of the file can hold"},
        {"next card missing", "\nWEIR SEG\n               5\n", 1,
         "f.npt, line 4, card \"WEIR TOP\": the file ends here, inside the card"},
        {"number outside a whole number", "\nWEIR SEG\n           1E10\n", 1,
         "f.npt, line 3, card \"WEIR SEG\": field IWR (1E10) is outside the range of a whole number"},
    };
    // Any other exception type escapes the catch and fails the test.
    for (const Case& c : cases) {
        clsIntWeirs iw;
        iw.setNIW(c.count);
        CardReader r("f.npt", c.text);
        try {
            iw.ReadFromFile(r);
            ADD_FAILURE() << c.name;
        } catch (const ControlFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(SourcesSinks, ValuesThatDoNotFitFailTheSaveNamingCardAndElement) {
    clsWithdrawals wd;
    wd.setNWD(3);
    wd.setWDIC(3, "INTERPOLATE");
    try {
        // Write errors name the card, the field and its element index. There is no file line while
        // writing.
        WriteText(wd);
        ADD_FAILURE();
    } catch (const ControlFileError& e) {
        EXPECT_STREQ(
            e.what(),
            "Card \"WD INT\", field WDIC(3): the text \"INTERPOLATE\" is longer than the 8 columns of its "
            "field");
    }
    clsTributaries t;
    t.setNTR(2);
    // The formatter needs nine characters for this eight-digit number, one more than the field
    // has.
    t.setITR(2, 12345678);
    try {
        WriteText(t);
        ADD_FAILURE();
    } catch (const ControlFileError& e) {
        EXPECT_STREQ(e.what(),
                     "Card \"TRIB SEG\", field ITR(2): the whole number 12345678 does not fit 8 columns");
    }
}

}  // namespace
