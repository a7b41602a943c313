/*
 * Starts the game's runner as a separate process for one stage at a time, lets it write a dump of
 * the scene, and compares the goal layer in that dump with the expected goals. Each run gets a
 * folder of its own for its output and settings, which is removed once the dump is in memory. The
 * tests then work only on the parsed JSON.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game_catalogue/support/GoalDump.h"

// POSIX leaves it to the program to declare this; posix_spawn below needs it to hand on the
// environment.
extern char** environ;

// The goal miniature of the play screen (`slidora --play MODE STAGE`), run
// headless over the fixture stages and read back from the runner's dump.
namespace {

using goal_dump::GoalCube;
using nlohmann::json;
namespace fs = std::filesystem;

// Runs the runner without a shell; its exit status.
int run(std::vector<std::string> args)
{
    // These pointers go into the strings of args, which is a copy of our own, so they stay valid
    // through the spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // There is no search of PATH, so the first argument has to be the path of the program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // An exit status is 0 to 255, so -1 stands apart for a child that was ended by a signal or
    // could not be run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The dump of the play screen of (mode, stage); null when the run failed.
json dumpOfStage(int mode, int stage)
{
    const fs::path out = fs::path(::testing::TempDir()) /
                         ("catalogue_goal_" + std::to_string(::getpid()) + "_" + std::to_string(mode) + "_" +
                          std::to_string(stage));
    // Clears leftovers first, so that an old goal.json cannot pass for the result of this run.
    fs::remove_all(out);
    fs::create_directories(out);
    const int status = run({SLIDORA_RUNNER_PATH, "--headless", "--script", CATALOGUE_GOAL_SCRIPT, "--out",
                            out.string(), "--assets", CATALOGUE_ASSET_ROOT, "--settings",
                            (out / "settings.xml").string(), "--seed", "1", "--play", std::to_string(mode),
                            std::to_string(stage)});
    EXPECT_EQ(status, 0) << "runner failed for " << mode << " " << stage;
    std::ifstream file(out / "goal.json");
    // Parsing does not throw here. A missing file gives null and broken JSON a discarded value;
    // findClass answers nullptr for both, as neither is an object.
    json dump = file ? json::parse(file, nullptr, false) : json();
    fs::remove_all(out);
    return dump;
}

TEST(GoalDumpRunnerTest, ThePlayScreenShowsTheGoalOfTheStage)
{
    for (const goal_dump::GoalCase& c : goal_dump::fixtureGoals()) {
        SCOPED_TRACE(c.name);
        const json dump = dumpOfStage(c.mode, c.stage);
        // Points into dump, which must therefore outlive it.
        const json* goal = goal_dump::findClass(dump, "GoalLayer");
        ASSERT_NE(goal, nullptr) << "no GoalLayer in the dump";
        EXPECT_EQ(goal->at("tag").get<int>(), 5);
        // Compares order as well as values, so the cubes must be dumped column by column from the
        // bottom row.
        EXPECT_EQ(goal_dump::cubesOf(*goal), c.cubes);
        // The dump keys its counts by "1" to "4", while the expected array starts at 0.
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(goal->at("cubesCount").at(std::to_string(colour)).get<int>(), c.counts[colour - 1]);
    }
}

TEST(GoalDumpRunnerTest, SixBySixSpansThePattern)
{
    const json dump = dumpOfStage(goal_dump::kBigGoalMode, goal_dump::kBigGoalStage);
    const json* goal = goal_dump::findClass(dump, "GoalLayer");
    ASSERT_NE(goal, nullptr);
    const std::vector<GoalCube> cubes = goal_dump::cubesOf(*goal);
    ASSERT_EQ(cubes.size(), goal_dump::kBigGoalCubes);
    // Six cells 45 points apart span 5 * 45 = 225 between the outer centres: -112.5 to 112.5, and
    // -247.5 to -22.5.
    goal_dump::expectBigGoalExtent(cubes);
    for (int colour = 1; colour <= 4; ++colour)
        EXPECT_EQ(goal->at("cubesCount").at(std::to_string(colour)).get<int>(),
                  goal_dump::kBigGoalCounts[colour - 1]);
}

} // namespace
