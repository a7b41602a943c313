/*
 * Gives renderer tests a small offscreen frame to draw on and read back. A test fills the draw
 * list through the short helpers, render() takes the list through one frame and returns its
 * pixels, and near() compares colours with some slack. The renderer is made anew for a test and
 * dropped after it, when the count of live objects must be back where it began.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Texture.h"
#include "tests/engine_base/LogCapture.h"

namespace slidora_test {

inline std::string describe(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Blending rounds differently from one SDL build to another.
inline ::testing::AssertionResult near(engine::Color4B got, engine::Color4B want, int tolerance = 3)
{
    // The channels are subtracted as int, so a value below the wanted one does not wrap. With
    // tolerance 3, 125 and 131 pass for 128, and 124 fails.
    const auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure() << "got " << describe(got) << ", want " << describe(want);
    }
    return ::testing::AssertionSuccess();
}

// A 40 x 30 pixel offscreen frame at 2 pixels per point: 20 x 15 points.
class OffscreenFrame : public ::testing::Test {
protected:
    static constexpr engine::Color4B kBlack{0, 0, 0, 255};
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr engine::Color4B kGreen{0, 255, 0, 255};
    static constexpr engine::Color4B kBlue{0, 0, 255, 255};
    static constexpr engine::Color4B kWhite{255, 255, 255, 255};

    void SetUp() override
    {
        renderer = engine::SdlRenderer::offscreen(40, 30);
        ASSERT_NE(renderer, nullptr) << log.text();
        renderer->setViewScale(2.f);
    }
    void TearDown() override
    {
        // The pool is drained before the count is compared, since objects it still holds would
        // otherwise show as leaks.
        renderer.reset();
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart);
    }

    void solid(engine::Rect points, engine::Color4B c)
    {
        list.add({engine::DrawCommand::Kind::SolidRect, nullptr, {}, points, c});
    }
    void quad(const engine::Texture* t, engine::Rect source, engine::Rect points, engine::Color4B tint = kWhite)
    {
        list.add({engine::DrawCommand::Kind::Quad, t, source, points, tint});
    }
    void pushClip(engine::Rect points) { list.add({engine::DrawCommand::Kind::PushClip, nullptr, {}, points, {}}); }
    void popClip() { list.add({engine::DrawCommand::Kind::PopClip, nullptr, {}, {}, {}}); }

    // Draws the list over `clear` and reads the frame back.
    engine::RgbaImage render(engine::Color4B clear = kBlack)
    {
        // The list is not emptied, so a second call draws the same commands again unless the test
        // clears it first.
        renderer->beginFrame(clear);
        renderer->draw(list);
        engine::RgbaImage image;
        EXPECT_TRUE(renderer->readPixels(image));
        renderer->endFrame();
        return image;
    }

    // Taken while the fixture is constructed, before SetUp and the test body, so objects that
    // existed earlier are not blamed on the test.
    std::int64_t liveAtStart = engine::Ref::liveCount();
    LogCapture log;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::DrawList list;
};

} // namespace slidora_test
