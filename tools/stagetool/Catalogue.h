#pragma once

#include <string>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"
#include "puzzle/rules/StageRecord.h"

namespace stagetool {

// The three stage files as records: STAGES_1 (easy), STAGES_2 (normal and
// hard) and STAGES_3 (the numbers of hard).
struct Catalogue {
    std::string easyFile = "STAGES_1.plist";
    std::string normalFile = "STAGES_2.plist";
    std::string numbersFile = "STAGES_3.plist";
    std::vector<rules::StageRecord> easy;
    std::vector<rules::StageRecord> normal;
    std::vector<rules::NumberRecord> numbers;
    std::vector<rules::StageIssue> readIssues;  // faults met while reading

    // Stages the mode plays: hard plays those that have a stage and a number record.
    int stageCount(_GameMode mode) const;
    // The goal of stage `stage` (from 1) in `mode`; empty outside 1..count.
    rules::GoalPattern goal(_GameMode mode, int stage) const;
};

// Reads DIR/STAGES_1.plist, DIR/STAGES_2.plist and DIR/STAGES_3.plist.
Catalogue loadCatalogue(const std::string& dir);

// "easy", "normal", "hard".
const char* modeName(_GameMode mode);
bool parseMode(const std::string& text, _GameMode& mode);

} // namespace stagetool
