/*
 * Describes a branch's cards and reads and writes them one data line at a time: the geometry,
 * interpolation switches, the structure count and switch, the per-structure lists, and the
 * downstream tributary switch. The geometry card's hooks keep the sign of UHS and DHS across an
 * edit. The structure count goes through setNSTR, which resizes the six structure lists together.
 * Each list card reads and writes nstr_ values, so the N STRUC card must be read before any of the
 * list cards.
 */
#include "clsBranch.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "BranchCards.h"
#include "StructureRows.h"
#include "Utilities.h"

using StructureRows::ReadRowLine;
using StructureRows::WriteCheckedList;
using StructureRows::WriteRowLine;

namespace {

std::string Label(const clsBranch& b) {
    // The STRIC and DTRC lines are labelled with a blank after "BR" (SpacedLabel); every other
    // line uses "BR" directly.
    return RowLabel("BR", b.BranchNo);
}
std::string SpacedLabel(const clsBranch& b) {
    return RowLabel("BR ", b.BranchNo);
}

}  // namespace

int32_t clsBranch::Sign(int32_t v) {
    // Gives -1, 0 or 1.
    return (v > 0) - (v < 0);
}

int32_t clsBranch::WithRecordedSign(int32_t value, int32_t recorded) {
    const int32_t sign = Sign(recorded);
    // No sign recorded (a value that came as 0): a value given since keeps its own.
    if (sign == 0) return value;
    // The value takes the recorded sign while keeping its magnitude. For example, with a recorded
    // sign of -1, a value of 5 becomes -5, -5 stays as it is, and 0 stays 0.
    return Sign(value) != sign ? value * sign : value;
}

namespace BranchCards {

const RowCard<clsBranch>& Geometry() {
    static const RowCard<clsBranch> card{
        "BRANCH G",
        {Cards::Integer("US", &clsBranch::US), Cards::Integer("DS", &clsBranch::DS),
         Cards::Integer("UHS", &clsBranch::UHS), Cards::Integer("DHS", &clsBranch::DHS),
         Cards::Integer("UQB", &clsBranch::UQB), Cards::Integer("DQB", &clsBranch::DQB),
         Cards::Integer("NLMIN", &clsBranch::NL), Cards::Real("SLOPE", &clsBranch::Slope),
         Cards::Real("SLOPEC", &clsBranch::Slopec)},
        {},
        [](clsBranch& b) {
            // One hook applies the sign recorded in signUHS and signDHS; the other stores the
            // current signs there. Together they keep a negative UHS or DHS negative even when a
            // positive number is entered for it.
            b.UHS = clsBranch::WithRecordedSign(b.UHS, b.signUHS);
            b.DHS = clsBranch::WithRecordedSign(b.DHS, b.signDHS);
        },
        [](clsBranch& b) {
            b.signUHS = clsBranch::Sign(b.UHS);
            b.signDHS = clsBranch::Sign(b.DHS);
        }};
    return card;
}

const RowCard<clsBranch>& Interpolation() {
    static const RowCard<clsBranch> card{
        "INTERPOL",
        {Cards::Text("QINIC", &clsBranch::QINIC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("DTRIC", &clsBranch::DTRIC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("HDIC", &clsBranch::HDIC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff)}};
    return card;
}

const RowCard<clsBranch>& Structures() {
    static const RowCard<clsBranch> card = [] {
        // DYNELEV has no writer default: an empty switch is written blank and read as "OFF".
        FieldDescription<clsBranch> dynelev{"DYNELEV", FieldKind::Text};
        dynelev.getText = [](clsBranch& b) { return b.DYNELEV(); };
        dynelev.setText = [](clsBranch& b, std::string v) { b.setDYNELEV(std::move(v)); };
        dynelev.rule = TextRule::TrimLeft;
        dynelev.readDefault = "OFF";
        dynelev.keywords = Keywords::kOnOff;
        return RowCard<clsBranch>{"N STRUC",
                                  {Cards::Count("NSTR", &clsBranch::NSTR, &clsBranch::setNSTR, 9), dynelev}};
    }();
    return card;
}

const RowCard<clsBranch>& Tributary() {
    static const RowCard<clsBranch> card{
        "DST TRIB",
        {Cards::Text("DTRC", &clsBranch::DTRC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff)},
        RepeatedHeader("DST TRIB", "DTRC")};
    return card;
}

const ListCard kSTRIC{"STR INT", "STRIC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kESTRT{"STR TOP", "KTSTR", FieldKind::Integer};
const ListCard kESTRB{"STR BOT", "KBSTR", FieldKind::Integer};
const ListCard kSINKC{"STR SINK", "SINKC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kPointLine};
const ListCard kESTR{"STR ELEV", "ESTR", FieldKind::Real};
const ListCard kWSTR{"STR WIDT", "WSTR", FieldKind::Real};

}  // namespace BranchCards

void clsBranch::setNSTR(int32_t n) {
    // A negative count throws before anything changes, so the count and the six lists stay in
    // step.
    if (n < 0) throw std::invalid_argument("The count NSTR cannot be negative (" + std::to_string(n) + ").");
    nstr_ = n;
    stric_.ResizeForCount(n);
    estrt_.ResizeForCount(n);
    estrb_.ResizeForCount(n);
    sinkc_.ResizeForCount(n);
    estr_.ResizeForCount(n);
    wstr_.ResizeForCount(n);
}

int32_t clsBranch::TextIndex(std::string_view s) {
    const std::string_view t = Utilities::TrimBlanks(s);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text must parse as a finite number. An empty text, a leading "+", or
    // trailing characters such as "2x" throw invalid_argument.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        throw std::invalid_argument("The structure number \"" + std::string(s) + "\" is not a number.");
    // "2.5" rounds to 2 and "3.5" to 4. A value beyond the int32_t range, such as "1e10", throws
    // out_of_range.
    const double r = Utilities::RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw std::out_of_range("The structure number \"" + std::string(s) + "\" is outside every list.");
    return static_cast<int32_t>(r);
}

void clsBranch::ReadGeometry(CardReader& file) {
    ReadRowLine(file, BranchCards::Geometry(), *this);
}
void clsBranch::WriteGeometry(CardWriter& file) {
    WriteRowLine(file, BranchCards::Geometry(), Label(*this), *this);
}
void clsBranch::ReadInterpolation(CardReader& file) {
    ReadRowLine(file, BranchCards::Interpolation(), *this);
}
void clsBranch::WriteInterpolation(CardWriter& file) {
    WriteRowLine(file, BranchCards::Interpolation(), Label(*this), *this);
}
void clsBranch::ReadNSTR(CardReader& file) {
    ReadRowLine(file, BranchCards::Structures(), *this);
}
void clsBranch::WriteNSTR(CardWriter& file) {
    WriteRowLine(file, BranchCards::Structures(), Label(*this), *this);
}

void clsBranch::ReadSTRIC(CardReader& file) {
    // nstr_ decides how many values are read, so it must already hold the count from the N STRUC
    // card.
    ReadListReplace(file, BranchCards::kSTRIC, nstr_, stric_);
}
void clsBranch::WriteSTRIC(CardWriter& file) {
    // Each value is checked under a name like "STRIC(2)" before the line is written, so a value
    // that does not fit points the user to its element.
    WriteCheckedList(file, BranchCards::kSTRIC, SpacedLabel(*this), stric_, nstr_);
}
void clsBranch::ReadESTRT(CardReader& file) {
    ReadListReplace(file, BranchCards::kESTRT, nstr_, estrt_);
}
void clsBranch::WriteESTRT(CardWriter& file) {
    WriteCheckedList(file, BranchCards::kESTRT, Label(*this), estrt_, nstr_);
}
void clsBranch::ReadESTRB(CardReader& file) {
    ReadListReplace(file, BranchCards::kESTRB, nstr_, estrb_);
}
void clsBranch::WriteESTRB(CardWriter& file) {
    WriteCheckedList(file, BranchCards::kESTRB, Label(*this), estrb_, nstr_);
}
void clsBranch::ReadSINKC(CardReader& file) {
    ReadListReplace(file, BranchCards::kSINKC, nstr_, sinkc_);
}
void clsBranch::WriteSINKC(CardWriter& file) {
    WriteCheckedList(file, BranchCards::kSINKC, Label(*this), sinkc_, nstr_);
}
void clsBranch::ReadESTR(CardReader& file) {
    ReadListReplace(file, BranchCards::kESTR, nstr_, estr_);
}
void clsBranch::WriteESTR(CardWriter& file) {
    WriteCheckedList(file, BranchCards::kESTR, Label(*this), estr_, nstr_);
}
void clsBranch::ReadWSTR(CardReader& file) {
    ReadListReplace(file, BranchCards::kWSTR, nstr_, wstr_);
}
void clsBranch::WriteWSTR(CardWriter& file) {
    WriteCheckedList(file, BranchCards::kWSTR, Label(*this), wstr_, nstr_);
}

void clsBranch::ReadDTRC(CardReader& file) {
    ReadRowLine(file, BranchCards::Tributary(), *this);
}
void clsBranch::WriteDTRC(CardWriter& file) {
    WriteRowLine(file, BranchCards::Tributary(), SpacedLabel(*this), *this);
}
