// The viewer's settings file "QX_NVL.ini" and the working settings it carries.
//
// The file lives in the per-user configuration folder (SettingsFilePath()), because the program's
// own folder may be read-only. LoadSettings reads it once at start-up, InitDefaults resets the
// working settings to fixed defaults and then applies the keys of the settings sections found in
// the store, and SaveSettings rebuilds the whole file at exit, in this section order: "CompanyData",
// "General", "PriorProjects" (program settings), "General_Plot", "PlotBorder", "ValueAxisDefaults",
// "DateAxisDefaults", "LogAxisDefaults" (plot defaults), "QX_NV", "Calibration", "Grid_Options",
// "Color_Defaults", "Config", "Line_Settings1" .. "Line_Settings10". Sections and keys that no step
// writes are lost; "PlotLabels" is read only.
//
// The settings of other parts of the viewer (chart engine, model arrays, parameter table, contour
// views) are reached through the hooks below, so that this library stays below them; a hook that
// is not set is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ColourRamp.h"
#include "IniStore.h"
#include "ProgramSettings.h"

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

    std::filesystem::path SettingsPath;  // where LoadSettings read the file

    static constexpr std::array<General_Utilities::Colour, 6> kDefaultCellColors = {
        8421504, 16777215, 128, 65280, 32768, 8421376};
};

// What the settings file's procedures ask of the rest of the viewer, in the order they ask it.
struct ViewerSettingsHooks {
    // LoadSettings
    std::function<void(const IniStore&, ProgramSettings&)>
        LoadPlotDefaults;                      // plot defaults, DefaultFont/Color
    std::function<void()> InitSeriesDefaults;  // series list entries 0 to 10
    std::function<void()> ResetHeadings;       // every slot's headings := the first heading template
    std::function<void()> SetContourDefaults;  // contour settings
    std::function<void(const IniStore&)> LoadPlotLabels;    // "PlotLabels" into slot 1's headings
    std::function<void(const IniStore&)> LoadLineSettings;  // "Line_Settings" n into series entries
    // InitDefaults
    std::function<void()> ResetDpi;                        // page LineDPI and chart DpiX, DpiY := 96
    std::function<void()> InitRampTable;                   // colour stops of the cell ramp
    std::function<void(const IniStore&)> ResetSeriesList;  // entries 0 to 10 afresh, then stored lines
    std::function<void()> ResizeModelArrays;               // model arrays for one slot
    std::function<void()> CopyContourPostStyles;           // measured post style := post style, ...
    std::function<void()> ResetWorkingValueAxis;           // := value-axis defaults with Auto on
    std::function<void(int16_t maxConstituents)> InitParameterTable;
    // SaveSettings
    std::function<void(IniStore&, const ProgramSettings&)> SavePlotDefaults;
    std::function<void(IniStore&)> SaveLineSettings;
};

namespace QXPrePro_Module {

// Reads the settings file into the store and the program settings, then the chart settings through
// the hooks. A missing file is reported ("The file [path] does not exist!") and everything takes its
// default. When the program settings fail, their message is returned and the store is emptied, so
// that the rest of the settings start from their defaults (and the next exit writes a fresh file).
General_Utilities::Status LoadSettings(
    IniStore& store, ViewerSettings& settings, ProgramSettings& program,
    const std::vector<std::string>& fonts, const ViewerSettingsHooks& hooks,
    const std::filesystem::path& path = General_Utilities::SettingsFilePath());

// Resets the working settings to their defaults, then applies the keys of "QX_NV", "Calibration",
// "Color_Defaults", "Grid_Options" and "Config" as the store holds them.
void InitDefaults(const IniStore& store, ViewerSettings& settings, const ViewerSettingsHooks& hooks);

// Rebuilds the store from the working settings and writes it to the settings path (the folder is
// created when missing); the store is empty afterwards. A failed write leaves the previous file as
// it was and says why.
General_Utilities::Status SaveSettings(IniStore& store, const ViewerSettings& settings,
                                       const ProgramSettings& program, const ViewerSettingsHooks& hooks);

// This year by the local clock.
int16_t CurrentYear();

}  // namespace QXPrePro_Module
