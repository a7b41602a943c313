// The arithmetic of fitting a frame to a screen and a window: which frame a
// display gets, and where a frame lies in a window of any size.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/FrameFit.h"
#include "engine/render/Letterbox.h"

namespace engine::test {
namespace {

TEST(FrameFit, LargestFrameIsAWholeMultipleOfTheShape)
{
    struct Case {
        Size area;
        Size frame;
    };
    const Size shape(640, 960); // 2 : 3
    for (const Case& c : {
             Case{{1366, 768}, {512, 768}},   // the laptop, no decorations
             Case{{1364, 743}, {494, 741}},   // the same with a title bar: 741 = 3 x 247
             Case{{1920, 1050}, {700, 1050}},
             Case{{300, 2000}, {300, 450}},   // narrow: the width decides
             Case{{2560, 1440}, {960, 1440}}, // larger than the pictures' own size
             Case{{1, 1}, {1, 1}},            // nothing fits: never zero
         }) {
        const Size got = FrameFit::largestFrame(shape, c.area);
        EXPECT_EQ(got.width, c.frame.width) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(got.height, c.frame.height) << c.area.width << "x" << c.area.height;
    }
    // Large coprime sides: as large as fits, not a multiple.
    const Size odd = FrameFit::largestFrame(Size(641, 960), Size(800, 600));
    EXPECT_LE(odd.height, 600.f);
    EXPECT_GE(odd.height, 599.f);
}

TEST(FrameFit, WindowIsTheFrameUnlessItMustShrink)
{
    EXPECT_EQ(FrameFit::windowFor(Size(640, 960), Size(1920, 1050)).height, 960.f);
    const Size shrunk = FrameFit::windowFor(Size(640, 960), Size(1366, 740));
    EXPECT_EQ(shrunk.height, 740.f);
    EXPECT_EQ(shrunk.width, 493.f); // 640 x 740 / 960, rounded down: it fits
    const Size wide = FrameFit::windowFor(Size(2000, 500), Size(1000, 1000));
    EXPECT_EQ(wide.width, 1000.f);
    EXPECT_EQ(wide.height, 250.f);
}

// Window pixels to frame pixels and back, at several window sizes: points
// on the frame map exactly, points in the bars map to nothing.
TEST(Letterbox, MapsTheFrameExactlyAndTheBarsToNothing)
{
    struct Case {
        Size output;
        Rect placed;
        float scale;
    };
    const Size frame(640, 960);
    for (const Case& c : {
             Case{{640, 960}, {0, 0, 640, 960}, 1.f},
             Case{{1366, 768}, {427, 0, 512, 768}, 0.8f},
             Case{{400, 1200}, {0, 300, 400, 600}, 0.625f},
             Case{{1280, 1920}, {0, 0, 1280, 1920}, 2.f},
             Case{{641, 960}, {1, 0, 640, 960}, 1.f}, // the odd pixel goes left
         }) {
        const Letterbox box = Letterbox::fit(frame, c.output);
        const std::string name = std::to_string(int(c.output.width)) + "x" + std::to_string(int(c.output.height));
        EXPECT_EQ(box.scale, c.scale) << name;
        EXPECT_EQ(box.placed.minX(), c.placed.minX()) << name;
        EXPECT_EQ(box.placed.minY(), c.placed.minY()) << name;
        EXPECT_EQ(box.placed.size.width, c.placed.size.width) << name;
        EXPECT_EQ(box.placed.size.height, c.placed.size.height) << name;
        EXPECT_EQ(box.fillsOutput(), c.placed.size.width == c.output.width && c.placed.size.height == c.output.height)
            << name;
        // Corners and the centre of the frame, there and back.
        for (Vec2 f : {Vec2(0, 0), Vec2(640, 960), Vec2(320, 480), Vec2(100, 900)}) {
            const std::optional<Vec2> back = box.toFrame(box.toOutput(f));
            ASSERT_TRUE(back.has_value()) << name;
            EXPECT_NEAR(back->x, f.x, 1e-3) << name;
            EXPECT_NEAR(back->y, f.y, 1e-3) << name;
        }
        // Just outside each side of the frame, where the window has room.
        const Rect& p = box.placed;
        for (Vec2 out : {Vec2(p.minX() - 0.5f, p.midY()), Vec2(p.maxX() + 0.5f, p.midY()),
                         Vec2(p.midX(), p.minY() - 0.5f), Vec2(p.midX(), p.maxY() + 0.5f)}) {
            EXPECT_FALSE(box.toFrame(out).has_value()) << name << " at " << out.x << "," << out.y;
            const Vec2 held = box.toFrameClamped(out);
            EXPECT_TRUE(held.x >= 0.f && held.x <= 640.f && held.y >= 0.f && held.y <= 960.f) << name;
        }
    }
    EXPECT_FALSE(Letterbox::fit(frame, Size(0, 0)).toFrame(Vec2()).has_value());
}

} // namespace
} // namespace engine::test
