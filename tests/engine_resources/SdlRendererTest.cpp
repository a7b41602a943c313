/*
 * Checks what the SDL renderer puts on its output by drawing short command lists and sampling
 * pixels on both sides of the edges where colours should change. Commands are in points with y up
 * from the bottom left, while the image read back counts rows down from the top, so the expected
 * positions are flipped and doubled. Most cases share the offscreen fixture; refused set-up values
 * and drawing into a window have suites that make their own renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/base/RendererChoice.h"
#include "engine/resources/Texture.h"
#include "tests/engine_base/TempDir.h"
#include "tests/engine_resources/RendererFixture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Texture;
using slidora_test::near;

class SdlRendererTest : public slidora_test::OffscreenFrame {
protected:
    // 4 x 2 pixels: red, green | blue, white in the top row; all black below.
    Texture* strip()
    {
        // The black lower row gives away a wrong source row: the quads below take a height of 1
        // from row 0, so black in the result would mean the row beneath was read.
        const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                   0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
        return Texture::createWithPixels(px, 4, 2, "strip");
    }
};

TEST_F(SdlRendererTest, PointsMapToPixelsWithYUp)
{
    // A height of y points lies at row 30 - 2y, so y 0..5 becomes rows 20..29 and y 10..15 becomes
    // rows 0..9.
    solid(Rect(0, 0, 5, 5), kRed);      // bottom-left: pixels x 0..9, rows 20..29
    solid(Rect(15, 10, 5, 5), kGreen);  // top-right: pixels x 30..39, rows 0..9
    const engine::RgbaImage frame = render();
    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 30);
    EXPECT_TRUE(near(frame.at(0, 29), kRed));
    EXPECT_TRUE(near(frame.at(9, 20), kRed));
    EXPECT_TRUE(near(frame.at(10, 20), kBlack));
    EXPECT_TRUE(near(frame.at(9, 19), kBlack));
    EXPECT_TRUE(near(frame.at(39, 0), kGreen));
    EXPECT_TRUE(near(frame.at(30, 9), kGreen));
    EXPECT_TRUE(near(frame.at(29, 9), kBlack));
    EXPECT_TRUE(near(frame.at(20, 15), kBlack));
}

TEST_F(SdlRendererTest, QuadsDrawTheirSourceRectangleTinted)
{
    Texture* t = strip();
    // Source rectangles are in texture pixels with y counted down from the picture's top row,
    // unlike the points they are drawn to.
    quad(t, Rect(2, 0, 1, 1), Rect(0, 0, 10, 15));                 // the blue pixel, left half
    quad(t, Rect(3, 0, 1, 1), Rect(10, 0, 10, 15), {255, 128, 0, 255}); // white tinted orange
    const engine::RgbaImage frame = render();
    EXPECT_TRUE(near(frame.at(5, 15), kBlue));
    EXPECT_TRUE(near(frame.at(30, 15), {255, 128, 0, 255}));
    // Columns 19 and 20 are the last of the left quad and the first of the right one, so a gap or
    // an overlap at the seam would show.
    EXPECT_TRUE(near(frame.at(19, 0), kBlue));
    EXPECT_TRUE(near(frame.at(20, 29), {255, 128, 0, 255}));
}

TEST_F(SdlRendererTest, ANegativeWidthMirrorsTheQuad)
{
    Texture* t = strip();
    // Starting at x 20 with width -20, the quad still covers points 0..20, but its source runs
    // from right to left: red ends up on the right.
    quad(t, Rect(0, 0, 2, 1), Rect(20, 0, -20, 15)); // red | green, mirrored
    const engine::RgbaImage frame = render();
    EXPECT_TRUE(near(frame.at(5, 15), kGreen));
    EXPECT_TRUE(near(frame.at(35, 15), kRed));
}

TEST_F(SdlRendererTest, AlphaBlendsSolidsAndQuads)
{
    Texture* t = strip();
    solid(Rect(0, 0, 10, 15), {255, 255, 255, 128});
    quad(t, Rect(0, 0, 1, 1), Rect(10, 0, 10, 15), {255, 255, 255, 64}); // red at a quarter
    solid(Rect(0, 0, 20, 1), {255, 255, 255, 0}); // fully transparent: no trace
    const engine::RgbaImage frame = render(kBlue);
    // White at 128 over blue gives 255 * 128 / 255 = 128 in red and green, and blue stays 255.
    EXPECT_TRUE(near(frame.at(5, 10), {128, 128, 255, 255}));
    // Red at alpha 64 adds 64 of red and leaves 255 - 64 = 191 of the blue behind it.
    EXPECT_TRUE(near(frame.at(30, 10), {64, 0, 191, 255}));
    // Row 29 lies under the fully transparent strip (rows 28..29), so it must show the same mix as
    // row 10.
    EXPECT_TRUE(near(frame.at(5, 29), {128, 128, 255, 255}));
}

TEST_F(SdlRendererTest, ClipsNestByIntersection)
{
    pushClip(Rect(0, 0, 10, 15));     // left half: pixels x 0..19
    pushClip(Rect(5, 5, 15, 10));     // and the top right of that: x 10..19, rows 0..19
    solid(Rect(0, 0, 20, 15), kRed);
    popClip();
    // The pop brings back the outer clip, not an unclipped frame, so this full-width strip is
    // still cut at pixel 20.
    solid(Rect(0, 0, 20, 5), kGreen); // bottom strip, left half only
    popClip();
    solid(Rect(19, 14, 1, 1), kBlue); // unclipped again: the top-right corner
    const engine::RgbaImage frame = render();
    EXPECT_TRUE(near(frame.at(15, 5), kRed));
    EXPECT_TRUE(near(frame.at(5, 5), kBlack)) << "outside the inner clip";
    EXPECT_TRUE(near(frame.at(25, 5), kBlack)) << "outside the outer clip";
    EXPECT_TRUE(near(frame.at(5, 25), kGreen));
    EXPECT_TRUE(near(frame.at(25, 25), kBlack));
    EXPECT_TRUE(near(frame.at(39, 0), kBlue));
}

TEST_F(SdlRendererTest, DisjointClipsDrawNothingAndExtraPopsAreHarmless)
{
    pushClip(Rect(0, 0, 5, 5));
    pushClip(Rect(10, 10, 5, 5));
    solid(Rect(0, 0, 20, 15), kRed);
    popClip();
    popClip();
    popClip(); // one too many
    // Drawn after the surplus pop, this shows that the clip state is back to none and still
    // usable.
    solid(Rect(0, 0, 1, 1), kGreen);
    const engine::RgbaImage frame = render();
    // The first point lies inside the first clip alone, the second inside the second clip alone,
    // and the other two outside both. Red at one of the first two would mean a clip had replaced
    // the other instead of being intersected with it.
    for (auto [x, y] : {std::pair{3, 26}, {25, 5}, {10, 20}, {39, 0}}) {
        EXPECT_TRUE(near(frame.at(x, y), kBlack)) << x << "," << y;
    }
    EXPECT_TRUE(near(frame.at(0, 29), kGreen));
}

TEST_F(SdlRendererTest, EachFrameStartsClearAndUnclipped)
{
    pushClip(Rect(0, 0, 1, 1)); // left open on purpose
    solid(Rect(0, 0, 20, 15), kRed);
    render();
    list.clear();
    solid(Rect(10, 0, 10, 15), kGreen);
    const engine::RgbaImage second = render(kBlue);
    // This pixel is inside the clip left open, where the first frame was red, so blue proves the
    // clear. The next one is outside that clip, so green proves the clip is gone.
    EXPECT_TRUE(near(second.at(0, 29), kBlue));
    EXPECT_TRUE(near(second.at(30, 15), kGreen));
}

TEST_F(SdlRendererTest, AScreenshotSavesAPngThatLoadsBack)
{
    slidora_test::TempDir dir;
    solid(Rect(0, 0, 10, 15), kRed);
    solid(Rect(10, 0, 10, 15), {0, 0, 255, 255});
    // The frame is driven by hand because the screenshot has to be taken after draw and before
    // endFrame, which render() leaves no room for.
    renderer->beginFrame(kBlack);
    renderer->draw(list);
    const std::string path = dir.path("shot.png");
    ASSERT_TRUE(renderer->saveScreenshot(path)) << log.text();
    renderer->endFrame();

    Texture* back = Texture::createWithFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPixelWidth(), 40);
    EXPECT_EQ(back->getPixelHeight(), 30);
    // Compared exactly, since the fills are opaque and PNG is lossless: no blending is involved
    // that could round.
    EXPECT_EQ(back->pixelAt(5, 5), kRed);
    EXPECT_EQ(back->pixelAt(35, 25), kBlue);
}

TEST_F(SdlRendererTest, AScreenshotThatCannotBeWrittenIsLogged)
{
    renderer->beginFrame(kBlack);
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.hasError({"/nonexistent-folder/shot.png"})) << log.text();
}

TEST_F(SdlRendererTest, ATextureOutlivesTheRendererThatDrewIt)
{
    Texture* t = strip();
    // The test holds its own reference across the change of renderer; the release at the end pairs
    // with it, or TearDown's live count would be off.
    t->retain();
    quad(t, Rect(1, 0, 1, 1), Rect(0, 0, 20, 15));
    render();
    renderer = engine::SdlRenderer::offscreen(40, 30); // the old one goes first
    // The scale set in SetUp belonged to the old renderer. At scale 1 the quad would end at column
    // 19, and the pixel sampled below would be black.
    renderer->setViewScale(2.f);
    // The list still holds the quad from the first render, so the new renderer is given the same
    // texture.
    EXPECT_TRUE(near(render().at(20, 15), kGreen));
    t->release();
}

TEST_F(SdlRendererTest, QuadsWithoutATextureAreSkipped)
{
    quad(nullptr, Rect(0, 0, 1, 1), Rect(0, 0, 20, 15));
    EXPECT_TRUE(near(render().at(20, 15), kBlack));
}

// A frame of fixed size on a wider output: drawn centred at its own scale
// with black bars, the clear colour only on the frame, and nothing that
// lies off the frame (a rectangle spilling over, a clip reaching past it)
// drawn into the bars.
TEST_F(SdlRendererTest, AFixedFrameIsLetterboxedAndNothingSpillsIntoTheBars)
{
    // The bars are (40 - 20) / 2 = 10 pixels wide on either side, so point x lands at column 10 +
    // 2x.
    renderer->setFrameSize(20, 30); // 10 x 15 points at 2 pixels a point; on 40 x 30: x 10..29
    EXPECT_EQ(renderer->getFrameWidth(), 20);
    // Points -5..25 would land on columns 0..59, across both bars, if they were not held to the
    // frame.
    solid(Rect(-5, 10, 30, 5), kRed); // the top rows, wider than the whole output
    // The clip spans columns -30..19 before the frame cuts it to 10..19, which is why green stops
    // between columns 19 and 20 below.
    pushClip(Rect(-20, 0, 25, 5));     // reaches far into the left bar
    solid(Rect(-20, 0, 40, 5), kGreen);
    popClip();
    const engine::RgbaImage frame = render({0, 0, 255, 255});
    ASSERT_EQ(frame.width, 40);
    EXPECT_TRUE(near(frame.at(5, 15), kBlack)) << "left bar";
    EXPECT_TRUE(near(frame.at(35, 15), kBlack)) << "right bar";
    EXPECT_TRUE(near(frame.at(5, 2), kBlack)) << "the spill stays off the left bar";
    EXPECT_TRUE(near(frame.at(35, 2), kBlack)) << "and off the right one";
    EXPECT_TRUE(near(frame.at(10, 2), kRed));
    EXPECT_TRUE(near(frame.at(29, 2), kRed));
    EXPECT_TRUE(near(frame.at(15, 15), kBlue)) << "the clear colour, on the frame";
    EXPECT_TRUE(near(frame.at(5, 25), kBlack)) << "the clip is held to the frame";
    EXPECT_TRUE(near(frame.at(10, 25), kGreen));
    EXPECT_TRUE(near(frame.at(19, 25), kGreen));
    EXPECT_TRUE(near(frame.at(20, 25), kBlue));

    const engine::Letterbox box = renderer->getLetterbox();
    EXPECT_EQ(box.placed.minX(), 10.f);
    EXPECT_EQ(box.placed.size.width, 20.f);
}

TEST(SdlRendererSetup, BadSizesAndScalesAreRefused)
{
    slidora_test::LogCapture log;
    EXPECT_EQ(engine::SdlRenderer::offscreen(0, 10), nullptr);
    EXPECT_TRUE(log.hasError({"0 x 10"})) << log.text();
    EXPECT_EQ(engine::SdlRenderer::forWindow(nullptr, false, {}), nullptr);

    auto renderer = engine::SdlRenderer::offscreen(8, 8);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->getFrameWidth(), 8);
    renderer->setViewScale(0.f);
    renderer->setViewScale(-1.f);
    // Neither refused value may stick: the scale is still the 1 the renderer began with.
    EXPECT_EQ(renderer->getViewScale(), 1.f);
    EXPECT_TRUE(log.hasError({"view scale"}));
    renderer->setFrameSize(0, 4);
    EXPECT_EQ(renderer->getFrameWidth(), 8) << "the frame stays the output";
    EXPECT_TRUE(log.hasError({"frame size 0 x 4"}));
}

} // namespace

namespace {

// The window path, on SDL's dummy video driver (the test environment sets it).
TEST(SdlRendererWindow, DrawsIntoAWindowAndReadsTheFrameBeforePresenting)
{
    slidora_test::LogCapture log;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 40, 30, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer's life before the window it draws into is destroyed.
        auto renderer = engine::SdlRenderer::forWindow(window, false, {true, "a test"});
        ASSERT_NE(renderer, nullptr) << log.text();
        EXPECT_EQ(renderer->getFrameWidth(), 40);
        EXPECT_EQ(renderer->getFrameHeight(), 30);
        renderer->setViewScale(2.f);
        engine::DrawList list;
        list.add({engine::DrawCommand::Kind::SolidRect, nullptr, {}, Rect(0, 0, 5, 15), {255, 0, 0, 255}});
        renderer->beginFrame({0, 0, 255, 255});
        renderer->draw(list);
        engine::RgbaImage frame;
        // Read before endFrame, because SDL does not promise what the drawing buffer holds once a
        // frame has been presented.
        ASSERT_TRUE(renderer->readPixels(frame));
        renderer->endFrame();
        EXPECT_TRUE(near(frame.at(2, 15), {255, 0, 0, 255}));
        EXPECT_TRUE(near(frame.at(30, 15), {0, 0, 255, 255}));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
