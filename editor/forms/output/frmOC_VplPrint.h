// The linkage output-control form: the switch and the dates with their frequencies of the linkage
// output that the viewer reads (cards "VPL PLOT", "VPL DATE", "VPL FREQ"), one setting for the whole
// model kept in water body 1 and shown under "ALL". OK gives every other water body an empty switch
// (written "OFF") and no dates; Apply leaves them alone.
#pragma once

#include "ParamFormEngine.h"

class frmOC_VplPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_VplPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "ZE_Vuzo Linkage:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of the output switched on whose frequency is 0, such as those a larger count adds.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
