/*
 * Manages the list of line-chart series: indexed from 1, entry 0 unused, at least ten entries. It
 * sizes and resets entries, sets the start-up defaults, reads and writes each entry's line and
 * marker under its own settings section, and writes the shown series as tab-separated text.
 * Loading and saving share one key list, so both go through the same keys in the same order.
 */
#include "SeriesList.h"

#include <algorithm>

#include "ColourRamp.h"
#include "IniKeys.h"
#include "SafeSave.h"

using namespace General_Utilities;

namespace Plot_Series_Module {

namespace {

// Ten entries besides entry 0; the settings sections cover exactly these.
constexpr int kMinEntries = 10;

// The palette colour wraps every 14 entries, so entry 15 takes Palette16[1]. The legend, the
// conversion and the styles other than the main line are left as they are.
void ResetEntry(DataSeries& s, size_t i) {
    s.InUse = false;
    s.MinMaxType = 0;
    s.InvalidFlag = -999;
    s.WhichAxis = 0;
    s.Show = false;
    s.nPoints = 0;
    s.MainStyle.MainLine.LinePattern = 0;
    s.MainStyle.MainLine.LineThickness = 0.001f;
    s.MainStyle.MainLine.LineColor = Palette16[i % 14];
}

// For example, Section(3) is "Line_Settings3".
std::string Section(int n) {
    return "Line_Settings" + std::to_string(n);
}

// The keys of an entry's line and marker in the order they are written.
template <class S, class Keys>
void LineSettingsKeys(S& style, Keys&& key) {
    // key gets each name with a reference to its field; IniKeyReader or IniKeyWriter decides
    // whether the field is read or written.
    key("Color", style.MainLine.LineColor);
    key("Thickness", style.MainLine.LineThickness);
    key("Style", style.MainLine.LinePattern);
    key("Symbol", style.MainSymbol.Symbol);
    key("Symbol_Size", style.MainSymbol.SymSize);
}

}  // namespace

void SizeSeriesArray(SeriesList& list, int count, bool bResetAll) {
    // A count below 10 still gives 11 entries (0..10); a count of 25 gives 26.
    const size_t size = static_cast<size_t>(std::max(count, kMinEntries)) + 1;
    list.resize(size);
    // Entry 0 is never reset. Without bResetAll, entries in use keep everything, while new entries
    // arrive reset.
    for (size_t i = 1; i < list.size(); ++i)
        if (bResetAll || !list[i].InUse) ResetEntry(list[i], i);
}

void ClearSeries(SeriesList& list) {
    const size_t had = list.size();
    // The list only grows here. Entries above 10 stay untouched, and on growth the new entries
    // from max(had, 1) are reset.
    if (had < static_cast<size_t>(kMinEntries) + 1) {
        list.resize(static_cast<size_t>(kMinEntries) + 1);
        for (size_t i = std::max<size_t>(had, 1); i < list.size(); ++i) ResetEntry(list[i], i);
    }
    for (size_t i = 1; i <= static_cast<size_t>(kMinEntries); ++i) {
        list[i].InUse = false;
        list[i].Show = false;
        list[i].nPoints = 0;
    }
}

void InitSeriesDefaults(SeriesChartState& state, std::string_view defaultFont) {
    SizeSeriesArray(state.Series, kMinEntries, false);
    state.bBackgroundFrame = true;
    for (TextStyle& t : state.HeadingStyleTemplate) {
        t = TextStyle{};
        t.TextFont = defaultFont;
        t.TextColor = ColorBlack;
    }
    state.HeadingStyleTemplate[0].TextBold = true;
    state.HeadingStyleTemplate[0].TextSize = 14;
    state.HeadingStyleTemplate[1].TextSize = 12;
}

void ResetSeriesList(SeriesList& list) {
    // assign first replaces every entry with defaults, so old legends, points and styles are all
    // gone.
    list.assign(static_cast<size_t>(kMinEntries) + 1, DataSeries{});
    for (size_t n = 1; n < list.size(); ++n) {
        DataSeries& s = list[n];
        // Entry n takes Palette16[n - 1]: entry 1 gets colour 0 and entry 10 gets colour 9.
        s.MainStyle.MainLine.LineColor = Palette16[n - 1];
        s.MainStyle.MainLine.LineThickness = 0.01f;
        s.MainStyle.MainSymbol.Symbol = 0;
        s.MainStyle.MainLine.LinePattern = 0;
        s.MainStyle.MainSymbol.SymSize = 0.1f;
        s.Conv_Add = 0;
        s.Conv_Mult = 1;
        s.nPoints = 0;
        s.Show = false;
        s.InvalidFlag = -999;
    }
    list[4].MainStyle.MainLine.LineThickness = 0.02f;
    list[2].MainStyle.MainLine.LineColor = ColorRed;
    // Red is palette entry 4, entry 5's own colour: entry 5 takes the dark blue that entry 2 gave up, so
    // that no two of the ten lines look alike in one chart.
    list[5].MainStyle.MainLine.LineColor = Palette16[1];
    const char* legends[] = {"Generated from Cross Section Data", "Original from Bth File", "Active Edit Bth",
                             "Reference Curve", ""};
    // Entry 5 gets an empty legend; entries 6 to 10 keep the default one.
    for (size_t n = 1; n <= 5; ++n) list[n].Legend = legends[n - 1];
}

void LoadLineSettings(const IniStore& store, SeriesList& list) {
    // A short list is grown first, so that entries 1 to 10 exist to read into.
    if (list.size() < static_cast<size_t>(kMinEntries) + 1) SizeSeriesArray(list, kMinEntries, false);
    for (int n = 1; n <= kMinEntries; ++n)
        LineSettingsKeys(list[static_cast<size_t>(n)].MainStyle, IniKeyReader(store, Section(n)));
}

void SaveLineSettings(IniStore& store, const SeriesList& list) {
    // Writes only the entries the list has, at most ten, so a short list writes fewer sections.
    for (int n = 1; n <= kMinEntries && static_cast<size_t>(n) < list.size(); ++n)
        LineSettingsKeys(list[static_cast<size_t>(n)].MainStyle, IniKeyWriter(store, Section(n)));
}

std::string SeriesText(const SeriesList& list, int count, double xMin, double xMax, bool xIsDate) {
    std::string out;
    // count is clipped to 0 and to the last index: a count of 15 on an 11-entry list reads entries
    // 1 to 10.
    const size_t last = std::min(static_cast<size_t>(std::max(count, 0)), list.empty() ? 0 : list.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        const DataSeries& s = list[i];
        if (!s.Show || s.nPoints <= 0) continue;
        // Only points that the series really holds are read, whatever nPoints claims.
        const size_t points =
            std::min({static_cast<size_t>(s.nPoints), s.XValues.empty() ? 0 : s.XValues.size() - 1,
                      s.YValues.empty() ? 0 : s.YValues.size() - 1});
        // Both bounds are inclusive; an x that is NaN fails both comparisons and is left out.
        const auto inside = [&](size_t j) { return xMin <= s.XValues[j] && s.XValues[j] <= xMax; };
        size_t n = 0;
        // The count line must come before the points, so the points are walked twice.
        for (size_t j = 1; j <= points; ++j) n += inside(j) ? 1 : 0;
        out += " " + std::to_string(n) + " \t" + s.Legend + "\r\n";
        for (size_t j = 1; j <= points; ++j) {
            if (!inside(j)) continue;
            // Days and values kept in single precision are written as the singles they are.
            const double x = s.XValues[j];
            // A double that survives a round trip through float, such as 0.5, is written as float
            // text; 0.1 does not survive it and is written in full.
            const bool singleX = static_cast<double>(static_cast<float>(x)) == x;
            out += xIsDate   ? FormatDate(x, "dd-mmm-yyyy hh:nn")
                   : singleX ? ToText(static_cast<float>(x))
                             : ToText(x);
            out += '\t';
            out += ValueText(s.YValues[j]);
            out += "\r\n";
        }
    }
    return out;
}

Outcome ExportSeriesText(const std::filesystem::path& path, const SeriesList& list, int count, double xMin,
                         double xMax, bool xIsDate) {
    // The text is built whole first, then saved; the outcome of SaveFile is returned as it is.
    return qx::SaveFile(path, SeriesText(list, count, xMin, xMax, xIsDate));
}

}  // namespace Plot_Series_Module
