/*
 * Reads one LinkageFile's values. The file fills the reader's own map, and the reader keeps the
 * file alive while it is open. Each read first refuses when no file is open, because every check
 * reads file_. It then validates record, position, cell and output room. The address is the
 * record's offset, plus the position's block offset, plus 4 bytes per cell. The values are copied
 * by LoadFloats, the masking MaskedCopy, or the prefetching StridedRead.
 */
#include "LinkageReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

std::string Str(int64_t v) {
    return std::to_string(v);
}

// How many records ahead a strided read asks for; far enough to hide a page-table walk.
constexpr int64_t kPrefetchAhead = 8;

// Reads count singles lying stride bytes apart and prefetches 8 strides ahead, stopping near the
// end. With count 10, only j = 0 and 1 prefetch, at values 8 and 9.
void StridedRead(const uint8_t* base, uint64_t stride, size_t count, float* out) {
    const size_t ahead = static_cast<size_t>(kPrefetchAhead);
    for (size_t j = 0; j < count; ++j) {
        if (j + ahead < count) __builtin_prefetch(base + (j + ahead) * stride);
        out[j] = LinkageMap::LoadFloat(base + j * stride);
    }
}

// n values from the record into out, the invalid value where the mask has no cell, in one pass of bit
// operations that the compiler turns into vector instructions (AVX2 where the processor has it: the
// pass then runs at nearly the speed of a plain copy, twice that of the SSE2 version).
__attribute__((target_clones("avx2", "default"))) void MaskedCopy(const uint8_t* __restrict source,
                                                                  const uint32_t* __restrict mask,
                                                                  float invalid, size_t n,
                                                                  float* __restrict out) {
    const uint32_t invalidBits = std::bit_cast<uint32_t>(invalid);
    for (size_t c = 0; c < n; ++c) {
        uint32_t bits;
        std::memcpy(&bits, source + 4 * c, 4);
        // Swapped to native order before masking, so the output holds native floats.
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        // A mask word of all ones keeps the stored bits and a word of zero gives the invalid
        // value's bits; other words would mix the two bit by bit.
        bits = (bits & mask[c]) | (invalidBits & ~mask[c]);
        std::memcpy(out + c, &bits, 4);
    }
}

}  // namespace

// file_ is set only after OpenBytes succeeds, so a failed open leaves IsOpen false.
Outcome LinkageReader::Open(std::shared_ptr<const LinkageFile> file) {
    Close();
    if (!file) return Outcome::Refused("No linkage file is loaded in this slot.");
    const Outcome opened = file->OpenBytes(map_);
    if (!opened) return opened;
    file_ = std::move(file);
    return Outcome::Ok();
}

// After this, File() must not be called, since it dereferences file_.
void LinkageReader::Close() {
    map_.Close();
    file_.reset();
}

Outcome LinkageReader::NotOpen() const {
    return Outcome::Refused("The linkage file is not open for reading.");
}

// Valid records are 0 .. SnapshotCount - 1.
Outcome LinkageReader::CheckRecord(int64_t record) const {
    if (record >= 0 && record < file_->SnapshotCount()) return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": record " + Str(record) + " is not in the file (it holds " +
                            Str(file_->SnapshotCount()) + " records, counted from 0).");
}

// Comparing available - first with count avoids overflowing first + count. An empty range at first
// == available passes. With available 100, first 98 and count 3, 2 < 3 is refused with "98 ..
// 100".
Outcome LinkageReader::CheckRange(int64_t first, size_t count, int64_t available, const char* what) const {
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

// Segments and layers are counted from 1.
Outcome LinkageReader::CheckCell(int segment, int layer) const {
    if (segment >= 1 && segment <= file_->IMX() && layer >= 1 && layer <= file_->KMX()) return Outcome::Ok();
    return Outcome::Refused(file_->Path() + ": there is no cell at segment " + Str(segment) + ", layer " +
                            Str(layer) + " (the grid has " + Str(file_->IMX()) + " segments and " +
                            Str(file_->KMX()) + " layers).");
}

// A larger span is allowed; only the needed values are written.
Outcome LinkageReader::CheckSize(std::span<float> out, uint64_t needed, const char* what) const {
    if (out.size() >= needed) return Outcome::Ok();
    return Outcome::Refused("Room for " + Str(static_cast<int64_t>(out.size())) + " values given for " +
                            what + " of " + file_->Path() + ", which takes " +
                            Str(static_cast<int64_t>(needed)) + ".");
}

Outcome LinkageReader::ReadSurface(int64_t record, std::span<float> out) const {
    if (!file_) return NotOpen();
    const uint64_t imx = static_cast<uint64_t>(file_->IMX());
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckSize(out, imx, "the surface elevations"); !s) return s;
    // Surface elevations begin 4 bytes into the record, segment 1 first. They are not masked.
    LinkageMap::LoadFloats(map_.Data() + file_->SnapshotOffset(record) + 4, imx, out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadBlock(int64_t record, int position, std::span<float> out) const {
    if (!file_) return NotOpen();
    // Multiplied in 64 bits so that a large grid does not overflow int.
    const uint64_t cells = static_cast<uint64_t>(file_->IMX()) * static_cast<uint64_t>(file_->KMX());
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckSize(out, cells, "a block"); !s) return s;
    const uint8_t* source =
        map_.Data() + file_->SnapshotOffset(record) + static_cast<uint64_t>(file_->BlockOf(position));
    // The mask is indexed like the cells, in record order, so word c masks cell c.
    MaskedCopy(source, file_->CellMask().data(), file_->InvalidValue(), cells, out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadColumn(int64_t record, int position, int segment, std::span<float> out) const {
    if (!file_) return NotOpen();
    const int kmx = file_->KMX();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    // Layer 1 stands in so that only the segment is checked.
    if (auto s = CheckCell(segment, 1); !s) return s;
    if (auto s = CheckSize(out, static_cast<uint64_t>(kmx), "a segment's layers"); !s) return s;
    // A segment's KMX layers are contiguous in record order. With segment 3 and KMX 10, cells 20
    // .. 29 lie at bytes 80 .. 119 of the block. Cell takes the layer first.
    const size_t first = file_->Cell(1, segment);
    const uint8_t* source = map_.Data() + file_->SnapshotOffset(record) +
                            static_cast<uint64_t>(file_->BlockOf(position)) +
                            4 * static_cast<uint64_t>(first);
    // The mask is offset by the same first cell.
    MaskedCopy(source, file_->CellMask().data() + first, file_->InvalidValue(), static_cast<size_t>(kmx),
               out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadValue(int64_t record, int position, int segment, int layer, float& value) const {
    if (!file_) return NotOpen();
    if (auto s = CheckRecord(record); !s) return s;
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckCell(segment, layer); !s) return s;
    const size_t cell = file_->Cell(layer, segment);
    // A cell without a flag gives InvalidValue as a successful read, without touching the mapping.
    if (!file_->CellMask()[cell]) {
        value = file_->InvalidValue();
        return Outcome::Ok();
    }
    value = LinkageMap::LoadFloat(map_.Data() + file_->SnapshotOffset(record) +
                                  static_cast<uint64_t>(file_->BlockOf(position)) +
                                  4 * static_cast<uint64_t>(cell));
    return Outcome::Ok();
}

Outcome LinkageReader::ReadCellSeries(int position, int segment, int layer, std::span<float> out,
                                      int64_t first) const {
    if (!file_) return NotOpen();
    if (auto s = CheckPosition(position); !s) return s;
    if (auto s = CheckCell(segment, layer); !s) return s;
    if (auto s = CheckRange(first, out.size(), file_->SnapshotCount(), "records"); !s) return s;
    // Checked after the range, so an empty span needs a valid first as well.
    if (out.empty()) return Outcome::Ok();
    const size_t cell = file_->Cell(layer, segment);
    // A missing cell makes the whole series invalid.
    if (!file_->CellMask()[cell]) {
        std::fill(out.begin(), out.end(), file_->InvalidValue());
        return Outcome::Ok();
    }
    const uint8_t* base = map_.Data() + file_->SnapshotOffset(first) +
                          static_cast<uint64_t>(file_->BlockOf(position)) + 4 * static_cast<uint64_t>(cell);
    // Record first + j is read at base + j RecordLength bytes, so this relies on records lying
    // RecordLength apart.
    StridedRead(base, file_->RecordLength(), out.size(), out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadSurfaceSeries(int segment, std::span<float> out, int64_t first) const {
    if (!file_) return NotOpen();
    if (auto s = CheckCell(segment, 1); !s) return s;
    if (auto s = CheckRange(first, out.size(), file_->SnapshotCount(), "records"); !s) return s;
    if (out.empty()) return Outcome::Ok();
    // Segment s lies at byte 4s, matching ReadSurface's 4-byte start: segment 1 is at byte 4.
    const uint8_t* base = map_.Data() + file_->SnapshotOffset(first) + 4 * static_cast<uint64_t>(segment);
    StridedRead(base, file_->RecordLength(), out.size(), out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadOutflowSeries(int column, std::span<float> out, int64_t first) const {
    if (!file_) return NotOpen();
    if (column < -1 || column > file_->NumActive()) {
        return Outcome::Refused(file_->Path() + ": an outflow record has no column " + Str(column) +
                                " (columns -1 .. " + Str(file_->NumActive()) + ").");
    }
    if (auto s = CheckRange(first, out.size(), file_->OutflowCount(), "outflow records"); !s) return s;
    if (out.empty()) return Outcome::Ok();
    // Column c lies at byte 16 + 4c, so column -1 is at byte 12. It is value 3 + c of
    // ReadOutflowRecord's output, -1 being out[2].
    const uint8_t* base = map_.Data() + file_->OutflowOffset(first) + 16 + 4 * static_cast<int64_t>(column);
    StridedRead(base, file_->OutflowRecordLength(), out.size(), out.data());
    return Outcome::Ok();
}

Outcome LinkageReader::ReadOutflowRecord(int64_t record, std::span<float> out) const {
    if (!file_) return NotOpen();
    const uint64_t values = static_cast<uint64_t>(file_->NumActive()) + 4;
    // A range of one record checks that single record.
    if (auto s = CheckRange(record, 1, file_->OutflowCount(), "outflow records"); !s) return s;
    if (auto s = CheckSize(out, values, "an outflow record"); !s) return s;
    // The 4 skipped bytes are the record's JDAY.
    LinkageMap::LoadFloats(map_.Data() + file_->OutflowOffset(record) + 4, values, out.data());
    return Outcome::Ok();
}
