/*
 * Keeps the names of the 37 file-name cards, driven by the kCards table that gives each card's
 * header text, field name, how many entries it holds and the prefix and extension of its default
 * name. Each card has a list in names_ that RedimArray sizes from NWB, NBR and NTR, so RedimArray
 * must run after those counts change and before SetName, Stored or ReadFromFile reach a new index;
 * TSR and WDO are held in sTSRFN and sWDOFN instead. Name lays the default over an empty per-item
 * entry, WriteToFile writes those resolved names, and ReadFromFile stores what it reads back.
 */
#include "clsFileNames.h"

#include <stdexcept>

#include "CardIO.h"
#include "Utilities.h"

using Utilities::PadRight8;

namespace {

using Items = clsFileNames::Items;

// One row per Card in enum order, since Info and every member index this table with the Card
// value; a row's prefix and extension are used only by per-item cards, whose default is prefix,
// number and extension, e.g. BTH item 3 gives "bth_3.npt".
const clsFileNames::CardInfo kCards[clsFileNames::CardCount] = {
    {"RSI FILE", "RSIFN", Items::One, "", ""},
    {"QWD FILE", "QWDFN", Items::One, "", ""},
    {"QGT FILE", "QGTFN", Items::One, "", ""},
    {"WSC FILE", "WSCFN", Items::One, "", ""},
    {"SHD FILE", "SHDFN", Items::One, "", ""},
    {"BTH FILE", "BTHFN", Items::WaterBody, "bth_", ".npt"},
    {"MET FILE", "METFN", Items::WaterBody, "met_", ".npt"},
    {"EXT FILE", "EXTFN", Items::WaterBody, "ext_", ".npt"},
    {"VPR FILE", "VPRFN", Items::WaterBody, "vpr_", ".npt"},
    {"LPR FILE", "LPRFN", Items::WaterBody, "lpr_", ".npt"},
    {"QIN FILE", "QINFN", Items::Branch, "qin_br", ".npt"},
    {"TIN FILE", "TINFN", Items::Branch, "tin_br", ".npt"},
    {"CIN FILE", "CINFN", Items::Branch, "cin_br", ".npt"},
    {"QOT FILE", "QOTFN", Items::Branch, "qot_br", ".npt"},
    {"QTR FILE", "QTRFN", Items::Tributary, "qtr_tr", ".npt"},
    {"TTR FILE", "TTRFN", Items::Tributary, "ttr_tr", ".npt"},
    {"CTR FILE", "CTRFN", Items::Tributary, "ctr_tr", ".npt"},
    {"QDT FILE", "QDTFN", Items::Branch, "qdt_br", ".npt"},
    {"TDT FILE", "TDTFN", Items::Branch, "tdt_br", ".npt"},
    {"CDT FILE", "CDTFN", Items::Branch, "cdt_br", ".npt"},
    {"PRE FILE", "PREFN", Items::Branch, "pre_br", ".npt"},
    {"TPR FILE", "TPRFN", Items::Branch, "tpr_br", ".npt"},
    {"CPR FILE", "CPRFN", Items::Branch, "cpr_br", ".npt"},
    {"EUH FILE", "EUHFN", Items::Branch, "euh_br", ".npt"},
    {"TUH FILE", "TUHFN", Items::Branch, "tuh_br", ".npt"},
    {"CUH FILE", "CUHFN", Items::Branch, "cuh_br", ".npt"},
    {"EDH FILE", "EDHFN", Items::Branch, "edh_br", ".npt"},
    {"TDH FILE", "TDHFN", Items::Branch, "tdh_br", ".npt"},
    {"CDH FILE", "CDHFN", Items::Branch, "cdh_br", ".npt"},
    {"SNP FILE", "SNPFN", Items::WaterBody, "snp_br", ".opt"},
    {"PRF FILE", "PRFFN", Items::WaterBody, "prf_", ".opt"},
    {"VPL FILE", "VPLFN", Items::WaterBody, "QXLinkage", ".qxl"},
    {"CPL FILE", "CPLFN", Items::WaterBody, "cpl_", ".opt"},
    {"SPR FILE", "SPRFN", Items::WaterBody, "spr_", ".opt"},
    {"FLX FILE", "FLXFN", Items::WaterBody, "flx_", ".opt"},
    {"TSR FILE", "TSRFN", Items::One, "", ""},
    {"WDO FILE", "WDOFN", Items::One, "", ""},
};

// An output name given to the linkage-file card is replaced by the linkage default; the test is on
// the extension, so a folder or name that merely contains ".opt" is kept.
bool HasOutputExtension(std::string_view name) {
    // Names under four characters cannot end in the extension; ToUpper makes the test ignore case,
    // so "Out.OPT" counts as well.
    if (name.size() < 4) return false;
    return Utilities::ToUpper(name.substr(name.size() - 4)) == ".OPT";
}

}  // namespace

// There is no range check here, so c must be below CardCount.
const clsFileNames::CardInfo& clsFileNames::Info(Card c) {
    return kCards[c];
}

std::string clsFileNames::Name(Card c, int32_t i) const {
    const CardInfo& info = kCards[c];
    if (info.items == Items::One) return c == TSR ? sTSRFN : c == WDO ? sWDOFN : Stored(c);
    const std::string& stored = Stored(c, i);
    // Worked case: a VPL entry "prof.opt" for water body 2 reads as "QXLinkage2.qxl".
    const bool useDefault = stored.empty() || (c == VPL && HasOutputExtension(stored));
    if (!useDefault) return stored;
    return std::string(info.prefix) + std::to_string(i) + std::string(info.extension);
}

// Model-wide cards other than TSR and WDO keep their one name at index 0 of their list, so i is
// forced to 0 for them.
const std::string& clsFileNames::Stored(Card c, int32_t i) const {
    if (kCards[c].items == Items::One) {
        if (c == TSR) return sTSRFN;
        if (c == WDO) return sWDOFN;
        i = 0;
    }
    const auto& list = names_[c];
    // With NWB = 10 a water-body list has size 11, so index 11 throws "BTHFN has no entry 11".
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        throw std::out_of_range(std::string(kCards[c].field) + " has no entry " + std::to_string(i));
    return list[static_cast<size_t>(i)];
}

// Mirrors Stored: model-wide cards ignore i, and a per-item entry must already exist, so
// RedimArray has to run after a count grows.
void clsFileNames::SetName(Card c, int32_t i, std::string name) {
    if (kCards[c].items == Items::One) {
        if (c == TSR)
            sTSRFN = std::move(name);
        else if (c == WDO)
            sWDOFN = std::move(name);
        else
            names_[c].assign(1, std::move(name));
        return;
    }
    auto& list = names_[c];
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        throw std::out_of_range(std::string(kCards[c].field) + " has no entry " + std::to_string(i));
    list[static_cast<size_t>(i)] = std::move(name);
}

// A list of indices 0..top has size top + 1, e.g. NBR = 4 gives branch lists of 5; entries added
// by growth are empty and so read as defaults, and shrinking drops the highest items with their
// names.
void clsFileNames::RedimArray() {
    for (int c = 0; c < CardCount; ++c) {
        int32_t top = 0;
        switch (kCards[c].items) {
            case Items::One:
                top = 0;
                break;
            case Items::WaterBody:
                top = NWB;
                break;
            case Items::Branch:
                top = NBR;
                break;
            case Items::Tributary:
                top = NTR > 1 ? NTR : 1;
                break;
        }
        names_[c].resize(static_cast<size_t>(top > 0 ? top : 0) + 1);
    }
}

// Matches the list sizes RedimArray gives at the same counts, minus the unused index 0, so the
// read and write loops over 1..Lines stay inside each list; with NTR = 0 a tributary card still
// has one line.
int32_t clsFileNames::Lines(Card c) const {
    switch (kCards[c].items) {
        case Items::One:
            return 1;
        case Items::WaterBody:
            return NWB > 0 ? NWB : 0;
        case Items::Branch:
            return NBR > 0 ? NBR : 0;
        case Items::Tributary:
            return NTR > 1 ? NTR : 1;
    }
    return 0;
}

// Puts the trimmed field name after the padded card name with k dots before it and 72 - k - L
// after, k being half the spare width rounded half to even. For "RSIFN", L = 5 and (72 - 5) / 2 =
// 33.5 rounds to 34, giving 34 dots, the name, then 33 dots.
std::string clsFileNames::FormatLine_String80(std::string_view cardName, std::string_view fieldName) {
    const std::string_view t = Utilities::TrimBlanks(fieldName);
    const int L = static_cast<int>(t.size());
    const int k = static_cast<int>(Utilities::RoundHalfEven((72.0 - L) / 2.0));
    std::string line = PadRight8(cardName);
    // A field name longer than 72 makes k and rest negative; both are clamped so no dots are
    // added.
    line.append(static_cast<size_t>(k > 0 ? k : 0), '.');
    line += t;
    const int rest = 72 - k - L;
    line.append(static_cast<size_t>(rest > 0 ? rest : 0), '.');
    return line;
}

namespace {
// Water bodies pass "WB " with a trailing blank, branches and tributaries a two-letter tag;
// model-wide cards get 8 blanks, the same 8 columns ReadFromFile skips on every line.
std::string ItemLabel(Items items, int32_t i) {
    switch (items) {
        case Items::WaterBody:
            return RowLabel("WB ", i);
        case Items::Branch:
            return RowLabel("BR", i);
        case Items::Tributary:
            return RowLabel("TR", i);
        case Items::One:
            break;
    }
    return std::string(8, ' ');
}
}  // namespace

// Per-item lines go through Name, so defaults are written out as real names, while model-wide
// lines use Stored and an empty name stays empty.
void clsFileNames::WriteToFile(CardWriter& file) const {
    for (int ci = 0; ci < CardCount; ++ci) {
        const Card c = static_cast<Card>(ci);
        const CardInfo& info = kCards[c];
        file.BeginCard(info.card, FormatLine_String80(info.card, info.field));
        if (info.items == Items::One) {
            file.Line(std::string(8, ' ') + file.Encoded(Stored(c), info.field));
            continue;
        }
        for (int32_t i = 1; i <= Lines(c); ++i) {
            const std::string label = ItemLabel(info.items, i);
            file.SetRow(label);
            file.Line(label + file.Encoded(Name(c, i), info.field));
        }
    }
}

// Reads cards in the same order WriteToFile writes them, taking the number of lines per card from
// Lines at the current NWB, NBR and NTR, so those counts must match the file and the lists must
// already be sized, or SetName throws.
void clsFileNames::ReadFromFile(CardReader& file) {
    for (int ci = 0; ci < CardCount; ++ci) {
        const Card c = static_cast<Card>(ci);
        const CardInfo& info = kCards[c];
        file.BeginCard(info.card);
        const int32_t lines = info.items == Items::One ? 1 : Lines(c);
        for (int32_t i = 1; i <= lines; ++i) {
            const std::string_view line = file.NextLine();
            // Columns 9 to 80 hold the name; a line of 8 characters or fewer gives an empty name,
            // which then reads as the default, and blanks at either end are trimmed before
            // decoding.
            const std::string_view name = line.size() > 8 ? line.substr(8, 72) : std::string_view();
            SetName(c, info.items == Items::One ? 0 : i, CardReader::Decoded(Utilities::TrimBlanks(name)));
        }
    }
}
