// Read-only access to the bytes of a linkage file, by positioned reads.
//
// A model run may rewrite or cut short a linkage file while the viewer has it open. Every read here is
// a positioned read whose length is checked, so a file that has become shorter gives a message ("load
// it again"), never a bus error as a read through a memory map past the file's new end would. Nothing
// is mapped.
//
// Speed. The views read a few values from each of many records that lie far apart (a series is one
// value every 100 kB or so). A positioned read from the page cache costs a few µs, the first touch of a
// mapped page more (about 10 µs), so `ReadPieces` takes all the small reads of one request at once and
// reads neighbours closer than a few kilobytes as one span: the ten cells of a view come in one read a
// record, records of a few hundred bytes in large sequential blocks, and records of a hundred kilobytes
// in one small read each. Batching the reads through io_uring measured no faster than this. bench/
// README.md has the figures behind the numbers.
//
// A source can also wrap bytes already in memory (tests, fuzzing), which then stay shared with every
// copy. Offsets are 64-bit byte offsets from the start of the file (0-based).
//
// All numbers in a linkage file are little-endian 4-byte integers and IEEE singles, and the header
// holds texts of odd lengths, so values are not aligned: every load goes through memcpy.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Outcome.h"

// What the file system says of a file: which file it is, how long and when it last changed.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;

    bool SameFile(const FileStamp& o) const { return device == o.device && inode == o.inode; }
    bool operator==(const FileStamp&) const = default;
};

class LinkageSource {
  public:
    // One small read of a batch: `length` bytes at `offset` into `out`.
    struct Piece {
        uint64_t offset = 0;
        uint32_t length = 0;
        uint8_t* out = nullptr;
    };

    LinkageSource();
    ~LinkageSource();
    LinkageSource(LinkageSource&&) noexcept;
    LinkageSource& operator=(LinkageSource&&) noexcept;

    // Opens a regular file for reading. Anything else (a folder, a named pipe, a device) is refused
    // before it is opened, so that opening never waits for a writer.
    Outcome Open(const std::string& path);
    // Shares bytes held in memory; `name` stands for the file in messages.
    void Wrap(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes);
    void Close();

    bool IsOpen() const { return open_; }
    bool InMemory() const { return bytes_ != nullptr; }
    // The length when opened.
    uint64_t Size() const { return stamp_.size; }
    const std::string& Name() const { return name_; }
    // The file as it was when opened (zero for bytes in memory).
    const FileStamp& OpenedStamp() const { return stamp_; }

    // The open file as it is now, and the file its path names now (which differs when the file was
    // replaced since it was opened). Bytes in memory never change.
    Outcome CurrentStamp(FileStamp& open, FileStamp& named) const;

    // Exactly out.size() bytes at offset. A file that ends before them is a FileError that names the
    // file and asks to load it again.
    Outcome Read(uint64_t offset, std::span<uint8_t> out) const;
    // Every piece, in one batch. Pieces must not overlap; they are fastest in ascending order of offset
    // (they are sorted here otherwise). Fails as Read does.
    Outcome ReadPieces(std::span<Piece> pieces) const;

    static float LoadFloat(const uint8_t* p) {
        uint32_t bits;
        std::memcpy(&bits, p, 4);
        if constexpr (std::endian::native == std::endian::big) bits = Swap(bits);
        return std::bit_cast<float>(bits);
    }
    static int32_t LoadInt(const uint8_t* p) {
        uint32_t bits;
        std::memcpy(&bits, p, 4);
        if constexpr (std::endian::native == std::endian::big) bits = Swap(bits);
        return static_cast<int32_t>(bits);
    }
    // Copies n consecutive singles starting at p into out.
    static void LoadFloats(const uint8_t* p, size_t n, float* out) {
        std::memcpy(out, p, n * 4);
        if constexpr (std::endian::native == std::endian::big) {
            for (size_t i = 0; i < n; ++i)
                out[i] = std::bit_cast<float>(Swap(std::bit_cast<uint32_t>(out[i])));
        }
    }
    // Singles read as raw bytes into `values` are put into host order in place.
    static void FixFloats(float* values, size_t n) {
        if constexpr (std::endian::native == std::endian::big) {
            for (size_t i = 0; i < n; ++i)
                values[i] = std::bit_cast<float>(Swap(std::bit_cast<uint32_t>(values[i])));
        } else {
            (void)values, (void)n;
        }
    }

  private:
    static uint32_t Swap(uint32_t v) {
        return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    }
    Outcome CutShort(uint64_t offset, uint64_t length) const;
    Outcome ReadError(uint64_t offset, int error) const;
    // One read of the whole span, by pread, repeated until done; 0 at the end of the file.
    Outcome PreadFully(uint64_t offset, uint8_t* out, uint64_t length) const;
    // The same from the bytes held in memory.
    Outcome CopyHeld(uint64_t offset, uint8_t* out, uint64_t length) const;

    int fd_ = -1;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;  // or the bytes in memory
    FileStamp stamp_;
    bool open_ = false;
    std::string name_;
};
