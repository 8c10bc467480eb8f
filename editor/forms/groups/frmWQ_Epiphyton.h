// The epiphyton (periphyton) rates form: the number of epiphyton groups and, per group, the rates,
// half-saturations, temperature curve, stoichiometry and oxygen equivalents (cards "EPI RATE",
// "EPI HALF", "EPI TEMP", "EPI STOI", "STOICH 3").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Epiphyton : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Epiphyton";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Epiphyton/Periphyton Rate and Constants:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
