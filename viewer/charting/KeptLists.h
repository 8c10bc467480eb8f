// Working lists that a drawing keeps for the next one. A large grid's lists run to megabytes, and
// memory taken fresh from the system costs a page fault a page, which on a loaded machine costs more
// than the drawing itself: a view drawn again at the size it had touches no fresh page. Kept whatever
// follows, though, the largest drawing's lists would stay with the process for its life while only
// small drawings come after it; so a list whose drawing needs far less than it holds gives its memory
// back, and holds room for that drawing alone. "Far less" is under a quarter: a view that moves between
// drawings of like sizes (the branches of one file) keeps its lists.
#pragma once

#include <cstddef>
#include <vector>

namespace Plotting_Module {

// A list this small is kept whatever the drawing needs: it costs little to hold and little to take again.
inline constexpr size_t kKeptListFloorBytes = 256 * 1024;

// Empties `list` and makes room in it for the n items of a drawing, giving its memory back first when
// n is under a quarter of what it holds and it holds more than kKeptListFloorBytes. The room is made
// at once rather than grown item by item, which would take and give back memory of every size on the way.
template <class T>
void ReadyFor(std::vector<T>& list, size_t n) {
    list.clear();
    if (list.capacity() / 4 > n && list.capacity() * sizeof(T) > kKeptListFloorBytes)
        std::vector<T>().swap(list);
    list.reserve(n);
}

// The bytes a list holds.
template <class T>
size_t HeldBytes(const std::vector<T>& list) {
    return list.capacity() * sizeof(T);
}

}  // namespace Plotting_Module
