#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "puzzle/rules/StageRecord.h"

namespace rules {

// Reading the stage files "STAGES_%d.plist": a root array of dicts, one per
// stage. Values are integers or decimal strings. A record that lacks
// "LEVEL", "WIDTH", "HEIGHT" or a key of its goal corner, or holds a size
// outside 1..6, a colour outside 0..4 or a value that is not a whole number,
// gives one issue naming the file, the stage and the key, and the value reads
// as 0 (an empty cell, or a stage of zero size). Every issue is also logged
// under the tag "stages". `file` names the source in the issues.

constexpr const char* kLevelKey = "LEVEL";
constexpr const char* kWidthKey = "WIDTH";
constexpr const char* kHeightKey = "HEIGHT";

// "STAGES_1.plist" (easy), "STAGES_2.plist" (normal, hard), "STAGES_3.plist"
// (the numbers of hard).
std::string stageFileName(int fileNumber);

StageRecord readStageRecord(const engine::Value& entry, const std::string& file, int stage,
                            std::vector<StageIssue>* issues = nullptr);
std::vector<StageRecord> readStageRecords(const engine::Value& root, const std::string& file,
                                          std::vector<StageIssue>* issues = nullptr);

// A number record holds any of the 36 cell keys; absent keys read as 0
// without complaint (whether a stage needs them is checked against the
// stage). Numbers outside 0..9 or not whole give an issue and read as 0.
NumberRecord readNumberRecord(const engine::Value& entry, const std::string& file, int stage,
                              std::vector<StageIssue>* issues = nullptr);
std::vector<NumberRecord> readNumberRecords(const engine::Value& root, const std::string& file,
                                            std::vector<StageIssue>* issues = nullptr);

// The same from files at plain paths (tools); the issues name the file by
// its base name. A missing or unreadable file gives no records and an issue.
std::vector<StageRecord> loadStageRecords(const std::string& path, std::vector<StageIssue>* issues = nullptr);
std::vector<NumberRecord> loadNumberRecords(const std::string& path, std::vector<StageIssue>* issues = nullptr);

// Records as a root array for the plist writer. Every one of the 36 cell keys
// is written (cells outside the goal as 0), so any reader finds all of them.
engine::Value stageRecordsToValue(const std::vector<StageRecord>& records);
engine::Value numberRecordsToValue(const std::vector<NumberRecord>& records);

} // namespace rules
