// Every leaf of the control-file tree, of every form family, as a user meets it: double-click the
// leaf, give one of its cells a new value, OK, Save, and read the file back into a form of the same
// leaf. A leaf that opens no form fails, so the tree cannot grow a leaf without its form.
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "EditBoxRules.h"
#include "EditorWindow.h"
#include "FakeGridSurface.h"
#include "FlexGrid.h"
#include "ParamFormEngine.h"
#include "ParameterForm.h"
#include "SectionTree.h"
#include "TestRegistry.h"
#include "myEditBox.h"

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool IsList(int32_t type) {
    return type >= EditType::FirstList && type <= EditType::LastList;
}

// The cell to edit and the value it gets.
struct Edit {
    int row = -1, col = -1;
    int32_t type = 0;
    std::string value;
};

// A value for a cell other than the one it shows, valid for its kind and limits; nothing when the
// cell admits no other.
std::optional<std::string> OtherValue(const CellBinding& b, const std::string& shown) {
    if (b.editType == EditType::OnOff) return Upper(shown) == "ON" ? "OFF" : "ON";
    if (IsList(b.editType)) {
        for (const std::string& e : EditBoxRules::ListEntries(b.editType))
            if (Upper(e) != Upper(shown)) return e;
        return std::nullopt;
    }
    if (b.editType == EditType::Text) return shown == "edited" ? "edited2" : "edited";
    if (b.editType != EditType::Integer && b.editType != EditType::Real) return std::nullopt;
    const bool whole = b.editType == EditType::Integer;
    std::vector<double> tries = whole ? std::vector<double>{3, 2} : std::vector<double>{12.5, 0.25};
    if (b.min) tries.push_back(*b.min);
    if (b.max) tries.push_back(*b.max);
    for (double v : tries) {
        if ((b.min && v < *b.min) || (b.max && v > *b.max)) continue;
        const std::string text = whole ? std::to_string(static_cast<int64_t>(v)) : GridValueText(v);
        if (text != shown) return text;
    }
    return std::nullopt;
}

// The cell of the leaf's form to edit: of the kinds that change least of the rest (a real, then a
// switch, a text, a keyword, and a whole number last, which may be a segment or a count of items),
// never a count cell and never a placeholder text.
std::optional<Edit> ChooseEdit(const char* key, clsControlFile& cf) {
    ParamFormEngine engine(SectionTree::MakeForm(key));
    engine.CF = &cf;
    FakeGrid grid;
    engine.setText(grid);
    auto rank = [](int32_t type) {
        if (type == EditType::Real) return 0;
        if (type == EditType::OnOff) return 1;
        if (type == EditType::Text) return 2;
        if (IsList(type)) return 3;
        return 4;
    };
    std::optional<Edit> best;
    for (const auto& [cell, binding] : engine.Layout().Bindings()) {
        if (binding.isCount) continue;
        const std::string& shown = grid.At(cell.first, cell.second);
        if (shown == "Not Used") continue;
        const std::optional<std::string> value = OtherValue(binding, shown);
        if (!value) continue;
        if (!best || rank(binding.editType) < rank(best->type))
            best = Edit{cell.first, cell.second, binding.editType, *value};
    }
    return best;
}

// The first cell of the form, as a text, whose text its column cuts, or whose column is narrower
// than the edit box's list of its keywords, or that has no tip with its whole text; empty when
// every one shows whole.
QString CutCell(const char* key, ParameterForm& form, clsControlFile& cf) {
    ParamFormEngine engine(SectionTree::MakeForm(key));
    engine.CF = &cf;
    FakeGrid types;
    engine.setText(types);
    FlexGrid& grid = *form.MSFlexGrid1;
    const QFontMetrics fm = grid.fontMetrics();
    for (int c = 0; c < grid.Model()->columnCount(); ++c)
        for (int r = 0; r < grid.Model()->rowCount(); ++r) {
            const QString text = QString::fromStdString(grid.Model()->Text(r, c));
            const int32_t type = engine.gm().GridType(r, c);
            int need = fm.horizontalAdvance(text);
            if (IsList(type)) {
                form.ebEB1->setEBType(type);
                need = std::max(need, form.ebEB1->Combo1->sizeHint().width());
            }
            // A text that is cut all the same shows whole in the cell's tip.
            if (!text.isEmpty() &&
                grid.Model()->data(grid.Model()->index(r, c), Qt::ToolTipRole).toString() != text)
                return QString("%1 (%2, %3) has no tip").arg(key).arg(r).arg(c);
            if (need > grid.columnWidth(c))
                return QString("%1 (%2, %3) \"%4\" needs %5, has %6")
                    .arg(key)
                    .arg(r)
                    .arg(c)
                    .arg(text)
                    .arg(need)
                    .arg(grid.columnWidth(c));
        }
    return {};
}

}  // namespace

class EveryLeafWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void everyLeafOpensEditsOkSavesAndReadsBack() {
        size_t done = 0;
        for (const SectionLeaf& leaf : SectionTree::Leaves()) {
            const std::string key(leaf.key);
            const char* k = key.c_str();
            ExampleEditor e;
            ParameterForm* form = e.Open(k);
            QVERIFY2(form != nullptr, qPrintable(QString("%1 opens no form").arg(k)));
            QCOMPARE(form->Kind(), std::string(leaf.formClass));
            QVERIFY2(!form->bDirty(), k);
            const QString cut = CutCell(k, *form, e.doc());
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            const std::optional<Edit> edit = ChooseEdit(k, e.doc());
            QVERIFY2(edit.has_value(), qPrintable(QString("%1 has no cell to edit").arg(k)));

            form->MSFlexGrid1->Model()->SetText(edit->row, edit->col, edit->value, false);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QVERIFY2(!form->IsLoaded(), qPrintable(QString("%1: %2").arg(k, e.prompts.Take().join("; "))));
            QVERIFY2(e.doc().bDirty(), k);
            const auto back = e.Saved();
            QVERIFY2(!e.doc().bDirty(), k);
            const std::string reread = ShownInForm(k, *back, edit->row, edit->col);
            const bool keyword = edit->type == EditType::OnOff || IsList(edit->type);
            QVERIFY2(
                keyword ? Upper(reread) == Upper(edit->value) : reread == edit->value,
                qPrintable(QString("%1 (%2, %3): typed %4, read back %5")
                               .arg(k)
                               .arg(edit->row)
                               .arg(edit->col)
                               .arg(QString::fromStdString(edit->value), QString::fromStdString(reread))));
            QVERIFY2(e.prompts.Take().isEmpty(), k);
            ++done;
        }
        QCOMPARE(done, SectionTree::Leaves().size());
        QVERIFY(done >= 56);
    }

    // Tributaries 3 to 5, withdrawals 2 to 4 and gates 2 and 3 with Apply and OK: each OK says which
    // are still at (upstream) segment 0 and closes the form, and the saved file holds the new items'
    // placement and interpolation keywords, never blanks.
    void newTributariesAndWithdrawalsAreSavedWithTheirKeywords() {
        ExampleEditor e;
        struct Case {
            const char* key;
            const char* count;
            const char* said;
        };
        for (const Case& c :
             {Case{"SS_TRIB", "5",
                   "The segments [ITR] of tributaries 4 (0) and 5 (0) are no segment of the grid "
                   "(1 to 40): the model cannot place them. Give each its segment before running the "
                   "model."},
              Case{"SS_WITHD", "4",
                   "The segments [IWD] of withdrawals 3 (0) and 4 (0) are no segment of the grid "
                   "(1 to 40): the model cannot place them. Give each its segment before running the "
                   "model."},
              Case{"SS_GATE", "3",
                   "The segments [IUGT] of gates 2 (0) and 3 (0) are no segment of the grid (1 to 40): "
                   "the model cannot place them. Give each its segment before running the model."}}) {
            ParameterForm* form = e.Open(c.key);
            QVERIFY2(form != nullptr, c.key);
            form->MSFlexGrid1->Model()->SetText(0, 2, c.count, false);
            QTest::mouseClick(form->cmdApply, Qt::LeftButton);
            QVERIFY2(e.prompts.Take().isEmpty(), c.key);
            QTest::mouseClick(form->cmkOK, Qt::LeftButton);
            QVERIFY2(!form->IsLoaded(), c.key);
            QCOMPARE(e.prompts.shown.size(), size_t(1));
            QCOMPARE(e.prompts.shown[0].icon, EditorPrompts::Icon::Exclamation);
            QCOMPARE(e.prompts.Take(), QStringList(c.said));
        }
        const auto back = e.Saved();
        QCOMPARE(back->Tributaries.NTR(), 5);
        QCOMPARE(back->Withdrawals.NWD(), 4);
        for (int32_t i : {4, 5}) {
            QCOMPARE(back->Tributaries.PTRC(i), std::string("DISTR"));
            QCOMPARE(back->Tributaries.TRIC(i), std::string("OFF"));
            QCOMPARE(back->Tributaries.ITR(i), 0);
        }
        for (int32_t i : {3, 4}) QCOMPARE(back->Withdrawals.WDIC(i), std::string("OFF"));
        QCOMPARE(back->Tributaries.PTRC(2), std::string("DENSITY"));  // the old ones as they were
        QVERIFY(e.prompts.Take().isEmpty());
    }
};

QX_REGISTER_WINDOW_TEST(EveryLeafWindowTest);
#include "EveryLeafWindowTest.moc"
