// The global forms: dimensions, time control, calculation controls and wind sheltering.
#include <gtest/gtest.h>

#include "FormOnGrid.h"
#include "clsControlFile.h"
#include "frmGP_Control.h"
#include "frmGP_Time.h"
#include "frmGlobalParam.h"
#include "frmWB_WindSheltering.h"

namespace {

using Cells = std::vector<std::string>;

// A new document with only SELECTC set, so row 8 shows the document's ON. Rows 6 and 7 show the
// values OK would write, not the document's 0 and empty text. Row 5 is a blank spacer row with no
// label and no value.
TEST(DimensionsForm, LaysOutThirteenRowsWithAnEmptySixth) {
    clsControlFile cf;
    cf.GlobalParam.SELECTC = "ON";
    FormOnGrid f(std::make_unique<frmGlobalParam>(), cf);
    EXPECT_EQ(f.grid.rows, 13);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.grid.fixedCols, 2);
    EXPECT_EQ(f.grid.fixedRows, 0);
    // Passes only when Differing returns an empty list, so a failure shows the listed cells whose
    // text is not the expected one.
    EXPECT_EQ(f.Differing({{0, 0, "Number of Waterbodies"},
                           {0, 2, std::to_string(cf.GlobalParam.NWB())},
                           {3, 1, "[IMX]"},
                           {3, 2, std::to_string(cf.GlobalParam.IMX1())},
                           {5, 0, ""},
                           {5, 2, ""},
                           {6, 0, "Number of Processors to Use"},
                           {6, 2, "1"},    // 0 processors, written as 1
                           {7, 2, "OFF"},  // an empty switch, written as OFF
                           {8, 2, "ON"},
                           {12, 1, "[INITUWL]"}}),
              Cells{});
    // The spacer row takes no input; row 4 (the output dates count) takes whole numbers, and row 7
    // takes a switch.
    EXPECT_EQ(f.Type(5, 2), EditType::ReadOnly);
    EXPECT_EQ(f.Type(4, 2), EditType::Integer);
    EXPECT_EQ(f.Type(7, 2), EditType::OnOff);
}

// Counts are read by their leading number and rounded halves to even; a count the document or its
// card field cannot hold, and a text that holds no number, are refused naming the count, and nothing
// is stored.
TEST(DimensionsForm, CountsReadByTheirLeadingNumberWithinTheirLimits) {
    // One edit of a dimension cell in column 2 of a fresh form, and what OK must make of it.
    struct Case {
        int row;
        const char* text;
        // Checked against KMX for row 2, NDAY for row 4 and NPROC otherwise.
        int32_t stored;       // when not refused
        // Compared as a prefix, so a case may give only the opening words and the count's name.
        const char* refusal;  // the start of the message, or nullptr
    };
    // Worked readings: "12-" keeps its leading 12, "3.5" rounds to 4 while "2.5" rounds to the
    // even 2, and " 1 5" reads as 15. An empty KMX is stored as 0, while an empty NWB is refused
    // because its range starts at 1. The range limits differ by count: NWB from 1 to 32767, KMX at
    // least 0, NPROC up to 9999999 for its 8-column field.
    const Case cases[] = {
        {2, "12-", 12, nullptr},
        {2, "", 0, nullptr},
        {2, "3.5", 4, nullptr},
        {2, "2.5", 2, nullptr},
        {4, " 1 5", 15, nullptr},
        {6, "-", 0, "Number of Processors to Use [NPROC]: \"-\" is not a number."},
        {6, "123456789", 0,
         "Number of Processors to Use [NPROC]: \"123456789\" is out of range; the value must be from 0 to "
         "9999999, "
         "as its field in the control file has 8 columns."},
        {2, "abc", 0, "Number of Layers [KMX]: \"abc\" is not a number."},
        {0, "0", 0, "Number of Waterbodies [NWB]: \"0\" is out of range; the value must be from 1 to 32767."},
        {0, "", 0, "Number of Waterbodies [NWB]"},
        {1, "-2", 0, "Number of Branches [NBR]: \"-2\" is out of range"},
        {1, "40000", 0, "Number of Branches [NBR]: \"40000\" is out of range"},
        {3, "32768", 0, "Number of Segments [IMX]"},
        {2, "-1", 0, "Number of Layers [KMX]: \"-1\" is out of range; the value must be at least 0."},
        {4, "99999999999", 0, "Number of Output Dates [NDAY]: \"99999999999\" is out of range"},
    };
    // Each case gets a new document and form, so neither a stored value nor the dirty mark carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " \"" + c.text + "\"");
        clsControlFile cf;
        FormOnGrid f(std::make_unique<frmGlobalParam>(), cf);
        // SELECTC is empty in a new document, so finding it still empty after a refusal shows OK
        // stored none of the form's cells, not only the bad one.
        f.Cell(8, 2) = "ON";  // a good edit, stored only when nothing is refused
        f.Cell(c.row, 2) = c.text;
        const std::optional<BadCell> bad = f.engine.setValue(f.grid);
        if (c.refusal != nullptr) {
            ASSERT_TRUE(bad);
            // rfind from position 0 only matches at the start, so this holds only when the message
            // begins with the refusal text.
            EXPECT_EQ(bad->message.rfind(c.refusal, 0), 0u) << bad->message;
            EXPECT_EQ(cf.GlobalParam.SELECTC, "");
            EXPECT_FALSE(cf.bDirty());
            continue;
        }
        // The message is streamed only when the assertion fails, which is exactly when bad holds a
        // value.
        ASSERT_FALSE(bad) << bad->message;
        // The accepted cases all sit on rows 2 and 4; the NPROC branch covers any other row.
        const int32_t stored = c.row == 2   ? cf.GlobalParam.KMX()
                               : c.row == 4 ? cf.GlobalParam.NDAY()
                                            : cf.GlobalParam.NPROC();
        EXPECT_EQ(stored, c.stored);
        // The good edit reaches the document along with the accepted count.
        EXPECT_EQ(cf.GlobalParam.SELECTC, "ON");
    }
}

// OK resizes the collections to the typed counts: water bodies grow from 2 to 3 and branches
// shrink from 4 to 2. The file-name tables follow the new sizes.
TEST(DimensionsForm, OkSizesWaterBodiesBranchesAndFileNames) {
    clsControlFile cf;
    cf.GlobalParam.setNWB(2);
    cf.WaterBodies.setNumWaterBody(2);
    cf.GlobalParam.setNBR(4);
    cf.Branches.setNumBranch(4);
    cf.Branches.BRANCH(2).US = 12;
    cf.Branches.BRANCH(3).US = 30;
    cf.Tributaries.setNTR(2);
    cf.GlobalParam.setNTR(3);  // the collection's count is the one that counts
    FormOnGrid f(std::make_unique<frmGlobalParam>(), cf);
    f.Cell(0, 2) = "3";
    f.Cell(1, 2) = "2";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // The added water body is numbered by its position.
    EXPECT_EQ(cf.WaterBodies.NumWaterBody(), 3);
    EXPECT_EQ(cf.WaterBodies.WaterBody(3).WaterBodyNo, 3);
    EXPECT_EQ(cf.Branches.NumBranch(), 2);
    // A branch that survives the shrink keeps its data; branch 3's US of 30 goes with it.
    EXPECT_EQ(cf.Branches.BRANCH(2).US, 12);
    // The file-name tables take NTR from the tributaries collection (2), not from GlobalParam's 3.
    EXPECT_EQ(cf.FileNames.NWB, 3);
    EXPECT_EQ(cf.FileNames.NBR, 2);
    EXPECT_EQ(cf.FileNames.NTR, 2);
    // The shown defaults (1 processor and OFF switches, what the file gets) are stored with OK.
    EXPECT_EQ(f.engine.StoredFields(),
              (std::vector<std::string>{"NWB", "NBR", "NPROC", "CLOSEC", "SELECTC", "HABTATC", "ENVIRPC",
                                        "AERATEC", "INITUWL"}));
    EXPECT_EQ(cf.GlobalParam.NPROC(), 1);
    EXPECT_EQ(cf.GlobalParam.HABTATC, "OFF");

    // Raising the branches again gives new, empty ones.
    FormOnGrid again(std::make_unique<frmGlobalParam>(), cf);
    // Growing back to 4 branches creates them anew, so branch 3 does not get its old US of 30.
    again.Cell(1, 2) = "4";
    ASSERT_FALSE(again.engine.setValue(again.grid));
    EXPECT_EQ(cf.Branches.BRANCH(3).US, 0);
    EXPECT_EQ(cf.Branches.BRANCH(4).BranchNo, 4);
}

// Six boxes above a grid. Box 3 holds the interval count; two intervals give 8 rows, against 6
// with none.
TEST(TimeForm, BoxesAndGridFollowTheDocument) {
    clsControlFile cf;  // a new document: 10, 200, 2000, two intervals, 5, "ON"
    cf.WaterBodies.setNumWaterBody(1);
    cf.WaterBodies.WaterBody(1).CELC = "OFF";
    FormOnGrid f(std::make_unique<frmGP_Time>(), cf);
    std::vector<std::string> boxes;
    for (size_t i = 0; i < f.engine.Boxes().size(); ++i) boxes.push_back(f.engine.BoxText(i));
    EXPECT_EQ(boxes, (Cells{"10", "200", "2000", "2", "5", "ON"}));
    EXPECT_EQ(f.grid.rows, 8);
    // Water body n heads column n + 1, so one body leaves the grid at its minimum width.
    EXPECT_EQ(f.grid.cols, 6) << "at least six columns";
    EXPECT_EQ(f.Differing({{0, 0, "DLT Control"},
                           {0, 2, "WB # 1"},
                           {0, 3, ""},
                           {1, 1, "[VISC]"},
                           {1, 2, "ON"},
                           {2, 2, "OFF"},
                           {4, 0, "NDT # "},
                           {4, 3, "DLTF"},
                           {6, 0, "# 2"},
                           {6, 3, "0"},
                           {7, 0, ""}}),
              Cells{});
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).VISC, "") << "the default is shown, not written";
    EXPECT_EQ(f.Type(6, 1), EditType::Real);

    // Five water bodies: the last heading in column 6 of 8.
    clsControlFile five;
    five.WaterBodies.setNumWaterBody(5);
    FormOnGrid g(std::make_unique<frmGP_Time>(), five);
    // Five bodies put the last heading in column 6 and widen the grid past the six-column minimum.
    EXPECT_EQ(g.grid.cols, 8);
    EXPECT_EQ(g.Cell(0, 6), "WB # 5");
}

// The form edits a working copy: ApplyCounts lays the grid out anew from the boxes but leaves NDT
// in the document at 2. Only OK stores the count and the other values.
TEST(TimeForm, OkHandsTheWorkingCopyBack) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(1);
    FormOnGrid f(std::make_unique<frmGP_Time>(), cf);
    f.engine.SetBoxText(0, "32abc");   // leading number
    f.engine.SetBoxText(5, "  on  ");  // trimmed, case kept
    f.engine.SetBoxText(3, "");        // no intervals
    // An empty interval count is read as 0 and shown as "0", dropping the two interval rows.
    ASSERT_FALSE(f.engine.ApplyCounts(f.grid));
    EXPECT_EQ(f.engine.BoxText(3), "0");
    EXPECT_EQ(f.grid.rows, 6);
    EXPECT_EQ(f.engine.BoxText(0), "32abc") << "kept across the new layout";
    EXPECT_EQ(cf.TimeParam.NDT(), 2);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // "32abc" stores its leading 32, while the switch text keeps its lower case and loses only its
    // blanks.
    EXPECT_EQ(cf.TimeParam.TMSTRT, 32.0f);
    EXPECT_EQ(cf.TimeParam.DLTINTR, "on");
    EXPECT_EQ(cf.TimeParam.NDT(), 0);
    // With no intervals the table still holds one entry.
    EXPECT_EQ(cf.TimeParam.TableLength(), 1);
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).VISC, "ON") << "the default shown is stored by OK";

    // A box whose text holds no number at all is refused by name, and the document keeps its value.
    FormOnGrid h(std::make_unique<frmGP_Time>(), cf);
    // Box 4 is DLTMIN; the document's 5 from a new document must survive the refusal.
    h.engine.SetBoxText(4, "abc");
    std::optional<BadCell> noNumber = h.engine.setValue(h.grid);
    ASSERT_TRUE(noNumber);
    EXPECT_EQ(noNumber->box, 4);
    EXPECT_EQ(noNumber->message, "Minimum Timestep [DLTMIN]: \"abc\" is not a number.");
    EXPECT_EQ(cf.TimeParam.DLTMIN, 5.0f);
    // A trailing unit is ignored once a leading number is found.
    h.engine.SetBoxText(4, "0.5s");
    ASSERT_FALSE(h.engine.setValue(h.grid));
    EXPECT_EQ(cf.TimeParam.DLTMIN, 0.5f);

    // A negative or absurd count is refused by name.
    FormOnGrid g(std::make_unique<frmGP_Time>(), cf);
    // A negative count is refused when applied, before any layout change.
    g.engine.SetBoxText(3, "-2");
    std::optional<BadCell> bad = g.engine.ApplyCounts(g.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, 3);
    EXPECT_NE(bad->message.find("Number of Timestep Intervals [NDT]"), std::string::npos);
    // 40000 is refused by OK as well, and NDT keeps the 0 stored earlier.
    g.engine.SetBoxText(3, "40000");
    EXPECT_TRUE(g.engine.setValue(g.grid));
    EXPECT_EQ(cf.TimeParam.NDT(), 0);
}

// Water body 1 has its own values, water body 2 is empty, and column 4 shows body 2's defaults.
TEST(ControlsForm, DefaultsOfANewWaterBodyAreShownAndStoredByOk) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    clsWaterBody& one = cf.WaterBodies.WaterBody(1);
    one.VBC = "on";
    one.SLTRC = "QUICKEST";
    one.THETA = -0.25f;
    // Eleven keyword defaults for rows 1 to 11, then THETA's 0.5 for row 12.
    const Cells defaults{"OFF", "OFF", "OFF", "OFF", "ON", "OFF", "ON", "ON", "ON", "ON", "ULTIMATE", "0.5"};
    {
        FormOnGrid f(std::make_unique<frmGP_Control>(), cf);
        EXPECT_EQ(f.grid.rows, 15);
        EXPECT_EQ(f.grid.cols, 5);
        // Column 3 shows body 1's stored values as they are, lower-case "on" and negative THETA
        // included.
        EXPECT_EQ(f.Differing({{0, 3, "WB #1"},
                               {1, 0, "Calculation"},
                               {7, 0, "Dead Sea"},
                               {11, 0, "Transport"},
                               {1, 3, "on"},
                               {11, 3, "QUICKEST"},
                               {12, 3, "-0.25"}}),
                  Cells{});
        Cells shown;
        for (int r = 1; r <= 12; ++r) shown.push_back(f.Cell(r, 4));
        EXPECT_EQ(shown, defaults);
        EXPECT_EQ(f.Type(11, 4), KeywordList::QuickestUltimateUpwind);
        EXPECT_EQ(f.Type(12, 4), EditType::Real);
        EXPECT_EQ(f.Type(13, 4), EditType::ReadOnly) << "the rows below store nothing, so take nothing";
    }
    // The form was dropped without OK, so the shown defaults never reached the document.
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).EVC, "");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).THETA, 0.0f);
    EXPECT_FALSE(cf.bDirty());

    FormOnGrid f(std::make_unique<frmGP_Control>(), cf);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    const clsWaterBody& two = cf.WaterBodies.WaterBody(2);
    // OK stores every shown default of body 2: the eleven keywords here and THETA below.
    EXPECT_EQ((Cells{two.VBC, two.EBC, two.MBC, two.PQC, two.EVC, two.PRC, two.WINDC, two.QINC, two.QOUTC,
                     two.HEATC, two.SLTRC}),
              Cells(defaults.begin(), defaults.end() - 1));
    EXPECT_EQ(two.THETA, 0.5f);
    // Body 1's own values, lower case included, are not replaced by defaults.
    EXPECT_EQ(one.VBC, "on");
    EXPECT_EQ(one.THETA, -0.25f);
}

// Two columns per water body, a date and a coefficient: 1 + 2 × 2 = 5 columns. The rows are four
// headings plus body 1's three dates, the longest list: 4 + 3 = 7.
TEST(WindShelteringForm, APairOfColumnsPerWaterBody) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    cf.WaterBodies.WaterBody(1).setNWSC(3);
    cf.WaterBodies.WaterBody(1).setWSC(3, 0.75f);
    cf.WaterBodies.WaterBody(2).setNWSC(1);
    cf.WaterBodies.WaterBody(2).setWSCD(1, 120.0f);
    FormOnGrid f(std::make_unique<frmWB_WindSheltering>(), cf);
    EXPECT_EQ(f.grid.rows, 7);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 1, "WB #1"},
                           {0, 3, "WB #2"},
                           {1, 0, "Num. [NWSC]"},
                           {1, 1, "3"},
                           {2, 2, "Coef."},
                           {3, 1, "[WSCD]"},
                           {6, 0, "3"},
                           {6, 2, "0.75"},
                           {4, 3, "120"},
                           {5, 3, ""}}),
              Cells{});
    // Body 2 has one date, so its second date row takes no input.
    EXPECT_EQ(f.Type(5, 3), EditType::ReadOnly);
    EXPECT_EQ(f.Type(4, 4), EditType::Real);

    // A second date for water body 2: Apply shows it as 0; a negative count is refused.
    f.Cell(1, 3) = "2";
    // Unlike the time form's ApplyCounts, Apply here stores the new count in the document right
    // away.
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.Cell(5, 3), "0");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).NWSC(), 2);
    f.Cell(1, 3) = "-1";
    // The refused count leaves the document's 2 as it was.
    EXPECT_TRUE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).NWSC(), 2);

    // No dates at all: the four heading rows.
    clsControlFile none;
    FormOnGrid g(std::make_unique<frmWB_WindSheltering>(), none);
    // Only the four heading rows remain when no dates are shown.
    EXPECT_EQ(g.grid.rows, 4);
}

}  // namespace
