// The water-body location and initial conditions form: one column per water body with the fields of
// the cards "LOCATION" and "INIT CND".
#pragma once

#include "ParamFormEngine.h"

class frmWB_Location_IC : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWB_Location_IC";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Waterbody location and initial conditions:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
