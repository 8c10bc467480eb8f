// The branch structures form: a band of six columns per branch with its structure count and
// dynamic-elevation switch ("N STRUC") above one row per structure (cards "STR INT" to "STR WIDT").
// OK also sets the global structure count to the sum of the branches' counts.
#pragma once

#include "ParamFormEngine.h"

class frmBR_Structure : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmBR_Structure";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Structures:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
