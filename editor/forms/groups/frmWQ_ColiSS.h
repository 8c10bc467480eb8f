// The generic constituent and suspended solids form: the numbers of generic constituents and of
// suspended-solids groups, each with its coefficients, in two blocks one below the other that share
// the group columns (cards "GENERIC", "S SOLIDS").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_ColiSS : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_ColiSS";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Generic Arbitrary Constituents and Suspended Solids:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
