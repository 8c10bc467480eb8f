// The light extinction form: per water body the fields of the card "EX COEF", and the extinction
// coefficient of every algal, zooplankton and macrophyte group ("ALG EX", "ZOO EX", "MACRO EX").
// A water body without any extinction settings shows the default coefficients, stored by OK.
#pragma once

#include "ParamFormEngine.h"

class frmWQ_ExCoef : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_ExCoef";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Extinction Coefficients:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
