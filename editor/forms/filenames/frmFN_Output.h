// The output file-name form: per water body the names of the snapshot, profile, linkage, contour,
// spreadsheet and flux files, and the model's time-series and water-surface files.
#pragma once

#include "ParamFormEngine.h"

class frmFN_Output : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmFN_Output";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Output file name:"; }
    // Enter ends an edit here rather than pressing OK.
    bool OkIsDefault() const override { return false; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
};
