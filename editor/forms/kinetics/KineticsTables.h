// What the constituent and water-body kinetics forms share: the check of the counts that size the
// constituent switch tables and the fields of the tables they edit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormShapes.h"

namespace KineticsTables {

// What keeps a switch form from opening on these counts: more constituents than the tables hold,
// no branch, or no water body; the message names the count. Nothing when the counts fit.
std::optional<std::string> CountProblem(int32_t ncp, int32_t nbr, int32_t nwb);
// Throws the problem of the document's counts, so that the form says it and does not open.
void RequireConstituentTables(clsControlFile& cf);

// A field of a kinetic-coefficient card of water body `item`.
FormField WaterBodyField(std::string_view card, std::string_view name);

// A section heading: a label alone.
FormRow Heading(std::string label);
// A row of a water body's field of a kinetic-coefficient card.
FormRow WaterBodyRow(std::string label, std::string keyword, std::string_view card, std::string_view field,
                     int32_t edit = 0);
// An ON/OFF cell of a switch table of the global parameters, at place {row item, column item}.
using GetSwitch = const std::string& (clsGlobalParam::*)(int32_t, int32_t) const;
using SetSwitch = void (clsGlobalParam::*)(int32_t, int32_t, std::string);
FormRow SwitchCell(std::string field, GetSwitch get, SetSwitch set);

// The switches of the groups of one kind over the water bodies, one row per group from firstRow on,
// labelled "Epiphyton #1 g/m2" and so on, under no header; the water bodies' columns 1300 twips.
Matrix GroupSwitches(std::function<int32_t(clsControlFile&)> groups, std::string label, std::string unit,
                     int firstRow, FormRow cell);

// Column 0 500 twips, the names 3000, and each column of switches `valueTwips` and centred.
ColumnRule SwitchColumns(int valueTwips);

}  // namespace KineticsTables
