// The branch geometry form: one column per branch with the fields of the card "BRANCH G". The
// boundary conditions show the sign the branch recorded for them, as the card writer writes them.
#pragma once

#include "ParamFormEngine.h"

class frmBR_Geometry : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmBR_Geometry";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Branch geometry:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
