#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/resources/Texture.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"
#include "tests/engine_resources/ImageFiles.h"

namespace {

using engine::Color4B;
using engine::Texture;

class TextureTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart);
    }

    std::int64_t liveAtStart = engine::Ref::liveCount();
    slidora_test::TempDir dir;
    slidora_test::LogCapture log;
};

// Four quadrants, so that a flipped or transposed read shows.
Color4B quadrant(int x, int y)
{
    if (y < 2) return x < 3 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    return x < 3 ? Color4B{0, 0, 255, 255} : Color4B{10, 20, 30, 40};
}

TEST_F(TextureTest, LoadsAPngWithItsSizeAndPixelsAndNoRenderer)
{
    const std::string path = dir.path("quad.png");
    ASSERT_TRUE(slidora_test::writePng(path, 6, 4, quadrant));

    Texture* t = Texture::createWithFile(path);
    ASSERT_NE(t, nullptr) << log.text();
    EXPECT_EQ(t->getPixelWidth(), 6);
    EXPECT_EQ(t->getPixelHeight(), 4);
    EXPECT_EQ(t->getName(), path);
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}, {2, 1}, {3, 2}}) {
        EXPECT_EQ(t->pixelAt(x, y), quadrant(x, y)) << x << "," << y;
    }
    EXPECT_EQ(t->pixelAt(6, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(t->pixelAt(-1, 0), (Color4B{0, 0, 0, 0}));
}

TEST_F(TextureTest, MissingOrUndecodableFileIsLoggedAndGivesNull)
{
    EXPECT_EQ(Texture::createWithFile(dir.path("absent.png")), nullptr);
    EXPECT_TRUE(log.hasError({"absent.png"})) << log.text();

    const std::string garbage = dir.write("garbage.png", "\x89PNG\r\n\x1a\n this is not a picture");
    log.clear();
    EXPECT_EQ(Texture::createWithFile(garbage), nullptr);
    EXPECT_TRUE(log.hasError({"garbage.png"})) << log.text();
}

TEST_F(TextureTest, MadeFromPixelsOrASurfaceItKeepsItsOwnCopy)
{
    std::uint8_t rgba[2 * 1 * 4] = {1, 2, 3, 4, 250, 251, 252, 253};
    Texture* fromPixels = Texture::createWithPixels(rgba, 2, 1, "generated");
    ASSERT_NE(fromPixels, nullptr);
    rgba[0] = 99;
    EXPECT_EQ(fromPixels->pixelAt(0, 0), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(fromPixels->pixelAt(1, 0), (Color4B{250, 251, 252, 253}));
    EXPECT_EQ(fromPixels->getName(), "generated");

    // A surface in another layout (as a font renderer hands out) is converted.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 128));
    Texture* fromSurface = Texture::createWithSurface(s, "label");
    SDL_FreeSurface(s);
    ASSERT_NE(fromSurface, nullptr);
    EXPECT_EQ(fromSurface->getPixelSize(), engine::Size(3, 2));
    EXPECT_EQ(fromSurface->pixelAt(2, 1), (Color4B{10, 20, 30, 128}));
}

TEST_F(TextureTest, BadPixelArgumentsAreRefused)
{
    const std::uint8_t one[4] = {};
    EXPECT_EQ(Texture::createWithPixels(nullptr, 1, 1, "none"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(one, 0, 1, "zero"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(one, 1, -1, "negative"), nullptr);
    EXPECT_EQ(Texture::createWithSurface(nullptr, "nothing"), nullptr);
    EXPECT_TRUE(log.hasError({"zero"}));
    EXPECT_TRUE(log.hasError({"nothing"}));
}

} // namespace
