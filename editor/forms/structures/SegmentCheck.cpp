/*
 * Builds the warnings that the structure forms return after storing, for items that sit at no
 * segment of the grid. OutsideWarning scans items 1..n through a segment lookup the caller
 * supplies. It collects each item whose segment falls outside 1..segments and turns them into one
 * sentence naming the keyword, the items and their values. SegmentOutsideWarning runs one scan in
 * which 0 counts as outside. StructureEndsWarning runs two, one for upstream ends and one for
 * downstream ends where 0 is allowed, and joins the results.
 */
#include "SegmentCheck.h"

#include <utility>
#include <vector>

namespace {

// With `zeroLeaves`, 0 is a place too: the flow leaves the grid there.
std::optional<std::string> OutsideWarning(const std::string& noun, const std::string& nouns,
                                          const std::string& keyword, int32_t n, int32_t segments,
                                          const std::function<int32_t(int32_t)>& segmentOf, bool zeroLeaves) {
    // Pairs are added in item order, so the message lists the items in ascending order.
    std::vector<std::pair<int32_t, int32_t>> outside;  // item, segment
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = segmentOf(i);
        // With segments 0 the upper bound is off, so only values below 1 are caught, or below 0
        // when zeroLeaves; with segments 40 and zeroLeaves false, 0 and 41 are flagged but 1 and
        // 40 are not.
        if ((s < 0 || (s == 0 && !zeroLeaves)) || (segments > 0 && s > segments)) outside.emplace_back(i, s);
    }
    if (outside.empty()) return std::nullopt;
    const std::string range = segments > 0 ? "1 to " + std::to_string(segments) : std::string();
    const std::string grid = zeroLeaves
                                 ? "no segment of the grid (" + (range.empty() ? "" : range + ", or ") +
                                       "0 where the flow leaves it)"
                             : segments > 0 ? "no segment of the grid (" + range + ")"
                                            : "no segment of the grid";
    const bool one = outside.size() == 1;
    std::string text =
        std::string(one ? "The segment " : "The segments ") + keyword + " of " + (one ? noun : nouns) + " ";
    if (one) {
        text += std::to_string(outside[0].first) + " is " + std::to_string(outside[0].second) +
                ", which is " + grid;
    } else {
        // Joins with ", " and puts " and " before the last item: items 4, 5 and 9 give "4 (0), 5
        // (99) and 9 (41)".
        for (size_t k = 0; k < outside.size(); ++k)
            text += (k == 0 ? "" : (k + 1 == outside.size() ? " and " : ", ")) +
                    std::to_string(outside[k].first) + " (" + std::to_string(outside[k].second) + ")";
        text += " are " + grid;
    }
    return text + ": the model cannot place " + (one ? "it" : "them") + ". Give " +
           (one ? "it its segment" : "each its segment") + " before running the model.";
}

}  // namespace

std::optional<std::string> SegmentOutsideWarning(const std::string& noun, const std::string& nouns,
                                                 const std::string& keyword, int32_t n, int32_t segments,
                                                 const std::function<int32_t(int32_t)>& segmentOf) {
    return OutsideWarning(noun, nouns, keyword, n, segments, segmentOf, false);
}

std::optional<std::string> StructureEndsWarning(const std::string& noun, const std::string& nouns,
                                                const std::string& upKeyword, const std::string& downKeyword,
                                                int32_t n, int32_t segments,
                                                const std::function<int32_t(int32_t)>& upOf,
                                                const std::function<int32_t(int32_t)>& downOf) {
    const std::optional<std::string> up = OutsideWarning(noun, nouns, upKeyword, n, segments, upOf, false);
    const std::optional<std::string> down =
        OutsideWarning(noun, nouns, downKeyword, n, segments, downOf, true);
    // When both are present, the upstream sentence comes first, then a space, then the downstream
    // one.
    if (up && down) return *up + " " + *down;
    return up ? up : down;
}
