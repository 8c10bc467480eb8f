// The zero-order sediment oxygen demand form: one row per segment of the model with its demand
// (card "S DEMAND").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_SOD : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_SOD";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "SOD:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
