/*
 * Tests the branch model's fixed-column card format by writing cards with CardWriter and reading
 * them back with CardReader on the same clsBranches. A card starts with a blank line and a header
 * line, followed by one row per branch, and each field takes 8 columns after an 8-column row
 * label. The helpers build expected text, call the ten per-branch writers or readers in a fixed
 * order, and cut rows into lines and fields. Readers must be called in the order the writers
 * produced the cards, because each one consumes its lines from the shared CardReader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardIO.h"
#include "clsBranches.h"

namespace {

// Joins the given lines with the CRLF ending that CardWriter produces; every line, including the
// last, gets its own "\r\n".
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// The ten per-branch cards in the order the document writes them.
void WriteAll(clsBranches& b, CardWriter& w) {
    b.WriteGeometry(w);
    b.WriteInterpolation(w);
    b.WriteNSTR(w);
    b.WriteSTRIC(w);
    b.WriteESTRT(w);
    b.WriteESTRB(w);
    b.WriteSINKC(w);
    b.WriteESTR(w);
    b.WriteWSTR(w);
    b.WriteDTRC(w);
}

// Must keep the same card order as WriteAll, since each reader takes the next card from the shared
// reader.
void ReadAll(clsBranches& b, CardReader& r) {
    b.ReadGeometry(r);
    b.ReadInterpolation(r);
    b.ReadNSTR(r);
    b.ReadSTRIC(r);
    b.ReadESTRT(r);
    b.ReadESTRB(r);
    b.ReadSINKC(r);
    b.ReadESTR(r);
    b.ReadWSTR(r);
    b.ReadDTRC(r);
}

// Take hands over the accumulated text; later tests use Result when they only need to inspect it.
std::string WriteText(clsBranches& b) {
    CardWriter w;
    WriteAll(b, w);
    return w.Take();
}

// Fields are numbered from 1 after the 8-column label, so k = 3 gives substr(24, 8), the UHS
// column on the "BRANCH G" card.
std::string Field(std::string_view line, int k) {
    return std::string(line.substr(8 + 8 * (k - 1), 8));
}

// Only text ended by "\r\n" is kept, so a trailing piece without an ending is dropped; writer
// output always ends with one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        out.push_back(text.substr(start, pos - start));
    return out;
}

TEST(Branches, NewBranchWritesItsDefaultsAndKeepsThem) {
    clsBranches b;
    b.setNumBranch(2);
    const std::string expected = Lines({
        "",
        "BRANCH G      US      DS     UHS     DHS     UQB     DQB   NLMIN   SLOPE  SLOPEC",
        "BR1            0       0       0       0       0       0       0 0.00000 0.00000",
        "BR2            0       0       0       0       0       0       0 0.00000 0.00000",
        "",
        "INTERPOL   QINIC   DTRIC    HDIC",
        "BR1           ON      ON      ON",
        "BR2           ON      ON      ON",
        "",
        "N STRUC     NSTR DYNELEV",
        "BR1            0        ",
        "BR2            0        ",
        "",
        "STR INT    STRIC   STRIC   STRIC   STRIC   STRIC   STRIC   STRIC   STRIC   STRIC",
        "BR 1    ",
        "BR 2    ",
        "",
        "STR TOP    KTSTR   KTSTR   KTSTR   KTSTR   KTSTR   KTSTR   KTSTR   KTSTR   KTSTR",
        "BR1     ",
        "BR2     ",
        "",
        "STR BOT    KBSTR   KBSTR   KBSTR   KBSTR   KBSTR   KBSTR   KBSTR   KBSTR   KBSTR",
        "BR1     ",
        "BR2     ",
        "",
        "STR SINK   SINKC   SINKC   SINKC   SINKC   SINKC   SINKC   SINKC   SINKC   SINKC",
        "BR1     ",
        "BR2     ",
        "",
        "STR ELEV    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR",
        "BR1     ",
        "BR2     ",
        "",
        "STR WIDT    WSTR    WSTR    WSTR    WSTR    WSTR    WSTR    WSTR    WSTR    WSTR",
        "BR1     ",
        "BR2     ",
        "",
        "DST TRIB    DTRC    DTRC    DTRC    DTRC    DTRC    DTRC    DTRC    DTRC    DTRC",
        "BR 1         OFF",
        "BR 2         OFF",
    });
    // A two-branch model with no values set must produce exactly this text, with blank list rows
    // for zero structures and ON or OFF defaults in the switch columns.
    EXPECT_EQ(WriteText(b), expected);

    // The writers stored their defaults; the blank DYNELEV has none and stays blank.
    const clsBranch& br = b.BRANCH(2);
    // The expectations below show that writing also changed the model: the defaults shown in the
    // text are now stored in the branch.
    EXPECT_EQ(br.QINIC, "ON");
    EXPECT_EQ(br.DTRIC, "ON");
    EXPECT_EQ(br.HDIC, "ON");
    EXPECT_EQ(br.DTRC, "OFF");
    EXPECT_EQ(br.DYNELEV(), "");
}

// UHS and DHS go back to the sign recorded when they were read or applied by the geometry form.
TEST(Branches, BoundaryConditionsKeepTheirRecordedSign) {
    // Each case reads a value, overwrites it as another editor would, and checks both the written
    // field and the value kept in memory afterwards.
    struct Case {
        const char* name;
        int32_t read;      // value in the file
        int32_t later;     // set afterwards by another editor
        bool formApplies;  // the branch-geometry form records the sign of `later`
        int32_t written;
    };
    const Case cases[] = {
        {"negative stays negative", -12, 15, false, -15},
        {"positive takes a new negative", 12, -15, false, -15},
        {"a value given since a 0 was read keeps its own sign", 0, -7, false, -7},
        {"form applies a new value", 0, 7, true, 7},
        {"zero from a negative", -3, 0, false, 0},
        {"unchanged", 5, 5, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsBranches b;
        b.setNumBranch(1);
        const std::string field =
            std::string(8 - std::to_string(c.read).size(), ' ') + std::to_string(c.read);
        const std::string text = "\nBRANCH G\nBR1            1       9" + field + field + "\n";
        CardReader r("f.npt", text);  // the reader keeps views into the text
        b.ReadGeometry(r);
        clsBranch& br = b.BRANCH(1);
        EXPECT_EQ(br.UHS, c.read);
        br.UHS = c.later;
        br.DHS = c.later;
        // Sign of later as -1, 0 or +1; for 7 this gives 1, the sign that the form records.
        if (c.formApplies) br.signUHS = br.signDHS = (c.later > 0) - (c.later < 0);
        CardWriter w;
        b.WriteGeometry(w);
        const std::vector<std::string> lines = SplitLines(w.Result());
        ASSERT_EQ(lines.size(), 3u);
        // The writer output holds a blank line, the header and the BR1 row, so lines[2] is the row
        // and fields 3 and 4 are UHS and DHS.
        EXPECT_EQ(std::stoi(Field(lines[2], 3)), c.written);
        EXPECT_EQ(std::stoi(Field(lines[2], 4)), c.written);
        // The written value is also stored back, so the model and the file agree after a save.
        EXPECT_EQ(br.UHS, c.written);
        EXPECT_EQ(br.DHS, c.written);
    }

    // A new branch has recorded no sign: its boundary conditions are written as they are.
    clsBranches fresh;
    fresh.setNumBranch(1);
    fresh.BRANCH(1).UHS = 9;
    fresh.BRANCH(1).DHS = -4;
    CardWriter w;
    fresh.WriteGeometry(w);
    EXPECT_EQ(Field(SplitLines(w.Result())[2], 3), "       9");
    EXPECT_EQ(Field(SplitLines(w.Result())[2], 4), "      -4");
}

// The seed is the branch number, so each branch gets different values and a mix-up between
// branches would fail the comparison; odd seeds give DYNELEV "ON".
void FillStructures(clsBranch& br, int32_t n, int32_t seed) {
    br.setNSTR(n);
    br.setDYNELEV(seed % 2 ? "ON" : "OFF");
    for (int32_t s = 1; s <= n; ++s) {
        br.setSTRIC(s, s % 3 ? "ON" : "");
        br.setESTRT(s, s + seed);
        br.setESTRB(s, 10 * s + seed);
        br.setSINKC(s, s % 2 ? "LINE" : "POINT");
        br.setESTR(s, 100.5f + static_cast<float>(s) + static_cast<float>(seed));
        // Quarter steps are exact in binary, so these widths survive the text round trip
        // unchanged.
        br.setWSTR(s, 0.25f * static_cast<float>(s));
    }
}

// Every structure list at counts 0, 1, 9, 10 and 18, and branches of different counts side by side.
TEST(Branches, WriteReadWriteIsByteIdenticalAtEveryCount) {
    // Counts of 9 and 10 lie on either side of one full row of nine fields, and 18 fills two rows
    // exactly.
    const std::vector<std::vector<int32_t>> layouts = {
        {0}, {1}, {9}, {10}, {18}, {3, 0, 3}, {18, 0, 10, 1, 9}};
    for (const auto& counts : layouts) {
        const auto size = static_cast<int32_t>(counts.size());
        SCOPED_TRACE("branches " + std::to_string(size) + ", first count " + std::to_string(counts[0]));
        clsBranches b;
        b.setNumBranch(size);
        int32_t lines = 0;
        for (int32_t i = 1; i <= size; ++i) {
            clsBranch& br = b.BRANCH(i);
            FillStructures(br, counts[static_cast<size_t>(i - 1)], i);
            br.US = i * 10;
            br.DS = i * 10 + 9;
            br.UHS = -i;
            // Setting a negative sign together with a negative UHS keeps the written value
            // unchanged, so the first and second writes can match.
            br.signUHS = -1;
            br.Slope = 0.001f;
            // Rows per branch on a structure card: nine fields per row and at least one row, so a
            // count of 0 gives 1, 9 gives 1, 10 gives 2 and 18 gives 2.
            lines += std::max(1, (counts[static_cast<size_t>(i - 1)] + 8) / 9);
        }
        const std::string text = WriteText(b);

        clsBranches back;
        back.setNumBranch(size);
        CardReader r("f.npt", text);
        ReadAll(back, r);
        // Nothing may be left unread, which shows each reader consumed exactly the lines its
        // writer produced.
        EXPECT_EQ(r.RemainingLines(), 0u);
        EXPECT_EQ(back.MaxNSTR(), b.MaxNSTR());
        EXPECT_EQ(WriteText(back), text);

        // Each structure card holds exactly the lines of the branches' own counts.
        const std::vector<std::string> all = SplitLines(text);
        const auto top = std::find_if(all.begin(), all.end(),
                                      [](const std::string& l) { return l.starts_with("STR TOP"); });
        const auto bot = std::find_if(all.begin(), all.end(),
                                      [](const std::string& l) { return l.starts_with("STR BOT"); });
        // Between the "STR TOP" header and the "STR BOT" header lie the branch rows plus the blank
        // line that opens the next card, hence the subtraction of 2.
        EXPECT_EQ(bot - top - 2, lines);
        for (int32_t i = 1; i <= size; ++i) {
            const int32_t n = counts[static_cast<size_t>(i - 1)];
            EXPECT_EQ(back.BRANCH(i).NSTR(), n);
            if (n > 0) {
                // The last element of each list is checked, so a row cut short would lose the
                // value 10 * n + i.
                EXPECT_EQ(back.BRANCH(i).ESTRB(n), 10 * n + i);
            } else {
                // A branch without structures reads back one empty element in each list.
                EXPECT_EQ(back.BRANCH(i).STRIC(1), "");
                EXPECT_EQ(back.BRANCH(i).ESTR(1), 0.0f);
                // With a count of 0, only element 1 can be reached; element 2 throws.
                EXPECT_THROW(back.BRANCH(i).ESTR(2), std::out_of_range);
            }
        }
    }
}

TEST(Branches, TenStructuresTakeALabelLineAndAContinuationLine) {
    clsBranches b;
    b.setNumBranch(1);
    b.BRANCH(1).setNSTR(10);
    for (int32_t s = 1; s <= 10; ++s) b.BRANCH(1).setESTR(s, static_cast<float>(s));
    CardWriter w;
    b.WriteESTR(w);
    // Ten values need a second row: the tenth value goes on a continuation line whose 8-column
    // label is blank.
    EXPECT_EQ(w.Result(),
              Lines({"", "STR ELEV    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR    ESTR",
                     "BR1      1.00000 2.00000 3.00000 4.00000 5.00000 6.00000 7.00000 8.00000 9.00000",
                     "         10.0000"}));
    // A line appended after the card checks that the reader stops right after the continuation
    // line.
    const std::string text = w.Result() + "next\n";
    CardReader r("f.npt", text);
    clsBranches back;
    back.setNumBranch(1);
    back.BRANCH(1).setNSTR(10);
    back.ReadESTR(r);
    EXPECT_EQ(back.BRANCH(1).ESTR(10), 10.0f);
    EXPECT_EQ(r.NextLine(), "next");
}

TEST(Branches, HowTextFieldsAreRead) {
    clsBranches b;
    b.setNumBranch(2);
    // This text uses bare "\n" endings, and rows may stop short of their fields; missing fields
    // read as empty.
    CardReader r("f.npt",
                 "\nINTERPOL\n"
                 "BR1           on  On          \n"
                 "BR2\n"
                 "\nN STRUC\n"
                 "BR1          2.5        \n"
                 "BR2          3.5    dyn \n"
                 "\nSTR INT\n"
                 "BR 1          on    Off \n"
                 "BR 2           a       b       c       d\n"
                 "\nDST TRIB\n"
                 "BR 1          on  IGNORED\n"
                 "BR 2\n");
    b.ReadInterpolation(r);
    b.ReadNSTR(r);
    b.ReadSTRIC(r);
    b.ReadDTRC(r);
    const clsBranch& b1 = b.BRANCH(1);
    const clsBranch& b2 = b.BRANCH(2);
    // "INTERPOL" and "N STRUC" remove only leading blanks and keep the case.
    EXPECT_EQ(b1.QINIC, "on");
    EXPECT_EQ(b1.DTRIC, "On    ");
    EXPECT_EQ(b1.HDIC, "");
    EXPECT_EQ(b2.QINIC, "");
    // Whole numbers round halves to even; a blank DYNELEV reads as "OFF".
    EXPECT_EQ(b1.NSTR(), 2);
    // BR2's count of 4 is why four STRIC fields are read from its row and "d" can be found at
    // element 4.
    EXPECT_EQ(b2.NSTR(), 4);
    EXPECT_EQ(b1.DYNELEV(), "OFF");
    EXPECT_EQ(b2.DYNELEV(), "dyn ");
    // Structure switches are trimmed and upper-cased.
    EXPECT_EQ(b1.STRIC(1), "ON");
    EXPECT_EQ(b1.STRIC(2), "OFF");
    EXPECT_EQ(b2.STRIC(4), "D");
    // "DST TRIB" reads its one field, trimmed with its case kept.
    EXPECT_EQ(b1.DTRC, "on");
    EXPECT_EQ(b2.DTRC, "");
    EXPECT_EQ(r.RemainingLines(), 0u);
}

TEST(Branches, NumBranchKeepsRenumbersAndRefusesNone) {
    clsBranches b;
    b.setNumBranch(3);
    for (int32_t i = 1; i <= 3; ++i) b.BRANCH(i).US = 100 + i;
    clsBranch* second = &b.BRANCH(2);
    b.setNumBranch(5);
    EXPECT_EQ(&b.BRANCH(2), second);  // a branch held by a form survives the resize
    EXPECT_EQ(b.BRANCH(3).US, 103);
    EXPECT_EQ(b.BRANCH(5).US, 0);
    EXPECT_EQ(b.BRANCH(5).BranchNo, 5);
    // Shrinking to 2 and growing back to 4 loses branch 3's data: it returns as a new branch with
    // US 0.
    b.setNumBranch(2);
    b.setNumBranch(4);
    EXPECT_EQ(b.BRANCH(2).US, 102);
    EXPECT_EQ(b.BRANCH(3).US, 0);
    EXPECT_EQ(b.BRANCH(4).BranchNo, 4);
    EXPECT_THROW(b.BRANCH(0), std::out_of_range);
    EXPECT_THROW(b.BRANCH(5), std::out_of_range);
    EXPECT_THROW(b.setNumBranch(0), std::invalid_argument);
    EXPECT_EQ(b.NumBranch(), 4);

    // Moving the collection keeps the branches' contents reachable through the new object.
    clsBranches moved = std::move(b);
    EXPECT_EQ(moved.BRANCH(2).US, 102);
}

TEST(Branches, MaxNSTR) {
    const std::vector<std::pair<std::vector<int32_t>, int32_t>> cases = {
        {{0, 3, 12}, 12}, {{0, 0, 0}, 0}, {{5}, 5}, {{9, 1}, 9}};
    for (const auto& [counts, most] : cases) {
        clsBranches b;
        b.setNumBranch(static_cast<int32_t>(counts.size()));
        for (size_t i = 0; i < counts.size(); ++i) b.BRANCH(static_cast<int32_t>(i + 1)).setNSTR(counts[i]);
        EXPECT_EQ(b.MaxNSTR(), most);
    }
}

TEST(Branches, StructureListsFollowNSTR) {
    clsBranch br;
    EXPECT_THROW(br.STRIC(1), std::out_of_range);  // no lists before a count or a card
    EXPECT_THROW(br.setNSTR(-1), std::invalid_argument);
    br.setNSTR(3);
    br.setSTRIC(1, "ON");
    br.setESTR(3, 12.5f);
    br.setNSTR(0);  // element 1 stays as storage, with its value
    EXPECT_EQ(br.NSTR(), 0);
    EXPECT_EQ(br.STRIC(1), "ON");
    EXPECT_THROW(br.ESTR(2), std::out_of_range);
    br.setNSTR(3);
    // Shrinking to 0 and growing again drops the earlier 12.5 at element 3: elements beyond 1
    // start over at 0.
    EXPECT_EQ(br.ESTR(3), 0.0f);
    br.setSTRIC(2, "ON");
    EXPECT_THROW(br.setWSTR(4, 1.0f), std::out_of_range);

    // The structure form passes the number as text.
    struct Index {
        const char* text;
        int32_t number;
    };
    // Text indices are trimmed and rounded half to even, so "2.5" and "1.5" both give 2, and
    // exponent form is accepted.
    for (const Index& c : {Index{"2", 2}, Index{" 2 ", 2}, Index{"2.5", 2}, Index{"1.5", 2}, Index{"3E0", 3}})
        EXPECT_EQ(clsBranch::TextIndex(c.text), c.number) << c.text;
    EXPECT_EQ(br.STRIC("2"), "ON");
    br.setSTRIC("1.0", "OFF");
    EXPECT_EQ(br.STRIC(1), "OFF");
    // Text that is empty or not a number is refused as invalid, while a number outside the lists,
    // even one as large as "1E12", is refused as out of range.
    for (const char* bad : {"", "two", "2x", "nan"})
        EXPECT_THROW(br.STRIC(bad), std::invalid_argument) << bad;
    EXPECT_THROW(br.STRIC("4"), std::out_of_range);
    EXPECT_THROW(br.STRIC("1E12"), std::out_of_range);
}

TEST(Branches, BadInputFailsNamingFileLineAndCard) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"negative count", "\nN STRUC\nBR1           -3\nBR2\n",
         "f.npt, line 3, card \"N STRUC\": the count NSTR is negative (-3)"},
        {"count beyond the file", "\nN STRUC\nBR1          100\nBR2\n",
         "f.npt, line 3, card \"N STRUC\": the count NSTR is 100, more than the rest of the file can hold"},
        {"card cut short", "\nN STRUC\nBR1            0\n",
         "f.npt, line 4, card \"N STRUC\": the file ends here, inside the card"},
        {"count outside a whole number", "\nN STRUC\nBR1         1E10\nBR2\n",
         "f.npt, line 3, card \"N STRUC\": field NSTR (1E10) is outside the range of a whole number"},
    };
    for (const Case& c : cases) {
        clsBranches b;
        b.setNumBranch(2);
        CardReader r("f.npt", c.text);
        try {
            b.ReadNSTR(r);
            ADD_FAILURE() << c.name;
        } catch (const ControlFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // A failed read leaves branch 1's count at 0, so no list was resized from the bad value.
        EXPECT_EQ(b.BRANCH(1).NSTR(), 0) << c.name;  // nothing sized by a bad count
    }

    // A structure card cut off in its continuation line.
    clsBranches b;
    b.setNumBranch(1);
    CardReader r("f.npt", "\nN STRUC\nBR1           10\n\nSTR INT\nBR 1          ON      ON\n");
    b.ReadNSTR(r);
    try {
        b.ReadSTRIC(r);
        ADD_FAILURE();
    } catch (const ControlFileError& e) {
        EXPECT_STREQ(e.what(), "f.npt, line 7, card \"STR INT\": the file ends here, inside the card");
    }
}

TEST(Branches, ValuesThatDoNotFitFailTheSaveNamingCardRowAndField) {
    struct Case {
        const char* name;
        // spoil damages branch 2 only, so each message must name row BR2 or "BR 2", as that card
        // labels it; write is the one card writer under test.
        void (*spoil)(clsBranch&);
        void (clsBranches::*write)(CardWriter&);
        const char* message;
    };
    const Case cases[] = {
        {"long switch", [](clsBranch& b) { b.setDYNELEV("DYNAMICAL"); }, &clsBranches::WriteNSTR,
         "Card \"N STRUC\", row \"BR2\", field DYNELEV: the text \"DYNAMICAL\" is longer than the 8 columns "
         "of its "
         "field"},
        {"eight digits", [](clsBranch& b) { b.US = 12345678; }, &clsBranches::WriteGeometry,
         "Card \"BRANCH G\", row \"BR2\", field US: the whole number 12345678 does not fit 8 columns"},
        {"list element", [](clsBranch& b) { b.setNSTR(3), b.setESTRT(2, -1234567); },
         &clsBranches::WriteESTRT,
         "Card \"STR TOP\", row \"BR2\", field KTSTR(2): the whole number -1234567 does not fit 8 columns"},
        {"list switch", [](clsBranch& b) { b.setNSTR(1), b.setSTRIC(1, "WITHDRAWN"); },
         &clsBranches::WriteSTRIC,
         "Card \"STR INT\", row \"BR 2\", field STRIC(1): the text \"WITHDRAWN\" is longer than the 8 "
         "columns of its "
         "field"},
    };
    for (const Case& c : cases) {
        clsBranches b;
        b.setNumBranch(2);
        c.spoil(b.BRANCH(2));
        CardWriter w;
        try {
            (b.*c.write)(w);
            ADD_FAILURE() << c.name;
        } catch (const ControlFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

}  // namespace
