/*
 * Checks the fixed table that maps section keys to editor forms: seven groups and fifty-six
 * leaves, keys and form classes that are never reused, leaves whose factory builds a form of their
 * own class, and a FindLeaf that matches a key exactly.
 */
#include "SectionTree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(SectionTree, FiftySixLeavesWithUniqueKeysInGroupOrder) {
    ASSERT_EQ(SectionTree::Groups().size(), 7u);
    ASSERT_EQ(SectionTree::Leaves().size(), 56u);
    // The root key is seeded first, so a group or leaf that reuses it fails the insert.
    std::set<std::string_view> keys{SectionTree::kRootKey};
    for (const SectionGroup& g : SectionTree::Groups()) EXPECT_TRUE(keys.insert(g.key).second) << g.key;
    std::set<std::string_view> forms;
    size_t group = 0;
    for (const SectionLeaf& leaf : SectionTree::Leaves()) {
        EXPECT_TRUE(keys.insert(leaf.key).second) << leaf.key;
        EXPECT_TRUE(forms.insert(leaf.formClass).second) << leaf.formClass;
        // Leaves of one group stand together, groups in their table order.
        while (group < SectionTree::Groups().size() && SectionTree::Groups()[group].key != leaf.group)
            ++group;
        // The group index only moves forward, so a leaf whose group stands earlier in the table
        // than the previous leaf's group runs the index past the end and fails here.
        EXPECT_LT(group, SectionTree::Groups().size()) << leaf.key;
    }
    EXPECT_EQ(SectionTree::Leaves().back().key, "FN_Output");
}

// Every leaf of the tree opens a form, of its own kind.
TEST(SectionTree, EveryLeafHasItsForm) {
    std::set<std::string_view> kinds;
    for (const SectionLeaf& leaf : SectionTree::Leaves()) {
        ASSERT_NE(leaf.make, nullptr) << leaf.key;
        EXPECT_EQ(leaf.make()->Kind(), leaf.formClass) << leaf.key;
        EXPECT_TRUE(kinds.insert(leaf.formClass).second) << leaf.key << ": a second leaf of the same form";
    }
    EXPECT_EQ(SectionTree::Leaves().size(), 56u);
}

TEST(SectionTree, FindLeafComparesWithLetterCase) {
    ASSERT_NE(SectionTree::FindLeaf("GP_TIME"), nullptr);
    EXPECT_EQ(SectionTree::FindLeaf("GP_TIME")->caption, "Time ");
    EXPECT_EQ(SectionTree::FindLeaf("SS_WITHD")->formClass, "frmSS_Withdrawl");
    // A lowercase key, or a key that names no leaf, gives nullptr rather than a near match.
    EXPECT_EQ(SectionTree::FindLeaf("gp_time"), nullptr);
    EXPECT_EQ(SectionTree::FindLeaf("GP"), nullptr);
    EXPECT_EQ(SectionTree::FindLeaf("R"), nullptr);
}

}  // namespace
