/*
 * Loads, defaults and saves the viewer's settings file through an IniStore, calling optional hooks
 * for the parts kept elsewhere (plot defaults, series, headings, contours, line settings,
 * parameter tables). LoadSettings reads the file into the store and fills the program settings.
 * InitDefaults then sets built-in values and replaces them with those the store holds, so it needs
 * the loaded store. SaveSettings rebuilds the store from scratch, writes it to the file and
 * empties it.
 */
#include "ViewerSettings.h"

#include <ctime>

using General_Utilities::Status;

namespace QXPrePro_Module {

namespace {

// Each hook is optional: an empty one is skipped, so callers set only the hooks for the parts they
// handle.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

int16_t CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX thread-safe form, and the year in tm counts from 1900.
    localtime_r(&now, &local);
    return static_cast<int16_t>(local.tm_year + 1900);
}

Status LoadSettings(IniStore& store, ViewerSettings& settings, ProgramSettings& program,
                    const std::vector<std::string>& fonts, const ViewerSettingsHooks& hooks,
                    const std::filesystem::path& path) {
    // LoadProgramSettings sets DefaultFont again from the store or the installed font list.
    program.DefaultFont = "Arial";
    settings.SettingsPath = path;
    // The file lives in the per-user configuration folder and is written at exit, so on a user's
    // first start it is not there yet: that is no error worth a message.
    std::error_code ec;
    const bool firstStart = !std::filesystem::exists(path, ec);
    // With quiet set, a missing file gives an empty store and success. Any other read failure
    // becomes the result, but loading goes on so the hooks still lay down their defaults.
    Status result = store.LoadFile(path, firstStart);

    Status programStatus = General_Utilities::LoadProgramSettings(store, program, fonts, path.string());
    // A bad program section discards the whole store, so every hook below reads from an empty
    // store and gets its defaults, and the caller gets the message.
    if (!programStatus) {
        store.Clear();
        result = programStatus;
    }
    // A settings file without a complete plot-defaults section (every first start) still gets the
    // series, heading and contour defaults.
    Call(hooks.LoadPlotDefaults, store, program);
    Call(hooks.InitSeriesDefaults);
    Call(hooks.ResetHeadings);
    Call(hooks.SetContourDefaults);
    Call(hooks.LoadPlotLabels, store);
    Call(hooks.LoadLineSettings, store);
    return result;
}

// Built-in values are set first, and each stored key then overrides only the field it names. A
// blank or missing key keeps the built-in value, while non-numeric text in a numeric key gives 0.
void InitDefaults(const IniStore& store, ViewerSettings& s, const ViewerSettingsHooks& hooks) {
    using namespace General_Utilities;
    Call(hooks.ResetDpi);
    s.MaxConstituents = 29;
    s.Elev_Prec = 2;
    s.ActiveSlot = 1;
    s.Anim_TimeStep = 0.5f;
    s.CurrentSnapshot = 0;
    s.Grid_Active = true;
    s.Grid_Show = false;
    s.Grid_Label = 2;
    s.VerticalExag = 10;
    s.ArrowSize = 0.1f;
    s.ScaleAuto = true;
    s.VelocityMin = 0.00001;
    s.SegFixed = 2000;
    s.SegWid_Exag = 1;
    s.SegWid_Var = false;
    s.PVOption = 1;
    s.WorldX = s.WorldY = 0;
    s.Opacity = 50;
    s.OpacityOutline = 100;
    s.GridInvalid = -9999;
    s.PlanViewOption = 2;
    s.PlanWindowOption = 2;
    s.SegmentSectionOption = 2;
    s.ProfileOption = -1;
    Call(hooks.InitRampTable);
    s.CellTypeColors = ViewerSettings::kDefaultCellColors;
    Call(hooks.ResetSeriesList, store);
    s.CompareTolerance = 12;
    s.CompareFile.clear();
    s.HeadwaterFile.clear();
    s.ControlFilePath.clear();
    s.ControlFileFolder.clear();
    s.HWRM = 0;
    s.HWRMUnits = 0;
    s.HWELUnits = 0;
    s.StartYear = CurrentYear();
    Call(hooks.ResizeModelArrays);
    Call(hooks.CopyContourPostStyles);

    const auto get = [&](std::string_view section, std::string_view key) {
        return store.GetValue(section, key);
    };
    s.QXPostPath = TextOrDefault(get("QX_NV", "QXPostPath"), s.QXPostPath);
    s.QXEXEPath = TextOrDefault(get("QX_NV", "QXEXEPath"), s.QXEXEPath);
    s.EditerPath = TextOrDefault(get("QX_NV", "EditerPath"), s.EditerPath);
    s.MaxConstituents = IntOrDefault<int16_t>(get("QX_NV", "MaxConstituents"), s.MaxConstituents);
    // MaxLayers, DayRange, DayDelta, NormDelta and BranchOffset take fixed defaults here, not the
    // values the fields held before.
    s.MaxLayers = IntOrDefault<int16_t>(get("QX_NV", "MaxLayers"), 200);
    s.DayRange = NumOrDefault(get("Calibration", "DayRange"), 1);
    s.DayDelta = NumOrDefault(get("Calibration", "DayDelta"), 0.25f);
    s.NormDelta = NumOrDefault(get("Calibration", "NormDelta"), 2);
    // A colour outside the range of Colour keeps the built-in one; Color0 onward match the array
    // positions.
    for (size_t n = 0; n < s.CellTypeColors.size(); ++n)
        s.CellTypeColors[n] =
            IntOrDefault<Colour>(get("Color_Defaults", "Color" + std::to_string(n)), s.CellTypeColors[n]);
    s.SegFixed = NumOrDefault(get("Grid_Options", "SegFixed"), s.SegFixed);
    s.SegWid_Exag = DblOrDefault(get("Grid_Options", "SegWid_Exag"), s.SegWid_Exag);
    s.SegWid_Var = BoolOrDefault(get("Grid_Options", "SegWid_Var"), s.SegWid_Var);
    s.BranchOffset = NumOrDefault(get("Grid_Options", "BranchOffset"), 0);
    s.SegLab = IntOrDefault<int32_t>(get("Grid_Options", "SegLab"), s.SegLab);
    s.GridOption = IntOrDefault<int16_t>(get("Grid_Options", "GridOption"), s.GridOption);
    s.PVOption = IntOrDefault<int16_t>(get("Grid_Options", "PVOption"), s.PVOption);
    s.bColorCells = BoolOrDefault(get("Grid_Options", "bColorCells"), s.bColorCells);
    s.Elev_Prec = IntOrDefault<int16_t>(get("Config", "Elev_Prec"), s.Elev_Prec);

    Call(hooks.ResetWorkingValueAxis);
    s.VideoFrameRate = 1;
    // This runs last so the table is built for the MaxConstituents value just read from the store.
    Call(hooks.InitParameterTable, s.MaxConstituents);
}

Status SaveSettings(IniStore& store, const ViewerSettings& s, const ProgramSettings& program,
                    const ViewerSettingsHooks& hooks) {
    using namespace General_Utilities;
    // An empty SettingsPath, as before any LoadSettings, falls back to the standard settings file.
    const std::filesystem::path path = s.SettingsPath.empty() ? SettingsFilePath() : s.SettingsPath;
    // Clearing first makes the file hold only the keys written below; keys that were loaded but
    // are not written here are dropped.
    store.Clear();
    SaveProgramSettings(store, program);
    Call(hooks.SavePlotDefaults, store, program);
    store.SetValue("QX_NV", "DefaultFont", program.DefaultFont);
    store.SetValue("QX_NV", "QXPostPath", s.QXPostPath);
    store.SetValue("QX_NV", "QXEXEPath", s.QXEXEPath);
    store.SetValue("QX_NV", "EditerPath", s.EditerPath);
    store.SetValue("QX_NV", "MaxConstituents", std::to_string(s.MaxConstituents));
    store.SetValue("QX_NV", "MaxLayers", std::to_string(s.MaxLayers));
    store.SetValue("Calibration", "DayRange", ShortestText(s.DayRange));
    store.SetValue("Calibration", "DayDelta", ShortestText(s.DayDelta));
    store.SetValue("Calibration", "NormDelta", ShortestText(s.NormDelta));
    store.SetValue("Grid_Options", "SegFixed", ShortestText(s.SegFixed));
    store.SetValue("Grid_Options", "SegWid_Exag", ShortestText(s.SegWid_Exag));
    store.SetValue("Grid_Options", "SegWid_Var", BoolText(s.SegWid_Var));
    store.SetValue("Grid_Options", "BranchOffset", ShortestText(s.BranchOffset));
    store.SetValue("Grid_Options", "SegLab", std::to_string(s.SegLab));
    store.SetValue("Grid_Options", "GridOption", std::to_string(s.GridOption));
    store.SetValue("Grid_Options", "PVOption", std::to_string(s.PVOption));
    store.SetValue("Grid_Options", "bColorCells", BoolText(s.bColorCells));
    for (size_t n = 0; n < s.CellTypeColors.size(); ++n)
        store.SetValue("Color_Defaults", "Color" + std::to_string(n), std::to_string(s.CellTypeColors[n]));
    store.SetValue("Config", "Elev_Prec", std::to_string(s.Elev_Prec));
    Call(hooks.SaveLineSettings, store);

    // The folder is created before writing. On failure the store is emptied too, so the store is
    // empty after every return of this function.
    if (Status folder = path.has_parent_path() ? EnsureFolder(path.parent_path()) : Status::Ok(); !folder) {
        store.Clear();
        return Status::Error("Error saving INI file. Check path and permissions.\n" + folder.message);
    }
    Status saved = store.SaveFile(path, true, false);
    store.Clear();
    return saved;
}

}  // namespace QXPrePro_Module
