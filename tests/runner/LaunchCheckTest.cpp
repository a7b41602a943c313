/*
 * Checks the launch-time validation of a requested stage and of the asset folder. Each case builds
 * its input in a temporary folder, calls a check, and compares the whole returned message, where
 * an empty string means accepted. The wording is therefore part of what is tested, including the
 * file or folder that gets the blame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/PlistWriter.h"
#include "runner/LaunchCheck.h"
#include "tests/engine_base/TempDir.h"

namespace runner {
namespace {

// An asset folder whose stage files hold `easy`, `normal` and `numbers`
// records (empty dictionaries: only their count matters here).
class LaunchCheckTest : public ::testing::Test {
protected:
    void writeStages(int easy, int normal, int numbers)
    {
        const int counts[] = {easy, normal, numbers};
        for (int file = 1; file <= 3; ++file) {
            // The record count picks the outcome: writeStages(0, 2, 2) gives STAGES_1 an empty
            // array, which is readable but has no stages.
            engine::ValueVector records(static_cast<std::size_t>(counts[file - 1]), engine::Value(engine::ValueMap{}));
            dir.write("data/STAGES_" + std::to_string(file) + ".plist",
                      engine::PlistWriter::toXml(engine::Value(records)));
        }
    }

    slidora_test::TempDir dir;
};

TEST_F(LaunchCheckTest, AStageMustBeOneTheModeHas)
{
    // Three different counts show which file sets each limit: hard stops at 3, the smaller of 4
    // normal and 3 number records.
    writeStages(2, 4, 3);
    struct Case {
        int mode, stage;
        const char* error; // "" = accepted
    } cases[] = {
        {0, 1, ""},
        {0, 2, ""},
        {0, 3, "--play 0 3: easy has stages 1..2, not 3"},
        {1, 4, ""},
        {1, 5, "--play 1 5: normal has stages 1..4, not 5"},
        // Hard plays the stages that have a stage and a number record.
        {2, 3, ""},
        {2, 4, "--play 2 4: hard has stages 1..3, not 4"},
        {1, 0, "--play 1 0: normal has stages 1..4, not 0"},
        {3, 1, "--play 3 1: no such mode (0 easy, 1 normal, 2 hard)"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkPlayStage(dir.path(), c.mode, c.stage), c.error) << c.mode << " " << c.stage;
}

TEST_F(LaunchCheckTest, StageFilesThatCannotBeReadOrHoldNothingAreNamed)
{
    writeStages(0, 2, 2);
    EXPECT_EQ(checkPlayStage(dir.path(), 0, 1), "--play 0 1: easy has no stages");
    // A dictionary at the root is well-formed but is not a list of stages. Normal does not depend
    // on this file and still passes, while hard fails and names it.
    dir.write("data/STAGES_3.plist", "<plist version=\"1.0\"><dict/></plist>");
    EXPECT_EQ(checkPlayStage(dir.path(), 1, 1), "");
    EXPECT_EQ(checkPlayStage(dir.path(), 2, 1),
              "--play 2 1: cannot read the stages of hard from " + dir.path("data/STAGES_3.plist"));
    EXPECT_EQ(checkPlayStage(dir.path("elsewhere"), 1, 1),
              "--play 1 1: cannot read the stages of normal from " + dir.path("elsewhere/data/STAGES_2.plist"));
}

TEST_F(LaunchCheckTest, TheAssetFolderMustBeAFolder)
{
    dir.write("file", "x");
    EXPECT_EQ(checkAssetFolder(dir.path(), true), "");
    EXPECT_EQ(checkAssetFolder(dir.path("none"), true), "--assets " + dir.path("none") + ": no such folder");
    EXPECT_EQ(checkAssetFolder(dir.path("file"), true), "--assets " + dir.path("file") + ": not a folder");
    // With false the message does not blame the --assets option, and it adds a hint on how to get
    // a folder.
    EXPECT_EQ(checkAssetFolder(dir.path("none"), false),
              "the asset folder " + dir.path("none") +
                  ": no such folder (build the assets target, or name a folder with --assets DIR)");
}

} // namespace
} // namespace runner
