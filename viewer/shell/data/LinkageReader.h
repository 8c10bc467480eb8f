// Reads values of one loaded linkage file, for the time a view shows them.
//
// A view opens a reader on the file object of its slot and reads through it; the reader never reads
// another file, and its reads take a parameter list position that the file maps to its own block
// (`LinkageFile::BlockOf`), so that no view reads another slot's values or another constituent's block.
// Opening maps the file again and checks that it still holds every record the index names (a model run
// may have rewritten it since it was loaded).
//
// Every read is masked by the cells' flags: a value of a cell that does not exist is the file's
// `InvalidValue`, whatever the record holds there. Reads are bulk reads straight from the mapping: a
// block is one copy and one masking pass, a series across records one strided pass.
//
// Records are counted from 0; segments and layers from 1. Arrays of cells are in record order:
// (segment - 1) KMX + (layer - 1).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "LinkageFile.h"
#include "LinkageMap.h"
#include "Outcome.h"

class LinkageReader {
  public:
    LinkageReader() = default;

    Outcome Open(std::shared_ptr<const LinkageFile> file);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const LinkageFile& File() const { return *file_; }
    const std::shared_ptr<const LinkageFile>& SharedFile() const { return file_; }

    // JDAY of a snapshot record, from the index.
    float Jday(int64_t record) const { return file_->SnapshotJday(record); }

    // Surface elevations of segments 1 .. IMX into out[0 .. IMX - 1].
    Outcome ReadSurface(int64_t record, std::span<float> out) const;
    // The whole block of a parameter list position: IMX x KMX values in record order.
    Outcome ReadBlock(int64_t record, int position, std::span<float> out) const;
    // Layers 1 .. KMX of one segment into out[0 .. KMX - 1].
    Outcome ReadColumn(int64_t record, int position, int segment, std::span<float> out) const;
    Outcome ReadValue(int64_t record, int position, int segment, int layer, float& value) const;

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
    Outcome CheckRecord(int64_t record) const;
    Outcome CheckRange(int64_t first, size_t count, int64_t available, const char* what) const;
    Outcome CheckPosition(int position) const;
    Outcome CheckCell(int segment, int layer) const;
    Outcome CheckSize(std::span<float> out, uint64_t needed, const char* what) const;
    Outcome NotOpen() const;

    std::shared_ptr<const LinkageFile> file_;
    LinkageMap map_;
};
