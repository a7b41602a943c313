/*
 * Builds the goal miniature from fixture stages, writes its scene through SceneDump and checks the
 * JSON instead of the live nodes. dumpGoal selects a stage in StageList, puts the layer in a scene
 * and parses the dump; find then locates the layer's node, and cubesOf turns its cube children
 * into DumpedCube values to compare with a table. StageList is a shared singleton, so it is
 * rebuilt and a stage selected before the layer is created.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "puzzle/GoalLayer.h"
#include "puzzle/StageList.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

// The goal miniature as the runner's scene dump shows it: a scene holding the
// goal layer of a fixture stage is written with the dump the runner uses, and
// the JSON is read back.
namespace {

using nlohmann::json;

// Equality is exact, without a tolerance: the expected positions are multiples of 22.5, which a
// double holds without rounding.
struct DumpedCube {
    double x, y;
    int color, number;
    bool operator==(const DumpedCube&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of DumpedCube; without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const DumpedCube& c)
{
    return out << "{" << c.x << ", " << c.y << ", colour " << c.color << ", number " << c.number << "}";
}

class GoalLayerDumpTest : public CatalogueTest {
protected:
    // The dump of a scene showing the goal of `stage` in `mode`.
    json dumpGoal(_GameMode mode, int stage)
    {
        // initInstance leaves an existing catalogue in place, so the old one has to go before
        // another mode can take effect.
        StageList::destroyInstance();
        StageList::initInstance(mode);
        StageList* list = StageList::getInstance();
        list->initStage(stage);
        // The result is ignored because selecting numbers fails in easy and normal mode, where the
        // cubes then carry number 0.
        list->initNumbers(stage);
        engine::Scene* scene = engine::Scene::create();
        GoalLayer* goal = GoalLayer::create(list->getStage(stage));
        if (!scene || !goal) return {};
        scene->addChild(goal, 5, 5);
        return json::parse(engine::SceneDump::toJson(scene));
    }

    // The first node of class `className` in the dumped tree.
    static const json* find(const json& node, const std::string& className)
    {
        // The search is depth first, a node before its children. The result points into the tree
        // passed in, so that json must outlive it; nullptr means no match.
        if (node.value("class", "") == className) return &node;
        const auto children = node.find("children");
        if (children == node.end()) return nullptr;
        for (const json& child : *children)
            if (const json* found = find(child, className)) return found;
        return nullptr;
    }

    static std::vector<DumpedCube> cubesOf(const json& goal)
    {
        std::vector<DumpedCube> cubes;
        for (const json& child : goal.at("children")) {
            if (child.value("class", "") != "CubeSprite") continue;
            const json& pos = child.at("position");
            cubes.push_back({pos.at(0).get<double>(), pos.at(1).get<double>(), child.at("cube").at("color").get<int>(),
                             child.at("cube").at("number").get<int>()});
        }
        return cubes;
    }
};

TEST_F(GoalLayerDumpTest, LayoutAndCountsOfTheFixtureGoals)
{
    // Cube centres lie 45 apart around (0, -135): a 2 x 3 goal has columns at -22.5 and 22.5 and
    // rows at -180, -135 and -90. A gap gets no cube but keeps its place. counts[0] belongs to
    // colour 1, so the colours 1, 2, 4, 1, 3 give {2, 1, 1, 1}.
    struct Case {
        const char* name;
        _GameMode mode;
        int stage;
        std::vector<DumpedCube> cubes; // column by column, bottom row first
        int counts[4];
    } cases[] = {
        {"1 x 1 of colour 3", GameModeEasy, 1, {{0, -135, 3, 0}}, {0, 0, 1, 0}},
        {"2 x 3 with a gap at (0, 4)", GameModeEasy, 2,
         {{-22.5, -180, 1, 0}, {-22.5, -90, 2, 0}, {22.5, -180, 4, 0}, {22.5, -135, 1, 0}, {22.5, -90, 3, 0}},
         {2, 1, 1, 1}},
        {"2 x 2 of normal", GameModeNormal, 1,
         {{-22.5, -157.5, 2, 0}, {-22.5, -112.5, 1, 0}, {22.5, -157.5, 3, 0}, {22.5, -112.5, 4, 0}},
         {1, 1, 1, 1}},
        {"2 x 2 of hard, numbered", GameModeHard, 1,
         {{-22.5, -157.5, 2, 7}, {-22.5, -112.5, 1, 1}, {22.5, -157.5, 3, 9}, {22.5, -112.5, 4, 2}},
         {1, 1, 1, 1}},
        {"3 x 1 with a gap in the middle", GameModeNormal, 3, {{-45, -135, 1, 0}, {45, -135, 2, 0}}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json dump = dumpGoal(c.mode, c.stage);
        const json* goal = find(dump, "GoalLayer");
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->at("tag").get<int>(), 5);
        EXPECT_EQ(cubesOf(*goal), c.cubes);
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(goal->at("cubesCount").at(std::to_string(colour)).get<int>(), c.counts[colour - 1]);
        drainPool();
    }
}

TEST_F(GoalLayerDumpTest, SixBySixSpansThePattern)
{
    const json dump = dumpGoal(GameModeEasy, 3);
    const json* goal = find(dump, "GoalLayer");
    ASSERT_NE(goal, nullptr);
    const std::vector<DumpedCube> cubes = cubesOf(*goal);
    ASSERT_EQ(cubes.size(), 23u);
    // The corners are coloured, so they mark the extent.
    const DumpedCube corners[] = {
        {-112.5, -247.5, 1, 0}, {-112.5, -22.5, 1, 0}, {112.5, -247.5, 1, 0}, {112.5, -22.5, 1, 0}};
    for (const DumpedCube& corner : corners)
        EXPECT_NE(std::find(cubes.begin(), cubes.end(), corner), cubes.end()) << corner;
    // Six cells span 5 x 45 = 225 between outer centres, so x lies within 0 +/- 112.5 and y within
    // -135 +/- 112.5. With the corners found above, these bounds fix the extent exactly.
    for (const DumpedCube& cube : cubes) {
        EXPECT_GE(cube.x, -112.5);
        EXPECT_LE(cube.x, 112.5);
        EXPECT_GE(cube.y, -247.5);
        EXPECT_LE(cube.y, -22.5);
    }
    const json& counts = goal->at("cubesCount");
    // The four counts add up to the 23 cubes: 12 + 8 + 1 + 2.
    EXPECT_EQ(counts.at("1"), 12);
    EXPECT_EQ(counts.at("2"), 8);
    EXPECT_EQ(counts.at("3"), 1);
    EXPECT_EQ(counts.at("4"), 2);
}

} // namespace
