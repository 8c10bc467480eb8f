// The page the charts are laid out on: the paper table, the page state that the page set-up dialog
// edits and the chart engine reads, and the paper size of a page.
//
// Only the orientation is kept, in the settings file (PageSetupParticipant): a user who turned the page
// to landscape, by the page set-up or by the profile's orientation question, finds it so at the next
// start and is not asked again. Everything else begins from the printer's paper at every start
// (InitPageSetup), with margins of 1 inch; the settings file's defaults only set the line resolution
// back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "SettingsParticipant.h"

namespace General_Utilities {

struct PaperSize {
    std::string_view Name;
    float Width;   // inches, portrait
    float Height;  // inches, portrait
    int16_t Code;  // printer paper code
};

inline constexpr int16_t PaperCount = 10;
// Rows 1 to PaperCount; row 0 is unused.
extern const std::array<PaperSize, PaperCount + 1> PaperSizes;

// The page state that the page set-up dialog edits and the chart engine reads.
struct PageSetup {
    int16_t PaperIndex = 1;
    float LeftMargin = 1, RightMargin = 1, TopMargin = 1, BottomMargin = 1;  // inches
    int16_t PageOrientation = 1;                                             // 1 portrait, 2 landscape
    float PageWidth = 8.5f, PageHeight = 11;                                 // inches
    float PrinterWidthIn = 0, PrinterHeightIn = 0;
    float PrinterWidthPx = 0, PrinterHeightPx = 0;
    int32_t PrinterTwipsPerPixelX = 0, PrinterTwipsPerPixelY = 0;
    int16_t LineDPI = 96;
    bool bShowBorder = true;
};

// The first row whose code is the printer's paper code; 1 when none is.
int16_t PaperIndexForCode(int16_t code);

// The page state at start-up for a printer with the given paper code and orientation; the printer's
// drawable sizes are filled in by the printing layer.
PageSetup InitPageSetup(int16_t printerPaperCode, int16_t printerOrientation);

struct PaperDimensions {
    float width, height;  // inches
};
// Width and height of the chosen paper, exchanged when the orientation is not portrait.
PaperDimensions GetPaperSize(const PageSetup& page);

// Section "Page_Setup", key "PageOrientation" (1 portrait, 2 landscape): read once at start-up into
// `PageOrientation`, which the start-up then gives the printer; another value, or none, leaves
// portrait. Written at exit. Its defaults set the line resolution back to 96 dots per inch.
inline constexpr std::string_view kPageSetupSection = "Page_Setup";
SettingsParticipant PageSetupParticipant(PageSetup& page);

}  // namespace General_Utilities
