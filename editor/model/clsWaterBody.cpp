/*
 * Refuses negative output-control counts before sizing their lists, and turns 1-based title line
 * numbers into array indices.
 */
#include "clsWaterBody.h"

#include <stdexcept>

namespace {

void RefuseNegative(int32_t n, const char* name) {
    if (n < 0)
        throw std::invalid_argument(std::string("The count ") + name + " cannot be negative (" +
                                    std::to_string(n) + ").");
}

}  // namespace

// Both lists are resized together, so each date keeps its frequency at the same index.
void clsWaterBody::DatedList::SetCount(int32_t n, const char* name) {
    RefuseNegative(n, name);
    count = n;
    dates.ResizeForCount(n);
    freqs.ResizeForCount(n);
}

void clsWaterBody::SegmentList::SetCount(int32_t n, const char* name) {
    RefuseNegative(n, name);
    count = n;
    list.ResizeForCount(n);
}

size_t clsWaterBody::TitleIndex(int32_t i) {
    if (i < 1 || i > kTitleLines)
        throw std::out_of_range("title line " + std::to_string(i) + " is outside 1 to " +
                                std::to_string(kTitleLines));
    return static_cast<size_t>(i - 1);
}
