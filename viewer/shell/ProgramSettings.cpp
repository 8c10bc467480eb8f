/*
 * Reads and writes the program-wide part of the settings store: the company lines and logo, the
 * default and fixed-width fonts, and the recent-project list. Loading first puts in built-in
 * defaults, then lets each non-blank stored value replace them, and checks fonts against the list
 * of installed fonts. Saving writes the same keys back under the same sections. An empty font list
 * counts every font as installed.
 */
#include "ProgramSettings.h"

#include <algorithm>
#include <cmath>

namespace General_Utilities {

bool FontInstalled(const std::vector<std::string>& fonts, std::string_view name) {
    return fonts.empty() || std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

// front() is reached only with a non-empty list, because an empty list makes FontInstalled true
// and gives "Arial".
std::string ChooseDefaultFont(const std::vector<std::string>& fonts) {
    if (FontInstalled(fonts, "Arial")) return "Arial";
    return fonts.front();
}

Status LoadProgramSettings(const IniStore& store, ProgramSettings& settings,
                           const std::vector<std::string>& fonts, std::string_view settingsPath) {
    const auto get = [&](std::string_view section, std::string_view key) {
        return store.GetValue(section, key);
    };

    settings.CompanyLines = kDefaultCompanyLines;
    settings.bUseLogo = true;
    settings.LogoWidth = 0.5f;
    for (int n = 1; n <= 4; ++n) {
        std::string& line = settings.CompanyLines[static_cast<size_t>(n - 1)];
        line = TextOrDefault(get("CompanyData", "Line" + std::to_string(n)), line);
    }
    settings.bUseLogo = BoolOrDefault(get("CompanyData", "Logo_Use"), true);
    settings.LogoFile = TextOrDefault(get("CompanyData", "Logo_File"), settings.LogoFile);
    settings.LogoWidth = NumOrDefault(get("CompanyData", "LogoWidth"), 0.5f);

    const std::string installedDefault = ChooseDefaultFont(fonts);
    settings.DefaultColor = ColorBlack;
    settings.DefaultFont = TextOrDefault(get("General", "DefaultFont"), installedDefault);
    // A stored font that is not in the installed list falls back to the installed default rather
    // than being kept.
    if (!FontInstalled(fonts, settings.DefaultFont)) settings.DefaultFont = installedDefault;

    std::string fixed = settings.DefaultFont;
    for (const std::string& font : fonts) {
        if (EqualsIgnoreCase(font, "Courier New")) {
            fixed = font;
            break;
        }
    }
    settings.FixedFont = TextOrDefault(get("General", "FixedFont"), fixed);
    settings.FixedFontSize = NumOrDefault(get("General", "FixedFontSize"), settings.FixedFontSize);
    // Non-numeric text reads as 0 in NumOrDefault, so it also ends up as size 8.
    if (settings.FixedFontSize == 0) settings.FixedFontSize = 8;

    RecentProjects& recent = settings.Recent;
    recent.Reset(recent.MaxPriorIndex);
    // MaxHistory is the list length, and the highest index is one less. The default 20 gives max
    // 19, 5 gives 4 (Proj1 to Proj5), 0 or 1 give 3, and 50 gives 19. A value outside the 16-bit
    // range fails the load after the company and font values were already set.
    const double m = RoundHalfEven(NumOrDefault(get("PriorProjects", "MaxHistory"), 20));
    if (!(m >= -32768 && m <= 32767)) {
        return Status::Error("You have a bad Program Default file: " + std::string(settingsPath) +
                             "  Resetting INI File.");
    }
    int max = static_cast<int>(m) - 1;
    if (max < 1) max = 3;
    if (max > 19) max = 19;
    recent.Reset(static_cast<int16_t>(max));
    for (int i = 0; i <= max; ++i) {
        const std::string s = TextOrDefault(get("PriorProjects", "Proj" + std::to_string(i + 1)), "");
        // Entries of two characters or fewer are skipped and the rest are stored one after
        // another, so gaps in the file close up.
        if (s.size() > 2) recent.PriorProjects[static_cast<size_t>(++recent.LastPriorIndex)] = s;
    }
    return Status::Ok();
}

void SaveProgramSettings(IniStore& store, const ProgramSettings& settings) {
    for (int n = 1; n <= 4; ++n)
        store.SetValue("CompanyData", "Line" + std::to_string(n),
                       settings.CompanyLines[static_cast<size_t>(n - 1)]);
    store.SetValue("CompanyData", "Logo_Use", BoolText(settings.bUseLogo));
    store.SetValue("CompanyData", "Logo_File", settings.LogoFile);
    store.SetValue("CompanyData", "LogoWidth", ShortestText(settings.LogoWidth));
    store.SetValue("General", "DefaultFont", settings.DefaultFont);
    store.SetValue("General", "FixedFont", settings.FixedFont);
    store.SetValue("General", "FixedFontSize", ShortestText(settings.FixedFontSize));
    const RecentProjects& recent = settings.Recent;
    store.SetValue("PriorProjects", "MaxHistory", std::to_string(recent.MaxPriorIndex + 1));
    // The clamp keeps an index past the array's end from being read.
    const int last = std::min<int>(recent.LastPriorIndex, static_cast<int>(recent.PriorProjects.size()) - 1);
    for (int i = 0; i <= last; ++i)
        store.SetValue("PriorProjects", "Proj" + std::to_string(i + 1),
                       recent.PriorProjects[static_cast<size_t>(i)]);
}

}  // namespace General_Utilities
