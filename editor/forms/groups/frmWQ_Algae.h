// The algal rates form: the number of algal groups and, per group, the rates, temperature curve,
// stoichiometry and oxygen equivalents (cards "ALGAL RATE", "ALGAL TEMP", "ALG STOI", "STOICH 2").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Algae : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Algae";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Algal Rate and Constants:"; }
    bool HasApply() const override { return true; }
    // A Backspace on the grid only opens the edit box here.
    bool GridKeyDeliversBackspace() const override { return false; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
