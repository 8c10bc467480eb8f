// A 1-based table of two indices, as the control file's per-constituent and per-group tables are
// indexed: (constituent, water body), (group, water body), (group, coefficient).
//
// The elements are held row by row, so that the values of one first index (a constituent's switches
// over the water bodies) lie side by side and a card row can be written from them directly. A table
// that has never been sized does not exist yet, and any access to it fails, as does an index outside
// 1..Rows() or 1..Cols(). Resizing keeps the elements whose indices remain; new elements are
// value-initialised (0 or an empty text). Resizing to the size a table already has does nothing, so
// that a count read in a loop costs no more than a comparison.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class Array2 {
  public:
    Array2() = default;
    Array2(int32_t rows, int32_t cols) { Resize(rows, cols); }

    int32_t Rows() const { return rows_; }
    int32_t Cols() const { return cols_; }
    bool Exists() const { return !items_.empty(); }

    T& operator()(int32_t i, int32_t j) { return items_[Index(i, j)]; }
    const T& operator()(int32_t i, int32_t j) const { return items_[Index(i, j)]; }

    // The elements (i, 1..Cols()).
    std::span<T> Row(int32_t i) {
        return std::span<T>(items_).subspan(RowStart(i), static_cast<size_t>(cols_));
    }
    std::span<const T> Row(int32_t i) const {
        return std::span<const T>(items_).subspan(RowStart(i), static_cast<size_t>(cols_));
    }

    // Resizes to rows x cols (a size below 0 counts as 0; a table with no elements does not exist).
    void Resize(int32_t rows, int32_t cols) {
        rows = rows > 0 ? rows : 0;
        cols = cols > 0 ? cols : 0;
        if (rows == 0 || cols == 0) rows = cols = 0;
        if (rows == rows_ && cols == cols_) return;
        if (cols == cols_) {
            // Rows are contiguous: growing or shrinking the first index keeps the others in place.
            items_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
        } else {
            std::vector<T> items(static_cast<size_t>(rows) * static_cast<size_t>(cols));
            const int32_t keepRows = rows < rows_ ? rows : rows_;
            const int32_t keepCols = cols < cols_ ? cols : cols_;
            for (int32_t i = 0; i < keepRows; ++i)
                for (int32_t j = 0; j < keepCols; ++j)
                    items[static_cast<size_t>(i) * cols + j] =
                        std::move(items_[static_cast<size_t>(i) * cols_ + j]);
            items_ = std::move(items);
        }
        rows_ = rows;
        cols_ = cols;
    }

    bool operator==(const Array2&) const = default;

  private:
    size_t Index(int32_t i, int32_t j) const {
        if (i < 1 || i > rows_ || j < 1 || j > cols_)
            throw std::out_of_range("index (" + std::to_string(i) + ", " + std::to_string(j) +
                                    ") is outside (1 to " + std::to_string(rows_) + ", 1 to " +
                                    std::to_string(cols_) + ")");
        return static_cast<size_t>(i - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(j - 1);
    }
    size_t RowStart(int32_t i) const {
        if (i < 1 || i > rows_)
            throw std::out_of_range("row " + std::to_string(i) + " is outside 1 to " + std::to_string(rows_));
        return static_cast<size_t>(i - 1) * static_cast<size_t>(cols_);
    }

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<T> items_;
};
