/*
 * Geometry and input helpers on a linkage file. They find the waterbody of a branch or segment and
 * each segment centre's distance up its branch from the downstream end. They place a measured
 * distance on a segment, give a colour component between two ramp stops, and check a typed number
 * against a range.
 */
#include "ModelArrays.h"

#include <array>
#include <cmath>

#include "Formatting.h"

namespace ModelArrays {

int WaterbodyOf(const LinkageFile& file, int branch, int segment) {
    if (segment > 0) return file.WaterbodyOfSegment(segment);
    return file.WaterbodyOfBranch(branch);
}

// Distances are metres, indexed by segment number. The downstream segment's centre lies half its
// length up from the end: with DLX(d)=100 and DLX(d-1)=200, distance[d]=50 and
// distance[d-1]=(100+200)/2+50=200. Entries u-1 and d+1 are the boundary segments beside the
// branch.
std::vector<float> SegmentDistances(const LinkageFile& file) {
    std::vector<float> distance(static_cast<size_t>(file.IMX()) + 1, 0.0f);
    for (int b = 1; b <= file.NBR(); ++b) {
        const int u = file.US(b), d = file.DS(b);
        distance[static_cast<size_t>(d + 1)] = -file.DLX(d + 1) / 2.0f;
        for (int i = d; i >= u - 1; --i) {
            distance[static_cast<size_t>(i)] =
                (file.DLX(i + 1) + file.DLX(i)) / 2.0f + distance[static_cast<size_t>(i + 1)];
        }
    }
    return distance;
}

int SegmentAtDistance(const LinkageFile& file, float distance, float mouthRM, int branch, int units) {
    if (branch < 1 || branch > file.NBR()) return -1;
    // The distance becomes metres from the branch's mouth; an unknown unit code gives 0.
    float x = distance - mouthRM;
    switch (units) {
        case kRiverMiles:
            x *= 1609.3f;
            break;
        case kMetres:
            break;
        case kKilometres:
            x *= 1000.0f;
            break;
        default:
            x = 0.0f;
            break;
    }
    if (file.DS(branch) < file.US(branch)) return -1;
    const std::vector<float> centre = SegmentDistances(file);
    // The scan runs downstream and returns the first segment whose downstream edge (centre minus
    // half length) lies at or below x. A distance past the upstream end gives US, and one below
    // the mouth (edge 0) gives -1. Example: x=150 with the lengths above lands in d-1, whose edge
    // is 100.
    for (int i = file.US(branch); i <= file.DS(branch); ++i) {
        if (x >= centre[static_cast<size_t>(i)] - file.DLX(i) / 2.0f) return i;
    }
    return -1;
}

int RampComponent(float fraction, int component, int stopA, int stopB) {
    // Stops 1 .. 8, components 1 .. 3.
    static constexpr std::array<std::array<float, 3>, 8> ramp = {{{63, -127, 0},
                                                                  {255, 127, 0},
                                                                  {0, 255, 0},
                                                                  {0, 127, 0},
                                                                  {-63, 127, 127},
                                                                  {63, 255, 255},
                                                                  {63, 0, 255},
                                                                  {-194, 0, 63}}};
    if (stopA < 1 || stopA > 8 || stopB < 1 || stopB > 8 || component < 1 || component > 3) return 0;
    const float a = ramp[static_cast<size_t>(stopA - 1)][static_cast<size_t>(component - 1)];
    const float b = ramp[static_cast<size_t>(stopB - 1)][static_cast<size_t>(component - 1)];
    if (fraction == 0.0f) return a > 0.0f ? static_cast<int>(a) : 0;
    // A fraction of 0.25 moves the whole way from stop a to stop b.
    float v = a + (b - a) * fraction / 0.25f;
    // Rounds to the nearest value of the form 8k-1: a=63, b=255, fraction 0.125 gives 159.
    v = 8.0f * std::nearbyint((v + 1.0f) / 8.0f) - 1.0f;
    if (!(v >= 0.0f)) return 0;
    if (v > 32767.0f) return 32767;
    return static_cast<int>(std::nearbyint(v));
}

NumberCheck ValidateNumber(std::string_view text, float minimum, float maximum) {
    NumberCheck check;
    double value = 0;
    // A text that is no number leaves `kind` at its default and carries only the message.
    if (!General_Utilities::ParseValue(text, value)) {
        check.message = "The parameter must be numeric!  Try again.";
        return check;
    }
    check.value = static_cast<float>(value);
    // Both bounds are inclusive.
    if (minimum <= check.value && check.value <= maximum) {
        check.kind = NumberCheck::Kind::Accepted;
        return check;
    }
    // Numbers as the platform writes them into a message: a blank before a number that is not negative.
    auto str = [](float v) {
        std::string shown(v >= 0 ? 1 : 0, ' ');
        shown += General_Utilities::ToText(v);
        return shown;
    };
    check.kind = NumberCheck::Kind::OutOfRange;
    check.message = "Invalid number!  The number should be between " + str(minimum) + " and " + str(maximum) +
                    ".  Do you want to use it anyway?";
    return check;
}

}  // namespace ModelArrays
