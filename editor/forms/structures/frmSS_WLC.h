// The pumps form: the pump count, and one column per pump with the fields of the cards "PUMPS 1"
// and "PUMPS 2".
#pragma once

#include "ParamFormEngine.h"

class frmSS_WLC : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_WLC";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Pumps (Water level controls):"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Pumps whose upstream segment is outside the grid (0 among them), which the model cannot place (a
    // downstream segment of 0 lets the flow out of the grid).
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
