// The water-body input file-name form: per water body the bathymetry, meteorological and initial
// profile files. The names of the card "EXT FILE" are on no form.
#pragma once

#include "ParamFormEngine.h"

class frmFN_JRInput : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmFN_JRInput";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Input file name - Waterbody dependent:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
