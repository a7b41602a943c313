/*
 * Checks the label node that draws bitmap font text, from the fixture font files to the quads in
 * the draw list. Creating a label or changing its string sets its content size and its quads,
 * where source is in page pixels and local is in points, half as many at content scale 2. Missing
 * glyphs, bad fonts and glyphs outside their picture must each leave a usable label and a log
 * line. The last test adds a label to the scene and checks position, texture and tint as drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/FileSystem.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Texture.h"
#include "engine/ui/BitmapLabel.h"
#include "tests/engine_ui/UiTestSupport.h"

namespace engine::test {
namespace {

// The fixture fonts in tests/engine_ui/fixtures/fonts, found through a
// "fonts" search path as the game's are. Content scale 2.
class BitmapLabelTest : public UiTest {
protected:
    // The tests need SLIDORA_SOURCE_DIR in the environment, naming the source tree that holds the
    // fixtures.
    void SetUp() override
    {
        FileSystem::getInstance()->setRoot(std::string(std::getenv("SLIDORA_SOURCE_DIR")) +
                                           "/tests/engine_ui/fixtures");
        FileSystem::getInstance()->setSearchPaths({"images", "fonts"});
        UiTest::SetUp();
    }
};

TEST_F(BitmapLabelTest, SizeComesFromAdvancesKerningAndLineHeight)
{
    BitmapLabel* label = BitmapLabel::create("12", "tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasFont());
    // 10 + (-2) + 12 = 20 pixels wide, 20 high, at 2 pixels a point.
    EXPECT_EQ(label->getContentSize(), Size(10, 10));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(label->getQuads().size(), 2u);
    EXPECT_EQ(label->getQuads()[0].source, Rect(0, 0, 8, 12));
    // The 8 x 12 source becomes 4 x 6 points. An offset of 1 pixel gives the 0.5, and 4 pixels
    // between the glyph and the line's bottom give the 2.
    EXPECT_EQ(label->getQuads()[0].local, Rect(0.5f, 2, 4, 6));
    EXPECT_EQ(label->getQuads()[1].source, Rect(8, 0, 8, 12));
    // Starts at pixel 8, which is the advance of 10 less the kerning of 2, so at 4 points.
    EXPECT_EQ(label->getQuads()[1].local, Rect(4, 2, 4, 6));

    label->setString("1 1");
    // 13 points are 26 pixels: 10 for each '1', which leaves 6 for the space.
    EXPECT_EQ(label->getContentSize(), Size(13, 10)) << "a space advances without a quad";
    EXPECT_EQ(label->getQuads().size(), 2u);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(label->getQuads().empty());
}

TEST_F(BitmapLabelTest, LinesAreAlignedAcrossTheWidest)
{
    const struct {
        TextAlignment alignment;
        // The line "1" is 10 pixels wide against 24, leaving 14 pixels, or 7 points, to spare.
        // Left keeps the glyph's own offset of 0.5, centre adds 3.5 to make 4, and right adds all
        // 7 to make 7.5.
        float firstX;
    } cases[] = {{TextAlignment::Left, 0.5f}, {TextAlignment::Center, 4.f}, {TextAlignment::Right, 7.5f}};
    for (const auto& c : cases) {
        BitmapLabel* label = BitmapLabel::create("1\n22", "tiny.fnt", c.alignment);
        // Widest line 24 pixels; two lines of 20.
        EXPECT_EQ(label->getContentSize(), Size(12, 20));
        ASSERT_EQ(label->getQuads().size(), 3u);
        // The first line sits one line height, 20 pixels or 10 points, above the last one: 2 + 10
        // = 12.
        EXPECT_EQ(label->getQuads()[0].local, Rect(c.firstX, 12, 4, 6)) << static_cast<int>(c.alignment);
        EXPECT_EQ(label->getQuads()[1].local.origin.y, 2.f);
    }
}

TEST_F(BitmapLabelTest, MissingGlyphsAreSkippedWithOneLogLine)
{
    // Cleared so that the count below covers this one label. Its two missing letters must share a
    // single line.
    logLines.clear();
    BitmapLabel* label = BitmapLabel::create("1AA2", "tiny.fnt");
    EXPECT_EQ(label->getQuads().size(), 2u);
    // 10 + 12 = 22 pixels make 11 points. Kerning '1' against '2' as if they were neighbours would
    // give 20 pixels and a width of 10.
    EXPECT_EQ(label->getContentSize(), Size(11, 10)) << "no kerning across the skipped glyphs";
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("U+0041"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("tiny.fnt"), std::string::npos);
}

TEST_F(BitmapLabelTest, BadFontsGiveAnEmptyLabelAndALogLine)
{
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"broken.fnt", "broken.fnt:4"},
        {"absent.fnt", "absent.fnt"},
        {"nopage.fnt", "nopage.fnt"},
    };
    for (const auto& c : cases) {
        logLines.clear();
        BitmapLabel* label = BitmapLabel::create("12", c.file);
        ASSERT_NE(label, nullptr) << c.file;
        EXPECT_FALSE(label->hasFont()) << c.file;
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << c.file;
        // The string is kept even though no font can show it.
        EXPECT_EQ(label->getString(), "12");
        EXPECT_TRUE(logged(c.logged)) << c.file;
        label->setString("21"); // still no crash, still empty
        EXPECT_TRUE(label->getQuads().empty());
    }
}

TEST_F(BitmapLabelTest, GlyphsOutsideThePagePictureAreRefusedWithALogLine)
{
    // unscaled.fnt gives no scaleW/scaleH; its "2" reaches past the 32 pixels
    // of tiny.png, so only the picture's real size can refuse it.
    logLines.clear();
    BitmapLabel* label = BitmapLabel::create("12", "unscaled.fnt");
    EXPECT_TRUE(label->hasFont());
    // The '2' is dropped but the font stays in use, so the '1' is still drawn.
    ASSERT_EQ(label->getQuads().size(), 1u);
    EXPECT_EQ(label->getQuads()[0].source, Rect(0, 0, 8, 12));
    EXPECT_TRUE(logged("unscaled.fnt")) << "the refusal names the font";
    EXPECT_TRUE(logged("32 x 16")) << "and the picture's size";
}

TEST_F(BitmapLabelTest, DrawsOneTintedQuadPerGlyph)
{
    BitmapLabel* label = BitmapLabel::create("12", "tiny.fnt");
    label->setPosition(100, 100);
    label->setColor({10, 20, 30});
    scene->addChild(label);
    director().buildDrawList();
    std::vector<DrawCommand> quads;
    // The draw list may hold commands of other kinds, so the quads are picked out before they are
    // counted.
    for (const DrawCommand& c : director().getDrawList().commands()) {
        if (c.kind == DrawCommand::Kind::Quad) quads.push_back(c);
    }
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].texture->getPixelWidth(), 32);
    // Anchor in the middle: the label's box runs from (95, 95).
    EXPECT_EQ(quads[0].target, Rect(95.5f, 97, 4, 6));
    EXPECT_EQ(quads[1].target, Rect(99, 97, 4, 6));
    // The label's colour has three channels, and the quad takes full opacity as its fourth.
    EXPECT_EQ(quads[0].color, (Color4B{10, 20, 30, 255}));
}

} // namespace
} // namespace engine::test
