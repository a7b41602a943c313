/*
 * Runs the font builder on a real font file and reads the result back with the engine's own
 * parser. Every test starts from the fixture's valid request for two digits; the failure tests
 * spoil one field of it and then expect a refusal, a message naming the culprit and no .fnt file.
 * Messages arrive through a log sink that collects them in log_, and output goes to a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/text/BitmapFont.h"
#include "tests/engine_base/TempDir.h"
#include "tools/fontgen/FontBuilder.h"

namespace {

class FontBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        engine::setLogToStderr(false);
        // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
        engine::setLogSink([this](const engine::LogLine& line) { log_ += line.message + "\n"; });
        request_.fontPath = SLIDORA_NUMBER_FONT_FILE;
        request_.style.pixelSize = 32;
        request_.style.outline = 2;
        request_.characters = U"07";
        request_.outDir = dir_.path("out");
        request_.name = "digits";
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        TTF_Quit();
    }

    slidora_test::TempDir dir_;
    fontgen::FontRequest request_;
    std::string log_;
};

TEST_F(FontBuilderTest, WritesAFontTheEngineReadsWithOneGlyphPerCharacter)
{
    ASSERT_TRUE(fontgen::buildFont(request_)) << log_;
    std::ifstream in(dir_.path("out/digits.fnt"));
    std::stringstream text;
    text << in.rdbuf();
    engine::BitmapFont font;
    std::string error;
    ASSERT_TRUE(engine::parseBitmapFont(text.str(), "digits.fnt", font, error)) << error;
    // Exactly the two characters requested, with no extra glyph added.
    EXPECT_EQ(font.glyphs.size(), 2u);
    ASSERT_NE(font.glyph('0'), nullptr);
    ASSERT_NE(font.glyph('7'), nullptr);
    EXPECT_EQ(font.pages, std::vector<std::string>{"digits.png"});
    EXPECT_TRUE(std::filesystem::exists(dir_.path("out/digits.png")));
    // The rim adds the outline above and below the face's own line height.
    EXPECT_GT(font.lineHeight, request_.style.pixelSize);
    // The glyph's lowest row must stay within the line, or stacked lines of digits would run into
    // each other.
    EXPECT_LE(font.glyph('0')->yOffset + font.glyph('0')->height, font.lineHeight);
}

TEST_F(FontBuilderTest, AMissingFontFileIsNamedAndNothingIsWritten)
{
    request_.fontPath = dir_.path("no-such-font.ttf");
    // Only the path differs from the request that succeeds in the first test, so the refusal comes
    // from the font file.
    EXPECT_FALSE(fontgen::buildFont(request_));
    EXPECT_NE(log_.find("no-such-font.ttf"), std::string::npos) << log_;
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out/digits.fnt")));
}

TEST_F(FontBuilderTest, ACharacterTheFontLacksIsNamedAndNothingIsWritten)
{
    request_.characters = U"0\U000F0000"; // a private-use code no text face carries
    // The '0' beside it is available, yet one lacking character is enough to refuse the whole
    // font.
    EXPECT_FALSE(fontgen::buildFont(request_));
    EXPECT_NE(log_.find("U+F0000"), std::string::npos) << log_;
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out/digits.fnt")));
}

} // namespace
