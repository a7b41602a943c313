/*
 * Tests the lint command by breaking a valid stage catalogue in one place at a time. validFiles
 * builds the catalogue in memory, a Fault edits that copy, and LintTest::run writes it out as
 * plist files and lints the folder. A valid catalogue must give status 0 and "no faults". A broken
 * one must give status 1 and print the expected line; other lines may appear beside it, since one
 * edit can cause several faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/PlistWriter.h"
#include "tools/stagetool/Commands.h"

namespace {

namespace fs = std::filesystem;

// A small valid catalogue as plist values: two easy stages, two normal ones
// and their number records. Each test breaks one thing.
struct Files {
    // A null value means that the file is not written at all, which differs from an empty list.
    engine::Value easy, normal, numbers;
};

// Cells are keyed by x * 6 + y as decimal text. A goal one cell high uses y = 5, so "5" is column
// 0 and "11" is column 1; a second row uses y = 4, so "4" is column 0 again.
engine::ValueMap stage(int level, int width, int height, const std::map<std::string, int>& cells)
{
    engine::ValueMap map{{"LEVEL", level}, {"WIDTH", width}, {"HEIGHT", height}};
    for (const auto& [key, colour] : cells) map[key] = colour;
    return map;
}

Files validFiles()
{
    Files f;
    // Easy 1: 2 x 1, one cube and a wildcard; easy 2: 2 x 1, colours 1 and 2.
    f.easy = engine::ValueVector{stage(1, 2, 1, {{"5", 1}, {"11", 0}}), stage(2, 2, 1, {{"5", 1}, {"11", 2}})};
    // Normal 1: 1 x 2, colour 3 over a wildcard; normal 2: 2 x 1, colours 1 and 1.
    f.normal = engine::ValueVector{stage(1, 1, 2, {{"5", 3}, {"4", 0}}), stage(2, 2, 1, {{"5", 1}, {"11", 1}})};
    // Record i belongs to normal stage i and uses the same cell keys. The wildcard at "4" has no
    // number, and the two cubes of colour 1 get different numbers because hard deals each numbered
    // cube once.
    f.numbers = engine::ValueVector{engine::ValueMap{{"5", 4}}, engine::ValueMap{{"5", 1}, {"11", 2}}};
    return f;
}

// Returns a reference into the file's value, so that edits change the catalogue itself. The entry
// has to exist and be a map.
engine::ValueMap& entry(engine::Value& file, std::size_t i) { return file.array()[i].map(); }

class LintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        dir_ = fs::path(::testing::TempDir()) / ("lint_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name of a parameterized test contains a slash, as in
        // PrintsTheFaultAndFails/MissingLevel, so the path can be two new levels deep.
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        engine::setLogToStderr(true);
    }

    // Returns lint's exit status and puts its normal output in output; the error stream is
    // dropped.
    int run(const Files& f, std::string& output)
    {
        if (!f.easy.isNull()) engine::PlistWriter::writePath(f.easy, (dir_ / "STAGES_1.plist").string());
        if (!f.normal.isNull()) engine::PlistWriter::writePath(f.normal, (dir_ / "STAGES_2.plist").string());
        if (!f.numbers.isNull()) engine::PlistWriter::writePath(f.numbers, (dir_ / "STAGES_3.plist").string());
        std::ostringstream out, err;
        const int status = stagetool::runStagetool({"lint", dir_.string()}, out, err);
        output = out.str();
        return status;
    }

    fs::path dir_;
};

TEST_F(LintTest, ValidCatalogueHasNoFaults)
{
    std::string output;
    EXPECT_EQ(run(validFiles(), output), 0) << output;
    EXPECT_EQ(output, "lint: no faults\n");
}

// A lone cube in normal: 98 % of deals show it, under the 99 % at which the
// game's reshuffles are taken to fail.
TEST_F(LintTest, AGoalMostDealsShowIsNotFlaggedBelowTheShare)
{
    Files files = validFiles();
    // Shrinks the 1 x 2 goal to its one coloured cell. The wildcard at "4" stays in the map but
    // lies outside the goal, and lint must accept that.
    entry(files.normal, 0)["HEIGHT"] = 1;
    std::string output;
    EXPECT_EQ(run(files, output), 0) << output;
}

struct Fault {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Gets a fresh valid catalogue, so no fault depends on another or on their order.
    std::function<void(Files&)> breakIt;
    const char* line;  // the line lint must print
};

// Lets the test framework print a fault by its name when it reports a parameter.
std::ostream& operator<<(std::ostream& out, const Fault& f) { return out << f.name; }

// Stage numbers in the messages count from 1 while entry counts from 0, so entry(f.easy, 1) is
// reported as "stage 2".
const Fault kFaults[] = {
    {"MissingLevel", [](Files& f) { entry(f.easy, 1).erase("LEVEL"); }, "STAGES_1.plist: stage 2: key \"LEVEL\": missing"},
    {"MissingWidth", [](Files& f) { entry(f.normal, 0).erase("WIDTH"); }, "STAGES_2.plist: stage 1: key \"WIDTH\": missing"},
    {"MissingHeight", [](Files& f) { entry(f.easy, 0).erase("HEIGHT"); }, "STAGES_1.plist: stage 1: key \"HEIGHT\": missing"},
    {"MissingCell", [](Files& f) { entry(f.easy, 1).erase("11"); }, "STAGES_1.plist: stage 2: key \"11\": missing"},
    {"WidthOutside", [](Files& f) { entry(f.easy, 0)["WIDTH"] = 7; },
     "STAGES_1.plist: stage 1: key \"WIDTH\": width 7 outside 1..6"},
    {"HeightOutside", [](Files& f) { entry(f.normal, 1)["HEIGHT"] = 0; },
     "STAGES_2.plist: stage 2: key \"HEIGHT\": height 0 outside 1..6"},
    {"ColourOutside", [](Files& f) { entry(f.normal, 1)["11"] = 5; },
     "STAGES_2.plist: stage 2: key \"11\": colour 5 outside 0..4"},
    {"LevelNotStageNumber", [](Files& f) { entry(f.easy, 1)["LEVEL"] = 5; },
     "STAGES_1.plist: stage 2: key \"LEVEL\": level 5 differs from the stage number 2"},
    {"NoColouredCell", [](Files& f) { entry(f.easy, 0)["5"] = 0; },
     "STAGES_1.plist: stage 1: the goal has no coloured cell"},
    {"TenOfOneColour",
     [](Files& f) {
         engine::ValueMap& s = entry(f.normal, 1);
         s["WIDTH"] = 5;
         s["HEIGHT"] = 2;
         // Fills 5 columns of 2 cells, keys 4, 5, 10, 11 and so on up to 29, with colour 1. That
         // makes 10 cubes, one more than the 9 that are dealt.
         for (int x = 0; x < 5; ++x)
             for (int y = 4; y < 6; ++y) s[std::to_string(x * 6 + y)] = 1;
     },
     "STAGES_2.plist: stage 2: the goal has 10 cubes of colour 1; normal and hard deal 9"},
    {"NumberMissing", [](Files& f) { entry(f.numbers, 1).erase("11"); },
     "STAGES_3.plist: stage 2: key \"11\": missing: the goal cube of colour 1 needs a number"},
    {"NumberZero", [](Files& f) { entry(f.numbers, 0)["5"] = 0; },
     "STAGES_3.plist: stage 1: key \"5\": the goal cube of colour 3 has no number 1..9"},
    {"NumberOutside", [](Files& f) { entry(f.numbers, 0)["5"] = 12; },
     "STAGES_3.plist: stage 1: key \"5\": number 12 outside 0..9"},
    {"NumberOnWildcard", [](Files& f) { entry(f.numbers, 0)["4"] = 2; },
     "STAGES_3.plist: stage 1: key \"4\": number 2 on a wildcard"},
    {"SameCubeTwice", [](Files& f) { entry(f.numbers, 1)["11"] = 1; },
     "STAGES_3.plist: stage 2: key \"11\": cube 1/1 appears twice (also key \"5\"); hard deals each once"},
    {"NumberFileShort", [](Files& f) { f.numbers.array().pop_back(); },
     "STAGES_3.plist: 1 number records for 2 stages in STAGES_2.plist"},
    {"NotADict", [](Files& f) { f.easy.array()[0] = engine::Value("stage"); },
     "STAGES_1.plist: stage 1: not a dict but string"},
    {"MissingFile", [](Files& f) { f.normal = engine::Value(); },
     "STAGES_2.plist: missing or unreadable"},
    {"NoStages", [](Files& f) { f.easy = engine::ValueVector{}; }, "STAGES_1.plist: the file holds no stages"},
    // Easy deals a 1 x 1 goal's one cube, which always shows it.
    {"EveryDealShowsTheGoal", [](Files& f) { entry(f.easy, 0)["WIDTH"] = 1; },
     "STAGES_1.plist: stage 1: easy: 10000 of 10000 seeded deals already show the goal; the game cannot deal a "
     "board without it"},
    {"WildcardsOnlyOnEveryDeal", [](Files& f) { entry(f.normal, 0)["5"] = 0; },
     "STAGES_2.plist: stage 1: normal: 10000 of 10000 seeded deals already show the goal"},
};

// Adds the parameter through WithParamInterface because LintTest already derives from Test;
// TestWithParam would bring in that base a second time.
class LintFaultTest : public LintTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(LintFaultTest, PrintsTheFaultAndFails)
{
    Files files = validFiles();
    GetParam().breakIt(files);
    std::string output;
    EXPECT_EQ(run(files, output), 1);
    // Searches for the expected text anywhere in the output, as an edit such as TenOfOneColour
    // also leaves cubes without numbers.
    EXPECT_NE(output.find(GetParam().line), std::string::npos) << "got:\n" << output;
}

// Names each test after its fault instead of its index, so reordering the table does not rename
// tests.
INSTANTIATE_TEST_SUITE_P(Faults, LintFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
