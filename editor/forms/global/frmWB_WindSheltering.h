// The wind sheltering form: per water body a pair of columns with its number of dates and, for each
// date, the date and the sheltering coefficient. The values live in the document only: the control
// file carries no card for them, and no leaf of the tree opens this form.
#pragma once

#include "ParamFormEngine.h"

class frmWB_WindSheltering : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWB_WindSheltering";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Wind Sheltering:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
