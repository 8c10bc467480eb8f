// The rows of the file-name forms: one name of the document's clsFileNames each.
//
// A cell shows the name the document holds or, where it holds none, the default name that the card
// writer would write; that default reaches the document only when the form stores (OK). Names are
// trimmed of their blanks as they are stored, since the card reader trims them, and a name longer
// than the 72 columns of its card line is refused, since the reader would cut it.
#pragma once

#include <string>

#include "FormShapes.h"

namespace FileNameRows {

inline constexpr int32_t kCardColumns = 72;

// The name of card `c` at item `at.item` (any item for a model-wide card), labelled `label`.
FormRow Name(std::string label, clsFileNames::Card c);

// How many items of a kind the form shows: the document's count, within the names it keeps.
int32_t WaterBodies(clsControlFile& cf);
int32_t Branches(clsControlFile& cf);
int32_t Tributaries(clsControlFile& cf);

// Column 0 `labelTwips` wide and the name columns 1 to n 2000; no column is centred.
ColumnRule Columns(int labelTwips);

// One column of names per item (water body, branch, tributary) under the header row 0, an empty
// read-only row below the last name.
ItemColumns PerItem(std::function<int32_t(clsControlFile&)> items, std::string header, std::string itemName,
                    std::vector<FormRow> rows);

}  // namespace FileNameRows
