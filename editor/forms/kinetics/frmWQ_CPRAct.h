// The print switch form: for every water body, which constituents ("CST PRIN"), epiphyton groups
// ("EPI PRIN") and macrophyte groups ("MAC PRIN") its printed output carries. A switch never set
// shows "OFF", which OK stores.
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CPRAct : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CPRAct";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Constituent output print control:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
