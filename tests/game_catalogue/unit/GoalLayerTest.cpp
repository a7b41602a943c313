#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/CubeSprite.h"
#include "puzzle/GoalLayer.h"
#include "puzzle/StageList.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

// The goal miniature built from the fixture stages (see StageListTest.cpp).
namespace {

struct PlacedCube {
    float x, y;
    _CubeData data;
    bool operator==(const PlacedCube&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacedCube& c)
{
    return out << "(" << c.x << ", " << c.y << ") colour " << c.data.color << " number " << c.data.number;
}

std::vector<PlacedCube> cubesOf(const GoalLayer& layer)
{
    std::vector<PlacedCube> cubes;
    for (engine::Node* child : layer.getChildren()) {
        auto* cube = dynamic_cast<CubeSprite*>(child);
        if (!cube) continue;
        cubes.push_back({cube->getPositionX(), cube->getPositionY(), cube->getData()});
    }
    return cubes;
}

class GoalLayerTest : public CatalogueTest {
protected:
    // The goal layer of `stage` in `mode`, selected as the play screen does.
    GoalLayer* goalOf(_GameMode mode, int stage)
    {
        StageList::destroyInstance();
        StageList::initInstance(mode);
        StageList* list = StageList::getInstance();
        EXPECT_TRUE(list->initStage(stage));
        if (mode == GameModeHard) {
            EXPECT_TRUE(list->initNumbers(stage));
        }
        return GoalLayer::create(list->getStage(stage));
    }
};

TEST_F(GoalLayerTest, OneByOneSitsAtTheCentre)
{
    GoalLayer* goal = goalOf(GameModeEasy, 1);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(cubesOf(*goal), (std::vector<PlacedCube>{{0.f, -135.f, {3, 0}}}));
    const int counts[] = {0, 0, 1, 0};
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(goal->getCubesCount(colour), counts[colour - 1]);
}

TEST_F(GoalLayerTest, TwoByThreeKeepsItsShapeWithAGap)
{
    GoalLayer* goal = goalOf(GameModeEasy, 2);
    ASSERT_NE(goal, nullptr);
    // Column by column, bottom row first; cell (0, 4) is empty and leaves a
    // gap, the colour at (2, 5) lies outside the goal.
    const std::vector<PlacedCube> want = {
        {-22.5f, -180.f, {1, 0}}, {-22.5f, -90.f, {2, 0}},
        {22.5f, -180.f, {4, 0}},  {22.5f, -135.f, {1, 0}}, {22.5f, -90.f, {3, 0}},
    };
    EXPECT_EQ(cubesOf(*goal), want);
    const int counts[] = {2, 1, 1, 1};
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(goal->getCubesCount(colour), counts[colour - 1]) << colour;
}

TEST_F(GoalLayerTest, SixBySixSpansTheWholeMiniature)
{
    GoalLayer* goal = goalOf(GameModeEasy, 3);
    ASSERT_NE(goal, nullptr);
    const std::vector<PlacedCube> cubes = cubesOf(*goal);
    ASSERT_EQ(cubes.size(), 23u); // 36 cells less 13 empty ones inside
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const PlacedCube& c : cubes) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    EXPECT_FLOAT_EQ(minX, -112.5f);
    EXPECT_FLOAT_EQ(maxX, 112.5f);
    EXPECT_FLOAT_EQ(minY, -247.5f);
    EXPECT_FLOAT_EQ(maxY, -22.5f);
    const int counts[] = {12, 8, 1, 2};
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(goal->getCubesCount(colour), counts[colour - 1]) << colour;
}

TEST_F(GoalLayerTest, NumbersShowOnlyInHardMode)
{
    struct Case {
        _GameMode mode;
        std::vector<PlacedCube> cubes;
    } cases[] = {
        {GameModeNormal, {{-22.5f, -157.5f, {2, 0}}, {-22.5f, -112.5f, {1, 0}},
                          {22.5f, -157.5f, {3, 0}}, {22.5f, -112.5f, {4, 0}}}},
        {GameModeHard, {{-22.5f, -157.5f, {2, 7}}, {-22.5f, -112.5f, {1, 1}},
                        {22.5f, -157.5f, {3, 9}}, {22.5f, -112.5f, {4, 2}}}},
    };
    for (const Case& c : cases) {
        GoalLayer* goal = goalOf(c.mode, 1);
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(cubesOf(*goal), c.cubes) << "mode " << c.mode;
        for (engine::Node* child : goal->getChildren())
            EXPECT_EQ(child->getChildByTag(CubeSprite::kTagNumber) != nullptr, c.mode == GameModeHard);
    }
}

TEST_F(GoalLayerTest, AnEmptyOrUnknownStageGivesAnEmptyLayer)
{
    useAssetRoot(fixturesDir("nowhere"));
    StageList::initInstance(GameModeEasy);
    GoalLayer* goal = GoalLayer::create(StageList::getInstance()->getStage(1));
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getChildrenCount(), 0u);
    for (int colour = 0; colour <= 5; ++colour) EXPECT_EQ(goal->getCubesCount(colour), 0);
}

TEST_F(GoalLayerTest, ABadColourCountsAsEmpty)
{
    useAssetRoot(fixturesDir("bad"));
    StageList::initInstance(GameModeEasy);
    ASSERT_TRUE(StageList::getInstance()->initStage(3)); // 1 x 1 of colour 7
    GoalLayer* goal = GoalLayer::create(StageList::getInstance()->getStage(3));
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getChildrenCount(), 0u);
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(goal->getCubesCount(colour), 0);
}

TEST_F(GoalLayerTest, ASizeBeyondTheBoardReadsOnlyTheBoard)
{
    StageList::initInstance(GameModeEasy);
    ASSERT_TRUE(StageList::getInstance()->initStage(3));
    // A hand-made stage record larger than the board: the layer is held to
    // the 6 x 6 cells the catalogue has.
    GoalLayer* goal = GoalLayer::create({GameModeEasy, 3, 9, 9});
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getChildrenCount(), 23u);
}

} // namespace
