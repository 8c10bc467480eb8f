// The initial concentration form: per water body the initial concentration of every constituent
// (card "CST ICON"), epiphyton group ("EPI INIT") and macrophyte group ("MAC INI").
#pragma once

#include "ParamFormEngine.h"

class frmWQ_CstICon : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmWQ_CstICon";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Constituent initial concentrations:"; }
    // A key typed on a value opens its edit box; Backspace is not passed on.
    bool GridKeyDeliversBackspace() const override { return false; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
