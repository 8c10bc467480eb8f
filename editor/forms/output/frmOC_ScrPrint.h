// The screen output-control form: per water body the switch and the dates with their frequencies of
// the cards "SCR PRINT", "SCR DATE" and "SCR FREQ".
#pragma once

#include "ParamFormEngine.h"

class frmOC_ScrPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_ScrPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Screen Print:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of an output switched on whose frequency is 0 or less, named as the snapshot form names them.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
