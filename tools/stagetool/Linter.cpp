/*
 * Gathers the faults of a loaded catalogue into one list of issues. The list starts with what was
 * found while reading and grows through per-record checks, trial deals for each mode and a last
 * comparison of file lengths. The lint helpers only append to the shared vector, so a fault found
 * by one check does not stop the others. Stage numbers are list positions plus one, and stage 0
 * marks a fault of a whole file, which later checks rely on to avoid reporting an unread file
 * twice.
 */
#include "tools/stagetool/Linter.h"

#include <algorithm>
#include <map>
#include <string>

#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "puzzle/rules/StageFile.h"

namespace stagetool {

namespace {

using rules::StageIssue;
using rules::StageRecord;

// `dealsNine` is true for the records that normal and hard play; easy goals are exempt from the
// limit per colour.
void lintStage(const StageRecord& record, const std::string& file, int stage, bool dealsNine,
               std::vector<StageIssue>& out)
{
    // Tested before the size check, so a wrong level is reported even for a stage whose size is
    // unusable.
    if (record.level != stage)
        out.push_back({file, stage, rules::kLevelKey,
                       "level " + std::to_string(record.level) + " differs from the stage number " + std::to_string(stage)});
    if (record.width < 1 || record.height < 1) return;  // already reported while reading
    const rules::GoalPattern goal = rules::goalFromRecord(record);
    if (goal.colouredCount() == 0) out.push_back({file, stage, "", "the goal has no coloured cell"});
    if (!dealsNine) return;
    // Colours start at 1 because 0 is a wildcard cell, which needs no cube of its own. A goal
    // using exactly kCubesPerColour of a colour is still allowed.
    for (int c = 1; c <= kColorCount; ++c) {
        if (goal.countOf(c) > rules::kCubesPerColour)
            out.push_back({file, stage, "",
                           "the goal has " + std::to_string(goal.countOf(c)) + " cubes of colour " + std::to_string(c) +
                               "; normal and hard deal " + std::to_string(rules::kCubesPerColour)});
    }
}

// Checks one number record against the stage record at the same position. Each cell yields at most
// one issue, since the tests run from the most basic fault to the duplicate check.
void lintNumbers(const StageRecord& record, const rules::NumberRecord& numbers, const std::string& file, int stage,
                 std::vector<StageIssue>& out)
{
    std::map<std::pair<int, int>, std::string> seen;  // (colour, number) -> first key
    for (int x = 0; x < record.width; ++x) {
        // The goal lies in the first `width` columns and the last `height` rows: on the six-row
        // board a height of 2 visits y = 4 and 5. A size of 0 makes the loops run no times.
        for (int y = kBoardCells - record.height; y < kBoardCells; ++y) {
            const std::string key = rules::cellKey(x, y);
            const int colour = record.cell(x, y);
            const int number = numbers.cell(x, y);
            if (colour <= 0) {
                if (number != 0) out.push_back({file, stage, key, "number " + std::to_string(number) + " on a wildcard"});
                continue;
            }
            // Looks at presence before value, so an absent key and a key with an unusable number
            // get different messages.
            if (!numbers.present[static_cast<std::size_t>(rules::cellIndex(x, y))]) {
                out.push_back({file, stage, key, "missing: the goal cube of colour " + std::to_string(colour) + " needs a number"});
                continue;
            }
            // Leaving here keeps such cells out of `seen`; otherwise two cells of one colour
            // without a number would also be reported as duplicates.
            if (number < 1) {
                out.push_back({file, stage, key, "the goal cube of colour " + std::to_string(colour) + " has no number 1..9"});
                continue;
            }
            // insert leaves an existing entry alone, so a third copy of a cube also names the key
            // of the first.
            const auto [it, fresh] = seen.insert({{colour, number}, key});
            if (!fresh)
                out.push_back({file, stage, key,
                               "cube " + std::to_string(colour) + "/" + std::to_string(number) + " appears twice (also key \"" +
                                   it->second + "\"); hard deals each once"});
        }
    }
}

} // namespace

// The cube counts are worked out once because only the shuffle depends on the seed. It uses
// dealBoard, as dealStage may redeal when the goal shows and would hide the very deals to be
// counted.
int dealsShowingGoal(const rules::GoalPattern& goal, _GameMode mode, int deals, int stopAfterMisses)
{
    const rules::ColourCounts counts = rules::dealCounts(goal, mode);
    int shown = 0;
    int missed = 0;
    for (int seed = 1; seed <= deals; ++seed) {
        // After an early stop the result covers only the seeds tried so far, so it is a lower
        // bound for all `deals`.
        if (rules::findGoal(goal, rules::dealBoard(counts, mode, static_cast<std::uint32_t>(seed)), mode)) ++shown;
        else if (++missed >= stopAfterMisses) break;
    }
    return shown;
}

namespace {

// A stage whose goal nearly every deal already shows: the game's reshuffles
// cannot find it a board to start from, and any first move would clear it.
void lintDeals(const Catalogue& catalogue, _GameMode mode, const std::string& file, std::vector<StageIssue>& out)
{
    // More misses than this and the stage cannot reach the share: stop there.
    const int allowedMisses = kLintDeals - kLintDeals * kLintShownPercent / 100;
    for (int stage = 1; stage <= catalogue.stageCount(mode); ++stage) {
        const rules::GoalPattern goal = catalogue.goal(mode, stage);
        if (goal.width < 1) continue;  // unreadable size, reported already
        // With 10000 deals and 99 percent, 100 misses are allowed and counting stops at the 101st.
        // By then at most 9899 deals can show the goal, so the early stop cannot change the
        // verdict.
        const int shown = dealsShowingGoal(goal, mode, kLintDeals, allowedMisses + 1);
        // Multiplying instead of dividing avoids rounding: 9900 shown gives 990000, equal to 10000
        // * 99, and is reported; 9899 is not.
        if (shown * 100 < kLintDeals * kLintShownPercent) continue;
        out.push_back({file, stage, "",
                       std::string(modeName(mode)) + ": " + std::to_string(shown) + " of " +
                           std::to_string(kLintDeals) + " seeded deals already show the goal; the game cannot deal a board without it"});
    }
}

} // namespace

std::vector<StageIssue> lint(const Catalogue& catalogue)
{
    // Copied first, because `unread` searches this list for faults of whole files.
    std::vector<StageIssue> out = catalogue.readIssues;
    // A file that could not be read is reported already; one that reads as
    // no stages leaves its modes with nothing to play.
    const auto unread = [&](const std::string& file) {
        return std::any_of(out.begin(), out.end(), [&](const StageIssue& i) { return i.file == file && i.stage == 0; });
    };
    // Walks pointers to the two names, so the address tells which stage list belongs to the file.
    for (const auto* file : {&catalogue.easyFile, &catalogue.normalFile}) {
        const bool empty = (file == &catalogue.easyFile ? catalogue.easy : catalogue.normal).empty();
        if (empty && !unread(*file)) out.push_back({*file, 0, "", "the file holds no stages"});
    }
    for (std::size_t i = 0; i < catalogue.easy.size(); ++i)
        lintStage(catalogue.easy[i], catalogue.easyFile, static_cast<int>(i) + 1, false, out);
    for (std::size_t i = 0; i < catalogue.normal.size(); ++i)
        lintStage(catalogue.normal[i], catalogue.normalFile, static_cast<int>(i) + 1, true, out);
    // Stops at the shorter list, so a record without a partner is not checked here; the length
    // comparison at the end reports the difference.
    for (std::size_t i = 0; i < catalogue.numbers.size() && i < catalogue.normal.size(); ++i)
        lintNumbers(catalogue.normal[i], catalogue.numbers[i], catalogue.numbersFile, static_cast<int>(i) + 1, out);
    lintDeals(catalogue, GameModeEasy, catalogue.easyFile, out);
    lintDeals(catalogue, GameModeNormal, catalogue.normalFile, out);
    // Hard faults are filed under the normal file too, because hard plays that file's stages.
    lintDeals(catalogue, GameModeHard, catalogue.normalFile, out);
    if (catalogue.numbers.size() != catalogue.normal.size())
        out.push_back({catalogue.numbersFile, 0, "",
                       std::to_string(catalogue.numbers.size()) + " number records for " +
                           std::to_string(catalogue.normal.size()) + " stages in " + catalogue.normalFile});
    return out;
}

} // namespace stagetool
