#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Reading the goal miniature back from a scene dump, and the goals of the
// fixture stages as they must appear. Shared by the in-process and the runner
// suites (header only: each suite is its own executable).
namespace goal_dump {

// One goal cube: its place in the goal layer, its colour and number.
struct GoalCube {
    double x, y;
    int color, number;
    bool operator==(const GoalCube&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GoalCube& c)
{
    return out << "{" << c.x << ", " << c.y << ", colour " << c.color << ", number " << c.number << "}";
}

struct Extent {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
};

inline Extent extentOf(const std::vector<GoalCube>& cubes)
{
    Extent e;
    for (const GoalCube& c : cubes) {
        e.minX = std::min(e.minX, c.x);
        e.maxX = std::max(e.maxX, c.x);
        e.minY = std::min(e.minY, c.y);
        e.maxY = std::max(e.maxY, c.y);
    }
    return e;
}

// Whether a dumped node is of class `className`.
inline bool isClass(const nlohmann::json& node, const std::string& className)
{
    const auto named = node.find("class");
    return named != node.end() && named->is_string() && named->get_ref<const std::string&>() == className;
}

// The first node of class `className` in a dumped tree; null when none.
inline const nlohmann::json* findClass(const nlohmann::json& node, const std::string& className)
{
    if (!node.is_object()) return nullptr;
    if (isClass(node, className)) return &node;
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const nlohmann::json& child : *children)
        if (const nlohmann::json* found = findClass(child, className)) return found;
    return nullptr;
}

// The cubes of a dumped goal layer, in drawing order.
inline std::vector<GoalCube> cubesOf(const nlohmann::json& goal)
{
    std::vector<GoalCube> cubes;
    for (const nlohmann::json& child : goal.at("children")) {
        if (!isClass(child, "CubeSprite")) continue;
        const nlohmann::json& pos = child.at("position");
        const nlohmann::json& cube = child.at("cube");
        cubes.push_back({pos.at(0).get<double>(), pos.at(1).get<double>(), cube.at("color").get<int>(),
                         cube.at("number").get<int>()});
    }
    return cubes;
}

// A goal of the fixture stages (fixtures/data) and how it must be drawn.
struct GoalCase {
    const char* name;
    int mode;
    int stage;
    std::vector<GoalCube> cubes; // column by column, bottom row first
    int counts[4];               // cubes of colour 1..4
};

inline const std::vector<GoalCase>& fixtureGoals()
{
    static const std::vector<GoalCase> cases = {
        {"easy 1: 1 x 1 of colour 3", 0, 1, {{0, -135, 3, 0}}, {0, 0, 1, 0}},
        {"easy 2: 2 x 3, gap at (0, 4)", 0, 2,
         {{-22.5, -180, 1, 0}, {-22.5, -90, 2, 0}, {22.5, -180, 4, 0}, {22.5, -135, 1, 0}, {22.5, -90, 3, 0}},
         {2, 1, 1, 1}},
        {"normal 1: 2 x 2", 1, 1,
         {{-22.5, -157.5, 2, 0}, {-22.5, -112.5, 1, 0}, {22.5, -157.5, 3, 0}, {22.5, -112.5, 4, 0}},
         {1, 1, 1, 1}},
        {"hard 1: 2 x 2, numbered", 2, 1,
         {{-22.5, -157.5, 2, 7}, {-22.5, -112.5, 1, 1}, {22.5, -157.5, 3, 9}, {22.5, -112.5, 4, 2}},
         {1, 1, 1, 1}},
        {"normal 3: 3 x 1, gap in the middle", 1, 3, {{-45, -135, 1, 0}, {45, -135, 2, 0}}, {1, 1, 0, 0}},
    };
    return cases;
}

// The 6 x 6 fixture goal (easy stage 3): 23 cubes from corner to corner.
constexpr int kBigGoalMode = 0;
constexpr int kBigGoalStage = 3;
constexpr std::size_t kBigGoalCubes = 23;
constexpr int kBigGoalCounts[4] = {12, 8, 1, 2};

// Its cubes reach +-112.5 across and -247.5 .. -22.5 down.
inline void expectBigGoalExtent(const std::vector<GoalCube>& cubes)
{
    const Extent extent = extentOf(cubes);
    EXPECT_DOUBLE_EQ(extent.minX, -112.5);
    EXPECT_DOUBLE_EQ(extent.maxX, 112.5);
    EXPECT_DOUBLE_EQ(extent.minY, -247.5);
    EXPECT_DOUBLE_EQ(extent.maxY, -22.5);
}

} // namespace goal_dump
