// The gates form: the gate count, and one column per gate with the fields of the cards "GATES",
// "GATE WEIR", "GATE UP", "GATE DOWN" and "GATE GAS".
#pragma once

#include "ParamFormEngine.h"

class frmSS_Gate : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmSS_Gate";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Gates:"; }
    bool HasApply() const override { return true; }
    void Fill(clsControlFile& cf, FormLayout& layout) override;
    // Gates whose upstream segment is outside the grid (0 among them), which the model cannot place (a
    // downstream segment of 0 is no fault: the gate then lets its flow out of the grid).
    std::optional<std::string> AfterStore(clsControlFile& cf) const override;
};
