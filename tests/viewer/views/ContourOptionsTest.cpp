// The rules of the contour options dialog: what OK stores and refuses, and the checks of single boxes.
#include "ContourOptions.h"

#include <gtest/gtest.h>

#include "ContourTestSections.h"

using namespace Contour_Module;

namespace {

// Starts from the boxes BoxesFor writes for the sample settings and then overwrites only the four
// range and interval boxes. Spacing, sectors, power and grid keep their shown text, so each case
// changes only what it names. BoxesFor's error list is dropped here.
ContourBoxes Boxes(const char* min, const char* max, const char* major, const char* minor) {
    std::vector<std::string> errors;
    ContourBoxes b = BoxesFor(SampleSettings(), errors);
    b.MinContour = min;
    b.MaxContour = max;
    b.MajorInterval = major;
    b.MinorInterval = minor;
    return b;
}

TEST(ContourOptions, OkStoresLevels) {
    struct Case {
        const char* name;
        ContourBoxes boxes;
        std::vector<float> levels;
        float major, minor;
    };
    const Case cases[] = {
        {"rising", Boxes("0", "10", "2", "1"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 1},
        {"falling, entered with a negative major interval",
         Boxes("10", "0", "-2", "1"),
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         -2,
         -1},
        {"two levels half a minor interval apart", Boxes("5", "5.5", "1", "1"), {5, 6}, 1, 1},
        {"tenths", Boxes("0", "0.5", "0.2", "0.1"), {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 0.2f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case applies its boxes to fresh sample settings, so no case sees another case's
        // result.
        const auto result = ApplyBoxes(SampleSettings(), c.boxes);
        ASSERT_TRUE(std::holds_alternative<ContourSettings>(result));
        const ContourSettings& s = std::get<ContourSettings>(result);
        ASSERT_EQ(s.Levels.size(), c.levels.size());
        // The comparison allows 1e-6 because tenths such as 0.3 have no exact float.
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_NEAR(s.Levels[i], c.levels[i], 1e-6);
        EXPECT_EQ(s.MajorInterval, c.major);
        EXPECT_EQ(s.MinorInterval, c.minor);
    }

    // The gridding and the spacing come from their boxes, rounded where they are counts.
    ContourBoxes b = Boxes("0", "10", "2", "1");
    b.LabelSpacing = "1.5";
    // Sectors "7.6" is stored as 8, so counts are rounded to the nearest value rather than
    // truncated. The power "3.5" stays fractional.
    b.Sectors = "7.6";
    b.Power = "3.5";
    b.XGrid = "40";
    b.YGrid = "12";
    const auto result = ApplyBoxes(SampleSettings(), b);
    ASSERT_TRUE(std::holds_alternative<ContourSettings>(result));
    const ContourSettings& s = std::get<ContourSettings>(result);
    EXPECT_EQ(s.LabelSpacing, 1.5f);
    EXPECT_EQ(s.nSectors, 8);
    EXPECT_EQ(s.InvPower, 3.5f);
    EXPECT_EQ(s.nXGrid, 40);
    EXPECT_EQ(s.nYGrid, 12);
}

// Each case must be refused with exactly the given message, title and offending box. Texts are
// compared character for character, spelling included, so rewording any dialog string fails here.
// The sector, power and grid refusals carry an empty title.
TEST(ContourOptions, OkRefusals) {
    struct Case {
        const char* name;
        ContourBoxes boxes;
        const char* message;
        const char* title;
        ContourBox box;
    };
    // Copies the good boxes and replaces the one box reached through the member pointer, so each
    // such case breaks a single field.
    const auto with = [](ContourBoxes b, std::string ContourBoxes::*box, const char* text) {
        b.*box = text;
        return b;
    };
    const ContourBoxes good = Boxes("0", "10", "2", "1");
    // Two worked numbers from the table below. With major 1 and minor 0.3, 1 / 0.3 is about 3.33,
    // so the major is not a whole multiple of the minor. With range 1000 and minor 0.0009765625,
    // 1000 / 0.0009765625 gives 1,024,000 levels, far past the limit of 1000. Minor above major is
    // refused here, unlike DeriveLevels, which exchanges the two.
    const Case cases[] = {
        {"letters for an interval", Boxes("0", "10", "x", "1"),
         "The major increment must be numeric!  Please re-enter the value.", "Increment Error",
         ContourBox::MajorInterval},
        {"zero interval", Boxes("0", "10", "2", "0"),
         "The neither increment can be equal to ZERO.  Please re-enter one or both of these values.",
         "Increment Error", ContourBox::MinorInterval},
        {"minor above major", Boxes("0", "10", "1", "2"),
         "The major increment must be greater than or equal to the minor increment.  Please re-enter one or "
         "both of these values.",
         "Increment Error", ContourBox::MajorInterval},
        {"not a multiple", Boxes("0", "10", "1", "0.3"),
         "The major increment must be an integer multiple of the minor increment.  Please re-enter one or "
         "both of these values.",
         "Incremente Error", ContourBox::MajorInterval},
        {"falling range with a positive major interval", Boxes("10", "0", "2", "1"),
         "The maximum contour must be greater than or equal to the minimum contour.  Please re-enter one or "
         "both of these values.",
         "Contour Level Error", ContourBox::MaxContour},
        {"maximum equal to the minimum", Boxes("5", "5", "1", "1"),
         "The maximum contour must differ from the minimum contour by at least half the minor increment.  "
         "Please re-enter one or both of these values.",
         "Contour Level Error", ContourBox::MaxContour},
        {"a range below half the minor interval", Boxes("5", "5.4", "1", "1"),
         "The maximum contour must differ from the minimum contour by at least half the minor increment.  "
         "Please re-enter one or both of these values.",
         "Contour Level Error", ContourBox::MaxContour},
        {"a million levels", Boxes("0", "1000", "1", "0.0009765625"),
         "Too many contour levels: at most 1000 can be drawn.  Please enter a larger minor increment.",
         "Increment Error", ContourBox::MinorInterval},
        {"no label spacing", with(good, &ContourBoxes::LabelSpacing, "0"),
         "The label spacing must be a number from 0.01 to 100 inches.  Please re-enter it.",
         "Label Spacing Error", ContourBox::LabelSpacing},
        {"letters for sectors", with(good, &ContourBoxes::Sectors, "four"),
         " Bad quadrant value!  Must be between 1 and 16.", "", ContourBox::Sectors},
        {"no sectors", with(good, &ContourBoxes::Sectors, "0"),
         " Out of range quadrants!  Must be between 1 and 16.", "", ContourBox::Sectors},
        {"17 sectors", with(good, &ContourBoxes::Sectors, "17"),
         " Out of range quadrants!  Must be between 1 and 16.", "", ContourBox::Sectors},
        {"power 0", with(good, &ContourBoxes::Power, "0"),
         "The inverse power must be a number greater than 0 and at most 16.  Please re-enter it.", "",
         ContourBox::Power},
        {"one grid column", with(good, &ContourBoxes::XGrid, "1"),
         "Number of grid points must be a number from 2 to 1000!  Try Again", "", ContourBox::XGrid},
        {"a huge grid", with(good, &ContourBoxes::YGrid, "40000"),
         "Number of grid points must be a number from 2 to 1000!  Try Again", "", ContourBox::YGrid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ApplyBoxes(SampleSettings(), c.boxes);
        // A refusal must come back, never settings. The assertion stops the case before std::get
        // could throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<ContourRefusal>(result));
        const ContourRefusal& r = std::get<ContourRefusal>(result);
        EXPECT_EQ(r.Message, c.message);
        EXPECT_EQ(r.Title, c.title);
        EXPECT_EQ(r.Box, c.box);
    }
}

// CheckLeavingBox tests one box on its own and returns an optional refusal; an empty expected
// message means none. Its limits differ from OK's. On leaving, a grid of 2 is refused (it must be
// above 2), sectors must be 2 to 16, and power must be 0.1 to 6. OK refuses only a grid of 1, and
// allows 1 to 16 sectors and a power above 0 up to 16. Letters in the minimum box pass on leaving.
TEST(ContourOptions, LeavingBoxes) {
    struct Case {
        ContourBox box;
        std::string ContourBoxes::*field;
        const char* text;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {ContourBox::MajorInterval, &ContourBoxes::MajorInterval, "-",
         "Bad major interval!  Please re-enter it."},
        {ContourBox::MajorInterval, &ContourBoxes::MajorInterval, "0",
         "The major interval must be greater than zero.  Please re-enter it."},
        {ContourBox::MajorInterval, &ContourBoxes::MajorInterval, "2", ""},
        {ContourBox::MinorInterval, &ContourBoxes::MinorInterval, "-1",
         "The minor interval must be greater than zero.  Please re-enter it."},
        {ContourBox::XGrid, &ContourBoxes::XGrid, "2",
         "Number of grid points must be a number > 2!  Try Again"},
        {ContourBox::YGrid, &ContourBoxes::YGrid, "3", ""},
        {ContourBox::YGrid, &ContourBoxes::YGrid, "5000",
         "Number of grid points must be a number from 2 to 1000!  Try Again"},
        {ContourBox::Sectors, &ContourBoxes::Sectors, "1",
         "Number of Sectors must be a number between 2 and 16!  Try Again"},
        {ContourBox::Sectors, &ContourBoxes::Sectors, "16", ""},
        {ContourBox::Power, &ContourBoxes::Power, "0.05",
         "Power must be a number between 0.1 and 6!  Try Again"},
        {ContourBox::Power, &ContourBoxes::Power, "6", ""},
        {ContourBox::MinContour, &ContourBoxes::MinContour, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts again from the rising range 0 to 10 with intervals 2 and 1, so the
        // interval sign checks see a rising range.
        ContourBoxes b = Boxes("0", "10", "2", "1");
        b.*c.field = c.text;
        const auto refusal = CheckLeavingBox(c.box, b);
        EXPECT_EQ(refusal ? refusal->Message : "", c.message);
    }
    // A falling range takes negative intervals.
    EXPECT_FALSE(CheckLeavingBox(ContourBox::MajorInterval, Boxes("10", "0", "-2", "1")));
}

// BoxesFor turns the settings into box text. For example, the sample settings show the range as
// "0" to "5" and the grid as 21 by 11. RangeText rounds to three decimals, so 12.345678 becomes
// "12.346".
TEST(ContourOptions, BoxesShowTheSettings) {
    ContourSettings s = SampleSettings();
    std::vector<std::string> errors;
    ContourBoxes b = BoxesFor(s, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(b.MinContour, "0");
    EXPECT_EQ(b.MaxContour, "5");
    EXPECT_EQ(b.MajorInterval, "2");
    EXPECT_EQ(b.LabelSpacing, "2");
    EXPECT_EQ(b.Sectors, "4");
    EXPECT_EQ(b.Power, "2");
    EXPECT_EQ(b.XGrid, "21");
    EXPECT_EQ(b.YGrid, "11");
    EXPECT_EQ(RangeText(12.345678f), "12.346");

    // An option that cannot be shown is reported; the rest is shown all the same.
    s.LegendPrecisionOpt = 5;
    // With no levels and an invalid precision option, two errors are expected, and the precision
    // message is the second. The minimum box is left empty, but the grid boxes are still filled.
    s.Levels.clear();
    b = BoxesFor(s, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "Error!  The legend precision option 5 is neither Float (0) nor Fixed (1).\nBad Coutour "
              "Settings!  Try "
              "recovering by checking the coutour intervals and other parameters.");
    EXPECT_EQ(b.MinContour, "");
    EXPECT_EQ(b.XGrid, "21");

    // Entering empty interval boxes: a fifth of the range, then the major interval again.
    b = Boxes("0", "10", "", "");
    // An empty major box on entry is filled with a fifth of the range: (10 - 0) / 5 = 2. An empty
    // minor box copies the major, here "2.5". A major box that already holds text yields nullopt
    // and is left alone.
    EXPECT_EQ(FillOnEnter(ContourBox::MajorInterval, b), "2");
    b.MajorInterval = "2.5";
    EXPECT_EQ(FillOnEnter(ContourBox::MinorInterval, b), "2.5");
    EXPECT_EQ(FillOnEnter(ContourBox::MajorInterval, b), std::nullopt);
}

}  // namespace
