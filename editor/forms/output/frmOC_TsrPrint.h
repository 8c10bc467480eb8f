// The time-series output-control form: the model-wide switch, dates with their frequencies, and
// output locations (segment and depth) of the cards "TSR PLOT", "TSR DATE", "TSR FREQ", "TSR SEG"
// and "TSR LAYE".
#pragma once

#include "ParamFormEngine.h"

class frmOC_TsrPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_TsrPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Time series plot:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
