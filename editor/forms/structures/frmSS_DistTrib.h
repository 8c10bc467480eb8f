// The distributed tributaries form: one row per branch with its distributed-tributary switch ("DST
// TRIB") and that tributary's interpolation switch (DTRIC of "INTERPOL").
#pragma once

#include "ParamFormEngine.h"

class frmSS_DistTrib : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_DistTrib";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Distributed tributary:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
