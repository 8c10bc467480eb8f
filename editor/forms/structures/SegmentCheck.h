// The word a source or sink form has for items placed at no segment of the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Items 1..n whose segment `segmentOf(i)` is no segment of the grid, named in one sentence with their
// values: "The segments [ITR] of tributaries 4 (0) and 5 (99) are no segments of the grid (1 to 40),
// ...". A segment is the grid's from 1 to `segments`; with no segments known (0), only one of 0 or
// below is named. `noun` and `nouns` name one item and several; nothing when every item has a segment.
std::optional<std::string> SegmentOutsideWarning(const std::string& noun, const std::string& nouns,
                                                 const std::string& keyword, int32_t n, int32_t segments,
                                                 const std::function<int32_t(int32_t)>& segmentOf);

// The two ends of the structures 1..n (gates, pipes, spillways, pumps): an upstream segment that is no
// segment of the grid, and a downstream one that is none and not 0 (0 sends the flow out of the grid),
// each named as above, in one message; nothing when every end is placed.
std::optional<std::string> StructureEndsWarning(const std::string& noun, const std::string& nouns,
                                                const std::string& upKeyword, const std::string& downKeyword,
                                                int32_t n, int32_t segments,
                                                const std::function<int32_t(int32_t)>& upOf,
                                                const std::function<int32_t(int32_t)>& downOf);
