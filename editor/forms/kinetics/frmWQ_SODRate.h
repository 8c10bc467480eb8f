// The sediment and SOD rates form: per water body the first-order sediment compartment (its switches,
// initial concentration, settling, decay, burial and the fractions to sediment oxygen demand and to
// sediment) and the temperature rate multipliers of sediment decay (cards "SEDIMENT", "SOD RATE").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_SODRate : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_SODRate";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "SOD rate and constant:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
