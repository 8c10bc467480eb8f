// The edit box's rules: faces, keyword lists and the key filter of the number fields.
#include <gtest/gtest.h>

#include "EditBoxRules.h"

using namespace EditBoxRules;

// FaceFor maps a type number to the face of the edit box. 0, 18 and -1 leave the box unchanged, 1
// is a switch, 2 to 4 a text field, and 5 to 17 a list.
TEST(EditBoxRules, FacesByType) {
    EXPECT_EQ(FaceFor(0), Face::Unchanged);
    EXPECT_EQ(FaceFor(1), Face::OnOff);
    for (int t : {2, 3, 4}) EXPECT_EQ(FaceFor(t), Face::TextField);
    for (int t = 5; t <= 17; ++t) EXPECT_EQ(FaceFor(t), Face::List);
    EXPECT_EQ(FaceFor(18), Face::Unchanged);
    EXPECT_EQ(FaceFor(-1), Face::Unchanged);
}

// Lists keep their entries in order, and type 4 has none. MatchEntry ignores case but needs the
// whole entry, so "DENS" and the empty text both give -1.
TEST(EditBoxRules, ListsInTheirOrderAndMatchingInAnyCase) {
    EXPECT_EQ(ListEntries(9), (std::vector<std::string>{"RNG", "QX", "QXN", "PARAB", "NICK", "TKE", "TKE1"}));
    EXPECT_EQ(ListEntries(17), (std::vector<std::string>{"RIVER", "LAKE", "ESTUARY"}));
    EXPECT_TRUE(ListEntries(4).empty());
    EXPECT_EQ(MatchEntry(5, "ET"), 1);
    EXPECT_EQ(MatchEntry(5, "et"), 1);
    EXPECT_EQ(MatchEntry(15, "lat"), 1);
    EXPECT_EQ(MatchEntry(16, "DENSITY"), 2);
    EXPECT_EQ(MatchEntry(16, "DENS"), -1);
    EXPECT_EQ(MatchEntry(6, ""), -1);
}

// Type 2 passes digits, signs and the control keys but refuses the point and exponent letters.
// Type 3 also passes the point and E or e. Every other type tested lets any key through.
TEST(EditBoxRules, KeyFilterPerType) {
    struct Case {
        int32_t type;
        const char* accepted;
        const char* refused;
    };
    const Case cases[] = {
        {2, "0123456789+-\b\t\n\r\x1b", "a.Ee,x "},
        {3, "0123456789+-.Ee\b\r\x1b", "a,x "},
        {4, "a.,Ex -1", ""},
        {0, "a.,Ex -1", ""},
        {1, "a.,Ex", ""},
        {9, "abc", ""},
    };
    for (const Case& c : cases) {
        for (const char* k = c.accepted; *k; ++k)
            EXPECT_TRUE(KeyPasses(c.type, static_cast<char16_t>(*k))) << c.type << " '" << *k << "'";
        for (const char* k = c.refused; *k; ++k)
            EXPECT_FALSE(KeyPasses(c.type, static_cast<char16_t>(*k))) << c.type << " '" << *k << "'";
    }
}

// Only the exact text "ON" turns into "OFF". Any other text, the empty one and lowercase "on"
// included, becomes "ON".
TEST(EditBoxRules, OnOffToggle) {
    EXPECT_EQ(ToggleOnOff(""), "ON");
    EXPECT_EQ(ToggleOnOff("ON"), "OFF");
    EXPECT_EQ(ToggleOnOff("OFF"), "ON");
    EXPECT_EQ(ToggleOnOff("on"), "ON");
}
