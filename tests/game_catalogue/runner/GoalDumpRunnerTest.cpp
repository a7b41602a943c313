#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

// The goal miniature of the trial scene (`slidora --play MODE STAGE`), run
// headless over the fixture stages and read back from the runner's dump.
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct DumpedCube {
    double x, y;
    int color, number;
    bool operator==(const DumpedCube&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DumpedCube& c)
{
    return out << "{" << c.x << ", " << c.y << ", colour " << c.color << ", number " << c.number << "}";
}

// Runs the runner without a shell; its exit status.
int run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The dump of the trial scene of (mode, stage); null when the run failed.
json dumpOfStage(int mode, int stage)
{
    const fs::path out = fs::path(::testing::TempDir()) /
                         ("catalogue_goal_" + std::to_string(mode) + "_" + std::to_string(stage));
    fs::remove_all(out);
    fs::create_directories(out);
    const int status = run({SLIDORA_RUNNER_PATH, "--headless", "--script", CATALOGUE_GOAL_SCRIPT, "--out",
                            out.string(), "--assets", CATALOGUE_ASSET_ROOT, "--settings",
                            (out / "settings.xml").string(), "--seed", "1", "--play", std::to_string(mode),
                            std::to_string(stage)});
    EXPECT_EQ(status, 0) << "runner failed for " << mode << " " << stage;
    std::ifstream file(out / "goal.json");
    if (!file) return nullptr;
    return json::parse(file, nullptr, false);
}

const json* findClass(const json& node, const std::string& className)
{
    if (!node.is_object()) return nullptr;
    if (node.value("class", "") == className) return &node;
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const json& child : *children)
        if (const json* found = findClass(child, className)) return found;
    return nullptr;
}

std::vector<DumpedCube> cubesOf(const json& goal)
{
    std::vector<DumpedCube> cubes;
    for (const json& child : goal.at("children")) {
        if (child.value("class", "") != "CubeSprite") continue;
        const json& pos = child.at("position");
        const json& cube = child.at("cube");
        cubes.push_back({pos.at(0).get<double>(), pos.at(1).get<double>(), cube.at("color").get<int>(),
                         cube.at("number").get<int>()});
    }
    return cubes;
}

TEST(GoalDumpRunnerTest, TheTrialSceneShowsTheGoalOfTheStage)
{
    struct Case {
        const char* name;
        int mode;
        int stage;
        std::vector<DumpedCube> cubes; // column by column, bottom row first
        int counts[4];
    } cases[] = {
        {"easy 1: 1 x 1 of colour 3", 0, 1, {{0, -135, 3, 0}}, {0, 0, 1, 0}},
        {"easy 2: 2 x 3 with a gap", 0, 2,
         {{-22.5, -180, 1, 0}, {-22.5, -90, 2, 0}, {22.5, -180, 4, 0}, {22.5, -135, 1, 0}, {22.5, -90, 3, 0}},
         {2, 1, 1, 1}},
        {"normal 3: 3 x 1 with a gap", 1, 3, {{-45, -135, 1, 0}, {45, -135, 2, 0}}, {1, 1, 0, 0}},
        {"hard 1: numbered", 2, 1,
         {{-22.5, -157.5, 2, 7}, {-22.5, -112.5, 1, 1}, {22.5, -157.5, 3, 9}, {22.5, -112.5, 4, 2}},
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json dump = dumpOfStage(c.mode, c.stage);
        const json* goal = findClass(dump, "GoalLayer");
        ASSERT_NE(goal, nullptr) << "no GoalLayer in the dump";
        EXPECT_EQ(goal->at("tag").get<int>(), 5);
        EXPECT_EQ(cubesOf(*goal), c.cubes);
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(goal->at("cubesCount").at(std::to_string(colour)).get<int>(), c.counts[colour - 1]);
    }
}

TEST(GoalDumpRunnerTest, SixBySixSpansThePattern)
{
    const json dump = dumpOfStage(0, 3);
    const json* goal = findClass(dump, "GoalLayer");
    ASSERT_NE(goal, nullptr);
    const std::vector<DumpedCube> cubes = cubesOf(*goal);
    ASSERT_EQ(cubes.size(), 23u);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const DumpedCube& cube : cubes) {
        minX = std::min(minX, cube.x);
        maxX = std::max(maxX, cube.x);
        minY = std::min(minY, cube.y);
        maxY = std::max(maxY, cube.y);
    }
    EXPECT_DOUBLE_EQ(minX, -112.5);
    EXPECT_DOUBLE_EQ(maxX, 112.5);
    EXPECT_DOUBLE_EQ(minY, -247.5);
    EXPECT_DOUBLE_EQ(maxY, -22.5);
    const json& counts = goal->at("cubesCount");
    EXPECT_EQ(counts.at("1"), 12);
    EXPECT_EQ(counts.at("2"), 8);
    EXPECT_EQ(counts.at("3"), 1);
    EXPECT_EQ(counts.at("4"), 2);
}

} // namespace
