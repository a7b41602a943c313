/*
 * Checks the goal miniature twice for the same fixtures: on the live GoalLayer nodes and on the
 * JSON of the scene that holds them. goalOf selects a stage in the shared StageList, creates the
 * layer and stores the scene in scene_, which dump then serialises, so goalOf has to run first.
 * Expected cubes and counts come from goal_dump, while the last tests feed the layer missing
 * files, a bad colour and an oversized stage record.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/GoalLayer.h"
#include "puzzle/StageList.h"
#include "tests/game_catalogue/support/GoalDump.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

// The goal miniature built from the fixture stages (see StageListTest.cpp),
// read from its nodes and from the scene dump the runner writes.
namespace {

using goal_dump::GoalCube;
using nlohmann::json;

// Keeps the order of the children, which the comparison with the expected list depends on. A child
// that is not a CubeSprite is skipped, not counted as a fault.
std::vector<GoalCube> cubesOf(const GoalLayer& layer)
{
    std::vector<GoalCube> cubes;
    for (engine::Node* child : layer.getChildren()) {
        auto* cube = dynamic_cast<CubeSprite*>(child);
        if (!cube) continue;
        cubes.push_back({cube->getPositionX(), cube->getPositionY(), cube->getData().color, cube->getData().number});
    }
    return cubes;
}

class GoalLayerTest : public CatalogueTest {
protected:
    // The goal layer of `stage` in `mode`, selected as the play screen does,
    // inside a scene under the play screen's tag.
    GoalLayer* goalOf(int mode, int stage)
    {
        // A catalogue left from an earlier call would survive initInstance and keep its old mode,
        // so it is destroyed first.
        StageList::destroyInstance();
        StageList::initInstance(static_cast<_GameMode>(mode));
        StageList* list = StageList::getInstance();
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(list->initStage(stage));
        // Only hard mode has number records; in the other modes initNumbers returns false and the
        // check would fail.
        if (mode == GameModeHard) {
            EXPECT_TRUE(list->initNumbers(stage));
        }
        GoalLayer* goal = GoalLayer::create(list->getStage(stage));
        scene_ = engine::Scene::create();
        if (goal && scene_) scene_->addChild(goal, 5, 5);
        return goal;
    }
    json dump() const { return json::parse(engine::SceneDump::toJson(scene_)); }

private:
    // Belongs to the latest goalOf call and is replaced by the next one.
    engine::Scene* scene_ = nullptr;
};

TEST_F(GoalLayerTest, LayoutAndCountsOfTheFixtureGoals)
{
    for (const goal_dump::GoalCase& c : goal_dump::fixtureGoals()) {
        SCOPED_TRACE(c.name);
        GoalLayer* goal = goalOf(c.mode, c.stage);
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(cubesOf(*goal), c.cubes);
        for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(goal->getCubesCount(colour), c.counts[colour - 1]);

        const json tree = dump();
        const json* dumped = goal_dump::findClass(tree, "GoalLayer");
        ASSERT_NE(dumped, nullptr);
        EXPECT_EQ(goal_dump::cubesOf(*dumped), c.cubes);
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(dumped->at("cubesCount").at(std::to_string(colour)).get<int>(), c.counts[colour - 1]);
        // Drained only after the last use of the layer and its scene in this round; the next
        // goalOf builds both anew.
        drainPool();
    }
}

TEST_F(GoalLayerTest, SixBySixSpansTheWholeMiniature)
{
    GoalLayer* goal = goalOf(goal_dump::kBigGoalMode, goal_dump::kBigGoalStage);
    ASSERT_NE(goal, nullptr);
    const std::vector<GoalCube> cubes = cubesOf(*goal);
    ASSERT_EQ(cubes.size(), goal_dump::kBigGoalCubes); // 36 cells less 13 empty ones inside
    goal_dump::expectBigGoalExtent(cubes);
    for (int colour = 1; colour <= 4; ++colour)
        EXPECT_EQ(goal->getCubesCount(colour), goal_dump::kBigGoalCounts[colour - 1]) << colour;
}

// Normal and hard share the stage file, so stage 1 gives the same cubes in both and only the
// labels differ. A cube with number 0 has no label; the numbers of this hard goal are 7, 1, 9 and
// 2, so each of its cubes must show one.
TEST_F(GoalLayerTest, NumbersShowOnlyInHardMode)
{
    for (int mode : {GameModeNormal, GameModeHard}) {
        GoalLayer* goal = goalOf(mode, 1);
        ASSERT_NE(goal, nullptr);
        for (engine::Node* child : goal->getChildren())
            EXPECT_EQ(child->getChildByTag(CubeSprite::kTagNumber) != nullptr, mode == GameModeHard) << mode;
        drainPool();
    }
}

TEST_F(GoalLayerTest, AnEmptyOrUnknownStageGivesAnEmptyLayer)
{
    // The asset root is switched before the catalogue is opened, so the stage files are looked for
    // in a place without them. The layer is then still created, just without cubes.
    useAssetRoot(fixturesDir("nowhere"));
    StageList::initInstance(GameModeEasy);
    GoalLayer* goal = GoalLayer::create(StageList::getInstance()->getStage(1));
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getChildrenCount(), 0u);
    // 0 and 5 lie just outside the colours 1 to 4 and must also answer 0.
    for (int colour = 0; colour <= 5; ++colour) EXPECT_EQ(goal->getCubesCount(colour), 0);
}

// StageList reads the out-of-range colour as 0, so the layer creates no cube and raises no count.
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
    // The layer takes its size from the record but its colours from the selected stage. With stage
    // 3 selected, a 9 x 9 record must give the same cubes as the real 6 x 6 one.
    StageList::initInstance(GameModeEasy);
    ASSERT_TRUE(StageList::getInstance()->initStage(3));
    // A hand-made stage record larger than the board: the layer is held to
    // the 6 x 6 cells the catalogue has.
    GoalLayer* goal = GoalLayer::create({GameModeEasy, 3, 9, 9});
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getChildrenCount(), goal_dump::kBigGoalCubes);
}

} // namespace
