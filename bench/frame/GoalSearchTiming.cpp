/*
 * Finds the cost of one goal search by subtraction: one pass applies shifts to a set of boards,
 * another applies the same shifts and searches after each, and the gap is divided by the number of
 * searches. The cases are built first from the stage records, then each pass works on its own copy
 * of them, so both start from equal boards.
 */
#include "bench/frame/GoalSearchTiming.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalPattern.h"
#include "puzzle/rules/GoalSearch.h"
#include "puzzle/rules/Move.h"
#include "puzzle/rules/StageFile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    rules::GoalPattern goal;
    _GameMode mode = GameModeNormal;
    CubeTable board{};
};

constexpr int kBoardsPerStage = 4;
constexpr int kRounds = 40;

} // namespace

double goalSearchMicros(const std::string& stageDir, std::string& error)
{
    const std::vector<rules::StageRecord> stages = rules::loadStageRecords(stageDir + "/" + rules::stageFileName(2));
    const std::vector<rules::NumberRecord> numbers = rules::loadNumberRecords(stageDir + "/" + rules::stageFileName(3));
    if (stages.empty()) {
        error = "goalsearch: no normal stages in " + stageDir;
        return -1.0;
    }
    std::vector<Case> cases;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (const _GameMode mode : {GameModeNormal, GameModeHard}) {
            // Only hard mode looks for a number record, and only while the list reaches this
            // stage; otherwise the goal is built from the stage record with a null.
            const rules::NumberRecord* n = mode == GameModeHard && s < numbers.size() ? &numbers[s] : nullptr;
            const rules::GoalPattern goal = rules::goalFromRecord(stages[s], n);
            if (goal.width < 1) continue;
            for (int b = 0; b < kBoardsPerStage; ++b) {
                // The seed rests on stage, board and mode alone, so each run asks for the same
                // deals: stage 2, board 3 gives 262 + 21 = 283 plus the mode's value.
                const auto seed = static_cast<std::uint32_t>(s * 131 + static_cast<std::size_t>(b) * 7 + mode);
                cases.push_back({goal, mode, rules::dealBoard(rules::dealCounts(goal, mode), mode, seed)});
            }
        }
    }
    const std::vector<rules::Move> shifts = rules::everyShift();
    const std::size_t searches = cases.size() * kRounds;

    // The same shifts twice, once followed by a search: the difference is
    // the searches' own time. Boards stay shifted between rounds, so every
    // search sees a board it has not seen.
    std::vector<Case> alone = cases;
    std::size_t found = 0;
    // The shift counter restarts at zero on each call, so both passes go through one sequence of
    // moves; the boards are changed in place and carry over to the next attempt.
    const auto timeRounds = [&](std::vector<Case>& work, bool search) {
        const auto t0 = Clock::now();
        std::size_t k = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (Case& c : work) {
                rules::applyMove(c.board, shifts[k++ % shifts.size()]);
                if (search) found += rules::findGoal(c.goal, c.board, c.mode).has_value() ? 1 : 0;
            }
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    double best = -1.0;
    // The best of a few tries: the machine's other load only ever adds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const double shiftsOnly = timeRounds(alone, false);
        const double withSearch = timeRounds(cases, true);
        // With 16 cases there are 16 * 40 = 640 searches, so passes of 9000 and 1000 microseconds
        // give 8000 / 640 = 12.5 for one.
        const double each = (withSearch - shiftsOnly) / static_cast<double>(searches);
        if (best < 0.0 || each < best) best = each;
    }
    // Keeps the searches from being optimised away.
    if (found == static_cast<std::size_t>(-1)) error = "impossible";
    return best;
}
