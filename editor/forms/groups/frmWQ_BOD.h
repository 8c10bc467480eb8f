// The CBOD rates form: the number of CBOD groups and, per group, the decay rate, temperature
// coefficient, BOD5 ratio, settling rate and stoichiometry (cards "CBOD", "CBOD STOIC").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_BOD : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_BOD";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "BOD rate constants:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
