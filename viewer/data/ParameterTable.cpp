/*
 * Builds and repairs the parameter table: Init clears it through Size, fills the flow, velocity
 * and temperature rows from fixed defaults and repairs every row, while Grow only ever enlarges
 * it.
 */
#include "ParameterTable.h"

#include <algorithm>

#include "Formatting.h"

ParameterTable::ParameterTable() {
    Init(kMinimumConstituents);
}

int ParameterTable::Init(int constituentCount) {
    const int n = std::max(constituentCount, kMinimumConstituents);
    // Clearing first means every row starts at 0 .. 0; the resize repair makes rows 1 .. n run 0
    // .. 10 (interval 1, minor 0.5), while rows -1, 0 and n + 1 .. n + 2 stay empty until
    // RepairReset gives the untouched ones 0 .. 1 with interval 0.1.
    Size(n, false);

    struct Default {
        int row;
        const char* caption;
        const char* shortName;
        const char* units;
        int precision;
        float max, min, majInt;
    };
    static constexpr Default defaults[] = {
        {0, "Horizontal Velocity", "HVel", "m/s", 4, 1.0f, -0.5f, 0.1f},
        {1, "Vertical Velocity", "VVel", "m/s", 5, 0.001f, -0.0005f, 0.0001f},
        {2, "Temperature", "Temp", "deg C", 2, 30.0f, 0.0f, 2.0f},
    };
    Row(kFlowRow).Caption = "Flow";
    Row(kFlowRow).ShortName = "Flow";
    for (const Default& d : defaults) {
        ParameterRow& row = Row(d.row);
        row.Caption = d.caption;
        row.ShortName = d.shortName;
        row.Units = d.units;
        row.Precision = d.precision;
        row.Max = d.max;
        row.Min = d.min;
        row.MajInt = d.majInt;
    }
    for (int r = 0; r <= LastRow(); ++r) RepairReset(Row(r));
    return n;
}

void ParameterTable::Size(int n, bool keep) {
    n = std::max(n, 0);
    // Four entries beyond the constituents: the flow row, row 0 and rows n + 1 and n + 2.
    const size_t count = static_cast<size_t>(n) + 4;  // rows -1 .. n + 2
    if (keep) {
        rows_.resize(count);
    } else {
        rows_.assign(count, ParameterRow{});
    }
    n_ = n;
    for (int r = 1; r <= n_; ++r) RepairSized(Row(r));
}

void ParameterTable::Grow(int n) {
    // An equal or smaller count does nothing, so a load never shrinks the table.
    if (n > n_) Size(n, true);
}

std::optional<int> ParameterTable::FindCaption(std::string_view text) const {
    using General_Utilities::TrimBlanks;
    const std::string_view wanted = TrimBlanks(text);
    for (int r = FirstRow(); r <= LastRow(); ++r) {
        if (General_Utilities::EqualsIgnoreCase(TrimBlanks(Row(r).Caption), wanted)) return r;
    }
    return std::nullopt;
}

void ParameterTable::RepairSized(ParameterRow& row) {
    if (row.Max == row.Min) {
        row.Max = row.Min + 10.0f;
        row.MajInt = (row.Max - row.Min) / 10.0f;
        row.MinInt = row.MajInt / 2.0f;
    } else if (row.MajInt == 0.0f) {
        row.MajInt = (row.Max - row.Min) / 10.0f;
        row.MinInt = row.MajInt / 2.0f;
    } else if (row.MinInt == 0.0f) {
        row.MinInt = row.MajInt / 2.0f;
    }
}

void ParameterTable::RepairReset(ParameterRow& row) {
    if (row.Max == row.Min) {
        row.Max = row.Min + 1.0f;
        row.MajInt = 0.1f;
    }
    if (row.MajInt == 0.0f) row.MajInt = 1.0f;
    // Always overwritten, so any earlier minor interval is replaced; temperature's major interval
    // 2 gives 1.
    row.MinInt = row.MajInt / 2.0f;
}
