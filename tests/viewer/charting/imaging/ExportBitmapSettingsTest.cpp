/*
 * Tests the export-bitmap dialog as plain functions over an ExportBitmapForm value, with no window
 * involved. OpenForm fills the form's text and choice fields from ExportSettings. Handlers such as
 * ResolutionChanged, ScaleXLostFocus, Spin and FormatClicked rewrite those fields in place, so the
 * pixel size follows the resolution and, with the lock on, keeps the aspect ratio. AcceptForm
 * checks the fields and writes them back into settings. PrepareExport runs before the form opens
 * and proposes the file name, resolution and pixel size from the screen resolution and the page
 * size in inches.
 */
#include "ExportBitmapSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace ExportBitmap;

namespace {

// Builds a form from settings in which only the resolution, pixel size and a PNG name are set;
// everything else keeps its default.
ExportBitmapForm FormAt(int dpi, int width, int height) {
    ExportSettings s;
    s.ExportDpi = static_cast<int16_t>(dpi);
    s.ExportWidthPx = width;
    s.ExportHeightPx = height;
    s.ExportFileName = "/runs/plot.png";
    return OpenForm(s);
}

}  // namespace

TEST(ExportBitmapForm, OpeningShowsTheSettings) {
    ExportSettings s;
    s.ExportDpi = 300;
    s.ExportWidthPx = 2700;
    s.ExportHeightPx = 1950;
    s.BackgroundFill = false;
    s.BackgroundColor = 0x123456;
    s.ExportFileName = "/runs/plot.TIFF";
    const ExportBitmapForm f = OpenForm(s);
    // Both the resolution list position and the format choice come from the settings; format 4 is
    // TIFF, matched from the upper-case extension.
    EXPECT_EQ(f.ResolutionIndex, 4);
    EXPECT_EQ(f.cmbResolution, "300");
    EXPECT_EQ(f.txtScaleX, "2700");
    EXPECT_EQ(f.txtScaleY, "1950");
    EXPECT_FALSE(f.chkBackground);
    EXPECT_EQ(f.picBackColor, 0x123456);
    EXPECT_EQ(f.FormatIndex, 4);
    // The proportion lock is on after opening, although the settings name no lock.
    EXPECT_TRUE(f.ChkCProp);
    // A resolution that is not in the list selects "96".
    EXPECT_EQ(FormAt(72, 648, 468).cmbResolution, "96");
}

TEST(ExportBitmapForm, FormatByWholeExtensionInAnyCase) {
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"a.png", 0},  {"a.PNG", 0}, {"a.jpg", 1},      {"a.jpeg", 1},   {"a.JPEG", 1}, {"a.gif", 2},
        {"a.bmp", 3},  {"a.tif", 4}, {"a.tiff", 4},     {"a.TiFf", 4},   {"a.wmf", 5},  {"a.WMF", 5},
        {"a.emf", -1}, {"a", -1},    {"dir.png/a", -1}, {"a.tiffx", -1},
    };
    // Only the final suffix of the last path component counts, in any case: "dir.png/a" has none,
    // and "a.tiffx" and "a.emf" match no format, so they give -1.
    for (const auto& c : cases) EXPECT_EQ(FormatIndexForName(c.name), c.index) << c.name;
}

TEST(ExportBitmapForm, FormatOptionRenamesTheFile) {
    ExportBitmapForm f = FormAt(96, 864, 624);
    // Choosing a format swaps only the extension of the name in the box; an empty name stays empty
    // rather than becoming a bare extension.
    FormatClicked(f, 1);
    EXPECT_EQ(f.txtFileName, "/runs/plot.jpg");
    FormatClicked(f, 5);
    EXPECT_EQ(f.txtFileName, "/runs/plot.wmf");
    f.txtFileName.clear();
    FormatClicked(f, 0);
    EXPECT_EQ(f.txtFileName, "");
}

TEST(ExportBitmapForm, SizeArithmetic) {
    // Each case starts from 864 x 624 at 96 dpi, lock on, and runs one action.
    enum Action { Resolution, TypeX, TypeY, SpinXUp, SpinXDown, SpinYUp };
    // Worked cases: 864 x 624 at 96 going to 300 dpi gives 864 * 300 / 96 = 2700 and 1950. Locked
    // X 1000 gives Y = 624 * 1000 / 864 = 722.2, so 722. At 4000 dpi X would be 36000, beyond the
    // signed 16-bit range, so both boxes stay.
    const struct {
        const char* what;
        Action action;
        const char* text;  // typed into the combo or the box
        bool lock;
        const char* x;
        const char* y;
    } cases[] = {
        {"96 -> 300 dpi keeps the physical size", Resolution, "300", true, "2700", "1950"},
        {"96 -> 120 dpi", Resolution, "120", true, "1080", "780"},
        {"a resolution below 10 counts as 96", Resolution, "5", true, "864", "624"},
        {"text in the combo counts as 96", Resolution, "abc", true, "864", "624"},
        {"above the 16-bit range keeps the boxes", Resolution, "4000", true, "864", "624"},
        {"lock: X 1000 gives Y 722", TypeX, "1000", true, "1000", "722"},
        {"lock: Y 312 gives X 432", TypeY, "312", true, "432", "312"},
        {"no lock: Y stays", TypeX, "1000", false, "1000", "624"},
        {"lock: a Y beyond 16 bits keeps Y", TypeX, "60000", true, "60000", "624"},
        {"spin up on 25 gives 30", SpinXUp, "25", false, "30", "624"},
        {"spin up on 35 gives 50", SpinXUp, "35", false, "50", "624"},
        {"spin down on 14 gives 10", SpinXDown, "14", false, "10", "624"},
        {"spin down never below 10", SpinXDown, "3", false, "10", "624"},
        {"spin on a box without a number keeps it", SpinXUp, "abc", true, "abc", "624"},
        {"spin moves a locked pair", SpinYUp, "624", true, "872", "630"},
    };
    for (const auto& c : cases) {
        // A fresh form for each case keeps one case's last sizes out of the next. Locked X 60000
        // would give Y = 624 * 60000 / 864 = 43333, past 32767, so Y keeps 624.
        ExportBitmapForm f = FormAt(96, 864, 624);
        f.ChkCProp = c.lock;
        switch (c.action) {
            case Resolution:
                f.cmbResolution = c.text;
                ResolutionChanged(f);
                break;
            case TypeX:
                f.txtScaleX = c.text;
                ScaleXLostFocus(f);
                break;
            case TypeY:
                f.txtScaleY = c.text;
                ScaleYLostFocus(f);
                break;
            case SpinXUp:
            case SpinXDown:
                f.txtScaleX = c.text;
                Spin(f, true, c.action == SpinXUp);
                break;
            // With the lock on, Y moving from 624 to 630 moves X to 864 * 630 / 624 = 872.3, so
            // 872.
            case SpinYUp:
                f.txtScaleY = c.text;
                Spin(f, false, true);
                break;
        }
        EXPECT_EQ(f.txtScaleX, c.x) << c.what;
        EXPECT_EQ(f.txtScaleY, c.y) << c.what;
    }
}

TEST(ExportBitmapForm, ChangesChainFromTheLastAcceptedSizes) {
    ExportBitmapForm f = FormAt(96, 864, 624);
    f.cmbResolution = "300";
    // The second change scales from the sizes accepted at 300: 2700 * 150 / 300 = 1350 and 1950 *
    // 150 / 300 = 975.
    ResolutionChanged(f);
    f.cmbResolution = "150";
    ResolutionChanged(f);
    EXPECT_EQ(f.txtScaleX, "1350");
    EXPECT_EQ(f.txtScaleY, "975");
    // 150 typed digit by digit (a change each) ends where choosing it does, not at 624 -> 98 -> 980.
    ExportBitmapForm typed = FormAt(96, 864, 624);
    // Each partial text fires its own change. "1" is below 10 and counts as 96; "15" lands on Y =
    // 624 * 15 / 96 = 97.5, and the expected 975 shows that value is not rounded before the step
    // to 150.
    for (const char* text : {"1", "15", "150"}) {
        typed.cmbResolution = text;
        ResolutionChanged(typed);
    }
    EXPECT_EQ(typed.txtScaleX, "1350");
    EXPECT_EQ(typed.txtScaleY, "975");
    // A box typed in since then is taken as it stands.
    typed.txtScaleY = "1000";
    // The typed 1000 at 150 dpi doubles to 2000 at 300.
    typed.cmbResolution = "300";
    ResolutionChanged(typed);
    EXPECT_EQ(typed.txtScaleY, "2000");
    // A division by a last size of 0 with the lock on keeps the other box.
    ExportBitmapForm zero = FormAt(96, 0, 0);
    zero.txtScaleX = "500";
    // Last sizes of 0 would make the locked ratio a division by zero; Y stays at 0, yet LastX
    // still takes the new 500.
    ScaleXLostFocus(zero);
    EXPECT_EQ(zero.txtScaleY, "0");
    EXPECT_EQ(zero.LastX, 500);
}

TEST(ExportBitmapForm, OkChecksAndStores) {
    // For "more than 1 GB", 20000 * 15000 pixels at four bytes each is 1.2e9 bytes; "too wide"
    // fails on the 20001 width alone.
    const struct {
        const char* what;
        const char* name;
        const char* dpi;
        const char* x;
        const char* y;
        const char* message;  // empty: accepted
    } cases[] = {
        {"accepted", "  /runs/plot.png ", "300", "2700", "1950", ""},
        {"no name", "", "96", "864", "624", "Please select a filename."},
        {"blank name", "   ", "96", "864", "624", "Please select a filename."},
        {"size below 10", "/a.png", "96", "9", "624", "Bad Image Size.  Try Again."},
        {"size not a number", "/a.png", "96", "x", "624", "Bad Image Size.  Try Again."},
        {"too wide", "/a.png", "96", "20001", "100", "too large"},
        {"more than 1 GB", "/a.png", "96", "20000", "15000", "too large"},
        {"resolution beyond 16 bits", "/a.png", "40000", "100", "100", "Bad Image Resolution.  Try Again."},
    };
    for (const auto& c : cases) {
        ExportBitmapForm f = FormAt(96, 864, 624);
        f.txtFileName = c.name;
        f.cmbResolution = c.dpi;
        f.txtScaleX = c.x;
        f.txtScaleY = c.y;
        f.chkBackground = true;
        f.picBackColor = 0xABCDEF;
        ExportSettings s;
        const Outcome o = AcceptForm(f, s);
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(o.IsOk()) << c.what << ": " << o.Message();
            // The name is stored with its surrounding spaces trimmed.
            EXPECT_EQ(s.ExportFileName, "/runs/plot.png");
            EXPECT_EQ(s.ExportDpi, 300);
            EXPECT_EQ(s.ExportWidthPx, 2700);
            EXPECT_EQ(s.ExportHeightPx, 1950);
            EXPECT_EQ(s.BackgroundColor, 0xABCDEF);
        } else {
            EXPECT_EQ(o.kind(), Outcome::Kind::Refused) << c.what;
            EXPECT_NE(o.Message().find(c.message), std::string::npos) << c.what << ": " << o.Message();
            // A refusal leaves the settings' file name unset.
            EXPECT_TRUE(s.ExportFileName.empty()) << c.what;
        }
    }
    // Sizes are stored even when they are refused.
    ExportBitmapForm f = FormAt(96, 864, 624);
    f.txtScaleX = "5";
    ExportSettings s;
    // The Outcome converts to false on refusal, yet the width of 5 and the resolution are already
    // written into the settings.
    EXPECT_FALSE(AcceptForm(f, s));
    EXPECT_EQ(s.ExportWidthPx, 5);
    EXPECT_EQ(s.ExportDpi, 96);
}

TEST(ExportBitmapProposal, NameResolutionAndSize) {
    // The first export after start on a 96-dpi screen, from the time-series window.
    ExportSettings s;
    // The default name puts TS_ before the run file's base name, in the same folder, with a .png
    // extension.
    const std::string deflt = TimeSeriesDefaultName("/runs/dam/run1.qxl");
    EXPECT_EQ(deflt, "/runs/dam/TS_run1.png");
    // Sizes are the page in inches times the resolution: 9 * 96 = 864 and 6.5 * 96 = 624.
    PrepareExport(s, deflt, std::nullopt, 96, 9, 6.5);
    EXPECT_EQ(s.ExportFileName, "/runs/dam/TS_run1.png");
    EXPECT_EQ(s.ExportDpi, 96);
    EXPECT_EQ(s.ExportWidthPx, 864);
    EXPECT_EQ(s.ExportHeightPx, 624);

    // A previous export to plot.jpg proposes plot.png; the resolution is kept; a view's own base
    // name replaces the kept one.
    s.ExportFileName = "/out/plot.jpg";
    s.ExportDpi = 300;
    // The kept 300 dpi gives 9 * 300 = 2700 and 6.5 * 300 = 1950; the earlier folder and base name
    // stay, but the extension becomes .png.
    PrepareExport(s, deflt, std::nullopt, 96, 9, 6.5);
    EXPECT_EQ(s.ExportFileName, "/out/plot.png");
    EXPECT_EQ(s.ExportWidthPx, 2700);
    EXPECT_EQ(s.ExportHeightPx, 1950);
    // The view name replaces only the base name; the folder /out is kept.
    PrepareExport(s, deflt, "Prof_C1_S2_D3", 96, 6.5, 9);
    EXPECT_EQ(s.ExportFileName, "/out/Prof_C1_S2_D3.png");

    // A resolution typed below 50 holds for one export only.
    s.ExportDpi = 30;
    // 30 is below 50, so the screen's 120 is used for this export instead.
    PrepareExport(s, deflt, std::nullopt, 120, 9, 6.5);
    EXPECT_EQ(s.ExportDpi, 120);
}
