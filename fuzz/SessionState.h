// The parts of a viewer session that its start-up, a project's open and save, and the exit's save of the
// settings read or change, kept so that a fuzz target can put them back: one session serves every input
// as a new one would, without constructing one (its slot arrays and the settings' tables) each time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ViewerSession.h"

struct SessionState {
    explicit SessionState(const ViewerSession& s)
        : Settings(s.Settings), Program(s.Program), Chart(s.Chart), Options(s.Options), Page(s.Page),
          Parameters(s.Parameters), Slot(s.Slot), Axes(s.Axes), BranchID(s.BranchID), Compare(s.Compare),
          Headwater(s.Headwater) {}

    void PutBack(ViewerSession& s) const {
        s.Settings = Settings;
        s.Program = Program;
        s.Chart = Chart;
        s.Options = Options;
        s.Page = Page;
        s.Parameters = Parameters;
        s.Slot = Slot;
        s.Axes = Axes;
        s.BranchID = BranchID;
        s.Compare = Compare;
        s.Headwater = Headwater;
        s.ProjectPath.clear();
        s.ProjectFolder.clear();
        for (std::string& path : s.ProjectSlotPaths) path.clear();
    }

    ViewerSettings Settings;
    ProgramSettings Program;
    ChartSettings Chart;
    ViewOptions Options;
    General_Utilities::PageSetup Page;
    ParameterTable Parameters;
    std::array<SlotState, ViewerSession::kSlots + 1> Slot;
    std::array<SlotAxes, ViewerSession::kSlots + 1> Axes;
    std::vector<std::string> BranchID;
    CompareData Compare;
    HeadwaterData Headwater;
};

