#include "SegmentCheck.h"

#include <vector>

std::optional<std::string> SegmentZeroWarning(const std::string& noun, const std::string& nouns,
                                              const std::string& keyword, int32_t n,
                                              const std::function<int32_t(int32_t)>& segmentOf) {
    std::vector<int32_t> unplaced;
    for (int32_t i = 1; i <= n; ++i)
        if (segmentOf(i) <= 0) unplaced.push_back(i);
    if (unplaced.empty()) return std::nullopt;
    std::string which;
    for (size_t k = 0; k < unplaced.size(); ++k)
        which += (k == 0 ? "" : (k + 1 == unplaced.size() ? " and " : ", ")) + std::to_string(unplaced[k]);
    const bool one = unplaced.size() == 1;
    return std::string(one ? "The segment " : "The segments ") + keyword + " of " + (one ? noun : nouns) +
           " " + which + (one ? " is" : " are") +
           " 0, which is no segment of the grid: the model cannot place " + (one ? "it" : "them") +
           ". Give " + (one ? "it its segment" : "each its segment") + " before running the model.";
}
