// The arithmetic and checks of the plot dialogs, without a window.
#include <gtest/gtest.h>

#include "DialogRules.h"

using namespace DialogRules;

// The text is read as a number and rounded half to even, and only 0 to 20 is accepted; an empty
// box or a word gives no value.
TEST(DialogRules, LabelPrecisionIsAWholeNumberUpToTwenty) {
    EXPECT_EQ(LabelPrecision("3"), int16_t{3});
    EXPECT_EQ(LabelPrecision(" 20 "), int16_t{20});
    EXPECT_EQ(LabelPrecision("2.5"), int16_t{2});  // rounded, halves to even
    EXPECT_FALSE(LabelPrecision("21"));
    EXPECT_FALSE(LabelPrecision("-1"));
    EXPECT_FALSE(LabelPrecision(""));
    EXPECT_FALSE(LabelPrecision("two"));
}

// Steps of 0.01, held between 0.01 and 0.99. An empty box ends at 0.01 when stepped up.
TEST(DialogRules, SymbolSizeSpinsWithinItsRange) {
    EXPECT_EQ(SymbolSizeSpin("0.98", true), "0.99");
    EXPECT_EQ(SymbolSizeSpin("0.99", true), "0.99");
    EXPECT_EQ(SymbolSizeSpin("0.01", false), "0.01");
    EXPECT_EQ(SymbolSizeSpin("0.05", false), "0.04");
    EXPECT_EQ(SymbolSizeSpin("0.1", true), "0.11");
    EXPECT_EQ(SymbolSizeSpin("", true), "0.01");
}

// Only whole, non-negative numbers within the int16_t range pass, so 40000 is refused as well as
// 2.5 and -1.
TEST(DialogRules, SymbolSkipIsAWholeNumber) {
    EXPECT_EQ(SymbolSkip("0"), int16_t{0});
    EXPECT_EQ(SymbolSkip(" 12 "), int16_t{12});
    EXPECT_FALSE(SymbolSkip("2.5"));
    EXPECT_FALSE(SymbolSkip("-1"));
    EXPECT_FALSE(SymbolSkip("40000"));
    EXPECT_FALSE(SymbolSkip("every"));
}

// Steps of 0.05 with a floor of 0, so 0.02 stepped down gives 0. A box without a number is taken
// as 0, and stepping it up gives 0.05.
TEST(DialogRules, MarginSpinNeverGoesBelowZero) {
    EXPECT_EQ(MarginSpin("0.02", false), "0");
    EXPECT_EQ(MarginSpin("1", true), "1.05");
    EXPECT_EQ(MarginSpin("0.1", true), "0.15");
    EXPECT_EQ(MarginSpin("20", true), "20.05");  // no upper limit
    EXPECT_EQ(MarginSpin("none", true), "0.05");
}

// Paper code 1 is the 8.5 x 11 inch page. The preview height is fixed at 2600, and the width is
// 0.773 x 2600 = 2009.8, rounded to 2010. With inch margins the printable size is 8.5 - 2 = 6.5 by
// 11 - 2 = 9. The top line sits one inch down, at 2600 / 11, and landscape swaps the two sides.
TEST(DialogRules, PagePreviewOfLetterWithInchMargins) {
    const std::array<std::string, 4> inch = {"1", "1", "1", "1"};
    const PagePreview portrait = ComputePagePreview(1, false, inch);
    EXPECT_EQ(portrait.height, 2600);
    EXPECT_EQ(portrait.width, 2010);  // 0.773 x 2600
    EXPECT_EQ(portrait.printableWidth, "6.5");
    EXPECT_EQ(portrait.printableHeight, "9");
    EXPECT_NEAR(portrait.topLine, 2600 / 11.0, 1e-9);
    EXPECT_NEAR(portrait.rightLine, 2010 - 2010 / 8.5, 1e-9);
    const PagePreview landscape = ComputePagePreview(1, true, inch);
    EXPECT_EQ(landscape.width, 2600);
    EXPECT_EQ(landscape.printableWidth, "9");
    EXPECT_EQ(landscape.printableHeight, "6.5");
    // A box without a number counts as 0.
    EXPECT_EQ(ComputePagePreview(1, false, {"x", "", "1", "1"}).printableWidth, "8.5");
    EXPECT_DOUBLE_EQ(PaperRatio(5), 0.707);
    EXPECT_DOUBLE_EQ(PaperRatio(10), 0.75);
}

// Margins are given as left, right, top, bottom. Each must parse fully and must not be negative,
// and left plus right (or top plus bottom) must be less than the page side: 4 + 4.5 = 8.5 fills
// the width and is refused.
TEST(DialogRules, MarginsMustBeNumbersAndLeaveRoom) {
    const MarginCheck ok = CheckMargins({"0.5", "0.75", "1", "1.25"}, 8.5, 11);
    EXPECT_TRUE(ok.message.empty());
    EXPECT_EQ(ok.margins, (std::array<float, 4>{0.5f, 0.75f, 1, 1.25f}));
    EXPECT_EQ(CheckMargins({"1", "-0.1", "1", "1"}, 8.5, 11).message,
              "The right margin must not be negative.");
    EXPECT_EQ(CheckMargins({"1", "1", "1 in", "1"}, 8.5, 11).message,
              "The top margin is not a number of inches.");
    EXPECT_EQ(CheckMargins({"4", "4.5", "1", "1"}, 8.5, 11).message,
              "The left and right margins leave no room on the page, which is 8.5 inches wide.");
    EXPECT_FALSE(CheckMargins({"1", "1", "6", "5"}, 8.5, 11).message.empty());
}

TEST(DialogRules, BorderThicknessSpinsWrapAround) {
    EXPECT_EQ(SignedNumberText(0.03f), " .03");
    EXPECT_EQ(SignedNumberText(-0.5f), "-.5");
    EXPECT_EQ(ThicknessSpin(" .01", false), " .99");
    EXPECT_EQ(ThicknessSpin(" 1", true), " .01");
    EXPECT_EQ(ThicknessSpin(" .99", true), " 1");
    EXPECT_EQ(ThicknessSpin(" .03", true), " .04");
    EXPECT_EQ(ThicknessSpin("thick", false), " .99");
    EXPECT_EQ(ThicknessSpin("thick", true), " .01");
    EXPECT_EQ(ExampleLineWidth(0.03f, 96, false), 3);
    EXPECT_EQ(ExampleLineWidth(0.001f, 96, true), 1);
    EXPECT_EQ(ExampleLineWidth(0.001f, 96, false), 0);
}
