// The zooplankton rates form: the number of zooplankton groups and, per group, the rates,
// temperature curve, stoichiometry and oxygen equivalent, with the group's preference for each algal
// group and for each zooplankton group, itself included (cards "ZOOP RATE", "ZOOP TEMP",
// "ZOOP STOI", "STOICH 4", "ZOOP ALGP", "ZOOP ZOOP").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Zooplankton : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Zooplankton";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Zooplankton Constants:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
