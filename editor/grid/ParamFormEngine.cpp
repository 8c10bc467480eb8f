/*
 * Turns a parameter form's grid cells and boxes into checked values of the document CF and stores
 * them. FormLayout collects each cell's value and CellBinding by (row, column), and each box with
 * its text, under the same index. ParamFormEngine lays a layout from the form description and
 * records what every cell and box showed when laid (`shown_`, `boxShown_`); Apply and OK compare
 * the current texts with these to find edits. OK saves the grid, runs CheckAll, stores counts and
 * re-lays when a count changed, then stores every changed or `storeUnedited` value. CheckCell,
 * StoredText, CellInteger and CellReal together decide how a cell's text becomes a value.
 */
#include "ParamFormEngine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "CodePage.h"
#include "Utilities.h"
#include "clsControlFile.h"

// A second call for the same cell replaces its binding.
void FormLayout::Value(int row, int col, GridValue value, CellBinding binding) {
    gm.setGridData(row, col, std::move(value));
    gm.setGridType(row, col, binding.editType);
    bindings_[{row, col}] = std::move(binding);
}

// `boxTexts_` and `boxes_` grow together, so one index names a box and its text.
void FormLayout::Box(FormBox box, GridValue value) {
    boxTexts_.push_back(GridValueText(value));
    boxes_.push_back(std::move(box));
}

namespace {

// The name used in messages, for example "Bottom Elevation [EBOT], WB 1", or either label alone
// when the other is empty.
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
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

}  // namespace

double LeadingValue(const std::string& text) {
    return Utilities::Val(text);
}

// Rounds halves to even (2.5 gives 2, 3.5 gives 4). A NaN or a value outside int32 fails the
// comparison and gives nullopt.
std::optional<int32_t> LeadingInteger(const std::string& text) {
    const double r = Utilities::RoundHalfEven(LeadingValue(text));
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

namespace {

// Values such as 1e39 or an infinity fail, since the cell's value is held as a float.
bool FitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace

// Only cells read by their leading number are rewritten. An integer cell's "12-" becomes "12", and
// one beyond the int32 range becomes "0". A real cell gets the float's shortest round-trip text.
std::string StoredText(const CellBinding& binding, const std::string& text) {
    if (binding.reading != Reading::LeadingNumber) return text;
    if (binding.editType == EditType::Integer) return std::to_string(LeadingInteger(text).value_or(0));
    if (binding.editType == EditType::Real) {
        // The shortest text that reads back as the same single-precision value.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(LeadingValue(text)));
        return std::string(buf, r.ptr);
    }
    return text;
}

// Returns the message for a refused text, or nullopt when accepted. Edit types other than text,
// integer and real, such as switches and keyword lists, are accepted unchecked.
std::optional<std::string> CheckCell(const CellBinding& binding, const std::string& text) {
    const std::string t(Utilities::TrimBlanks(text));
    if (binding.editType == EditType::Text) {
        // The files hold 8-bit text: a character takes one byte of the field, and one without a byte
        // in the code page cannot be saved at all.
        std::string unwritable;
        if (!qx::ToCodePage(text, &unwritable))
            return CellName(binding) + ": \"" + unwritable +
                   "\" cannot be saved; the file holds 8-bit text (the Western code page), which has no such "
                   "character.";
        // The length is measured on the trimmed text unless the field keeps blanks (`asTyped`).
        // The code-page test above always sees the text as typed.
        const std::string& measured = binding.asTyped ? text : t;
        const size_t characters = qx::CharacterCount(measured);
        if (binding.maxLength && static_cast<int64_t>(characters) > *binding.maxLength)
            return CellName(binding) + ": \"" + measured + "\" has " + std::to_string(characters) +
                   " characters, more than the " + std::to_string(*binding.maxLength) + " that fit.";
        return std::nullopt;
    }
    if (binding.editType != EditType::Integer && binding.editType != EditType::Real) return std::nullopt;
    const std::string quoted = qx::QuotedPrefix(text);
    // A number copied from a spreadsheet of a comma locale: read by its leading number it would lose
    // its decimals without a word ("300,5" as 300), read whole it is no number; it is named either way.
    if (qx::HoldsDigitComma(t)) {
        const qx::CommaNumberNames names = qx::NameCommaNumber(t);
        return CellName(binding) + ": " + quoted + " is written with " + names.form +
               ". The control file's numbers are written with a point and no thousands separator: " +
               names.readings + ".";
    }
    // `value` ends up holding the number as a double in each branch, ready for the range checks
    // below.
    double value = 0;
    if (binding.reading == Reading::LeadingNumber) {
        // The number the text begins with; a text with none at all is no number, while an empty box
        // stands for 0.
        if (!t.empty() && !Utilities::HoldsNumber(text))
            return CellName(binding) + ": " + quoted + " is not a number.";
        value = LeadingValue(text);
        if (binding.editType == EditType::Integer)
            value = Utilities::RoundHalfEven(value);
        else if (!FitsSingle(value))
            return CellName(binding) + ": " + quoted + " is not a number.";
    } else if (binding.editType == EditType::Integer) {
        if (!IsIntegerText(t)) return CellName(binding) + ": " + quoted + " is not a whole number.";
        // Whole however many digits it has: one too large for any field is out of range, said below.
        const char* first = t.data() + (t[0] == '+' ? 1 : 0);
        // `t` is not empty here, as IsIntegerText has accepted it. from_chars does not take a
        // leading '+', hence the skip. A number too long for a double becomes ±infinity, so the
        // range checks report it rather than a syntax error.
        if (std::from_chars(first, t.data() + t.size(), value).ec != std::errc())
            value = t[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    } else {
        bool syntax = IsRealText(t);
        if (syntax) {
            const char* first = t.data() + (t[0] == '+' ? 1 : 0);
            syntax = std::from_chars(first, t.data() + t.size(), value).ec == std::errc();
        }
        if (!syntax || !FitsSingle(value)) return CellName(binding) + ": " + quoted + " is not a number.";
    }
    // Called only when at least one limit is set, so `*hi` is present when `lo` is absent.
    const auto range = [](std::optional<double> lo, std::optional<double> hi) {
        if (lo && hi) return "from " + LimitText(*lo) + " to " + LimitText(*hi);
        if (lo) return "at least " + LimitText(*lo);
        return "at most " + LimitText(*hi);
    };
    // For a leading-number integer, the rounded value is what is compared, e.g. 4.5 is checked as
    // 4.
    if ((binding.min && value < *binding.min) || (binding.max && value > *binding.max))
        return CellName(binding) + ": " + quoted + " is out of range; the value must be " +
               range(binding.min, binding.max) + ".";
    // The integer test is applied even when the row's own limits are wider. The message shows the
    // intersection: with a row minimum of 0 and no maximum, a card field shows "from 0 to" the
    // card's highest whole number.
    if (binding.editType == EditType::Integer) {
        // A whole number must fit the integer the document holds and the card field that Save writes.
        const bool card = binding.written == FieldKind::Integer;
        const double lowest = card ? static_cast<double>(kLowestWhole) : std::numeric_limits<int32_t>::min();
        const double highest =
            card ? static_cast<double>(kHighestWhole) : std::numeric_limits<int32_t>::max();
        // The card's limits are those of the texts WholeFieldText puts into the field.
        if (!(value >= lowest && value <= highest))
            return CellName(binding) + ": " + quoted + " is out of range; the value must be " +
                   range(std::max(binding.min.value_or(lowest), lowest),
                         std::min(binding.max.value_or(highest), highest)) +
                   (card ? ", as its field in the control file has " + std::to_string(kFieldColumns) +
                               " columns."
                         : ".");
    }
    return std::nullopt;
}

// Applies only to number cells whose card field is real. The stored float is formatted as the card
// would write it; when that text reads back as a different float, the trimmed field text is
// returned so OK can report it.
std::optional<std::string> WrittenOtherwise(const CellBinding& binding, const std::string& text) {
    if (binding.written != FieldKind::Real && binding.written != FieldKind::WholeReal) return std::nullopt;
    if (binding.editType != EditType::Integer && binding.editType != EditType::Real) return std::nullopt;
    const float value = CellReal(StoredText(binding, text));
    const std::optional<std::string> field =
        binding.written == FieldKind::Real ? RealFieldText(value) : WholeRealFieldText(value);
    if (!field || static_cast<float>(Utilities::Val(*field)) == value) return std::nullopt;
    return std::string(Utilities::TrimBlanks(*field));
}

// Trims, skips a leading '+', and reads the leading digits: "12x" gives 12. Empty text, an
// unreadable text or an overflow leaves 0.
int32_t CellInteger(const std::string& text) {
    const std::string t(Utilities::TrimBlanks(text));
    int32_t v = 0;
    std::from_chars(t.data() + (!t.empty() && t[0] == '+' ? 1 : 0), t.data() + t.size(), v);
    return v;
}

// The same as CellInteger for floats: unreadable text gives 0.0f.
float CellReal(const std::string& text) {
    const std::string t(Utilities::TrimBlanks(text));
    float v = 0;
    std::from_chars(t.data() + (!t.empty() && t[0] == '+' ? 1 : 0), t.data() + t.size(), v);
    return v;
}

// The grid manager and layout start empty, so the lookups below work before the first lay.
ParamFormEngine::ParamFormEngine(std::unique_ptr<ParamFormDescription> description)
    : form_(std::move(description)),
      gm_(std::make_unique<clsGridMan>()),
      layout_(std::make_unique<FormLayout>(*gm_)) {}

// DirtyChanged is notified on every call, even when the value does not change.
void ParamFormEngine::setbDirty(bool value) {
    dirty_ = value;
    if (DirtyChanged) DirtyChanged(value);
}

const CellBinding* ParamFormEngine::BindingAt(int row, int col) const {
    const auto it = layout_->Bindings().find({row, col});
    return it == layout_->Bindings().end() ? nullptr : &it->second;
}

std::string ParamFormEngine::TextAt(const std::pair<int, int>& cell) const {
    return GridValueText(gm_->GridData(cell.first, cell.second));
}

// The description's Begin runs before the first Fill. A freshly shown form is not dirty.
void ParamFormEngine::setText(GridSurface& grid) {
    form_->Begin(*CF);
    Lay(grid);
    setbDirty(false);
}

// The new grid manager and layout replace the old ones only after Fill returns. If Fill throws,
// the previous layout stays intact, which Relayout relies on.
void ParamFormEngine::Lay(GridSurface& grid) {
    auto gm = std::make_unique<clsGridMan>();
    auto layout = std::make_unique<FormLayout>(*gm);
    gm->Change = [this] { setbDirty(true); };
    form_->Fill(*CF, *layout);
    gm_ = std::move(gm);
    layout_ = std::move(layout);
    gm_->showGrid(grid);
    shown_.clear();
    // Every bound cell's laid text becomes the baseline against which edits are detected.
    for (const auto& [cell, binding] : layout_->Bindings()) shown_[cell] = TextAt(cell);
    boxTexts_ = layout_->BoxTexts();
    boxShown_ = boxTexts_;
    setbDirty(false);
}

// `at` throws for an index outside the boxes. Setting the same text again does not mark the form
// dirty.
void ParamFormEngine::SetBoxText(size_t box, std::string text) {
    std::string& held = boxTexts_.at(box);
    if (held == text) return;
    held = std::move(text);
    setbDirty(true);
}

// A linear search by binding id; -1 when no box has it.
int ParamFormEngine::BoxIndex(const std::string& id) const {
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].binding.id == id) return static_cast<int>(i);
    return -1;
}

// Boxes are checked before cells, and cells in (row, column) order; the first failure is returned.
// A box failure carries row and column -1 plus its box index.
std::optional<BadCell> ParamFormEngine::Check(bool countsOnly) const {
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (countsOnly && !boxes[i].binding.isCount) continue;
        if (auto message = CheckCell(boxes[i].binding, boxTexts_[i]))
            return BadCell{-1, -1, *message, static_cast<int>(i)};
    }
    for (const auto& [cell, binding] : layout_->Bindings()) {
        if (countsOnly && !binding.isCount) continue;
        const std::string text = TextAt(cell);
        if (auto message = CheckCell(binding, text)) return BadCell{cell.first, cell.second, *message};
    }
    // Runs even when `countsOnly` is set, since shared rows concern counts only.
    return CheckSharedRows();
}

// Sums the rows that the counts of each shared group would need and refuses the first group over
// its limit. For example, with `otherRows` 10 and two counts of 20 and 30 that need one row each,
// 60 rows are needed; against a limit of 50 this is refused.
std::optional<BadCell> ParamFormEngine::CheckSharedRows() const {
    struct Group {
        const CellBinding::SharedRows* share = nullptr;
        int64_t rows = 0;
        std::vector<std::string> counts;  // "# SNP Date [NSNP] 20000"
        std::optional<BadCell> place;     // the first changed count, else the first
        bool placeChanged = false;
    };
    std::map<std::string, Group> groups;
    const auto add = [&](const CellBinding& b, const std::string& text, bool changed, BadCell place) {
        if (!b.isCount || !b.shared || !b.shared->rows) return;
        Group& g = groups[b.shared->group];
        g.share = &*b.shared;
        const int32_t n = CellInteger(StoredText(b, text));
        g.rows += b.shared->rows(n);
        g.counts.push_back(b.rowLabel + " " + std::to_string(n));
        // The reported place is the group's first changed count, or its first count when none
        // changed.
        if (!g.place || (changed && !g.placeChanged)) {
            g.place = place;
            g.placeChanged = changed;
        }
    };
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        add(boxes[i].binding, boxTexts_[i], boxTexts_[i] != boxShown_[i],
            BadCell{-1, -1, {}, static_cast<int>(i)});
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const std::string text = TextAt(cell);
        const auto shown = shown_.find(cell);
        // A cell missing from the laid baseline counts as changed.
        add(binding, text, shown == shown_.end() || text != shown->second,
            BadCell{cell.first, cell.second, {}});
    }
    for (auto& [name, g] : groups) {
        const int64_t needed = g.share->otherRows + g.rows;
        if (needed <= g.share->limit) continue;
        std::string counts;
        // Joins the counts as "A", "A and B" or "A, B and C".
        for (size_t i = 0; i < g.counts.size(); ++i)
            counts += (i == 0 ? "" : (i + 1 == g.counts.size() ? " and " : ", ")) + g.counts[i];
        BadCell bad = *g.place;
        bad.message = "The form cannot show " + g.share->what + ": " + counts + " would need " +
                      std::to_string(needed) + " rows, more than " + std::to_string(g.share->limit) + ".";
        return bad;
    }
    return std::nullopt;
}

bool ParamFormEngine::CountChanged() const {
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].binding.isCount && boxTexts_[i] != boxShown_[i]) return true;
    for (const auto& [cell, binding] : layout_->Bindings())
        if (binding.isCount && TextAt(cell) != shown_.at(cell)) return true;
    return false;
}

// Stores the form's changed counts and sets `documentCount` when the document took any. Working
// counts only change the form's own copy and are stored first.
std::optional<BadCell> ParamFormEngine::StoreCounts(bool& documentCount) {
    documentCount = false;
    // Every count of the form, in boxes and cells, with its text now and where to report a refusal.
    struct Count {
        const CellBinding* binding;
        std::string text;
        bool changed;
        BadCell place;
    };
    std::vector<Count> counts;
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].binding.isCount)
            counts.push_back({&boxes[i].binding, boxTexts_[i], boxTexts_[i] != boxShown_[i],
                              BadCell{-1, -1, {}, static_cast<int>(i)}});
    for (const auto& [cell, binding] : layout_->Bindings()) {
        if (!binding.isCount) continue;
        std::string text = TextAt(cell);
        const bool changed = text != shown_.at(cell);
        counts.push_back({&binding, std::move(text), changed, BadCell{cell.first, cell.second, {}}});
    }
    // A working copy's counts change nothing in the document and are never judged with its counts.
    for (const Count& c : counts)
        if (c.binding->working && c.changed) c.binding->store(*CF, StoredText(*c.binding, c.text));
    // Without a joint store hook, each changed count is stored on its own, and no refusal is
    // possible.
    if (!layout_->storeCounts) {
        for (const Count& c : counts) {
            if (c.binding->working || !c.changed) continue;
            c.binding->store(*CF, StoredText(*c.binding, c.text));
            documentCount = true;
        }
        return std::nullopt;
    }
    // With the hook, the values of all non-working counts, keyed by id, go together, so the hook
    // can judge them as a set.
    std::map<std::string, int32_t> values;
    const Count* first = nullptr;
    for (const Count& c : counts) {
        if (c.binding->working) continue;
        values[c.binding->id] = CellInteger(StoredText(*c.binding, c.text));
        if (c.changed && !first) first = &c;
    }
    // When no count changed, the hook is not called and the document is left alone.
    if (!first) return std::nullopt;
    if (auto refused = layout_->storeCounts(*CF, values)) {
        // A refusal is reported at the first changed count.
        BadCell bad = first->place;
        bad.message = *refused;
        return bad;
    }
    documentCount = true;
    return std::nullopt;
}

// Stores changed counts and lays the form out again. Edits to other cells and boxes are carried
// over by id, since ids name a cell across layouts.
std::optional<BadCell> ParamFormEngine::Relayout(GridSurface& grid) {
    std::map<std::string, std::string> kept, keptBoxes;
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!boxes[i].binding.isCount && boxTexts_[i] != boxShown_[i])
            keptBoxes[boxes[i].binding.id] = boxTexts_[i];
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const std::string text = TextAt(cell);
        if (!binding.isCount && text != shown_.at(cell)) kept[binding.id] = text;
    }
    // The counts as they stood, to put back should the new layout fail after all.
    std::vector<std::pair<const CellBinding*, std::string>> before;
    std::map<std::string, int32_t> beforeValues;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].binding.isCount && !boxes[i].binding.working) {
            before.emplace_back(&boxes[i].binding, boxShown_[i]);
            beforeValues[boxes[i].binding.id] = CellInteger(StoredText(boxes[i].binding, boxShown_[i]));
        }
    for (const auto& [cell, binding] : layout_->Bindings())
        if (binding.isCount && !binding.working) {
            before.emplace_back(&binding, shown_.at(cell));
            beforeValues[binding.id] = CellInteger(StoredText(binding, shown_.at(cell)));
        }
    std::set<std::string> oldIds;
    for (const auto& [cell, binding] : layout_->Bindings()) oldIds.insert(binding.id);
    bool documentCount = false;
    // A refused count returns before any re-lay, so the grid stays as it was.
    if (auto refused = StoreCounts(documentCount)) return refused;
    try {
        Lay(grid);
    } catch (const std::exception& e) {
        // Lay keeps the old layout when its fill fails; the counts go back to what it was laid for.
        if (documentCount) {
            // The counts go back to their laid values only if the document took the new ones. The
            // error is placed at the first count cell of the old layout.
            if (layout_->storeCounts)
                layout_->storeCounts(*CF, beforeValues);
            else
                for (const auto& [binding, text] : before) binding->store(*CF, StoredText(*binding, text));
        }
        BadCell bad;
        for (const auto& [cell, binding] : layout_->Bindings())
            if (binding.isCount) {
                bad.row = cell.first;
                bad.col = cell.second;
                break;
            }
        bad.message = e.what();
        return bad;
    }
    // Cells whose id was not in the old layout belong to items the counts added. Those with a
    // shown default store it now.
    if (documentCount) {
        // A new item starts with the defaults its cells show, so that it never reaches the file blank.
        for (const auto& [cell, binding] : layout_->Bindings())
            if (binding.storeUnedited && !binding.isCount && !oldIds.count(binding.id))
                binding.store(*CF, StoredText(binding, TextAt(cell)));
        CF->setbDirty(true);
    }
    bool edited = !keptBoxes.empty();
    // Kept texts are written into the new grid cell by cell, then SaveCellValues reads the grid
    // back into the grid manager. A kept box whose id no longer exists is dropped.
    for (const auto& [cell, binding] : layout_->Bindings()) {
        const auto it = kept.find(binding.id);
        if (binding.isCount || it == kept.end()) continue;
        grid.SetRow(cell.first);
        grid.SetCol(cell.second);
        grid.SetText(it->second);
        edited = true;
    }
    for (const auto& [id, text] : keptBoxes)
        if (const int i = BoxIndex(id); i >= 0) boxTexts_[static_cast<size_t>(i)] = text;
    gm_->SaveCellValues(grid);
    // A working count changed, or a cell kept, is an edit the document has not seen yet.
    setbDirty(edited || !documentCount);
    return std::nullopt;
}

// Runs in order: save the grid, check every cell, apply counts by re-laying, then store values.
// Any refusal stops before values are stored.
std::optional<BadCell> ParamFormEngine::setValue(GridSurface& grid) {
    gm_->SaveCellValues(grid);
    if (auto bad = CheckAll()) return bad;
    if (CountChanged())
        if (auto refused = Relayout(grid)) return refused;
    storedFields_.clear();
    storeWarning_.reset();
    // The reals written shorter: "Bottom Elevation [EBOT], water body WB #1: "12345678901" as 12346E6".
    std::vector<std::string> shortened;
    auto store = [&](const CellBinding& binding, const std::string& text, const std::string& shown) {
        // Counts are skipped, as Relayout already handled them. An unchanged cell is stored only
        // when it carries a shown default.
        if (binding.isCount || (text == shown && !binding.storeUnedited)) return;
        binding.store(*CF, StoredText(binding, text));
        storedFields_.push_back(binding.field);
        if (std::optional<std::string> written = WrittenOtherwise(binding, text))
            shortened.push_back(CellName(binding) + ": " + qx::QuotedPrefix(Utilities::TrimBlanks(text)) +
                                " as " + *written);
    };
    const std::vector<FormBox>& boxes = layout_->Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) store(boxes[i].binding, boxTexts_[i], boxShown_[i]);
    for (const auto& [cell, binding] : layout_->Bindings()) store(binding, TextAt(cell), shown_.at(cell));
    // The layout's extra stores run after every cell, so they see the values just stored.
    for (const auto& also : layout_->alsoStore) also(*CF);
    std::string warning;
    if (!shortened.empty()) {
        // At most ten shortened values are listed; with 13, the warning ends in "and 3 more."
        constexpr size_t kListed = 10;
        warning = std::string(shortened.size() == 1 ? "A value has" : "Values have") +
                  " more digits than the " + std::to_string(kFieldColumns) +
                  " columns of a field in the control file hold, and Save writes " +
                  (shortened.size() == 1 ? "it" : "them") + " shorter:";
        for (size_t i = 0; i < shortened.size() && i < kListed; ++i) warning += "\n" + shortened[i];
        if (shortened.size() > kListed)
            warning += "\nand " + std::to_string(shortened.size() - kListed) + " more.";
    }
    // The form's own warning follows the list after a blank line.
    if (std::optional<std::string> own = form_->AfterStore(*CF))
        warning += (warning.empty() ? "" : "\n\n") + *own;
    if (!warning.empty()) storeWarning_ = std::move(warning);
    // What is stored is now what the grid shows.
    for (auto& [cell, text] : shown_) text = TextAt(cell);
    boxShown_ = boxTexts_;
    setbDirty(false);
    // The document is marked changed even when no cell was stored.
    CF->setbDirty(true);
    return std::nullopt;
}

// Like OK, but only counts take effect, through the re-lay; other edits stay in the grid.
std::optional<BadCell> ParamFormEngine::Apply(GridSurface& grid) {
    gm_->SaveCellValues(grid);
    if (auto bad = CheckAll()) return bad;
    if (CountChanged()) return Relayout(grid);
    return std::nullopt;
}

// Checks only the counts and their shared rows, so a half-filled form can still re-lay.
std::optional<BadCell> ParamFormEngine::ApplyCounts(GridSurface& grid) {
    gm_->SaveCellValues(grid);
    if (auto bad = Check(true)) return bad;
    if (CountChanged()) return Relayout(grid);
    return std::nullopt;
}
