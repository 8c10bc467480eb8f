/*
 * Reads values out of the records of a loaded LinkageFile through a LinkageSource opened on that
 * file object. Each read first checks that a file is open, then checks its arguments against the
 * file's counts and the room given. Only then does CheckFile confirm that the file on disk is
 * still the one loaded. The bytes come in by positioned reads, go through FixFloats, and cells
 * that do not exist are overwritten with the invalid value. Series reads gather many requests into
 * one batch of 4-byte pieces per record, serve repeats from a bounded cache kept under one stamp
 * of the open file, and compare each day read with the index. Open must come before any read;
 * Close drops the file, its source and the cache.
 */
#include "LinkageReader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

namespace {

std::string Str(int64_t v) {
    return std::to_string(v);
}

// The invalid value where the mask has no cell, in place, in one pass of bit operations that the
// compiler turns into vector instructions (AVX2 where the processor has it: the pass then runs at
// nearly the speed of a plain copy, twice that of the SSE2 version).
__attribute__((target_clones("avx2", "default"))) void Mask(float* __restrict values,
                                                            const uint32_t* __restrict mask, float invalid,
                                                            size_t n) {
    // A mask word of all ones keeps the value's bits and a word of 0 takes the invalid value's
    // bits, so no branch is needed. The memcpy calls move the bits without reading a float through
    // an integer pointer.
    const uint32_t invalidBits = std::bit_cast<uint32_t>(invalid);
    for (size_t c = 0; c < n; ++c) {
        uint32_t bits;
        std::memcpy(&bits, values + c, 4);
        bits = (bits & mask[c]) | (invalidBits & ~mask[c]);
        std::memcpy(values + c, &bits, 4);
    }
}

// Compares bit patterns, not values. A NaN thus equals the same NaN, and -0 differs from +0. This
// is used to tell whether a day read again is exactly the day indexed.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Pieces of one batch: a window of records at a time, so that a series of a million records does not
// need a million pieces at once.
constexpr size_t kPiecesPerWindow = size_t{1} << 16;

}  // namespace

Outcome LinkageReader::Open(std::shared_ptr<const LinkageFile> file) {
    // Closing first means a refused open leaves the reader with no file, no source and an empty
    // cache, not the previous slot's file.
    Close();
    if (!file) return Outcome::Refused("No linkage file is loaded in this slot.");
    const Outcome opened = file->OpenSource(source_);
    if (!opened) return opened;
    file_ = std::move(file);
    // OpenSource has just refused any file that is no longer the one loaded, so the stamp it
    // opened under counts as verified and the first CheckFile does not read the samples again.
    verifiedStamp_ = source_.OpenedStamp();
    return Outcome::Ok();
}

void LinkageReader::Close() {
    source_.Close();
    verifiedStamp_ = FileStamp{};
    file_.reset();
    cache_.clear();
    cachedValues_ = 0;
}

Outcome LinkageReader::NotOpen() const {
    return Outcome::Refused("The linkage file is not open for reading.");
}

Outcome LinkageReader::CheckFile() const {
    // Bytes held in memory cannot change under the reader, so only a file on disk is checked.
    if (source_.InMemory()) return Outcome::Ok();
    FileStamp open, named;
    if (auto s = source_.CurrentStamp(open, named); !s) return s;
    if (auto s = file_->CheckUnchanged(source_, open, named, verifiedStamp_); !s) return s;
    // The cache holds values read under one stamp of the open file. A new stamp, even of a file
    // that only grew, empties the cache before any series is served from it.
    verifiedStamp_ = open;
    if (!(open == cacheStamp_)) {
        cache_.clear();
        cachedValues_ = 0;
        cacheStamp_ = open;
    }
    return Outcome::Ok();
}

Outcome LinkageReader::CheckRecord(int64_t record) const {
    // Records run from 0 to SnapshotCount - 1; a file of no records refuses every record.
    if (record >= 0 && record < file_->SnapshotCount()) return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": record " + Str(record) + " is not in the file (it holds " +
                            Str(file_->SnapshotCount()) + " records, counted from 0).");
}

Outcome LinkageReader::CheckRange(int64_t first, size_t count, int64_t available, const char* what) const {
    // Comparing available - first with count avoids computing first + count, which could overflow.
    // Example: available 10, first 8, count 3 gives 2 < 3, refused. A count of 0 with first equal
    // to available passes.
    if (first >= 0 && first <= available && static_cast<uint64_t>(available - first) >= count)
        return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": " + what + " " + Str(first) + " .. " +
                            Str(first + static_cast<int64_t>(count) - 1) + " are not in the file (it holds " +
                            Str(available) + ").");
}

Outcome LinkageReader::CheckPosition(int position) const {
    if (file_->HasParameter(position)) return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": the parameter list has no position " + Str(position) +
                            " (it has " + Str(file_->ParameterCount()) + ").");
}

Outcome LinkageReader::CheckCell(int segment, int layer) const {
    if (segment >= 1 && segment <= file_->IMX() && layer >= 1 && layer <= file_->KMX()) return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": there is no cell at segment " + Str(segment) + ", layer " +
                            Str(layer) + " (the grid has " + Str(file_->IMX()) + " segments and " +
                            Str(file_->KMX()) + " layers).");
}

Outcome LinkageReader::CheckSize(std::span<float> out, uint64_t needed, const char* what) const {
    // The span may be longer than needed; only its first `needed` values are written.
    if (out.size() >= needed) return Outcome::Ok();
    return Outcome::Refused("Room for " + Str(static_cast<int64_t>(out.size())) + " values given for " +
                            what + " of " + file_->Path() + ", which takes " +
                            Str(static_cast<int64_t>(needed)) + ".");
}

Outcome LinkageReader::ReadFloats(uint64_t offset, size_t count, float* out) const {
    // The bytes land straight in the caller's float buffer, and FixFloats then works on them in
    // place, so the caller never sees them before that step.
    if (auto s = source_.Read(offset, std::span<uint8_t>(reinterpret_cast<uint8_t*>(out), 4 * count)); !s)
        return s;
    LinkageSource::FixFloats(out, count);
    return Outcome::Ok();
}

Outcome LinkageReader::ReadJday(int64_t record, float& jday) const {
    if (!file_) return NotOpen();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckFile(); !s) return s;
    // JDAY is the first 4 bytes of every record.
    return ReadFloats(file_->SnapshotOffset(record), 1, &jday);
}

Outcome LinkageReader::ReadSurface(int64_t record, std::span<float> out) const {
    if (!file_) return NotOpen();
    const uint64_t imx = static_cast<uint64_t>(file_->IMX());
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckSize(out, imx, "the surface elevations"); !s) return s;
    // All arguments are checked before CheckFile, so a bad request is refused without touching the
    // file.
    if (auto s = CheckFile(); !s) return s;
    // Surface elevations follow JDAY, segment 1 at byte 4 of the record, so IMX values are read
    // from there.
    return ReadFloats(file_->SnapshotOffset(record) + 4, imx, out.data());
}

Outcome LinkageReader::ReadSurfaceAt(int64_t record, int segment, float& surface) const {
    if (!file_) return NotOpen();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckCell(segment, 1); !s) return s;
    if (auto s = CheckFile(); !s) return s;
    // Segment i lies at 4 i bytes: segment 3 is at byte 12, after JDAY and segments 1 and 2.
    return ReadFloats(file_->SnapshotOffset(record) + 4 * static_cast<uint64_t>(segment), 1, &surface);
}

Outcome LinkageReader::ReadBlock(int64_t record, int position, std::span<float> out) const {
    if (!file_) return NotOpen();
    // Example: IMX 30 and KMX 10 give 300 values, 1200 bytes from the block's start.
    const uint64_t cells = static_cast<uint64_t>(file_->IMX()) * static_cast<uint64_t>(file_->KMX());
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckSize(out, cells, "a block"); !s) return s;
    if (auto s = CheckFile(); !s) return s;
    const uint64_t at = file_->SnapshotOffset(record) + static_cast<uint64_t>(file_->BlockOf(position));
    if (auto s = ReadFloats(at, cells, out.data()); !s) return s;
    Mask(out.data(), file_->CellMask().data(), file_->InvalidValue(), cells);
    return Outcome::Ok();
}

Outcome LinkageReader::ReadColumn(int64_t record, int position, int segment, std::span<float> out) const {
    if (!file_) return NotOpen();
    const int kmx = file_->KMX();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckCell(segment, 1); !s) return s;
    if (auto s = CheckSize(out, static_cast<uint64_t>(kmx), "a segment's layers"); !s) return s;
    if (auto s = CheckFile(); !s) return s;
    // Layers are the inner order of a block, so the KMX values of one segment are contiguous. With
    // KMX 10, segment 3 starts at cell 20, 80 bytes into the block, and the mask is taken from the
    // same index.
    const size_t first = file_->Cell(1, segment);
    const uint64_t at = file_->SnapshotOffset(record) + static_cast<uint64_t>(file_->BlockOf(position)) +
                        4 * static_cast<uint64_t>(first);
    if (auto s = ReadFloats(at, static_cast<size_t>(kmx), out.data()); !s) return s;
    Mask(out.data(), file_->CellMask().data() + first, file_->InvalidValue(), static_cast<size_t>(kmx));
    return Outcome::Ok();
}

Outcome LinkageReader::ReadValue(int64_t record, int position, int segment, int layer, float& value) const {
    if (!file_) return NotOpen();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckCell(segment, layer); !s) return s;
    const size_t cell = file_->Cell(layer, segment);
    // A cell that does not exist gives the invalid value without a read and without checking the
    // file.
    if (!file_->CellMask()[cell]) {
        value = file_->InvalidValue();
        return Outcome::Ok();
    }
    if (auto s = CheckFile(); !s) return s;
    return ReadFloats(file_->SnapshotOffset(record) + static_cast<uint64_t>(file_->BlockOf(position)) +
                          4 * static_cast<uint64_t>(cell),
                      1, &value);
}

Outcome LinkageReader::CheckRequest(const SeriesRequest& q) const {
    using Kind = SeriesRequest::Kind;
    switch (q.kind) {
        case Kind::Value:
            if (auto s = CheckPosition(q.position); !s) return s;
            if (auto s = CheckCell(q.segment, q.layer); !s) return s;
            break;
        case Kind::Surface:
            if (auto s = CheckCell(q.segment, 1); !s) return s;
            break;
        case Kind::Jday:
            break;
        case Kind::Outflow:
            // Outflow columns run from -1 (flow) to NumActive and are counted against the outflow
            // records, not the snapshot records.
            if (q.column < -1 || q.column > file_->NumActive()) {
                return Outcome::Refused(file_->Path() + ": an outflow record has no column " + Str(q.column) +
                                        " (columns -1 .. " + Str(file_->NumActive()) + ").");
            }
            return CheckRange(q.first, q.out.size(), file_->OutflowCount(), "outflow records");
    }
    // Value, Surface and Jday requests all address snapshot records.
    return CheckRange(q.first, q.out.size(), file_->SnapshotCount(), "records");
}

int64_t LinkageReader::OffsetInRecord(const SeriesRequest& q) const {
    using Kind = SeriesRequest::Kind;
    switch (q.kind) {
        case Kind::Value: {
            const size_t cell = file_->Cell(q.layer, q.segment);
            // -1 marks an absent cell; ReadSeries then fills the request with the invalid value
            // instead of reading it.
            if (!file_->CellMask()[cell]) return -1;
            return file_->BlockOf(q.position) + 4 * static_cast<int64_t>(cell);
        }
        case Kind::Surface:
            return 4 * static_cast<int64_t>(q.segment);
        case Kind::Jday:
            return 0;
        case Kind::Outflow:
            // Column -1 lies at byte 12 and column 0 at byte 16 of an outflow record.
            return 16 + 4 * static_cast<int64_t>(q.column);
    }
    return -1;
}

const LinkageReader::CacheEntry* LinkageReader::Cached(const SeriesRequest& q) const {
    // A linear search, matching every field of the request together with the length of its series;
    // the cache holds a bounded number of values, so it holds few entries.
    for (const CacheEntry& e : cache_) {
        if (e.kind == q.kind && e.position == q.position && e.segment == q.segment && e.layer == q.layer &&
            e.column == q.column && e.first == q.first && e.values.size() == q.out.size())
            return &e;
    }
    return nullptr;
}

void LinkageReader::Keep(const SeriesRequest& q) const {
    // A series longer than the whole cache is never kept, and one already kept is not added twice.
    if (q.out.size() > kCacheValues || Cached(q)) return;
    // The oldest entries are dropped first until the new series fits within kCacheValues.
    while (!cache_.empty() && cachedValues_ + q.out.size() > kCacheValues) {
        cachedValues_ -= cache_.front().values.size();
        cache_.pop_front();
    }
    cache_.push_back(
        {q.kind, q.position, q.segment, q.layer, q.column, q.first, {q.out.begin(), q.out.end()}});
    cachedValues_ += q.out.size();
}

Outcome LinkageReader::ReadSeries(std::span<const SeriesRequest> requests) const {
    if (!file_) return NotOpen();
    // Every request is checked before anything is read, so a single bad request refuses the whole
    // batch with no output written.
    for (const SeriesRequest& q : requests) {
        if (auto s = CheckRequest(q); !s) return s;
    }
    if (auto s = CheckFile(); !s) return s;

    // What is not kept from an earlier read is read, a record at a time: snapshot records first, then
    // the outflow records that follow them in the file; within a record in the order of the values.
    struct Wanted {
        const SeriesRequest* request;
        int64_t offset;  // within the record
    };
    std::vector<Wanted> snapshot, outflow;
    for (const SeriesRequest& q : requests) {
        if (q.out.empty()) continue;
        if (const CacheEntry* e = Cached(q)) {
            std::copy(e->values.begin(), e->values.end(), q.out.begin());
            continue;
        }
        const int64_t offset = OffsetInRecord(q);
        if (offset < 0) {
            std::fill(q.out.begin(), q.out.end(), file_->InvalidValue());
            continue;
        }
        (q.kind == SeriesRequest::Kind::Outflow ? outflow : snapshot).push_back({&q, offset});
    }
    const auto byOffset = [](const Wanted& a, const Wanted& b) { return a.offset < b.offset; };
    // Sorting by offset within the record makes each record's pieces run forward through the file.
    std::sort(snapshot.begin(), snapshot.end(), byOffset);
    std::sort(outflow.begin(), outflow.end(), byOffset);

    std::vector<LinkageSource::Piece> pieces;
    const auto readAll = [&](const std::vector<Wanted>& wanted, auto recordOffset) -> Outcome {
        if (wanted.empty()) return Outcome::Ok();
        // [from, to) spans the records of every request on this list; each record in it takes one
        // piece per request that covers it.
        int64_t from = INT64_MAX, to = 0;
        for (const Wanted& w : wanted) {
            from = std::min(from, w.request->first);
            to = std::max(to, w.request->first + static_cast<int64_t>(w.request->out.size()));
        }
        // The window keeps a batch near kPiecesPerWindow pieces. With 4 requests it is 16384
        // records, at most 65536 pieces; with more requests than that it is still 1 record.
        const int64_t window = std::max<int64_t>(1, static_cast<int64_t>(kPiecesPerWindow / wanted.size()));
        for (int64_t r0 = from; r0 < to; r0 += window) {
            pieces.clear();
            for (int64_t r = r0; r < std::min(to, r0 + window); ++r) {
                const uint64_t base = recordOffset(r);
                for (const Wanted& w : wanted) {
                    const SeriesRequest& q = *w.request;
                    if (r < q.first || r >= q.first + static_cast<int64_t>(q.out.size())) continue;
                    // Each piece reads 4 bytes straight into the request's output at the value for
                    // record r.
                    pieces.push_back({base + static_cast<uint64_t>(w.offset), 4,
                                      reinterpret_cast<uint8_t*>(&q.out[static_cast<size_t>(r - q.first)])});
                }
            }
            if (auto s = source_.ReadPieces(pieces); !s) return s;
        }
        // FixFloats runs once over each whole output after all windows are read.
        for (const Wanted& w : wanted) LinkageSource::FixFloats(w.request->out.data(), w.request->out.size());
        return Outcome::Ok();
    };
    // Snapshot records come before the outflow records in the file, so they are read first.
    if (auto s = readAll(snapshot, [this](int64_t r) { return file_->SnapshotOffset(r); }); !s) return s;
    if (auto s = readAll(outflow, [this](int64_t r) { return file_->OutflowOffset(r); }); !s) return s;

    for (const Wanted& w : snapshot) {
        const SeriesRequest& q = *w.request;
        if (q.kind != SeriesRequest::Kind::Jday) continue;
        for (size_t j = 0; j < q.out.size(); ++j) {
            const int64_t r = q.first + static_cast<int64_t>(j);
            // A day read again that differs from the indexed day means the records are no longer
            // those indexed, and the read fails as a FileError.
            if (SameBits(q.out[j], file_->SnapshotJday(r))) continue;
            return Outcome::FileError(file_->Path() + " has changed since it was loaded: record " + Str(r) +
                                      " is now of day " + std::to_string(q.out[j]) + ", it was of day " +
                                      std::to_string(file_->SnapshotJday(r)) + ".  Load it again.");
        }
    }
    // Series are kept only after the day check passes, so values from a changed file never enter
    // the cache.
    for (const std::vector<Wanted>* list : {&snapshot, &outflow}) {
        for (const Wanted& w : *list) Keep(*w.request);
    }
    return Outcome::Ok();
}

Outcome LinkageReader::ReadCellSeries(int position, int segment, int layer, std::span<float> out,
                                      int64_t first) const {
    // Each single-series read is a one-request batch and so shares ReadSeries' cache and day
    // check.
    const SeriesRequest q = SeriesRequest::Value(position, segment, layer, out, first);
    return ReadSeries(std::span<const SeriesRequest>(&q, 1));
}

Outcome LinkageReader::ReadSurfaceSeries(int segment, std::span<float> out, int64_t first) const {
    const SeriesRequest q = SeriesRequest::Surface(segment, out, first);
    return ReadSeries(std::span<const SeriesRequest>(&q, 1));
}

Outcome LinkageReader::ReadOutflowSeries(int column, std::span<float> out, int64_t first) const {
    const SeriesRequest q = SeriesRequest::Outflow(column, out, first);
    return ReadSeries(std::span<const SeriesRequest>(&q, 1));
}

Outcome LinkageReader::ReadOutflowRecord(int64_t record, std::span<float> out) const {
    if (!file_) return NotOpen();
    // An outflow record holds NumActive + 5 values; all of them but JDAY are read, starting at
    // byte 4.
    const uint64_t values = static_cast<uint64_t>(file_->NumActive()) + 4;
    // A range of one record also refuses any index when the file has no outflow records.
    if (auto s = CheckRange(record, 1, file_->OutflowCount(), "outflow records"); !s) return s;
    if (auto s = CheckSize(out, values, "an outflow record"); !s) return s;
    if (auto s = CheckFile(); !s) return s;
    return ReadFloats(file_->OutflowOffset(record) + 4, values, out.data());
}
