/*
 * Reads and writes a post style's symbol and label switches and its line and label styles under
 * keys that share one prefix. It also fills contour settings with fixed defaults and builds a
 * settings participant that resets the contour options and derives the measured post style from
 * them. LoadPostStyle and SavePostStyle use the same key names, so a style saved under a prefix
 * reads back under that prefix. TitledAxis returns a copy of an axis with its caption replaced.
 */
#include "ViewOptions.h"

using namespace General_Utilities;

namespace QXPost_Module {

// Each switch passes its current value to BoolOrDefault as the fallback for a missing key. The
// series keys carry Line_ after the prefix and the label keys carry Label_.
void LoadPostStyle(const IniStore& store, std::string_view section, std::string_view prefix, PostStyle& style,
                   std::string_view defaultFont) {
    const std::string p(prefix);
    style.ShowSymbols = BoolOrDefault(store.GetValue(section, p + "ShowSymbols"), style.ShowSymbols);
    style.ShowLabels = BoolOrDefault(store.GetValue(section, p + "ShowLabels"), style.ShowLabels);
    Plotting_Module::LoadSeriesStyle(store, section, p + "Line_", style.Series);
    Plotting_Module::LoadTextStyle(store, section, p + "Label_", style.Label, defaultFont);
}

void SavePostStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const PostStyle& style) {
    const std::string p(prefix);
    store.SetValue(section, p + "ShowSymbols", BoolText(style.ShowSymbols));
    store.SetValue(section, p + "ShowLabels", BoolText(style.ShowLabels));
    Plotting_Module::SaveSeriesStyle(store, section, p + "Line_", style.Series);
    Plotting_Module::SaveTextStyle(store, section, p + "Label_", style.Label);
}

}  // namespace QXPost_Module

namespace Contour_Module {

// Overwrites every field it sets with fixed values, whatever the settings held before. Only the
// font and the minor-line, bottom-line and label text colours come from the arguments.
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
    // The point post label starts as a copy of the contour label, so it keeps that label's white
    // back colour and box while its font, size, weight, slant and colour are set over it.
    // LabelText must therefore be filled before this copy.
    c.PointPost.Label = c.LabelText;
    c.PointPost.Label.TextFont = defaultFont;
    c.PointPost.Label.TextSize = 6;
    c.PointPost.Label.TextBold = false;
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

}  // namespace Contour_Module

SettingsParticipant ViewOptionsParticipant(ViewOptions& options, const ProgramSettings& program) {
    SettingsParticipant participant;
    // The load step ignores the store: it resets the contour options to the fixed defaults and
    // always succeeds.
    participant.load = [&options, &program](const IniStore&) {
        Contour_Module::SetContourDefaults(options.Contour, program.DefaultFont, program.DefaultColor);
        return Outcome::Ok();
    };
    // The measured post style takes a copy of the contour's point post with whatever switches it
    // holds at that time. Only after that are the contour's own point symbols and labels turned
    // off, so the copy has to come first.
    participant.defaults = [&options](const IniStore&) {
        options.MeasuredPost = options.Contour.PointPost;
        options.Contour.PointPost.ShowSymbols = false;
        options.Contour.PointPost.ShowLabels = false;
    };
    return participant;
}

ValueAxis TitledAxis(const ValueAxis& defaults, std::string_view title) {
    ValueAxis axis = defaults;
    axis.Title.Caption = title;
    return axis;
}
