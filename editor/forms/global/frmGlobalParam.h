// The dimensions form: the numbers of water bodies, branches, layers, segments, output dates and
// processors (cards "GRID" and "MISCELL") and six model-wide switches. OK sizes the document's water
// bodies, branches and file-name lists to the new counts.
#pragma once

#include "ParamFormEngine.h"

class frmGlobalParam : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmGlobalParam";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Global Parameters"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
