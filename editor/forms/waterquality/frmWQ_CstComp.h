// The constituent computation form: the computation and limiting-concentration switches and the
// kinetics update frequency of the card "CST COMP".
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CstComp : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CstComp";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Constituent computations:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
