// The constituent-control cards: computation settings, active, derived and flux switches, initial
// concentrations, print switches and the constituents of each kind of inflow.
#include <string>

#include "GlobalParamCards.h"
#include "GlobalParamNames.h"
#include "Utilities.h"
#include "clsGlobalParam.h"

using GP = clsGlobalParam;
using Utilities::CeilDiv;
using Utilities::PadRight8;

namespace {

// Built once on first use; its three fields are stored straight into CCC, LIMC and CUF of the one
// object the row maps to, and the two switches accept only the on/off keywords.
const RowCard<GP>& CstCompCard() {
    static const RowCard<GP> card{
        "CST COMP",
        {Cards::Text("CCC", &GP::CCC).OneOf(Keywords::kOnOff),
         Cards::Text("LIMC", &GP::LIMC).OneOf(Keywords::kOnOff), Cards::Integer("CUF", &GP::CUF)}};
    return card;
}

// Only the active-switch card carries an explicit header; the other cards pass an empty header
// argument.
const ListCard kActive{
    "CST ACTIVE",    "CAC", FieldKind::Text, TextRule::TrimUpper, CardHeader("CST ACTIVE", {"CAC"}),
    Keywords::kOnOff};
const ListCard kDerived{"CST DERI", "CDWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kFlux{"CST FLUX", "CFWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kInitial{"CST ICON", "C2IWB", FieldKind::Real};
const ListCard kPrint{"CST PRIN", "CPRWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kBranchInflow{"CIN CON", "CINBRC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kTributaryInflow{"CTR CON",           "CTRTRC", FieldKind::Text,
                                TextRule::TrimUpper, {},       Keywords::kOnOff};
const ListCard kDistributedInflow{"CDT CON",           "CDTBRC", FieldKind::Text,
                                  TextRule::TrimUpper, {},       Keywords::kOnOff};
const ListCard kPrecipitation{"CPR CON",           "CPRBRC", FieldKind::Text,
                              TextRule::TrimUpper, {},       Keywords::kOnOff};

// Any count below 1, zero or negative, gives 1; e.g. NTR 0 still gives one tributary column.
int32_t AtLeastOne(int32_t n) {
    return n > 1 ? n : 1;
}

// Data lines of the cards of each reader, for the counts that size their tables.
int64_t FirstCardLines(int64_t ncp, int64_t nwb) {
    // The number of nine-value lines one table row needs: 12 water bodies give 2. The total counts
    // one line per active switch, w lines per derived, flux and initial-concentration row, and two
    // more lines for each of the four cards.
    const int64_t w = CeilDiv(static_cast<int32_t>(nwb), 9);
    return ncp + (GlobalParamNames::kDerivedCount + GlobalParamNames::kFluxCount) * w + ncp * w + 2 * 4;
}
// Example: 10 constituents, NWB 12, NBR 3, NTR 0 give w 2, b 1, t 1, so 10 * (2 + 3 + 1) + 2 * 5 =
// 70 lines.
int64_t SecondCardLines(int64_t ncp, int32_t nwb, int32_t nbr, int32_t ntr) {
    const int64_t w = CeilDiv(nwb, 9), b = CeilDiv(nbr, 9), t = CeilDiv(AtLeastOne(ntr), 9);
    return ncp * (w + 3 * b + t) + 2 * 5;
}
std::string CountsText(int32_t ncp, int32_t nwb, int32_t nbr, int32_t ntr) {
    return "NWB " + std::to_string(nwb) + ", NBR " + std::to_string(nbr) + ", NTR " + std::to_string(ntr) +
           " with " + std::to_string(ncp) + " constituents";
}

// An empty string also counts as blank.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Exposes the single computation card to the forms that edit its fields.
std::span<const RowCard<GP>> GlobalParamCards::ComputationCards() {
    return {&CstCompCard(), 1};
}

void clsGlobalParam::ReadCST_Comp_Act_Der_Flx(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // Reads "CST COMP" first, before any table is sized.
        ReadRows(file, CstCompCard(), 1, [this](int32_t) -> GP& { return *this; });

        // The constituent tables are about to be sized for these counts; both readers' cards must
        // be in the file.
        const int32_t ncp = ConstituentCount(ngc_, nss_, nbod_, nal_, nzoo_);
        // The constituent count is taken from the group counts directly, because NCP has not been
        // read yet. Checking both readers' lines here lets a short file fail before any table is
        // resized.
        GlobalParamCards::RequireLines(file,
                                       FirstCardLines(ncp, nwb_) + SecondCardLines(ncp, nwb_, nbr_, ntr_),
                                       CountsText(ncp, nwb_, nbr_, ntr_));

        file.BeginCard(kActive.name);
        // Reading NCP once, before the first index, sizes CAC and the other per-constituent
        // tables; an index into them before that read would throw std::out_of_range.
        for (int32_t i = 1, n = NCP(); i <= n; ++i)
            CAC_(i) = std::move(file.ReadTextCard(1, kActive.rule, kActive.keywords, kActive.field)[0]);

        file.BeginCard(kDerived.name);
        // Reading NDP first makes CDC follow the current NWB, so each row has nwb_ columns when it
        // is filled.
        for (int32_t d = 1, n = NDP(); d <= n; ++d)
            GlobalParamCards::ReadTableRow(file, kDerived, nwb_, CDC_, d, "OFF");

        file.BeginCard(kFlux.name);
        // NFP likewise brings CFC to the current NWB before it is filled.
        for (int32_t f = 1, n = NFP(); f <= n; ++f)
            GlobalParamCards::ReadTableRow(file, kFlux, nwb_, CFC_, f, "OFF");

        file.BeginCard(kInitial.name);
        for (int32_t i = 1, n = NCP(); i <= n; ++i)
            GlobalParamCards::ReadTableRow(file, kInitial, nwb_, C2I_, i);
    });
}

void clsGlobalParam::WriteCST_Comp_Act_Der_Flx(CardWriter& file) {
    WriteRows(file, CstCompCard(), 1, BlankLabel(), [this](int32_t) -> GP& { return *this; });
    // Builds the short labels that head the rows of "CST ACTIVE" and "CST ICON".
    BuildConstituentLabels();

    file.BeginCard(kActive.name, kActive.Header());
    for (int32_t i = 1, n = NCP(); i <= n; ++i) {
        // The default is stored in the object, so it stays after writing.
        if (IsBlank(CAC_(i))) CAC_(i) = "OFF";
        const std::string label = PadRight8(cLabel_(i));
        file.SetRow(label);
        file.Line(label + file.TextCard(std::span(&CAC_(i), 1), 1, kActive.field));
    }

    file.BeginCard(kDerived.name, kDerived.Header());
    for (int32_t d = 1, n = NDP(); d <= n; ++d) {
        // Blank derived and flux switches become "OFF" in the table before the row is written.
        GlobalParamCards::FillBlanks(CDC_, d, nwb_, "OFF");
        GlobalParamCards::WriteTableRow(file, kDerived, PadRight8(GlobalParamNames::kDerivedCodes[d - 1]),
                                        CDC_, d, nwb_);
    }

    file.BeginCard(kFlux.name, kFlux.Header());
    for (int32_t f = 1, n = NFP(); f <= n; ++f) {
        GlobalParamCards::FillBlanks(CFC_, f, nwb_, "OFF");
        GlobalParamCards::WriteTableRow(file, kFlux, PadRight8(GlobalParamNames::kFluxCodes[f - 1]), CFC_, f,
                                        nwb_);
    }

    file.BeginCard(kInitial.name, kInitial.Header());
    for (int32_t i = 1, n = NCP(); i <= n; ++i)
        GlobalParamCards::WriteTableRow(file, kInitial, PadRight8(cLabel_(i)), C2I_, i, nwb_);
}

// The switch cards of the second reader: the table each row comes from and the count of its values
// (the tributaries when none is named: at least one, also when there are none).
struct GlobalParamCards::ConstituentSet {
    // One switch card: the card layout, the constituent-by-count table it fills, and the count
    // that gives each row's values; a null count stands for the tributaries.
    struct Switches {
        const ListCard* card;
        Array2<std::string> GP::*table;
        int32_t GP::*values;
    };
    Switches switches[5];
};

// The entries follow the order of the cards in the file. The reader and the writer both walk this
// list, so the cards they read and write come in the same order.
const GlobalParamCards::ConstituentSet& GlobalParamCards::Constituent() {
    static const ConstituentSet set{{
        {&kPrint, &GP::CPRC_, &GP::nwb_},
        {&kBranchInflow, &GP::CINAC_, &GP::nbr_},
        {&kTributaryInflow, &GP::CTRAC_, nullptr},
        {&kDistributedInflow, &GP::CDTAC_, &GP::nbr_},
        {&kPrecipitation, &GP::CPRAC_, &GP::nbr_},
    }};
    return set;
}

void clsGlobalParam::ReadCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        const int32_t ncp = ConstituentCount(ngc_, nss_, nbod_, nal_, nzoo_);
        // Only the second reader's lines are checked here; the first reader has already checked
        // them.
        GlobalParamCards::RequireLines(file, SecondCardLines(ncp, nwb_, nbr_, ntr_),
                                       CountsText(ncp, nwb_, nbr_, ntr_));
        for (const auto& s : GlobalParamCards::Constituent().switches) {
            file.BeginCard(s.card->name);
            // NCP is read again for each card, so each table is brought to size before its rows
            // are filled.
            for (int32_t i = 1, n = NCP(); i <= n; ++i) {
                // Print rows take NWB values, the three branch cards NBR, and tributary rows
                // max(NTR, 1).
                const int32_t values = s.values ? this->*s.values : AtLeastOne(ntr_);
                GlobalParamCards::ReadTableRow(file, *s.card, values, this->*s.table, i, "OFF");
            }
        }
    });
}

void clsGlobalParam::WriteCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardWriter& file) {
    // The labels are those the first writer builds; built again here so that this writer never
    // depends on having been called right after it.
    BuildConstituentLabels();
    for (const auto& s : GlobalParamCards::Constituent().switches) {
        file.BeginCard(s.card->name, s.card->Header());
        for (int32_t i = 1, n = NCP(); i <= n; ++i) {
            // The same count as the reader, so the columns written are the columns read back.
            const int32_t values = s.values ? this->*s.values : AtLeastOne(ntr_);
            GlobalParamCards::FillBlanks(this->*s.table, i, values, "OFF");
            GlobalParamCards::WriteTableRow(file, *s.card, PadRight8(cLabel_(i)), this->*s.table, i, values);
        }
    }
}
