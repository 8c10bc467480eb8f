#include "ContourSettings.h"

#include <cmath>

#include "IniKeys.h"

using namespace General_Utilities;

namespace Contour_Module {

void SetContourDefaults(ContourSettings& c, std::string_view defaultFont, Colour defaultColor) {
    c.ResetLevels = true;
    c.nSectors = 4;
    c.InvPower = 2;
    c.nPts_Sector = 2;
    c.nXGrid = 21;
    c.nYGrid = 11;
    c.ShowLines = true;
    c.ColorLines = false;
    c.MajorLine.LineThickness = 0.02f;
    c.MajorLine.LineColor = ColorBlue;
    c.MajorLine.LinePattern = 0;
    c.MinorLine.LineThickness = 0.01f;
    c.MinorLine.LineColor = defaultColor;
    c.MinorLine.LinePattern = 0;
    c.ShowLabels = true;
    c.LabelSpacing = 2;
    c.LabelText.TextFont = defaultFont;
    c.LabelText.TextSize = 8;
    c.LabelText.TextBold = false;
    c.LabelText.TextItalic = false;
    c.LabelText.TextColor = defaultColor;
    c.LabelText.TextBackColor = ColorWhite;
    c.LabelText.bBox = true;
    c.FillContours = true;
    c.ClipRange = true;
    c.ShowLegend = true;
    c.LegendPrecisionOpt = 0;
    c.LegendPrecision = 2;
    c.PointPost.Series.MainSymbol.Symbol = 0;
    c.PointPost.Series.MainSymbol.SymSize = 0.075f;
    c.PointPost.Label = c.LabelText;
    c.PointPost.Label.TextSize = 6;
    c.PointPost.Label.TextItalic = true;
    c.PointPost.Label.TextColor = ColorGrey;
    c.PointPost.ShowSymbols = true;
    c.PointPost.ShowLabels = true;
    c.PoolLine.LineThickness = 0.01f;
    c.PoolLine.LineColor = ColorBlue;
    c.PoolLine.LinePattern = 0;
    c.BottomLine.LineThickness = 0.02f;
    c.BottomLine.LineColor = defaultColor;
    c.BottomLine.LinePattern = 0;
}

bool IsMajorLevel(const ContourSettings& settings, float level) {
    if (settings.Levels.empty() || settings.MajorInterval == 0) return false;
    const float t = (level - settings.Levels.front()) / settings.MajorInterval;
    return std::isfinite(t) && IsClose(t, std::floor(t), 1e-6);
}

Outcome MakeLevels(std::vector<float>& levels, float first, float span, float minor) {
    // In single precision, as the levels themselves are kept.
    const float steps = span / minor + 1;
    const double count = RoundHalfEven(steps);
    if (count > kMaxLevels)
        return Outcome::Refused("Too many contour levels: at most " + std::to_string(kMaxLevels) +
                                " can be drawn.  Please enter a larger minor increment.");
    if (!(count >= 1))
        return Outcome::Refused("No contour levels lie between the minimum and the maximum contour.");
    levels.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = first + static_cast<float>(i) * minor;
    return Outcome::Ok();
}

Outcome DeriveLevels(ContourSettings& settings, float max, float min, float majInt, float minInt) {
    float major = majInt;
    float minor = minInt;
    if (!(major > 0)) major = std::fabs(max - min) / 10;
    if (!(minor > 0)) minor = major / 2;
    if (major < minor) std::swap(major, minor);
    if (!(minor > 0))
        return Outcome::Refused(
            "Contour Error!  Division by 0.  Probably bad contour levels and/or intervals.");
    std::vector<float> levels;
    if (Outcome made = MakeLevels(levels, MinOf(min, max), std::fabs(max - min), minor); !made) return made;
    settings.Levels = std::move(levels);
    settings.MajorInterval = major;
    settings.MinorInterval = minor;
    return Outcome::Ok();
}

namespace {

constexpr std::string_view kContourPlot = "Contour_Plot";
constexpr std::string_view kLongProf = "Long_Prof";

// The key readers and writers of the two sections, with the style records they hold.
class Reading : public IniKeyReader {
  public:
    Reading(const IniStore& store, std::string_view section, std::string_view font)
        : IniKeyReader(store, section), font_(font) {}
    using IniKeyReader::operator();
    void operator()(std::string_view prefix, LineStyle& style) const {
        Plotting_Module::LoadLineStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, TextStyle& style) const {
        Plotting_Module::LoadTextStyle(Store(), Section(), prefix, style, font_);
    }
    void operator()(std::string_view prefix, PostStyle& style) const {
        const std::string p(prefix);
        (*this)(p + "ShowSymbols", style.ShowSymbols);
        (*this)(p + "ShowLabels", style.ShowLabels);
        Plotting_Module::LoadSeriesStyle(Store(), Section(), p + "Line_", style.Series);
        (*this)(p + "Label_", style.Label);
    }

  private:
    std::string_view font_;
};

class Saving : public IniKeyWriter {
  public:
    Saving(IniStore& store, std::string_view section) : IniKeyWriter(store, section) {}
    using IniKeyWriter::operator();
    void operator()(std::string_view prefix, const LineStyle& style) const {
        Plotting_Module::SaveLineStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, const TextStyle& style) const {
        Plotting_Module::SaveTextStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, const PostStyle& style) const {
        const std::string p(prefix);
        (*this)(p + "ShowSymbols", style.ShowSymbols);
        (*this)(p + "ShowLabels", style.ShowLabels);
        Plotting_Module::SaveSeriesStyle(Store(), Section(), p + "Line_", style.Series);
        (*this)(p + "Label_", style.Label);
    }
};

// The keys of each section in the order the project file writes them; C is const when saving.
template <class Keys, class C>
void LongProfKeys(const Keys& key, C& c) {
    key("WS_", c.PoolLine);
    key("BTM_", c.BottomLine);
}

template <class Keys, class C, class P>
void ContourPlotKeys(const Keys& key, C& c, P* measuredPost) {
    key("LegendPrecisionOpt", c.LegendPrecisionOpt);
    key("LegendPrecision", c.LegendPrecision);
    key("LabelSpacing", c.LabelSpacing);
    key("FillContours", c.FillContours);
    key("ShowLabels", c.ShowLabels);
    key("Major_", c.MajorLine);
    key("Minor_", c.MinorLine);
    key("ContLabel_", c.LabelText);
    key("Post_", c.PointPost);
    if (measuredPost) key("DataPost_", *measuredPost);
    key("nSectors", c.nSectors);
    key("InvPower", c.InvPower);
    key("nPts_Sector", c.nPts_Sector);
    key("nXGrid", c.nXGrid);
    key("nYGrid", c.nYGrid);
}

// Puts back the value in force when the value read lies outside [low, high] (or is no number), with a
// message naming the place.
template <class T>
void KeepInRange(T& value, T before, T low, T high, bool lowOpen, std::string_view key,
                 std::string_view fileName, std::vector<std::string>& messages) {
    const bool aboveLow = lowOpen ? value > low : value >= low;
    if (aboveLow && value <= high) return;
    const std::string range = lowOpen ? "greater than " + ShortestText(static_cast<double>(low)) + " and at most "
                                      : "from " + ShortestText(static_cast<double>(low)) + " to ";
    messages.push_back(std::string(fileName) + ", section [" + std::string(kContourPlot) + "], key " +
                       std::string(key) + ": " + ShortestText(static_cast<double>(value)) + " is not " + range +
                       ShortestText(static_cast<double>(high)) + "; " +
                       ShortestText(static_cast<double>(before)) + " is kept.");
    value = before;
}

}  // namespace

void LoadLongProfLines(const IniStore& store, ContourSettings& settings) {
    LongProfKeys(Reading(store, kLongProf, {}), settings);
}

void SaveLongProfLines(IniStore& store, const ContourSettings& settings) {
    LongProfKeys(Saving(store, kLongProf), settings);
}

std::vector<std::string> LoadContourPlot(const IniStore& store, ContourSettings& settings,
                                         std::string_view defaultFont, PostStyle* measuredPost,
                                         std::string_view fileName) {
    const ContourSettings before = settings;
    ContourPlotKeys(Reading(store, kContourPlot, defaultFont), settings, measuredPost);

    std::vector<std::string> messages;
    ContourSettings& c = settings;
    // A Boolean writer stores True as -1; both readers of the option take any non-zero as fixed.
    if (c.LegendPrecisionOpt == -1) c.LegendPrecisionOpt = 1;
    KeepInRange<int16_t>(c.LegendPrecisionOpt, before.LegendPrecisionOpt, 0, 1, false, "LegendPrecisionOpt",
                         fileName, messages);
    KeepInRange<int16_t>(c.LegendPrecision, before.LegendPrecision, 0, kMaxLegendPrecision, false,
                         "LegendPrecision", fileName, messages);
    KeepInRange(c.LabelSpacing, before.LabelSpacing, kMinLabelSpacing, kMaxLabelSpacing, false, "LabelSpacing",
                fileName, messages);
    KeepInRange(c.nSectors, before.nSectors, kMinSectors, kMaxSectors, false, "nSectors", fileName, messages);
    KeepInRange(c.InvPower, before.InvPower, 0.0f, kMaxInvPower, true, "InvPower", fileName, messages);
    KeepInRange<int16_t>(c.nXGrid, before.nXGrid, kMinGridPoints, kMaxGridPoints, false, "nXGrid", fileName,
                         messages);
    KeepInRange<int16_t>(c.nYGrid, before.nYGrid, kMinGridPoints, kMaxGridPoints, false, "nYGrid", fileName,
                         messages);
    return messages;
}

void SaveContourPlot(IniStore& store, const ContourSettings& settings, const PostStyle* measuredPost) {
    ContourPlotKeys(Saving(store, kContourPlot), settings, measuredPost);
}

}  // namespace Contour_Module
