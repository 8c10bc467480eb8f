// The flux form: per flux and water body the switch of the card "CST FLUX".
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CstFlxC : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CstFlxC";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Constituent fluxes computation:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
