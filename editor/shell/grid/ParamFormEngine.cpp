/*
 * Checks grid cell texts against their bindings and carries a parameter form through its life
 * cycle. setText builds a fresh grid manager and layout from the document through the
 * description's Fill, and records each bound cell's text in shown_. setValue and Apply first pull
 * the grid into the manager and check every cell. When a count cell's text differs from its
 * recorded one, they store the counts and lay the grid out again before any other cell is stored.
 * shown_ decides which cells reach the document, and setValue refreshes it after storing, so a
 * second OK stores only new edits; CF must be set before setText or any store runs.
 */
#include "ParamFormEngine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "Utilities.h"
#include "clsControlFile.h"

// Writes the value and edit type into the grid manager and keeps the binding under its cell; a
// second Value on the same cell replaces the earlier binding.
void FormLayout::Value(int row, int col, GridValue value, CellBinding binding) {
    gm.setGridData(row, col, std::move(value));
    gm.setGridType(row, col, binding.editType);
    bindings_[{row, col}] = std::move(binding);
}

namespace {

// Names a cell for messages: the row label alone when there is no column label, the column label
// alone when there is no row label, otherwise both, so "Seg 3" and "Width" give "Seg 3, Width".
std::string CellName(const CellBinding& b) {
    if (b.colLabel.empty()) return b.rowLabel;
    if (b.rowLabel.empty()) return b.colLabel;
    return b.rowLabel + ", " + b.colLabel;
}

std::string LimitText(double v) {
    return GridValueText(v);
}

// An optional sign and digits.
bool IsIntegerText(std::string_view t) {
    // A lone sign leaves no digits: for "-", i becomes 1, which equals the size, so the text is
    // refused; the empty text is refused the same way.
    size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// An optional sign, digits with an optional point (or a point and digits), and an optional exponent.
bool IsRealText(std::string_view t) {
    size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    // At least one digit is needed on either side of the point, so "5.", ".5" and "5" pass while
    // "." and "" fail.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        // An exponent needs its own digits, so "1e" and "1e+" fail; trailing characters such as
        // "1.5x" fail at the final size check.
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

}  // namespace

std::optional<std::string> CheckCell(const CellBinding& binding, const std::string& text) {
    // Blanks around the text are trimmed before every check, so " 12 " counts as 12 and a text
    // cell's length is measured without them.
    const std::string t(Utilities::TrimBlanks(text));
    if (binding.editType == EditType::Text) {
        // Length is compared in bytes of the trimmed text: with maxLength 8, a 9-byte text is
        // refused. A text cell gets no range check.
        if (binding.maxLength && static_cast<int64_t>(t.size()) > *binding.maxLength)
            return CellName(binding) + ": \"" + t + "\" has " + std::to_string(t.size()) +
                   " characters, more than the " + std::to_string(*binding.maxLength) + " that fit.";
        return std::nullopt;
    }
    double value = 0;
    if (binding.editType == EditType::Integer) {
        int64_t v = 0;
        // from_chars does not take a leading '+', so it is skipped for parsing, while
        // IsIntegerText still sees the whole text with its sign.
        const char* first = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
        const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
        // The text is parsed as 64 bits and then held to the 32-bit range, so "2147483648" is
        // refused as not a whole number rather than cut. The message quotes the untrimmed text.
        if (!IsIntegerText(t) || ec != std::errc() || ptr != t.data() + t.size() ||
            v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return CellName(binding) + ": \"" + text + "\" is not a whole number.";
        value = static_cast<double>(v);
    } else if (binding.editType == EditType::Real) {
        double v = 0;
        bool syntax = IsRealText(t);
        if (syntax) {
            // t is not empty here, because IsRealText refuses the empty text.
            const char* first = t.data() + (t[0] == '+' ? 1 : 0);
            syntax = std::from_chars(first, t.data() + t.size(), v).ec == std::errc();
        }
        // A real must also fit a float, the type CellReal converts to: "1e39" passes the syntax
        // check but is refused here.
        if (!syntax || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return CellName(binding) + ": \"" + text + "\" is not a number.";
        value = v;
    } else {
        // Any other edit type is accepted without a check.
        return std::nullopt;
    }
    // Limits are inclusive and are compared as doubles for integers and reals alike: with min 1
    // and max 10, "0" gives "... is out of range; the value must be from 1 to 10."
    if ((binding.min && value < *binding.min) || (binding.max && value > *binding.max)) {
        std::string range;
        if (binding.min && binding.max)
            range = "from " + LimitText(*binding.min) + " to " + LimitText(*binding.max);
        else if (binding.min)
            range = "at least " + LimitText(*binding.min);
        else
            range = "at most " + LimitText(*binding.max);
        return CellName(binding) + ": \"" + text + "\" is out of range; the value must be " + range + ".";
    }
    return std::nullopt;
}

// Meant for text CheckCell has accepted; when nothing parses, from_chars leaves v at 0.
int32_t CellInteger(const std::string& text) {
    const std::string t(Utilities::TrimBlanks(text));
    int32_t v = 0;
    std::from_chars(t.data() + (!t.empty() && t[0] == '+' ? 1 : 0), t.data() + t.size(), v);
    return v;
}

// Parses straight to float after skipping a leading '+'; CheckCell's float-range test means an
// accepted text fits.
float CellReal(const std::string& text) {
    const std::string t(Utilities::TrimBlanks(text));
    float v = 0;
    std::from_chars(t.data() + (!t.empty() && t[0] == '+' ? 1 : 0), t.data() + t.size(), v);
    return v;
}

// Starts with an empty manager and layout, so Layout() and BindingAt work before the first
// setText.
ParamFormEngine::ParamFormEngine(std::unique_ptr<ParamFormDescription> description)
    : form_(std::move(description)),
      gm_(std::make_unique<clsGridMan>()),
      layout_(std::make_unique<FormLayout>(*gm_)) {}

// DirtyChanged is called on every call, even when the value stays the same.
void ParamFormEngine::setbDirty(bool value) {
    dirty_ = value;
    if (DirtyChanged) DirtyChanged(value);
}

const CellBinding* ParamFormEngine::BindingAt(int row, int col) const {
    const auto it = layout_->Bindings().find({row, col});
    return it == layout_->Bindings().end() ? nullptr : &it->second;
}

// The new manager and layout are built on the side and swapped in only after Fill returns, so a
// Fill that throws leaves the old ones in place. The Change handler marks the form dirty on each
// edit the manager reports.
void ParamFormEngine::setText(GridSurface& grid) {
    auto gm = std::make_unique<clsGridMan>();
    auto layout = std::make_unique<FormLayout>(*gm);
    gm->Change = [this] { setbDirty(true); };
    form_->Fill(*CF, *layout);
    gm_ = std::move(gm);
    layout_ = std::move(layout);
    gm_->showGrid(grid);
    // shown_ gets one entry per binding; the later shown_.at calls rely on every bound cell having
    // one.
    shown_.clear();
    for (const auto& [cell, binding] : layout_->Bindings())
        shown_[cell] = GridValueText(gm_->GridData(cell.first, cell.second));
    // Fill may store defaults into the document, but the form itself starts clean.
    setbDirty(false);
}

// Bindings are visited in (row, col) order, so the bad cell reported is the topmost, then the
// leftmost.
std::optional<BadCell> ParamFormEngine::CheckAll() const {
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const std::string text = GridValueText(gm_->GridData(cell.first, cell.second));
        if (auto message = CheckCell(binding, text)) return BadCell{cell.first, cell.second, *message};
    }
    return std::nullopt;
}

// True as soon as one count cell's text differs from its text at fill time; other cells are not
// looked at.
bool ParamFormEngine::CountChanged() const {
    for (const auto& [cell, binding] : layout_->Bindings())
        if (binding.isCount && GridValueText(gm_->GridData(cell.first, cell.second)) != shown_.at(cell))
            return true;
    return false;
}

std::optional<BadCell> ParamFormEngine::StoreCounts() {
    // Without storeCounts, each changed count cell goes through its own store, in (row, col)
    // order, and unchanged count cells are not stored.
    if (!layout_->storeCounts) {
        for (const auto& [cell, binding] : layout_->Bindings()) {
            const std::string text = GridValueText(gm_->GridData(cell.first, cell.second));
            if (binding.isCount && text != shown_.at(cell)) binding.store(*CF, text);
        }
        return std::nullopt;
    }
    // With storeCounts, every count cell goes in, changed or not, keyed by binding id; two cells
    // sharing an id keep the later one in map order.
    std::map<std::string, int32_t> counts;
    std::optional<std::pair<int, int>> first;
    for (const auto& [cell, binding] : layout_->Bindings()) {
        if (!binding.isCount) continue;
        const std::string text = GridValueText(gm_->GridData(cell.first, cell.second));
        counts[binding.id] = CellInteger(text);
        if (!first && text != shown_.at(cell)) first = cell;
    }
    if (auto refused = layout_->storeCounts(*CF, counts)) {
        // A refusal is reported at the first changed count cell, or at cell (0, 0) when none
        // changed.
        const std::pair<int, int> at = first.value_or(std::pair<int, int>{0, 0});
        return BadCell{at.first, at.second, *refused};
    }
    return std::nullopt;
}

std::optional<BadCell> ParamFormEngine::Relayout(GridSurface& grid) {
    // Edited non-count cells are kept by binding id, not by place, because the new layout may move
    // them: a text kept from row 5 is written wherever its id sits after the relayout.
    std::map<std::string, std::string> kept;
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const std::string text = GridValueText(gm_->GridData(cell.first, cell.second));
        if (!binding.isCount && text != shown_.at(cell)) kept[binding.id] = text;
    }
    // A refusal returns before the document is marked changed or the grid is rebuilt.
    if (auto refused = StoreCounts()) return refused;
    // The counts were stored, so the document has changed even when no other cell has.
    CF->setbDirty(true);
    setText(grid);
    bool edited = false;
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const auto it = kept.find(binding.id);
        if (binding.isCount || it == kept.end()) continue;
        // Kept texts are written through the grid's current cell, then SaveCellValues pulls the
        // grid into the new manager; ids missing from the new layout are dropped.
        grid.SetRow(cell.first);
        grid.SetCol(cell.second);
        grid.SetText(it->second);
        edited = true;
    }
    gm_->SaveCellValues(grid);
    // The form stays dirty only when a kept text found a place; shown_ holds the new fill-time
    // texts, so setValue will still store the kept ones.
    setbDirty(edited);
    return std::nullopt;
}

std::optional<BadCell> ParamFormEngine::setValue(GridSurface& grid) {
    // Order matters: pull the grid in, check every cell, relayout on a count change, then store. A
    // bad cell or refused count returns before any non-count cell reaches the document.
    gm_->SaveCellValues(grid);
    if (auto bad = CheckAll()) return bad;
    if (CountChanged())
        if (auto refused = Relayout(grid)) return refused;
    for (const auto& [cell, binding] : layout_->Bindings()) {
        if (binding.isCount) continue;
        const std::string text = GridValueText(gm_->GridData(cell.first, cell.second));
        // Unchanged cells are skipped unless storeUnedited is set, which is how a shown default
        // reaches the document on OK only.
        if (text != shown_.at(cell) || binding.storeUnedited) binding.store(*CF, text);
    }
    // alsoStore runs after every cell, and only here, not in Apply.
    for (const auto& store : layout_->alsoStore) store(*CF);
    // What is stored is now what the grid shows.
    for (auto& [cell, text] : shown_) text = GridValueText(gm_->GridData(cell.first, cell.second));
    setbDirty(false);
    CF->setbDirty(true);
    return std::nullopt;
}

std::optional<BadCell> ParamFormEngine::Apply(GridSurface& grid) {
    gm_->SaveCellValues(grid);
    if (auto bad = CheckAll()) return bad;
    // Apply stores only counts, through Relayout; with no count change it stores nothing and
    // leaves the dirty flag as it was.
    if (CountChanged()) return Relayout(grid);
    return std::nullopt;
}
