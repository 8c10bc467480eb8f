// The control-file window's tree of sections: seven groups under the root "R", each leaf naming the
// parameter form that edits its section. One table serves the tree, the double-click lookup and the
// tests.
#pragma once

#include <span>
#include <string_view>

struct SectionGroup {
    std::string_view key;
    std::string_view caption;
};

struct SectionLeaf {
    std::string_view group;  // key of its group
    std::string_view key;
    std::string_view caption;
    std::string_view formClass;
};

namespace SectionTree {

inline constexpr std::string_view kRootKey = "R";

std::span<const SectionGroup> Groups();
// In tree order: the leaves of each group follow one another, groups in the order of Groups().
std::span<const SectionLeaf> Leaves();
// The leaf of a key, compared with letter case; nullptr for the root, a group or an unknown key.
const SectionLeaf* FindLeaf(std::string_view key);

}  // namespace SectionTree
