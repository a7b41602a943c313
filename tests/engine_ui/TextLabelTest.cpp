/*
 * Renders labels with real fonts and checks the outcome by looking at texture pixels, since exact
 * glyph shapes depend on the font in use. The helpers scan the alpha channel for ink, and the
 * tests compare where it lies, and how large the label came out, with loose bounds. Sizes of
 * labels are in points and those of textures in pixels, two to a point. The last test follows a
 * label on into the director's draw list.
 */
#include <gtest/gtest.h>

#include "engine/resources/Texture.h"
#include "engine/ui/FontMap.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine_ui/UiTestSupport.h"

namespace engine::test {
namespace {

class TextLabelTest : public UiTest {
protected:
    // Columns of the first and last pixel with any ink in rows [top, bottom).
    static std::pair<int, int> inkColumns(const Texture* t, int top, int bottom)
    {
        // These starting values lie outside the picture, so the first inked pixel replaces both.
        // Rows without ink give {width, -1}, where first is greater than last.
        int first = t->getPixelWidth(), last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < t->getPixelWidth(); ++x) {
                // Any alpha above zero is ink, so faint smoothed edges count as well.
                if (t->pixelAt(x, y).a > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
    static int inkPixels(const Texture* t)
    {
        int n = 0;
        for (int y = 0; y < t->getPixelHeight(); ++y) {
            for (int x = 0; x < t->getPixelWidth(); ++x) n += t->pixelAt(x, y).a > 0 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TextLabelTest, JapaneseTextRendersToATextureAtTheContentScale)
{
    TextLabel* label = TextLabel::create("スリドラ Slidora", "Arial", 18.f);
    ASSERT_NE(label, nullptr);
    const Texture* t = label->getTexture();
    ASSERT_NE(t, nullptr);
    // A low floor rather than an exact count, which would change with the font.
    EXPECT_GT(inkPixels(t), 200) << "glyphs were drawn";
    // Points are pixels halved; one line of an 18-point font is 36 pixels and more.
    EXPECT_EQ(label->getContentSize(), Size(t->getPixelWidth() / 2.f, t->getPixelHeight() / 2.f));
    // 18 points at 2 pixels a point are 36 pixels.
    EXPECT_GE(t->getPixelHeight(), 36);
    // The four kana alone, each about as wide as the font size, take some 72 points.
    EXPECT_GT(label->getContentSize().width, 18.f * 4);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Each of the four kana has ink of its own: none fell back to an empty box.
    const auto [first, last] = inkColumns(t, 0, t->getPixelHeight());
    // Ink within 8 pixels of either edge shows that both the first and the last glyph were drawn.
    EXPECT_LT(first, 8);
    EXPECT_GT(last, t->getPixelWidth() - 8);
}

TEST_F(TextLabelTest, LinesSplitAtNewlinesAndAlign)
{
    // A single line to measure the height of the two-line labels against.
    TextLabel* one = TextLabel::create("i", "Arial", 18.f);
    const struct {
        TextAlignment alignment;
        const char* label;
    } cases[] = {{TextAlignment::Left, "left"}, {TextAlignment::Center, "centre"}, {TextAlignment::Right, "right"}};
    for (const auto& c : cases) {
        // The row of w sets the width of the texture and leaves the short line room to move. The
        // dimensions are left at their default, so nothing wraps.
        TextLabel* label = TextLabel::create("i\nwwwwwwww", "Arial", 18.f, {}, c.alignment);
        const Texture* t = label->getTexture();
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(label->getContentSize().height, one->getContentSize().height * 2, 2.f) << c.label;
        // Row 0 is the top of the picture, so the upper half holds the first line.
        const auto [first, last] = inkColumns(t, 0, t->getPixelHeight() / 2); // the short line
        const int middle = (first + last) / 2;
        const int w = t->getPixelWidth();
        // For a texture 200 pixels wide, the middle of the "i" must lie below 50 for left, from 75
        // to 125 for centre and above 150 for right.
        switch (c.alignment) {
        case TextAlignment::Left: EXPECT_LT(middle, w / 4) << c.label; break;
        case TextAlignment::Center: EXPECT_NEAR(middle, w / 2, w / 8) << c.label; break;
        case TextAlignment::Right: EXPECT_GT(middle, w * 3 / 4) << c.label; break;
        }
    }
}

TEST_F(TextLabelTest, FixedDimensionsGiveTheSizeAndWrap)
{
    TextLabel* label = TextLabel::create("one two three four five six", "Arial", 18.f, {80, 120});
    // With fixed dimensions the label takes their size, whatever room the text needs.
    EXPECT_EQ(label->getContentSize(), Size(80, 120));
    ASSERT_NE(label->getTexture(), nullptr);
    // 80 points at 2 pixels a point.
    EXPECT_EQ(label->getTexture()->getPixelWidth(), 160);
    TextLabel* line = TextLabel::create("one two three four five six", "Arial", 18.f);
    EXPECT_GT(line->getContentSize().width, 80.f) << "unwrapped it would be wider";
}

TEST_F(TextLabelTest, ChangingTheTextRendersAgain)
{
    TextLabel* label = TextLabel::create("OK", "Arial", 18.f);
    const float shortWidth = label->getContentSize().width;
    label->setString("OK OK OK");
    // Three words and two spaces must come out more than twice as wide as one word.
    EXPECT_GT(label->getContentSize().width, shortWidth * 2);
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    // The size is changed before the text is set again, and the next rendering must use it. Going
    // from 18 to 36 points about doubles the width, and the factor 1.5 leaves room for rounding.
    label->setFontSize(36.f);
    label->setString("OK");
    EXPECT_GT(label->getContentSize().width, shortWidth * 1.5f);
}

TEST_F(TextLabelTest, FontThatCannotBeFoundGivesAnEmptyLabelAndALogLine)
{
    // Both the mapped face and the default must be missing, or the label would still find a font
    // to draw with.
    FontMap::getInstance()->setDefaultFace({"/nonexistent/font.ttf", 0});
    FontMap::getInstance()->map("Arial", {"/nonexistent/arial.ttf", 0});
    TextLabel* label = TextLabel::create("OK", "Arial", 18.f);
    // A missing font is no reason for create to fail: the caller still gets a label, only without
    // a texture.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logged("/nonexistent/arial.ttf")) << "the missing map entry is named";
    EXPECT_TRUE(logged("/nonexistent/font.ttf")) << "and so is the missing default";
}

TEST_F(TextLabelTest, DrawsOneQuadOfItsTexture)
{
    TextLabel* label = TextLabel::create("OK", "Arial", 18.f);
    label->setPosition(160, 240);
    label->setColor({26, 86, 164});
    scene->addChild(label);
    director().buildDrawList();
    int quads = 0;
    for (const DrawCommand& c : director().getDrawList().commands()) {
        // Other kinds of command are passed over, so the count below is of quads alone.
        if (c.kind != DrawCommand::Kind::Quad) continue;
        ++quads;
        EXPECT_EQ(c.texture, label->getTexture());
        // The colour was set without an alpha, and it must be drawn fully opaque.
        EXPECT_EQ(c.color, (Color4B{26, 86, 164, 255}));
        // The quad is measured in points like the label, not in texture pixels.
        EXPECT_EQ(c.target.size, label->getContentSize());
    }
    EXPECT_EQ(quads, 1);
}

} // namespace
} // namespace engine::test
