// The withdrawal output form without dates: a switch, one frequency and the segments, which the
// document keeps but no card carries. No leaf of the section tree opens it.
#pragma once

#include "ParamFormEngine.h"

class frmOC_WdoPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_WdoPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Withdrawal output:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
