#include <string>

#include <gtest/gtest.h>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/BitmapLabel.h"
#include "puzzle/CubeSprite.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

namespace {

class CubeSpriteTest : public CatalogueTest {
protected:
    // A cube kept alive for the test (the pool would drop it otherwise).
    CubeSprite* make(int color, int number)
    {
        CubeSprite* cube = CubeSprite::create(color, number);
        if (cube) {
            cube->retain();
            kept_ = cube;
        }
        return cube;
    }
    void TearDown() override
    {
        if (kept_) kept_->release();
        CatalogueTest::TearDown();
    }

    static engine::BitmapLabel* label(CubeSprite* cube)
    {
        return dynamic_cast<engine::BitmapLabel*>(cube->getChildByTag(CubeSprite::kTagNumber));
    }
    static int lights(CubeSprite* cube)
    {
        int n = 0;
        for (engine::Node* child : cube->getChildren())
            if (child->getTag() == CubeSprite::kTagLight) ++n;
        return n;
    }

private:
    CubeSprite* kept_ = nullptr;
};

TEST_F(CubeSpriteTest, CreationShowsTheColourPicture)
{
    for (int color = 0; color <= kColorCount; ++color) {
        CubeSprite* cube = CubeSprite::create(color, 0);
        ASSERT_NE(cube, nullptr) << color;
        EXPECT_EQ(cube->getSpriteFrameName(), "main_cube_" + std::to_string(color) + ".png");
        EXPECT_EQ(cube->getData(), (_CubeData{color, 0}));
        // Pictures are drawn at twice the point size.
        EXPECT_EQ(cube->getContentSize(), engine::Size(45.f, 45.f));
    }
    CubeSprite* empty = CubeSprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getData(), (_CubeData{0, 0}));
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(CubeSpriteTest, AColourWithoutPictureGivesNull)
{
    EXPECT_EQ(CubeSprite::create(5, 0), nullptr);
    EXPECT_EQ(CubeSprite::create(-1, 0), nullptr);
    EXPECT_FALSE(logLinesWith("main_cube_5.png").empty());
}

TEST_F(CubeSpriteTest, NumberLabelRules)
{
    // Each row: the cube's number at creation, then a replaceNumber call.
    struct Case {
        int created;
        int replaced;
        int shownNumber;       // data.number afterwards
        const char* labelText; // nullptr: no label at all
    } cases[] = {
        {0, 0, 0, nullptr},  // easy and normal: never a label
        {0, 10, 0, nullptr}, // out of range: nothing happens
        {0, -3, 0, nullptr},
        {0, 4, 4, "4"},      // the first number creates the label
        {5, 0, 5, "5"},      // 0 leaves the shown number alone
        {5, 10, 5, "5"},
        {5, 9, 9, "9"},      // the label is reused
        {1, 1, 1, "1"},
    };
    for (const Case& c : cases) {
        CubeSprite* cube = CubeSprite::create(2, c.created);
        ASSERT_NE(cube, nullptr);
        cube->replaceNumber(c.replaced);
        SCOPED_TRACE(::testing::Message() << c.created << " then " << c.replaced);
        EXPECT_EQ(cube->getData().number, c.shownNumber);
        if (!c.labelText) {
            EXPECT_EQ(cube->getChildByTag(CubeSprite::kTagNumber), nullptr);
            continue;
        }
        engine::BitmapLabel* text = label(cube);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.labelText);
        EXPECT_EQ(text->getFontFile(), "number_font.fnt");
        EXPECT_EQ(text->getLocalZOrder(), CubeSprite::kTagNumber);
        EXPECT_EQ(cube->getChildrenCount(), 1u) << "one label only";
        // Centred on the picture, in the cube's own space.
        EXPECT_EQ(text->getPosition(), engine::Vec2(22.5f, 22.5f));
    }
}

TEST_F(CubeSpriteTest, ReplaceDataWithTheSameColourChangesOnlyTheLabel)
{
    CubeSprite* cube = make(3, 2);
    ASSERT_NE(cube, nullptr);
    engine::SpriteFrame* picture = cube->getSpriteFrame();
    engine::BitmapLabel* text = label(cube);
    cube->replaceData(3, 8);
    EXPECT_EQ(cube->getSpriteFrame(), picture);
    EXPECT_EQ(label(cube), text);
    EXPECT_EQ(text->getString(), "8");
    EXPECT_EQ(cube->getData(), (_CubeData{3, 8}));
}

TEST_F(CubeSpriteTest, ReplaceDataSwitchesThePicture)
{
    CubeSprite* cube = make(1, 0);
    ASSERT_NE(cube, nullptr);
    cube->replaceData(_CubeData{4, 0});
    EXPECT_EQ(cube->getSpriteFrameName(), "main_cube_4.png");
    EXPECT_EQ(cube->getData(), (_CubeData{4, 0}));
    cube->replaceColor(0);
    EXPECT_EQ(cube->getSpriteFrameName(), "main_cube_0.png");
    // A shift that brings an empty cell keeps the number (0 changes nothing).
    CubeSprite* numbered = CubeSprite::create(2, 6);
    numbered->replaceData(0, 0);
    EXPECT_EQ(numbered->getData(), (_CubeData{0, 6}));
}

TEST_F(CubeSpriteTest, LightAndNolight)
{
    CubeSprite* cube = make(2, 0);
    ASSERT_NE(cube, nullptr);
    cube->nolight(); // unlit: nothing to remove
    EXPECT_EQ(lights(cube), 0);

    cube->light();
    auto* veil = dynamic_cast<engine::ColorLayer*>(cube->getChildByTag(CubeSprite::kTagLight));
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getContentSize(), engine::Size(45.f, 45.f));
    EXPECT_EQ(veil->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(veil->getOpacity(), 50);
    EXPECT_EQ(veil->getColor(), engine::Color3B::white());
    EXPECT_EQ(veil->getLocalZOrder(), CubeSprite::kTagLight);

    cube->light();
    EXPECT_EQ(lights(cube), 2);
    cube->nolight();
    EXPECT_EQ(lights(cube), 1);
    cube->nolight();
    EXPECT_EQ(lights(cube), 0);
}

TEST_F(CubeSpriteTest, VeilAndNumberFitAScaledCube)
{
    // Children are drawn in the cube's own space: sized from the scaled box
    // they would cover a quarter of a half-size cube and sit off its centre.
    for (float scale : {0.5f, 1.f, 1.5f}) {
        CubeSprite* cube = CubeSprite::create(1, 0);
        ASSERT_NE(cube, nullptr);
        cube->setScale(scale);
        cube->light();
        cube->replaceNumber(3);
        engine::Node* veil = cube->getChildByTag(CubeSprite::kTagLight);
        ASSERT_NE(veil, nullptr);
        EXPECT_EQ(veil->getContentSize(), cube->getContentSize()) << scale;
        const engine::BitmapLabel* number = label(cube);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getPosition(), engine::Vec2(22.5f, 22.5f)) << scale;
        // On screen the veil covers the cube's box exactly.
        const engine::Rect onParent = cube->nodeToParentTransform().apply(veil->getBoundingBox());
        EXPECT_EQ(onParent, cube->getBoundingBox()) << scale;
    }
}

} // namespace
