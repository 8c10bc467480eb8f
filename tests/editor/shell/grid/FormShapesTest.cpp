// Each layout of the form engine through a throwaway description: where its cells stand, what the
// fill writes into the document, and that every bound cell stores into its own field.
#include <gtest/gtest.h>

#include <type_traits>

#include "FormOnGrid.h"
#include "FormShapes.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

namespace {

// A field over a getter and a setter of the document.
template <class T>
FormField Field(std::function<T(clsControlFile&, At)> get, std::function<void(clsControlFile&, At, T)> set) {
    return Accessor<T>("", std::move(get), std::move(set));
}

// Adapts any shape that has a Lay(cf, layout) member into a form description, so each test can
// hand a bare table to the engine. Kind and Heading return fixed strings that no test here checks.
template <class Shape>
class ShapeForm : public ParamFormDescription {
  public:
    explicit ShapeForm(Shape shape) : shape_(std::move(shape)) {}
    std::string Kind() const override { return "frmTest"; }
    std::string Heading() const override { return "Test:"; }
    // Fill is where the shape writes its cells, widths and edit types into the layout. The
    // engine's setText goes through it, and so does the re-layout after Apply that the count tests
    // rely on.
    void Fill(clsControlFile& cf, FormLayout& layout) override { shape_.Lay(cf, layout); }

  private:
    // The description keeps the table for the engine's whole life, so a later Fill after Apply
    // lays out the same table again with the document's new counts.
    Shape shape_;
};

// A form of one shape, filled from the document.
struct Form : FormOnGrid {
    // The shape is wrapped in a ShapeForm and handed to FormOnGrid together with the document. The
    // tests read cells straight after construction, so the grid is already filled from cf by then.
    template <class Shape>
    Form(Shape shape, clsControlFile& cf)
        : FormOnGrid(std::make_unique<ShapeForm<Shape>>(std::move(shape)), cf) {}
};

// Maps At.item to a water body. The tests address water bodies from 1, as in WaterBody(1) and
// WaterBody(2) after setNumWaterBody(2).
clsWaterBody& WB(clsControlFile& cf, At at) {
    return cf.WaterBodies.WaterBody(at.item);
}

// The constituent computation switches, one per row under a header row.
TEST(ScalarRowsShape, RowsWithDefaultsAndLimitsFromTheDocument) {
    // A header row of three captions, then one row per switch. CCC carries a default of "OFF",
    // LIMC has none, and CUF is an integer bounded below by the literal 1 and above by IMX1() read
    // from the document.
    const ScalarRows table{
        .texts = {{0, 0, "Parameter"}, {0, 1, "Variable name"}, {0, 2, "Parameter value"}},
        .rows = {
            {"Compute constituents", "[CCC]",
             Field<std::string>([](clsControlFile& cf, At) { return cf.GlobalParam.CCC; },
                                [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.CCC = v; }),
             EditType::OnOff, std::string("OFF")},
            {"Limiting Concentration", "[LIMC]",
             Field<std::string>([](clsControlFile& cf, At) { return cf.GlobalParam.LIMC; },
                                [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.LIMC = v; }),
             EditType::OnOff},
            {"CST kinetics update freq.",
             "[CUF]",
             Field<int32_t>([](clsControlFile& cf, At) { return cf.GlobalParam.CUF; },
                            [](clsControlFile& cf, At, int32_t v) { cf.GlobalParam.CUF = v; }),
             0,
             {},
             Limit(1),
             Limit([](clsControlFile& cf) { return cf.GlobalParam.IMX1(); })},
        }};
    clsControlFile cf;
    cf.GlobalParam.LIMC = "on";
    Form f(table, cf);
    // Four rows are the header plus the three parameter rows. Three columns come from the caption
    // texts at columns 0 to 2.
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(0, 2), "Parameter value");
    EXPECT_EQ(f.Cell(1, 1), "[CCC]");
    // The empty CCC is filled with its default on the grid and in the document during the fill,
    // yet bDirty stays false.
    EXPECT_EQ(f.Cell(1, 2), "OFF") << "the empty switch shows its default";
    EXPECT_EQ(cf.GlobalParam.CCC, "OFF") << "and the default is in the document";
    EXPECT_FALSE(cf.bDirty()) << "without marking it changed";
    EXPECT_EQ(f.Cell(2, 2), "on");
    EXPECT_EQ(f.Type(1, 2), EditType::OnOff);
    EXPECT_EQ(f.Type(3, 2), EditType::Integer);
    // The keyword column of a parameter row is read-only even though the value column beside it is
    // editable.
    EXPECT_EQ(f.Type(3, 1), EditType::ReadOnly);

    // IMX1 is 50 here, so 51 passes the lower limit of 1 but fails the upper one, and setValue
    // reports the whole range in its message.
    f.Cell(3, 2) = "51";  // IMX1 is 50
    // setValue returns an empty result on success and an error carrying the message when any cell
    // is rejected.
    const auto bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message,
              "CST kinetics update freq. [CUF]: \"51\" is out of range; the value must be from 1 to 50.");
    // After 51 is corrected, the next setValue succeeds and stores every row, including the CCC
    // switch changed to "ON".
    f.Cell(3, 2) = "50";
    f.Cell(1, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.CUF, 50);
    EXPECT_EQ(cf.GlobalParam.CCC, "ON");
    EXPECT_EQ(cf.GlobalParam.LIMC, "on");
}

// One column per water body behind a column of notes, without a count.
TEST(ItemColumnsShape, ColumnPerWaterBodyWithANoteColumn) {
    // Item columns start at column 3, one per water body, and the notes sit in column 2. The AZC
    // row has a default of "QX", which is also the note shown beside it.
    const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .texts = {{0, 1, "Variable name"}, {0, 2, "Default Values"}},
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .noteCol = 2,
        .notes = {"1.0", "QX"},
        .firstItemCol = 3,
        .fixedRows = 1,
        .fixedCols = 3,
        .extraRows = 1,
        .rows = {{"Hor. Eddy Viscosity [m2/s]", "[AX]",
                  Field<float>([](clsControlFile& cf, At at) { return WB(cf, at).AX; },
                               [](clsControlFile& cf, At at, float v) { WB(cf, at).AX = v; })},
                 {"Vertical Eddy Viscosity", "[AZC]",
                  Field<std::string>([](clsControlFile& cf, At at) { return WB(cf, at).AZForm; },
                                     [](clsControlFile& cf, At at, std::string v) { WB(cf, at).AZForm = v; }),
                  KeywordList::EddyViscosity, std::string("QX")}},
        .columns = LabelAndValueColumns(
            4900, 1, [](int32_t n) { return n + 2; }, 1400),
    };
    clsControlFile cf;
    // Only water body 2 gets values, so its column can be told apart from the defaults in water
    // body 1's column.
    cf.WaterBodies.setNumWaterBody(2);
    cf.WaterBodies.WaterBody(2).AX = 2.5f;
    cf.WaterBodies.WaterBody(2).AZForm = "TKE";
    Form f(table, cf);
    // Rows: one fixed row, two parameter rows and one extra row make 4. Columns: three fixed
    // columns plus two water bodies make 5.
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 5);
    // Item headers are itemHeader followed by the item number, here "WB #1" and "WB #2". The note
    // in row 2 is shown read-only.
    EXPECT_EQ(f.Differing({{0, 3, "WB #1"}, {0, 4, "WB #2"}, {2, 2, "QX"}}), std::vector<std::string>{});
    EXPECT_EQ(f.Type(2, 2), EditType::ReadOnly);
    // Water body 1's empty AZC shows the default "QX", water body 2 shows its stored "TKE", and AX
    // 2.5 is written as "2.5".
    EXPECT_EQ(f.Differing({{2, 3, "QX"}, {2, 4, "TKE"}, {1, 4, "2.5"}}), std::vector<std::string>{});
    EXPECT_EQ(f.Type(2, 4), KeywordList::EddyViscosity);
    const FormLayout& layout = f.engine.Layout();
    // LabelAndValueColumns gives column 0 the first width, 4900, and the last item column, 4, the
    // width 1400.
    EXPECT_EQ(layout.columnWidths.at(0), 4900);
    EXPECT_EQ(layout.columnWidths.at(4), 1400);

    // Each edit lands only in its own water body: water body 1 takes the new AX while water body 2
    // keeps 2.5, and water body 2 takes the new AZC.
    f.Cell(1, 3) = "0.75";
    f.Cell(2, 4) = "RNG";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).AX, 0.75f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).AZForm, "RNG");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).AX, 2.5f);
}

// Internal weirs: the count, captions and keywords, then one row per weir.
TEST(ItemRowsShape, CountThenRowPerItem) {
    // Builds an integer field from a getter and setter pair of clsIntWeirs, both indexed by
    // At.item, the weir number.
    auto intWeir = [](int32_t (clsIntWeirs::*get)(int32_t) const,
                      void (clsIntWeirs::*set)(int32_t, int32_t)) {
        return Field<int32_t>(
            [get](clsControlFile& cf, At at) { return (cf.IntWeirs.*get)(at.item); },
            [set](clsControlFile& cf, At at, int32_t v) { (cf.IntWeirs.*set)(at.item, v); });
    };
    // The layout is the count cell in row 0, the captions in row 1 and the keywords in row 2, then
    // one row per weir. The weir number sits in column 1 and the three values in columns 2 to 4.
    const ItemRows table{
        .count = CountCell{"Num Int. Weirs", "[NIW]", DocumentCount(clsControlFile::Counted::InternalWeirs)},
        .itemName = "internal weir",
        .columns = {{"Segment #", "[IWR]", intWeir(&clsIntWeirs::IWR, &clsIntWeirs::setIWR)},
                    {"Top Layer", "[KTWR]", intWeir(&clsIntWeirs::EWRT, &clsIntWeirs::setEWRT)},
                    {"Bot Layer", "[KBWR]", intWeir(&clsIntWeirs::EWRB, &clsIntWeirs::setEWRB)}},
    };
    clsControlFile cf;
    cf.SetCountOf(clsControlFile::Counted::InternalWeirs, 1);
    cf.IntWeirs.setIWR(1, 7);
    Form f(table, cf);
    // One weir gives 3 fixed rows plus 1, so 4 rows. Columns are the label, the weir number and
    // three values, so 5.
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 0, "Num Int. Weirs"},
                           {0, 2, "1"},
                           {1, 3, "Top Layer"},
                           {2, 4, "[KBWR]"},
                           {3, 1, "# 1"},
                           {3, 2, "7"}}),
              std::vector<std::string>{});

    // Weir 1 is edited and the count is raised to 3 in the same pass. Apply stores the count in
    // both IntWeirs and GlobalParam and lays the grid out again with 6 rows. The two new weirs
    // show 0, and the pending edit of weir 1 stays on the grid.
    f.Cell(3, 3) = "2";
    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.IntWeirs.NIW(), 3);
    EXPECT_EQ(cf.GlobalParam.NIW(), 3);
    EXPECT_EQ(f.grid.rows, 6);
    EXPECT_EQ(f.Cell(5, 1), "# 3");
    EXPECT_EQ(f.Cell(5, 4), "0");
    EXPECT_EQ(f.Cell(3, 3), "2") << "an edit of a weir that stays survives Apply";
    // A later setValue stores weir 3's new segment and the kept edit of weir 1 together, while
    // leaving weir 1's segment at 7.
    f.Cell(5, 2) = "12";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.IntWeirs.EWRT(1), 2);
    EXPECT_EQ(cf.IntWeirs.IWR(3), 12);
    EXPECT_EQ(cf.IntWeirs.IWR(1), 7);

    // A negative count is refused with the range 0 to 32764, and the document keeps its 3 weirs.
    f.Cell(0, 2) = "-1";
    const auto bad = f.engine.Apply(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message,
              "Num Int. Weirs [NIW]: \"-1\" is out of range; the value must be from 0 to 32764.");
    EXPECT_EQ(cf.IntWeirs.NIW(), 3);
}

// Wind sheltering: a band of two columns per water body, each with its own count and list.
//
//        WB #1             WB #2
//   Num. [NWSC]  2  .        0   .
//        Date   Coef.     Date  Coef.
//        [WSCD] [WSC]     [WSCD] [WSC]
//   1    d1     c1        -     -
//   2    d2     c2        -     -
TEST(BlocksShape, BandPerWaterBodyWithItsOwnList) {
    // Each water body gets a band of two columns with its header at offset 0. The Row part puts
    // the NWSC count at offset 0. The List part reads its length from the same NWSC getter but has
    // a no-op setter, so only the count cell changes the length. List indexes go in column 0.
    const Blocks table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .header = {{.offset = 0, .text = "WB #"}},
        .itemName = "water body",
        .parts = {{.kind = Blocks::Part::Kind::Row,
                   .label = "Num. [NWSC]",
                   .cells = {{.offset = 0,
                              .count = CountCell{"Num.", "[NWSC]",
                                                 Field<int32_t>([](clsControlFile& cf,
                                                                   At at) { return WB(cf, at).NWSC(); },
                                                                [](clsControlFile& cf, At at, int32_t v) {
                                                                    WB(cf, at).setNWSC(v);
                                                                })}}}},
                  {.kind = Blocks::Part::Kind::List,
                   .length = Field<int32_t>([](clsControlFile& cf, At at) { return WB(cf, at).NWSC(); },
                                            [](clsControlFile&, At, int32_t) {}),
                   .indexCol = 0,
                   .columns =
                       {{0, "Date", "[WSCD]",
                         FormRow{.field = Field<float>(
                                     [](clsControlFile& cf, At at) { return WB(cf, at).WSCD(at.element); },
                                     [](clsControlFile& cf, At at, float v) {
                                         WB(cf, at).setWSCD(at.element, v);
                                     })}},
                        {1, "Coef.", "[WSC]",
                         FormRow{.field = Field<float>(
                                     [](clsControlFile& cf, At at) { return WB(cf, at).WSC(at.element); },
                                     [](clsControlFile& cf, At at, float v) {
                                         WB(cf, at).setWSC(at.element, v);
                                     })}}}}},
    };
    clsControlFile cf;
    // Water body 1 has two entries with WSC(2) = 0.8. Water body 2 has none, so its list rows have
    // nothing behind them.
    cf.WaterBodies.setNumWaterBody(2);
    cf.WaterBodies.WaterBody(1).setNWSC(2);
    cf.WaterBodies.WaterBody(1).setWSC(2, 0.8f);
    Form f(table, cf);
    // Rows: header 0, count 1, captions 2, keywords 3, then list rows 4 and 5 for the longest
    // list, two entries, making 6. Columns: labels in 0 plus two bands of two, making 5.
    EXPECT_EQ(f.grid.rows, 6);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 1, "WB #1"},
                           {0, 3, "WB #2"},
                           {1, 0, "Num. [NWSC]"},
                           {1, 1, "2"},
                           {1, 3, "0"},
                           {2, 2, "Coef."},
                           {3, 3, "[WSCD]"},
                           {5, 0, "2"},
                           {5, 2, "0.8"}}),
              std::vector<std::string>{});
    EXPECT_EQ(f.Type(4, 1), EditType::Real);
    EXPECT_EQ(f.Type(4, 3), EditType::ReadOnly) << "water body 2 has no dates";

    // Water body 1's unapplied date survives Apply, while water body 2's count of 1 turns row 4 of
    // its band editable.
    f.Cell(4, 1) = "32.5";
    f.Cell(1, 3) = "1";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).NWSC(), 1);
    EXPECT_EQ(f.Type(4, 3), EditType::Real);
    EXPECT_EQ(f.Cell(4, 1), "32.5");
    // setValue then stores water body 1's date and water body 2's new coefficient together, and
    // leaves water body 1's WSC(2) at 0.8.
    f.Cell(4, 4) = "0.25";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).WSCD(1), 32.5f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).WSC(1), 0.25f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).WSC(2), 0.8f);
}

// The snapshot output control: per water body a switch, two counts, the dates with their
// frequencies (at least one row) and the segments.
DatedOutput SnapshotTable() {
    // Builds a real-valued row from a getter and setter pair of clsWaterBody, both indexed by
    // At.element, the entry number within the list.
    auto snp = [](float (clsWaterBody::*get)(int32_t) const, void (clsWaterBody::*set)(int32_t, float)) {
        return FormRow{.field = Field<float>(
                           [get](clsControlFile& cf, At at) { return (WB(cf, at).*get)(at.element); },
                           [set](clsControlFile& cf, At at, float v) { (WB(cf, at).*set)(at.element, v); })};
    };
    // nSnp and nISnp each serve twice, as a count cell among the singles and as the length of a
    // list, so an applied count resizes its list.
    const FormField nSnp =
        Field<int32_t>([](clsControlFile& cf, At at) { return WB(cf, at).NSnp(); },
                       [](clsControlFile& cf, At at, int32_t v) { WB(cf, at).setNSnp(v); });
    const FormField nISnp =
        Field<int32_t>([](clsControlFile& cf, At at) { return WB(cf, at).NISnp(); },
                       [](clsControlFile& cf, At at, int32_t v) { WB(cf, at).setNISnp(v); });
    return DatedOutput{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .texts = {{0, 0, "Water body"}},
        .bandHeader = "#",
        .singles = {{"ON/OFF", "[SNPC]",
                     FormRow{.field = Field<std::string>(
                                 [](clsControlFile& cf, At at) { return WB(cf, at).SnpC; },
                                 [](clsControlFile& cf, At at, std::string v) { WB(cf, at).SnpC = v; }),
                             .edit = EditType::OnOff,
                             .defaultValue = std::string("OFF")}},
                    {"# SNP Date", "[NSNP]", {}, nSnp},
                    {"# SNP Seg.", "[NISNP]", {}, nISnp}},
        .lists = {{.length = nSnp,
                   .columns = {{0, "", "[SNPD]", snp(&clsWaterBody::SnpD, &clsWaterBody::setSnpD)},
                               {1, "", "[SNPF]", snp(&clsWaterBody::SnpF, &clsWaterBody::setSnpF)}},
                   .captions = {"Date", "Freq."}},
                  {.length = nISnp,
                   .columns = {{0, "", "", {}},
                               {1, "", "[ISNP]",
                                FormRow{
                                    .field = Field<int32_t>(
                                        [](clsControlFile& cf, At at) { return WB(cf, at).ISnp(at.element); },
                                        [](clsControlFile& cf, At at, int32_t v) {
                                            WB(cf, at).setISnp(at.element, v);
                                        })}}},
                   .captions = {"#", "Segment"}}},
        .itemName = "water body",
    };
}

// Traced layout: water body 1 has dates in rows 7 and 8, separator 9, segment headers 10 and 11,
// and its segment in 12. Water body 2 has no dates but still gets one blank row 7, then separator
// 8, headers 9 and 10, and segments 11 to 13. The longer band ends at row 13, so the grid has 14
// rows.
TEST(DatedOutputShape, ListsOfEachWaterBodyFollowItsOwnCounts) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    clsWaterBody& one = cf.WaterBodies.WaterBody(1);
    clsWaterBody& two = cf.WaterBodies.WaterBody(2);
    one.setNSnp(2);
    one.setNISnp(1);
    one.setSnpD(2, 120.5f);
    one.setISnp(1, 9);
    one.SnpC = "ON";
    two.setNSnp(0);
    two.setNISnp(3);
    two.setISnp(3, 33);
    Form f(SnapshotTable(), cf);
    // Column 0 holds the labels, and each water body's band holds two columns: 1 and 2 for the
    // first, 3 and 4 for the second.
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.grid.rows, 14);
    EXPECT_EQ(
        f.Differing(
            {{0, 2, "#1"}, {0, 4, "#2"}, {1, 0, "ON/OFF"}, {1, 3, "[SNPC]"}, {1, 2, "ON"}, {1, 4, "OFF"}}),
        std::vector<std::string>{});
    // Water body 2's empty switch takes the default "OFF" in the document without setting the
    // dirty flag.
    EXPECT_EQ(two.SnpC, "OFF");
    EXPECT_FALSE(cf.bDirty());
    EXPECT_EQ(f.Differing({{2, 4, "0"}, {5, 1, "Date"}, {6, 2, "[SNPF]"}}), std::vector<std::string>{});
    // Water body 1: dates in rows 7 and 8, separator 9, headers 10 and 11, its segment in 12.
    EXPECT_EQ(f.Cell(8, 1), "120.5");
    EXPECT_EQ(f.Type(8, 2), EditType::Real);
    EXPECT_EQ(f.Differing({{10, 1, "#"}, {10, 2, "Segment"}, {11, 2, "[ISNP]"}, {12, 1, "1"}}),
              std::vector<std::string>{});
    EXPECT_EQ(f.Type(12, 1), EditType::ReadOnly);
    EXPECT_EQ(f.Cell(12, 2), "9");
    // Row 13 in water body 1's band lies below its single segment and stays read-only.
    EXPECT_EQ(f.Type(13, 2), EditType::ReadOnly);
    // Water body 2: row 7 blank and read-only, headers in 9 and 10, segments in 11 to 13.
    EXPECT_EQ(f.Cell(7, 3), "");
    EXPECT_EQ(f.Type(7, 3), EditType::ReadOnly);
    EXPECT_EQ(f.Differing({{9, 4, "Segment"}, {13, 4, "33"}, {13, 3, "3"}}), std::vector<std::string>{});

    // Edits of water body 1's first date and water body 2's first segment are stored through their
    // own bands' At values.
    f.Cell(7, 1) = "1.5";
    f.Cell(11, 4) = "4";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(one.SnpD(1), 1.5f);
    EXPECT_EQ(two.ISnp(1), 4);

    // A third date for water body 1 appears as 0 after Apply.
    f.Cell(2, 2) = "3";
    // A third date moves water body 1's rows down by one, so its segment ends at row 13 and the
    // grid stays at 14 rows. The new date row 9 shows 0 and is editable.
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.grid.rows, 14);
    EXPECT_EQ(f.Cell(9, 1), "0");
    EXPECT_EQ(f.Type(9, 1), EditType::Real);
}

// The branch inflow switches: a row per constituent, a column per branch.
TEST(MatrixShape, RowPerConstituentColumnPerBranch) {
    // Each cell is addressed by At.item as the constituent, the grid row, and At.element as the
    // branch. Branch b is shown in column b + 1, after the index in column 0 and the name in
    // column 1.
    const Matrix table{
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NCP(); },
        .columnItems = [](clsControlFile& cf) { return cf.Branches.NumBranch(); },
        .rowName = [](clsControlFile& cf, int32_t i) { return cf.GlobalParam.CName(i); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "CINBRC#",
        .columnNoun = "branch",
        .cell = {.field = Field<std::string>(
                     [](clsControlFile& cf, At at) { return cf.GlobalParam.CINAC(at.item, at.element); },
                     [](clsControlFile& cf, At at, std::string v) {
                         cf.GlobalParam.setCINAC(at.item, at.element, v);
                     }),
                 .edit = EditType::OnOff,
                 .defaultValue = std::string("OFF")},
    };
    clsControlFile cf;
    cf.Branches.setNumBranch(2);
    // The constituent count is never set here, so the test takes whatever count the document
    // starts with and derives the expected rows, ncp + 1, from it.
    const int32_t ncp = cf.GlobalParam.NCP();
    cf.GlobalParam.setCINAC(1, 2, "ON");
    Form f(table, cf);
    EXPECT_EQ(f.grid.rows, ncp + 1);
    EXPECT_EQ(f.grid.cols, 4);
    EXPECT_EQ(f.Differing({{0, 1, "Parameter"},
                           {0, 3, "CINBRC#2"},
                           {ncp, 0, std::to_string(ncp)},
                           {1, 1, cf.GlobalParam.CName(1)},
                           {1, 3, "ON"},
                           {2, 2, "OFF"}}),
              std::vector<std::string>{});
    // The empty switch of constituent 2, branch 1 shown at (2, 2) has its default written back
    // into the document.
    EXPECT_EQ(cf.GlobalParam.CINAC(2, 1), "OFF");
    EXPECT_EQ(f.Type(2, 2), EditType::OnOff);

    // Only the cell of the last constituent and branch 1 changes; the same constituent's branch 2
    // keeps its filled default.
    f.Cell(ncp, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.CINAC(ncp, 1), "ON");
    EXPECT_EQ(cf.GlobalParam.CINAC(ncp, 2), "OFF");
}

// A document whose counts would need more rows than the grid has is refused with a message, not
// truncated.
TEST(ShapeLimits, ALayoutTooLargeForTheGridIsRefused) {
    // A fixed count of 40000 segments, each needing a row, is too many for the grid. The field
    // reads a constant and ignores writes, since the test never gets past the layout.
    const ItemRows table{
        .items = [](clsControlFile&) { return 40000; },
        .itemName = "segment",
        .columns = {{"SOD", "[SOD]",
                     Field<float>([](clsControlFile&, At) { return 0.0f; },
                                  [](clsControlFile&, At, float) {})}},
    };
    clsControlFile cf;
    // The engine is built directly rather than through Form, so the exception thrown by setText
    // can be caught. CF must be set first, because the layout reads its counts through it.
    ParamFormEngine engine(std::make_unique<ShapeForm<ItemRows>>(table));
    engine.CF = &cf;
    FakeGrid grid;
    try {
        engine.setText(grid);
        FAIL() << "laid out";
    } catch (const LayoutTooLarge& e) {
        // The message names the count and the plural of itemName.
        EXPECT_NE(std::string(e.what()).find("40000 segments"), std::string::npos) << e.what();
    }
}

}  // namespace
