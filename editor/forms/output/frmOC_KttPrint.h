// The withdrawal output-control form: the model-wide switch, dates with their frequencies and
// segments of the cards "WITH OUT", "WITH DAT", "WITH FRE" and "WITH SEG".
#pragma once

#include "ParamFormEngine.h"

class frmOC_KttPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_KttPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Surface layer info:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
