// The descriptions of the ten per-branch cards, shared by the branch's line routines and the
// collection's card routines.
#pragma once

#include "CardDescriptions.h"
#include "clsBranch.h"

namespace BranchCards {

const RowCard<clsBranch>& Geometry();       // "BRANCH G"
const RowCard<clsBranch>& Interpolation();  // "INTERPOL"
const RowCard<clsBranch>& Structures();     // "N STRUC"
const RowCard<clsBranch>& Tributary();      // "DST TRIB"

extern const ListCard kSTRIC;  // "STR INT"
extern const ListCard kESTRT;  // "STR TOP"
extern const ListCard kESTRB;  // "STR BOT"
extern const ListCard kSINKC;  // "STR SINK"
extern const ListCard kESTR;   // "STR ELEV"
extern const ListCard kWSTR;   // "STR WIDT"

}  // namespace BranchCards
