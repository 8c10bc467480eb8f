// The withdrawals form: the count, and one row per withdrawal with its segment, elevation, top and
// bottom layer and interpolation switch (cards "WD SEG", "WD ELEV", "WD TOP", "WD BOT", "WD INT").
#pragma once

#include "ParamFormEngine.h"

class frmSS_Withdrawl : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_Withdrawl";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Withdrawals:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Withdrawals at no segment of the grid (0, or beyond its last) are named.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
