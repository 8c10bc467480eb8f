// The time control form: start and end day, reference year, the number of time-step intervals, the
// minimum time step and the interpolation switch in boxes above the grid; in the grid the time-step
// limit switches of every water body and the table of intervals.
//
// The form edits a working copy of the time parameters, taken from the document when it loads and
// handed back on OK; a change of the interval count lays the grid out for the working copy, keeping
// what was typed, and the document sees nothing of it before OK.
#pragma once

#include "ParamFormEngine.h"
#include "clsTimeParam.h"

class frmGP_Time : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmGP_Time";
    std::string Kind() const override { return kKind; }
    std::string Heading() const override { return "Time and time steps:"; }
    void Begin(clsControlFile& cf) override;
    void Fill(clsControlFile& cf, FormLayout& layout) override;

    // The working copy.
    const clsTimeParam& Working() const { return working_; }

  private:
    clsTimeParam working_;
};
