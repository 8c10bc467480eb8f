// The model-wide cards ("GRID", "IN/OUTFL", "CONSTITU", "MISCELL") and the model-wide output control
// (hydrodynamic print, time series, withdrawal output, restart).
#include <array>
#include <string>

#include "GlobalParamCards.h"
#include "GlobalParamNames.h"
#include "Utilities.h"
#include "clsGlobalParam.h"

using GP = clsGlobalParam;

namespace {

// A whole-number field of the object reached through its accessors; a count that sizes lists is
// checked against the rest of the file (`perLine` values to a line) before it is stored.
template <class Get, class Set>
FieldDescription<GP> CountField(std::string_view name, Get get, Set set, int perLine = 0,
                                int32_t limit = -1) {
    // Only the name, kind, callbacks and the two checks are set; the defaults store perLine 0 and
    // limit -1 for counts such as KMX, NPROC, NST and NDAY.
    FieldDescription<GP> f{name, FieldKind::Integer};
    f.getInt = get;
    f.setInt = set;
    f.countPerLine = perLine;
    f.countLimit = limit;
    return f;
}
// Turns a name such as NWB into a getter calling g.NWB() and a setter calling g.setNWB(v);
// __VA_OPT__ adds the comma only when a per-line count and limit follow, so QX_COUNT("KMX", KMX)
// passes three arguments.
#define QX_COUNT(FIELD, NAME, ...)             \
    CountField(                                \
        FIELD, [](GP& g) { return g.NAME(); }, \
        [](GP& g, int32_t v) { g.set##NAME(v); } __VA_OPT__(, ) __VA_ARGS__)

// A field that is written blank and never read.
FieldDescription<GP> UnusedField() {
    // An empty name and empty text; it adds a seventh column to the GRID row that the six-name
    // header does not list.
    FieldDescription<GP> f{"", FieldKind::Text};
    f.getText = [](GP&) { return std::string(); };
    f.setText = [](GP&, std::string) {};
    return f;
}

// True for an empty string and for one of spaces only; any other character, a tab included, makes
// it non-blank.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

const RowCard<GP>& GridCard() {
    // IMX is stored through IMX1 and setIMX1 and checked at nine values a line; NWB and NBR are
    // checked at one line each.
    static const RowCard<GP> card{
        "GRID",
        {QX_COUNT("NWB", NWB, 1, GP::kMaxListCount), QX_COUNT("NBR", NBR, 1, GP::kMaxListCount),
         QX_COUNT("IMX", IMX1, 9, GP::kMaxListCount), QX_COUNT("KMX", KMX), QX_COUNT("NPROC", NPROC),
         Cards::Text("CLOSEC", &GP::CLOSEC, TextRule::Trim, {}, "OFF").OneOf(Keywords::kOnOff),
         UnusedField()},
        CardHeader("GRID", {"NWB", "NBR", "IMX", "KMX", "NPROC", "CLOSEC"}),
        [](GP& g) {
            // A zero NPROC becomes 1 here but 2 in the next hook, so the value a missing NPROC
            // ends with depends on which hook runs.
            if (g.NPROC() == 0) g.setNPROC(1);
            // A CLOSEC that is empty or all spaces becomes "OFF".
            if (IsBlank(g.CLOSEC)) g.CLOSEC = "OFF";
        },
        // Processors unset in the file mean the model's own choice of two.
        [](GP& g) {
            if (g.NPROC() == 0) g.setNPROC(2);
        }};
    return card;
}

const RowCard<GP>& InOutCard() {
    // NST has no per-line count or limit; NIW through NPU have a per-line count of one and no
    // limit.
    static const RowCard<GP> card{
        "IN/OUTFL",
        {QX_COUNT("NTR", NTR, 1, GP::kMaxListCount), QX_COUNT("NST", NST), QX_COUNT("NIW", NIW, 1),
         QX_COUNT("NWD", NWD, 1), QX_COUNT("NGT", NGT, 1), QX_COUNT("NSP", NSP, 1), QX_COUNT("NPI", NPI, 1),
         QX_COUNT("NPU", NPU, 1)}};
    return card;
}

// The group counts pass through this row: each is checked as it is read, and all of them together
// against the constituent tables before any is stored.
struct GroupCounts {
    // Zero-initialized, so any count the row does not give stays 0.
    int32_t NGC = 0, NSS = 0, NAL = 0, NEP = 0, NBOD = 0, NMC = 0, NZP = 0;
};

// Starts from a plain integer field bound to the member, then adds the per-line count and the
// kMaxGroups ceiling.
FieldDescription<GroupCounts> GroupCount(std::string_view name, int32_t GroupCounts::*m) {
    FieldDescription<GroupCounts> f = Cards::Integer(name, m);
    f.countPerLine = 1;  // one data line per group on the group cards
    f.countLimit = GP::kMaxGroups;
    return f;
}

const RowCard<GroupCounts>& ConstituCard() {
    // The seven fields follow GroupCounts' member order, the same order WriteToFile's aggregate
    // initializer relies on.
    static const RowCard<GroupCounts> card{
        "CONSTITU",
        {GroupCount("NGC", &GroupCounts::NGC), GroupCount("NSS", &GroupCounts::NSS),
         GroupCount("NAL", &GroupCounts::NAL), GroupCount("NEP", &GroupCounts::NEP),
         GroupCount("NBOD", &GroupCounts::NBOD), GroupCount("NMC", &GroupCounts::NMC),
         GroupCount("NZP", &GroupCounts::NZP)}};
    return card;
}

// A blank switch of this card is kept right-aligned, as the model has always stored it.
constexpr std::string_view kOffRightAligned = "     OFF";

const RowCard<GP>& MiscCard() {
    static const RowCard<GP> card{
        "MISCELL",
        {QX_COUNT("NDAY", NDAY),
         Cards::Text("SELECTC", &GP::SELECTC, TextRule::Trim, {}, kOffRightAligned).OneOf(Keywords::kOnOff),
         Cards::Text("HABTATC", &GP::HABTATC, TextRule::Trim, {}, kOffRightAligned).OneOf(Keywords::kOnOff),
         Cards::Text("ENVIRPC", &GP::ENVIRPC, TextRule::Trim, {}, kOffRightAligned).OneOf(Keywords::kOnOff),
         Cards::Text("AERATEC", &GP::AERATEC, TextRule::Trim, {}, kOffRightAligned).OneOf(Keywords::kOnOff),
         Cards::Text("INITUWL", &GP::INITUWL, TextRule::Trim, {}, kOffRightAligned).OneOf(Keywords::kOnOff)},
        {},
        [](GP& g) {
            // Each of the five switches that is empty or all spaces becomes a plain, left-aligned
            // "OFF".
            for (std::string* s : {&g.SELECTC, &g.HABTATC, &g.ENVIRPC, &g.AERATEC, &g.INITUWL})
                if (IsBlank(*s)) *s = "OFF";
        }};
    return card;
}

// One row per hydrodynamic print variable, with one on/off column per water body.
const ListCard kHydPrin{"HYD PRIN", "HPRWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};

const RowCard<GP>& TsrPlotCard() {
    // TSRC comes first; NTSR sizes the date and frequency lists, and NITSR sizes the segment and
    // layer lists, each checked at nine values a line.
    static const RowCard<GP> card{
        "TSR PLOT",
        {Cards::Text("TSRC", &GP::TsrC).OneOf(Keywords::kOnOff), QX_COUNT("NTSR", NTsr, 9, GP::kMaxListCount),
         QX_COUNT("NITSR", NITSRS, 9, GP::kMaxListCount)}};
    return card;
}
const ListCard kTsrDate{"TSR DATE", "TSRD"};
const ListCard kTsrFreq{"TSR FREQ", "TSRF"};
// Segments are integers; the other TSR lists use ListCard's default field kind.
const ListCard kTsrSeg{"TSR SEG", "ITSR", FieldKind::Integer};
const ListCard kTsrLayer{"TSR LAYE", "ETSR"};

const RowCard<GP>& WithOutCard() {
    // WDOC is stored in KttC, NWDO in NKtt and NIWDO in NIKtt.
    static const RowCard<GP> card{
        "WITH OUT",
        {Cards::Text("WDOC", &GP::KttC).OneOf(Keywords::kOnOff), QX_COUNT("NWDO", NKtt, 9, GP::kMaxListCount),
         QX_COUNT("NIWDO", NIKtt, 9, GP::kMaxListCount)}};
    return card;
}
const ListCard kWithDate{"WITH DAT", "WDOD"};
const ListCard kWithFreq{"WITH FRE", "WDOF"};
const ListCard kWithSeg{"WITH SEG", "IWDO", FieldKind::Integer};

const RowCard<GP>& RestartCard() {
    // RSOC and RSIC are the two switches; NRSO sizes the restart date and frequency lists.
    static const RowCard<GP> card{
        "RESTART",
        {Cards::Text("RSOC", &GP::RSOC).OneOf(Keywords::kOnOff), QX_COUNT("NRSO", NRSO, 9, GP::kMaxListCount),
         Cards::Text("RSIC", &GP::RSIC).OneOf(Keywords::kOnOff)}};
    return card;
}
const ListCard kRsoDate{"RSO DATE", "RSOD"};
const ListCard kRsoFreq{"RSO FREQ", "RSOF"};

#undef QX_COUNT

const std::string kBlankLabel(8, ' ');

template <class T>
void WriteListCard(CardWriter& w, const ListCard& card, const Array1<T>& values, int32_t n) {
    // Begins the card with its header and writes n values under a blank label; n is passed
    // unclamped, so a zero count stays 0.
    w.BeginCard(card.name, card.Header());
    WriteList(w, card, kBlankLabel, values, n);
}

template <class T>
void ReadListCard(CardReader& r, const ListCard& card, int32_t n, Array1<T>& into) {
    r.BeginCard(card.name);
    ReadList(r, card, n, into);
}

}  // namespace

std::span<const RowCard<GP>> GlobalParamCards::OutputControlCards() {
    // Copies of the three output-control row cards, built once; the span stays valid because the
    // array is static.
    static const std::array<RowCard<GP>, 3> cards{TsrPlotCard(), WithOutCard(), RestartCard()};
    return cards;
}

// ---------------------------------------------------------------------------------------------------
// "GRID", "IN/OUTFL", "CONSTITU", "MISCELL"

void clsGlobalParam::ReadFromFile(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // The accessor ignores its index and returns this object; each model-wide card here has
        // one row.
        auto self = [this](int32_t) -> GP& { return *this; };
        ReadRows(file, GridCard(), 1, self);
        ReadRows(file, InOutCard(), 1, self);

        GroupCounts counts;
        // The counts go into a local so that nothing is stored until the whole set has passed the
        // constituent check.
        ReadRows(file, ConstituCard(), 1, [&counts](int32_t) -> GroupCounts& { return counts; });
        const int32_t ncp = ConstituentCount(counts.NGC, counts.NSS, counts.NBOD, counts.NAL, counts.NZP);
        // If the total exceeds kMaxConstituents, Fail is called with both numbers in the message.
        if (ncp > kMaxConstituents)
            file.Fail("the group counts make " + std::to_string(ncp) + " constituents, more than the " +
                      std::to_string(kMaxConstituents) + " the constituent tables hold");
        ngc_ = counts.NGC;
        nss_ = counts.NSS;
        nal_ = counts.NAL;
        nep_ = counts.NEP;
        nbod_ = counts.NBOD;
        // NMC is stored in nmac_ and NZP in nzoo_.
        nmac_ = counts.NMC;
        nzoo_ = counts.NZP;

        ReadRows(file, MiscCard(), 1, self);

        // The hydrodynamic print, derived-constituent and flux tables follow the water bodies just
        // read; their cards further on must be there before the tables are sized for them.
        const int64_t perVariable = Utilities::CeilDiv(nwb_, 9);
        GlobalParamCards::RequireLines(
            file,
            (GlobalParamNames::kHydroCount + GlobalParamNames::kDerivedCount + GlobalParamNames::kFluxCount) *
                perVariable,
            "NWB " + std::to_string(nwb_));
        // Called only after RequireLines has passed; their return values are discarded.
        NHP();
        NFP();
        NDP();
    });
}

void clsGlobalParam::WriteToFile(CardWriter& file) {
    auto self = [this](int32_t) -> GP& { return *this; };
    // No separating line: the title block ends in the line of blanks that stands before "GRID".
    WriteRows(file, GridCard(), 1, BlankLabel(), self, false);
    WriteRows(file, InOutCard(), 1, BlankLabel(), self);
    // A positional aggregate initializer, so it must follow GroupCounts' member order NGC, NSS,
    // NAL, NEP, NBOD, NMC, NZP.
    GroupCounts counts{NGC(), NSS(), NAL(), NEP(), NBOD(), nmac(), nzoo()};
    WriteRows(file, ConstituCard(), 1, BlankLabel(), [&counts](int32_t) -> GroupCounts& { return counts; });
    WriteRows(file, MiscCard(), 1, BlankLabel(), self);
}

// ---------------------------------------------------------------------------------------------------
// "HYD PRIN"

void clsGlobalParam::ReadHPRC(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // One row per hydrodynamic variable with nwb_ columns; blank entries read as "OFF".
        const int32_t nhp = NHP();
        file.BeginCard(kHydPrin.name);
        for (int32_t i = 1; i <= nhp; ++i)
            GlobalParamCards::ReadTableRow(file, kHydPrin, nwb_, HPRC_, i, "OFF");
    });
}

void clsGlobalParam::WriteHPRC(CardWriter& file) {
    const int32_t nhp = NHP();
    file.BeginCard(kHydPrin.name, kHydPrin.Header());
    for (int32_t i = 1; i <= nhp; ++i) {
        // Blank entries are set to "OFF" in the model itself before the row is written, so a save
        // changes HPRC_.
        GlobalParamCards::FillBlanks(HPRC_, i, nwb_, "OFF");
        GlobalParamCards::WriteTableRow(
            file, kHydPrin, Utilities::PadRight8(GlobalParamNames::kHydroCodes[i - 1]), HPRC_, i, nwb_);
    }
}

// ---------------------------------------------------------------------------------------------------
// Time series, withdrawal output, restart

void clsGlobalParam::ReadTimeSeriesPlot(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // The TSR PLOT row must be read first, because it sets ntsr_ and nitsrs_, which size the
        // four lists that follow.
        ReadRows(file, TsrPlotCard(), 1, [this](int32_t) -> GP& { return *this; });
        ReadListCard(file, kTsrDate, ntsr_, TsrD_);
        ReadListCard(file, kTsrFreq, ntsr_, TsrF_);
        ReadListCard(file, kTsrSeg, nitsrs_, ITSR_);
        ReadListCard(file, kTsrLayer, nitsrs_, ETSR_);
    });
}

void clsGlobalParam::WriteTimeSeriesPlot(CardWriter& file) {
    // The counts are written before the lists they size, in the order ReadTimeSeriesPlot reads
    // them.
    WriteRows(file, TsrPlotCard(), 1, BlankLabel(), [this](int32_t) -> GP& { return *this; });
    WriteListCard(file, kTsrDate, TsrD_, ntsr_);
    WriteListCard(file, kTsrFreq, TsrF_, ntsr_);
    WriteListCard(file, kTsrSeg, ITSR_, nitsrs_);
    WriteListCard(file, kTsrLayer, ETSR_, nitsrs_);
}

void clsGlobalParam::ReadKttOutputControl(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // The WITH OUT row sets nktt_ and niktt_, which size the date, frequency and segment lists
        // read next.
        ReadRows(file, WithOutCard(), 1, [this](int32_t) -> GP& { return *this; });
        ReadListCard(file, kWithDate, nktt_, KttD_);
        ReadListCard(file, kWithFreq, nktt_, KttF_);
        ReadListCard(file, kWithSeg, niktt_, IKtt_);
    });
}

void clsGlobalParam::WriteKttOutputControl(CardWriter& file) {
    WriteRows(file, WithOutCard(), 1, BlankLabel(), [this](int32_t) -> GP& { return *this; });
    WriteListCard(file, kWithDate, KttD_, nktt_);
    WriteListCard(file, kWithFreq, KttF_, nktt_);
    WriteListCard(file, kWithSeg, IKtt_, niktt_);
}

void clsGlobalParam::ReadRestartControl(CardReader& file) {
    GlobalParamCards::Guarded(file, [&] {
        // The RESTART row sets nrso_, which sizes both restart lists.
        ReadRows(file, RestartCard(), 1, [this](int32_t) -> GP& { return *this; });
        ReadListCard(file, kRsoDate, nrso_, RSOD_);
        ReadListCard(file, kRsoFreq, nrso_, RSOF_);
    });
}

void clsGlobalParam::WriteRestartControl(CardWriter& file) {
    // The row and the two lists are written in the order ReadRestartControl reads them.
    WriteRows(file, RestartCard(), 1, BlankLabel(), [this](int32_t) -> GP& { return *this; });
    WriteListCard(file, kRsoDate, RSOD_, nrso_);
    WriteListCard(file, kRsoFreq, RSOF_, nrso_);
}
