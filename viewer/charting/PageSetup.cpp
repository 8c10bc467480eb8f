/*
 * Holds the paper table in inches with a code for each row and maps a printer's paper code to a
 * row, falling back to row 1. It builds a default page from the printer's orientation and gives
 * paper dimensions turned to match the page. PageSetupParticipant links a page's orientation and
 * line resolution to the settings store.
 */
#include "PageSetup.h"

#include "IniKeys.h"

namespace General_Utilities {

namespace {
// Millimetre sizes divided in double precision and kept as singles.
constexpr float Mm(double v) {
    // 210 mm becomes about 8.2677 in.
    return static_cast<float>(v / 25.4);
}
}  // namespace

// Row 0 is empty and the real rows are 1..PaperCount, so every lookup starts at 1.
const std::array<PaperSize, PaperCount + 1> PaperSizes = {{
    {"", 0, 0, 0},
    {"Letter, 8 1/2 x 11 in.", 8.5f, 11, 1},
    {"Tabloid, 11 x 17 in.", 11, 17, 3},
    {"Legal, 8 1/2 x 14 in.", 8.5f, 14, 5},
    {"A3, 297 x 420 mm", Mm(297.0), Mm(420.0), 8},
    {"A4 (210 X 297 mm)", Mm(210.0), Mm(297.0), 9},
    {"B4, 250 x 354 mm", Mm(250.0), Mm(354.0), 12},
    {"B5, 182 x 257 mm", Mm(182.0), Mm(257.0), 13},
    {"C size sheet.", 17, 28, 24},
    {"D size sheet.", 24, 36, 25},
    {"E size sheet.", 36, 48, 26},
}};

int16_t PaperIndexForCode(int16_t code) {
    for (int16_t i = 1; i <= PaperCount; ++i)
        if (PaperSizes[static_cast<size_t>(i)].Code == code) return i;
    // An unknown code falls back to row 1.
    return 1;
}

PageSetup InitPageSetup(int16_t printerPaperCode, int16_t printerOrientation) {
    PageSetup page;
    page.PageOrientation = printerOrientation;
    // Orientation 1 gives a page narrower than it is tall; any other value swaps the two sides.
    if (printerOrientation == 1) {
        page.PageWidth = 8.5f;
        page.PageHeight = 11;
    } else {
        page.PageWidth = 11;
        page.PageHeight = 8.5f;
    }
    page.PaperIndex = PaperIndexForCode(printerPaperCode);
    return page;
}

PaperDimensions GetPaperSize(const PageSetup& page) {
    // An index outside 1..PaperCount uses row 1.
    const int16_t index = page.PaperIndex >= 1 && page.PaperIndex <= PaperCount ? page.PaperIndex : 1;
    const PaperSize& row = PaperSizes[static_cast<size_t>(index)];
    // Any orientation other than 1 swaps the row's width and height.
    if (page.PageOrientation != 1) return {row.Height, row.Width};
    return {row.Width, row.Height};
}

SettingsParticipant PageSetupParticipant(PageSetup& page) {
    SettingsParticipant participant;
    // The lambdas keep page by reference, so page must outlive the participant.
    participant.load = [&page](const IniStore& store) {
        int16_t kept = 1;
        IniKeyReader(store, kPageSetupSection)("PageOrientation", kept);
        // Only a stored 2 survives; any other value, or a missing key that leaves kept at 1, gives
        // 1.
        page.PageOrientation = kept == 2 ? 2 : 1;
        return Outcome::Ok();
    };
    // The defaults set only LineDPI and leave the orientation as it is.
    participant.defaults = [&page](const IniStore&) { page.LineDPI = 96; };
    participant.save = [&page](IniStore& store) {
        store.SetValue(kPageSetupSection, "PageOrientation", page.PageOrientation == 2 ? "2" : "1");
    };
    return participant;
}

}  // namespace General_Utilities
