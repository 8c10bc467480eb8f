// Reads values of one loaded linkage file, for the time a view shows them.
//
// A view opens a reader on the file object of its slot and reads through it; the reader never reads
// another file, and its reads take a parameter list position that the file maps to its own block
// (`LinkageFile::BlockOf`), so that no view reads another slot's values or another constituent's block.
//
// A model run may rewrite the file while a view has it open. Opening checks that the file is still the
// one loaded and holds every record the index names, and so does every read: a file that another file
// has replaced, that has become shorter, or that was written over (LinkageFile::CheckUnchanged: a file
// that grew is read again where the load read it, once for each change), gives a FileError that names
// it and asks to load it again
// (reads are positioned reads with a checked length, see LinkageSource; nothing can read past the end).
// A series read that takes the records' JDAY also compares them with the index, which catches a file
// rewritten in place.
//
// Every read is masked by the cells' flags: a value of a cell that does not exist is the file's
// `InvalidValue`, whatever the record holds there, and is not read at all in a series.
//
// Series. `ReadSeries` reads any number of series (values of cells, surface elevations, JDAYs,
// outflow columns) in one batch of reads, a record at a time; the reader keeps the series it read
// last (up to kCacheValues values) and gives them again without reading while the file is unchanged
// (same file, length and modification time), so a view that reads its series again after a new pick
// reads only what is new.
//
// Records are counted from 0; segments and layers from 1. Arrays of cells are in record order:
// (segment - 1) KMX + (layer - 1).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "LinkageFile.h"
#include "LinkageSource.h"
#include "Outcome.h"

// One series of a batch read: `out.size()` values from record (or outflow record) `first` on.
struct SeriesRequest {
    enum class Kind : uint8_t {
        Value,    // block `position`, cell (`segment`, `layer`)
        Surface,  // surface elevation of `segment`
        Jday,     // the record's own JDAY (checked against the index)
        Outflow,  // outflow column `column` (-1 .. NumActive) of the outflow records
    };
    Kind kind = Kind::Value;
    int position = 0, segment = 0, layer = 0, column = 0;
    int64_t first = 0;
    std::span<float> out;

    static SeriesRequest Value(int position, int segment, int layer, std::span<float> out,
                               int64_t first = 0) {
        return {Kind::Value, position, segment, layer, 0, first, out};
    }
    static SeriesRequest Surface(int segment, std::span<float> out, int64_t first = 0) {
        return {Kind::Surface, 0, segment, 0, 0, first, out};
    }
    static SeriesRequest Jday(std::span<float> out, int64_t first = 0) {
        return {Kind::Jday, 0, 0, 0, 0, first, out};
    }
    static SeriesRequest Outflow(int column, std::span<float> out, int64_t first = 0) {
        return {Kind::Outflow, 0, 0, 0, column, first, out};
    }
};

class LinkageReader {
  public:
    static constexpr size_t kCacheValues = size_t{16} << 20;  // 64 MB of series kept for a second read

    LinkageReader() = default;

    Outcome Open(std::shared_ptr<const LinkageFile> file);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const LinkageFile& File() const { return *file_; }
    const std::shared_ptr<const LinkageFile>& SharedFile() const { return file_; }

    // JDAY of a snapshot record, from the index.
    float Jday(int64_t record) const { return file_->SnapshotJday(record); }
    // JDAY of a snapshot record as the record holds it now.
    Outcome ReadJday(int64_t record, float& jday) const;

    // Surface elevations of segments 1 .. IMX into out[0 .. IMX - 1].
    Outcome ReadSurface(int64_t record, std::span<float> out) const;
    // The surface elevation of one segment.
    Outcome ReadSurfaceAt(int64_t record, int segment, float& surface) const;
    // The whole block of a parameter list position: IMX x KMX values in record order.
    Outcome ReadBlock(int64_t record, int position, std::span<float> out) const;
    // Layers 1 .. KMX of one segment into out[0 .. KMX - 1].
    Outcome ReadColumn(int64_t record, int position, int segment, std::span<float> out) const;
    Outcome ReadValue(int64_t record, int position, int segment, int layer, float& value) const;

    // Every series of the batch; nothing is written into any of them unless all are valid requests.
    Outcome ReadSeries(std::span<const SeriesRequest> requests) const;
    // One cell's values in records first .. first + out.size() - 1.
    Outcome ReadCellSeries(int position, int segment, int layer, std::span<float> out,
                           int64_t first = 0) const;
    // One segment's surface elevation in records first .. first + out.size() - 1.
    Outcome ReadSurfaceSeries(int segment, std::span<float> out, int64_t first = 0) const;

    // Outflow column c (-1 .. NumActive, see LinkageFile::OutflowColumnMap) in outflow records
    // first .. first + out.size() - 1.
    Outcome ReadOutflowSeries(int column, std::span<float> out, int64_t first = 0) const;
    // The NumActive + 4 values that follow the JDAY of an outflow record.
    Outcome ReadOutflowRecord(int64_t record, std::span<float> out) const;

  private:
    struct CacheEntry {
        SeriesRequest::Kind kind;
        int position, segment, layer, column;
        int64_t first;
        std::vector<float> values;
    };

    Outcome CheckFile() const;
    Outcome CheckRecord(int64_t record) const;
    Outcome CheckRange(int64_t first, size_t count, int64_t available, const char* what) const;
    Outcome CheckPosition(int position) const;
    Outcome CheckCell(int segment, int layer) const;
    Outcome CheckSize(std::span<float> out, uint64_t needed, const char* what) const;
    Outcome CheckRequest(const SeriesRequest& request) const;
    Outcome NotOpen() const;
    // Reads count singles at offset into out, in host order.
    Outcome ReadFloats(uint64_t offset, size_t count, float* out) const;
    // Byte offset of a request's value within its record, or -1 for a cell that does not exist.
    int64_t OffsetInRecord(const SeriesRequest& request) const;
    const CacheEntry* Cached(const SeriesRequest& request) const;
    void Keep(const SeriesRequest& request) const;

    std::shared_ptr<const LinkageFile> file_;
    LinkageSource source_;
    mutable std::deque<CacheEntry> cache_;
    mutable size_t cachedValues_ = 0;
    mutable FileStamp cacheStamp_;
    mutable FileStamp verifiedStamp_;  // the open file as last found to be the one loaded
};
