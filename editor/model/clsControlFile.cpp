#include "clsControlFile.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "CardIO.h"
#include "SafeSave.h"
#include "Utilities.h"
#include "WholeFile.h"

int16_t ProjectLoaded = 0;

// One place of the file's section order: what the document reads there and what it writes. A
// section whose size follows counts read earlier in the file is sized first; the writer needs no
// such step, since every count is brought into step before anything is written.
struct clsControlFile::Section {
    void (*read)(clsControlFile&, CardReader&);
    void (*write)(clsControlFile&, CardWriter&);
    void (*before)(clsControlFile&) = nullptr;  // before reading
    void (*after)(clsControlFile&) = nullptr;   // after reading
};

namespace {

using Counted = clsControlFile::Counted;
using Section = clsControlFile::Section;

template <auto Part, auto Read, auto Write>
constexpr Section On(void (*before)(clsControlFile&) = nullptr, void (*after)(clsControlFile&) = nullptr) {
    return {[](clsControlFile& d, CardReader& f) { ((d.*Part).*Read)(f); },
            [](clsControlFile& d, CardWriter& f) { ((d.*Part).*Write)(f); }, before, after};
}

// The water bodies and branches that the card "GRID" counts.
void SizeByGridCard(clsControlFile& d) {
    d.Branches.setNumBranch(d.GlobalParam.NBR());
    d.WaterBodies.setNumWaterBody(d.GlobalParam.NWB());
}

void SizeFileNames(clsControlFile& d) {
    d.FileNames.NWB = d.GlobalParam.NWB();
    d.FileNames.NBR = d.GlobalParam.NBR();
    d.FileNames.NTR = d.Tributaries.NTR();
    d.FileNames.RedimArray();
}

// Reading and writing name the same section of the same part, so the two cannot come apart.
#define CARDS(part, cards, ...)                                             \
    On<&clsControlFile::part, &decltype(clsControlFile::part)::Read##cards, \
       &decltype(clsControlFile::part)::Write##cards>(__VA_ARGS__)
#define WHOLE(part, ...)                                                     \
    On<&clsControlFile::part, &decltype(clsControlFile::part)::ReadFromFile, \
       &decltype(clsControlFile::part)::WriteToFile>(__VA_ARGS__)

}  // namespace

// Where each count of two places lives: the collection's count and the global parameters' count.
struct clsControlFile::CountPlace {
    int32_t (*get)(const clsControlFile&);
    void (*set)(clsControlFile&, int32_t);
    int32_t (clsGlobalParam::*global)() const;
    void (clsGlobalParam::*setGlobal)(int32_t);
};

namespace {

// The count `Get`/`Set` of the collection `Part` and the global count `Global`/`SetGlobal`.
template <auto Part, auto Get, auto Set, auto Global, auto SetGlobal>
constexpr clsControlFile::CountPlace Place() {
    return {[](const clsControlFile& d) { return ((d.*Part).*Get)(); },
            [](clsControlFile& d, int32_t n) { ((d.*Part).*Set)(n); }, Global, SetGlobal};
}

using GP = clsGlobalParam;
using CF = clsControlFile;

}  // namespace

const clsControlFile::CountPlace& clsControlFile::PlaceOf(Counted kind) {
    // In the order of Counted.
    static constexpr std::array<CountPlace, 7> places{{
        Place<&CF::Pipes, &clsPipes::NumPipe, &clsPipes::setNumPipe, &GP::NPI, &GP::setNPI>(),
        Place<&CF::Weirs, &clsWeirs::NumWeir, &clsWeirs::setNumWeir, &GP::NSP, &GP::setNSP>(),
        Place<&CF::Gates, &clsGates::NumGate, &clsGates::setNumGate, &GP::NGT, &GP::setNGT>(),
        Place<&CF::WLCs, &clsWLCs::NumNPU, &clsWLCs::setNumNPU, &GP::NPU, &GP::setNPU>(),
        Place<&CF::IntWeirs, &clsIntWeirs::NIW, &clsIntWeirs::setNIW, &GP::NIW, &GP::setNIW>(),
        Place<&CF::Withdrawals, &clsWithdrawals::NWD, &clsWithdrawals::setNWD, &GP::NWD, &GP::setNWD>(),
        Place<&CF::Tributaries, &clsTributaries::NTR, &clsTributaries::setNTR, &GP::NTR, &GP::setNTR>(),
    }};
    return places.at(static_cast<size_t>(kind));
}

// A collection takes its count from the global count that "IN/OUTFL" gave.
template <clsControlFile::Counted kind>
void clsControlFile::SizeFromGlobal(clsControlFile& d) {
    PlaceOf(kind).set(d, d.GlobalCountOf(kind));
}

// The sections of the control file in the order the file holds them.
std::span<const clsControlFile::Section> clsControlFile::SectionOrder() {
    static const std::array<Section, 61> order{{
        CARDS(WaterBodies, TitleLines),
        WHOLE(GlobalParam, nullptr, SizeByGridCard),
        WHOLE(TimeParam),
        CARDS(WaterBodies, DLTVISC),
        CARDS(Branches, Geometry),
        CARDS(WaterBodies, Location),
        CARDS(WaterBodies, InitialCondition),
        CARDS(WaterBodies, Controls),
        CARDS(Branches, Interpolation),
        CARDS(WaterBodies, HeatExchange),
        CARDS(WaterBodies, IceCover),
        CARDS(WaterBodies, Transport),
        CARDS(WaterBodies, HydroCoef),
        CARDS(WaterBodies, AZ),
        CARDS(Branches, NSTR),
        CARDS(Branches, STRIC),
        CARDS(Branches, ESTRT),
        CARDS(Branches, ESTRB),
        CARDS(Branches, SINKC),
        CARDS(Branches, ESTR),
        CARDS(Branches, WSTR),
        WHOLE(Pipes, SizeFromGlobal<Counted::Pipes>),
        WHOLE(Weirs, SizeFromGlobal<Counted::Spillways>),
        WHOLE(Gates, SizeFromGlobal<Counted::Gates>),
        WHOLE(WLCs, SizeFromGlobal<Counted::Pumps>),
        WHOLE(IntWeirs, SizeFromGlobal<Counted::InternalWeirs>),
        WHOLE(Withdrawals, SizeFromGlobal<Counted::Withdrawals>),
        WHOLE(Tributaries, SizeFromGlobal<Counted::Tributaries>),
        CARDS(Branches, DTRC),
        CARDS(GlobalParam, HPRC),
        CARDS(WaterBodies, Snapshot),
        CARDS(WaterBodies, ScreenPrint),
        CARDS(WaterBodies, ProfilePlot),
        CARDS(WaterBodies, SpreadsheetPlot),
        CARDS(WaterBodies, VectorPlot),
        CARDS(WaterBodies, ContourPlot),
        CARDS(WaterBodies, FluxControl),
        CARDS(GlobalParam, TimeSeriesPlot),
        CARDS(GlobalParam, KttOutputControl),
        CARDS(GlobalParam, RestartControl),
        CARDS(GlobalParam, CST_Comp_Act_Der_Flx),
        CARDS(GlobalParam, CPRC_CINAC_CTRAC_CDTAC_CPRAC),
        CARDS(WaterBodies, ExtinctionCoeff),
        CARDS(GlobalParam, AlgalExtinctionCoefficient),
        CARDS(GlobalParam, ZooExtinctionCoefficient),
        CARDS(GlobalParam, MacroExtinctionCoefficient),
        CARDS(GlobalParam, Generic),
        CARDS(GlobalParam, SuspendSolid),
        CARDS(GlobalParam, AlgalRate_Temp_Stoich),
        CARDS(GlobalParam, Epiphyton),
        CARDS(GlobalParam, Zooplankton),
        CARDS(GlobalParam, Macro),
        CARDS(WaterBodies, WaterQualityRates),
        CARDS(GlobalParam, BOD),
        CARDS(WaterBodies, WaterQualityRates2),
        CARDS(GlobalParam, Stoich),
        CARDS(GlobalParam, O2Limit),
        CARDS(WaterBodies, Sediment),
        CARDS(GlobalParam, SOD),
        CARDS(WaterBodies, Reaeration),
        WHOLE(FileNames, SizeFileNames),
    }};
    return order;
}

#undef CARDS
#undef WHOLE

clsControlFile::clsControlFile() {
    // The members are created in declaration order; then the document's own dimensions.
    GlobalParam.setNWB(10);
    GlobalParam.setNBR(10);
    GlobalParam.setIMX1(50);
    GlobalParam.setKMX(30);

    Branches.setNumBranch(GlobalParam.NBR());
    Gates.setNumGate(GlobalParam.NGT());
    IntWeirs.setNIW(0);
    Pipes.setNumPipe(0);
    Tributaries.setNTR(0);
    WaterBodies.setNumWaterBody(GlobalParam.NWB());
    Weirs.setNumWeir(0);
    Withdrawals.setNWD(0);
    WLCs.setNumNPU(GlobalParam.NPU());

    FileNames.NWB = GlobalParam.NWB();
    FileNames.NBR = GlobalParam.NBR();
    FileNames.NTR = GlobalParam.NTR();
    FileNames.RedimArray();
}

void clsControlFile::setbDirty(bool value) {
    dirty_ = value;
    if (DirtyChange) DirtyChange(value);
}

void clsControlFile::ReadFromFile(CardReader& file) {
    for (const Section& section : SectionOrder()) {
        if (section.before) section.before(*this);
        section.read(*this, file);
        if (section.after) section.after(*this);
    }
    unread_ = file.TakeUnreadLines();
}

void clsControlFile::WriteToFile(CardWriter& file) {
    SyncCountsForWriting();
    file.KeepUnread(&unread_);
    for (const Section& section : SectionOrder()) section.write(*this, file);
    file.KeepUnread(nullptr);
}

int32_t clsControlFile::CountOf(Counted kind) const {
    return PlaceOf(kind).get(*this);
}

int32_t clsControlFile::GlobalCountOf(Counted kind) const {
    return (GlobalParam.*PlaceOf(kind).global)();
}

void clsControlFile::SetCountOf(Counted kind, int32_t n) {
    const CountPlace& place = PlaceOf(kind);
    place.set(*this, n);  // refuses a negative count before anything changes
    (GlobalParam.*place.setGlobal)(n);
    if (kind == Counted::Tributaries) SyncFileNameCounts();
}

void clsControlFile::SyncFileNameCounts() {
    if (FileNames.NWB != WaterBodies.NumWaterBody() || FileNames.NBR != Branches.NumBranch() ||
        FileNames.NTR != Tributaries.NTR()) {
        FileNames.NWB = WaterBodies.NumWaterBody();
        FileNames.NBR = Branches.NumBranch();
        FileNames.NTR = Tributaries.NTR();
        FileNames.RedimArray();
    }
}

void clsControlFile::SyncCountsForWriting() {
    // One count in one place: the file carries the collections' own counts, so it reads back in step.
    GlobalParam.setNWB(WaterBodies.NumWaterBody());
    GlobalParam.setNBR(Branches.NumBranch());
    for (const Counted kind : kCounted) {
        const CountPlace& place = PlaceOf(kind);
        (GlobalParam.*place.setGlobal)(place.get(*this));
    }
    SyncFileNameCounts();
}

std::string clsControlFile::WriteToText() {
    CardWriter writer;
    WriteToFile(writer);
    return writer.Take();
}

void clsControlFile::TakeContentsOf(clsControlFile& other) {
    // The owned objects stay where they are; only their contents change.
    GlobalParam = std::move(other.GlobalParam);
    WaterBodies = std::move(other.WaterBodies);
    Branches = std::move(other.Branches);
    Pipes = std::move(other.Pipes);
    Weirs = std::move(other.Weirs);
    Gates = std::move(other.Gates);
    WLCs = std::move(other.WLCs);
    IntWeirs = std::move(other.IntWeirs);
    Withdrawals = std::move(other.Withdrawals);
    Tributaries = std::move(other.Tributaries);
    TimeParam = std::move(other.TimeParam);
    FileNames = std::move(other.FileNames);
    unread_ = std::move(other.unread_);
}

namespace {

// A file whose line ends were doubled reads its cards from blank lines: said after the message, on a
// line of its own. `content` is the text the reader went through (a file of megabytes of blank lines
// that stops at its first cards is not read again to the end).
std::string WithDoubledLineEnds(std::string message, std::string_view content) {
    const std::string hint = qx::DoubledLineEndsHint(content);
    if (hint.empty()) return message;
    // A list of lines stays one: each line ends as the list's lines do.
    if (!message.empty() && message.back() == '\n') return message + hint.substr(1) + "\n";
    return message + "\n" + hint.substr(1);
}

}  // namespace

Outcome clsControlFile::ReadFromText(const std::string& fileName, std::string_view content,
                                     const OpenAnyway& openAnyway) {
    // Saved as UTF-16 every other byte would be a zero: named, not read as cards.
    if (Outcome utf16 = qx::RefuseUtf16(fileName, content); !utf16) return utf16;
    // A byte-order mark (an editor's UTF-8) is passed over by the reader's lines; a save writes none.
    CardReader reader(fileName, content);
    clsControlFile fresh;
    try {
        try {
            fresh.ReadFromFile(reader);
            reader.CheckEnd();
        } catch (const std::invalid_argument& e) {
            // A setter refused a value read from the file (a count out of its range): report it at the
            // place it was read.
            reader.Fail(e.what());
        } catch (const std::out_of_range& e) {
            reader.Fail(e.what());
        }
    } catch (const ControlFileError& e) {
        // Where the file went out of step tells more than where the read ended.
        const std::string findings = reader.FindingsReport();
        return Outcome::Refused(
            WithDoubledLineEnds(e.what() + (findings.empty() ? std::string() : "\nBefore that:\n" + findings),
                                reader.TextRead()));
    }
    const std::string findings = reader.FindingCount() > 0
                                     ? WithDoubledLineEnds(reader.FindingsReport(), reader.TextRead())
                                     : std::string();
    if (!findings.empty() && openAnyway && !openAnyway(findings)) return Outcome::Cancelled();
    const int32_t heldBefore = WaterBodies.NumWaterBody();
    TakeContentsOf(fresh);
    ProjectLoaded = static_cast<int16_t>(heldBefore > 0 ? heldBefore : 1);
    return Outcome::Ok(findings.empty() || openAnyway ? std::string() : fileName + ":\n" + findings);
}

Outcome clsControlFile::OpenFile(const OpenAnyway& openAnyway) {
    const Loaded<std::string> content = qx::ReadWholeFile(CFFileName, kMaxFileBytes, "a control file");
    if (!content) return content.outcome;
    const Outcome read = ReadFromText(CFFileName, content.value, openAnyway);
    if (!read) return read;
    // The file was read whole; what the reader noticed on the way and a backup copy that could not
    // be made are worth a word, not a refusal.
    std::string notes = read.Message();
    const Loaded<std::filesystem::path> backup = Utilities::BackupFile(CFFileName);
    if (!backup) notes += (notes.empty() ? "" : "\n") + backup.outcome.Message();
    backupOf_ = CFFileName;
    backupPath_ = backup ? backup.value.string() : std::string();
    return Outcome::Ok(notes);
}

Outcome clsControlFile::SaveFile() {
    std::string text;
    try {
        text = WriteToText();
    } catch (const ControlFileError& e) {
        return Outcome::Refused(e.what());
    }
    Outcome written = qx::SaveFile(CFFileName, text);
    if (!written) return written;
    setbDirty(false);
    // Written in place, the file's only earlier state is the backup copy made when it was opened.
    if (written.HasWarning() && !backupPath_.empty() && backupOf_ == CFFileName)
        written =
            Outcome::Ok(written.Message() + " The file as it was opened is kept in " + backupPath_ + ".");
    return written;
}
