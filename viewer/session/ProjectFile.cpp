#include "ProjectFile.h"

#include <charconv>

#include "ContourSettings.h"
#include "IniKeys.h"
#include "ModelArrays.h"
#include "SeriesFiles.h"

using namespace General_Utilities;

namespace QXPrePro_Module {

namespace {

std::string Num(int n) {
    return std::to_string(n);
}

std::string SlotSection(int slot) {
    return "QXLFile" + Num(slot);
}

std::string SeriesSection(int n) {
    return "Line_Settings_" + Num(n);
}

// The keys of branch j's identifier and mouth distance in a slot's section: "Br" & j & suffix.
constexpr std::string_view kBranchID = "_ID";
constexpr std::string_view kBranchMouthRM = "_MouthRM";

std::string BranchKeyName(int j, std::string_view suffix) {
    return "Br" + Num(j) + std::string(suffix);
}

// The branch number of a key "Br" & j & suffix; 0 when the key is no such key.
int BranchKey(std::string_view key, std::string_view suffix) {
    if (key.size() <= 2 + suffix.size() || key.substr(0, 2) != "Br" ||
        key.substr(key.size() - suffix.size()) != suffix)
        return 0;
    const std::string_view digits = key.substr(2, key.size() - 2 - suffix.size());
    int j = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), j);
    if (error != std::errc() || end != digits.data() + digits.size() || j < 1 || digits.front() == '+')
        return 0;
    return j;
}

// A stored path resolved against the project folder; empty stays empty.
std::string Resolve(std::string_view folder, const std::string& stored) {
    if (TrimBlanks(stored).empty()) return {};
    return AbsolutePath(folder, stored);
}

// Reading a section: a key the project lacks keeps the value in force. Paths are resolved against the
// project folder, texts of records take the program's default font. Values the contour options refuse
// are reported in `messages`, each naming its line (the project is named once, before them).
class Reader : public IniKeyReader {
  public:
    Reader(const IniStore& store, std::string_view section, std::string_view font, std::string_view folder,
           std::vector<std::string>& messages)
        : IniKeyReader(store, section), font_(font), folder_(folder), messages_(&messages) {}

    using IniKeyReader::operator();
    void operator()(std::string_view prefix, LineStyle& style) const {
        Plotting_Module::LoadLineStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, TextStyle& style) const {
        Plotting_Module::LoadTextStyle(Store(), Section(), prefix, style, font_);
    }
    void operator()(std::string_view prefix, ValueAxis& axis) const {
        Plotting_Module::LoadValueAxis(Store(), Section(), prefix, axis, font_);
    }
    // A path is empty when the key is absent, whatever the value in force.
    void Path(std::string_view key, std::string& path) const {
        path = Resolve(folder_, TextOrDefault(Text(key), ""));
    }
    // The branch an axis range belongs to; 0 (not known) when absent, as in projects written before it
    // was kept.
    void Branch(std::string_view key, int16_t& value) const {
        value = 0;
        (*this)(key, value);
    }
    // On when the value begins with "Y" or "T" in either case; off otherwise, also when absent.
    void Switch(std::string_view key, bool& value) const {
        const std::string text(TrimBlanks(Text(key)));
        value = !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't');
    }
    // The contour options' own sections, whatever section this reader was made for.
    void LongProf(Contour_Module::ContourSettings& contour) const {
        Contour_Module::LoadLongProfLines(Store(), contour);
    }
    void ContourPlot(Contour_Module::ContourSettings& contour, PostStyle& measuredPost) const {
        for (std::string& message : Contour_Module::LoadContourPlot(Store(), contour, font_, &measuredPost))
            messages_->push_back(std::move(message));
    }

  private:
    std::string_view font_;
    std::string_view folder_;
    std::vector<std::string>* messages_;
};

// Writing a section: paths relative to the folder the project is written to.
class Writer : public IniKeyWriter {
  public:
    Writer(IniStore& store, std::string_view section, std::string_view folder)
        : IniKeyWriter(store, section), folder_(folder) {}

    using IniKeyWriter::operator();
    void operator()(std::string_view prefix, const LineStyle& style) const {
        Plotting_Module::SaveLineStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, const TextStyle& style) const {
        Plotting_Module::SaveTextStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, const ValueAxis& axis) const {
        Plotting_Module::SaveValueAxis(Store(), Section(), prefix, axis);
    }
    void Path(std::string_view key, const std::string& path) const {
        (*this)(key, RelativePath(folder_, path));
    }
    void Switch(std::string_view key, bool value) const { (*this)(key, value); }
    // Written only when known, so that a project without such ranges keeps its text; a key the file
    // already holds is brought up to date, 0 included.
    void Branch(std::string_view key, int16_t value) const {
        if (value != 0 || !Store().GetValue(Section(), key).empty()) (*this)(key, value);
    }
    void LongProf(const Contour_Module::ContourSettings& contour) const {
        Contour_Module::SaveLongProfLines(Store(), contour);
    }
    void ContourPlot(const Contour_Module::ContourSettings& contour, const PostStyle& measuredPost) const {
        Contour_Module::SaveContourPlot(Store(), contour, &measuredPost);
    }

  private:
    std::string_view folder_;
};

// ---- Sections -----------------------------------------------------------------------------------------
// Each section's keys in the order they are written. `section(name)` gives the Reader or the Writer of
// a section; S is the session, const when writing.

// A view's pair of axes in its section.
template <class Keys, class A>
void AxisKeys(const Keys& key, A& x, A& y) {
    key("XAxis_", x);
    key("YAxis_", y);
}

// "Config" as it opens the file; `dims` are slot 1's dimensions.
template <class Section, class S, class D>
void ConfigKeys(Section&& section, S& s, D& dims) {
    const auto key = section("Config");
    key("Starting Year", s.Settings.StartYear);
    key("Grid_Active", s.Settings.Grid_Active);
    key("Grid_Show", s.Settings.Grid_Show);
    key("Waterbodies", dims.Waterbodies);
    key("Branches", dims.Branches);
    key("Segments", dims.Segments);
    key("Layers", dims.Layers);
    key("Grid_Label", s.Settings.Grid_Label);
    key("DistanceUnits", s.Options.Calibration.CompareUnits[0]);
    key("Array_Visualizer", s.Options.Array_Visualizer);
}

// Slot i's section. `active` is the slot's count of active constituents; `branches` takes the keys of
// the branches, which reading finds by name and writing sets for the branches of the loaded file.
template <class Section, class S, class Count, class Branches>
void SlotKeys(Section&& section, S& s, int i, Count& active, Branches&& branches) {
    const size_t slot = static_cast<size_t>(i);
    const auto key = section(SlotSection(i));
    key.Path("QXLFileName", s.ProjectSlotPaths[slot]);
    key("nActiveContituents", active);
    key("Title0_", s.Chart.Headings[slot][0]);
    key("Title1_", s.Chart.Headings[slot][1]);
    branches(key);
    AxisKeys(key, s.Axes[slot].KeptX, s.Axes[slot].KeptY);
    key.Branch("XAxis_Branch", s.Axes[slot].KeptX.RangeBranch);
    key.Branch("YAxis_Branch", s.Axes[slot].KeptY.RangeBranch);
}

// The options of the views, from the rest of "Config" to the measured-data file.
template <class Section, class S>
void ViewKeys(Section&& section, S& s) {
    auto& v = s.Settings;
    auto& o = s.Options;
    {
        const auto key = section("Config");
        key("Anim_TimeStep", v.Anim_TimeStep);
        key("ProfileLimits", o.ProfileLimits);
    }
    {
        const auto key = section("Calibration");
        auto& c = o.Calibration;
        key("CompareTolerance", v.CompareTolerance);
        key("UseCompareData", c.bUseCompareData);
        key("CompareUnitsDepth", c.CompareUnits[1]);
        key("ClipBottom", c.bClipBottom);
        key("ShowErrors", c.bShowErrors);
        for (size_t k = 0; k < c.ErrStats.size(); ++k) {
            auto& e = c.ErrStats[k];
            const std::string name = "Err" + std::to_string(k);
            key(name + "_Label", e.Label);
            key(name + "_Use", e.Use);
            key(name + "_Precision", e.Precision);
        }
        key.Path("HeadwaterFile", v.HeadwaterFile);
        key("HWRM", v.HWRM);
        key("HWRMUnits", v.HWRMUnits);
        key("HWELUnits", v.HWELUnits);
    }
    section(Contour_Module::kLongProfSection).LongProf(o.Contour);
    {
        const auto key = section("Vector_Plot");
        key("ShowWaterSurf", o.Vector.ShowWaterSurf);
        key("VerticalExag", v.VerticalExag);
        key("ArrowSize", v.ArrowSize);
        key("ScaleAuto", v.ScaleAuto);
        key("VectorScale", o.Vector.VectorScale);
        key("VelocityMin", v.VelocityMin);
        key("VectorColor", o.Vector.VectorColor);
        key("VectorFill", o.Vector.VectorFill);
    }
    section(Contour_Module::kContourPlotSection).ContourPlot(o.Contour, o.MeasuredPost);
    AxisKeys(section("Time Series"), o.TimeSeriesX, o.TimeSeriesY);
    AxisKeys(section("Profiles"), o.ProfileX, o.ProfileY);
    {
        const auto key = section("Parameters");
        const int last = static_cast<int>(v.MaxConstituents) + 2;
        for (int p = 0; p <= last && s.Parameters.HasRow(p); ++p) {
            auto& row = s.Parameters.Row(p);
            const std::string name = "Param" + Num(p) + "_";
            key(name + "Caption", row.Caption);
            key(name + "Max", row.Max);
            key(name + "Min", row.Min);
            key(name + "MajInt", row.MajInt);
            key(name + "MinInt", row.MinInt);
            key(name + "Units", row.Units);
            key(name + "Precision", row.Precision);
        }
    }
    section("Calibration").Path("CompareFile", v.CompareFile);
}

// Entry n of the series list.
template <class Section, class E>
void SeriesEntryKeys(Section&& section, int n, E& e) {
    const auto key = section(SeriesSection(n));
    key("Legend", e.Legend);
    key("WhichAxis", e.WhichAxis);
    key.Switch("Show", e.Show);
    key("Color", e.MainStyle.MainLine.LineColor);
    key("Thickness", e.MainStyle.MainLine.LineThickness);
    key("Style", e.MainStyle.MainLine.LinePattern);
    key("Symbol", e.MainStyle.MainSymbol.Symbol);
    key("Symbol_Size", e.MainStyle.MainSymbol.SymSize);
    key("nPoints", e.nPoints);
    key("InvalidFlag", e.InvalidFlag);
    key("Conv_Mult", e.Conv_Mult);
    key("Conv_Add", e.Conv_Add);
}

template <class Section, class S>
void CoordinatesKeys(Section&& section, S& s) {
    const auto key = section("Coordinates");
    key("WorldX", s.Settings.WorldX);
    key("WorldY", s.Settings.WorldY);
    key("Zone", s.Options.Kml.Zone);
    key("Opacity", s.Settings.Opacity);
    key("OpacityOutline", s.Settings.OpacityOutline);
    key("GridBackColor", s.Options.Kml.GridBackColor);
    key("GridLineColor", s.Options.Kml.GridLineColor);
    key("bGridTransparent", s.Options.Kml.bGridTransparent);
    key("GridInvalid", s.Settings.GridInvalid);
}

// The axes of the general series chart and the segment cross-sections, which end the file.
template <class Section, class S>
void ChartAxesKeys(Section&& section, S& s) {
    AxisKeys(section("General Series"), s.Options.GeneralSeriesX, s.Options.GeneralSeriesY);
    AxisKeys(section("Segment Sections"), s.Options.SectionX, s.Options.SectionY);
}

// The branch identifiers and mouth distances of one slot's section, kept until the slot's file is loaded
// (the branch count is the file's).
void ReadBranches(const IniStore& store, const std::string& section, SlotState& slot) {
    slot.ProjectBranchID.clear();
    slot.ProjectMouthRM.clear();
    slot.ProjectBranchesPending = true;
    const IniKeyReader key(store, section);
    for (const IniSection& s : store.Sections()) {
        if (!EqualsIgnoreCase(s.Name(), section)) continue;
        for (int n = 0; n < s.Count(); ++n) {
            // The first section of the name that has a key answers, as GetValue does.
            if (const int j = BranchKey(s.Key(n), kBranchID); j > 0 && !slot.ProjectBranchID.count(j))
                key(s.Key(n), slot.ProjectBranchID[j]);
            if (const int j = BranchKey(s.Key(n), kBranchMouthRM); j > 0 && !slot.ProjectMouthRM.count(j)) {
                float& mouth = slot.ProjectMouthRM[j] = 0.0f;
                key(s.Key(n), mouth);
            }
        }
    }
}

// Every key of an entry that the project lacks keeps the value in force (the settings file's, which the
// open put back), so a project without line settings leaves the ten series lines as they were.
template <class Section>
void ReadSeries(Section&& section, SeriesList& list) {
    if (list.size() < 11) Plot_Series_Module::SizeSeriesArray(list, 10, false);
    for (int n = 1; n <= 10; ++n) SeriesEntryKeys(section, n, list[static_cast<size_t>(n)]);
}

// The failure with what was being done put before its message, of the same kind.
Outcome WithLead(const std::string& lead, const Outcome& failure) {
    if (failure.kind() == Outcome::Kind::FileError) return Outcome::FileError(lead + failure.Message());
    return Outcome::Refused(lead + failure.Message());
}

}  // namespace

const std::vector<std::string>& ProjectSections() {
    static const std::vector<std::string> sections = [] {
        std::vector<std::string> names = {"Config"};
        for (int slot = 1; slot <= ViewerSession::kSlots; ++slot) names.push_back(SlotSection(slot));
        for (const char* name : {"Calibration", "Long_Prof", "Vector_Plot", "Contour_Plot", "Time Series",
                                 "Profiles", "Parameters"})
            names.emplace_back(name);
        for (int n = 1; n <= 10; ++n) names.push_back(SeriesSection(n));
        for (const char* name : {"Coordinates", "General Series", "Segment Sections"})
            names.emplace_back(name);
        return names;
    }();
    return sections;
}

Outcome CheckProjectFile(const std::string& path) {
    IniStore store;
    if (const Outcome loaded = store.LoadFile(path, false); !loaded) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return loaded;
        return WithLead("Bad QX Post Configuration File!\n", loaded);
    }
    for (const IniSection& section : store.Sections())
        for (const std::string& name : ProjectSections())
            if (EqualsIgnoreCase(section.Name(), name)) return Outcome::Ok();
    return Outcome::Refused("The file " + path +
                            " is not a ZE_Vuzo project: it holds none of a project's sections, such as "
                            "[Config] or [QXLFile1].  Nothing was opened.");
}

Outcome ReadProject(ViewerSession& session) {
    session.ProjectFolder = SplitPath(session.ProjectPath).folder;
    const Outcome loaded = session.Store.LoadFile(session.ProjectPath, false);
    if (!loaded) {
        session.Store.Clear();
        // A file that is not there is no bad one: the store's "does not exist" says it all.
        std::error_code ec;
        if (!std::filesystem::exists(session.ProjectPath, ec)) return loaded;
        return WithLead("Bad QX Post Configuration File!\n", loaded);
    }
    // What the store's load says first (a file read as UTF-16), then the values the project's keys could
    // not give, a few of them and how many more.
    SeriesFiles::ReadNotes notes;
    for (std::string& message : ApplyProject(session, session.Store)) notes.Add(std::move(message));
    for (std::string& message : session.Store.TakeNotes()) notes.Add(std::move(message));
    // The project is named once: by the store's own warning where there is one, else before the notes.
    if (!loaded.HasWarning()) return Outcome::Ok(SeriesFiles::NamedOnce(session.ProjectPath, notes.Text()));
    return Outcome::Ok(loaded.Message() + (notes.Empty() ? "" : "\n" + notes.Text()));
}

std::vector<std::string> ApplyProject(ViewerSession& s, const IniStore& store) {
    ViewerSettings& v = s.Settings;
    ViewOptions& o = s.Options;
    std::vector<std::string> messages;
    const auto section = [&](std::string_view name) {
        return Reader(store, name, s.Program.DefaultFont, s.ProjectFolder, messages);
    };

    // Before each part, the keys whose absence means a value of their own rather than the one in force.
    v.Grid_Show = true;
    v.Grid_Label = 2;
    ConfigKeys(section, s, o.Dimensions);

    for (int i = 1; i <= ViewerSession::kSlots; ++i) {
        SlotState& slot = s.Slot[static_cast<size_t>(i)];
        slot.nActiveConstituents = 0;
        SlotKeys(section, s, i, slot.nActiveConstituents,
                 [&](const Reader& key) { ReadBranches(store, key.Section(), slot); });
        // The slots fill in order: a slot without a file ends the list.
        if (!FileExists(s.ProjectSlotPaths[static_cast<size_t>(i)])) break;
    }

    v.WorldX = 0;
    v.WorldY = 0;
    v.Opacity = 100;
    v.OpacityOutline = 100;
    o.Kml.GridBackColor = ColorWhite;
    o.Kml.GridLineColor = ColorGrey;
    o.Kml.bGridTransparent = false;
    v.GridInvalid = -9999;
    CoordinatesKeys(section, s);

    v.HWRM = 0;
    v.HWRMUnits = 0;
    v.HWELUnits = 0;
    ViewKeys(section, s);

    ReadSeries(section, s.Chart.SeriesChart.Series);
    ChartAxesKeys(section, s);
    return messages;
}

void StoreProject(ViewerSession& session, IniStore& store, std::string_view projectFolder) {
    const ViewerSession& s = session;
    const auto section = [&](std::string_view name) { return Writer(store, name, projectFolder); };

    // Slot 1's dimensions are its file's while it holds one.
    struct Dimensions {
        int Waterbodies, Branches, Segments, Layers;
    };
    const std::shared_ptr<const LinkageFile> first = s.Slots.File(1);
    const ProjectDimensions& d = s.Options.Dimensions;
    const Dimensions dims = first ? Dimensions{first->NWB(), first->NBR(), first->IMX(), first->KMX()}
                                  : Dimensions{d.Waterbodies, d.Branches, d.Segments, d.Layers};
    ConfigKeys(section, s, dims);

    for (int i = 1; i <= ViewerSession::kSlots; ++i) {
        const std::shared_ptr<const LinkageFile> file = s.Slots.File(i);
        const int active = file ? file->NumActive() : s.Slot[static_cast<size_t>(i)].nActiveConstituents;
        SlotKeys(section, s, i, active, [&](const Writer& key) {
            if (!file) return;
            const std::vector<float>& mouth = session.Slots.BranchMouthRM(i);
            for (int j = 1; j <= file->NBR(); ++j) {
                const size_t b = static_cast<size_t>(j);
                key(BranchKeyName(j, kBranchID), b < s.BranchID.size() ? s.BranchID[b] : std::string());
                key(BranchKeyName(j, kBranchMouthRM), b < mouth.size() ? mouth[b] : LinkageSlots::kNotSet);
            }
        });
    }

    // Written only, relative to the control file's own folder; the viewer does not read it back.
    const std::string& control = s.Settings.ControlFilePath;
    section("Config")("QXControl", RelativePath(SplitPath(control).folder, control));
    ViewKeys(section, s);

    const SeriesList& series = s.Chart.SeriesChart.Series;
    for (int n = 1; n <= 10 && static_cast<size_t>(n) < series.size(); ++n) {
        const DataSeries& e = series[static_cast<size_t>(n)];
        if (e.nPoints > 1) SeriesEntryKeys(section, n, e);
    }
    CoordinatesKeys(section, s);
    ChartAxesKeys(section, s);
}

Outcome WriteProject(ViewerSession& session) {
    IniStore& store = session.Store;
    if (const Outcome existing = store.LoadFile(session.ProjectPath, true); !existing) {
        store.Clear();
        return WithLead("The project was not saved: the file it would replace cannot be read.\n", existing);
    }
    // Relative paths are relative to the folder the project is written to.
    StoreProject(session, store, SplitPath(session.ProjectPath).folder);
    Outcome saved = store.SaveFile(session.ProjectPath, true, false);
    store.Clear();
    return saved;
}

}  // namespace QXPrePro_Module
