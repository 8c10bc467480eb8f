#include "SegmentCheck.h"

#include <utility>
#include <vector>

std::optional<std::string> SegmentOutsideWarning(const std::string& noun, const std::string& nouns,
                                                 const std::string& keyword, int32_t n, int32_t segments,
                                                 const std::function<int32_t(int32_t)>& segmentOf) {
    std::vector<std::pair<int32_t, int32_t>> outside;  // item, segment
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = segmentOf(i);
        if (s <= 0 || (segments > 0 && s > segments)) outside.emplace_back(i, s);
    }
    if (outside.empty()) return std::nullopt;
    const std::string grid = segments > 0 ? "no segment of the grid (1 to " + std::to_string(segments) + ")"
                                          : "no segment of the grid";
    const bool one = outside.size() == 1;
    std::string text =
        std::string(one ? "The segment " : "The segments ") + keyword + " of " + (one ? noun : nouns) + " ";
    if (one) {
        text += std::to_string(outside[0].first) + " is " + std::to_string(outside[0].second) +
                ", which is " + grid;
    } else {
        for (size_t k = 0; k < outside.size(); ++k)
            text += (k == 0 ? "" : (k + 1 == outside.size() ? " and " : ", ")) +
                    std::to_string(outside[k].first) + " (" + std::to_string(outside[k].second) + ")";
        text += " are " + grid;
    }
    return text + ": the model cannot place " + (one ? "it" : "them") + ". Give " +
           (one ? "it its segment" : "each its segment") + " before running the model.";
}
