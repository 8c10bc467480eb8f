// A 1-based list as the control file numbers things: water bodies, branches, segments, dates.
//
// A list that has never been sized does not exist yet, and any access to it fails, as does an index
// outside 1..Size(). Resizing keeps the elements whose indices remain; new elements are
// value-initialised (0 or an empty text).
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class Array1 {
  public:
    Array1() = default;
    explicit Array1(int32_t n) { Resize(n); }

    int32_t Size() const { return static_cast<int32_t>(items_.size()); }
    bool Exists() const { return !items_.empty(); }

    T& operator()(int32_t i) { return items_.at(Index(i)); }
    const T& operator()(int32_t i) const { return items_.at(Index(i)); }

    // Resizes to n elements (n below 0 counts as 0).
    void Resize(int32_t n) { items_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    // The count-driven rule: max(1, count) elements.
    void ResizeForCount(int32_t count) { Resize(count > 1 ? count : 1); }
    // Grows to at least i elements so that element i can be stored.
    void ExtendTo(int32_t i) {
        if (i > Size()) Resize(i);
    }
    void Assign(std::vector<T> values) { items_ = std::move(values); }

    std::span<const T> Span() const { return items_; }
    std::span<T> Span() { return items_; }
    const std::vector<T>& Vector() const { return items_; }

    bool operator==(const Array1&) const = default;

  private:
    size_t Index(int32_t i) const {
        if (i < 1 || i > Size())
            throw std::out_of_range("index " + std::to_string(i) + " is outside 1 to " +
                                    std::to_string(Size()));
        return static_cast<size_t>(i - 1);
    }
    std::vector<T> items_;
};
