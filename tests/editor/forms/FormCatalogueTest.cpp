// Every form of the section tree written out as one text catalogue and compared with the committed
// FormCatalogue.txt: per form its heading and buttons, the grid's size and fixed rows and columns,
// the column widths (twips) and centred columns, and every row of the grid as it shows on a new
// document of one water body, one branch and one tributary whose other counts are each raised to one
// item: the labels and keywords, and for each value cell the field it edits, its edit type, its
// limits and the text it shows (a default not yet in the document marked "*"). A slip in any of them
// (a swapped label, a wrong default, a column width, a count's lower limit) changes the catalogue.
//
// After a deliberate change, QX_UPDATE_CATALOGUE=1 writes the new catalogue over the committed one;
// the difference is then reviewed like any other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "EditBoxRules.h"
#include "FakeGridSurface.h"
#include "FileText.h"
#include "ParamFormEngine.h"
#include "SectionTree.h"
#include "clsControlFile.h"

namespace {

namespace fs = std::filesystem;

std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string TypeName(int32_t type) {
    switch (type) {
        case EditType::OnOff:
            return "on/off";
        case EditType::Integer:
            return "integer";
        case EditType::Real:
            return "real";
        case EditType::Text:
            return "text";
        default:
            break;
    }
    std::string entries;
    for (const std::string& e : EditBoxRules::ListEntries(type)) entries += (entries.empty() ? "" : " ") + e;
    return "list(" + entries + ")";
}

// A value cell: {FIELD type limits reading = "shown"}, a count as {count FIELD ...}.
std::string Describe(const CellBinding& b, const std::string& shown) {
    std::string d = "{" + std::string(b.isCount ? "count " : "") + (b.field.empty() ? "?" : b.field) + " " +
                    TypeName(b.editType);
    if (b.min || b.max)
        d += " " + (b.min ? Number(*b.min) : std::string()) + ".." + (b.max ? Number(*b.max) : std::string());
    if (b.reading == Reading::LeadingNumber) d += " leading-number";
    if (b.maxLength) d += " <=" + std::to_string(*b.maxLength) + (b.asTyped ? " as typed" : "");
    if (b.working) d += " working";
    d += " = \"" + shown + "\"" + (b.storeUnedited ? "*" : "") + "}";
    return d;
}

// Raises every count of the form that shows 0 to 1 and lays the form out again, until none does.
void RaiseCounts(ParamFormEngine& engine, FakeGrid& grid) {
    for (int pass = 0; pass < 4; ++pass) {
        bool raised = false;
        for (const auto& [cell, b] : engine.Layout().Bindings())
            if (b.isCount && grid.At(cell.first, cell.second) == "0") {
                grid.At(cell.first, cell.second) = "1";
                raised = true;
            }
        for (size_t i = 0; i < engine.Boxes().size(); ++i)
            if (engine.Boxes()[i].binding.isCount && engine.BoxText(i) == "0") {
                engine.SetBoxText(i, "1");
                raised = true;
            }
        if (!raised) return;
        const std::optional<BadCell> bad = engine.Apply(grid);
        ASSERT_FALSE(bad) << bad->message;
    }
}

std::string FormCatalogue(const SectionLeaf& leaf) {
    // A new document of one water body and one branch.
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(1);
    cf.Branches.setNumBranch(1);
    cf.GlobalParam.setNWB(1);
    cf.GlobalParam.setNBR(1);
    cf.SetCountOf(clsControlFile::Counted::Tributaries, 1);  // the tributary file names have no count cell
    cf.FileNames.NWB = 1;
    cf.FileNames.NBR = 1;
    cf.FileNames.NTR = 1;
    cf.FileNames.RedimArray();
    ParamFormEngine engine(leaf.make());
    engine.CF = &cf;
    FakeGrid grid;
    engine.setText(grid);
    RaiseCounts(engine, grid);

    const ParamFormDescription& form = engine.Description();
    std::ostringstream out;
    out << "== " << leaf.key << " \"" << leaf.caption << "\" " << form.Kind() << " heading \""
        << form.Heading() << "\"" << (form.HasApply() ? " Apply" : "")
        << (form.OkIsDefault() ? "" : " OK-not-default") << (form.DesignedMaximised() ? " maximised" : "")
        << "\n";
    out << "grid " << grid.rows << " x " << grid.cols << ", fixed " << grid.fixedRows << " x "
        << grid.fixedCols << "\n";
    const FormLayout& layout = engine.Layout();
    out << "widths";
    for (const auto& [col, twips] : layout.columnWidths) out << " " << col << ":" << twips;
    out << "; centred";
    std::map<int, bool> centred;
    for (int c : layout.centredColumns) centred[c] = true;
    for (const auto& [c, yes] : centred) out << " " << c;
    out << "\n";
    for (size_t i = 0; i < engine.Boxes().size(); ++i) {
        const FormBox& box = engine.Boxes()[i];
        out << "box [" << box.group << "] " << box.label << " | " << box.keyword << " | "
            << Describe(box.binding, engine.BoxText(i)) << "\n";
    }
    for (int r = 0; r < grid.rows; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.cols; ++c) {
            const CellBinding* b = engine.BindingAt(r, c);
            cells.push_back(b != nullptr ? Describe(*b, grid.At(r, c)) : grid.At(r, c));
        }
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        if (cells.empty()) continue;
        out << "r" << r << " |";
        for (const std::string& c : cells) out << " " << c << " |";
        out << "\n";
    }
    return out.str();
}

TEST(FormCatalogue, EveryFormOfTheTreeIsAsCommitted) {
    std::string catalogue;
    for (const SectionLeaf& leaf : SectionTree::Leaves()) {
        ASSERT_NE(leaf.make, nullptr) << leaf.key;
        catalogue += FormCatalogue(leaf) + "\n";
        if (HasFatalFailure()) return;
    }
    const fs::path committed = fs::path(QX_SOURCE_DIR) / "tests" / "editor" / "forms" / "FormCatalogue.txt";
    if (const char* update = std::getenv("QX_UPDATE_CATALOGUE");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(committed, std::ios::binary) << catalogue;
        GTEST_SKIP() << "wrote " << committed;
    }
    const std::string expected = ReadAll(committed);
    if (catalogue == expected) return;
    // The first line that differs, and the whole catalogue beside the test for a diff.
    std::istringstream a(catalogue), b(expected);
    std::string la, lb;
    int line = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) break;
    }
    std::ofstream("FormCatalogue.actual.txt", std::ios::binary) << catalogue;
    FAIL() << "The forms differ from " << committed << " at line " << line << ":\n  committed: " << lb
           << "\n  now:       " << la << "\nThe whole catalogue is in FormCatalogue.actual.txt.";
}

}  // namespace
