// The title card form: the ten title lines of water body 1, one free-text cell each.
#pragma once

#include "ParamFormEngine.h"

class frmGP_Title : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmGP_Title";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Title Lines:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
