/*
 * Checks how contact pages are laid out: frames sorted by name into rows, the page widened for a
 * large frame, small frames centred in their cells. Each test lays out a few invented frames and
 * compares the cells with positions worked out from the style, so no picture or built asset is
 * read.
 */
#include <gtest/gtest.h>

#include "tools/contactsheet/ContactLayout.h"

namespace {

using contactsheet::ContactCell;
using contactsheet::ContactStyle;

// Strict comparisons: boxes that merely touch do not overlap.
bool overlap(const ContactCell& a, const ContactCell& b, int captionHeight)
{
    // A cell's box is its picture and the caption band under it.
    return a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height + captionHeight && b.y < a.y + a.height + captionHeight;
}

TEST(ContactLayout, RowsInNameOrderWithoutOverlapInsideThePage)
{
    // Page width 300, margin 10, caption band 20, no least cell width. The frames are passed out
    // of order to show the sorting.
    const ContactStyle style{300, 10, 20, 0};
    const auto page = contactsheet::layoutContactPage(
        {{"c.png", 0, 0, 100, 40}, {"a.png", 0, 0, 120, 80}, {"b.png", 0, 0, 100, 30},
         {"d.png", 0, 0, 50, 50}},
        style);
    ASSERT_EQ(page.cells.size(), 4u);
    EXPECT_EQ(page.width, 300);
    EXPECT_EQ(page.cells[0].name, "a.png");
    EXPECT_EQ(page.cells[3].name, "d.png");
    // a and b share the first row; c starts the second, under a's 80 pixels.
    EXPECT_EQ(page.cells[1].y, page.cells[0].y);
    EXPECT_EQ(page.cells[2].x, style.margin);
    // 10 + 80 + 20 + 10 = 120. c cannot follow b, as 10 + 120 + 10 + 100 + 10 + 100 = 350 exceeds
    // 300.
    EXPECT_EQ(page.cells[2].y, style.margin + 80 + style.captionHeight + style.margin);
    for (std::size_t i = 0; i < page.cells.size(); ++i) {
        const ContactCell& c = page.cells[i];
        EXPECT_LE(c.x + c.width, page.width) << c.name;
        EXPECT_LE(c.captionY, page.height) << c.name;
        EXPECT_GT(c.captionY, c.y + c.height) << c.name << ": caption over its picture";
        for (std::size_t j = i + 1; j < page.cells.size(); ++j) {
            EXPECT_FALSE(overlap(c, page.cells[j], style.captionHeight))
                << c.name << " and " << page.cells[j].name;
        }
    }
}

TEST(ContactLayout, AFrameWiderThanThePageWidensIt)
{
    const auto page = contactsheet::layoutContactPage({{"wide.png", 0, 0, 900, 10}},
                                                      ContactStyle{640, 24, 32, 0});
    // 948 instead of the 640 asked for: the frame keeps a margin of 24 on both sides.
    EXPECT_EQ(page.width, 900 + 2 * 24);
    EXPECT_EQ(page.cells[0].x, 24);
}

TEST(ContactLayout, SmallFramesAreCentredInCellsWideEnoughForTheirCaptions)
{
    const ContactStyle style{1000, 10, 20, 200};
    const auto page = contactsheet::layoutContactPage(
        {{"a.png", 0, 0, 40, 40}, {"b.png", 0, 0, 40, 40}}, style);
    ASSERT_EQ(page.cells.size(), 2u);
    // A frame 40 wide in a cell 200 wide has (200 - 40) / 2 = 80 free on each side; captionX is
    // the cell's centre, 100 in.
    EXPECT_EQ(page.cells[0].x, 10 + 80);
    EXPECT_EQ(page.cells[0].captionX, 10 + 100);
    EXPECT_EQ(page.cells[1].captionX - page.cells[0].captionX, 200 + 10);
}

} // namespace
