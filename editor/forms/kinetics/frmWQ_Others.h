// The iron, stoichiometry, reaeration and oxygen-limit form: the model-wide oxygen limit ("O2 LIMIT")
// in the first row, then per water body the iron release and settling, the sediment release of carbon
// dioxide, the oxygen equivalents of ammonium and organic-matter decay and the reaeration settings.
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Others : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Others";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Other rates and constants:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
