// The ice and heat exchange form: one column per water body with the fields of the cards "ICE COVE"
// and "HEAT EXCH", beside a column of the usual values.
#pragma once

#include "ParamFormEngine.h"

class frmWB_IceCover : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWB_IceCover";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Ice Cover/Heat Exchange Coefficients:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
