// The calculation controls form: one column per water body with the switches of the cards
// "CALCULAT" and "DEAD SEA" and the transport scheme and time weighting of "TRANSPOR".
#pragma once

#include "ParamFormEngine.h"

class frmGP_Control : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmGP_Control";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Calculation Controls:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
