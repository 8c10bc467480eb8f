// The in-memory document of one control file.
//
// The document owns one object for each group of sections and reads and writes the whole file in
// one fixed order of sections; the order is one table in clsControlFile.cpp that drives both the
// reading and the writing. Opening is transactional: the
// file is read into a new document, and only a complete read replaces what this one holds. Saving
// builds the whole file in memory, writes it to a temporary file beside the control file and renames
// it over the control file, so a failed save leaves the previous file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "CardIO.h"
#include "Outcome.h"
#include "clsBranches.h"
#include "clsFileNames.h"
#include "clsGates.h"
#include "clsGlobalParam.h"
#include "clsIntWeirs.h"
#include "clsPipes.h"
#include "clsTimeParam.h"
#include "clsTributaries.h"
#include "clsWLCs.h"
#include "clsWaterBodies.h"
#include "clsWeirs.h"
#include "clsWithdrawals.h"

// Editor-wide sign that a control file has been read: 0 until the first complete read.
extern int16_t ProjectLoaded;

class clsControlFile {
  public:
    clsControlFile();
    clsControlFile(const clsControlFile&) = delete;
    clsControlFile& operator=(const clsControlFile&) = delete;

    std::string CFFileName;
    std::string ScenarioName;
    std::string ScenarioDescription;
    clsGlobalParam GlobalParam;
    clsWaterBodies WaterBodies;
    clsBranches Branches;
    clsPipes Pipes;
    clsWeirs Weirs;
    clsGates Gates;
    clsWLCs WLCs;
    clsIntWeirs IntWeirs;
    clsWithdrawals Withdrawals;
    clsTributaries Tributaries;
    clsTimeParam TimeParam;
    clsFileNames FileNames;

    // Counts that the file holds twice: as the size of a collection and as a global count of the card
    // "IN/OUTFL". Setting one through SetCountOf sets both (and, for tributaries, sizes the
    // per-tributary file names), so no caller has to keep them together; the file carries the
    // collection's count.
    enum class Counted { Pipes, Spillways, Gates, Pumps, InternalWeirs, Withdrawals, Tributaries };
    static constexpr Counted kCounted[] = {Counted::Pipes,      Counted::Spillways,     Counted::Gates,
                                           Counted::Pumps,      Counted::InternalWeirs, Counted::Withdrawals,
                                           Counted::Tributaries};
    // The collection's count (NumPipe, NumWeir, ..., NTR).
    int32_t CountOf(Counted kind) const;
    // The global count (NPI, NSP, ..., NTR of the global parameters).
    int32_t GlobalCountOf(Counted kind) const;
    // Sets both; std::invalid_argument for a negative count, and then nothing changes.
    void SetCountOf(Counted kind, int32_t n);

    bool bDirty() const { return dirty_; }
    // Stores the flag and raises DirtyChange with it, also when it does not change.
    void setbDirty(bool value);
    std::function<void(bool)> DirtyChange;

    // Real control files are well under 1 MB; a file above this is refused unread.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

    // Asked before a read whose findings say that the file may be out of step with its cards
    // (CardReader's findings, one a line) replaces what the document holds; true opens it anyway.
    using OpenAnyway = std::function<bool(const std::string& findings)>;

    // Reads the file named by CFFileName into the document and leaves a numbered backup copy of it.
    // A file that cannot be read is a FileError; one that is no regular file, larger than
    // kMaxFileBytes, or whose content is not a control file is Refused, naming the file, the line and
    // the card; the document is then unchanged. A file with findings is Cancelled when `openAnyway`
    // says no (see ReadFromText). A successful open warns of a backup copy that could not be made.
    Outcome OpenFile(const OpenAnyway& openAnyway = {});
    // Writes the document to CFFileName, then clears bDirty. A value that does not fit its field is
    // Refused, a file that cannot be written a FileError; the previous file and bDirty then stay.
    // The file is replaced by qx::SaveFile's rules; a file written in place says so as a warning.
    Outcome SaveFile();

    // Every section, in the file's order, from the reader's current position. Not transactional:
    // what was read before a failure stays. Lines read as empty rows that held text are kept, and
    // the writer puts them back where their rows are written empty again.
    void ReadFromFile(CardReader& file);
    // Every section, in the file's order. Brings every global count into step with its collection
    // first, and stores the defaults that the card writers supply.
    void WriteToFile(CardWriter& file);
    // The whole file as it would be saved.
    std::string WriteToText();

    // Reads a whole file's text into this document, transactionally; `fileName` names it in
    // messages. Refused when the text is not a control file (the document is then unchanged). When
    // the read has findings, `openAnyway` is asked before anything is replaced, and No gives
    // Cancelled; without `openAnyway` the text is read and the findings come back as the warning.
    Outcome ReadFromText(const std::string& fileName, std::string_view content,
                         const OpenAnyway& openAnyway = {});

    // A place of the file's section order, and the two places of a count (defined where they are
    // listed).
    struct Section;
    struct CountPlace;

  private:
    static const CountPlace& PlaceOf(Counted kind);
    static std::span<const Section> SectionOrder();
    template <Counted kind>
    static void SizeFromGlobal(clsControlFile& d);

    void TakeContentsOf(clsControlFile& other);
    void SyncCountsForWriting();
    void SyncFileNameCounts();

    bool dirty_ = false;
    // What the last read did not read (CardReader::TakeUnreadLines).
    std::vector<UnreadLine> unread_;
    // The numbered backup copy the last open made, and of which file.
    std::string backupOf_;
    std::string backupPath_;
};
