// The pipes form: the pipe count, and one column per pipe with the fields of the cards "PIPES",
// "PIPE UP" and "PIPE DOWN".
#pragma once

#include "ParamFormEngine.h"

class frmSS_Pipe : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_Pipe";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Pipes:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
