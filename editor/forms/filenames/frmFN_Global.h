// The global file-name form: the model-wide restart, withdrawal, gate-flow, wind-sheltering and
// shading input files.
#pragma once

#include "ParamFormEngine.h"

class frmFN_Global : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmFN_Global";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "File name:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
