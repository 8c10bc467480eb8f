// The title card form: the ten title lines of water body 1, one free-text cell each.
#pragma once

#include "ParamFormEngine.h"

class frmGP_Title : public ParamFormDescription {
  public:
    std::string Kind() const override { return "frmGP_Title"; }
    std::string Heading() const override { return "Title Lines:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
