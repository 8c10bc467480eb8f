#include "ProgramSettings.h"

#include <algorithm>
#include <cmath>

#include "IniKeys.h"

namespace General_Utilities {

namespace {

// The keys of "CompanyData" and "General" in the order they are written; `section(name)` gives the
// reader or the writer of a section.
template <class P, class Section>
void CompanyAndFontKeys(P& settings, Section&& section) {
    {
        const auto key = section("CompanyData");
        for (size_t n = 0; n < settings.CompanyLines.size(); ++n)
            key("Line" + std::to_string(n + 1), settings.CompanyLines[n]);
        key("Logo_Use", settings.bUseLogo);
        key("Logo_File", settings.LogoFile);
        key("LogoWidth", settings.LogoWidth);
    }
    const auto key = section("General");
    key("DefaultFont", settings.DefaultFont);
    key("FixedFont", settings.FixedFont);
    key("FixedFontSize", settings.FixedFontSize);
}

}  // namespace

bool FontInstalled(const std::vector<std::string>& fonts, std::string_view name) {
    return fonts.empty() || std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

std::string ChooseDefaultFont(const std::vector<std::string>& fonts) {
    if (FontInstalled(fonts, "Arial")) return "Arial";
    return fonts.front();
}

std::vector<std::string> FallbackFontFirst(std::vector<std::string> families, const std::string& sansSerif,
                                           const std::function<bool(const std::string&)>& isSymbol) {
    std::string lead = sansSerif;
    if (lead.empty() || isSymbol(lead)) {
        lead.clear();
        for (const std::string& family : families)
            if (!isSymbol(family)) {
                lead = family;
                break;
            }
    }
    if (lead.empty()) return families;
    families.erase(std::remove(families.begin(), families.end(), lead), families.end());
    families.insert(families.begin(), lead);
    return families;
}

Outcome LoadProgramSettings(const IniStore& store, ProgramSettings& settings,
                            const std::vector<std::string>& fonts,
                            const std::vector<std::string>& fixedPitchFonts) {
    const auto get = [&](std::string_view section, std::string_view key) {
        return store.GetValue(section, key);
    };

    // What an absent key means. The fixed font stays empty then, to follow the default font below.
    settings.CompanyLines = kDefaultCompanyLines;
    settings.bUseLogo = false;
    settings.LogoWidth = 0.5f;
    const std::string installedDefault = ChooseDefaultFont(fonts);
    settings.DefaultColor = ColorBlack;
    settings.DefaultFont = installedDefault;
    settings.FixedFont.clear();
    CompanyAndFontKeys(settings, [&](std::string_view section) { return IniKeyReader(store, section); });

    if (!FontInstalled(fonts, settings.DefaultFont)) settings.DefaultFont = installedDefault;
    if (settings.FixedFont.empty()) {
        // A font whose glyphs advance alike, as its name promises: the default font is one only in name.
        settings.FixedFont = fixedPitchFonts.empty() ? settings.DefaultFont : fixedPitchFonts.front();
        for (const std::string& font : fonts) {
            if (EqualsIgnoreCase(font, "Courier New")) {
                settings.FixedFont = font;
                break;
            }
        }
    }
    if (settings.FixedFontSize == 0) settings.FixedFontSize = 8;

    RecentProjects& recent = settings.Recent;
    recent.Reset(recent.MaxPriorIndex);
    // A length no list can have is told with its key, and the list takes the File menu's length, which
    // the notice names and Exit writes back, whether or not the menu is filled (a start on a linkage
    // file fills none); the rest of the file reads on.
    int16_t history = 20;
    if (!ReadNumberKey(store, "PriorProjects", "MaxHistory", store.GetValue("PriorProjects", "MaxHistory"),
                       history, std::to_string(RecentProjects::kMenuLength)))
        history = RecentProjects::kMenuLength;
    int max = history - 1;
    if (max < 1) max = 3;
    if (max > 19) max = 19;
    recent.Reset(static_cast<int16_t>(max));
    for (int i = 0; i <= max; ++i) {
        const std::string s = TextOrDefault(get("PriorProjects", "Proj" + std::to_string(i + 1)), "");
        if (s.size() > 2) recent.PriorProjects[static_cast<size_t>(++recent.LastPriorIndex)] = s;
    }
    return Outcome::Ok();
}

void SaveProgramSettings(IniStore& store, const ProgramSettings& settings) {
    CompanyAndFontKeys(settings, [&](std::string_view section) { return IniKeyWriter(store, section); });
    const RecentProjects& recent = settings.Recent;
    store.SetValue("PriorProjects", "MaxHistory", std::to_string(recent.MaxPriorIndex + 1));
    const int last = std::min<int>(recent.LastPriorIndex, static_cast<int>(recent.PriorProjects.size()) - 1);
    for (int i = 0; i <= last; ++i)
        store.SetValue("PriorProjects", "Proj" + std::to_string(i + 1),
                       recent.PriorProjects[static_cast<size_t>(i)]);
}

SettingsParticipant ProgramSettingsParticipant(ProgramSettings& settings,
                                               const std::vector<std::string>& fonts,
                                               const std::vector<std::string>& fixedPitchFonts) {
    SettingsParticipant participant;
    participant.load = [&settings, &fonts, &fixedPitchFonts](const IniStore& store) {
        return LoadProgramSettings(store, settings, fonts, fixedPitchFonts);
    };
    participant.save = [&settings](IniStore& store) { SaveProgramSettings(store, settings); };
    return participant;
}

}  // namespace General_Utilities
