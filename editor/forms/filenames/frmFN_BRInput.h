// The branch input file-name form: per branch the sixteen inflow, outflow, distributed-inflow,
// precipitation and head-boundary files.
#pragma once

#include "ParamFormEngine.h"

class frmFN_BRInput : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmFN_BRInput";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Input file name - Branch dependent:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
