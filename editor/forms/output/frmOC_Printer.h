// The printer control form: the printer control text, which the document keeps but no card carries.
// No leaf of the section tree opens it.
#pragma once

#include "ParamFormEngine.h"

class frmOC_Printer : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_Printer";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Printer:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
