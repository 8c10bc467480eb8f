/*
 * Checks the paper table lookups and that a page from paper index 1 reports 11 x 8.5 inches, with
 * width and height swapping once the orientation is set to 1.
 */
#include <gtest/gtest.h>

#include "PageSetup.h"

using namespace General_Utilities;

namespace {

TEST(PageSetup, PaperTable) {
    EXPECT_EQ(PaperIndexForCode(9), 5);  // A4
    EXPECT_EQ(PaperIndexForCode(77), 1);
    EXPECT_FLOAT_EQ(PaperSizes[5].Width, static_cast<float>(210 / 25.4));
    PageSetup page = InitPageSetup(1, 2);
    EXPECT_EQ(page.PaperIndex, 1);
    EXPECT_FLOAT_EQ(page.PageWidth, 11);
    EXPECT_FLOAT_EQ(page.LeftMargin, 1);
    EXPECT_EQ(page.LineDPI, 96);
    const PaperDimensions d = GetPaperSize(page);
    EXPECT_FLOAT_EQ(d.width, 11);
    EXPECT_FLOAT_EQ(d.height, 8.5f);
    page.PageOrientation = 1;
    EXPECT_FLOAT_EQ(GetPaperSize(page).width, 8.5f);
}

}  // namespace
