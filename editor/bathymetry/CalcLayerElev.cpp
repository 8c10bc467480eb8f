// Layer elevations of the bathymetry.
//
// A water body whose branches all have slope 0 is flat: every segment's bottom is the water body's
// bottom elevation EBot. Otherwise the bottoms are laid out along the branches, starting from the
// water body's downstream branch JBDN, whose downstream boundary segment sits at EBot: each branch
// rises upstream by half the lengths of two neighbouring segments times the sine of its slope angle.
// Every further branch is attached where it meets a branch already computed, by the first of four
// rules that holds (it flows into that branch; that branch starts at its last segment; that branch
// starts inside it; it starts inside that branch) and is computed from its downstream end, from its
// upstream end or outward from the junction. Each pass attaches one branch, so a water body whose
// branches are all linked takes as many passes as it has branches; one that is not linked is
// reported, and the other water bodies are still computed.
//
// The tops of the layers then stack the water body's layer heights, scaled by the cosine of the
// slope angle, on each bottom, from the bottom layer KMX up. Arithmetic is in double precision, each
// result stored as a single-precision value. The boundary segments of a sloped water body receive at
// most the bottom value they serve as a start for.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

constexpr const char* kLinkageError =
    "Model Linkage Error reading Bathymetry file and computing elevations of grid";

int32_t AbsSeg(int32_t v) {
    return static_cast<int32_t>(std::llabs(static_cast<long long>(v)));
}

}  // namespace

Outcome clsBthFile::CalcLayerElev() {
    if (CF == nullptr) return Outcome::Refused("The bathymetry has no control file.");
    const clsBranches& branches = CF->Branches;
    const int32_t nbr = branches.NumBranch();
    const int32_t K = kmx_;
    if (K < 1 || imx_ < 1) return Outcome::Ok();
    std::vector<char> visited(static_cast<size_t>(nbr) + 1, 0);
    std::string problems;
    const auto report = [&](int32_t wb, const std::string& what) {
        problems += "\nwater body " + std::to_string(wb) + ": " + what;
    };

    const int32_t count = std::min(nwb_, CF->WaterBodies.NumWaterBody());
    for (int32_t wb = 1; wb <= count; ++wb) {
        const clsWaterBody& body = CF->WaterBodies.WaterBody(wb);
        if (body.BS < 1 || body.BE > nbr || body.BS > body.BE) {
            report(wb, "its branches " + std::to_string(body.BS) + " to " + std::to_string(body.BE) +
                           " are not branches of the control file");
            continue;
        }
        bool inside = true;
        bool flat = true;
        for (int32_t b = body.BS; b <= body.BE; ++b) {
            const clsBranch& br = branches.BRANCH(b);
            if (br.US - 1 < 1 || br.DS + 1 > imx_ || br.DS < br.US - 1) inside = false;
            if (br.Slope != 0) flat = false;
        }
        if (!inside) {
            report(wb, "a branch's segments lie outside the grid's segments 1 to " + std::to_string(imx_));
            continue;
        }

        const float* H = height_.data() + static_cast<size_t>(wb - 1) * K;
        const auto fill = [&](int32_t i, double c) {
            for (int32_t k = K - 1; k >= 1; --k)
                ElevRef(i, k) = static_cast<float>(H[k - 1] * c + ElevRef(i, k + 1));
        };

        if (flat) {
            const int32_t first = branches.BRANCH(body.BS).US - 1, last = branches.BRANCH(body.BE).DS + 1;
            for (int32_t i = first; i <= last; ++i) {
                ElevRef(i, K) = body.EBot;
                fill(i, 1.0);
            }
            continue;
        }
        if (body.JBDN < 1 || body.JBDN > nbr) {
            report(wb, "its downstream branch " + std::to_string(body.JBDN) +
                           " is not a branch of the control file");
            continue;
        }

        enum class Way { Down, Up, Outward };
        int32_t current = body.JBDN;
        Way way = Way::Down;
        int32_t junction = 0;
        ElevRef(branches.BRANCH(current).DS + 1, K) = body.EBot;
        visited[static_cast<size_t>(current)] = 1;
        int32_t visitedCount = 1;
        const int32_t inWaterBody = body.BE - body.BS + 1;
        const auto sine = [](float slope) { return std::sin(std::atan(static_cast<double>(slope))); };

        while (visitedCount <= inWaterBody) {
            const clsBranch& br = branches.BRANCH(current);
            const double s = sine(br.Slope), c = std::cos(std::atan(static_cast<double>(br.Slope)));
            const auto rise = [&](int32_t a, int32_t b) {
                return (static_cast<double>(DLX(a)) + DLX(b)) * s * 0.5;
            };
            if (way == Way::Down) {
                for (int32_t i = br.DS; i >= br.US; --i) {
                    if (i != br.DS)
                        ElevRef(i, K) = static_cast<float>(rise(i + 1, i) + ElevRef(i + 1, K));
                    else
                        ElevRef(i, K) = ElevRef(br.DS + 1, K);
                    fill(i, c);
                }
            } else if (way == Way::Up) {
                for (int32_t i = br.US; i <= br.DS; ++i) {
                    if (i != br.US)
                        ElevRef(i, K) = static_cast<float>(ElevRef(i - 1, K) - rise(i - 1, i));
                    else
                        ElevRef(i, K) = ElevRef(br.US - 1, K);
                    fill(i, c);
                }
            } else {
                fill(junction, c);
                for (int32_t i = junction + 1; i <= br.DS; ++i) {
                    ElevRef(i, K) = static_cast<float>(ElevRef(i - 1, K) - rise(i - 1, i));
                    fill(i, c);
                }
                for (int32_t i = junction - 1; i >= br.US; --i) {
                    ElevRef(i, K) = static_cast<float>(rise(i + 1, i) + ElevRef(i + 1, K));
                    fill(i, c);
                }
            }
            way = Way::Down;
            if (visitedCount == inWaterBody) break;

            // The first unvisited branch that meets a visited one, by the first rule that holds.
            bool attached = false;
            for (int32_t jb = body.BS; jb <= body.BE && !attached; ++jb) {
                if (visited[static_cast<size_t>(jb)]) continue;
                const clsBranch& J = branches.BRANCH(jb);
                const double sj = sine(J.Slope);
                for (int32_t v = body.BS; v <= body.BE && !attached; ++v) {
                    if (!visited[static_cast<size_t>(v)]) continue;
                    const clsBranch& V = branches.BRANCH(v);
                    const int32_t dhsJ = AbsSeg(J.DHS), uhsV = AbsSeg(V.UHS), uhsJ = AbsSeg(J.UHS);
                    if (V.US <= dhsJ && dhsJ <= V.DS) {
                        ElevRef(J.DS + 1, K) = static_cast<float>(
                            (static_cast<double>(DLX(dhsJ)) + DLX(J.DS)) * sj * 0.5 + ElevRef(dhsJ, K));
                        way = Way::Down;
                    } else if (uhsV == J.DS) {
                        ElevRef(J.DS + 1, K) = static_cast<float>(
                            (static_cast<double>(DLX(J.DS)) + DLX(V.US)) * sj * 0.5 + ElevRef(V.US, K));
                        way = Way::Down;
                    } else if (J.US <= uhsV && uhsV <= J.DS) {
                        junction = uhsV;
                        ElevRef(junction, K) =
                            static_cast<float>(DLX(V.US) * sine(V.Slope) * 0.5 + ElevRef(V.US, K));
                        way = Way::Outward;
                    } else if (V.US <= uhsJ && uhsJ <= V.DS) {
                        ElevRef(J.US - 1, K) = static_cast<float>(ElevRef(uhsJ, K) - DLX(J.US) * sj * 0.5);
                        way = Way::Up;
                    } else {
                        continue;
                    }
                    attached = true;
                    current = jb;
                    visited[static_cast<size_t>(jb)] = 1;
                    ++visitedCount;
                }
            }
            if (!attached) {
                // Nothing changes between passes, so no later pass could attach a branch either.
                std::string loose;
                for (int32_t b = body.BS; b <= body.BE; ++b)
                    if (!visited[static_cast<size_t>(b)])
                        loose += (loose.empty() ? "" : ", ") + std::to_string(b);
                report(wb, "branches " + loose + " join none of the branches computed from branch " +
                               std::to_string(body.JBDN));
                break;
            }
        }
    }
    if (problems.empty()) return Outcome::Ok();
    return Outcome::Refused(kLinkageError + problems);
}
