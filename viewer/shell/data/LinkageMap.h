// Read-only access to the bytes of a linkage file.
//
// A file is mapped into memory (POSIX mmap) for the time it is read, so that a record, a block or a
// strided series is read straight from the page cache without a read call per value; the file stays
// open beside the mapping for the one scan that reads a single value per record (ReadFloatAt). Offsets are
// 64-bit byte offsets from the start of the file (0-based), so a file of any size works. The same
// class can also wrap bytes already in memory (tests, fuzzing), which then stay shared with every
// copy.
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

class LinkageMap {
  public:
    LinkageMap() = default;

    // Maps the whole file read-only.
    Outcome Open(const std::string& path);
    // Shares bytes held in memory; `name` stands for the file in messages.
    void Wrap(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes);
    void Close();

    bool IsOpen() const { return open_; }
    uint64_t Size() const { return size_; }
    const uint8_t* Data() const { return data_; }
    const std::string& Name() const { return name_; }

    // The single value at offset (offset + 4 <= Size()), read with one positioned read when the bytes
    // come from a file: for scans that touch one value in each of many pages, where the first touch of
    // a mapped page costs more than the read. False on an I/O error.
    bool ReadFloatAt(uint64_t offset, float& value) const;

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

  private:
    static uint32_t Swap(uint32_t v) {
        return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    }

    struct Mapping;
    std::shared_ptr<Mapping> mapping_;                   // owns an mmap, when the bytes come from a file
    std::shared_ptr<const std::vector<uint8_t>> bytes_;  // or the bytes in memory
    const uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
    bool open_ = false;
    std::string name_;
};
