#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "EngineDocSample.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "tests/engine_scene/SceneTestSupport.h"

namespace engine::test {
namespace {

// The page's screen arrives through its fade, shows its picture in the
// middle of the window, grows it on a touch, and leaves nothing behind.
class EngineDocSampleTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        const std::array<std::uint8_t, 8 * 8 * 4> pixels{};
        Texture* texture = Texture::createWithPixels(pixels.data(), 8, 8);
        ASSERT_NE(texture, nullptr);
        FrameCache::getInstance()->addFrame("hello.png", SpriteFrame::create(texture, Rect(0, 0, 8, 8), "hello.png"));
    }
};

TEST_F(EngineDocSampleTest, TheScreenOfThePageFadesInAndAnswersATouch)
{
    showHello();
    frames(1);
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_TRUE(director().isInTransition());
    frames(60); // the 0.8 s fade is over
    ASSERT_FALSE(director().isInTransition());

    Scene* scene = director().getRunningScene();
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* layer = dynamic_cast<HelloLayer*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->picture, nullptr);
    EXPECT_EQ(layer->getChildByTag(1), layer->picture);
    const Vec2 centre = director().getWinSize().toVec2() * 0.5f;
    EXPECT_EQ(layer->picture->getPosition(), centre);

    director().touchBegan(0, centre);
    frames(7); // the 0.1 s pulse
    EXPECT_FLOAT_EQ(layer->picture->getScaleX(), 1.2f);
    director().touchEnded(0, centre);
}

TEST_F(EngineDocSampleTest, AMissingPictureIsLoggedAndTheScreenStillComes)
{
    FrameCache::getInstance()->removeFrame("hello.png");
    showHello();
    frames(61);
    Scene* scene = director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* layer = dynamic_cast<HelloLayer*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->picture, nullptr);
    EXPECT_TRUE(logged("hello.png"));
    director().touchBegan(0, {10.f, 10.f}); // the touch finds no picture and does no harm
    frames(7);
}

} // namespace
} // namespace engine::test
