// The nutrient form: per water body the phosphorus, ammonium, nitrate and silica rates and
// constants of the cards "PHOSPHOR" to "SILICA".
#pragma once

#include "ParamFormEngine.h"

class frmWQ_Nutrient : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_Nutrient";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Nutrient rate and constants:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
