/*
 * Checks ParameterTable's default rows, its resizing and its caption lookup through the public
 * interface. Init and Size set the constituent count, and the rows run from -1, the Flow row, up
 * to the count plus two. The two rows past the count get a smaller default range than the
 * constituent rows. RepairSized and RepairReset run on bare rows, so the two rules that fill an
 * empty range or a zero interval can be compared case by case.
 */
#include "ParameterTable.h"

#include <gtest/gtest.h>

namespace {

// The field order max, min, major, minor matches the brace lists in the cases below and
// ParameterRow's range fields, so a swapped pair in a table would compare the wrong field.
struct Range {
    float max, min, majInt, minInt;
};

void ExpectRange(const ParameterRow& row, Range want, const std::string& what) {
    EXPECT_FLOAT_EQ(row.Max, want.max) << what;
    EXPECT_FLOAT_EQ(row.Min, want.min) << what;
    EXPECT_FLOAT_EQ(row.MajInt, want.majInt) << what;
    EXPECT_FLOAT_EQ(row.MinInt, want.minInt) << what;
}

TEST(ParameterTable, InitWritesTheDefaults) {
    ParameterTable table;
    EXPECT_EQ(table.Init(5), 29);  // the count is raised to 29
    EXPECT_EQ(table.ConstituentCapacity(), 29);
    // The last row is the count plus two: 29 gives row 31, and 40 gives row 42 further down.
    EXPECT_EQ(table.FirstRow(), -1);
    EXPECT_EQ(table.LastRow(), 31);
    EXPECT_EQ(table.Row(-1).Caption, "Flow");
    EXPECT_EQ(table.Row(-1).ShortName, "Flow");
    struct Named {
        int row;
        const char *caption, *shortName, *units;
        int precision;
        Range range;
    };
    const Named named[] = {{0, "Horizontal Velocity", "HVel", "m/s", 4, {1, -0.5f, 0.1f, 0.05f}},
                           {1, "Vertical Velocity", "VVel", "m/s", 5, {0.001f, -0.0005f, 0.0001f, 0.00005f}},
                           {2, "Temperature", "Temp", "deg C", 2, {30, 0, 2, 1}}};
    for (const Named& n : named) {
        const ParameterRow& row = table.Row(n.row);
        EXPECT_EQ(row.Caption, n.caption);
        EXPECT_EQ(row.ShortName, n.shortName);
        EXPECT_EQ(row.Units, n.units);
        EXPECT_EQ(row.Precision, n.precision);
        ExpectRange(row, n.range, n.caption);
    }
    for (int r = 3; r <= 29; ++r) {
        EXPECT_TRUE(table.Row(r).Caption.empty());
        ExpectRange(table.Row(r), {10, 0, 1, 0.5f}, "row " + std::to_string(r));
    }
    // The two rows past the count get range 1..0 with intervals 0.1 and 0.05, not the constituent
    // default of 10..0 with 1 and 0.5.
    for (int r : {30, 31}) ExpectRange(table.Row(r), {1, 0, 0.1f, 0.05f}, "row " + std::to_string(r));

    // A count above 29 is kept as given, and the default rows follow it.
    EXPECT_EQ(table.Init(40), 40);
    EXPECT_EQ(table.LastRow(), 42);
    ExpectRange(table.Row(40), {10, 0, 1, 0.5f}, "row 40 of 40");
    ExpectRange(table.Row(42), {1, 0, 0.1f, 0.05f}, "row 42 of 40");
}

TEST(ParameterTable, SizeKeepsValuesAndRepairsTheNewRows) {
    ParameterTable table;
    table.Row(3).Caption = "Tracer";
    table.Row(5) = ParameterRow{"Nitrate", "NO3", "mg/l", 3, 8, 2, 0.5f, 0.3f};
    // Size with true keeps rows already set, and old row 30 keeps its former small default rather
    // than becoming a constituent row.
    table.Size(35, true);
    EXPECT_EQ(table.LastRow(), 37);
    EXPECT_EQ(table.Row(3).Caption, "Tracer");
    ExpectRange(table.Row(5), {8, 2, 0.5f, 0.3f}, "kept");
    ExpectRange(table.Row(30), {1, 0, 0.1f, 0.05f}, "old row 30");
    for (int r = 32; r <= 35; ++r)
        ExpectRange(table.Row(r), {10, 0, 1, 0.5f}, "new row " + std::to_string(r));
    // After Size the two rows past the new count stay all zero, unlike after Init.
    for (int r : {36, 37}) ExpectRange(table.Row(r), {0, 0, 0, 0}, "row " + std::to_string(r) + " past n");

    table.Grow(30);  // never shrinks
    EXPECT_EQ(table.ConstituentCapacity(), 35);
    // Size with false keeps no values: shrinking to 29 clears the caption set on row 3.
    table.Size(29, false);
    EXPECT_EQ(table.LastRow(), 31);
    EXPECT_TRUE(table.Row(3).Caption.empty());
}

// The two repair rules differ on purpose: a resize keeps what it can, a reset gives small defaults.
TEST(ParameterTable, RepairRules) {
    struct Case {
        const char* name;
        Range before, sized, reset;
    };
    // Traced: for 50..0 with no major interval, the resize takes a tenth of the range (5) and half
    // of that (2.5), while the reset takes 1 and 0.5. For the empty range 5..5, the resize raises
    // max by 10 and the reset raises it by 1. A missing minor interval becomes half the major in
    // both rules, but only the reset replaces an existing minor of 0.3.
    const Case cases[] = {
        {"empty range", {5, 5, 0, 0}, {15, 5, 1, 0.5f}, {6, 5, 0.1f, 0.05f}},
        {"no major interval", {50, 0, 0, 0}, {50, 0, 5, 2.5f}, {50, 0, 1, 0.5f}},
        {"no minor interval", {50, 0, 10, 0}, {50, 0, 10, 5}, {50, 0, 10, 5}},
        {"an own minor interval", {50, 0, 1, 0.3f}, {50, 0, 1, 0.3f}, {50, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        ParameterRow sized{"", "", "", 0, c.before.max, c.before.min, c.before.majInt, c.before.minInt};
        ParameterRow reset = sized;
        ParameterTable::RepairSized(sized);
        ParameterTable::RepairReset(reset);
        ExpectRange(sized, c.sized, std::string(c.name) + " after a resize");
        ExpectRange(reset, c.reset, std::string(c.name) + " after a reset");
    }
}

TEST(ParameterTable, FindCaptionIgnoresCaseAndBlanks) {
    ParameterTable table;
    table.Row(4).Caption = "Dissolved oxygen";
    // The lookup trims surrounding blanks, ignores letter case and returns the row index.
    EXPECT_EQ(table.FindCaption("  dissolved OXYGEN "), 4);
    EXPECT_EQ(table.FindCaption("flow"), -1);
    // Captions written by the defaults are searched as well.
    EXPECT_EQ(table.FindCaption("Temperature"), 2);
    EXPECT_FALSE(table.FindCaption("Chlorophyll"));
}

}  // namespace
