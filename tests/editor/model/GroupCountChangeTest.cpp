// A change of the group counts of the constituent list: every per-constituent setting moves with its
// constituent, added groups start "OFF" with 0, and a refused change leaves everything as it was.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "clsControlFile.h"

namespace {

using Groups = clsGlobalParam::ConstituentGroups;

// With two water bodies, three branches and two tributaries, each table has several columns, so a
// setting moved into the wrong column would show.
constexpr int32_t kWaterBodies = 2, kBranches = 3, kTributaries = 2;

// Every setting of constituent i tells its i: switches "C7", "P7.2", ..., concentrations 7 + w/8.
struct Marked {
    // The document owns the global parameters and gp refers into it, so the dirty flag checked
    // later is the document's own.
    clsControlFile cf;
    clsGlobalParam& gp = cf.GlobalParam;

    // All group counts are zeroed before the change to g, so ChangeConstituentGroups builds the
    // list itself. Then every setting of constituent i is marked with i and its column.
    // Concentrations are i + w/8, which is exact in binary, so a moved value matches its expected
    // string.
    explicit Marked(Groups g) {
        gp.setNWB(kWaterBodies);
        gp.setNBR(kBranches);
        gp.setNTR(kTributaries);
        gp.setNGC(0);
        gp.setNSS(0);
        gp.setNBOD(0);
        gp.setNAL(0);
        gp.setnzoo(0);
        gp.ChangeConstituentGroups(g);
        for (int32_t i = 1, n = gp.NCP(); i <= n; ++i) {
            const std::string s = std::to_string(i);
            gp.setCAC(i, "C" + s);
            for (int32_t w = 1; w <= kWaterBodies; ++w) {
                gp.setCPRC(i, w, "P" + s + "." + std::to_string(w));
                gp.setC2I(i, w, static_cast<float>(i) + static_cast<float>(w) / 8.0f);
            }
            for (int32_t b = 1; b <= kBranches; ++b) {
                const std::string sb = s + "." + std::to_string(b);
                gp.setCINAC(i, b, "I" + sb);
                gp.setCDTAC(i, b, "D" + sb);
                gp.setCPRAC(i, b, "R" + sb);
            }
            for (int32_t t = 1; t <= kTributaries; ++t) gp.setCTRAC(i, t, "T" + s + "." + std::to_string(t));
        }
    }

    // The settings of index t, as the marks of the constituent they belong to ("-" for "OFF" and 0).
    std::vector<std::string> At(int32_t t) {
        // Collects the settings of index t in a fixed order: the switch, each water body's print
        // switch and concentration, each branch's three switches, each tributary's switch.
        // Expected uses the same order.
        std::vector<std::string> out{gp.CAC(t)};
        for (int32_t w = 1; w <= kWaterBodies; ++w) {
            out.push_back(gp.CPRC(t, w));
            out.push_back(std::to_string(gp.C2I(t, w)));
        }
        for (int32_t b = 1; b <= kBranches; ++b) {
            out.push_back(gp.CINAC(t, b));
            out.push_back(gp.CDTAC(t, b));
            out.push_back(gp.CPRAC(t, b));
        }
        for (int32_t tr = 1; tr <= kTributaries; ++tr) out.push_back(gp.CTRAC(t, tr));
        return out;
    }
    std::vector<std::vector<std::string>> All() {
        // A snapshot of every index, used to compare before and after a refused change.
        std::vector<std::vector<std::string>> all;
        for (int32_t t = 1, n = gp.NCP(); t <= n; ++t) all.push_back(At(t));
        return all;
    }
};

// What index t holds after the change when it takes the settings of old index o (0: an added group).
std::vector<std::string> Expected(int32_t o) {
    // An added group: every switch is OFF and every concentration 0, formatted the way At formats
    // them.
    if (o == 0) {
        std::vector<std::string> out{"OFF"};
        for (int32_t w = 1; w <= kWaterBodies; ++w) out.insert(out.end(), {"OFF", std::to_string(0.0f)});
        for (int32_t b = 1; b <= kBranches; ++b) out.insert(out.end(), {"OFF", "OFF", "OFF"});
        for (int32_t t = 1; t <= kTributaries; ++t) out.push_back("OFF");
        return out;
    }
    const std::string s = std::to_string(o);
    std::vector<std::string> out{"C" + s};
    for (int32_t w = 1; w <= kWaterBodies; ++w) {
        out.push_back("P" + s + "." + std::to_string(w));
        out.push_back(std::to_string(static_cast<float>(o) + static_cast<float>(w) / 8.0f));
    }
    for (int32_t b = 1; b <= kBranches; ++b) {
        const std::string sb = s + "." + std::to_string(b);
        out.insert(out.end(), {"I" + sb, "D" + sb, "R" + sb});
    }
    for (int32_t t = 1; t <= kTributaries; ++t) out.push_back("T" + s + "." + std::to_string(t));
    return out;
}

// The old index of every new index, from runs: {a, b} old a to b, {0, n} n added groups.
std::vector<int32_t> Runs(std::initializer_list<std::pair<int32_t, int32_t>> runs) {
    // For example, Runs({{1, 2}, {0, 1}, {3, 3}}) gives {1, 2, 0, 3}: new indices 1 and 2 keep old
    // 1 and 2, index 3 is added, and index 4 holds old 3.
    std::vector<int32_t> out;
    for (const auto& [a, b] : runs) {
        if (a == 0)
            out.insert(out.end(), static_cast<size_t>(b), 0);
        else
            for (int32_t o = a; o <= b; ++o) out.push_back(o);
    }
    return out;
}

}  // namespace

// The list of the first examples (NCP 30): 1 TDS, 2 generic 1, 3 suspended solids 1, 4 to 13 the
// nutrients and organic matter, 14 CBOD 1, 15 CBODP 1, 16 CBODN 1, 17 and 18 algae 1 and 2, 19 to 21
// oxygen, carbon, alkalinity, 22 zooplankton 1, 23 to 30 the organic fractions. The last three start
// from generic 1, suspended solids 1 and 2.
TEST(GroupCountChange, EveryConstituentKeepsItsSettingsAndAddedGroupsStartOff) {
    struct Case {
        const char* name;
        Groups from, to;
        std::vector<int32_t> source;
    };
    // Both mixes hold 30 constituents: 22 + 1 + 1 + 3 + 2 + 1 for the first, 22 + 1 + 2 + 3 + 1 +
    // 1 for the second. An added group follows its group's last member; a removed one is taken
    // from the group's end.
    const Groups first{.ngc = 1, .nss = 1, .nbod = 1, .nal = 2, .nzoo = 1};
    const Groups second{.ngc = 1, .nss = 2, .nbod = 1, .nal = 1, .nzoo = 1};
    auto with = [](Groups g, auto change) {
        change(g);
        return g;
    };
    // In CBOD 1 to 2, each of the three CBOD blocks gains a member, after old 14, 15 and 16. The
    // last case drops old 2, 18 and 22 and adds one solids entry and three CBOD entries: 30 - 3 +
    // 4 = 31.
    const Case cases[] = {
        {"algae 2 to 3", first, with(first, [](Groups& g) { g.nal = 3; }), Runs({{1, 18}, {0, 1}, {19, 30}})},
        {"algae 2 to 0", first, with(first, [](Groups& g) { g.nal = 0; }), Runs({{1, 16}, {19, 30}})},
        {"CBOD 1 to 2", first, with(first, [](Groups& g) { g.nbod = 2; }),
         Runs({{1, 14}, {0, 1}, {15, 15}, {0, 1}, {16, 16}, {0, 1}, {17, 30}})},
        {"CBOD 1 to 0", first, with(first, [](Groups& g) { g.nbod = 0; }), Runs({{1, 13}, {17, 30}})},
        {"zooplankton 1 to 3", first, with(first, [](Groups& g) { g.nzoo = 3; }),
         Runs({{1, 22}, {0, 2}, {23, 30}})},
        {"generic 0 to 2", with(first, [](Groups& g) { g.ngc = 0; }),
         with(first, [](Groups& g) { g.ngc = 2; }), Runs({{1, 1}, {0, 2}, {2, 29}})},
        {"unchanged", first, first, Runs({{1, 30}})},
        {"suspended solids 2 to 1", second, with(second, [](Groups& g) { g.nss = 1; }),
         Runs({{1, 3}, {5, 30}})},
        {"generic 1 to 2 with suspended solids 2 to 1", second,
         with(second, [](Groups& g) { g.ngc = 2, g.nss = 1; }), Runs({{1, 2}, {0, 1}, {3, 3}, {5, 30}})},
        {"generic 1 to 0 with suspended solids 2 to 3", second,
         with(second, [](Groups& g) { g.ngc = 0, g.nss = 3; }), Runs({{1, 1}, {3, 4}, {0, 1}, {5, 30}})},
        {"generic 1 to 3 with suspended solids 2 to 0", second,
         with(second, [](Groups& g) { g.ngc = 3, g.nss = 0; }), Runs({{1, 2}, {0, 2}, {5, 30}})},
        {"every kind at once", first, Groups{0, 2, 2, 1, 0},
         Runs({{1, 1},
               {3, 3},
               {0, 1},
               {4, 14},
               {0, 1},
               {15, 15},
               {0, 1},
               {16, 16},
               {0, 1},
               {17, 17},
               {19, 21},
               {23, 30}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marked m(c.from);
        // The flag is cleared first, so a change that set it would be caught at the end.
        m.cf.setbDirty(false);
        m.gp.ChangeConstituentGroups(c.to);
        EXPECT_EQ(m.gp.ConstituentGroupCounts(), c.to);
        const int32_t n = m.gp.NCP();
        // Asserted rather than expected, so the loop below never reads past the source list.
        ASSERT_EQ(n, static_cast<int32_t>(c.source.size()));
        for (int32_t t = 1; t <= n; ++t)
            EXPECT_EQ(m.At(t), Expected(c.source[static_cast<size_t>(t - 1)])) << "index " << t;
        EXPECT_FALSE(m.cf.bDirty()) << "the document's flag is the caller's";
    }
}

TEST(GroupCountChange, NamesFollowTheNewCounts) {
    Marked m({.ngc = 1, .nss = 1, .nbod = 1, .nal = 2, .nzoo = 1});
    // A third alga shifts oxygen from 19 to 20, and both its name and its marked settings arrive
    // there.
    const std::string oxygen = m.gp.CName(19);
    m.gp.ChangeConstituentGroups({.ngc = 1, .nss = 1, .nbod = 1, .nal = 3, .nzoo = 1});
    EXPECT_EQ(m.gp.CName(20), oxygen);
    EXPECT_EQ(m.gp.CAC(20), "C19");
}

TEST(GroupCountChange, FractionalConcentrationsMoveBitForBit) {
    // With one alga the list has 23 entries and the DOM-N fractions sit at 20 and 21. Adding two
    // generic, one suspended-solids and three CBOD entries moves them by six, to 26 and 27.
    Marked m({.ngc = 0, .nss = 0, .nbod = 0, .nal = 1, .nzoo = 0});
    // These values are not built from eighths, and 0.1 is not exact in binary. Exact equality
    // below means the move must carry the stored bits unchanged.
    const float values[] = {0.125f, 1.5e-3f, 0.1f};
    m.gp.setC2I(20, 1, values[0]);  // labile DOM-N
    m.gp.setC2I(20, 2, values[1]);
    m.gp.setC2I(21, 1, values[2]);  // refractory DOM-N
    m.gp.ChangeConstituentGroups({.ngc = 2, .nss = 1, .nbod = 1, .nal = 1, .nzoo = 0});
    EXPECT_EQ(m.gp.C2I(26, 1), values[0]);
    EXPECT_EQ(m.gp.C2I(26, 2), values[1]);
    EXPECT_EQ(m.gp.C2I(27, 1), values[2]);
}

TEST(GroupCountChange, ARefusedChangeLeavesTheDocumentAsItWas) {
    struct Case {
        Groups to;
        const char* says;
    };
    // Range errors name the count and the value given. The total is computed as 22 + 40 + 40 + 3 +
    // 2 + 1 = 108 and 22 + 10 + 10 + 60 + 2 + 10 = 114.
    const Case cases[] = {
        {{1, 1, 1, 41, 1}, "NAL must be from 0 to 40 (41 was given)"},
        {{-1, 1, 1, 2, 1}, "NGC must be from 0 to 40 (-1 was given)"},
        {{40, 40, 1, 2, 1}, "would make 108 constituents, more than the 100"},
        {{10, 10, 20, 2, 10}, "would make 114 constituents"},
    };
    const Groups from{.ngc = 1, .nss = 1, .nbod = 1, .nal = 2, .nzoo = 1};
    for (const Case& c : cases) {
        Marked m(from);
        // Every setting of a freshly marked document is recorded before the attempt.
        const auto before = m.All();
        try {
            m.gp.ChangeConstituentGroups(c.to);
            ADD_FAILURE() << c.says << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // On refusal, neither the counts nor any setting of any index may change.
        EXPECT_EQ(m.gp.ConstituentGroupCounts(), from);
        EXPECT_EQ(m.All(), before);
    }
    // A list of exactly 100 constituents is taken.
    Marked m(from);
    // 22 + 40 + 36 + 0 + 2 + 0 = 100 reaches the cap exactly and is accepted.
    EXPECT_NO_THROW(m.gp.ChangeConstituentGroups({40, 36, 0, 2, 0}));
    EXPECT_EQ(m.gp.NCP(), 100);
}
