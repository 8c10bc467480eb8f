// The four inflow switch forms: for every constituent, whether it is active in the inflow files of
// each branch (branch inflow, distributed tributary, precipitation) or of each tributary. One row per
// constituent and one ON/OFF column per branch or tributary; a switch never set shows "OFF", which OK
// stores.
#pragma once

#include "ParamFormEngine.h"

// The kind of inflow whose switches a form edits; the four forms differ only in this.
enum class InflowKind { BranchInflow, Tributary, DistributedTributary, Precipitation };

class InflowSwitchForm : public ParamFormDescription {
  public:
    explicit InflowSwitchForm(InflowKind kind) : kind_(kind) {}
    void Fill(clsControlFile& cf, FormLayout& layout) override;

  private:
    InflowKind kind_;
};

class frmWQ_CINAct : public InflowSwitchForm {
  public:
    static constexpr const char* kKind = "frmWQ_CINAct";
    frmWQ_CINAct() : InflowSwitchForm(InflowKind::BranchInflow) {}
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Active constituents in branch inflow files:"; }
};

class frmWQ_CTRAct : public InflowSwitchForm {
  public:
    static constexpr const char* kKind = "frmWQ_CTRAct";
    frmWQ_CTRAct() : InflowSwitchForm(InflowKind::Tributary) {}
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Active constituents in tributary inflow files:"; }
};

class frmWQ_CDTAct : public InflowSwitchForm {
  public:
    static constexpr const char* kKind = "frmWQ_CDTAct";
    frmWQ_CDTAct() : InflowSwitchForm(InflowKind::DistributedTributary) {}
    std::string Kind() const override { return kKind; }
    std::string Heading() const override {
        return "Active constituents in distributed tributary inflow files:";
    }
};

class frmWQ_CPRPAct : public InflowSwitchForm {
  public:
    static constexpr const char* kKind = "frmWQ_CPRPAct";
    frmWQ_CPRPAct() : InflowSwitchForm(InflowKind::Precipitation) {}
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Constituent precipitation inflow file:"; }
};
