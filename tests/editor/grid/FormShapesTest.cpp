// Each layout of the form engine through a throwaway description: where its cells stand, what the
// fill writes into the document, and that every bound cell stores into its own field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>

#include "FormOnGrid.h"
#include "FormShapes.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

namespace {

// A field over a getter and a setter of the document.
template <class T>
FormField Field(std::function<T(clsControlFile&, At)> get, std::function<void(clsControlFile&, At, T)> set) {
    // The field gets an empty name, so no list can find it by name; a count that lists must refer
    // to is built with IntegerField or GlobalTableField instead, which take a name.
    return FieldOfKind<T>("", std::move(get), std::move(set));
}

// A form of one or more shapes laid in turn into one grid, with the layout's own rules.
class ShapesForm : public ParamFormDescription {
  public:
    // The fill is run again on every layout, because Apply lays the grid out anew. A fill must
    // therefore be repeatable, and anything it captures by reference must outlive the form.
    explicit ShapesForm(std::function<void(clsControlFile&, FormLayout&)> fill) : fill_(std::move(fill)) {}
    // Both test forms report the same kind and heading; no test here reads either one.
    std::string Kind() const override { return "frmTest"; }
    std::string Heading() const override { return "Test:"; }
    // Tests use this form to lay several shapes in turn into one FormLayout, or to add alsoStore
    // and storeCounts hooks after a shape is laid.
    void Fill(clsControlFile& cf, FormLayout& layout) override { fill_(cf, layout); }

  private:
    std::function<void(clsControlFile&, FormLayout&)> fill_;
};

// This form holds a single shape by value and lays it on each Fill. Form uses it, and the
// oversized-layout test uses it directly with an engine.
template <class Shape>
class ShapeForm : public ParamFormDescription {
  public:
    explicit ShapeForm(Shape shape) : shape_(std::move(shape)) {}
    std::string Kind() const override { return "frmTest"; }
    std::string Heading() const override { return "Test:"; }
    // Lay takes the document and the layout, so the cells a shape produces depend on the counts
    // the document holds at that moment.
    void Fill(clsControlFile& cf, FormLayout& layout) override { shape_.Lay(cf, layout); }

  private:
    Shape shape_;
};

// A form of one shape, filled from the document.
struct Form : FormOnGrid {
    // The shape is moved into a ShapeForm, and ownership passes to FormOnGrid together with the
    // document. The grid is already filled when the constructor returns, which is why the tests
    // read cells straight away.
    template <class Shape>
    Form(Shape shape, clsControlFile& cf)
        : FormOnGrid(std::make_unique<ShapeForm<Shape>>(std::move(shape)), cf) {}
};

// at.item counts from 1; the tests address WaterBody(1) and WaterBody(2) and never item 0.
clsWaterBody& WB(clsControlFile& cf, At at) {
    return cf.WaterBodies.WaterBody(at.item);
}

// The constituent computation switches, one per row under a header row.
TEST(ScalarRowsShape, RowsWithDefaultsAndLimitsFromTheDocument) {
    // A header row of three texts at row 0 and one row per entry below it give 4 rows by 3
    // columns. The first row's fifth entry is its default. The third row is bounded below by
    // Limit(1) and above by the document's IMX1, which is read when the value is checked.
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
    // The lowercase text is kept as typed: it is shown as "on" and still reads "on" after the
    // store.
    cf.GlobalParam.LIMC = "on";
    Form f(table, cf);
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(0, 2), "Parameter value");
    EXPECT_EQ(f.Cell(1, 1), "[CCC]");
    // A plain row default is written into the empty field during the fill, unlike a shownDefault,
    // which is only displayed until OK (see the ShownDefaults tests).
    EXPECT_EQ(f.Cell(1, 2), "OFF") << "the empty switch shows its default";
    EXPECT_EQ(cf.GlobalParam.CCC, "OFF") << "and the default is in the document";
    EXPECT_FALSE(cf.bDirty()) << "without marking it changed";
    EXPECT_EQ(f.Cell(2, 2), "on");
    EXPECT_EQ(f.Type(1, 2), EditType::OnOff);
    // The Integer edit type comes from the int32_t field, because the row names no edit of its
    // own; the keyword column is always read-only.
    EXPECT_EQ(f.Type(3, 2), EditType::Integer);
    EXPECT_EQ(f.Type(3, 1), EditType::ReadOnly);

    // The upper limit is the document's IMX1, 50 here, so 51 fails even though it passes the lower
    // limit of 1.
    f.Cell(3, 2) = "51";  // IMX1 is 50
    // setValue returns an empty result on success and an error with a message otherwise; the
    // message is made of the label, the keyword, the quoted text and the range.
    const auto bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message,
              "CST kinetics update freq. [CUF]: \"51\" is out of range; the value must be from 1 to 50.");
    // Once the bad cell is fixed, one setValue stores every bound cell: CUF, the switched CCC and
    // the unedited LIMC.
    f.Cell(3, 2) = "50";
    f.Cell(1, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.CUF, 50);
    EXPECT_EQ(cf.GlobalParam.CCC, "ON");
    EXPECT_EQ(cf.GlobalParam.LIMC, "on");
}

// One column per water body behind a column of notes, without a count.
TEST(ItemColumnsShape, ColumnPerWaterBodyWithANoteColumn) {
    // Layout: header row 0, field rows 1 and 2, and one spare row, giving 4 rows. Columns 0 to 2
    // are fixed: label, keyword and note. Water bodies follow from column 3, giving 3 + 2 = 5
    // columns. The note column shows the notes as texts.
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
    cf.WaterBodies.setNumWaterBody(2);
    // Water body 1 keeps its empty values, so its AZForm cell shows the row default "QX"; water
    // body 2 shows what is set here.
    cf.WaterBodies.WaterBody(2).AX = 2.5f;
    cf.WaterBodies.WaterBody(2).AZForm = "TKE";
    Form f(table, cf);
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 3, "WB #1"}, {0, 4, "WB #2"}, {2, 2, "QX"}}), std::vector<std::string>{});
    // Note cells are texts, not bindings, so they are read-only.
    EXPECT_EQ(f.Type(2, 2), EditType::ReadOnly);
    EXPECT_EQ(f.Differing({{2, 3, "QX"}, {2, 4, "TKE"}, {1, 4, "2.5"}}), std::vector<std::string>{});
    // The edit type of an item cell comes from the row, here a keyword list rather than plain
    // text.
    EXPECT_EQ(f.Type(2, 4), KeywordList::EddyViscosity);
    const FormLayout& layout = f.engine.Layout();
    // Column 0 is the label column, and column 4 is the last water body column for two items.
    EXPECT_EQ(layout.columnWidths.at(0), 4900);
    EXPECT_EQ(layout.columnWidths.at(4), 1400);

    // Each item column stores into its own water body; water body 2's AX is left as it was because
    // its cell was not edited.
    f.Cell(1, 3) = "0.75";
    f.Cell(2, 4) = "RNG";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).AX, 0.75f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).AZForm, "RNG");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).AX, 2.5f);
}

// Internal weirs: the count, captions and keywords, then one row per weir.
TEST(ItemRowsShape, CountThenRowPerItem) {
    // Adapts a pair of clsIntWeirs member functions into a field indexed by at.item, so each weir
    // row reads and writes its own weir.
    auto intWeir = [](int32_t (clsIntWeirs::*get)(int32_t) const,
                      void (clsIntWeirs::*set)(int32_t, int32_t)) {
        return Field<int32_t>(
            [get](clsControlFile& cf, At at) { return (cf.IntWeirs.*get)(at.item); },
            [set](clsControlFile& cf, At at, int32_t v) { (cf.IntWeirs.*set)(at.item, v); });
    };
    // The count cell sits in row 0 with its value in column 2. Row 1 holds captions, row 2
    // keywords, and one row per weir follows from row 3. Each weir row has "# n" in column 1 and
    // the three fields in columns 2 to 4. With 1 weir that is 4 rows and 5 columns.
    const ItemRows table{
        .count = CountCell{"Num Int. Weirs", "[NIW]", DocumentCount(clsControlFile::Counted::InternalWeirs)},
        .itemName = "internal weir",
        .columns = {{"Segment #", "[IWR]", intWeir(&clsIntWeirs::IWR, &clsIntWeirs::setIWR)},
                    {"Top Layer", "[KTWR]", intWeir(&clsIntWeirs::EWRT, &clsIntWeirs::setEWRT)},
                    {"Bot Layer", "[KBWR]", intWeir(&clsIntWeirs::EWRB, &clsIntWeirs::setEWRB)}},
    };
    clsControlFile cf;
    // SetCountOf sets the weir count; the DocumentCount behind the count cell later writes both
    // IntWeirs.NIW and GlobalParam.NIW.
    cf.SetCountOf(clsControlFile::Counted::InternalWeirs, 1);
    cf.IntWeirs.setIWR(1, 7);
    Form f(table, cf);
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 0, "Num Int. Weirs"},
                           {0, 2, "1"},
                           {1, 3, "Top Layer"},
                           {2, 4, "[KBWR]"},
                           {3, 1, "# 1"},
                           {3, 2, "7"}}),
              std::vector<std::string>{});

    f.Cell(3, 3) = "2";
    // Raising the count to 3 makes Apply store the count and lay the grid out again: 3 header rows
    // plus 3 weir rows give 6 rows, and the new weirs show 0.
    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.IntWeirs.NIW(), 3);
    EXPECT_EQ(cf.GlobalParam.NIW(), 3);
    EXPECT_EQ(f.grid.rows, 6);
    EXPECT_EQ(f.Cell(5, 1), "# 3");
    EXPECT_EQ(f.Cell(5, 4), "0");
    // Apply relays the grid without discarding the edit in row 3; the edit reaches the document
    // once setValue stores it.
    EXPECT_EQ(f.Cell(3, 3), "2") << "an edit of a weir that stays survives Apply";
    f.Cell(5, 2) = "12";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.IntWeirs.EWRT(1), 2);
    EXPECT_EQ(cf.IntWeirs.IWR(3), 12);
    EXPECT_EQ(cf.IntWeirs.IWR(1), 7);

    // A negative count is refused with the count cell's range, 0 to 32764, and the document keeps
    // its count of 3.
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
    // Each water body gets a band two columns wide; column 0 holds the labels and the list
    // indices. WB1 spans columns 1 and 2 and WB2 spans 3 and 4, so there are 1 + 2·2 = 5 columns.
    // Rows: header 0, count 1, captions 2, keywords 3, and list rows from 4, as many as the
    // longest list (2) needs, giving 6 rows.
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
    cf.WaterBodies.setNumWaterBody(2);
    // Only water body 1 gets entries (two); its first coefficient stays at its default and its
    // second is set to 0.8.
    cf.WaterBodies.WaterBody(1).setNWSC(2);
    cf.WaterBodies.WaterBody(1).setWSC(2, 0.8f);
    Form f(table, cf);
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
    // A list row beyond a water body's own count is read-only, so water body 2's first row cannot
    // be edited while its count is 0.
    EXPECT_EQ(f.Type(4, 3), EditType::ReadOnly) << "water body 2 has no dates";

    f.Cell(4, 1) = "32.5";
    // Apply stores the new count of 1 for water body 2, which makes its row 4 editable; the
    // unstored date typed in water body 1's band is still shown after the relay.
    f.Cell(1, 3) = "1";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).NWSC(), 1);
    EXPECT_EQ(f.Type(4, 3), EditType::Real);
    EXPECT_EQ(f.Cell(4, 1), "32.5");
    // The cell at row 4, column 4 is the coefficient of water body 2's first entry, now that its
    // count allows one.
    f.Cell(4, 4) = "0.25";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).WSCD(1), 32.5f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).WSC(1), 0.25f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).WSC(2), 0.8f);
}

// The snapshot output control: per water body a switch, two counts, the dates with their
// frequencies (at least one row) and the segments.
DatedOutput SnapshotTable() {
    // Adapts a pair of clsWaterBody float member functions into a cell indexed by at.element
    // within the water body at.item.
    auto snp = [](float (clsWaterBody::*get)(int32_t) const, void (clsWaterBody::*set)(int32_t, float)) {
        return FormRow{.field = Field<float>(
                           [get](clsControlFile& cf, At at) { return (WB(cf, at).*get)(at.element); },
                           [set](clsControlFile& cf, At at, float v) { (WB(cf, at).*set)(at.element, v); })};
    };
    // A count is known by its field's name to the lists whose length it is.
    const FormField nSnp = IntegerField(
        "NSNP", [](clsControlFile& cf, At at) { return WB(cf, at).NSnp(); },
        [](clsControlFile& cf, At at, int32_t v) { WB(cf, at).setNSnp(v); });
    // Both counts are named fields, so the lists below can take them as their lengths. The same
    // FormField serves as a single row, where it is edited, and as a list length, where it is
    // read.
    const FormField nISnp = IntegerField(
        "NISNP", [](clsControlFile& cf, At at) { return WB(cf, at).NISnp(); },
        [](clsControlFile& cf, At at, int32_t v) { WB(cf, at).setNISnp(v); });
    // Row 0 holds the band headers "#n". Rows 1 to 3 are the switch and the two counts, with the
    // keyword in a band's first column and the value in its second. After a gap each list has a
    // caption row and a keyword row. The segment list's first column shows only the element
    // number.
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

// Water body 1 has 2 dates and 1 segment. Water body 2 has no dates and 3 segments, with only the
// third set.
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
    EXPECT_EQ(f.grid.cols, 5);
    // Water body 2 reaches furthest: rows 0 to 6 are shared, then 1 date row (a list shows at
    // least one), a separator, 2 header rows and 3 segments in rows 11 to 13, giving 14 rows.
    EXPECT_EQ(f.grid.rows, 14);
    EXPECT_EQ(
        f.Differing(
            {{0, 2, "#1"}, {0, 4, "#2"}, {1, 0, "ON/OFF"}, {1, 3, "[SNPC]"}, {1, 2, "ON"}, {1, 4, "OFF"}}),
        std::vector<std::string>{});
    // The fill wrote the switch default "OFF" into water body 2 without marking the document
    // changed.
    EXPECT_EQ(two.SnpC, "OFF");
    EXPECT_FALSE(cf.bDirty());
    EXPECT_EQ(f.Differing({{2, 4, "0"}, {5, 1, "Date"}, {6, 2, "[SNPF]"}}), std::vector<std::string>{});
    // Water body 1: dates in rows 7 and 8, separator 9, headers 10 and 11, its segment in 12.
    EXPECT_EQ(f.Cell(8, 1), "120.5");
    EXPECT_EQ(f.Type(8, 2), EditType::Real);
    EXPECT_EQ(f.Differing({{10, 1, "#"}, {10, 2, "Segment"}, {11, 2, "[ISNP]"}, {12, 1, "1"}}),
              std::vector<std::string>{});
    // The segment list's number column is filled with the element but bound to nothing, so it is
    // read-only.
    EXPECT_EQ(f.Type(12, 1), EditType::ReadOnly);
    EXPECT_EQ(f.Cell(12, 2), "9");
    // Water body 1's band ends at row 12, so row 13 of its columns is padding and read-only.
    EXPECT_EQ(f.Type(13, 2), EditType::ReadOnly);
    // Water body 2: row 7 blank and read-only, headers in 9 and 10, segments in 11 to 13.
    EXPECT_EQ(f.Cell(7, 3), "");
    EXPECT_EQ(f.Type(7, 3), EditType::ReadOnly);
    EXPECT_EQ(f.Differing({{9, 4, "Segment"}, {13, 4, "33"}, {13, 3, "3"}}), std::vector<std::string>{});

    // Row 7 is water body 1's first date; row 11, column 4 is water body 2's first segment.
    f.Cell(7, 1) = "1.5";
    f.Cell(11, 4) = "4";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(one.SnpD(1), 1.5f);
    EXPECT_EQ(two.ISnp(1), 4);

    // A third date for water body 1 appears as 0 after Apply.
    f.Cell(2, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.grid.rows, 14);
    EXPECT_EQ(f.Cell(9, 1), "0");
    EXPECT_EQ(f.Type(9, 1), EditType::Real);
}

// The branch inflow switches: a row per constituent, a column per branch.
TEST(MatrixShape, RowPerConstituentColumnPerBranch) {
    // Column 0 numbers the rows, column 1 names each constituent, and one column per branch
    // follows from column 2, so 2 branches make 4 columns. The cell's at.item is the constituent
    // and at.element the branch. The cell default is written on fill, as a plain row default is.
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
    // The constituent count is whatever the document reports, so the expected row count is read
    // from it rather than fixed.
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
    // The fill wrote "OFF" into the empty switch of constituent 2, branch 1.
    EXPECT_EQ(cf.GlobalParam.CINAC(2, 1), "OFF");
    EXPECT_EQ(f.Type(2, 2), EditType::OnOff);

    // The last constituent row: column 2 is branch 1, and branch 2 is left as filled.
    f.Cell(ncp, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.CINAC(ncp, 1), "ON");
    EXPECT_EQ(cf.GlobalParam.CINAC(ncp, 2), "OFF");
}

// Defaults that are shown but not written: opening (and dropping) the form leaves the document as it
// was; OK stores the shown default even where the cell was not edited, and stores nothing twice.
TEST(ShownDefaults, AreStoredByOkOnly) {
    // Without header texts the rows still begin at row 1, with their values in column 2. Each row
    // has a WhenEmpty shownDefault, which is displayed for an empty field but written only by OK.
    const FormField ccc =
        Field<std::string>([](clsControlFile& cf, At) { return cf.GlobalParam.CCC; },
                           [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.CCC = v; });
    const FormField cuf = Field<int32_t>([](clsControlFile& cf, At) { return cf.GlobalParam.CUF; },
                                         [](clsControlFile& cf, At, int32_t v) { cf.GlobalParam.CUF = v; });
    const ScalarRows table{
        .rows = {{.label = "Compute",
                  .field = ccc,
                  .edit = EditType::OnOff,
                  .shownDefault = WhenEmpty(std::string("OFF"))},
                 {.label = "Update", .field = cuf, .shownDefault = WhenEmpty(int32_t{5})}}};
    clsControlFile cf;
    // A set value is not empty, so it is shown as 2 and not as the default 5.
    cf.GlobalParam.CUF = 2;
    {
        // The form is dropped at the end of this scope without a store, to show that merely
        // showing the default changed nothing in the document.
        Form f(table, cf);
        EXPECT_EQ(f.Differing({{1, 2, "OFF"}, {2, 2, "2"}}), std::vector<std::string>{});
        EXPECT_EQ(cf.GlobalParam.CCC, "") << "shown, not written";
        EXPECT_FALSE(f.engine.bDirty());
    }
    EXPECT_FALSE(cf.bDirty());
    Form f(table, cf);
    // OK stores the displayed "OFF" although the cell was never edited, and leaves CUF at its own
    // 2.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.CCC, "OFF");
    EXPECT_EQ(cf.GlobalParam.CUF, 2);
}

// A text cell with a length limit: the blanks around the text do not count, one character more is
// refused with a message naming the cell, and nothing is stored; characters are counted as the 8-bit
// file holds them.
TEST(TextLimits, ALongTextIsRefused) {
    // The text limit is 4 characters, counted after blanks are stripped from both ends of the
    // cell.
    const ScalarRows table{
        .rows = {{.label = "Name",
                  .field = Field<std::string>(
                      [](clsControlFile& cf, At) { return cf.GlobalParam.LIMC; },
                      [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.LIMC = v; }),
                  .edit = EditType::Text,
                  .maxLength = 4}}};
    clsControlFile cf;
    Form f(table, cf);
    // "abcd" fits once the blanks are stripped, yet the stored value keeps its blanks.
    f.Cell(1, 2) = "  abcd ";
    EXPECT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.LIMC, "  abcd ");
    // Five characters are refused; the message gives the label, the quoted text, its length and
    // the limit, and the stored value is unchanged.
    f.Cell(1, 2) = "abcde";
    const auto bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message, "Name: \"abcde\" has 5 characters, more than the 4 that fit.");
    EXPECT_EQ(cf.GlobalParam.LIMC, "  abcd ");

    // The file holds 8-bit text: a character takes one byte of it, and one without a byte in its
    // code page is refused, naming the cell.
    f.Cell(1, 2) =
        "\xC3\x91"
        "a\xC3\xB1"
        "o";  // "Ñaño": four characters in six bytes of UTF-8
    // Each of the four characters has a byte in the Western code page, so the text counts as 4 and
    // is accepted, even though it takes more bytes than that as UTF-8.
    EXPECT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.LIMC,
              "\xC3\x91"
              "a\xC3\xB1"
              "o");
    f.Cell(1, 2) = "\xCE\xA9";
    // A character that the code page cannot hold is refused outright, not replaced, and the
    // previous value stays.
    const auto omega = f.engine.setValue(f.grid);
    ASSERT_TRUE(omega);
    EXPECT_EQ(
        omega->message,
        "Name: \"\xCE\xA9\" cannot be saved; the file holds 8-bit text (the Western code page), which has "
        "no such character.");
    EXPECT_EQ(cf.GlobalParam.LIMC,
              "\xC3\x91"
              "a\xC3\xB1"
              "o");
}

// Columns of names without a keyword column, with a row that only the first item has.
TEST(ItemColumnsShape, NoKeywordColumnAndARowOfTheFirstItemOnly) {
    // Adapts a std::string member of clsWaterBody into a text field of the water body at.item.
    auto text = [](std::string clsWaterBody::*m) {
        return Field<std::string>([m](clsControlFile& cf, At at) { return WB(cf, at).*m; },
                                  [m](clsControlFile& cf, At at, std::string v) { WB(cf, at).*m = v; });
    };
    // A keywordCol of -1 drops the keyword column, so the labels in column 0 are followed directly
    // by items from column 1, giving 3 columns for 2 water bodies. The Series row exists only for
    // item 1.
    const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .keywordCol = -1,
        .firstItemCol = 1,
        .fixedRows = 1,
        .fixedCols = 1,
        .rows = {{.label = "Snapshot", .field = text(&clsWaterBody::SnpC), .edit = EditType::Text},
                 {.label = "Series",
                  .field = text(&clsWaterBody::ScrC),
                  .edit = EditType::Text,
                  .exists = [](clsControlFile&, At at) { return at.item == 1; }}},
    };
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    Form f(table, cf);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Differing({{1, 0, "Snapshot"}, {2, 0, "Series"}, {0, 2, "WB #2"}}),
              std::vector<std::string>{});
    EXPECT_EQ(f.Type(2, 1), EditType::Text);
    // Where exists returns false the cell is read-only and bound to nothing, so water body 2's
    // ScrC stays empty after the store.
    EXPECT_EQ(f.Type(2, 2), EditType::ReadOnly);
    f.Cell(1, 2) = "a";
    f.Cell(2, 1) = "b";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).SnpC, "a");
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).ScrC, "b");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).ScrC, "");
}

// Initial concentrations: the constituents, a gap, then the epiphyton groups laid below as a matrix of
// their own, without numbers or header.
TEST(MatrixShape, FurtherRowGroupsBelowTheFirst) {
    // GlobalTableField is given the field's name together with a two-index getter and setter of
    // clsGlobalParam.
    auto table2 = [](float (clsGlobalParam::*get)(int32_t, int32_t) const,
                     void (clsGlobalParam::*set)(int32_t, int32_t, float), std::string name) {
        return FormRow{.label = name, .field = GlobalTableField(name, get, set)};
    };
    // The first matrix has a header at row 0 and constituents c1 and c2 in rows 1 and 2, with
    // numbers in column 0 and names in column 1. Row 3 is left as a gap. The second matrix starts
    // at row 4 with no header and no number column, and has at least one row even when NEP is 0.
    auto fill = [table2](clsControlFile& cf, FormLayout& layout) {
        Matrix{
            .rowItems = [](clsControlFile&) { return 2; },
            .columnItems = [](clsControlFile& doc) { return doc.WaterBodies.NumWaterBody(); },
            .rowName = [](clsControlFile&, int32_t i) { return "c" + std::to_string(i); },
            .columnHeader = "WB #",
            .cell = table2(&clsGlobalParam::C2I, &clsGlobalParam::setC2I, "C2I"),
        }
            .Lay(cf, layout);
        // max(NEP, 1) keeps one epiphyton row, so the block is shown even when the document has no
        // groups.
        Matrix{
            .rowItems = [](clsControlFile& doc) { return std::max(doc.GlobalParam.NEP(), 1); },
            .columnItems = [](clsControlFile& doc) { return doc.WaterBodies.NumWaterBody(); },
            .rowName = [](clsControlFile&, int32_t k) { return "e" + std::to_string(k); },
            .headerRow = -1,
            .firstRow = 4,
            .numberCol = -1,
            .rowNoun = "epiphyton group",
            .cell = table2(&clsGlobalParam::EpiCI, &clsGlobalParam::setEpiCI, "EPICI"),
        }
            .Lay(cf, layout);
    };
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    cf.GlobalParam.NCP();  // sizes the tables
    cf.GlobalParam.NEP();
    cf.GlobalParam.setEpiCI(1, 2, 4.5f);
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    // Rows 0 to 2 hold the first matrix, row 3 is the gap and row 4 holds the one epiphyton row,
    // giving 5 rows.
    EXPECT_EQ(f.grid.rows, 5);
    EXPECT_EQ(f.Differing({{2, 0, "2"}, {2, 1, "c2"}, {3, 1, ""}, {4, 0, ""}, {4, 1, "e1"}, {4, 3, "4.5"}}),
              std::vector<std::string>{});
    // Cells of the gap row belong to no shape and are read-only.
    EXPECT_EQ(f.Type(3, 2), EditType::ReadOnly);
    // Row 4, column 2 is group 1 of water body 1; row 1, column 3 is constituent 1 of water body
    // 2. So the row gives the first index and the column the second.
    f.Cell(4, 2) = "1.25";
    f.Cell(1, 3) = "7";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.EpiCI(1, 1), 1.25f);
    EXPECT_EQ(cf.GlobalParam.C2I(1, 2), 7.0f);
    EXPECT_EQ(cf.GlobalParam.C2I(1, 1), 0.0f);
}

// What a form stores without a cell follows the cells on OK and is not stored by Apply; the spare
// rows and columns of a dated output stand beyond its bands.
TEST(FormRules, AlsoStoreRunsOnOkOnly) {
    // With one water body the dated output takes 12 rows and 3 columns: 7 shared rows, 1 date row,
    // a separator, 2 header rows and 1 segment row. The spare rows and columns are added beyond
    // those.
    DatedOutput table = SnapshotTable();
    table.extraRows = 2;
    table.extraCols = 3;
    // The table is copied into the fill. The alsoStore hook writes a value that has no cell.
    auto fill = [table](clsControlFile& cf, FormLayout& layout) {
        table.Lay(cf, layout);
        layout.alsoStore.push_back([](clsControlFile& doc) { doc.WaterBodies.WaterBody(1).ScrC = "stored"; });
    };
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(1);
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    EXPECT_EQ(f.grid.rows, 12 + 2);
    EXPECT_EQ(f.grid.cols, 3 + 3);
    // The date count changes so that Apply really stores and relays; even so it runs no alsoStore
    // hook, and only setValue does.
    f.Cell(2, 2) = "2";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).ScrC, "");
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).ScrC, "stored");
}

// A document whose counts would need more rows than the grid has is refused with a message, not
// truncated.
TEST(ShapeLimits, MessagesCountInTheirNounsPlural) {
    // Each case pairs a count and a noun with the expected text: 1 stays singular, while 0 and
    // larger counts take the plural. For a noun of several words only the last word changes.
    struct Case {
        int64_t n;
        const char* noun;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "water body", "1 water body"}, Case{10, "water body", "10 water bodies"},
          Case{3, "branch", "3 branches"}, Case{2, "flux", "2 fluxes"}, Case{0, "pipe", "0 pipes"},
          Case{2, "day", "2 days"}, Case{4, "time-series output", "4 time-series outputs"}})
        EXPECT_EQ(CountOf(c.n, c.noun), c.text);
}

// 40000 item rows cannot fit a grid of at most 32767 rows, so laying the form out throws rather
// than cutting the list short.
TEST(ShapeLimits, ALayoutTooLargeForTheGridIsRefused) {
    const ItemRows table{
        .items = [](clsControlFile&) { return 40000; },
        .itemName = "segment",
        .columns = {{"SOD", "[SOD]",
                     Field<float>([](clsControlFile&, At) { return 0.0f; },
                                  [](clsControlFile&, At, float) {})}},
    };
    clsControlFile cf;
    ParamFormEngine engine(std::make_unique<ShapeForm<ItemRows>>(table));
    // The engine reads its document through CF, which must be set before setText lays the grid.
    engine.CF = &cf;
    FakeGrid grid;
    try {
        engine.setText(grid);
        // This line is reached only if setText returned without throwing.
        FAIL() << "laid out";
    } catch (const LayoutTooLarge& e) {
        // The exception text must carry the count in its plural noun, as CountOf builds it.
        EXPECT_NE(std::string(e.what()).find("40000 segments"), std::string::npos) << e.what();
    }
}

// Shared by three tests: a float field indexed by at.item into TAUCR.
FormField TauField() {
    return Field<float>([](clsControlFile& cf, At at) { return cf.GlobalParam.TAUCR(at.item); },
                        [](clsControlFile& cf, At at, float v) { cf.GlobalParam.setTAUCR(at.item, v); });
}

// Defaults that a form shows where the document holds nothing yet: the switch of an empty text, and a
// group of values when the item's key value is 0. They reach the document with OK, never before.
//
//                       SS#1   SS#2
//   # of groups [NSS]   2
//   Switch [SEDRC]      OFF    on       (group 2 set)
//   Shear [TAUCR]       1E-05  0        (group 2 keeps its 0)
TEST(ShownDefaults, ShownOnFillAndStoredOnlyByOk) {
    // The count sits in row 0, the item headers in row 1, the Switch row in row 2 and the Shear
    // row in row 3, with groups from column 2. The shear default is shown only while the group's
    // switch is empty. A group with a switch set keeps its 0.
    const ItemColumns table{
        .count =
            CountCell{"# of groups", "[NSS]",
                      Field<int32_t>([](clsControlFile& cf, At) { return cf.GlobalParam.NSS(); },
                                     [](clsControlFile& cf, At, int32_t v) { cf.GlobalParam.setNSS(v); })},
        .itemHeader = "SS#",
        .rows = {{.label = "Switch",
                  .keyword = "[SEDRC]",
                  .field = Field<std::string>(
                      [](clsControlFile& cf, At at) { return cf.GlobalParam.SEDRC(at.item); },
                      [](clsControlFile& cf, At at, std::string v) { cf.GlobalParam.setSEDRC(at.item, v); }),
                  .edit = EditType::OnOff,
                  .shownDefault = WhenEmpty(std::string("OFF"))},
                 {.label = "Shear",
                  .keyword = "[TAUCR]",
                  .field = TauField(),
                  .shownDefault = WhenUnset(
                      0.00001f,
                      [](clsControlFile& cf, At at) { return cf.GlobalParam.SEDRC(at.item).empty(); })}},
    };
    // The hook writes SS(1), which has no cell, and does so only on OK.
    auto fill = [table](clsControlFile& cf, FormLayout& layout) {
        table.Lay(cf, layout);
        layout.alsoStore.push_back([](clsControlFile& doc) { doc.GlobalParam.setSS(1, 1.0f); });
    };
    clsControlFile cf;
    cf.GlobalParam.setNSS(2);
    cf.GlobalParam.NSS();
    cf.GlobalParam.setSEDRC(2, "on");
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    // Group 1 has neither switch nor shear and shows both defaults. Group 2 has "on", so its shear
    // of 0 is shown as 0.
    EXPECT_EQ(f.Differing({{2, 2, "OFF"}, {3, 2, "1E-05"}, {2, 3, "on"}, {3, 3, "0"}}),
              std::vector<std::string>{});
    EXPECT_EQ(cf.GlobalParam.SEDRC(1), "") << "nothing is written by the fill";
    EXPECT_EQ(cf.GlobalParam.TAUCR(1), 0.0f);
    EXPECT_FALSE(cf.bDirty());
    EXPECT_FALSE(f.engine.bDirty());

    // Apply lays the grid out again: the defaults are shown again and still not written.
    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.Differing({{2, 2, "OFF"}, {3, 2, "1E-05"}, {2, 4, "OFF"}}), std::vector<std::string>{});
    EXPECT_EQ(cf.GlobalParam.SEDRC(1), "");
    EXPECT_EQ(cf.GlobalParam.SS(1), 0.0f);

    // OK writes every shown default, keeps group 2's own values, and lets the edited 0.5 stand in
    // place of group 3's default.
    f.Cell(3, 4) = "0.5";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.SEDRC(1), "OFF");
    EXPECT_EQ(cf.GlobalParam.TAUCR(1), 0.00001f);
    EXPECT_EQ(cf.GlobalParam.SEDRC(2), "on");
    EXPECT_EQ(cf.GlobalParam.TAUCR(2), 0.0f) << "a group that is set keeps its zeros";
    EXPECT_EQ(cf.GlobalParam.SEDRC(3), "OFF");
    EXPECT_EQ(cf.GlobalParam.TAUCR(3), 0.5f) << "an edit replaces the default";
    EXPECT_EQ(cf.GlobalParam.SS(1), 1.0f) << "a value without a cell comes with OK";
}

// Counts judged as one: a refusal names the count cell and stores nothing, not even the other cells;
// an accepted change lays the grid out again.
TEST(CountStore, ARefusalStoresNothingAndAnAcceptanceRelays) {
    // The count field's setter fails the test if it is ever called, because counts reach the
    // document only through layout.storeCounts. The 40 is the cell's own upper limit.
    const ItemColumns table{
        .count =
            CountCell{"# of groups", "[NSS]",
                      Field<int32_t>([](clsControlFile& cf, At) { return cf.GlobalParam.NSS(); },
                                     [](clsControlFile&, At, int32_t) { FAIL() << "stored on its own"; }),
                      40},
        .itemHeader = "SS#",
        .rows = {{.label = "Shear", .keyword = "[TAUCR]", .field = TauField()}},
    };
    // Records each call of the count store, to check which refusals reach it.
    std::vector<std::map<std::string, int32_t>> asked;
    auto fill = [&](clsControlFile& cf, FormLayout& layout) {
        table.Lay(cf, layout);
        // The store receives every count of the form at once, keyed by keyword. It returns a
        // message to refuse or nothing to accept, and here it refuses 7.
        layout.storeCounts = [&](clsControlFile& doc,
                                 const std::map<std::string, int32_t>& counts) -> std::optional<std::string> {
            asked.push_back(counts);
            if (counts.at("[NSS]") == 7) return "Seven groups do not fit.";
            doc.GlobalParam.setNSS(counts.at("[NSS]"));
            return std::nullopt;
        };
    };
    clsControlFile cf;
    cf.GlobalParam.setNSS(1);
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    f.Cell(2, 2) = "0.25";
    f.Cell(0, 2) = "7";
    // Apply and OK refuse in the same way. The error points at the count value cell (row 0, column
    // 2), and the TAUCR edit is not stored either.
    for (bool apply : {true, false}) {
        const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->message, "Seven groups do not fit.");
        EXPECT_EQ(bad->row, 0);
        EXPECT_EQ(bad->col, 2);
        EXPECT_EQ(cf.GlobalParam.NSS(), 1);
        EXPECT_EQ(cf.GlobalParam.TAUCR(1), 0.0f);
        EXPECT_FALSE(cf.bDirty());
    }
    // The cell's own limit of 40 rejects 41 first, so the store is still called only the twice of
    // the loop above.
    f.Cell(0, 2) = "41";  // beyond the cell's own limit: refused before the store is asked
    ASSERT_TRUE(f.engine.Apply(f.grid));
    EXPECT_EQ(asked.size(), 2u);

    f.Cell(0, 2) = "2";
    // An accepted count is stored by the hook and relays the grid to 2 + 2 = 4 columns, and the
    // pending shear edit remains in its cell.
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(asked.back(), (std::map<std::string, int32_t>{{"[NSS]", 2}}));
    EXPECT_EQ(cf.GlobalParam.NSS(), 2);
    EXPECT_TRUE(cf.bDirty());
    EXPECT_EQ(f.grid.cols, 4);
    EXPECT_EQ(f.Cell(2, 2), "0.25") << "the edit survives the new layout";
}

// The dates and the segments of one water body each fit the grid alone but not together: Apply and
// OK refuse them as one, naming both, and the document keeps its counts; each alone is taken.
TEST(CountStore, TheCountsOfABandAreJudgedTogether) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    // The counts of one water body's band are checked together against the grid's row limit.
    Form f(SnapshotTable(), cf);
    f.Cell(2, 2) = "20000";  // # SNP Date of water body 1
    // Either count alone would fit, but together they need 1 + 3 + 1 + (2 + 20000) + 1 + (2 +
    // 20000) = 40010 rows, more than 32767.
    f.Cell(3, 2) = "20000";  // # SNP Seg.
    for (bool apply : {true, false}) {
        const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
        ASSERT_TRUE(bad);
        // 1 header row, 3 single rows, a gap, 2 + 20000 dates, a gap, 2 + 20000 segments.
        EXPECT_EQ(bad->message,
                  "The form cannot show the lists of water body 1: # SNP Date [NSNP] 20000 and # SNP Seg. "
                  "[NISNP] 20000 would need 40010 rows, more than 32767.");
        // The error points at the first count cell of the band, water body 1's date count.
        EXPECT_EQ(bad->row, 2);
        EXPECT_EQ(bad->col, 2);
        EXPECT_EQ(cf.WaterBodies.WaterBody(1).NSnp(), 0);
        EXPECT_EQ(cf.WaterBodies.WaterBody(1).NISnp(), 0);
        EXPECT_FALSE(cf.bDirty());
    }
    // Water body 2's counts are judged with their own band.
    f.Cell(3, 2) = "0";
    f.Cell(3, 4) = "20000";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).NSnp(), 20000);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).NISnp(), 20000);
    EXPECT_EQ(f.grid.rows, 20011);
}

// A layout that fails after its counts were stored (a later part of the form that does not fit) puts
// the counts back: the document is as it was, and the message is the layout's.
TEST(CountStore, ALayoutThatFailsPutsTheCountsBack) {
    // The pipe count is a document count; the fill below throws once the stored count exceeds 5.
    const ItemColumns table{
        .count = CountCell{"# of Pipes", "[NPI]", DocumentCount(clsControlFile::Counted::Pipes)},
        .itemHeader = "#",
        .itemName = "pipe",
        .rows = {{"Upstream Segment", "[IUPI]",
                  Field<int32_t>(
                      [](clsControlFile& cf, At at) { return cf.Pipes.Pipe(at.item).IUSeg; },
                      [](clsControlFile& cf, At at, int32_t v) { cf.Pipes.Pipe(at.item).IUSeg = v; })}},
    };
    // The table is captured by reference, so it must outlive the form built below.
    auto fill = [&](clsControlFile& cf, FormLayout& layout) {
        table.Lay(cf, layout);
        // The throw comes after the new count has been stored. The engine must then restore the
        // count in both places it is kept and leave the document clean.
        if (cf.Pipes.NumPipe() > 5) throw LayoutTooLarge("Six pipes do not fit.");
    };
    clsControlFile cf;
    cf.SetCountOf(clsControlFile::Counted::Pipes, 2);
    cf.Pipes.Pipe(2).IUSeg = 12;
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    f.Cell(0, 2) = "6";
    for (bool apply : {true, false}) {
        const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->message, "Six pipes do not fit.");
        EXPECT_EQ(cf.Pipes.NumPipe(), 2);
        EXPECT_EQ(cf.GlobalParam.NPI(), 2);
        EXPECT_EQ(cf.Pipes.Pipe(2).IUSeg, 12);
        EXPECT_FALSE(cf.bDirty());
    }
    // 3 pipes fit, so Apply stores the count and the document is marked changed.
    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.Pipes.NumPipe(), 3);
    EXPECT_TRUE(cf.bDirty());
}

// Shapes laid one after another into one grid: a block of groups below another with its own count
// row, rows of one field told apart by their element, and a matrix placed below without numbers or
// header, the grid kept wider than its items.
//
//   row 0  # [NGC]  1
//   row 1           GC #1
//   row 2  Pref 1   p(1,1)
//   row 3  Pref 2   p(1,2)
//   row 4  # [NSS]  2
//   row 5           SS#1   SS#2   (spare)
//   row 6  Shear    t1     t2
//   row 7  Epi #1 x  EPIC   EPIC   (no header, no number)
TEST(StackedShapes, BlocksOneBelowAnotherShareTheGrid) {
    // Setting row.at gives each row its own element prey, so two rows of one field read and write
    // different preferences.
    auto pref = [](int32_t prey) {
        FormRow row{.label = "Pref " + std::to_string(prey),
                    .keyword = "[PREFA]",
                    .field = Field<float>([](clsControlFile& cf,
                                             At at) { return cf.GlobalParam.zooprefa(at.item, at.element); },
                                          [](clsControlFile& cf, At at, float v) {
                                              cf.GlobalParam.setzooprefa(at.item, at.element, v);
                                          })};
        row.at = {1, prey};
        return row;
    };
    // The first block takes the default places: count in row 0, header in row 1, rows from 2. The
    // second is placed at rows 4 to 6 with one spare column. The matrix goes at row 7 and spans at
    // least 3 columns. The grid takes the widest block: 2 + 2 groups + 1 spare = 5 columns.
    auto fill = [pref](clsControlFile& cf, FormLayout& layout) {
        ItemColumns{
            .count = CountCell{"#", "[NGC]",
                               Field<int32_t>(
                                   [](clsControlFile& doc, At) { return doc.GlobalParam.NGC(); },
                                   [](clsControlFile& doc, At, int32_t v) { doc.GlobalParam.setNGC(v); })},
            .itemHeader = "GC #",
            .rows = {pref(1), pref(2)}}
            .Lay(cf, layout);
        ItemColumns{
            .count = CountCell{"#", "[NSS]",
                               Field<int32_t>(
                                   [](clsControlFile& doc, At) { return doc.GlobalParam.NSS(); },
                                   [](clsControlFile& doc, At, int32_t v) { doc.GlobalParam.setNSS(v); })},
            .countRow = 4,
            .headerRow = 5,
            .itemHeader = "SS#",
            .firstRow = 6,
            .extraCols = 1,
            .rows = {{.label = "Shear", .keyword = "[TAUCR]", .field = TauField()}}}
            .Lay(cf, layout);
        Matrix{
            .rowItems = [](clsControlFile&) { return 1; },
            .columnItems = [](clsControlFile&) { return 1; },
            .rowName = [](clsControlFile&, int32_t g) { return "Epi #" + std::to_string(g) + " x"; },
            .headerRow = -1,
            .firstRow = 7,
            .numberCol = -1,
            .minCols = 3,
            .cell = {.label = "EPIC",
                     .field = Field<std::string>(
                         [](clsControlFile& doc, At at) { return doc.GlobalParam.EpiC(at.item, at.element); },
                         [](clsControlFile& doc, At at, std::string v) {
                             doc.GlobalParam.setEpiC(at.item, at.element, v);
                         }),
                     .edit = EditType::OnOff}}
            .Lay(cf, layout);
    };
    clsControlFile cf;
    cf.GlobalParam.setNGC(1);
    cf.GlobalParam.setNSS(2);
    cf.GlobalParam.NSS();
    cf.GlobalParam.NEP();
    cf.GlobalParam.setzooprefa(1, 2, 0.75f);
    cf.GlobalParam.setTAUCR(2, 3.0f);
    cf.GlobalParam.setEpiC(1, 1, "ON");
    FormOnGrid f(std::make_unique<ShapesForm>(fill), cf);
    // Eight rows: two for the first block's count and header, two preference rows, three for the
    // second block, and the matrix row.
    EXPECT_EQ(f.grid.rows, 8);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 2, "1"},
                           {1, 2, "GC #1"},
                           {3, 0, "Pref 2"},
                           {3, 2, "0.75"},
                           {4, 0, "#"},
                           {4, 2, "2"},
                           {5, 3, "SS#2"},
                           {6, 3, "3"},
                           {7, 0, ""},
                           {7, 1, "Epi #1 x"},
                           {7, 2, "ON"}}),
              std::vector<std::string>{});
    EXPECT_EQ(f.Type(4, 2), EditType::Integer);
    // Column 4 is the second block's spare column, so it is bound to nothing.
    EXPECT_EQ(f.Type(6, 4), EditType::ReadOnly);
    // Only cells bound to a field count as bindings; labels, headers and spare cells do not.
    EXPECT_EQ(f.engine.Layout().Bindings().size(), 7u) << "two counts, two preferences, two shears, a switch";

    // Rows 2 and 3 write elements 1 and 2 of the same field for group 1; row 7 writes the matrix
    // switch.
    f.Cell(2, 2) = "0.5";
    f.Cell(3, 2) = "0.25";
    f.Cell(7, 2) = "OFF";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.zooprefa(1, 1), 0.5f);
    EXPECT_EQ(cf.GlobalParam.zooprefa(1, 2), 0.25f);
    EXPECT_EQ(cf.GlobalParam.EpiC(1, 1), "OFF");
}

}  // namespace
