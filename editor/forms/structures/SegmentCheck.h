// The word a source or sink form has for items placed at no segment of the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Items 1..n whose segment `segmentOf(i)` is 0 or below, named in one sentence: "The segments [ITR] of
// tributaries 4 and 5 are 0, ...". `noun` and `nouns` name one item and several; nothing when every
// item has a segment.
std::optional<std::string> SegmentZeroWarning(const std::string& noun, const std::string& nouns,
                                              const std::string& keyword, int32_t n,
                                              const std::function<int32_t(int32_t)>& segmentOf);
