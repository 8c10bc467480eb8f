// The contour output-control form: per water body the contour and Tecplot switches and the dates
// with their frequencies of the cards "CPL PLOT", "CPL DATE" and "CPL FREQ".
#pragma once

#include "ParamFormEngine.h"

class frmOC_CplPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_CplPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Contour plot:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of an output switched on whose frequency is 0 or less, named as the snapshot form names them.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
