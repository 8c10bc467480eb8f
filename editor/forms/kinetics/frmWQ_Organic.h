// The organic matter form: per water body the decay rates of dissolved and particulate organic
// matter, the settling of particulate matter, the stoichiometric fractions and the temperature rate
// multipliers of organic-matter decay (cards "DOM", "POM", "OM STOIC", "OM RATE").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Organic : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Organic";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Organic rate and constants:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
