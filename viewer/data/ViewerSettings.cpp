#include "ViewerSettings.h"

#include <ctime>

#include "IniKeys.h"

namespace QXPrePro_Module {

namespace {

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

// The fixed start values, before the keys of the store.
void ResetWorkingSettings(ViewerSettings& s) {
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
    s.CellTypeColors = ViewerSettings::kDefaultCellColors;
    s.CompareTolerance = 12;
    s.CompareFile.clear();
    s.HeadwaterFile.clear();
    s.ControlFilePath.clear();
    s.ControlFileFolder.clear();
    s.HWRM = 0;
    s.HWRMUnits = 0;
    s.HWELUnits = 0;
    s.StartYear = CurrentYear();
    s.VideoFrameRate = 1;

    // Keys whose absence means a value of their own rather than the one in force.
    s.MaxLayers = 200;
    s.DayRange = 1;
    s.DayDelta = 0.25f;
    s.NormDelta = 2;
    s.BranchOffset = 0;
}

}  // namespace

int16_t CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int16_t>(local.tm_year + 1900);
}

Outcome LoadSettings(IniStore& store, const SettingsParticipants& participants,
                     const std::filesystem::path& path) {
    // The file lives in the per-user configuration folder and is written at exit, so on a user's
    // first start it is not there yet: that is no error worth a message.
    std::error_code ec;
    const bool firstStart = !std::filesystem::exists(path, ec);
    Outcome result = store.LoadFile(path, firstStart);
    // A settings file without a complete plot-defaults section (every first start) still gets the
    // series, heading and contour defaults: every participant loads, whatever failed before it.
    for (const SettingsParticipant& participant : participants) {
        if (!participant.load) continue;
        if (Outcome loaded = participant.load(store); !loaded) {
            store.Clear();
            result = loaded;
        }
    }
    return result;
}

void InitDefaults(const IniStore& store, const SettingsParticipants& participants) {
    for (const SettingsParticipant& participant : participants)
        if (participant.defaults) participant.defaults(store);
}

void StoreSettings(IniStore& store, const SettingsParticipants& participants) {
    store.Clear();
    for (const SettingsParticipant& participant : participants)
        if (participant.save) participant.save(store);
}

Outcome SaveSettings(IniStore& store, const SettingsParticipants& participants,
                     const std::filesystem::path& path) {
    using namespace General_Utilities;
    StoreSettings(store, participants);

    if (Outcome folder = path.has_parent_path() ? EnsureFolder(path.parent_path()) : Outcome::Ok(); !folder) {
        store.Clear();
        return Outcome::FileError("Error saving INI file. Check path and permissions.\n" + folder.Message());
    }
    // The program names the file: another name would never be read, and a settings file that cannot be
    // written loses what this session changed in it.
    Outcome saved = store.SaveFile(path, true, false, qx::ReadOnlyAdvice::MakeWritable);
    store.Clear();
    if (saved.IsFailure()) {
        std::string why = saved.Message();
        if (why.rfind(IniStore::kSaveFailed, 0) == 0)
            why.erase(0, std::string_view(IniStore::kSaveFailed).size());
        const std::string text =
            "The settings were not written, so what this session changed in them is lost: " + why;
        return saved.kind() == Outcome::Kind::Refused ? Outcome::Refused(text) : Outcome::FileError(text);
    }
    return saved;
}

SettingsParticipant WorkingSettingsParticipant(ViewerSettings& settings, const ProgramSettings& program) {
    SettingsParticipant participant;
    participant.defaults = [&settings](const IniStore& store) {
        ResetWorkingSettings(settings);
        SettingsKeys(settings, [&](std::string_view section) { return IniKeyReader(store, section); });
    };
    participant.save = [&settings, &program](IniStore& store) {
        // Written only: the font is read back from "General".
        IniKeyWriter(store, "QX_NV")("DefaultFont", program.DefaultFont);
        SettingsKeys(settings, [&](std::string_view section) { return IniKeyWriter(store, section); });
    };
    return participant;
}

SettingsParticipant ParameterTableParticipant(ParameterTable& table, ViewerSettings& settings) {
    SettingsParticipant participant;
    participant.defaults = [&table, &settings](const IniStore&) {
        settings.MaxConstituents = static_cast<int16_t>(table.Init(settings.MaxConstituents));
    };
    return participant;
}

}  // namespace QXPrePro_Module
