#include "ViewerSettings.h"

#include <ctime>

#include "IniKeys.h"

using General_Utilities::Status;

namespace QXPrePro_Module {

namespace {

template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// The keys of the file's own sections in the order they are written; `section(name)` gives the reader or
// the writer of a section.
template <class S, class Section>
void SettingsKeys(S& s, Section&& section) {
    {
        const auto key = section("QX_NV");
        key("QXPostPath", s.QXPostPath);
        key("QXEXEPath", s.QXEXEPath);
        key("EditerPath", s.EditerPath);
        key("MaxConstituents", s.MaxConstituents);
        key("MaxLayers", s.MaxLayers);
    }
    {
        const auto key = section("Calibration");
        key("DayRange", s.DayRange);
        key("DayDelta", s.DayDelta);
        key("NormDelta", s.NormDelta);
    }
    {
        const auto key = section("Grid_Options");
        key("SegFixed", s.SegFixed);
        key("SegWid_Exag", s.SegWid_Exag);
        key("SegWid_Var", s.SegWid_Var);
        key("BranchOffset", s.BranchOffset);
        key("SegLab", s.SegLab);
        key("GridOption", s.GridOption);
        key("PVOption", s.PVOption);
        key("bColorCells", s.bColorCells);
    }
    {
        const auto key = section("Color_Defaults");
        for (size_t n = 0; n < s.CellTypeColors.size(); ++n)
            key("Color" + std::to_string(n), s.CellTypeColors[n]);
    }
    section("Config")("Elev_Prec", s.Elev_Prec);
}

}  // namespace

int16_t CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int16_t>(local.tm_year + 1900);
}

Status LoadSettings(IniStore& store, ViewerSettings& settings, ProgramSettings& program,
                    const std::vector<std::string>& fonts, const ViewerSettingsHooks& hooks,
                    const std::filesystem::path& path) {
    program.DefaultFont = "Arial";
    settings.SettingsPath = path;
    // The file lives in the per-user configuration folder and is written at exit, so on a user's
    // first start it is not there yet: that is no error worth a message.
    std::error_code ec;
    const bool firstStart = !std::filesystem::exists(path, ec);
    Status result = store.LoadFile(path, firstStart);

    Status programStatus = General_Utilities::LoadProgramSettings(store, program, fonts, path.string());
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

void InitDefaults(const IniStore& store, ViewerSettings& s, const ViewerSettingsHooks& hooks) {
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

    // Keys whose absence means a value of their own rather than the one in force.
    s.MaxLayers = 200;
    s.DayRange = 1;
    s.DayDelta = 0.25f;
    s.NormDelta = 2;
    s.BranchOffset = 0;
    SettingsKeys(s, [&](std::string_view section) { return IniKeyReader(store, section); });

    Call(hooks.ResetWorkingValueAxis);
    s.VideoFrameRate = 1;
    Call(hooks.InitParameterTable, s.MaxConstituents);
}

Status SaveSettings(IniStore& store, const ViewerSettings& s, const ProgramSettings& program,
                    const ViewerSettingsHooks& hooks) {
    using namespace General_Utilities;
    const std::filesystem::path path = s.SettingsPath.empty() ? SettingsFilePath() : s.SettingsPath;
    store.Clear();
    SaveProgramSettings(store, program);
    Call(hooks.SavePlotDefaults, store, program);
    // Written only: the font is read back from "General".
    IniKeyWriter(store, "QX_NV")("DefaultFont", program.DefaultFont);
    SettingsKeys(s, [&](std::string_view section) { return IniKeyWriter(store, section); });
    Call(hooks.SaveLineSettings, store);

    if (Status folder = path.has_parent_path() ? EnsureFolder(path.parent_path()) : Status::Ok(); !folder) {
        store.Clear();
        return Status::Error("Error saving INI file. Check path and permissions.\n" + folder.message);
    }
    Status saved = store.SaveFile(path, true, false);
    store.Clear();
    return saved;
}

}  // namespace QXPrePro_Module
