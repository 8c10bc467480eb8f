// The viewer's settings file "QX_NVL.ini" and the working settings it carries.
//
// The file lives in the per-user configuration folder (SettingsFilePath()), because the program's
// own folder may be read-only. LoadSettings reads it once at start-up, InitDefaults resets the
// working settings to fixed defaults and then applies the keys found in the store, and SaveSettings
// rebuilds the whole file at exit. Each step goes through the participants (SettingsParticipant.h) in
// the order the session lists them, which is the order of the sections in the file: "CompanyData",
// "General", "PriorProjects" (program settings), "General_Plot", "PlotBorder", "ValueAxisDefaults",
// "DateAxisDefaults", "LogAxisDefaults" (plot defaults), "QX_NV", "Calibration", "Grid_Options",
// "Color_Defaults", "Config" (working settings), "Line_Settings1" .. "Line_Settings10" (series
// lines). Sections and keys that no participant writes are lost; "PlotLabels" is read only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ColourRamp.h"
#include "IniStore.h"
#include "ParameterTable.h"
#include "ProgramSettings.h"
#include "SettingsParticipant.h"

// The working values of the settings file's own sections, and the fixed start values that
// InitDefaults gives the views' options.
struct ViewerSettings {
    // "QX_NV"
    std::string QXPostPath;  // kept and written back
    std::string QXEXEPath;   // kept and written back
    std::string EditerPath;  // kept and written back
    int16_t MaxConstituents = 29;
    int16_t MaxLayers = 200;
    // "Calibration": kept and written back
    float DayRange = 1;
    float DayDelta = 0.25f;
    float NormDelta = 2;
    // "Grid_Options"
    float SegFixed = 2000;
    double SegWid_Exag = 1;
    bool SegWid_Var = false;
    float BranchOffset = 0;
    int32_t SegLab = 0;
    int16_t GridOption = 0;
    int16_t PVOption = 1;
    bool bColorCells = false;
    // "Color_Defaults": the cell-state colours inactive, active, withdrawal, outflow, structure,
    // tributary (palette 8, 15, 4, 10, 2, 3).
    std::array<General_Utilities::Colour, 6> CellTypeColors = kDefaultCellColors;
    // "Config"
    int16_t Elev_Prec = 2;

    // Fixed start values of InitDefaults (several are keys of the project file).
    int16_t ActiveSlot = 1;
    float Anim_TimeStep = 0.5f;  // days
    int32_t CurrentSnapshot = 0;
    bool Grid_Active = true;
    bool Grid_Show = false;
    int16_t Grid_Label = 2;
    double VerticalExag = 10;
    float ArrowSize = 0.1f;  // inches
    bool ScaleAuto = true;
    double VelocityMin = 0.00001;
    double WorldX = 0, WorldY = 0;
    int16_t Opacity = 50;
    int16_t OpacityOutline = 100;
    float GridInvalid = -9999;
    int16_t PlanViewOption = 2;        // of the plan-view options dialog
    int16_t PlanWindowOption = 2;      // of the plan-view window
    int16_t SegmentSectionOption = 2;  // of the segment cross-section options dialog
    int16_t ProfileOption = -1;        // of the vertical-profile window
    float CompareTolerance = 12;       // hours
    std::string CompareFile;
    std::string HeadwaterFile;
    std::string ControlFilePath;
    std::string ControlFileFolder;
    float HWRM = 0;
    int16_t HWRMUnits = 0;
    int16_t HWELUnits = 0;
    int16_t StartYear = 0;     // this year after InitDefaults
    float VideoFrameRate = 1;  // frames per second

    static constexpr std::array<General_Utilities::Colour, 6> kDefaultCellColors = {
        8421504, 16777215, 128, 65280, 32768, 8421376};
};

namespace QXPrePro_Module {

// Reads the settings file into the store, then lets every participant load from it. A missing file on
// a first start is no error, and everything takes its default. When a participant fails (a bad
// program-settings section), its message is returned and the store is emptied for the participants
// after it.
Outcome LoadSettings(IniStore& store, const SettingsParticipants& participants,
                     const std::filesystem::path& path = General_Utilities::SettingsFilePath());

// Resets the working settings of every participant to their defaults, then applies the keys the store
// holds.
void InitDefaults(const IniStore& store, const SettingsParticipants& participants);

// Empties the store and fills it from the participants: what SaveSettings writes.
void StoreSettings(IniStore& store, const SettingsParticipants& participants);

// Rebuilds the store from the participants (StoreSettings) and writes it to path (the folder is created when
// missing); the store is empty afterwards. A failed write leaves the previous file as it was and says
// that the settings were not written, and why: a read-only file is to be made writable, as no other
// name would be read.
Outcome SaveSettings(IniStore& store, const SettingsParticipants& participants,
                     const std::filesystem::path& path = General_Utilities::SettingsFilePath());

// The sections "QX_NV", "Calibration", "Grid_Options", "Color_Defaults" and "Config" with the fixed
// start values of the views' options; "QX_NV" also gets the program's default font, written only (it
// is read back from "General").
SettingsParticipant WorkingSettingsParticipant(ViewerSettings& settings, const ProgramSettings& program);

// The parameter table made afresh for the working settings' constituent count, which becomes the
// table's; list it after the working settings.
SettingsParticipant ParameterTableParticipant(ParameterTable& table, ViewerSettings& settings);

// This year by the local clock.
int16_t CurrentYear();

}  // namespace QXPrePro_Module
