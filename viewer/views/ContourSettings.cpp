#include "ContourSettings.h"

#include <cmath>
#include <limits>
#include <type_traits>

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

// Reads a key whose value has limits from its stored text: a value outside [low, high] (above low
// when lowOpen), or no number, keeps the value in force and is reported with its place. Whole-number
// fields take the nearest whole number first; `fixed` turns a stored value into the field's (-1 into
// 1 for an option stored as a Boolean).
template <class T, class Fix = T (*)(T)>
void ReadLimited(const IniStore& store, std::string_view key, T& value, T low, T high, bool lowOpen,
                 std::string_view fileName, std::vector<std::string>& messages, Fix fixed = [](T v) { return v; }) {
    const std::string text(TrimBlanks(store.GetValue(kContourPlot, key)));
    if (text.empty()) return;
    double v = IsNumeric(text) ? Val(text) : std::nan("");
    if constexpr (std::is_integral_v<T>) v = RoundHalfEven(v);
    if (v >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
        v <= static_cast<double>(std::numeric_limits<T>::max()))
        v = static_cast<double>(fixed(static_cast<T>(v)));
    const bool aboveLow = lowOpen ? v > static_cast<double>(low) : v >= static_cast<double>(low);
    if (aboveLow && v <= static_cast<double>(high)) {
        value = static_cast<T>(v);
        return;
    }
    const std::string range = (lowOpen ? "greater than " + ShortestText(static_cast<double>(low)) + " and at most "
                                       : "from " + ShortestText(static_cast<double>(low)) + " to ") +
                              ShortestText(static_cast<double>(high));
    messages.push_back(std::string(fileName) + ", section [" + std::string(kContourPlot) + "], key " +
                       std::string(key) + ": " + text + " is not " + range + "; " +
                       ShortestText(static_cast<double>(value)) + " is kept.");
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
    // The limited keys are read on their own below, so that a value beyond the field's type is reported
    // too; the list leaves them as they are.
    ContourSettings& c = settings;
    const ContourSettings before = settings;
    ContourPlotKeys(Reading(store, kContourPlot, defaultFont), settings, measuredPost);
    c.LegendPrecisionOpt = before.LegendPrecisionOpt;
    c.LegendPrecision = before.LegendPrecision;
    c.LabelSpacing = before.LabelSpacing;
    c.nSectors = before.nSectors;
    c.InvPower = before.InvPower;
    c.nXGrid = before.nXGrid;
    c.nYGrid = before.nYGrid;

    std::vector<std::string> messages;
    // A Boolean writer stores True as -1; both readers of the option take any non-zero as fixed.
    ReadLimited<int16_t>(store, "LegendPrecisionOpt", c.LegendPrecisionOpt, 0, 1, false, fileName, messages,
                         [](int16_t v) { return static_cast<int16_t>(v == -1 ? 1 : v); });
    ReadLimited<int16_t>(store, "LegendPrecision", c.LegendPrecision, 0, kMaxLegendPrecision, false, fileName,
                         messages);
    ReadLimited(store, "LabelSpacing", c.LabelSpacing, kMinLabelSpacing, kMaxLabelSpacing, false, fileName,
                messages);
    ReadLimited(store, "nSectors", c.nSectors, kMinSectors, kMaxSectors, false, fileName, messages);
    ReadLimited(store, "InvPower", c.InvPower, 0.0f, kMaxInvPower, true, fileName, messages);
    ReadLimited<int16_t>(store, "nXGrid", c.nXGrid, kMinGridPoints, kMaxGridPoints, false, fileName, messages);
    ReadLimited<int16_t>(store, "nYGrid", c.nYGrid, kMinGridPoints, kMaxGridPoints, false, fileName, messages);
    return messages;
}

void SaveContourPlot(IniStore& store, const ContourSettings& settings, const PostStyle* measuredPost) {
    ContourPlotKeys(Saving(store, kContourPlot), settings, measuredPost);
}

}  // namespace Contour_Module
