// The profile output-control form: per water body the switch, the dates with their frequencies and
// the segments of the cards "PRF PLOT", "PRF DATE", "PRF FREQ" and "PRF SEG".
#pragma once

#include "ParamFormEngine.h"

class frmOC_PrfPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_PrfPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Profile print:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of an output switched on whose frequency is 0 or less, named as the snapshot form names them.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
