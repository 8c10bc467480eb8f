// The active constituent form: which constituents the model computes ("CST ACTIVE") and, for every
// water body, which epiphyton groups it computes there ("EPIPHYTE"). Nothing is filled in: a switch
// never set shows empty.
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CstActC : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CstActC";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Active constituents computation:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
