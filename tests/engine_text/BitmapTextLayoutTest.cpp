/*
 * Checks the pixel arithmetic of layoutBitmapText on small fonts parsed from text. One test
 * follows advances, kerning, offsets and right alignment over two lines, and the other pushes the
 * sums past the range of an int. Vertical positions are measured upwards from the bottom of the
 * whole block, so the first line has the largest ones.
 */
#include <gtest/gtest.h>

#include "engine/text/BitmapTextLayout.h"

namespace engine {
namespace {

// Glyphs passed in must fit the 32 x 16 page. The check is an EXPECT because an ASSERT returns
// without a value, which a function returning a font cannot do.
BitmapFont fontWith(const std::string& chars)
{
    BitmapFont font;
    std::string error;
    const bool ok = parseBitmapFont("common lineHeight=20 scaleW=32 scaleH=16\npage id=0 file=\"p.png\"\n" + chars,
                                    "layout.fnt", font, error);
    EXPECT_TRUE(ok) << error;
    return font;
}

TEST(BitmapTextLayoutTest, PlacesGlyphsByAdvanceKerningAndLine)
{
    const BitmapFont font = fontWith("char id=49 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"
                                     "char id=50 x=8 y=0 width=8 height=12 yoffset=4 xadvance=12\n"
                                     "char id=32 x=0 y=0 width=0 height=0 xadvance=6\n"
                                     "kerning first=49 second=50 amount=-2\n");
    const BitmapTextLayout laid = layoutBitmapText(font, "12\n2 A", TextAlignment::Right);
    EXPECT_EQ(laid.width, 20);  // 10 - 2 + 12; the second line is 12 + 6
    EXPECT_EQ(laid.height, 40);
    ASSERT_EQ(laid.glyphs.size(), 3u) << "the space draws nothing";
    EXPECT_EQ(laid.glyphs[0].left, 1);
    // The first line's top is at 40. Taking off the yoffset of 4 and the height of 12 puts the
    // glyph's bottom at 24.
    EXPECT_EQ(laid.glyphs[0].bottom, 40 - 4 - 12);
    // The pen stands at 10 after the '1', the kerning pulls it back to 8, and '2' has no xoffset
    // to add.
    EXPECT_EQ(laid.glyphs[1].left, 8);
    EXPECT_EQ(laid.glyphs[1].x, 8);
    EXPECT_EQ(laid.glyphs[2].left, 2) << "right-aligned: 20 - 18 to spare";
    EXPECT_EQ(laid.glyphs[2].bottom, 20 - 4 - 12);
    EXPECT_EQ(laid.missing, std::vector<std::uint32_t>{'A'});
}

TEST(BitmapTextLayoutTest, LongTextOfTheWidestMeasuresDoesNotOverflow)
{
    // The largest advance and kerning the format allows, over 70000 glyphs,
    // and 40000 lines of the tallest line height: far past an int.
    const BitmapFont font = fontWith("char id=49 x=0 y=0 width=1 height=1 xadvance=32767\n"
                                     "kerning first=49 second=49 amount=32767\n");
    const BitmapTextLayout wide = layoutBitmapText(font, std::string(70000, '1'), TextAlignment::Center);
    EXPECT_EQ(wide.width, 70000LL * 32767 + 69999LL * 32767);
    // 69999 advances and as many kernings come before the last glyph. A lone line is itself the
    // widest, so centring shifts it by nothing.
    EXPECT_EQ(wide.glyphs.back().left, 69999LL * 32767 * 2);

    BitmapFont tall = font;
    tall.lineHeight = 65535;
    const BitmapTextLayout lines = layoutBitmapText(tall, std::string(40000, '\n') + "1", TextAlignment::Left);
    EXPECT_EQ(lines.height, 40001LL * 65535);
    ASSERT_EQ(lines.glyphs.size(), 1u);
    // The 40000 empty lines lift the block's top, but the last line still rests on 0, so its glyph
    // hangs one pixel below 65535.
    EXPECT_EQ(lines.glyphs[0].bottom, 65535 - 1);
}

} // namespace
} // namespace engine
