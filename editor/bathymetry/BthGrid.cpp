/*
 * Answers the data view cell by cell from the bound clsBthData. KindOf classifies a row and
 * column, and ValueText, CellName, Editable and Store all switch on that kind, so the layout lives
 * in KindOf and the column arithmetic beside it. Edits are held as typed text keyed by (row,
 * column), and Text prefers them over the value. Store parses every edit before writing any.
 * Select turns a dragged range into segment, layer, water-body and branch ranges with their
 * captions.
 */
#include "BthGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "BthNumbers.h"
#include "NumberText.h"
#include "Utilities.h"
#include "clsBthData.h"
#include "clsBthFile.h"

namespace {

// Indexed by row 0 to 4. The empty name for row 0 is never used: row 0 holds segment numbers,
// which cannot be edited.
const char* const kRowLabels[5] = {"Segment", "DLX", "ELWS", "PHI0", "Friction"};
const char* const kRowNames[5] = {"", "the length (DLX)", "the water-surface elevation (ELWS)",
                                  "the orientation (PHI0)", "the friction"};

// Gives lo when hi is below it, as std::max is taken last.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return std::max(lo, std::min(v, hi));
}

}  // namespace

// Rows 0 to 6 come before layer 1, so KMX layers end at row KMX + 6, the last row.
int32_t BthGrid::Rows() const {
    return data_->nKMX + kFirstLayerRow;
}
int32_t BthGrid::Cols() const {
    // Two columns for each segment and one for each water body, plus column 0, the separator and
    // the hidden copy of the labels.
    return 2 * data_->nIMX + data_->nNWB + 3;
}
int32_t BthGrid::NWB() const {
    return data_->nNWB;
}

// With NWB 2, segment 1 is column 5 and segment 3 is column 9.
int32_t BthGrid::ValueColumn(int32_t segment) const {
    if (segment < 1 || segment > data_->nIMX) return 0;
    return NWB() + 3 + 2 * (segment - 1);
}

// Segment s's value column gives x = 2s - 1, rounded up to 2s, and its elevation column gives x =
// 2s. With NWB 2, columns 5 and 6 give 1 and column 7 gives 2. Columns up to the hidden labels
// give x <= 0 and return before the odd test.
int32_t BthGrid::SegmentOfColumn(int32_t col) const {
    int32_t x = col - NWB() - 2;
    if (x <= 0) return 0;
    if (x % 2 == 1) ++x;
    return x / 2;
}

// The 1-based water body is passed 0-based. first starts at -1, the value KindOf reads as no
// segment.
int32_t BthGrid::FirstSegmentOf(int32_t w) const {
    int32_t first = -1, last = -1;
    data_->getStartEndSegOfWB(w - 1, first, last);
    return first;
}

// Out-of-range cells are Empty, so callers may pass any pair. Row 5 is Empty in every column, a
// gap between the segment values and the headings. A height column has cells only for a water body
// with a first segment, and the hidden label column carries only the labels of rows 0 to 4.
BthGrid::Kind BthGrid::KindOf(int32_t row, int32_t col) const {
    const int32_t nwb = NWB();
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return Kind::Empty;
    if (col == 0 || col == nwb + 2) {
        if (row <= 4 || (col == 0 && row >= kHeadingRow)) return Kind::Label;
        return Kind::Empty;
    }
    if (col <= nwb) {
        if (row == kHeadingRow) return Kind::Text;
        if (row >= kFirstLayerRow && FirstSegmentOf(col) >= 0) return Kind::HeightCell;
        return Kind::Empty;
    }
    if (col == nwb + 1) return Kind::Empty;
    // Counted from the first segment column, even offsets are value columns and odd ones are
    // elevation columns. Here col is at least NWB + 3, so the remainder is never negative.
    const bool valueColumn = (col - nwb - 3) % 2 == 0;
    if (row == 0) return valueColumn ? Kind::SegmentNumber : Kind::Empty;
    if (row <= 4) return valueColumn ? Kind::SegmentValue : Kind::Empty;
    if (row == kHeadingRow) return Kind::Text;
    if (row >= kFirstLayerRow) return valueColumn ? Kind::WidthCell : Kind::ElevationCell;
    return Kind::Empty;
}

// to_chars writes the double with two fixed decimals; if it fails, the text is empty. The zero
// before the point is then dropped: 0.5 gives "0.50" and then ".50", and -0.25 gives "-0.25" and
// then "-.25".
std::string BthGrid::TwoDecimals(float v) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v), std::chars_format::fixed, 2);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

// 1234.56 gives "1234.56", seven characters, and stays. 12345.67 gives "12345.67", eight
// characters, so the file's own text is shown instead.
std::string BthGrid::CellText(float v) {
    std::string two = TwoDecimals(v);
    // The file's field keeps seven characters: beyond them the two decimals would show digits that
    // saving drops.
    constexpr size_t kFieldText = 7;
    return two.size() <= kFieldText ? two : clsBthFile::FieldText(v);
}

// Scaled in double: 12.349 gives 1234.9, floored to 1234, so 12.34. A negative value moves away
// from zero: -1.231 gives -1.24.
std::string BthGrid::ElevationText(float v) {
    const float down = static_cast<float>(std::floor(100.0 * static_cast<double>(v)) / 100.0);
    return Utilities::ShortestText(down);
}

// seg and layer are worked out before the kind is known; each kind uses only those that fit it. A
// height cell shows the layer height of its water body's first segment, and Store writes an edited
// height to every segment of that water body.
std::string BthGrid::ValueText(int32_t row, int32_t col) const {
    const clsBthData& d = *data_;
    const int32_t seg = SegmentOfColumn(col) - 1;
    const int32_t layer = LayerOfRow(row) - 1;
    switch (KindOf(row, col)) {
        case Kind::Label:
            if (row <= 4) return kRowLabels[row];
            if (row == kHeadingRow) return "Layer";
            return std::to_string(layer + 1);
        case Kind::Text:
            if (col <= NWB()) return "DZ #" + std::to_string(col);
            return (col - NWB() - 3) % 2 == 0 ? "Width" : "Elev-top";
        case Kind::SegmentNumber:
            return std::to_string(seg + 1);
        case Kind::SegmentValue: {
            // Row 4, the last of the four value rows, falls to friction.
            const float v = row == 1   ? d.fDLX(seg)
                            : row == 2 ? d.fELWS(seg)
                            : row == 3 ? d.fPHI0(seg)
                                       : d.Friction(seg);
            return clsBthFile::FieldText(v);
        }
        case Kind::HeightCell:
            return CellText(d.fH(FirstSegmentOf(col), layer));
        case Kind::WidthCell:
            return CellText(d.fB(seg, layer));
        case Kind::ElevationCell:
            return ElevationText(d.Elev(seg, layer));
        case Kind::Empty:
            break;
    }
    return {};
}

std::string BthGrid::Text(int32_t row, int32_t col) const {
    const auto edit = edits_.find({row, col});
    return edit != edits_.end() ? edit->second : ValueText(row, col);
}

// Label, heading, segment-number and elevation cells never take an edit, so SetEdit refuses them
// and Store never meets them.
bool BthGrid::Editable(int32_t row, int32_t col) const {
    const Kind k = KindOf(row, col);
    return k == Kind::SegmentValue || k == Kind::HeightCell || k == Kind::WidthCell;
}

// The hidden label copy stays in the grid at width 0, and the separator is a narrow 100.
int32_t BthGrid::ColumnWidthTwips(int32_t col) const {
    if (col == NWB() + 1) return 100;
    if (col == NWB() + 2) return 0;
    return 800;
}

// Row 4 in segment 2's column names "the friction of segment 2". A layer-height cell's column
// number is its water body.
std::string BthGrid::CellName(int32_t row, int32_t col) const {
    const int32_t layer = LayerOfRow(row);
    switch (KindOf(row, col)) {
        case Kind::SegmentValue:
            return std::string(kRowNames[row]) + " of segment " + std::to_string(SegmentOfColumn(col));
        case Kind::HeightCell:
            return "the height of layer " + std::to_string(layer) + " in water body " + std::to_string(col);
        case Kind::WidthCell:
            return "the width of segment " + std::to_string(SegmentOfColumn(col)) + ", layer " +
                   std::to_string(layer);
        default:
            return "row " + std::to_string(row) + ", column " + std::to_string(col);
    }
}

// Typing back the cell's own text removes the edit, so Store leaves that value, with its full
// precision, as it was.
bool BthGrid::SetEdit(int32_t row, int32_t col, const std::string& text) {
    if (!Editable(row, col)) return false;
    if (text == ValueText(row, col))
        edits_.erase({row, col});
    else
        edits_[{row, col}] = text;
    return Edited(row, col);
}

// Two passes: every edit is parsed before anything is written, so a bad cell stops Store with data
// untouched and the edits kept. The map orders cells by row and then column, so the cell reported
// is the topmost bad one, leftmost in its row.
BthGrid::StoreResult BthGrid::Store(clsBthData& data) {
    StoreResult result;
    std::map<std::pair<int32_t, int32_t>, float> values;
    for (const auto& [cell, text] : edits_) {
        float v = 0;
        if (!BthNumbers::Parse(text, v, false)) {
            result.row = cell.first;
            result.col = cell.second;
            // row and col let the view go to the cell, and the message quotes the start of the
            // trimmed text.
            const std::string quoted = qx::QuotedPrefix(Utilities::TrimBlanks(text));
            const std::string cellName = CellName(cell.first, cell.second);
            // A number copied from a spreadsheet of a comma locale is named as the forms name it.
            if (qx::HoldsDigitComma(text)) {
                const qx::CommaNumberNames names = qx::NameCommaNumber(Utilities::TrimBlanks(text));
                result.outcome =
                    Outcome::Refused(quoted + " is written with " + names.form + ": " + cellName +
                                     " is written with a point and no thousands separator (" +
                                     names.readings + "). Nothing was stored.");
            } else {
                result.outcome = Outcome::Refused(quoted + " is not a number: " + cellName +
                                                  " needs one. Nothing was stored.");
            }
            return result;
        }
        values[cell] = v;
    }
    // Cells are classified by the grid's own data_, not by `data`. A height goes to every segment
    // from first to last of its water body, and to none when first stays negative.
    for (const auto& [cell, v] : values) {
        const auto [row, col] = cell;
        const int32_t seg = SegmentOfColumn(col) - 1;
        const int32_t layer = LayerOfRow(row) - 1;
        switch (KindOf(row, col)) {
            case Kind::HeightCell: {
                int32_t first = -1, last = -1;
                data.getStartEndSegOfWB(col - 1, first, last);
                for (int32_t i = first; i >= 0 && i <= last; ++i) data.setfH(i, layer, v);
                break;
            }
            case Kind::SegmentValue:
                if (row == 1) data.setfDLX(seg, v);
                if (row == 2) data.setfELWS(seg, v);
                if (row == 3) data.setfPHI0(seg, v);
                if (row == 4) data.setFriction(seg, v);
                break;
            case Kind::WidthCell:
                data.setfB(seg, layer, v);
                break;
            default:
                break;
        }
    }
    // Edits are forgotten only after every value is written.
    edits_.clear();
    return result;
}

// Segments are set only when both columns are segment columns, and layers only when both rows are
// layer rows; otherwise those fields keep the values BthSelection gives them. With NWB 2, columns
// 5 to 8 give segments 1 to 2.
BthGrid::Selection BthGrid::Select(int32_t row, int32_t col, int32_t rowSel, int32_t colSel, int32_t curSeg,
                                   int32_t curLayer) const {
    const clsBthData& d = *data_;
    Selection s;
    const int32_t segA = SegmentOfColumn(col), segB = SegmentOfColumn(colSel);
    const int32_t layA = LayerOfRow(row), layB = LayerOfRow(rowSel);
    if (segA > 0 && segB > 0) {
        s.nSelStartSeg = std::min(segA, segB);
        s.nSelEndSeg = std::max(segA, segB);
    }
    if (layA > 0 && layB > 0) {
        s.nSelStartLayer = std::min(layA, layB);
        s.nSelEndLayer = std::max(layA, layB);
    }
    // At least 1 each, so the clamps below have a range even with no water bodies or branches.
    const int32_t nwb = std::max(d.nNWB, 1), nbr = std::max(d.nBRANCH, 1);
    // Maps a 1-based segment to its 1-based water body. Segment 0 reads the first segment's water
    // body, and a segment beyond IMX gives water body 1.
    const auto wbOf = [&](int32_t seg) {
        const int32_t i = seg > 0 ? seg - 1 : 0;
        return i < d.nIMX ? d.nWBOfSeg(i) + 1 : 1;
    };
    s.nSelStartWB = Clamp(wbOf(s.nSelStartSeg), 1, nwb);
    s.nSelEndWB = Clamp(wbOf(s.nSelEndSeg), 1, nwb);
    // A selection in a water body's layer-height column is about that water body.
    const bool dzA = col >= 1 && col <= d.nNWB, dzB = colSel >= 1 && colSel <= d.nNWB;
    // A drag across layer-height columns picks those water bodies directly, replacing the ones
    // found from segments. A drag with only one end there takes that end's water body alone.
    if (dzA && dzB) {
        s.nSelStartWB = std::min(col, colSel);
        s.nSelEndWB = std::max(col, colSel);
    } else if (dzA || dzB) {
        s.nSelStartWB = s.nSelEndWB = dzA ? col : colSel;
    }
    s.nSelStartBR = Clamp(d.nBRofSeg(s.nSelStartSeg), 1, nbr);
    s.nSelEndBR = Clamp(d.nBRofSeg(s.nSelEndSeg), 1, nbr);
    const auto range = [](const char* label, int32_t a, int32_t b) {
        return std::string(label) + std::to_string(a) + " - " + std::to_string(b);
    };
    // Captions read like "WB:1 - 3".
    s.wbCaption = range("WB:", s.nSelStartWB, s.nSelEndWB);
    s.brCaption = range("BR:", s.nSelStartBR, s.nSelEndBR);
    s.segCaption = range("SEG:", s.nSelStartSeg, s.nSelEndSeg);
    s.layCaption = range("LAY:", s.nSelStartLayer, s.nSelEndLayer);
    s.mergeLayerEnabled = s.nSelStartLayer > 0;
    s.mergeSegEnabled = s.nSelStartSeg > 0;
    s.curSeg = curSeg;
    s.curLayer = curLayer;
    // The views follow the selection's first segment and layer, and moved tells the caller that
    // either one changed.
    if (s.nSelStartSeg > 0 && s.nSelStartSeg != curSeg) {
        s.curSeg = s.nSelStartSeg;
        s.moved = true;
    }
    if (s.nSelStartLayer > 0 && s.nSelStartLayer != curLayer) {
        s.curLayer = s.nSelStartLayer;
        s.moved = true;
    }
    return s;
}
