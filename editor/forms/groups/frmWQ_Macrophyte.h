// The macrophyte rates form: the number of macrophyte groups and, per group, the rates, sediment
// uptake, distribution, drag, temperature curve, stoichiometry and oxygen equivalents (cards
// "MAC RATE", "MAC SED", "MAC DIST", "MAC DRAG", "MAC TEMP", "MAC STOICH", "STOICH 5").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Macrophyte : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Macrophyte";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Macrophyte Constants:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
