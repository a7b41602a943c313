// What the SDL renderer spares itself must never show: opaque quads copied
// instead of blended, stretched opaque pictures scaled once, partial frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/Texture.h"
#include "tests/engine_resources/RendererFixture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Texture;
using slidora_test::near;

class RendererShortcuts : public slidora_test::OffscreenFrame {
protected:
    // 5 x 3 pixels, each of its own colour, all opaque.
    Texture* checker()
    {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < 15; ++i) {
            px.insert(px.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 13),
                                 static_cast<std::uint8_t>(i % 3 * 100), 255});
        }
        return Texture::createWithPixels(px.data(), 5, 3, "checker");
    }
    void opaqueQuad(const Texture* t, Rect source, Rect points, Color4B tint = kWhite)
    {
        list.add({engine::DrawCommand::Kind::Quad, t, source, points, tint, true});
    }
    static bool samePixels(const engine::RgbaImage& a, const engine::RgbaImage& b, Rect pixels)
    {
        for (int y = static_cast<int>(pixels.minY()); y < static_cast<int>(pixels.maxY()); ++y) {
            for (int x = static_cast<int>(pixels.minX()); x < static_cast<int>(pixels.maxX()); ++x) {
                if (!(a.at(x, y) == b.at(x, y))) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << slidora_test::describe(a.at(x, y))
                                  << " against " << slidora_test::describe(b.at(x, y));
                    return false;
                }
            }
        }
        return true;
    }
};

// The flag is taken at its word: a quad marked opaque over a translucent
// pixel shows that pixel as it is, alpha and all, which a blend would not.
TEST_F(RendererShortcuts, AnOpaqueQuadAtFullOpacityIsCopiedAndOtherwiseBlended)
{
    const std::uint8_t px[4] = {255, 0, 0, 128};
    Texture* t = Texture::createWithPixels(px, 1, 1, "half red");
    opaqueQuad(t, Rect(0, 0, 1, 1), Rect(0, 0, 5, 15));
    opaqueQuad(t, Rect(0, 0, 1, 1), Rect(5, 0, 5, 15), {128, 255, 255, 255}); // a tint needs no blending
    opaqueQuad(t, Rect(0, 0, 1, 1), Rect(10, 0, 5, 15), {255, 255, 255, 255 / 2}); // faded: blended
    quad(t, Rect(0, 0, 1, 1), Rect(15, 0, 5, 15));                                   // not marked: blended
    const engine::RgbaImage frame = render(kBlue);
    EXPECT_EQ(frame.at(5, 15), (Color4B{255, 0, 0, 128}));
    EXPECT_TRUE(near(frame.at(15, 15), {128, 0, 0, 128}));
    EXPECT_TRUE(near(frame.at(25, 15), {64, 0, 191, 255}));
    EXPECT_TRUE(near(frame.at(35, 15), {128, 0, 127, 255}));
}

// A stretched picture is drawn from a copy scaled once and kept: an opaque
// one copied, a translucent one blended, the same pixels either way, and the
// same where a clip cuts it as where nothing does.
TEST_F(RendererShortcuts, AStretchedPictureIsScaledOnceAndAClipCutsItCleanly)
{
    Texture* t = checker();
    quad(t, Rect(0, 0, 5, 3), Rect(0, 0, 20, 15)); // blended
    const engine::RgbaImage blended = render();
    EXPECT_EQ(renderer->getScaledCopyCount(), 1u);
    render();
    EXPECT_EQ(renderer->getScaledCopyCount(), 1u) << "the copy is kept";

    list.clear();
    opaqueQuad(t, Rect(0, 0, 5, 3), Rect(0, 0, 20, 15)); // copied
    const engine::RgbaImage copied = render();
    EXPECT_EQ(renderer->getScaledCopyCount(), 1u) << "drawn once: stretched straight into the frame";
    EXPECT_TRUE(samePixels(copied, blended, Rect(0, 0, 40, 30)));
    EXPECT_TRUE(samePixels(render(), copied, Rect(0, 0, 40, 30)));
    EXPECT_EQ(renderer->getScaledCopyCount(), 2u) << "drawn again: from a copy kept from now on";
    // Each source pixel is 8 x 10 frame pixels.
    EXPECT_EQ(copied.at(0, 0), t->pixelAt(0, 0));
    EXPECT_EQ(copied.at(39, 29), t->pixelAt(4, 2));
    EXPECT_EQ(copied.at(8, 10), t->pixelAt(1, 1));

    list.clear();
    pushClip(Rect(3.5f, 2.5f, 7, 9)); // pixels x 7..20, rows 7..24
    opaqueQuad(t, Rect(0, 0, 5, 3), Rect(0, 0, 20, 15));
    quad(t, Rect(0, 0, 5, 3), Rect(0, 0, 20, 15));
    popClip();
    const engine::RgbaImage clipped = render();
    EXPECT_TRUE(samePixels(clipped, copied, Rect(7, 7, 14, 18)));
    EXPECT_EQ(clipped.at(6, 10), kBlack);
    EXPECT_EQ(renderer->getScaledCopyCount(), 2u);

    renderer->setViewScale(1.f); // another drawn size: other copies
    render();
    EXPECT_EQ(renderer->getScaledCopyCount(), 4u);
}

TEST_F(RendererShortcuts, APartialFrameRepaintsItsRegionAndKeepsTheRest)
{
    EXPECT_FALSE(renderer->beginPartialFrame(kBlack, Rect(0, 0, 5, 5))) << "no frame kept yet";
    solid(Rect(0, 0, 20, 15), kRed);
    render();

    list.clear();
    solid(Rect(0, 0, 20, 15), kGreen);
    ASSERT_TRUE(renderer->beginPartialFrame(kBlack, Rect(5, 5, 5, 5))); // pixels x 10..19, rows 10..19
    EXPECT_EQ(renderer->getLastRepaint(), Rect(10, 10, 10, 10));
    renderer->draw(list);
    renderer->endFrame();
    engine::RgbaImage frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.at(10, 10), kGreen);
    EXPECT_EQ(frame.at(19, 19), kGreen);
    EXPECT_EQ(frame.at(9, 15), kRed);
    EXPECT_EQ(frame.at(20, 15), kRed);
    EXPECT_EQ(frame.at(15, 9), kRed);

    // The region is cleared first, so a translucent fill lands on the clear
    // colour as in a whole frame, and nested clips stay inside the region.
    list.clear();
    pushClip(Rect(0, 0, 7, 15));
    solid(Rect(0, 0, 20, 15), {255, 255, 255, 128});
    popClip();
    ASSERT_TRUE(renderer->beginPartialFrame(kBlack, Rect(5, 5, 5, 5)));
    renderer->draw(list);
    renderer->endFrame();
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_TRUE(near(frame.at(12, 12), {128, 128, 128, 255}));
    EXPECT_EQ(frame.at(16, 12), kBlack);
    EXPECT_EQ(frame.at(8, 12), kRed);

    renderer->setViewScale(1.f);
    EXPECT_FALSE(renderer->beginPartialFrame(kBlack, Rect(0, 0, 5, 5))) << "the kept frame has another scale";
}

} // namespace
