// The snapshot output-control form: per water body the switch, the dates with their frequencies
// and the segments of the cards "SNP PRINT", "SNP DATE", "SNP FREQ" and "SNP SEG".
#pragma once

#include "ParamFormEngine.h"

class frmOC_SNPPrint : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmOC_SNPPrint";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Snap shots:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Dates of the output switched on whose frequency is 0, such as those a larger count adds.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
