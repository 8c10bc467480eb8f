#include "SeriesFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CommaLocale.h"
#include "LinkageWriter.h"

namespace {

TEST(SeriesFiles, ColumnLayout) {
    struct Case {
        const char* name;
        const char* text;
        int column;
        std::vector<double> x, y;
        const char* warning = "";
    };
    const char* header = "Headwater elevations\nsynthetic\n   JDAY    ELWS\n";
    const Case cases[] = {
        {"five points, no line end at the end",
         "1 10\n2 20\n3 30\n4 40\n5 50",
         2,
         {1, 2, 3, 4, 5},
         {10, 20, 30, 40, 50}},
        {"a blank start ends the points",
         "1 10\n2 20\n3 30\n         4 40\n5 50\n",
         2,
         {1, 2, 3},
         {10, 20, 30},
         "line 7 begins with 8 blanks, which ends the data: 2 data lines from line 7 on are not read."},
        {"an empty line ends the points",
         "1 10\n\n3 30\n",
         2,
         {1},
         {10},
         "line 5 begins with 8 blanks, which ends the data: 1 data line from line 5 on is not read."},
        {"a line without the column ends the points",
         "1,10,100\n2,20\n3,30,300\n",
         3,
         {1},
         {100},
         "line 5 has no field 3, which ends the data: 2 data lines from line 5 on are not read."},
        {"numbers with a unit", "1.5d 12.5m\n", 2, {1.5}, {12.5}},
        // A unit in a field of its own is a field the layout does not read: it reads, and is told.
        {"a unit in a field of its own",
         "1.5d 12.5 m\n",
         2,
         {1.5},
         {12.5},
         "line 4: 3 fields, more than the 2 the layout reads (field 3 holds \"m\"): only the fields the "
         "layout names are read; a value written with a decimal comma is two fields."},
        {"comma-separated with a comment", "100.5, 371.25 ! gauge\n", 2, {100.5}, {371.25}},
    };
    CommaLocale comma;
    for (const Case& c : cases) {
        const Loaded<SeriesData> read =
            SeriesFiles::ReadColumnSeriesText(std::string(header) + c.text, c.column);
        EXPECT_EQ(read.value.x, c.x) << c.name;
        EXPECT_EQ(read.value.y, c.y) << c.name;
        EXPECT_TRUE(read.outcome.IsOk()) << c.name;
        EXPECT_EQ(read.outcome.Message(), c.warning) << c.name;
    }
    // A number beyond the range of a double refuses the file and says where.
    const Loaded<SeriesData> huge =
        SeriesFiles::ReadColumnSeriesText(std::string(header) + "1 10\n2 1e999\n3 30\n", 2);
    EXPECT_EQ(huge.value.y, std::vector<double>{10});
    EXPECT_EQ(huge.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(huge.outcome.Message(), "line 5, field 2: \"1e999\" is beyond the range of a number.");
}

TEST(SeriesFiles, DatedLayout) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> x, y;
        bool told;  // the reader warns of a line it left out (the texts are tested with the headwater loader)
    };
    // x is the model's day of 2005: 1 January 00:00 is day 1.
    const Case cases[] = {
        {"date, time and value", "2005-06-01 12:00 101.5\n", {152.5}, {101.5}, false},
        {"comments anywhere",
         "* gauge 7\n2005-01-02,06:00,3.25\n* moved\n1/3/2005 18:00 4\n",
         {2.25, 3.75},
         {3.25, 4},
         false},
        {"a date alone", "2005-01-11 7\n", {11}, {7}, false},
        {"a line that is no date is passed over", "header line here\n2005-01-02 00:00 1\n", {2}, {1}, true},
        {"a value that is not a number ends the reading",
         "2005-01-02 00:00 1\n2005-01-03 00:00 high\n2005-01-04 00:00 3\n",
         {2},
         {1},
         true},
    };
    CommaLocale comma;
    for (const Case& c : cases) {
        const Loaded<SeriesData> read = SeriesFiles::ReadDatedSeriesText("gauge.txt", c.text, 1, 2005);
        const SeriesData& data = read.value;
        ASSERT_EQ(data.Count(), c.x.size()) << c.name;
        for (size_t n = 0; n < c.x.size(); ++n) {
            EXPECT_DOUBLE_EQ(data.x[n], c.x[n]) << c.name;
            EXPECT_DOUBLE_EQ(data.y[n], c.y[n]) << c.name;
        }
        EXPECT_TRUE(read.outcome.IsOk()) << c.name;
        EXPECT_EQ(read.outcome.HasWarning(), c.told) << c.name;
    }
}

// A caller's limits refuse a point naming the line and the field the number stood in, with the caller's
// words; a dated file's x is a date read already, which no limit touches.
TEST(SeriesFiles, NumbersBeyondTheCallersLimitsAreRefused) {
    SeriesFiles::SeriesLimits limits;
    limits.x = 10;
    limits.xBeyond = "past day 10";
    limits.y = 100;
    limits.yBeyond = "over 100";
    const std::string header = "h\nh\nh\n";
    const struct {
        const char* text;
        const char* reason;  // empty: read
    } column[] = {
        {"-10 0 -100\n10 0 100\n", ""},
        {"1 0 2\n2 0 100.5\n", "line 5, field 3: \"100.5\" is over 100."},
        {"-10.5 200 3\n", "line 4, field 1: \"-10.5\" is past day 10."},
    };
    for (const auto& c : column) {
        const Loaded<SeriesData> read = SeriesFiles::ReadColumnSeriesText(header + c.text, 3, limits);
        EXPECT_EQ(read.outcome.kind(), *c.reason ? Outcome::Kind::Refused : Outcome::Kind::Ok) << c.text;
        EXPECT_EQ(read.outcome.Message(), c.reason) << c.text;
    }
    const Loaded<SeriesData> far =
        SeriesFiles::ReadDatedSeriesText("g.txt", "2005-12-31 00:00 0 99\n", 2, 2005, limits);
    ASSERT_TRUE(far.outcome.IsOk()) << far.outcome.Message();
    EXPECT_EQ(far.value.x, std::vector<double>{365});
    EXPECT_EQ(far.value.y, std::vector<double>{99});
    const Loaded<SeriesData> over = SeriesFiles::ReadDatedSeriesText(
        "g.txt", "2005-01-02 0 1\n2005-01-03 00:00 0 -101\n", 2, 2005, limits);
    EXPECT_EQ(over.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(over.outcome.Message(), "line 2, field 4: \"-101\" is over 100.");
}

TEST(SeriesFiles, MissingFilesGiveNoPoints) {
    EXPECT_EQ(SeriesFiles::ReadColumnSeries("/nonexistent/hw.elo", 2).value.Count(), 0u);
    const Loaded<SeriesData> dated = SeriesFiles::ReadDatedSeries("/nonexistent/hw.txt", 1, 2005);
    EXPECT_EQ(dated.value.Count(), 0u);
    EXPECT_TRUE(dated.outcome.IsOk() && !dated.outcome.HasWarning());

    ScratchFolder folder;
    const std::string path = folder.File("hw.txt");
    LinkageWriter::WriteBytes(path, {'2', '0', '0', '5', '-', '0', '1', '-', '0', '2', ' ', '5', '\r', '\n'});
    const SeriesData read = SeriesFiles::ReadDatedSeries(path, 1, 2005).value;
    ASSERT_EQ(read.Count(), 1u);
    EXPECT_EQ(read.y[0], 5.0);
}

// A reader's notes: the notes of lines a comma may have cut first, whatever their order among the
// others, at most eight in all, each shown as it was added, then how many more there were; appended
// notes keep their kind, and AppendFirst takes the cut lines' notes alone with their count.
TEST(SeriesFiles, NotesShowCutLinesFirstAndAFew) {
    using SeriesFiles::ReadNotes;
    const struct {
        const char* name;
        const char* kinds;  // a note a letter, in the order added: c a cut line, o another
        const char* text;
    } cases[] = {
        {"none", "", ""},
        {"others alone", "ooo", "o1\no2\no3"},
        {"cut lines first", "oocoo", "c3\no1\no2\no4\no5"},
        {"nine, mixed", "ococococo", "c2\nc4\nc6\nc8\no1\no3\no5\no7\n... and 1 more."},
        {"more cut lines than shown", "cccccccccco", "c1\nc2\nc3\nc4\nc5\nc6\nc7\nc8\n... and 3 more."},
        {"eight, the last a cut line", "oooooooc", "c8\no1\no2\no3\no4\no5\no6\no7"},
    };
    for (const auto& c : cases) {
        ReadNotes notes;
        const std::string kinds = c.kinds;
        for (size_t k = 0; k < kinds.size(); ++k)
            notes.Add(kinds[k] + std::to_string(k + 1), kinds[k] == 'c');
        EXPECT_EQ(notes.Text(), c.text) << c.name;
        EXPECT_EQ(notes.Count(), kinds.size()) << c.name;
        // Appended to notes of their own, each kind goes after its own kind.
        ReadNotes before;
        before.Add("o0");
        before.Add("c0", true);
        before.Append(notes);
        EXPECT_EQ(before.Count(), kinds.size() + 2) << c.name;
        EXPECT_EQ(before.Text().substr(0, 3), "c0\n") << c.name;
        ReadNotes cut;
        cut.AppendFirst(notes);
        EXPECT_EQ(cut.Count(), static_cast<size_t>(std::count(kinds.begin(), kinds.end(), 'c'))) << c.name;
        if (!cut.Empty()) {
            EXPECT_EQ(cut.Text().substr(0, 1), "c") << c.name;
        }
        EXPECT_EQ(cut.Text().find("\no"), std::string::npos) << c.name;
    }
    // Built notes only while they would be shown.
    ReadNotes full;
    for (int k = 0; k < 8; ++k) full.Add("o");
    EXPECT_FALSE(full.Shows(false));
    EXPECT_TRUE(full.Shows(true));
}

}  // namespace
