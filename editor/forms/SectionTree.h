// The control-file window's tree of sections: seven groups under the root "R", each leaf naming the
// parameter form that edits its section and carrying that form's factory. One table is the tree, the
// catalogue of forms and the source of each form's kind, so the three cannot drift apart: a leaf with
// a form takes its kind from the form's class.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ParamFormEngine.h"

struct SectionGroup {
    std::string_view key;
    std::string_view caption;
};

struct SectionLeaf {
    std::string_view group;  // key of its group
    std::string_view key;
    std::string_view caption;
    std::string_view formClass;  // the form's kind, such as "frmSS_Pipe"
    // Makes the leaf's form; nullptr where this version has no form for the leaf.
    std::unique_ptr<ParamFormDescription> (*make)() = nullptr;
};

namespace SectionTree {

inline constexpr std::string_view kRootKey = "R";

std::span<const SectionGroup> Groups();
// In tree order: the leaves of each group follow one another, groups in the order of Groups().
std::span<const SectionLeaf> Leaves();
// The leaf of a key, compared with letter case; nullptr for the root, a group or an unknown key.
const SectionLeaf* FindLeaf(std::string_view key);
// The form of a leaf, not filled yet; nullptr for a leaf without a form, a group or an unknown key.
std::unique_ptr<ParamFormDescription> MakeForm(std::string_view key);

}  // namespace SectionTree
