/*
 * Sets the contour options' defaults, derives evenly spaced contour levels from a value range,
 * tells labelled levels from the others, and reads and writes the option keys of the project
 * file's two sections. Each section has one key list (LongProfKeys, ContourPlotKeys) that is
 * walked by either a Reading or a Saving visitor, so loading and saving use the same key names in
 * the same order. Reading checks limited values and can collect messages about rejected ones.
 * Saving writes every value as it stands. DeriveLevels settles the intervals and calls MakeLevels,
 * and changes the settings only once the levels exist.
 */
#include "ContourSettings.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "IniKeys.h"
#include "NumberText.h"

using namespace General_Utilities;

namespace Contour_Module {

namespace {

// The defaults of a line style: thickness (inches) and colour, solid.
void DefaultLine(LineStyle& line, float thickness, Colour colour) {
    line.LineThickness = thickness;
    line.LineColor = colour;
    line.LinePattern = 0;
}

}  // namespace

void SetContourDefaults(ContourSettings& c, std::string_view defaultFont, Colour defaultColor) {
    c.ResetLevels = true;
    c.nSectors = 4;
    c.InvPower = 2;
    c.nPts_Sector = 2;
    c.nXGrid = 21;
    c.nYGrid = 11;
    c.ShowLines = true;
    c.ColorLines = false;
    DefaultLine(c.MajorLine, 0.02f, ColorBlue);
    DefaultLine(c.MinorLine, 0.01f, defaultColor);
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
    // This copy must follow the label setup above, so the post label takes over the font, back
    // colour and box before its size, italics and colour are changed.
    c.PointPost.Label = c.LabelText;
    c.PointPost.Label.TextSize = 6;
    c.PointPost.Label.TextItalic = true;
    c.PointPost.Label.TextColor = ColorGrey;
    c.PointPost.ShowSymbols = true;
    c.PointPost.ShowLabels = true;
    DefaultLine(c.PoolLine, 0.01f, ColorBlue);
    DefaultLine(c.BottomLine, 0.02f, defaultColor);
}

bool IsMajorLevel(const ContourSettings& settings, float level) {
    if (settings.Levels.empty() || settings.MajorInterval == 0) return false;
    const float t = (level - settings.Levels.front()) / settings.MajorInterval;
    // With the first level 0 and MajorInterval 1, level 3 gives t = 3 and is major, while 2.5
    // gives t = 2.5 and is not. The isfinite test rejects t when the division overflows.
    return std::isfinite(t) && IsClose(t, std::floor(t), 1e-6);
}

Outcome MakeLevels(std::vector<float>& levels, float first, float span, float minor) {
    // In single precision, as the levels themselves are kept.
    const float steps = span / minor + 1;
    // With span 10 and minor 2.5, steps is 5, giving five levels from first to first + 10. A steps
    // of 4.5 rounds to 4.
    const double count = RoundHalfEven(steps);
    // A minor of 0 makes steps infinite, and the infinite count is refused here.
    if (count > kMaxLevels)
        return Outcome::Refused("Too many contour levels: at most " + std::to_string(kMaxLevels) +
                                " can be drawn.  Please enter a larger minor increment.");
    // Written as a negated comparison so a NaN count (0 / 0) is refused too, along with counts
    // that round to 0.
    if (!(count >= 1))
        return Outcome::Refused("No contour levels lie between the minimum and the maximum contour.");
    levels.resize(static_cast<size_t>(count));
    // Each level is first plus a multiple of minor rather than a running sum, so rounding error
    // does not build up from level to level.
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = first + static_cast<float>(i) * minor;
    return Outcome::Ok();
}

Outcome DeriveLevels(ContourSettings& settings, float max, float min, float majInt, float minInt) {
    float major = majInt;
    float minor = minInt;
    // The negated tests also replace NaN intervals. With max 10, min 0 and no intervals, major is
    // 1 and minor 0.5, giving 21 levels from 0.
    if (!(major > 0)) major = std::fabs(max - min) / 10;
    if (!(minor > 0)) minor = major / 2;
    // After the swap, minor is the smaller spacing, so the levels step by it and the major spacing
    // picks out every few of them.
    if (major < minor) std::swap(major, minor);
    if (!(minor > 0))
        return Outcome::Refused(
            "Contour Error!  Division by 0.  Probably bad contour levels and/or intervals.");
    std::vector<float> levels;
    // The levels are built in a local vector from the smaller end over the absolute span, so the
    // order of max and min does not matter. A refusal leaves the settings as they were.
    if (Outcome made = MakeLevels(levels, MinOf(min, max), std::fabs(max - min), minor); !made) return made;
    settings.Levels = std::move(levels);
    settings.MajorInterval = major;
    settings.MinorInterval = minor;
    return Outcome::Ok();
}

namespace {

// Keys prefix + "ShowSymbols", prefix + "ShowLabels", the marker's series style under prefix + "Line_"
// and the value's text style under prefix + "Label_"; P is const when saving.
template <class Keys, class P>
void PostStyleKeys(const Keys& key, std::string_view prefix, P& style) {
    const std::string p(prefix);
    key(p + "ShowSymbols", style.ShowSymbols);
    key(p + "ShowLabels", style.ShowLabels);
    key(p + "Line_", style.Series);
    key(p + "Label_", style.Label);
}

// Reading the keys of a section with the style records they hold. A key with limits keeps the value in
// force when its stored text is no number or lies outside them (above low when lowOpen), and says so
// with its place; whole numbers are rounded first, and `fix` turns a stored value into the field's.
class Reading : public IniKeyReader {
  public:
    Reading(const IniStore& store, std::string_view section, std::string_view font,
            std::vector<std::string>* messages = nullptr)
        : IniKeyReader(store, section), font_(font), messages_(messages) {}
    using IniKeyReader::operator();
    // The style records go by type to the plotting module's loaders.
    void operator()(std::string_view prefix, LineStyle& style) const {
        Plotting_Module::LoadLineStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, TextStyle& style) const {
        Plotting_Module::LoadTextStyle(Store(), Section(), prefix, style, font_);
    }
    void operator()(std::string_view prefix, SeriesStyle& style) const {
        Plotting_Module::LoadSeriesStyle(Store(), Section(), prefix, style);
    }
    // PostStyleKeys calls back into the overloads above for the post's series and label records.
    void operator()(std::string_view prefix, PostStyle& style) const { PostStyleKeys(*this, prefix, style); }

    template <class T, class Fix = T (*)(T)>
    void Limited(
        std::string_view key, T& value, T low, T high, bool lowOpen = false,
        Fix fix = [](T v) { return v; }) const {
        // A key the store lacks, or a blank one, returns here: the value stays and no message is
        // made.
        const std::string text(TrimBlanks(Text(key)));
        if (text.empty()) return;
        // Non-numeric text becomes NaN, which fails every comparison below and so is reported.
        double v = IsNumeric(text) ? Val(text) : std::nan("");
        if constexpr (std::is_integral_v<T>) v = RoundHalfEven(v);
        // The range test comes before the cast because converting an out-of-range double to an
        // integer is undefined. For example, "-1" for LegendPrecisionOpt passes, `fix` turns it
        // into 1, and 1 is accepted.
        if (v >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
            v <= static_cast<double>(std::numeric_limits<T>::max()))
            v = static_cast<double>(fix(static_cast<T>(v)));
        // With lowOpen, as for InvPower, a value equal to low is rejected: 0 is refused, 0.001
        // accepted.
        const bool aboveLow = lowOpen ? v > static_cast<double>(low) : v >= static_cast<double>(low);
        if (aboveLow && v <= static_cast<double>(high)) {
            value = static_cast<T>(v);
            return;
        }
        // Without a message list, a rejected value is kept silently.
        if (!messages_) return;
        const std::string range =
            (lowOpen ? "greater than " + Shown(low) + " and at most " : "from " + Shown(low) + " to ") +
            Shown(high);
        messages_->push_back(KeptValueMessage(Store().LineOf(Section(), key), Section(), key, text,
                                              "is not " + range, Shown(value)));
    }

  private:
    template <class T>
    static std::string Shown(T value) {
        return KeptValueText(value);
    }

    std::string_view font_;
    std::vector<std::string>* messages_;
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
    void operator()(std::string_view prefix, const SeriesStyle& style) const {
        Plotting_Module::SaveSeriesStyle(Store(), Section(), prefix, style);
    }
    void operator()(std::string_view prefix, const PostStyle& style) const {
        PostStyleKeys(*this, prefix, style);
    }
    // Saving ignores the limits and any `fix`; the extra arguments are swallowed and the field is
    // written unchanged.
    template <class T, class... Rest>
    void Limited(std::string_view key, T value, Rest...) const {
        (*this)(key, value);
    }
};

// The keys of each section in the order the project file writes them; C is const when saving.
template <class Keys, class C>
void LongProfKeys(const Keys& key, C& c) {
    key("WS_", c.PoolLine);
    key("BTM_", c.BottomLine);
}

// The explicit int16_t arguments make the int literals and int32_t limits convert to the field's
// type, where plain deduction would fail on the mixed types.
template <class Keys, class C, class P>
void ContourPlotKeys(const Keys& key, C& c, P* measuredPost) {
    // A Boolean writer stores True as -1; both readers of the option take any non-zero as fixed.
    key.template Limited<int16_t>("LegendPrecisionOpt", c.LegendPrecisionOpt, 0, 1, false,
                                  [](int16_t v) { return static_cast<int16_t>(v == -1 ? 1 : v); });
    key.template Limited<int16_t>("LegendPrecision", c.LegendPrecision, 0, kMaxLegendPrecision);
    key.Limited("LabelSpacing", c.LabelSpacing, kMinLabelSpacing, kMaxLabelSpacing);
    key("FillContours", c.FillContours);
    key("ShowLabels", c.ShowLabels);
    key("Major_", c.MajorLine);
    key("Minor_", c.MinorLine);
    key("ContLabel_", c.LabelText);
    key("Post_", c.PointPost);
    // The measured-data post keys appear only when a style is supplied, in both reading and
    // saving.
    if (measuredPost) key("DataPost_", *measuredPost);
    key.Limited("nSectors", c.nSectors, kMinSectors, kMaxSectors);
    key.Limited("InvPower", c.InvPower, 0.0f, kMaxInvPower, true);
    // nPts_Sector has no limits, so any stored value is taken.
    key("nPts_Sector", c.nPts_Sector);
    key.template Limited<int16_t>("nXGrid", c.nXGrid, kMinGridPoints, kMaxGridPoints);
    key.template Limited<int16_t>("nYGrid", c.nYGrid, kMinGridPoints, kMaxGridPoints);
}

}  // namespace

void LoadLongProfLines(const IniStore& store, ContourSettings& settings) {
    // Only line styles are read in this section, so it needs neither a default font nor a message
    // list.
    LongProfKeys(Reading(store, kLongProfSection, {}), settings);
}

void SaveLongProfLines(IniStore& store, const ContourSettings& settings) {
    LongProfKeys(Saving(store, kLongProfSection), settings);
}

std::vector<std::string> LoadContourPlot(const IniStore& store, ContourSettings& settings,
                                         std::string_view defaultFont, PostStyle* measuredPost) {
    std::vector<std::string> messages;
    // The temporary Reading fills `messages` while the whole key list is walked, and the list is
    // returned afterwards.
    ContourPlotKeys(Reading(store, kContourPlotSection, defaultFont, &messages), settings, measuredPost);
    return messages;
}

void SaveContourPlot(IniStore& store, const ContourSettings& settings, const PostStyle* measuredPost) {
    // Saving writes each key in the same order that LoadContourPlot reads them.
    ContourPlotKeys(Saving(store, kContourPlotSection), settings, measuredPost);
}

}  // namespace Contour_Module
