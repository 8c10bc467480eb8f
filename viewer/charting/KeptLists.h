// Working lists that a drawing keeps for the next one. A large grid's lists run to megabytes, and
// memory taken fresh from the system costs a page fault a page, which on a loaded machine costs more
// than the drawing itself: a view drawn again at the size it had touches no fresh page. Kept whatever
// follows, though, the largest drawing's lists would stay with the process for its life while only
// small drawings come after it; so a list gives its memory back once several drawings in a row needed
// far less than it holds ("far less" is under a quarter). One smaller drawing is not enough: two views
// of different sizes repainted in turn (a large grid and a small one side by side) would otherwise take
// the large grid's memory afresh at every turn.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Plotting_Module {

// A list this small is kept whatever the drawing needs: it costs little to hold and little to take again.
inline constexpr size_t kKeptListFloorBytes = 256 * 1024;
// How many drawings in a row must need far less than a list holds before it gives its memory back.
inline constexpr int kFarSmallerDrawingsBeforeGivingBack = 8;

template <class T>
class KeptList {
  public:
    // Empties the list and makes room in it for the n items of a drawing. The room is made at once
    // rather than grown item by item, which would take and give back memory of every size on the way.
    std::vector<T>& ReadyFor(size_t n) {
        items_.clear();
        const bool farSmaller = items_.capacity() / 4 > n && HeldBytes() > kKeptListFloorBytes;
        farSmallerInARow_ = farSmaller ? farSmallerInARow_ + 1 : 0;
        if (farSmallerInARow_ >= kFarSmallerDrawingsBeforeGivingBack) {
            std::vector<T>().swap(items_);
            farSmallerInARow_ = 0;
        }
        items_.reserve(n);
        return items_;
    }
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }
    // The bytes the list holds.
    size_t HeldBytes() const { return items_.capacity() * sizeof(T); }
    // The items, the list left empty (and holding nothing).
    std::vector<T> Take() { return std::exchange(items_, {}); }

  private:
    std::vector<T> items_;
    int farSmallerInARow_ = 0;
};

}  // namespace Plotting_Module
