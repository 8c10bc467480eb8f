// The hydraulic coefficients form: one column per water body with the fields of the cards "HYD COEF"
// and "EDDY VISC", beside a column of the usual values.
#pragma once

#include "ParamFormEngine.h"

class frmWB_HydCoef : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWB_HydCoef";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Hydraulic Coefficients:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
