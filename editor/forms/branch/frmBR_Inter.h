// The branch interpolation form: one row per branch with its inflow and head boundary interpolation
// switches (QINIC and HDIC of the card "INTERPOL").
#pragma once

#include "ParamFormEngine.h"

class frmBR_Inter : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmBR_Inter";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Interpolation of Inflows and Head Boundary Conditions"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
