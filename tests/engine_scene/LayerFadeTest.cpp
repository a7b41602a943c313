// A layer's fade shows on what it holds, read from the pixels of the frame the
// offscreen renderer draws (as a headless screenshot is).
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestSupport.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/View.h"
#include "engine/scene/actions/FadeOut.h"

namespace engine::test {
namespace {

// A 40 x 60 pixel frame showing 20 x 30 points.
class LayerFade : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        renderer = SdlRenderer::offscreen(40, 60);
        ASSERT_NE(renderer, nullptr);
        View* view = View::create("fade", Size(40.f, 60.f));
        view->setDesignResolutionSize(20.f, 30.f, ResolutionPolicy::FixedWidth);
        director().setView(view);
        director().setRenderer(renderer.get());
        scene = Scene::create();
        show(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        renderer.reset();
        SceneTest::TearDown();
    }

    // The pixel under window point `p` in a screenshot taken now.
    Color4B pixelAt(Vec2 p)
    {
        director().drawNow();
        RgbaImage image;
        EXPECT_TRUE(renderer->readPixels(image));
        return image.at(static_cast<int>(p.x * 2.f), static_cast<int>((30.f - p.y) * 2.f));
    }

    // A white square of 10 points with its lower-left corner at `origin`.
    static ColorLayer* whiteSquare(Vec2 origin)
    {
        ColorLayer* square = ColorLayer::create(Color4B{255, 255, 255, 255}, 10.f, 10.f);
        square->setPosition(origin);
        return square;
    }

    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_F(LayerFade, ALayerFadingOutFadesItsChildren)
{
    Layer* window = Layer::create();
    window->addChild(whiteSquare({5.f, 10.f}));
    scene->addChild(window);
    const Vec2 inside(10.f, 15.f);
    EXPECT_EQ(pixelAt(inside).r, 255);

    window->runAction(FadeOut::create(0.1)); // the help overlay's close
    frames(3);                               // half way
    const Color4B half = pixelAt(inside);
    EXPECT_GT(half.r, 100);
    EXPECT_LT(half.r, 155);
    frames(3);
    EXPECT_EQ(pixelAt(inside).r, 0) << "faded out with its layer";
}

TEST_F(LayerFade, AColourLayersAlphaStaysItsOwn)
{
    // A translucent panel does not dim what lies on it.
    ColorLayer* panel = ColorLayer::create(Color4B{0, 0, 255, 128}, 20.f, 30.f);
    panel->addChild(whiteSquare({5.f, 10.f}));
    scene->addChild(panel);
    const Color4B square = pixelAt({10.f, 15.f});
    EXPECT_EQ(square.r, 255);
    EXPECT_EQ(square.b, 255);
    const Color4B beside = pixelAt({2.f, 2.f});
    EXPECT_EQ(beside.r, 0);
    EXPECT_NEAR(beside.b, 128, 3);
}

} // namespace
} // namespace engine::test
