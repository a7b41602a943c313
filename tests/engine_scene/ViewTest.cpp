/*
 * Checks the arithmetic between a view's frame in pixels and its design size in points, under the
 * fixed-width and fixed-height policies. A parameterised case goes through several frame sizes, a
 * loop tests exactness over many 2:3 frames, and the rest cover conversion in both directions and
 * refused sizes. The window size is read through the director, so those cases hand it the view
 * first, while the others ask the view directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/scene/View.h"

namespace engine::test {
namespace {

using ViewArithmetic = SceneTest;

// The game's launch rule: portrait when narrower than tall (a square is
// landscape), 320 x 480 or 480 x 320 design points, fixed width, and a
// content scale of 960 / design height or 640 / design height.
struct LaunchCase {
    Size frame;
    Size expectedWin;
    float expectedScale;
};

// ViewArithmetic already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DesignResolution : public ViewArithmetic, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(DesignResolution, FixedWidthKeepsTheWidthAndFollowsTheAspect)
{
    const LaunchCase& c = GetParam();
    View* view = View::create("Orvex Game", c.frame);
    ASSERT_NE(view, nullptr);
    director().setView(view);
    // The strict comparison sends 800 x 800 to landscape: 480 design points wide, scale 800 / 480,
    // window 480 x 480.
    const bool portrait = c.frame.width < c.frame.height;
    const Size design = portrait ? Size(320, 480) : Size(480, 320);
    director().setContentScaleFactor((portrait ? 960.f : 640.f) / design.height);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::FixedWidth);

    // Both orientations agree: 960 / 480 and 640 / 320 are 2.
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 2.f);
    EXPECT_FLOAT_EQ(director().getWinSize().width, c.expectedWin.width);
    EXPECT_NEAR(director().getWinSize().height, c.expectedWin.height, 0.05);
    // The width sets the scale for both axes: 720 / 320 = 2.25, and the window height follows as
    // 1280 / 2.25 = 568.9.
    EXPECT_FLOAT_EQ(view->getScaleX(), c.expectedScale);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.expectedScale);
}

INSTANTIATE_TEST_SUITE_P(Frames, DesignResolution,
                         ::testing::Values(LaunchCase{{640, 960}, {320, 480}, 2.f},
                                           LaunchCase{{720, 1280}, {320, 568.9f}, 2.25f},
                                           LaunchCase{{1080, 1920}, {320, 568.9f}, 3.375f},
                                           LaunchCase{{768, 1024}, {320, 426.7f}, 2.4f},
                                           LaunchCase{{800, 800}, {480, 480}, 800.f / 480.f},
                                           LaunchCase{{1280, 720}, {480, 270}, 1280.f / 480.f}),
                         [](const auto& c) {
                             // The cast to int keeps decimals out, since a point is not allowed in
                             // a test name.
                             return std::to_string(static_cast<int>(c.param.frame.width)) + "x" +
                                    std::to_string(static_cast<int>(c.param.frame.height));
                         });

// The desktop window's frames are 2k x 3k pixels so that the window is
// exactly 320 x 480 points: layouts that ask "at most 480 high?" must get the
// same answer at every size (682 x 1023 once came out 480.00003).
TEST_F(ViewArithmetic, EveryTwoByThreeFrameIsExactly320By480Points)
{
    View* view = View::create("frames", Size(640, 960));
    ASSERT_NE(view, nullptr);
    director().setView(view);
    for (int k = 50; k <= 1000; ++k) {
        view->setFrameSize(Size(2.f * k, 3.f * k));
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        // Compared exactly, with no tolerance, because a tiny excess over 480 would turn "at most
        // 480" into a no.
        ASSERT_EQ(director().getWinSize().height, 480.f) << "frame " << 2 * k << " x " << 3 * k;
        // The same frame with the height fixed: now the width is the derived side and must be
        // exact too.
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedHeight);
        ASSERT_EQ(director().getWinSize().width, 320.f) << "frame " << 2 * k << " x " << 3 * k;
    }
}

TEST_F(ViewArithmetic, PixelsAndPointsMapBothWays)
{
    View* view = View::create("t", Size(720, 1280));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    const Vec2 p = view->pixelsToPoints(Vec2(0, 1280)); // bottom-left pixel corner
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.y, 0.f);
    const Vec2 top = view->pixelsToPoints(Vec2(720, 0));
    EXPECT_FLOAT_EQ(top.x, 320.f);
    EXPECT_NEAR(top.y, 568.89f, 0.01);
    const Vec2 px = view->pointsToPixels(Vec2(160, 100));
    EXPECT_FLOAT_EQ(px.x, 360.f);
    // Points count up from the bottom and pixels down from the top: 100 points are 225 pixels at
    // scale 2.25, so y is 1280 - 225 = 1055.
    EXPECT_FLOAT_EQ(px.y, 1280.f - 225.f);
}

TEST_F(ViewArithmetic, ImpossibleSizesAreRefusedAndTheOldOnesKept)
{
    EXPECT_EQ(View::create("t", Size(0, 960)), nullptr);
    View* view = View::create("t", Size(640, 960));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    view->setDesignResolutionSize(0, 480, ResolutionPolicy::FixedWidth);
    view->setFrameSize(Size(-1, 5));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(view->getFrameSize(), Size(640, 960));
    EXPECT_TRUE(logged("design resolution 0x480 refused"));
    EXPECT_TRUE(logged("frame size -1x5 refused"));
}

} // namespace
} // namespace engine::test
