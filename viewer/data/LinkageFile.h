// A linkage file (".qxl") of the model: its header and the index of its records.
//
// File layout (little-endian int32 and IEEE singles, texts of fixed length without terminator):
//   header   version, 11 title lines of 72 bytes, NWB, NBR, IMX, KMX, NumConstituents, NumActive,
//            the outflow announcement (-1 = announced), BS/BE pairs per water body, DLX and PHI0 per
//            segment, US, DS, UHS and DHS per branch, layer thicknesses (water body outer), cell widths
//            (segment outer, layer inner), cell distances and cell-centre elevations (layer outer, then
//            branch, then segment DS + 1 down to US - 1), cell flags (segment outer), constituent flags,
//            constituent names (19 bytes) and units (6 bytes);
//   records  one snapshot record per output time, each JDAY, the surface elevation of every segment and
//            NumActive + 3 blocks of IMX x KMX values (segment outer, layer inner): horizontal velocity,
//            vertical velocity, temperature, then every constituent written, switched off or not;
//   outflow  optionally a marker -1.0 where the next record's JDAY would stand, then outflow records of
//            NumActive + 5 values (JDAY first) up to the end of the file.
//
// Loading reads the header, checks every count and segment and branch number against its range and
// against what the file's length can hold before anything is sized by it, and indexes the records by
// reading only the 4 bytes of each record's JDAY, all in one batch of positioned reads (records of a few
// hundred bytes thus come in large sequential blocks; record positions follow from the header's size
// and the record length).
// Only whole records are indexed: a partial last record, from a run still writing or cut short, is left
// out and reported. So is every record from the first whose day (JDAY) is no number, lies beyond
// kMaxDay of the start year, or is earlier than the day of the record before it (an equal day is a
// record written again at the same time, and stays): the views pair measured dates with records, draw
// date axes and search the records by their day (the animation by halving), which a damaged day would
// silently mislead, and the records after it are no more to be trusted. The outflow records are read by
// the same rule, among themselves. The first record's day at fault leaves a file of no records, as a
// run that has written only its header; the message names the record, its byte and its day, and for a
// day earlier than the one before it both records and both days, since either may be the damaged one.
// A record whose day is -1 cannot be told from the outflow marker: a warning of the outflow section
// says where its marker stands and how many records come before it.
// The first and the last record indexed are also read whole, once, to tell later a run that goes on
// writing from another run written over the file (CheckUnchanged).
//
// The loaded file keeps no record contents. Views read values through a `LinkageReader` opened on this
// object, never on a "current" file: the file object of a slot is the one rule for which slot a read
// uses. A parameter list position p (0 horizontal velocity, 1 vertical velocity, 2 temperature, 2 + j
// constituent j, switched off or not) is also the block index: `BlockOf(p)` is its byte offset within
// a record, and `ListRow(p)` its `ParameterTable` row.
//
// Numbering: water bodies, branches, segments, layers and constituents are the model's own numbers,
// from 1; records are counted from 0. Cell accessors take (layer, segment) in that order. File offsets
// are 64-bit byte offsets from the start of the file, counted from 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkageSource.h"
#include "Outcome.h"

struct LinkageLoadOptions {
    // The user has answered Yes to the question about an unusually large grid.
    bool acceptLargeGrid = false;
};

// What loading a linkage file tells. A file that cannot be loaded, for whatever reason (it cannot be
// opened, or it is no linkage file this program reads), is Refused with a message naming the file and
// the place; a loaded file may carry a warning of what was left out.
struct LinkageLoadResult {
    Outcome outcome = Outcome::Refused("The linkage file was not loaded.");
    // Not empty when the grid is unusually large: a Yes/No question for the user (the outcome is then
    // Cancelled); load again with acceptLargeGrid on Yes.
    std::string question;
    std::string title;  // title line 1 as read, whenever the header got that far

    bool IsLoaded() const { return outcome.IsOk(); }
    bool NeedsConfirmation() const { return !question.empty(); }
};

class LinkageFile {
  public:
    static constexpr int kTitleLines = 11;
    static constexpr int kTitleLength = 72;
    static constexpr int kNameLength = 19;
    static constexpr int kUnitsLength = 6;
    static constexpr int kMaxConstituents = 120;
    static constexpr int kLargeSegmentCount = 20000;  // above: ask before loading
    static constexpr int kLargeBranchCount = 200;
    static constexpr int kNoColumn = -99;  // outflow column map: the column carries no parameter
    static constexpr float kNotSet = 1.0e32f;
    // A record's day lies within this many days of the start year's day 0, either way: the day range of
    // the measured-data readers (MeasuredData::kMaxDayNumber), within which every day names a date.
    static constexpr double kMaxDay = 3e6;

    // Loads the file at path. On success `file` holds the loaded file; otherwise it is left empty.
    static LinkageLoadResult Load(const std::string& path, const LinkageLoadOptions& options,
                                  std::shared_ptr<const LinkageFile>& file);
    // Loads a file held in memory; `name` stands for its path.
    static LinkageLoadResult LoadBytes(const std::string& name,
                                       std::shared_ptr<const std::vector<uint8_t>> bytes,
                                       const LinkageLoadOptions& options,
                                       std::shared_ptr<const LinkageFile>& file);

    const std::string& Path() const { return path_; }
    // What a view says when the file gives it nothing to draw: no record (a run that has written only its
    // header, or whose first day is damaged) or no branch.
    std::string NothingToShow() const {
        return "The file " + path_ + " has no time step or no branch to show.";
    }
    // Opens the bytes of the file for reading (opens the file again, or shares the bytes in memory).
    // A file that is no longer the one loaded, or has become shorter than its records, is refused
    // with a message that asks to load it again.
    Outcome OpenSource(LinkageSource& source) const;
    // The file as it was loaded (zero for bytes in memory).
    const FileStamp& LoadedStamp() const { return stamp_; }
    // Whether the open file (`open`, read through `source`) and the file the path names now (`named`)
    // are still the one loaded, and long enough for its records; a FileError that asks to load it
    // again otherwise. A file changed since it was loaded is still the one loaded only when it grew and
    // still holds what was read of it at the load (the start and the end of the header, the first and
    // the last record indexed whole, the outflow marker): a run that goes on writing records after
    // those indexed. A file written over by another run, left as long or longer, fails here.
    // `verified` is a state of the open file already found sound, which is not read again.
    Outcome CheckUnchanged(const LinkageSource& source, const FileStamp& open, const FileStamp& named,
                           const FileStamp& verified = {}) const;

    // Header.
    float Version() const { return version_; }
    const std::string& Title(int line) const {
        return titles_[static_cast<size_t>(line - 1)];
    }  // 1 .. 11, untrimmed
    int NWB() const { return nwb_; }
    int NBR() const { return nbr_; }
    int IMX() const { return imx_; }
    int KMX() const { return kmx_; }
    int NumConstituents() const { return numConstituents_; }
    int NumActive() const { return numActive_; }
    int32_t OutflowAnnouncement() const { return outflowItem_; }  // -1 when the header announces outflow
    // True when the header announces an outflow section and the file holds outflow records.
    bool OutflowFlag() const { return outflowItem_ == -1 && !outflowJday_.empty(); }

    int BS(int w) const { return bs_[static_cast<size_t>(w)]; }
    int BE(int w) const { return be_[static_cast<size_t>(w)]; }
    int US(int b) const { return us_[static_cast<size_t>(b)]; }
    int DS(int b) const { return ds_[static_cast<size_t>(b)]; }
    int UHS(int b) const { return uhs_[static_cast<size_t>(b)]; }
    int DHS(int b) const { return dhs_[static_cast<size_t>(b)]; }
    float DLX(int i) const { return dlx_[static_cast<size_t>(i)]; }
    float PHI0(int i) const { return phi0_[static_cast<size_t>(i)]; }  // radians, made non-negative
    float LayerThickness(int w, int k) const { return layerThickness_[Wk(w, k)]; }
    float CellWidth(int k, int i) const { return cellWidth_[Cell(k, i)]; }
    int16_t CellFlag(int k, int i) const { return cellFlag_[Cell(k, i)]; }
    bool HasCell(int k, int i) const { return cellFlag_[Cell(k, i)] != 0; }
    // Cell-centre distance and elevation; 0 for segments that no branch names (its own segments and
    // the boundary segment on each side).
    double CellDistance(int k, int i) const { return cellDistance_[Ik(k, i)]; }
    double CellElevation(int k, int i) const { return cellElevation_[Ik(k, i)]; }
    int32_t ConstituentFlag(int j) const {
        return constituentFlag_[static_cast<size_t>(j)];
    }  // 1 .. NumActive
    bool ConstituentOn(int j) const { return ConstituentFlag(j) != 0; }
    const std::string& ConstituentName(int j) const { return names_[static_cast<size_t>(j)]; }  // trimmed
    const std::string& ConstituentUnits(int j) const { return units_[static_cast<size_t>(j)]; }

    // Derived.
    float InvalidValue() const { return invalidValue_; }  // 0 for version 3.7, else -9999
    float BranchLength(int b) const { return branchLength_[static_cast<size_t>(b)]; }
    float DistanceAxisMax() const { return nbr_ >= 1 ? BranchLength(1) : 0.0f; }
    float ElevationAxisMax() const { return static_cast<float>(CellElevation(1, 1)); }
    // Lowest cell bottom of water body w over its own branches; kNotSet when it has no cell.
    float MinBottom(int w) const { return minBottom_[static_cast<size_t>(w)]; }
    // Cell-centre and cell-top elevations of every cell, existing or not.
    float CellCentre(int k, int i) const { return cellCentre_[Ik(k, i)]; }
    float CellTop(int k, int i) const { return cellTop_[Ik(k, i)]; }
    // Water body of a branch (the first whose BS..BE holds it, else 1) and of a segment (that of the
    // first branch whose US - 1 .. DS + 1 holds it, else that of branch 1).
    int WaterbodyOfBranch(int b) const;
    int WaterbodyOfSegment(int i) const;

    // Parameters: positions 0 .. NumActive + 2 of the slot's parameter list.
    int ParameterCount() const { return numActive_ + 3; }
    bool HasParameter(int position) const { return position >= 0 && position < ParameterCount(); }
    int ListRow(int position) const { return position; }
    // Byte offset of the position's value block from the start of a record; -1 for no such position.
    int64_t BlockOf(int position) const;
    // "Horizontal Velocity", "Vertical Velocity", "Temperature", then the constituent names.
    std::vector<std::string> ParameterList() const;

    // Snapshot records, counted from 0.
    int64_t SnapshotCount() const { return static_cast<int64_t>(jday_.size()); }
    int64_t LastSnapshotIndex() const { return SnapshotCount() - 1; }
    float SnapshotJday(int64_t r) const { return jday_[static_cast<size_t>(r)]; }
    const std::vector<float>& SnapshotJdays() const { return jday_; }
    uint64_t SnapshotOffset(int64_t r) const {
        return headerSize_ + static_cast<uint64_t>(r) * recordLength_;
    }
    uint64_t RecordLength() const { return recordLength_; }
    uint64_t HeaderSize() const { return headerSize_; }

    // Outflow records, counted from 0. Column c (-1 .. NumActive) of a record lies at 16 + 4 c bytes
    // from its start.
    int64_t OutflowCount() const { return static_cast<int64_t>(outflowJday_.size()); }
    float OutflowJday(int64_t r) const { return outflowJday_[static_cast<size_t>(r)]; }
    uint64_t OutflowOffset(int64_t r) const {
        return outflowStart_ + static_cast<uint64_t>(r) * OutflowRecordLength();
    }
    uint64_t OutflowRecordLength() const { return 4 * (static_cast<uint64_t>(numActive_) + 5); }
    // Outflow columns -1 .. NumActive: -1 gives row -1 (flow), 0 row 2 (temperature), c the row of the
    // c-th constituent that is switched on; kNoColumn beyond. Empty without outflow records.
    int OutflowColumnMap(int c) const;
    int OutflowColumnCount() const { return static_cast<int>(outflowColumnMap_.size()); }

    // Bytes the index relies on: the file must be at least this long when it is read.
    uint64_t IndexedSize() const { return indexedSize_; }

    // Record-order index of cell (k, i): (i - 1) KMX + (k - 1).
    size_t Cell(int k, int i) const {
        return static_cast<size_t>(i - 1) * static_cast<size_t>(kmx_) + static_cast<size_t>(k - 1);
    }
    // One word per cell in record order: all bits set where the cell exists, 0 where it does not (a
    // block is masked with bit operations).
    const std::vector<uint32_t>& CellMask() const { return cellMask_; }

  private:
    friend class LinkageParser;
    LinkageFile() = default;

    size_t Ik(int k, int i) const {
        return static_cast<size_t>(i) * static_cast<size_t>(kmx_ + 1) + static_cast<size_t>(k);
    }
    size_t Wk(int w, int k) const {
        return static_cast<size_t>(w) * static_cast<size_t>(kmx_ + 1) + static_cast<size_t>(k);
    }

    std::string path_;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;  // when loaded from memory
    FileStamp stamp_;

    float version_ = 0.0f;
    std::array<std::string, kTitleLines> titles_;
    int nwb_ = 0, nbr_ = 0, imx_ = 0, kmx_ = 0, numConstituents_ = 0, numActive_ = 0;
    int32_t outflowItem_ = 0;
    std::vector<int32_t> bs_, be_, us_, ds_, uhs_, dhs_;
    std::vector<float> dlx_, phi0_, layerThickness_, cellWidth_;
    std::vector<int16_t> cellFlag_;
    std::vector<uint32_t> cellMask_;
    std::vector<double> cellDistance_, cellElevation_;
    std::vector<int32_t> constituentFlag_;
    std::vector<std::string> names_, units_;

    float invalidValue_ = -9999.0f;
    std::vector<float> branchLength_, minBottom_, cellCentre_, cellTop_;
    std::vector<int> branchWaterbody_, segmentWaterbody_;

    // Bytes of the file as loaded, read again to tell a file that grew from one written over: `length`
    // bytes at `offset`, the first of them kept as they were (`bytes`), the rest as the digests of
    // consecutive pieces (a whole record of any grid in a few kilobytes).
    struct Sample {
        uint64_t offset = 0, length = 0;
        std::vector<uint8_t> bytes;
        std::vector<uint64_t> digests;
    };
    std::vector<Sample> samples_;
    // `size`: the open file's length now.
    Outcome CheckSamples(const LinkageSource& source, uint64_t size) const;
    // Reads the part of a sample after its kept bytes, a bounded buffer at a time, and hands `piece`
    // each piece that a digest stands for (file offset, bytes, length) until it answers false.
    Outcome ForEachPiece(const LinkageSource& source, const Sample& sample,
                         const std::function<bool(uint64_t, const uint8_t*, size_t)>& piece) const;

    uint64_t headerSize_ = 0, recordLength_ = 0, outflowStart_ = 0, indexedSize_ = 0;
    std::vector<float> jday_, outflowJday_;
    std::vector<int> outflowColumnMap_;  // column c at index c + 1
};
