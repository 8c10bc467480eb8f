// The program settings of the viewer's settings file: the company block of the page title blocks
// ("CompanyData"), the default and fixed-pitch fonts ("General") and the recent-project list
// ("PriorProjects").
//
// Fonts are checked against the screen fonts the window layer reports. An empty font list means the
// fonts are not known (as in a program without a display): every name is then taken as installed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ColourRamp.h"
#include "IniStore.h"
#include "RecentProjects.h"
#include "SettingsParticipant.h"

// The company block starts empty, with the logo off: a printed page carries no title block until the
// user fills it in "General Settings".
inline const std::array<std::string, 4> kDefaultCompanyLines = {};

struct ProgramSettings {
    std::array<std::string, 4> CompanyLines = kDefaultCompanyLines;
    bool bUseLogo = false;
    std::string LogoFile;
    float LogoWidth = 0.5f;  // inches
    // The font and colour of every chart text and drawing that names none. The plot defaults read
    // and write them too (section "General_Plot"); this is the one copy.
    std::string DefaultFont = "Arial";
    General_Utilities::Colour DefaultColor = General_Utilities::ColorBlack;
    std::string FixedFont;    // of the enhanced message box
    float FixedFontSize = 0;  // points
    RecentProjects Recent;    // PriorProjects, MaxPriorIndex, LastPriorIndex
};

namespace General_Utilities {

// fonts: the installed screen fonts in the platform's order.
bool FontInstalled(const std::vector<std::string>& fonts, std::string_view name);
// "Arial" when installed, else the first installed font ("Arial" when the fonts are not known).
std::string ChooseDefaultFont(const std::vector<std::string>& fonts);

// The installed fonts in the order the default font is chosen from: `families` with the platform's
// general sans-serif font `sansSerif` put first, so that without "Arial" the plot headings take it
// rather than whichever font sorts first (often a mathematics or symbol font). A font that draws
// symbols rather than letters (`isSymbol`) never leads: without a usable `sansSerif`, the first font
// that draws letters does.
std::vector<std::string> FallbackFontFirst(std::vector<std::string> families, const std::string& sansSerif,
                                           const std::function<bool(const std::string&)>& isSymbol);

// Reads the three sections from the store. A "MaxHistory" that is no 16-bit number is noted with the
// store (file, line, key) and the list keeps the File menu's 10 entries, which the notice names; no
// one damaged value resets the others.
// Without a fixed-pitch font in the file it is "Courier New" when installed, else the first of
// `fixedPitchFonts` (the installed fonts whose glyphs all advance alike, as the window layer measures
// them), else the default font.
Outcome LoadProgramSettings(const IniStore& store, ProgramSettings& settings,
                            const std::vector<std::string>& fonts,
                            const std::vector<std::string>& fixedPitchFonts = {});

// Writes the three sections into the store.
void SaveProgramSettings(IniStore& store, const ProgramSettings& settings);

// The three sections as a participant of the settings file; the fonts are those of LoadProgramSettings.
inline const std::vector<std::string> kNoFonts;
SettingsParticipant ProgramSettingsParticipant(ProgramSettings& settings,
                                               const std::vector<std::string>& fonts,
                                               const std::vector<std::string>& fixedPitchFonts = kNoFonts);

}  // namespace General_Utilities
