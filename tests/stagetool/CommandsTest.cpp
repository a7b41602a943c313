/*
 * Runs the stage tool's commands through runStagetool, with strings for arguments and string
 * streams for output. Each test starts from a small stage source in its own folder; most build the
 * plist files from it and then let other commands read them back. The exit status is part of the
 * contract: 0 for success, 1 when the stages or the request are at fault, and 2 for bad usage.
 * Results and stage faults are expected on the first stream, usage errors and a stage number out
 * of range on the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/base/Log.h"
#include "tools/stagetool/Commands.h"

namespace {

namespace fs = std::filesystem;

// A blank line separates stages, and "." is a wildcard. Easy cells are a colour alone, while
// normal cells are colour then number, so 13 is colour 1 with number 3.
const char* kSource =
    "# two easy stages and one normal stage\n"
    "== easy\n"
    "1\n"
    ".\n"
    "\n"
    "1 .\n"
    ". 2\n"
    "\n"
    "== normal\n"
    "13 24\n";

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This setting is global to the process, so TearDown has to turn it back on for later
        // tests.
        engine::setLogToStderr(false);
        // The process id and the test name keep runs in parallel processes out of each other's
        // files.
        dir_ = fs::path(::testing::TempDir()) / ("commands_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        std::ofstream(dir_ / "stages.txt") << kSource;
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        engine::setLogToStderr(true);
    }
    int run(std::vector<std::string> args)
    {
        // Both streams are emptied first, so that checks after a call see the text of that call
        // alone.
        out_.str("");
        err_.str("");
        return stagetool::runStagetool(args, out_, err_);
    }
    std::string source() const { return (dir_ / "stages.txt").string(); }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(CommandsTest, BuildWritesFilesThatLintProveAndSolveAccept)
{
    ASSERT_EQ(run({"build", source(), dir_.string()}), 0) << out_.str() << err_.str();
    EXPECT_EQ(out_.str(), "build: 2 easy and 1 normal/hard stages written\n");
    EXPECT_EQ(run({"build", source(), dir_.string(), "--check"}), 0) << out_.str();
    EXPECT_EQ(run({"lint", dir_.string()}), 0) << out_.str();
    EXPECT_EQ(run({"prove", dir_.string()}), 0) << out_.str();
    // Two easy stages count once each and the normal stage counts twice, for normal and for hard:
    // 2 + 2 = 4.
    EXPECT_EQ(out_.str(), "prove: 4 stage-modes clearable, 0 not\n");
    EXPECT_EQ(run({"solve", dir_.string(), "--seeds", "2", "--mode", "hard"}), 0) << out_.str();
    EXPECT_NE(out_.str().find("solve: 0 unsolved"), std::string::npos);
}

TEST_F(CommandsTest, CheckFindsFilesThatNoLongerMatchTheSource)
{
    ASSERT_EQ(run({"build", source(), dir_.string()}), 0);
    // The leading newline ends the previous stage, so 21 becomes a second normal stage. That
    // changes both the colours in STAGES_2 and the numbers in STAGES_3.
    std::ofstream(dir_ / "stages.txt", std::ios::app) << "\n21\n";
    EXPECT_EQ(run({"build", source(), dir_.string(), "--check"}), 1);
    EXPECT_NE(out_.str().find("STAGES_2.plist: differs from stages.txt"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("STAGES_3.plist: differs"), std::string::npos) << out_.str();
}

TEST_F(CommandsTest, BadSourceIsReportedWithItsLine)
{
    std::ofstream(dir_ / "stages.txt") << "== easy\n1 5\n\n== normal\n1 2\n";
    EXPECT_EQ(run({"build", source(), dir_.string()}), 1);
    EXPECT_NE(out_.str().find("stages.txt:2: row 1: bad cell \"5\""), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("stages.txt:5: every cube of a normal stage needs its number"), std::string::npos)
        << out_.str();
    EXPECT_FALSE(fs::exists(dir_ / "STAGES_1.plist"));
}

TEST_F(CommandsTest, ShowPrintsTheGoalAndADeal)
{
    ASSERT_EQ(run({"build", source(), dir_.string()}), 0);
    EXPECT_EQ(run({"show", dir_.string(), "hard", "1"}), 0);
    EXPECT_EQ(out_.str(), "hard stage 1: 2 x 1 goal, 2 cubes\n13 24\n");
    EXPECT_EQ(run({"show", dir_.string(), "easy", "2", "--seed", "5"}), 0);
    EXPECT_NE(out_.str().find("easy stage 2: 2 x 2 goal, 2 cubes\n1 .\n. 2\ndeal of seed 5:\n"), std::string::npos)
        << out_.str();
    // The deal the game plays: shuffled again while it shows the goal.
    EXPECT_EQ(run({"show", dir_.string(), "easy", "1", "--seed", "4"}), 0);
    EXPECT_NE(out_.str().find("deal of seed 4 (shuffled 5 times: the goal was on the board):\n"), std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("the goal is not on this board\n"), std::string::npos) << out_.str();
    EXPECT_EQ(run({"show", dir_.string(), "easy", "3"}), 1);
    EXPECT_EQ(err_.str(), "stagetool: easy has stages 1..2, not 3\n");
}

// Nothing read must not pass as nothing wrong.
TEST_F(CommandsTest, ProveAndSolveFailOnFilesTheyCannotRead)
{
    const std::string missing = (dir_ / "nowhere").string();
    for (const char* command : {"prove", "solve"}) {
        EXPECT_EQ(run({command, missing}), 1) << command;
        EXPECT_NE(out_.str().find("STAGES_1.plist: missing or unreadable"), std::string::npos) << out_.str();
        EXPECT_NE(out_.str().find(std::string(command) + ": the stage files cannot be read as they are"),
                  std::string::npos)
            << out_.str();
    }

    ASSERT_EQ(run({"build", source(), dir_.string()}), 0);
    // The file parses as a plist, but the number is stored as a string. Hence a fault that names
    // the stage and key is expected, not "unreadable".
    std::ofstream(dir_ / "STAGES_3.plist") << "<plist version=\"1.0\"><array><dict><key>5</key><string>x</string>"
                                               "</dict></array></plist>";
    for (const char* command : {"prove", "solve"}) {
        EXPECT_EQ(run({command, dir_.string()}), 1) << command << ": " << out_.str();
        EXPECT_NE(out_.str().find("STAGES_3.plist: stage 1: key \"5\""), std::string::npos) << out_.str();
    }

    // Three valid but empty lists leave nothing to check, and that has to fail too.
    std::ofstream(dir_ / "STAGES_1.plist") << "<plist version=\"1.0\"><array/></plist>";
    std::ofstream(dir_ / "STAGES_2.plist") << "<plist version=\"1.0\"><array/></plist>";
    std::ofstream(dir_ / "STAGES_3.plist") << "<plist version=\"1.0\"><array/></plist>";
    EXPECT_EQ(run({"prove", dir_.string()}), 1);
    EXPECT_EQ(out_.str(), "prove: no stages to check\n");
}

TEST_F(CommandsTest, BadUsageExitsTwoWithTheUsage)
{
    EXPECT_EQ(run({}), 2);
    EXPECT_NE(err_.str().find("usage: stagetool lint DIR"), std::string::npos);
    EXPECT_EQ(run({"solve", dir_.string(), "--seeds"}), 2);
    EXPECT_NE(err_.str().find("--seeds needs a value"), std::string::npos);
    EXPECT_EQ(run({"solve", dir_.string(), "--mode", "brutal"}), 2);
    // A stage that is not a number is bad usage and gives 2, while the well-formed but absent easy
    // stage 3 above gives 1.
    EXPECT_EQ(run({"show", dir_.string(), "easy", "x"}), 2);
}

} // namespace
