// The tributary input file-name form: per tributary the inflow, temperature and constituent files.
#pragma once

#include "ParamFormEngine.h"

class frmFN_TRInput : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmFN_TRInput";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Input file name - Tributary dependent:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
