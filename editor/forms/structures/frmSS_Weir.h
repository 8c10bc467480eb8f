// The spillways form: the spillway count, and one column per spillway with the fields of the cards
// "SPILLWAY", "SPILL UP", "SPILL DOWN" and "SPILL GAS".
#pragma once

#include "ParamFormEngine.h"

class frmSS_Weir : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_Weir";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Spillway/Weirs:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Spillways whose upstream segment is outside the grid (0 among them), which the model cannot place (a
    // downstream segment of 0 lets the flow out of the grid).
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
