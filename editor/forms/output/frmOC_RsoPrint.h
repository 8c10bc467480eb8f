// The restart control form: the switches for writing and reading restart files and the restart
// output dates with their frequencies of the cards "RESTART", "RSO DATE" and "RSO FREQ".
#pragma once

#include "ParamFormEngine.h"

class frmOC_RsoPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_RsoPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Restart:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
