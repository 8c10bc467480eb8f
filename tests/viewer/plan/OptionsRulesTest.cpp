// What the AVI options and the animation's options dialogs accept: the frame rate (halves to even,
// 1 to 30), the grid seconds, the ".avi" name, the time range, the default file; the start year with
// its two-digit form; the colour range values.
#include <gtest/gtest.h>

#include "AnimationOptions.h"
#include "AviOptions.h"

using namespace AVI_Module;

namespace {

// Fills the five entries with a start of 100 and a stop of 200, a grid of 0 seconds and a name
// already ending in ".avi", so each test below varies only the entry it checks.
AviEntries Entries(std::string rate, std::string seconds = "0", std::string name = "/data/run/video.avi") {
    return {std::move(rate), std::move(seconds), std::move(name), "100", "200"};
}

}  // namespace

// The typed rate is rounded half to even and then checked against 1..30: "2.5" gives 2, "0.5"
// gives 0 and is refused, and "30.6" gives 31, also refused. Spaces around the number are
// accepted.
TEST(AviOptionsRules, TheFrameRateIsAWholeNumberFromOneToThirtyHalvesToEven) {
    struct Case {
        const char* typed;
        int16_t rate;  // 0: refused
    } const cases[] = {{"0", 0}, {"31", 0}, {"fast", 0}, {"", 0}, {"-1", 0}, {"30.6", 0}, {"1e9", 0},
                       {"30", 30}, {"1", 1}, {"1.5", 2}, {"2.5", 2}, {"0.5", 0}, {"0.51", 1}, {" 12 ", 12}};
    for (const Case& c : cases) {
        const AviChoice choice = CheckEntries(Entries(c.typed));
        if (c.rate == 0) {
            // A refusal carries kBadRate and points at the frames-per-second box.
            EXPECT_EQ(choice.outcome.Message(), kBadRate) << c.typed;
            EXPECT_EQ(choice.box, AviChoice::Box::FramesPerSecond) << c.typed;
        } else {
            EXPECT_TRUE(choice.outcome.IsOk()) << c.typed;
            EXPECT_EQ(choice.framesPerSecond, c.rate) << c.typed;
        }
    }
}

// Anything below one or not a number becomes 0; "2.5" gives 2, and "99999" is capped at 32767, the
// largest int16_t.
TEST(AviOptionsRules, GridSecondsBelowOneOrNoNumberAreZero) {
    struct Case {
        const char* typed;
        int16_t seconds;
    } const cases[] = {{"-3", 0}, {"abc", 0}, {"", 0}, {"0.4", 0}, {"2.5", 2}, {"3", 3}, {"99999", 32767}};
    for (const Case& c : cases) EXPECT_EQ(CheckEntries(Entries("10", c.typed)).gridSeconds, c.seconds) << c.typed;
}

// Only the last extension is replaced ("video.tar.gz" gives "video.tar.avi"), a dot in a directory
// does not count, and ".avi" in any letter case is kept as typed.
TEST(AviOptionsRules, TheNameEndsInAviAndTheDefaultStandsBesideTheLinkageFile) {
    struct Case {
        const char* typed;
        const char* name;
    } const cases[] = {
        {"/data/run/video", "/data/run/video.avi"},
        {"/data/run/video.mp4", "/data/run/video.avi"},
        {"/data/run/video.AvI", "/data/run/video.AvI"},
        {"/data/run.d/video", "/data/run.d/video.avi"},
        {"/data/run/video.tar.gz", "/data/run/video.tar.avi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AviName(c.typed), c.name) << c.typed;
        EXPECT_EQ(CheckEntries(Entries("10", "0", c.typed)).fileName, c.name) << c.typed;
    }
    // The default name stands in the linkage file's directory: the view's name followed by
    // "_.avi".
    EXPECT_EQ(DefaultFileName("/data/run/out.qxl", kAnimationName), "/data/run/Animation_.avi");
    EXPECT_EQ(DefaultFileName("/data/run/out.qxl", kPlanViewName), "/data/run/PlanView_.avi");
}

// The start and stop are compared as numbers, not as text; a refused range names the start box.
TEST(AviOptionsRules, AStartAfterTheStopIsRefusedAndTheRangeIsTakenAsNumbers) {
    AviEntries e = Entries("10");
    e.start = "250.5";
    e.stop = "200";
    const AviChoice refused = CheckEntries(e);
    EXPECT_EQ(refused.outcome.Message(), kBadRange);
    EXPECT_EQ(refused.box, AviChoice::Box::Start);

    // Equal days record the one time step they name.
    e.start = "200";
    e.stop = "200";
    const AviChoice one = CheckEntries(e);
    EXPECT_TRUE(one.outcome.IsOk()) << one.outcome.Message();
    EXPECT_FLOAT_EQ(one.start, 200);
    EXPECT_FLOAT_EQ(one.stop, 200);

    // Leading and trailing spaces are trimmed before the values are read as floats.
    e.start = " 1000.25";
    e.stop = "1001.75 ";
    const AviChoice taken = CheckEntries(e);
    ASSERT_TRUE(taken.outcome.IsOk());
    EXPECT_FLOAT_EQ(taken.start, 1000.25f);
    EXPECT_FLOAT_EQ(taken.stop, 1001.75f);
}

// Two-digit years up to 50 fall in the 2000s and those from 51 in the 1900s. A fraction is dropped
// ("2020.9" gives 2020), while the shown text keeps what was typed unless a two-digit year was
// expanded.
TEST(AnimationOptionsRules, TheStartYearTakesTwoDigitYearsAndLiesFrom1931To2099) {
    struct Case {
        const char* typed;
        int year;  // 0: refused
        const char* shown;
    } const cases[] = {{"99", 1999, "1999"}, {"50", 2050, "2050"}, {"5", 2005, "2005"}, {"51", 1951, "1951"},
                       {"1930", 0, "1930"},  {"2100", 0, "2100"},  {"1931", 1931, "1931"}, {"2099", 2099, "2099"},
                       {"2020.9", 2020, "2020.9"}, {"year", 0, "year"}, {"", 0, ""}};
    for (const Case& c : cases) {
        std::string shown;
        const std::optional<int> year = Animation::StartYearOf(c.typed, shown);
        EXPECT_EQ(year.value_or(0), c.year) << c.typed;
        EXPECT_EQ(shown, c.shown) << c.typed;
    }
}

// A value of 99 from value_or marks an entry that was refused.
TEST(AnimationOptionsRules, ARangeValueMustBeANumberAndMayBeNegative) {
    EXPECT_FLOAT_EQ(Animation::RangeValueOf("-0.5").value_or(99), -0.5f);
    EXPECT_FLOAT_EQ(Animation::RangeValueOf(" 25 ").value_or(99), 25.0f);
    EXPECT_FALSE(Animation::RangeValueOf("warm").has_value());
    EXPECT_FALSE(Animation::RangeValueOf("").has_value());
}
