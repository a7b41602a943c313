/*
 * Parses the built number font's description, loads the page picture it names, and checks the ten
 * digits against the pixels inside their glyph rectangles. The fixture loads both afresh for each
 * test. A fatal failure in SetUp keeps the test body from running, so the bodies use page_ without
 * a null check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tests/assets/BuiltSheets.h"
#include "tools/sheetpack/RgbaImage.h"
#include "engine/text/BitmapFont.h"

namespace {

class NumberFontTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(assets_test::assetPath("fonts", "number_font.fnt"));
        ASSERT_TRUE(in) << "fonts/number_font.fnt missing (is the assets target built?)";
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        ASSERT_TRUE(engine::parseBitmapFont(text.str(), "number_font.fnt", font_, error)) << error;
        // The tests read pixels from a single picture, so a font split over several pages would
        // have its glyphs looked up on the wrong one.
        ASSERT_EQ(font_.pages.size(), 1u);
        auto page = sheetpack::loadPng(assets_test::assetPath("fonts", font_.pages[0]));
        ASSERT_TRUE(page.has_value()) << font_.pages[0];
        page_ = std::make_unique<sheetpack::RgbaImage>(std::move(*page));
    }

    engine::BitmapFont font_;
    std::unique_ptr<sheetpack::RgbaImage> page_;
};

TEST_F(NumberFontTest, PageIsTheSizeTheFontStates)
{
    EXPECT_EQ(page_->width, font_.scaleW);
    EXPECT_EQ(page_->height, font_.scaleH);
}

TEST_F(NumberFontTest, EveryDigitHasAVisibleGlyphOnThePage)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        const engine::BitmapGlyph* g = font_.glyph(static_cast<std::uint32_t>(digit));
        ASSERT_NE(g, nullptr) << "no glyph for " << digit;
        EXPECT_GT(g->xAdvance, 0) << digit;
        ASSERT_GT(g->width, 0) << digit;
        ASSERT_GT(g->height, 0) << digit;
        // Fatal checks, because the loops below read each pixel of the rectangle and must not run
        // past the page's right or lower edge.
        ASSERT_LE(g->x + g->width, page_->width) << digit;
        ASSERT_LE(g->y + g->height, page_->height) << digit;
        int opaque = 0;
        for (int y = g->y; y < g->y + g->height; ++y) {
            for (int x = g->x; x < g->x + g->width; ++x) {
                opaque += page_->at(x, y)[3] > 200 ? 1 : 0;
            }
        }
        // More than a fifth of the rectangle must be well covered: a 20 x 30 glyph needs over 120
        // of its 600 pixels above alpha 200.
        EXPECT_GT(opaque, g->width * g->height / 5) << digit << " is nearly blank";
    }
}

// Numbers sit on cubes of every colour: a light fill inside a dark rim reads
// on all of them. Digits are sized for the cube picture, not too small to
// read at the goal miniature's half scale and not spilling over the cube.
TEST_F(NumberFontTest, DigitsAreLightWithADarkRimAndSizedForACube)
{
    std::string error;
    auto main = assets_test::readBuiltSheet("main_gameimage.plist", error);
    ASSERT_TRUE(main.has_value()) << error;
    const int cube = main->frames.at("main_cube_1.png").height;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const engine::BitmapGlyph* g = font_.glyph(static_cast<std::uint32_t>(digit));
        ASSERT_NE(g, nullptr);
        // Integer limits in pixels: for a cube 86 high the digit must be 25 to 60 high, and its
        // advance at most 43.
        EXPECT_GE(g->height, cube * 3 / 10) << digit;
        EXPECT_LE(g->height, cube * 7 / 10) << digit;
        EXPECT_LE(g->xAdvance * 2, cube) << "two digits of " << digit << " overflow a cube";
        int light = 0;
        int dark = 0;
        for (int y = g->y; y < g->y + g->height; ++y) {
            for (int x = g->x; x < g->x + g->width; ++x) {
                const std::uint8_t* p = page_->at(x, y);
                if (p[3] < 250) continue;
                // Weights of 3, 6 and 1 tenths for red, green and blue: white gives 255 and counts
                // as light, pure green gives 153 and counts as neither.
                const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
                light += luma > 220 ? 1 : 0;
                dark += luma < 80 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 0) << digit << " has no light fill";
        EXPECT_GT(dark, 0) << digit << " has no dark rim";
    }
}

} // namespace
