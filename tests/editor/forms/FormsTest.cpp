// The parameter-form engine with the title and pipes forms, filled from and stored into a document
// over a table grid: the template's fill, store, Apply and dirty rules, and the checks that keep a
// bad cell out of the document.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "EditBoxRules.h"
#include "FileText.h"
#include "FormOnGrid.h"
#include "ParamFormEngine.h"
#include "SectionTree.h"
#include "TempDir.h"
#include "clsControlFile.h"
#include "frmGP_Title.h"
#include "frmSS_Pipe.h"

namespace {

using Form = FormOnGrid;

uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

}  // namespace

TEST(TitleForm, FillsTenLinesAndStoresThemAsTyped) {
    clsControlFile cf;
    cf.WaterBodies.WaterBody(1).setTitleLines(2, "Second line");
    Form f(std::make_unique<frmGP_Title>(), cf);
    EXPECT_EQ(f.grid.rows, 11);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.grid.fixedRows, 1);
    EXPECT_EQ(f.grid.fixedCols, 2);
    EXPECT_EQ(f.Cell(1, 1), "Title 1");
    EXPECT_EQ(f.Cell(10, 1), "Title 10");
    EXPECT_EQ(f.Cell(2, 2), "Second line");
    EXPECT_EQ(f.Cell(1, 2), "");
    EXPECT_EQ(f.engine.gm().GridType(3, 2), EditType::Text);
    EXPECT_EQ(f.engine.gm().GridType(3, 1), EditType::ReadOnly);
    EXPECT_FALSE(f.engine.bDirty());
    EXPECT_FALSE(cf.bDirty());

    // The 72 columns the card holds, blanks and all; one more is refused.
    const std::string fullTitle = "  " + std::string(69, 'x') + " ";
    f.Cell(3, 2) = fullTitle + "y";
    const std::optional<BadCell> bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message, "Title 3: \"" + fullTitle + "y\" has 73 characters, more than the 72 that fit.");
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).TitleLines(3), "");
    EXPECT_FALSE(cf.bDirty());
    f.Cell(3, 2) = fullTitle;
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).TitleLines(3), fullTitle);
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).TitleLines(2), "Second line");
    EXPECT_TRUE(cf.bDirty());
    EXPECT_FALSE(f.engine.bDirty());
}

TEST(TitleForm, OkWithoutAnEditStillMarksTheDocument) {
    clsControlFile cf;
    Form f(std::make_unique<frmGP_Title>(), cf);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_TRUE(cf.bDirty());
}

TEST(PipeForm, CountZeroLaysOutThreeColumns) {
    clsControlFile cf;
    Form f(std::make_unique<frmSS_Pipe>(), cf);
    EXPECT_EQ(f.grid.rows, 22);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(0, 0), "# of Pipes");
    EXPECT_EQ(f.Cell(0, 1), "[NPI]");
    EXPECT_EQ(f.Cell(0, 2), "0");
    EXPECT_EQ(f.Cell(1, 1), "Pipe");
    EXPECT_EQ(f.Cell(1, 2), "");
    EXPECT_EQ(f.Cell(2, 2), "");
    EXPECT_EQ(f.engine.gm().GridType(0, 2), EditType::Integer);
    EXPECT_EQ(f.engine.gm().GridType(2, 2), EditType::ReadOnly);
    EXPECT_EQ(f.Cell(10, 0), "Up Wthdrwl Loc: DOWN/LAT");
    EXPECT_EQ(f.Cell(11, 0), "Read dynamic pipe file?");
    EXPECT_EQ(f.Cell(21, 1), "[KBDPI]");
}

TEST(PipeForm, CountCycleThroughApplyKeepsEditsAndTheFirstPipe) {
    clsControlFile cf;
    Form f(std::make_unique<frmSS_Pipe>(), cf);

    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.Pipes.NumPipe(), 3);
    EXPECT_EQ(cf.GlobalParam.NPI(), 3);
    EXPECT_TRUE(cf.bDirty()) << "a count stored by Apply is a change of the document";
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Cell(1, 2), "#1");
    EXPECT_EQ(f.Cell(1, 4), "#3");
    EXPECT_EQ(f.Cell(2, 3), "0");
    // A new pipe starts with the keywords and switches its rows show, in the document at once.
    EXPECT_EQ(f.Differing({{10, 4, "DOWN"}, {11, 4, "OFF"}, {12, 4, "DISTR"}, {17, 4, "DISTR"}}),
              std::vector<std::string>{});
    EXPECT_EQ(cf.Pipes.Pipe(3).WTHLC_PIPE, "DOWN");
    EXPECT_EQ(cf.Pipes.Pipe(3).DYNPIPE, "OFF");
    EXPECT_EQ(cf.Pipes.Pipe(3).TribPlU, "DISTR");
    EXPECT_EQ(cf.Pipes.Pipe(3).TribPlD, "DISTR");
    EXPECT_EQ(f.engine.gm().GridType(10, 3), 15);
    EXPECT_EQ(f.engine.gm().GridType(11, 3), EditType::OnOff);
    EXPECT_FALSE(f.engine.bDirty());

    // Edits made before an Apply survive it when their pipe does.
    f.Cell(2, 2) = "12";
    f.Cell(6, 2) = "0.75";
    f.Cell(2, 4) = "30";
    f.Cell(0, 2) = "1";
    cf.setbDirty(false);
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.Pipes.NumPipe(), 1);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(2, 2), "12");
    EXPECT_EQ(f.Cell(6, 2), "0.75");
    EXPECT_TRUE(f.engine.bDirty());
    EXPECT_TRUE(cf.bDirty());
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 0) << "Apply stores only the count";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 12);
    EXPECT_FLOAT_EQ(cf.Pipes.Pipe(1).DIA, 0.75f);

    f.Cell(0, 2) = "0";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.Pipes.NumPipe(), 0);
    EXPECT_EQ(cf.GlobalParam.NPI(), 0);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(2, 2), "");

    // The document keeps its first pipe while the count is 0.
    f.Cell(0, 2) = "1";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.Cell(2, 2), "12");
    EXPECT_EQ(f.Cell(6, 2), "0.75");
}

TEST(PipeForm, OkWithAnUnappliedCountAppliesItFirst) {
    clsControlFile cf;
    cf.Pipes.setNumPipe(1);
    Form f(std::make_unique<frmSS_Pipe>(), cf);
    f.Cell(0, 2) = "2";
    f.Cell(2, 2) = "7";
    f.Cell(10, 2) = "lat";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Pipes.NumPipe(), 2);
    EXPECT_EQ(cf.GlobalParam.NPI(), 2);
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 7);
    EXPECT_EQ(cf.Pipes.Pipe(1).WTHLC_PIPE, "lat");
    EXPECT_TRUE(cf.bDirty());
}

TEST(PipeForm, ABadCellStoresNothing) {
    struct Case {
        int row;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {2, "", "Upstream Segment [IUPI], pipe #1: \"\" is not a whole number."},
        {2, "-", "not a whole number"},
        {2, "1-2", "not a whole number"},
        {2, "1.5", "not a whole number"},
        {2, "99999999999",
         "Upstream Segment [IUPI], pipe #1: \"99999999999\" is out of range; the value must be from -999999 "
         "to "
         "9999999, as its field in the control file has 8 columns."},
        {6, "E", "Diameter, m [WPI], pipe #1: \"E\" is not a number."},
        {6, "1-2", "not a number"},
        {6, "", "not a number"},
        {6, "1e999", "not a number"},
        {0, "-1", "# of Pipes [NPI]: \"-1\" is out of range; the value must be from 0 to 32765."},
        {0, "x", "not a whole number"},
    };
    for (const Case& c : cases) {
        clsControlFile cf;
        cf.Pipes.setNumPipe(1);
        cf.Pipes.Pipe(1).IUSeg = 4;
        cf.Pipes.Pipe(1).DIA = 1.5f;
        Form f(std::make_unique<frmSS_Pipe>(), cf);
        f.Cell(3, 2) = "8";  // a good edit that must not be stored either
        f.Cell(c.row, 2) = c.text;
        for (bool apply : {false, true}) {
            const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
            ASSERT_TRUE(bad) << c.text;
            EXPECT_EQ(bad->row, c.row);
            EXPECT_EQ(bad->col, 2);
            EXPECT_NE(bad->message.find(c.says), std::string::npos) << bad->message;
            EXPECT_EQ(cf.Pipes.NumPipe(), 1);
            EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 4);
            EXPECT_EQ(cf.Pipes.Pipe(1).IDSeg, 0);
            EXPECT_EQ(cf.Pipes.Pipe(1).DIA, 1.5f);
            EXPECT_FALSE(cf.bDirty());
        }
    }
}

TEST(PipeForm, NumbersInOtherNotationsAreAccepted) {
    clsControlFile cf;
    cf.Pipes.setNumPipe(1);
    Form f(std::make_unique<frmSS_Pipe>(), cf);
    f.Cell(2, 2) = " +12 ";
    f.Cell(4, 2) = "-1.5E+02";
    f.Cell(5, 2) = ".5";
    f.Cell(6, 2) = "3.";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 12);
    EXPECT_EQ(cf.Pipes.Pipe(1).INV_U, -150.0f);
    EXPECT_EQ(cf.Pipes.Pipe(1).INV_D, 0.5f);
    EXPECT_EQ(cf.Pipes.Pipe(1).DIA, 3.0f);
}

TEST(PipeForm, AnUneditedRealKeepsEveryBit) {
    clsControlFile cf;
    cf.Pipes.setNumPipe(1);
    const float precise = std::nextafter(1.0f, 2.0f);  // shows as "1" with 7 significant digits
    cf.Pipes.Pipe(1).DIA = precise;
    cf.Pipes.Pipe(1).Length = 0.123456789f;
    Form f(std::make_unique<frmSS_Pipe>(), cf);
    EXPECT_EQ(f.Cell(6, 2), "1");
    EXPECT_EQ(f.Cell(7, 2), "0.1234568");
    f.Cell(2, 2) = "5";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(Bits(cf.Pipes.Pipe(1).DIA), Bits(precise));
    EXPECT_EQ(Bits(cf.Pipes.Pipe(1).Length), Bits(0.123456789f));
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 5);
}

TEST(PipeForm, ShowsTheCollectionCountNotTheGlobalOne) {
    clsControlFile cf;
    cf.Pipes.setNumPipe(2);
    cf.GlobalParam.setNPI(5);
    Form f(std::make_unique<frmSS_Pipe>(), cf);
    EXPECT_EQ(f.Cell(0, 2), "2");
    EXPECT_EQ(f.grid.cols, 4);
}

namespace {

// A value for every bound cell that no other cell of the form gets (as far as the cell's kind has
// values enough), valid for its kind and limits and short enough for an 8-column card field.
class DistinctValues {
  public:
    std::string For(const CellBinding& b) {
        const int k = next_++;
        switch (b.editType) {
            case EditType::Integer: {
                const int64_t lo = b.min ? static_cast<int64_t>(std::ceil(*b.min)) : 0;
                const int64_t hi = b.max ? static_cast<int64_t>(std::floor(*b.max)) : lo + 99999;
                return std::to_string(lo + (11 + k) % (hi - lo + 1));
            }
            case EditType::Real:
                return std::to_string(11 + k) + ".25";
            case EditType::Text:
                return "t" + std::to_string(k);
            default:
                break;
        }
        // A switch or a list keyword: the entries in every mix of letter case, which the cards keep.
        const std::vector<std::string> entries = b.editType == EditType::OnOff
                                                     ? std::vector<std::string>{"ON", "OFF"}
                                                     : EditBoxRules::ListEntries(b.editType);
        std::vector<std::string> variants;
        for (const std::string& e : entries)
            for (unsigned mask = 0; mask < (1u << std::min<size_t>(e.size(), 6)); ++mask) {
                std::string v = e;
                for (size_t i = 0; i < v.size() && i < 6; ++i)
                    if (mask & (1u << i))
                        v[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(v[i])));
                variants.push_back(v);
            }
        return variants[static_cast<size_t>(k) % variants.size()];
    }

  private:
    int next_ = 0;
};

// The cells of a form filled from `cf`, by their binding's identity.
std::map<std::string, std::string> BoundCells(const SectionLeaf& leaf, clsControlFile& cf) {
    ParamFormEngine engine(leaf.make());
    engine.CF = &cf;
    FakeGrid grid;
    engine.setText(grid);
    std::map<std::string, std::string> cells;
    for (const auto& [cell, binding] : engine.Layout().Bindings())
        cells[binding.id] = grid.At(cell.first, cell.second);
    for (size_t i = 0; i < engine.Boxes().size(); ++i)
        cells[engine.Boxes()[i].binding.id] = engine.BoxText(i);
    return cells;
}

bool IsKeywordCell(int32_t editType) {
    return editType == EditType::OnOff || (editType >= EditType::FirstList && editType <= EditType::LastList);
}

// Keywords that the forms show for a field of another name on its card; every other keyword in
// brackets is the name of the field it edits.
const std::set<std::pair<std::string, std::string>> kShownUnderAnotherName = {
    {"LATPIC", "WTHLC"},  {"LATSPC", "WTHLC"}, {"LATGTC", "WTHLC"},  {"LATPUC", "WTHLC"},
    {"DYNGTC", "DYNVAR"}, {"IDPD", "IDPU"},    {"Slope", "SLOPE"},   {"SlopeC", "SLOPEC"},
    {"QXLC", "VPLC"},     {"NQXL", "NVPL"},    {"QXLD", "VPLD"},     {"QXLF", "VPLF"},
    {"PRNSC", "SEDPRC"},  {"Type", "TYPE"},    {"C_ARBQ10", "CGQ10"}};
// Fields whose rows are named from the model's name tables; a name carries its variable's code in
// brackets ("Timestep violations [NVIOL]"), not a field.
const std::set<std::string> kRowsNamedByCode = {"HPRWBC"};

// The keyword in brackets of a cell's row label ("Str Top [KTSTR] 2" gives KTSTR), or nothing.
std::optional<std::string> BracketedKeyword(const std::string& label) {
    const size_t open = label.rfind('[');
    const size_t close = open == std::string::npos ? open : label.find(']', open);
    if (close == std::string::npos) return std::nullopt;
    return label.substr(open + 1, close - open - 1);
}

// The keyword a row shows for the field `field`: the field's name, or the name followed by the number
// of its group ("[EXA2]").
bool KeywordNames(const std::string& keyword, const std::string& field) {
    if (keyword.compare(0, field.size(), field) != 0) return false;
    const std::string rest = keyword.substr(field.size());
    return rest.find_first_not_of("0123456789") == std::string::npos;
}

// Texts that stand in a cell in place of a value (the linkage name of water bodies after the first):
// typed over, they store a value that the form then does not show.
const std::set<std::string> kPlaceholders = {"Not Used"};

}  // namespace

// Every form of the section tree over the example: OK without an edit stores what the form shows and
// the file written afterwards is the example byte for byte (the example holds the linkage output as
// the linkage form writes it, water body 2's OFF); Cancel (the form dropped without OK) leaves the
// document as it was and unmarked.
TEST(AllForms, OkWithoutAnEditKeepsTheFileAndCancelChangesNothing) {
    const std::string example = ReadAll(ExampleControlFile());
    for (const SectionLeaf& leaf : SectionTree::Leaves()) {
        ASSERT_NE(leaf.make, nullptr) << leaf.key << " opens no form";
        SCOPED_TRACE(std::string(leaf.key));
        const std::string& afterOk = example;
        for (bool ok : {true, false}) {
            clsControlFile cf;
            ASSERT_TRUE(cf.ReadFromText("qx_con.npt", example));
            {
                Form f(leaf.make(), cf);
                if (ok) {
                    ASSERT_FALSE(f.engine.setValue(f.grid));
                }
            }
            EXPECT_EQ(cf.bDirty(), ok);
            EXPECT_EQ(cf.WriteToText(), ok ? afterOk : example) << (ok ? "OK" : "Cancel");
        }
    }
}

// Every form of the section tree over the example: each bound cell gets a value of its own and OK
// stores them all; a new form filled from the document, and one filled from the saved and reread
// file, show each value in the cell it was typed into. A cell bound to another cell's field shows
// the other's value; a row whose bracketed keyword names another field than the one it edits is
// reported by name.
TEST(AllForms, EveryCellStoresIntoItsOwnField) {
    size_t forms = 0;
    for (const SectionLeaf& leaf : SectionTree::Leaves()) {
        ASSERT_NE(leaf.make, nullptr) << leaf.key << " opens no form";
        ++forms;
        SCOPED_TRACE(std::string(leaf.key));
        // A copy: opening leaves a numbered backup beside the file.
        TempDir dir("forms");
        const std::filesystem::path file = CopyExample(dir.Path(), "qx_con.npt");
        clsControlFile cf;
        cf.CFFileName = file.string();
        ASSERT_TRUE(cf.OpenFile());

        ParamFormEngine engine(leaf.make());
        EXPECT_EQ(engine.Description().Kind(), leaf.formClass);
        engine.CF = &cf;
        FakeGrid grid;
        engine.setText(grid);
        DistinctValues values;
        std::map<std::string, std::string> typed;
        std::map<std::string, int32_t> types;
        // Each bound cell or box: named once, holding a value of its kind, its keyword naming its field;
        // it gets a value of its own unless it is a count.
        auto visit = [&](const CellBinding& binding, const std::string& shown) -> std::optional<std::string> {
            EXPECT_FALSE(CheckCell(binding, shown)) << binding.id;
            EXPECT_TRUE(types.emplace(binding.id, binding.editType).second)
                << "two cells named " << binding.id;
            const std::optional<std::string> keyword = BracketedKeyword(binding.rowLabel);
            if (keyword && !kRowsNamedByCode.count(binding.field) && !KeywordNames(*keyword, binding.field) &&
                binding.field != "count") {
                EXPECT_TRUE(kShownUnderAnotherName.count({*keyword, binding.field}))
                    << binding.rowLabel << " edits the field " << binding.field;
            }
            if (binding.isCount) return std::nullopt;  // a count lays the form out anew
            if (kPlaceholders.count(shown)) return std::nullopt;
            const std::string v = values.For(binding);
            typed[binding.id] = v;
            return v;
        };
        for (const auto& [cell, binding] : engine.Layout().Bindings()) {
            EXPECT_EQ(engine.gm().GridType(cell.first, cell.second), binding.editType) << binding.id;
            if (auto v = visit(binding, grid.At(cell.first, cell.second)))
                grid.At(cell.first, cell.second) = *v;
        }
        for (size_t i = 0; i < engine.Boxes().size(); ++i)
            if (auto v = visit(engine.Boxes()[i].binding, engine.BoxText(i))) engine.SetBoxText(i, *v);
        ASSERT_FALSE(engine.setValue(grid));
        ASSERT_FALSE(typed.empty());

        const std::map<std::string, std::string> again = BoundCells(leaf, cf);
        ASSERT_TRUE(cf.SaveFile());
        clsControlFile back;
        back.CFFileName = file.string();
        ASSERT_TRUE(back.OpenFile());
        const std::map<std::string, std::string> reread = BoundCells(leaf, back);
        for (const auto& [id, v] : typed) {
            EXPECT_EQ(again.at(id), v) << id;
            // The lists of keywords read some cards upper-cased; their letter case is no place.
            if (IsKeywordCell(types.at(id)))
                EXPECT_EQ(Utilities::ToUpper(reread.at(id)), Utilities::ToUpper(v)) << id;
            else
                EXPECT_EQ(reread.at(id), v) << id;
        }
    }
    EXPECT_EQ(forms, SectionTree::Leaves().size());
}
