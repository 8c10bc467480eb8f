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
    // Pipes whose upstream segment is outside the grid (0 among them), which the model cannot place (a
    // downstream segment of 0 lets the flow out of the grid).
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
