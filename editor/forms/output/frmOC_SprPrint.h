// The spreadsheet output-control form: per water body the switch, the dates with their frequencies
// and the segments of the cards "SPR PLOT", "SPR DATE", "SPR FREQ" and "SPR SEG".
#pragma once

#include "ParamFormEngine.h"

class frmOC_SprPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_SprPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Spreadsheet plot:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of an output switched on whose frequency is 0 or less, named as the snapshot form names them.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
