// The internal weirs form: the count, and one row per internal weir with its segment and its top
// and bottom layer (cards "WEIR SEG", "WEIR TOP", "WEIR BOT").
#pragma once

#include "ParamFormEngine.h"

class frmSS_IWeir : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_IWeir";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Internal Weir:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
