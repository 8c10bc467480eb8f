// The object's state: creation, counts and the sizing of the lists that follow them.
#include "clsGlobalParam.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GlobalParamNames.h"
#include "Utilities.h"

namespace {

// Common head of the count messages, e.g. "The number of gates (NGT)".
std::string CountText(const char* name, const char* what) {
    return std::string("The number of ") + what + " (" + name + ")";
}

// Zero passes, so this suits counts that may be empty.
void RefuseNegative(int32_t n, const char* name, const char* what) {
    if (n < 0)
        throw std::invalid_argument(CountText(name, what) + " cannot be negative (" + std::to_string(n) +
                                    ").");
}

// Used where at least one item must exist, as for water bodies and branches.
void RefuseBelowOne(int32_t n, const char* name, const char* what) {
    if (n < 1)
        throw std::invalid_argument(CountText(name, what) + " must be at least 1 (" + std::to_string(n) +
                                    " was given).");
}

// A list count: its lists are indexed by 16-bit numbers.
void RefuseListCount(int32_t n, const char* name, const char* what) {
    RefuseNegative(n, name, what);
    // Every check throws before the caller stores anything, so a refused count leaves the object
    // as it was.
    if (n > clsGlobalParam::kMaxListCount)
        throw std::invalid_argument(CountText(name, what) + " cannot exceed " +
                                    std::to_string(clsGlobalParam::kMaxListCount) + " (" + std::to_string(n) +
                                    " was given).");
}

// Gives widths of at least one: 0 or a negative count becomes 1, 5 stays 5.
int32_t AtLeastOne(int32_t n) {
    return n > 1 ? n : 1;
}

}  // namespace

clsGlobalParam::clsGlobalParam() {
    // The coefficient tables of the groups exist from the start and never change size.
    EXA_.Resize(kMaxGroups);
    EXZ_.Resize(kMaxGroups);
    EXM_.Resize(kMaxGroups);
    algRate_.Resize(kMaxGroups, 9);
    algTemp_.Resize(kMaxGroups, 8);
    algStoi_.Resize(kMaxGroups, 8);
    epiRate_.Resize(kMaxGroups, 8);
    epiHalf_.Resize(kMaxGroups, 4);
    epiTemp_.Resize(kMaxGroups, 8);
    epiStoi_.Resize(kMaxGroups, 6);
    zooRate_.Resize(kMaxGroups, 7);
    zooTemp_.Resize(kMaxGroups, 8);
    zooStoi_.Resize(kMaxGroups, 3);
    zooprefa_.Resize(kMaxGroups, kMaxGroups);
    zooprefz_.Resize(kMaxGroups, kMaxGroups);
    macRate_.Resize(kMaxGroups, 9);
    macSed_.Resize(kMaxGroups, 2);
    macDist_.Resize(kMaxGroups, 2);
    macDrag_.Resize(kMaxGroups, 4);
    macTemp_.Resize(kMaxGroups, 8);
    macStoi_.Resize(kMaxGroups, 3);

    setNWB(10);
    setNBR(10);
    setIMX1(100);
    setKMX(100);
    setNST(3);
    setNTR(1);
    // The derived, flux and hydrodynamic counts are taken from the name-table sizes directly,
    // without a setter.
    ndp_ = GlobalParamNames::kDerivedCount;
    setNAL(6);
    nfp_ = GlobalParamNames::kFluxCount;
    nhp_ = GlobalParamNames::kHydroCount;
    // HPRC_ is sized here from nhp_ and the 10 water bodies set above, so setNWB must come first.
    HPRC_.Resize(nhp_, nwb_);
    setNDAY(100);
    setNSP(1);
    setNGT(1);
    setNPI(1);
    setNPU(1);
    setNGC(1);
}

// ---------------------------------------------------------------------------------------------------
// Plain counts

void clsGlobalParam::setNWB(int32_t n) {
    // Unlike the other plain counts, NWB may not fall to 0; the per-water-body tables are not
    // resized here but on the next call of NCP, NDP, NFP, NHP, NEP or nmac.
    RefuseBelowOne(n, "NWB", "water bodies");
    nwb_ = n;
}
void clsGlobalParam::setNBR(int32_t n) {
    // The branch-wide constituent tables pick up a new NBR on the next NCP call.
    RefuseBelowOne(n, "NBR", "branches");
    nbr_ = n;
}
void clsGlobalParam::setKMX(int32_t n) {
    RefuseNegative(n, "KMX", "layers");
    kmx_ = n;
}
void clsGlobalParam::setNPROC(int32_t n) {
    RefuseNegative(n, "NPROC", "processors");
    nproc_ = n;
}
void clsGlobalParam::setNST(int32_t n) {
    RefuseNegative(n, "NST", "branch structures");
    nst_ = n;
}
void clsGlobalParam::setNTR(int32_t n) {
    // Zero tributaries is allowed; NCP still gives the tributary table a width of 1.
    RefuseNegative(n, "NTR", "tributaries");
    ntr_ = n;
}
void clsGlobalParam::setNIW(int32_t n) {
    RefuseNegative(n, "NIW", "internal weirs");
    niw_ = n;
}
void clsGlobalParam::setNWD(int32_t n) {
    RefuseNegative(n, "NWD", "withdrawals");
    nwd_ = n;
}
void clsGlobalParam::setNDAY(int32_t n) {
    RefuseNegative(n, "NDAY", "output dates");
    nday_ = n;
}
void clsGlobalParam::setNSP(int32_t n) {
    RefuseNegative(n, "NSP", "spillways");
    nsp_ = n;
}
void clsGlobalParam::setNGT(int32_t n) {
    RefuseNegative(n, "NGT", "gates");
    ngt_ = n;
}
void clsGlobalParam::setNPI(int32_t n) {
    RefuseNegative(n, "NPI", "pipes");
    npi_ = n;
}
void clsGlobalParam::setNPU(int32_t n) {
    RefuseNegative(n, "NPU", "pumps");
    npu_ = n;
}

// ---------------------------------------------------------------------------------------------------
// Counts sized on set

int32_t clsGlobalParam::IMX1() {
    // Reading the count also calls SOD_.ResizeForCount with it, which is why this getter is not
    // const.
    SOD_.ResizeForCount(imx1_);
    return imx1_;
}
void clsGlobalParam::setIMX1(int32_t n) {
    RefuseListCount(n, "IMX", "segments");
    imx1_ = n;
    // SOD_ follows the count at once, unlike the group counts, whose lists follow only on the next
    // read.
    SOD_.ResizeForCount(n);
}

void clsGlobalParam::setNTsr(int32_t n) {
    RefuseListCount(n, "NTSR", "time-series output dates");
    ntsr_ = n;
    // Both lists of the pair are resized together so they always cover the same count.
    TsrD_.ResizeForCount(n);
    TsrF_.ResizeForCount(n);
}
void clsGlobalParam::setNITSRS(int32_t n) {
    RefuseListCount(n, "NITSR", "time-series output locations");
    nitsrs_ = n;
    ITSR_.ResizeForCount(n);
    ETSR_.ResizeForCount(n);
}
void clsGlobalParam::setNKtt(int32_t n) {
    RefuseListCount(n, "NWDO", "withdrawal-output dates");
    nktt_ = n;
    KttD_.ResizeForCount(n);
    KttF_.ResizeForCount(n);
}
void clsGlobalParam::setNIKtt(int32_t n) {
    RefuseListCount(n, "NIWDO", "withdrawal-output segments");
    niktt_ = n;
    IKtt_.ResizeForCount(n);
}
void clsGlobalParam::setNIWDO(int32_t n) {
    RefuseListCount(n, "NIWDO", "withdrawal-output segments");
    niwdo_ = n;
    IWDO_.ResizeForCount(n);
}
void clsGlobalParam::setNRSO(int32_t n) {
    RefuseListCount(n, "NRSO", "restart output dates");
    nrso_ = n;
    RSOD_.ResizeForCount(n);
    RSOF_.ResizeForCount(n);
}

void clsGlobalParam::setITSR(int32_t i, float v) {
    // The segment arrives as a float and is rounded half to even, e.g. 12.5 gives 12 and 13.5
    // gives 14; NaN fails both comparisons, so it is refused along with values outside the int32_t
    // range.
    const double r = Utilities::RoundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw std::invalid_argument("The time-series output segment " + Utilities::ShortestText(v) +
                                    " is not a segment number.");
    ITSR_(i) = static_cast<int32_t>(r);
}

// ---------------------------------------------------------------------------------------------------
// Group counts, sized on read

int32_t clsGlobalParam::ConstituentCount(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo) {
    // 22 fixed entries plus one per generic, suspended-solids, algal and zooplankton group and
    // three per oxygen-demand group; e.g. NGC 1, NSS 1, NBOD 1, NAL 6, NZP 1 gives 22 + 1 + 1 + 3
    // + 6 + 1 = 34.
    return 22 + ngc + nss + 3 * nbod + nal + nzoo;
}

// Callers pass the five group counts with n already in its own slot, so the total is tested as it
// would be after the set.
void clsGlobalParam::CheckGroupCount(int32_t n, const char* name, const char* what, int32_t ngc, int32_t nss,
                                     int32_t nbod, int32_t nal, int32_t nzoo) const {
    RefuseNegative(n, name, what);
    // kMaxGroups is also the row count of the group tables made in the constructor, so a larger
    // count would have no rows.
    if (n > kMaxGroups)
        throw std::invalid_argument(CountText(name, what) + " cannot exceed " + std::to_string(kMaxGroups) +
                                    " (" + std::to_string(n) + " was given).");
    const int32_t ncp = ConstituentCount(ngc, nss, nbod, nal, nzoo);
    if (ncp > kMaxConstituents)
        throw std::invalid_argument(std::string("Setting ") + name + " to " + std::to_string(n) +
                                    " would make " + std::to_string(ncp) + " constituents, more than the " +
                                    std::to_string(kMaxConstituents) + " the constituent tables hold.");
}

// The four generic-constituent lists follow ngc_ here, not in setNGC, so a new count reaches them
// on its next read.
int32_t clsGlobalParam::NGC() {
    C_ARBQ10_.ResizeForCount(ngc_);
    C_ARBDK0_.ResizeForCount(ngc_);
    C_ARBdk1_.ResizeForCount(ngc_);
    C_ARBs_.ResizeForCount(ngc_);
    return ngc_;
}
void clsGlobalParam::setNGC(int32_t n) {
    CheckGroupCount(n, "NGC", "generic constituents", n, nss_, nbod_, nal_, nzoo_);
    ngc_ = n;
}

int32_t clsGlobalParam::NSS() {
    // As with NGC, the suspended-solids lists are sized only when the count is read.
    SS_.ResizeForCount(nss_);
    SEDRC_.ResizeForCount(nss_);
    TAUCR_.ResizeForCount(nss_);
    return nss_;
}
void clsGlobalParam::setNSS(int32_t n) {
    CheckGroupCount(n, "NSS", "suspended-solids groups", ngc_, n, nbod_, nal_, nzoo_);
    nss_ = n;
}

int32_t clsGlobalParam::NAL() {
    O2AR_.ResizeForCount(nal_);
    O2AG_.ResizeForCount(nal_);
    return nal_;
}
void clsGlobalParam::setNAL(int32_t n) {
    CheckGroupCount(n, "NAL", "algal groups", ngc_, nss_, nbod_, n, nzoo_);
    nal_ = n;
}

int32_t clsGlobalParam::nzoo() {
    O2ZR_.ResizeForCount(nzoo_);
    return nzoo_;
}
void clsGlobalParam::setnzoo(int32_t n) {
    CheckGroupCount(n, "NZP", "zooplankton groups", ngc_, nss_, nbod_, nal_, n);
    nzoo_ = n;
}

int32_t clsGlobalParam::NBOD() {
    // All seven oxygen-demand lists follow nbod_ on each read of the count.
    for (Array1<float>* list : {&KBOD_, &TBOD_, &RBOD_, &BODP_, &BODN_, &BODC_, &CBODS_})
        list->ResizeForCount(nbod_);
    return nbod_;
}
void clsGlobalParam::setNBOD(int32_t n) {
    CheckGroupCount(n, "NBOD", "oxygen-demand groups", ngc_, nss_, n, nal_, nzoo_);
    nbod_ = n;
}

int32_t clsGlobalParam::NEP() {
    // The epiphyton tables keep kGroupSlots rows whatever nep_ is; only their water-body width
    // changes, so this call is how a new NWB reaches them.
    EpiC_.Resize(kGroupSlots, nwb_);
    EPRC_.Resize(kGroupSlots, nwb_);
    EpiCI_.Resize(kGroupSlots, nwb_);
    O2ER_.Resize(kGroupSlots);
    O2EG_.Resize(kGroupSlots);
    return nep_;
}
void clsGlobalParam::setNEP(int32_t n) {
    // Epiphyton are no constituents: only the coefficient tables bound the count.
    CheckGroupCount(n, "NEP", "epiphyton groups", ngc_, nss_, nbod_, nal_, nzoo_);
    nep_ = n;
}

int32_t clsGlobalParam::nmac() {
    // As for epiphyton: fixed kGroupSlots rows, width following nwb_.
    MacroC_.Resize(kGroupSlots, nwb_);
    MacroPRC_.Resize(kGroupSlots, nwb_);
    macroCI_.Resize(kGroupSlots, nwb_);
    O2MR_.Resize(kGroupSlots);
    O2MG_.Resize(kGroupSlots);
    return nmac_;
}
void clsGlobalParam::setnmac(int32_t n) {
    CheckGroupCount(n, "NMC", "macrophyte groups", ngc_, nss_, nbod_, nal_, nzoo_);
    nmac_ = n;
}

// ---------------------------------------------------------------------------------------------------
// Changing the groups of the constituent list
//
// The list is a run of blocks: fixed ones (total dissolved solids, the ten nutrients and organic
// matter, oxygen with carbon and alkalinity, the eight organic fractions) and one per group kind,
// the oxygen demand three times (CBOD, CBODP, CBODN). Entry k of a block keeps its meaning while the
// block has at least k entries, so the new index of each constituent is found block by block, and
// every other new index is an added group.

namespace {

constexpr int kBlocks = 11;

// Block sizes in list order; the fixed blocks 1 + 10 + 3 + 8 make the 22 of ConstituentCount.
std::array<int32_t, kBlocks> BlockSizes(const clsGlobalParam::ConstituentGroups& c) {
    return {1, c.ngc, c.nss, 10, c.nbod, c.nbod, c.nbod, c.nal, 3, c.nzoo, 8};
}

// For each new index 1..n (element 0 unused), the old index it takes its settings from, or 0 for a
// group that the change adds.
std::vector<int32_t> SourceIndices(const clsGlobalParam::ConstituentGroups& from,
                                   const clsGlobalParam::ConstituentGroups& to) {
    // Example: with only NAL rising from 2 to 3 and the other groups 0, new 12 and 13 take old 12
    // and 13, new 14 gets 0 as an added group, and every later entry moves up by one, so new 15
    // takes old 14.
    const std::array<int32_t, kBlocks> before = BlockSizes(from), after = BlockSizes(to);
    // Element 0 is a placeholder so that source[t] belongs to new index t.
    std::vector<int32_t> source(1, 0);
    int32_t oldStart = 1;
    for (int b = 0; b < kBlocks; ++b) {
        for (int32_t k = 1; k <= after[static_cast<size_t>(b)]; ++k)
            source.push_back(k <= before[static_cast<size_t>(b)] ? oldStart + k - 1 : 0);
        // oldStart moves by the old block size even when the block shrank, so dropped entries are
        // skipped and never copied.
        oldStart += before[static_cast<size_t>(b)];
    }
    return source;
}

// The copies hold the entries of the old list only.
template <class T>
void MoveEntries(Array1<T>& list, int32_t oldCount, const std::vector<int32_t>& source, const T& added) {
    // The old entries are copied out first because the list is rewritten in place and a target can
    // take from a slot already overwritten; old[o - 1] holds the entry of index o, and entries
    // past the new count are left untouched.
    const std::vector<T> old(list.Vector().begin(), list.Vector().begin() + oldCount);
    for (int32_t t = 1; t < static_cast<int32_t>(source.size()); ++t) {
        const int32_t o = source[static_cast<size_t>(t)];
        list(t) = o > 0 ? old[static_cast<size_t>(o - 1)] : added;
    }
}

// The rows of a table, as wide as the table is.
template <class T>
void MoveRows(Array2<T>& table, int32_t oldCount, const std::vector<int32_t>& source, const T& added) {
    std::vector<std::vector<T>> old;
    old.reserve(static_cast<size_t>(oldCount));
    for (int32_t i = 1; i <= oldCount; ++i) {
        const std::span<const T> row = std::as_const(table).Row(i);
        old.emplace_back(row.begin(), row.end());
    }
    // Every column of a new row comes from the same old row, so a constituent's settings for each
    // water body or branch move together.
    for (int32_t t = 1; t < static_cast<int32_t>(source.size()); ++t) {
        const int32_t o = source[static_cast<size_t>(t)];
        std::span<T> row = table.Row(t);
        for (size_t j = 0; j < row.size(); ++j) row[j] = o > 0 ? old[static_cast<size_t>(o - 1)][j] : added;
    }
}

}  // namespace

// Checks every count and the total before anything changes, so a refused request leaves the object
// as it was; then remaps CAC_, the five string tables and C2I_ so each kept constituent keeps its
// entries, with added groups getting "OFF" or 0.
void clsGlobalParam::ChangeConstituentGroups(const ConstituentGroups& to) {
    const std::pair<int32_t, const char*> counts[] = {
        {to.ngc, "NGC"}, {to.nss, "NSS"}, {to.nbod, "NBOD"}, {to.nal, "NAL"}, {to.nzoo, "NZP"}};
    for (const auto& [n, name] : counts) {
        if (n < 0 || n > kMaxGroups)
            throw std::invalid_argument(std::string("The number of groups ") + name + " must be from 0 to " +
                                        std::to_string(kMaxGroups) + " (" + std::to_string(n) +
                                        " was given).");
    }
    const int32_t newCount = ConstituentCount(to.ngc, to.nss, to.nbod, to.nal, to.nzoo);
    if (newCount > kMaxConstituents)
        throw std::invalid_argument("These group counts would make " + std::to_string(newCount) +
                                    " constituents, more than the " + std::to_string(kMaxConstituents) +
                                    " the constituent tables hold.");

    const ConstituentGroups from = ConstituentGroupCounts();
    // Equal counts need no remap, and going on would copy every entry onto itself.
    if (from == to) return;
    const int32_t oldCount = NCP();  // also brings the tables to the document's water bodies and branches
    const std::vector<int32_t> source = SourceIndices(from, to);
    MoveEntries(CAC_, oldCount, source, std::string("OFF"));
    for (Array2<std::string>* table : {&CPRC_, &CINAC_, &CTRAC_, &CDTAC_, &CPRAC_})
        MoveRows(*table, oldCount, source, std::string("OFF"));
    MoveRows(C2I_, oldCount, source, 0.0f);

    // Set directly because the whole set was checked above; the closing NCP call recomputes ncp_
    // and, with the counts now differing from the last build, regenerates the names.
    ngc_ = to.ngc;
    nss_ = to.nss;
    nbod_ = to.nbod;
    nal_ = to.nal;
    nzoo_ = to.nzoo;
    NCP();
}

int32_t clsGlobalParam::NDP() {
    // CDC_ gets at least one row, so a zero count still leaves a table.
    CDC_.Resize(AtLeastOne(ndp_), nwb_);
    return ndp_;
}

int32_t clsGlobalParam::NFP() {
    // Flux rows stay at kFluxSlots; only the water-body width follows nwb_.
    CFC_.Resize(kFluxSlots, nwb_);
    return nfp_;
}

int32_t clsGlobalParam::NHP() {
    HPRC_.Resize(AtLeastOne(nhp_), nwb_);
    return nhp_;
}

// ---------------------------------------------------------------------------------------------------
// The constituent list

int32_t clsGlobalParam::NCP() {
    // Goes through nzoo() so O2ZR_ is sized as well; the tables keep kMaxConstituents rows
    // whatever ncp_ is, so entries past the count survive a reduction and only the widths follow
    // nwb_, nbr_ and ntr_.
    const int32_t z = nzoo();
    ncp_ = ConstituentCount(ngc_, nss_, nbod_, nal_, z);

    CName_.Resize(kMaxConstituents);
    CAC_.Resize(kMaxConstituents);
    cLabel_.Resize(kMaxConstituents);
    C2I_.Resize(kMaxConstituents, nwb_);
    CPRC_.Resize(kMaxConstituents, nwb_);
    CINAC_.Resize(kMaxConstituents, nbr_);
    CTRAC_.Resize(kMaxConstituents, AtLeastOne(ntr_));
    CDTAC_.Resize(kMaxConstituents, nbr_);
    CPRAC_.Resize(kMaxConstituents, nbr_);

    // The names follow the counts; a name stored by hand lasts until this read.
    const NamesKey key{ngc_, nss_, nbod_, nal_, z};
    // e.g. after setCName(3, ...), the next NCP call puts back entry 3 from ConstituentNames even
    // with unchanged counts; slots past the generated names keep their old text.
    if (namesEdited_ || !(key == namesBuiltFor_)) {
        const std::vector<std::string> names = GlobalParamNames::ConstituentNames(ngc_, nss_, nbod_, nal_, z);
        for (size_t i = 0; i < names.size(); ++i) CName_(static_cast<int32_t>(i + 1)) = names[i];
        namesBuiltFor_ = key;
        namesEdited_ = false;
    }
    return ncp_;
}

void clsGlobalParam::setCName(int32_t i, std::string v) {
    CName_(i) = std::move(v);
    namesEdited_ = true;
}

void clsGlobalParam::BuildConstituentLabels() {
    const int32_t ncp = NCP();
    const std::vector<std::string> labels =
        GlobalParamNames::ConstituentLabels(ngc_, nss_, nbod_, nal_, nzoo_);
    // ConstituentLabels must return at least ncp entries, since the loop reads labels up to index
    // ncp - 1.
    for (int32_t i = 1; i <= ncp; ++i) cLabel_(i) = labels[static_cast<size_t>(i - 1)];
}

// ---------------------------------------------------------------------------------------------------
// Name tables

namespace {
template <size_t N>
std::string NameAt(const std::array<std::string_view, N>& table, int32_t i, const char* what) {
    // Turns a 1-based index into the table's 0-based slot: HName(1) gives the first name, and 0 or
    // N + 1 throws std::out_of_range naming the kind.
    if (i < 1 || i > static_cast<int32_t>(N))
        throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " is outside 1 to " +
                                std::to_string(N));
    return std::string(table[static_cast<size_t>(i - 1)]);
}
}  // namespace

std::string clsGlobalParam::HName(int32_t i) const {
    return NameAt(GlobalParamNames::kHydroNames, i, "hydrodynamic variable");
}
std::string clsGlobalParam::CDName(int32_t i) const {
    return NameAt(GlobalParamNames::kDerivedNames, i, "derived constituent");
}
std::string clsGlobalParam::CFName(int32_t i) const {
    return NameAt(GlobalParamNames::kFluxNames, i, "flux");
}
