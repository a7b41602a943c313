/*
 * Checks textures made from a PNG file, from raw bytes and from an image object, along with the
 * refusals each way of creation gives. Pixels are read back from the texture itself, with no
 * renderer set up. The fixture compares the number of live reference-counted objects before and
 * after each test, so a texture that leaks fails the test that made it.
 */
#include <gtest/gtest.h>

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
        // Created textures wait in the autorelease pool. Without this drain they would still count
        // as live and fail the check below.
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart);
    }

    // Taken while the fixture is constructed, before the test body makes anything.
    std::int64_t liveAtStart = engine::Ref::liveCount();
    slidora_test::TempDir dir;
    slidora_test::LogCapture log;
};

// Four quadrants, so that a flipped or transposed read shows.
Color4B quadrant(int x, int y)
{
    // The test picture is 6 x 4, so the borders x = 3 and y = 2 cut it in half both ways.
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
    // The four corners, then (2,1) and (3,2), which touch the centre from opposite quadrants and
    // so catch a border that is off by one.
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}, {2, 1}, {3, 2}}) {
        EXPECT_EQ(t->pixelAt(x, y), quadrant(x, y)) << x << "," << y;
    }
    // Columns run from 0 to 5. Reads past either side give transparent black and do not fail.
    EXPECT_EQ(t->pixelAt(6, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(t->pixelAt(-1, 0), (Color4B{0, 0, 0, 0}));
}

TEST_F(TextureTest, MissingOrUndecodableFileIsLoggedAndGivesNull)
{
    EXPECT_EQ(Texture::createWithFile(dir.path("absent.png")), nullptr);
    EXPECT_TRUE(log.hasError({"absent.png"})) << log.text();

    // Begins like a PNG but holds no picture, so the failure comes from decoding and not from
    // opening the file.
    const std::string garbage = dir.write("garbage.png", "\x89PNG\r\n\x1a\n this is not a picture");
    log.clear();
    EXPECT_EQ(Texture::createWithFile(garbage), nullptr);
    EXPECT_TRUE(log.hasError({"garbage.png"})) << log.text();
}

TEST_F(TextureTest, MadeFromPixelsOrAnImageItKeepsItsOwnCopy)
{
    std::uint8_t rgba[2 * 1 * 4] = {1, 2, 3, 4, 250, 251, 252, 253};
    Texture* fromPixels = Texture::createWithPixels(rgba, 2, 1, "generated");
    ASSERT_NE(fromPixels, nullptr);
    // Changes the caller's buffer after creation; the texture must still read 1 in its first byte.
    rgba[0] = 99;
    EXPECT_EQ(fromPixels->pixelAt(0, 0), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(fromPixels->pixelAt(1, 0), (Color4B{250, 251, 252, 253}));
    EXPECT_EQ(fromPixels->getName(), "generated");


    // An image handed over keeps its pixels; one whose buffer does not match
    // its size is refused.
    engine::RgbaImage image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(3 * 2 * 4, 7);
    Texture* fromImage = Texture::createWithImage(std::move(image), "label");
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(fromImage->getPixelSize(), engine::Size(3, 2));
    EXPECT_EQ(fromImage->pixelAt(2, 1), (Color4B{7, 7, 7, 7}));
    engine::RgbaImage short_;
    short_.width = 3;
    short_.height = 2;
    // 3 x 2 pixels at 4 bytes need 24 bytes, and 5 are given.
    short_.pixels.assign(5, 0);
    EXPECT_EQ(Texture::createWithImage(std::move(short_), "short"), nullptr);
    EXPECT_TRUE(log.hasError({"short"}));
}

TEST_F(TextureTest, BadPixelArgumentsAreRefused)
{
    // Large enough for a 1 x 1 picture, so the sizes alone are at fault in the two calls that pass
    // it.
    const std::uint8_t one[4] = {};
    EXPECT_EQ(Texture::createWithPixels(nullptr, 1, 1, "none"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(one, 0, 1, "zero"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(one, 1, -1, "negative"), nullptr);
    EXPECT_TRUE(log.hasError({"zero"}));
}

} // namespace
