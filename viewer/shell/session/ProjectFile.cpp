/*
 * Loads a project file into the session's settings, view options, slots, chart headings, axes,
 * parameter rows and series list, and writes the same keys back. ReadProject loads the file into
 * the session's store and hands it to ApplyProject, which reads it one section at a time through a
 * Reader bound to that section. WriteProject first loads the file it will replace into the store,
 * lets StoreProject overwrite the keys it owns through Writers, then saves and empties the store.
 * Keys this code does not write stay as the loaded file had them. Paths are kept relative to the
 * project folder in the file and are made absolute again on reading.
 */
#include "ProjectFile.h"

#include <charconv>

#include "ModelArrays.h"

using namespace General_Utilities;

namespace QXPrePro_Module {

namespace {

std::string Num(int n) {
    return std::to_string(n);
}

// The section of one slot, e.g. slot 2 gives "QXLFile2".
std::string SlotSection(int slot) {
    return "QXLFile" + Num(slot);
}

// The section of one series entry, e.g. n = 3 gives "Line_Settings_3", with an underscore before
// the number unlike the settings file's "Line_Settings" n sections.
std::string SeriesSection(int n) {
    return "Line_Settings_" + Num(n);
}

// Reads the keys of one section through the typed readers, each with the current value as default
// unless a default is given.
class Reader {
  public:
    // Holds the store by reference, so the store must outlive the reader; the section name is
    // copied.
    Reader(const IniStore& store, std::string_view section) : store_(store), section_(section) {}

    // The stored text as it is, for keys that need their own parsing or a fixed default.
    std::string Raw(std::string_view key) const { return store_.GetValue(section_, key); }

    template <class I>
    void Int(std::string_view key, I& value) const {
        // The field's present value is passed as the default, so a project that lacks the key
        // leaves the field as earlier steps set it.
        value = IntOrDefault<I>(Raw(key), value);
    }
    template <class I>
    I IntOr(std::string_view key, I deflt) const {
        // Used where a fixed default is wanted instead of the field's present value.
        return IntOrDefault<I>(Raw(key), deflt);
    }
    void Single(std::string_view key, float& value) const { value = NumOrDefault(Raw(key), value); }
    void Double(std::string_view key, double& value) const { value = DblOrDefault(Raw(key), value); }
    void Bool(std::string_view key, bool& value) const { value = BoolOrDefault(Raw(key), value); }
    void Text(std::string_view key, std::string& value) const { value = TextOrDefault(Raw(key), value); }

  private:
    const IniStore& store_;
    std::string section_;
};

// Writes one section's keys: every typed write turns its value into text and goes through Text to
// SetValue, and integers are widened to int64_t so that any integer field fits.
class Writer {
  public:
    Writer(IniStore& store, std::string_view section) : store_(store), section_(section) {}

    void Text(std::string_view key, std::string_view value) const { store_.SetValue(section_, key, value); }
    void Int(std::string_view key, int64_t value) const { Text(key, std::to_string(value)); }
    void Single(std::string_view key, float value) const { Text(key, ShortestText(value)); }
    void Double(std::string_view key, double value) const { Text(key, ShortestText(value)); }
    void Bool(std::string_view key, bool value) const { Text(key, BoolText(value)); }

  private:
    IniStore& store_;
    std::string section_;
};

// A stored path resolved against the project folder; empty stays empty.
std::string Resolve(const std::string& folder, const std::string& stored) {
    // A blank or whitespace-only stored path becomes an empty path instead of being passed to
    // AbsolutePath with the folder.
    if (TrimBlanks(stored).empty()) return {};
    return AbsolutePath(folder, stored);
}

// The branch number of a key "Br" & j & suffix; 0 when the key is no such key.
int BranchKey(std::string_view key, std::string_view suffix) {
    // Worked cases with suffix "_ID": "Br12_ID" gives 12; "Br_ID" is too short and gives 0;
    // "Br0_ID" and "Br-2_ID" give 0 because j < 1; "Br3x_ID" gives 0 because the digits do not run
    // to the suffix. The "Br" prefix is compared case-sensitively.
    if (key.size() <= 2 + suffix.size() || key.substr(0, 2) != "Br" ||
        key.substr(key.size() - suffix.size()) != suffix)
        return 0;
    // The text between "Br" and the suffix; the length check above guarantees it holds at least
    // one character.
    const std::string_view digits = key.substr(2, key.size() - 2 - suffix.size());
    int j = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), j);
    if (error != std::errc() || end != digits.data() + digits.size() || j < 1 || digits.front() == '+')
        return 0;
    return j;
}

// The branch identifiers and mouth distances of one slot's section, kept until the slot's file is loaded
// (the branch count is the file's).
void ReadBranches(const IniStore& store, const std::string& section, SlotState& slot) {
    // Clears the previous project's values before marking the slot pending, so a section without
    // branch keys leaves empty maps that are still pending.
    slot.ProjectBranchID.clear();
    slot.ProjectMouthRM.clear();
    slot.ProjectBranchesPending = true;
    // Every section whose name matches without regard to case is scanned, not only the first, so
    // keys from a repeated section are still found.
    for (const IniSection& s : store.Sections()) {
        if (!EqualsIgnoreCase(s.Name(), section)) continue;
        for (int n = 0; n < s.Count(); ++n) {
            // The first section of the name that has a key answers, as GetValue does.
            if (const int j = BranchKey(s.Key(n), "_ID"); j > 0 && !slot.ProjectBranchID.count(j))
                slot.ProjectBranchID[j] = TextOrDefault(s.Value(n), "");
            if (const int j = BranchKey(s.Key(n), "_MouthRM"); j > 0 && !slot.ProjectMouthRM.count(j))
                slot.ProjectMouthRM[j] = NumOrDefault(s.Value(n), 0.0f);
        }
    }
}

// Reads the project's series entries 1 to 10; entry 0 is not read. A list with fewer than 11
// entries is first sized through SizeSeriesArray with 10, so the indexing below assumes that call
// leaves entries 0 to 10.
void ReadSeries(const IniStore& store, SeriesList& list) {
    if (list.size() < 11) Plot_Series_Module::SizeSeriesArray(list, 10, false);
    for (int n = 1; n <= 10; ++n) {
        DataSeries& s = list[static_cast<size_t>(n)];
        // Entry n takes its line, symbol and invalid-flag values from entry n - 1 before its own
        // keys are read, and entry n - 1 has already read its keys. Each key missing from section
        // n therefore inherits its value from the entry before. The conversion factors are reset
        // to 1 and 0 instead.
        if (n > 1) {
            // An entry the project does not describe continues the style of the one before.
            const DataSeries& before = list[static_cast<size_t>(n - 1)];
            s.MainStyle.MainLine.LineColor = before.MainStyle.MainLine.LineColor;
            s.MainStyle.MainLine.LineThickness = before.MainStyle.MainLine.LineThickness;
            s.MainStyle.MainLine.LinePattern = before.MainStyle.MainLine.LinePattern;
            s.MainStyle.MainSymbol.Symbol = before.MainStyle.MainSymbol.Symbol;
            s.MainStyle.MainSymbol.SymSize = before.MainStyle.MainSymbol.SymSize;
            s.InvalidFlag = before.InvalidFlag;
            s.Conv_Mult = 1;
            s.Conv_Add = 0;
        }
        const Reader r(store, SeriesSection(n));
        r.Text("Legend", s.Legend);
        r.Int("WhichAxis", s.WhichAxis);
        // Show ignores the entry's present value: a missing or blank key gives false, and any text
        // whose first character is Y, y, T or t gives true. "Yes" and "true" give true; "1" and
        // "No" give false.
        const std::string show(TrimBlanks(r.Raw("Show")));
        s.Show = !show.empty() && (show[0] == 'Y' || show[0] == 'y' || show[0] == 'T' || show[0] == 't');
        r.Int("Color", s.MainStyle.MainLine.LineColor);
        r.Single("Thickness", s.MainStyle.MainLine.LineThickness);
        r.Int("Style", s.MainStyle.MainLine.LinePattern);
        r.Int("Symbol", s.MainStyle.MainSymbol.Symbol);
        r.Single("Symbol_Size", s.MainStyle.MainSymbol.SymSize);
        r.Int("nPoints", s.nPoints);
        r.Double("InvalidFlag", s.InvalidFlag);
        r.Double("Conv_Mult", s.Conv_Mult);
        r.Double("Conv_Add", s.Conv_Add);
    }
}

// Both axes of a view come from the same section, told apart by the key prefixes "XAxis_" and
// "YAxis_".
void ReadAxes(const IniStore& store, std::string_view section, ValueAxis& x, ValueAxis& y,
              std::string_view font) {
    Plotting_Module::LoadValueAxis(store, section, "XAxis_", x, font);
    Plotting_Module::LoadValueAxis(store, section, "YAxis_", y, font);
}

void WriteAxes(IniStore& store, std::string_view section, const ValueAxis& x, const ValueAxis& y) {
    Plotting_Module::SaveValueAxis(store, section, "XAxis_", x);
    Plotting_Module::SaveValueAxis(store, section, "YAxis_", y);
}

}  // namespace

// Returns false only when the file exists but cannot be loaded; the store is then emptied and
// nothing is applied. When the file is missing, its load message becomes a plain notice and
// ApplyProject runs on an empty store. A failed existence check is treated as a missing file.
bool ReadProject(ViewerSession& session, std::vector<Notice>& notices) {
    // Set before anything is applied, because ApplyProject resolves every stored path against this
    // folder.
    session.ProjectFolder = SplitPath(session.ProjectPath).folder;
    Status loaded = session.Store.LoadFile(session.ProjectPath, false);
    if (!loaded) {
        std::error_code ec;
        if (std::filesystem::exists(session.ProjectPath, ec)) {
            session.Store.Clear();
            notices.push_back({"Bad QX Post Configuration File!\n" + loaded.message, Notice::Icon::Critical});
            return false;
        }
        // A missing project leaves every key at its default.
        notices.push_back({loaded.message, Notice::Icon::None});
        session.Store.Clear();
    }
    ApplyProject(session, session.Store);
    return true;
}

// Applies the store's project keys to the session in a fixed section order. Most keys use the
// field's present value as their default. Others use fixed defaults, so a project without them
// resets the field: Grid_Show true, Grid_Label 2, the world origin 0, Opacity and OpacityOutline
// 100, the KML grid colours white and grey, and GridInvalid -9999. The Opacity default of 100
// differs from the start value 50 that ViewerSettings gives it.
void ApplyProject(ViewerSession& s, const IniStore& store) {
    using namespace Plotting_Module;
    const std::string& font = s.Program.DefaultFont;
    const std::string& folder = s.ProjectFolder;
    ViewerSettings& v = s.Settings;
    ViewOptions& o = s.Options;

    {
        const Reader r(store, "Config");
        r.Int("Starting Year", v.StartYear);
        r.Bool("Grid_Active", v.Grid_Active);
        // Defaults to true when the key is absent, although ViewerSettings starts Grid_Show at
        // false.
        v.Grid_Show = BoolOrDefault(r.Raw("Grid_Show"), true);
        v.Grid_Label = r.IntOr<int16_t>("Grid_Label", 2);
        r.Int("Waterbodies", o.Dimensions.Waterbodies);
        r.Int("Branches", o.Dimensions.Branches);
        r.Int("Segments", o.Dimensions.Segments);
        r.Int("Layers", o.Dimensions.Layers);
        r.Int("DistanceUnits", o.Calibration.CompareUnits[0]);
        r.Int("Array_Visualizer", o.Array_Visualizer);
    }

    // Each slot's headings, branches and kept axes are read before its file path is checked. The
    // first slot whose file does not exist is still read, then the loop stops, and later slots
    // keep whatever they held before.
    for (int i = 1; i <= ViewerSession::kSlots; ++i) {
        const std::string section = SlotSection(i);
        const Reader r(store, section);
        SlotState& slot = s.Slot[static_cast<size_t>(i)];
        // The key name must match the one StoreProject writes exactly; the field falls to 0 when
        // the key is absent.
        slot.nActiveConstituents = r.IntOr<int16_t>("nActiveContituents", 0);
        LoadTextStyle(store, section, "Title0_", s.Chart.Headings[static_cast<size_t>(i)][0], font);
        LoadTextStyle(store, section, "Title1_", s.Chart.Headings[static_cast<size_t>(i)][1], font);
        ReadBranches(store, section, slot);
        SlotAxes& axes = s.Axes[static_cast<size_t>(i)];
        ReadAxes(store, section, axes.KeptX, axes.KeptY, font);
        std::string& path = s.ProjectSlotPaths[static_cast<size_t>(i)];
        // An empty or blank stored name resolves to an empty path.
        path = Resolve(folder, TextOrDefault(r.Raw("QXLFileName"), ""));
        // The slots fill in order: a slot without a file ends the list.
        if (!FileExists(path)) break;
    }

    {
        // Fixed defaults here, not present values, so a project without a "Coordinates" section
        // resets the map placement and KML grid colours.
        const Reader r(store, "Coordinates");
        v.WorldX = DblOrDefault(r.Raw("WorldX"), 0);
        v.WorldY = DblOrDefault(r.Raw("WorldY"), 0);
        r.Int("Zone", o.Kml.Zone);
        v.Opacity = r.IntOr<int16_t>("Opacity", 100);
        v.OpacityOutline = r.IntOr<int16_t>("OpacityOutline", 100);
        o.Kml.GridBackColor = r.IntOr<Colour>("GridBackColor", ColorWhite);
        o.Kml.GridLineColor = r.IntOr<Colour>("GridLineColor", ColorGrey);
        o.Kml.bGridTransparent = BoolOrDefault(r.Raw("bGridTransparent"), false);
        v.GridInvalid = NumOrDefault(r.Raw("GridInvalid"), -9999);
    }
    {
        // A second pass over "Config" for keys read after the slots; the order in which sections
        // are read does not affect the store's lookups.
        const Reader r(store, "Config");
        r.Single("Anim_TimeStep", v.Anim_TimeStep);
        r.Bool("ProfileLimits", o.ProfileLimits);
    }
    {
        const Reader r(store, "Calibration");
        CalibrationOptions& c = o.Calibration;
        r.Single("CompareTolerance", v.CompareTolerance);
        r.Bool("UseCompareData", c.bUseCompareData);
        r.Bool("ClipBottom", c.bClipBottom);
        r.Int("CompareUnitsDepth", c.CompareUnits[1]);
        r.Bool("ShowErrors", c.bShowErrors);
        // Four error statistics, with keys "Err0_Label", "Err0_Use", "Err0_Precision" through
        // "Err3_Precision".
        for (int k = 0; k < 4; ++k) {
            ErrorStatistic& e = c.ErrStats[static_cast<size_t>(k)];
            const std::string key = "Err" + Num(k);
            r.Text(key + "_Label", e.Label);
            r.Bool(key + "_Use", e.Use);
            r.Int(key + "_Precision", e.Precision);
        }
        // The headwater file's stored path is resolved like the slot files; an empty key gives an
        // empty path.
        v.HeadwaterFile = Resolve(folder, TextOrDefault(r.Raw("HeadwaterFile"), ""));
        v.HWRM = NumOrDefault(r.Raw("HWRM"), 0);
        v.HWRMUnits = r.IntOr<int16_t>("HWRMUnits", 0);
        v.HWELUnits = r.IntOr<int16_t>("HWELUnits", 0);
    }

    // The water-surface and bottom lines of the longitudinal profile share one section, told apart
    // by the prefixes "WS_" and "BTM_".
    LoadLineStyle(store, "Long_Prof", "WS_", o.Contour.PoolLine);
    LoadLineStyle(store, "Long_Prof", "BTM_", o.Contour.BottomLine);
    {
        const Reader r(store, "Vector_Plot");
        r.Bool("ShowWaterSurf", o.Vector.ShowWaterSurf);
        r.Double("VerticalExag", v.VerticalExag);
        r.Single("ArrowSize", v.ArrowSize);
        r.Bool("ScaleAuto", v.ScaleAuto);
        r.Single("VectorScale", o.Vector.VectorScale);
        r.Double("VelocityMin", v.VelocityMin);
        r.Int("VectorColor", o.Vector.VectorColor);
        r.Bool("VectorFill", o.Vector.VectorFill);
    }
    {
        const Reader r(store, "Contour_Plot");
        ContourSettings& c = o.Contour;
        r.Int("LegendPrecisionOpt", c.LegendPrecisionOpt);
        r.Int("LegendPrecision", c.LegendPrecision);
        r.Single("LabelSpacing", c.LabelSpacing);
        r.Bool("FillContours", c.FillContours);
        r.Bool("ShowLabels", c.ShowLabels);
        LoadLineStyle(store, "Contour_Plot", "Major_", c.MajorLine);
        LoadLineStyle(store, "Contour_Plot", "Minor_", c.MinorLine);
        LoadTextStyle(store, "Contour_Plot", "ContLabel_", c.LabelText, font);
        QXPost_Module::LoadPostStyle(store, "Contour_Plot", "Post_", c.PointPost, font);
        QXPost_Module::LoadPostStyle(store, "Contour_Plot", "DataPost_", o.MeasuredPost, font);
        r.Int("nSectors", c.nSectors);
        r.Single("InvPower", c.InvPower);
        r.Int("nPts_Sector", c.nPts_Sector);
        r.Int("nXGrid", c.nXGrid);
        r.Int("nYGrid", c.nYGrid);
    }
    ReadAxes(store, "Time Series", o.TimeSeriesX, o.TimeSeriesY, font);
    ReadAxes(store, "Profiles", o.ProfileX, o.ProfileY, font);

    {
        const Reader r(store, "Parameters");
        // Rows 0 to MaxConstituents + 2 are read, e.g. 29 gives rows 0 to 31. The loop stops early
        // at the first row the table does not have. Keys are "Param" p "_" name, e.g.
        // "Param3_Max".
        const int last = static_cast<int>(v.MaxConstituents) + 2;
        for (int p = 0; p <= last && s.Parameters.HasRow(p); ++p) {
            ParameterRow& row = s.Parameters.Row(p);
            const std::string key = "Param" + Num(p) + "_";
            r.Text(key + "Caption", row.Caption);
            r.Single(key + "Max", row.Max);
            r.Single(key + "Min", row.Min);
            r.Single(key + "MajInt", row.MajInt);
            r.Single(key + "MinInt", row.MinInt);
            r.Text(key + "Units", row.Units);
            r.Int(key + "Precision", row.Precision);
        }
    }
    // CompareFile is read from "Calibration" only after the parameter rows; StoreProject likewise
    // writes it after them.
    v.CompareFile = Resolve(folder, TextOrDefault(store.GetValue("Calibration", "CompareFile"), ""));

    ReadSeries(store, s.Chart.SeriesChart.Series);
    ReadAxes(store, "General Series", o.GeneralSeriesX, o.GeneralSeriesY, font);
    ReadAxes(store, "Segment Sections", o.SectionX, o.SectionY, font);
}

// Writes the keys that ApplyProject reads, plus "QXControl". The four grid dimensions come from
// slot 1's loaded file when there is one, otherwise from the values read from the project. Every
// stored path is written relative to projectFolder.
void StoreProject(ViewerSession& s, IniStore& store, std::string_view projectFolder) {
    using namespace Plotting_Module;
    const ViewerSettings& v = s.Settings;
    const ViewOptions& o = s.Options;
    const auto relative = [&](const std::string& path) { return RelativePath(projectFolder, path); };
    // Null when slot 1 has no loaded file; each use below checks it.
    const std::shared_ptr<const LinkageFile> first = s.Slots.File(1);

    {
        const Writer w(store, "Config");
        w.Int("Starting Year", v.StartYear);
        w.Bool("Grid_Active", v.Grid_Active);
        w.Bool("Grid_Show", v.Grid_Show);
        w.Int("Waterbodies", first ? first->NWB() : o.Dimensions.Waterbodies);
        w.Int("Branches", first ? first->NBR() : o.Dimensions.Branches);
        w.Int("Segments", first ? first->IMX() : o.Dimensions.Segments);
        w.Int("Layers", first ? first->KMX() : o.Dimensions.Layers);
        w.Int("Grid_Label", v.Grid_Label);
        w.Int("DistanceUnits", o.Calibration.CompareUnits[0]);
        w.Int("Array_Visualizer", o.Array_Visualizer);
    }

    // Every slot up to kSlots gets its section, including slots past the one where ApplyProject
    // stopped reading.
    for (int i = 1; i <= ViewerSession::kSlots; ++i) {
        const std::string section = SlotSection(i);
        const Writer w(store, section);
        const size_t index = static_cast<size_t>(i);
        const std::shared_ptr<const LinkageFile> file = s.Slots.File(i);
        w.Text("QXLFileName", relative(s.ProjectSlotPaths[index]));
        // The loaded file's active count wins; without a file, the count read from the project is
        // written back.
        w.Int("nActiveContituents", file ? file->NumActive() : s.Slot[index].nActiveConstituents);
        SaveTextStyle(store, section, "Title0_", s.Chart.Headings[index][0]);
        SaveTextStyle(store, section, "Title1_", s.Chart.Headings[index][1]);
        // Branch keys are written only for a slot with a loaded file, for j = 1 to its NBR.
        // Identifiers come from the session's BranchID list for every slot, and mouth distances
        // from that slot's own list. An index past either list writes an empty identifier or
        // kNotSet.
        if (file) {
            const std::vector<float>& mouth = s.Slots.BranchMouthRM(i);
            for (int j = 1; j <= file->NBR(); ++j) {
                const size_t b = static_cast<size_t>(j);
                w.Text("Br" + Num(j) + "_ID", b < s.BranchID.size() ? s.BranchID[b] : std::string());
                w.Single("Br" + Num(j) + "_MouthRM", b < mouth.size() ? mouth[b] : LinkageSlots::kNotSet);
            }
        }
        WriteAxes(store, section, s.Axes[index].KeptX, s.Axes[index].KeptY);
    }

    {
        const Writer w(store, "Config");
        // QXControl is made relative to the control file's own folder rather than the project
        // folder; ApplyProject reads no QXControl key.
        const std::string controlFolder = SplitPath(v.ControlFilePath).folder;
        w.Text("QXControl", RelativePath(controlFolder, v.ControlFilePath));
        w.Single("Anim_TimeStep", v.Anim_TimeStep);
        w.Bool("ProfileLimits", o.ProfileLimits);
    }
    {
        const Writer w(store, "Calibration");
        const CalibrationOptions& c = o.Calibration;
        w.Single("CompareTolerance", v.CompareTolerance);
        w.Bool("UseCompareData", c.bUseCompareData);
        w.Int("CompareUnitsDepth", c.CompareUnits[1]);
        w.Bool("ClipBottom", c.bClipBottom);
        w.Bool("ShowErrors", c.bShowErrors);
        // The same four "Err" k key groups that ApplyProject reads.
        for (int k = 0; k < 4; ++k) {
            const ErrorStatistic& e = c.ErrStats[static_cast<size_t>(k)];
            const std::string key = "Err" + Num(k);
            w.Text(key + "_Label", e.Label);
            w.Bool(key + "_Use", e.Use);
            w.Int(key + "_Precision", e.Precision);
        }
        w.Text("HeadwaterFile", relative(v.HeadwaterFile));
        w.Single("HWRM", v.HWRM);
        w.Int("HWRMUnits", v.HWRMUnits);
        w.Int("HWELUnits", v.HWELUnits);
    }
    SaveLineStyle(store, "Long_Prof", "WS_", o.Contour.PoolLine);
    SaveLineStyle(store, "Long_Prof", "BTM_", o.Contour.BottomLine);
    {
        const Writer w(store, "Vector_Plot");
        w.Bool("ShowWaterSurf", o.Vector.ShowWaterSurf);
        w.Double("VerticalExag", v.VerticalExag);
        w.Single("ArrowSize", v.ArrowSize);
        w.Bool("ScaleAuto", v.ScaleAuto);
        w.Single("VectorScale", o.Vector.VectorScale);
        w.Double("VelocityMin", v.VelocityMin);
        w.Int("VectorColor", o.Vector.VectorColor);
        w.Bool("VectorFill", o.Vector.VectorFill);
    }
    {
        const Writer w(store, "Contour_Plot");
        const ContourSettings& c = o.Contour;
        w.Int("LegendPrecisionOpt", c.LegendPrecisionOpt);
        w.Int("LegendPrecision", c.LegendPrecision);
        w.Single("LabelSpacing", c.LabelSpacing);
        w.Bool("FillContours", c.FillContours);
        w.Bool("ShowLabels", c.ShowLabels);
        SaveLineStyle(store, "Contour_Plot", "Major_", c.MajorLine);
        SaveLineStyle(store, "Contour_Plot", "Minor_", c.MinorLine);
        SaveTextStyle(store, "Contour_Plot", "ContLabel_", c.LabelText);
        QXPost_Module::SavePostStyle(store, "Contour_Plot", "Post_", c.PointPost);
        QXPost_Module::SavePostStyle(store, "Contour_Plot", "DataPost_", o.MeasuredPost);
        w.Int("nSectors", c.nSectors);
        w.Single("InvPower", c.InvPower);
        w.Int("nPts_Sector", c.nPts_Sector);
        w.Int("nXGrid", c.nXGrid);
        w.Int("nYGrid", c.nYGrid);
    }
    WriteAxes(store, "Time Series", o.TimeSeriesX, o.TimeSeriesY);
    WriteAxes(store, "Profiles", o.ProfileX, o.ProfileY);
    {
        const Writer w(store, "Parameters");
        // The same row range as ApplyProject: rows 0 to MaxConstituents + 2, stopping at the first
        // missing row.
        const int last = static_cast<int>(v.MaxConstituents) + 2;
        for (int p = 0; p <= last && s.Parameters.HasRow(p); ++p) {
            const ParameterRow& row = s.Parameters.Row(p);
            const std::string key = "Param" + Num(p) + "_";
            w.Text(key + "Caption", row.Caption);
            w.Single(key + "Max", row.Max);
            w.Single(key + "Min", row.Min);
            w.Single(key + "MajInt", row.MajInt);
            w.Single(key + "MinInt", row.MinInt);
            w.Text(key + "Units", row.Units);
            w.Int(key + "Precision", row.Precision);
        }
    }
    // Written directly to the store, relative to the project folder like the other paths.
    store.SetValue("Calibration", "CompareFile", relative(v.CompareFile));

    const SeriesList& series = s.Chart.SeriesChart.Series;
    // Only entries 1 to 10 that the list actually has are considered, and an entry with nPoints of
    // 0 or 1 is skipped. A skipped entry's section, if the loaded store already holds one, is left
    // as the old file had it.
    for (int n = 1; n <= 10 && static_cast<size_t>(n) < series.size(); ++n) {
        const DataSeries& e = series[static_cast<size_t>(n)];
        if (e.nPoints <= 1) continue;
        const Writer w(store, SeriesSection(n));
        w.Text("Legend", e.Legend);
        w.Int("WhichAxis", e.WhichAxis);
        w.Bool("Show", e.Show);
        w.Int("Color", e.MainStyle.MainLine.LineColor);
        w.Single("Thickness", e.MainStyle.MainLine.LineThickness);
        w.Int("Style", e.MainStyle.MainLine.LinePattern);
        w.Int("Symbol", e.MainStyle.MainSymbol.Symbol);
        w.Single("Symbol_Size", e.MainStyle.MainSymbol.SymSize);
        w.Int("nPoints", e.nPoints);
        w.Double("InvalidFlag", e.InvalidFlag);
        w.Double("Conv_Mult", e.Conv_Mult);
        w.Double("Conv_Add", e.Conv_Add);
    }
    {
        // "Coordinates" is written after the series, while ApplyProject reads it before the second
        // pass over "Config"; the order of sections in the store does not change what is read.
        const Writer w(store, "Coordinates");
        w.Double("WorldX", v.WorldX);
        w.Double("WorldY", v.WorldY);
        w.Int("Zone", o.Kml.Zone);
        w.Int("Opacity", v.Opacity);
        w.Int("OpacityOutline", v.OpacityOutline);
        w.Int("GridBackColor", o.Kml.GridBackColor);
        w.Int("GridLineColor", o.Kml.GridLineColor);
        w.Bool("bGridTransparent", o.Kml.bGridTransparent);
        w.Single("GridInvalid", v.GridInvalid);
    }
    WriteAxes(store, "General Series", o.GeneralSeriesX, o.GeneralSeriesY);
    WriteAxes(store, "Segment Sections", o.SectionX, o.SectionY);
}

// Loads the file it will replace so that keys StoreProject does not write are carried over. When
// that load fails, the store is emptied and nothing is written. The store is emptied after saving
// whether or not the save succeeded, and the save's status is returned.
Status WriteProject(ViewerSession& session) {
    IniStore& store = session.Store;
    if (Status existing = store.LoadFile(session.ProjectPath, true); !existing) {
        store.Clear();
        return Status::Error("The project was not saved: the file it would replace cannot be read.\n" +
                             existing.message);
    }
    // Relative paths are relative to the folder the project is written to.
    StoreProject(session, store, SplitPath(session.ProjectPath).folder);
    Status saved = store.SaveFile(session.ProjectPath, true, false);
    store.Clear();
    return saved;
}

}  // namespace QXPrePro_Module
