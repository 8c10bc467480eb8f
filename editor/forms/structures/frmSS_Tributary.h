// The tributaries form: the count, and one row per tributary with its placement, segment, top and
// bottom elevation and interpolation switch (cards "TRIB PLA", "TRIB SEG", "TRIB TOP", "TRIB BOT",
// "TRIB INT"). Storing the count also sizes the per-tributary file names.
#pragma once

#include "ParamFormEngine.h"

class frmSS_Tributary : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_Tributary";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Tributary:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Tributaries at no segment of the grid (0, or beyond its last) are named.
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
