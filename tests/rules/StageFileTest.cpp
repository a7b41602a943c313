/*
 * Checks how stage and number records are read from property values, and that bad input yields
 * issues instead of stopping the load. Most tests start from one valid record, change it, and
 * compare both the values read and the issue list. A faulty field reads as 0, and its issue names
 * the file, the stage and the key. Stage numbers in issues count from 1, while the returned vector
 * counts from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine_base/LogCapture.h"
#include "puzzle/rules/StageFile.h"

namespace {

using slidora_test::LogCapture;

// A valid 2 x 1 stage: colours 1 and 2 in the top row.
engine::ValueMap validRecord()
{
    engine::ValueMap map;
    map["LEVEL"] = 3;
    map["WIDTH"] = 2;
    map["HEIGHT"] = 1;
    // Cell keys are x * 6 + y, and y = 5 is the top row, so the goal's two cells are 5 and 11.
    map["5"] = 1;    // (0, 5)
    map["11"] = 2;   // (1, 5)
    return map;
}

TEST(StageFileTest, ReadsIntegersAndDecimalStrings)
{
    engine::ValueMap map = validRecord();
    map["WIDTH"] = "2";
    map["11"] = " 2 ";
    map["LEVEL"] = 3.0;  // a real without a fraction is a whole number
    std::vector<rules::StageIssue> issues;
    const rules::StageRecord record = rules::readStageRecord(map, "STAGES_1.plist", 3, &issues);
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(record.level, 3);
    EXPECT_EQ(record.width, 2);
    EXPECT_EQ(record.height, 1);
    EXPECT_EQ(record.cell(0, 5), 1);
    EXPECT_EQ(record.cell(1, 5), 2);
}

struct BrokenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*breakIt)(engine::ValueMap&);
    const char* message;  // the issue's text
    // A bad width or height reads as 0 and leaves no goal area, so cell (0, 5) is then 0 although
    // key "5" is still there. A bad level leaves size and cells as they were.
    int width, height, cell05;  // what is read
};

std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.name; }

// Each entry breaks exactly one key, because the test expects a single issue; a second fault in an
// entry would fail the count.
const BrokenCase kBroken[] = {
    {"MissingLevel", [](engine::ValueMap& m) { m.erase("LEVEL"); }, "S.plist: stage 4: key \"LEVEL\": missing", 2, 1,
     1},
    {"MissingWidth", [](engine::ValueMap& m) { m.erase("WIDTH"); }, "S.plist: stage 4: key \"WIDTH\": missing", 0, 1,
     0},
    {"MissingHeight", [](engine::ValueMap& m) { m.erase("HEIGHT"); },
     "S.plist: stage 4: key \"HEIGHT\": missing", 2, 0, 0},
    {"MissingCell", [](engine::ValueMap& m) { m.erase("5"); }, "S.plist: stage 4: key \"5\": missing", 2, 1, 0},
    {"WidthTooLarge", [](engine::ValueMap& m) { m["WIDTH"] = 7; },
     "S.plist: stage 4: key \"WIDTH\": width 7 outside 1..6", 0, 1, 0},
    {"HeightZero", [](engine::ValueMap& m) { m["HEIGHT"] = 0; },
     "S.plist: stage 4: key \"HEIGHT\": height 0 outside 1..6", 2, 0, 0},
    {"ColourFive", [](engine::ValueMap& m) { m["5"] = 5; },
     "S.plist: stage 4: key \"5\": colour 5 outside 0..4", 2, 1, 0},
    {"ColourNegative", [](engine::ValueMap& m) { m["5"] = -1; },
     "S.plist: stage 4: key \"5\": colour -1 outside 0..4", 2, 1, 0},
    {"NotANumber", [](engine::ValueMap& m) { m["5"] = "red"; },
     "S.plist: stage 4: key \"5\": not a whole number: \"red\"", 2, 1, 0},
    {"Fraction", [](engine::ValueMap& m) { m["WIDTH"] = 1.5; },
     "S.plist: stage 4: key \"WIDTH\": not a whole number: \"1.5\"", 0, 1, 0},
    {"Dict", [](engine::ValueMap& m) { m["HEIGHT"] = engine::ValueMap{}; },
     "S.plist: stage 4: key \"HEIGHT\": not a whole number but map", 2, 0, 0},
};

class BrokenRecordTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecordTest, GivesOneClearIssueAndReadsZero)
{
    const BrokenCase& c = GetParam();
    engine::ValueMap map = validRecord();
    c.breakIt(map);
    // Must exist before the read below, since the same text is expected once in the log and once
    // in the issue list.
    LogCapture log;
    std::vector<rules::StageIssue> issues;
    const rules::StageRecord record = rules::readStageRecord(map, "S.plist", 4, &issues);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].text(), c.message);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, c.message);
    EXPECT_EQ(record.width, c.width);
    EXPECT_EQ(record.height, c.height);
    EXPECT_EQ(record.cell(0, 5), c.cell05);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenRecordTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StageFileTest, CellsOutsideTheGoalAreNotRequired)
{
    std::vector<rules::StageIssue> issues;
    // The record holds 2 of the 36 cell keys. The goal covers just those two, so the 34 absent
    // ones raise no issue.
    rules::readStageRecord(validRecord(), "S.plist", 1, &issues);
    EXPECT_TRUE(issues.empty());
}

TEST(StageFileTest, BadRootAndEntriesAreReportedNotFatal)
{
    LogCapture log;
    std::vector<rules::StageIssue> issues;
    EXPECT_TRUE(rules::readStageRecords(engine::Value(3), "S.plist", &issues).empty());
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].text(), "S.plist: root is not an array but int");

    issues.clear();
    engine::ValueVector entries{validRecord(), engine::Value("junk"), validRecord()};
    const auto records = rules::readStageRecords(entries, "S.plist", &issues);
    // The junk entry keeps its place as a record of width 0. Dropping it would turn the third
    // stage into the second.
    ASSERT_EQ(records.size(), 3u);  // the stage numbers of later stages stay right
    EXPECT_EQ(records[1].width, 0);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].stage, 2);
}

TEST(StageFileTest, NumberRecordsReadPresentKeysAndFlagBadNumbers)
{
    // One good number, one out of range and one that is no number. The last two give an issue
    // each, and the 10 reads as 0. Key "0" is absent, which is no fault here: it only leaves its
    // present flag false.
    engine::ValueMap map{{"5", 3}, {"11", 10}, {"17", "x"}};
    std::vector<rules::StageIssue> issues;
    LogCapture log;
    const rules::NumberRecord numbers = rules::readNumberRecord(map, "N.plist", 2, &issues);
    EXPECT_EQ(numbers.cell(0, 5), 3);
    EXPECT_TRUE(numbers.present[5]);
    EXPECT_EQ(numbers.cell(1, 5), 0);
    EXPECT_FALSE(numbers.present[0]);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].text(), "N.plist: stage 2: key \"11\": number 10 outside 0..9");
}

TEST(StageFileTest, WrittenRecordsReadBackEqual)
{
    std::vector<rules::StageIssue> issues;
    const rules::StageRecord record = rules::readStageRecord(validRecord(), "S.plist", 1, &issues);
    const engine::Value value = rules::stageRecordsToValue({record});
    const auto back = rules::readStageRecords(value, "S.plist", &issues);
    ASSERT_EQ(back.size(), 1u);
    // Comparing all cells also covers those outside the goal, which were never in the source map.
    EXPECT_EQ(back[0].cells, record.cells);
    EXPECT_EQ(back[0].level, 3);
    // The writer puts out all 36 cells plus LEVEL, WIDTH and HEIGHT, so 39 keys come from a record
    // that was read from 5.
    EXPECT_EQ(value[0].size(), 39u);
    // Both reads append to the same list, so this covers the first read and the one after writing.
    EXPECT_TRUE(issues.empty());
}

TEST(StageFileTest, MissingFileIsAnIssue)
{
    LogCapture log;
    std::vector<rules::StageIssue> issues;
    EXPECT_TRUE(rules::loadStageRecords("/nonexistent/STAGES_9.plist", &issues).empty());
    ASSERT_FALSE(issues.empty());
    // Issues carry the bare file name, without the directory. back() needs the check above, as it
    // is undefined on an empty vector.
    EXPECT_EQ(issues.back().file, "STAGES_9.plist");
    EXPECT_EQ(rules::stageFileName(2), "STAGES_2.plist");
}

} // namespace
