// The hydrodynamic print form: for every hydrodynamic variable and water body the print switch of
// the card "HYD PRIN".
#pragma once

#include "ParamFormEngine.h"

class frmOC_HydPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_HydPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Hydraulic parameter print controls:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
