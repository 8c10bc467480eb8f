// The derived-constituent form: per derived constituent and water body the switch of the card
// "CST DERI".
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CstDerC : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CstDerC";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Derived constituents computation:"; }
    // A key typed on a switch opens its edit box; Backspace is not passed on.
    bool GridKeyDeliversBackspace() const override { return false; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
