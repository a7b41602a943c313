// The solver over the whole shipped catalogue: for every stage of every mode,
// the moves it needed on many seeded deals (median, worst) and the time one
// solve takes. Usage: bench_solver [STAGE_DIR] [SEEDS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "puzzle/rules/Deal.h"
#include "tools/stagetool/Catalogue.h"
#include "tools/stagetool/Solver.h"

namespace {

// Results for one stage. Only solved deals add to moves, while seconds also covers the searches
// that failed, so moves.size() + unsolved equals the number of seeds.
struct Figures {
    std::vector<int> moves;
    double seconds = 0;
    int unsolved = 0;
};

// Takes the upper middle value for an even count, so a non-empty list gives one of its own values:
// 4, 6, 8, 10 gives 8. The vector is a copy because sorting reorders it.
int median(std::vector<int> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures solveStage(const rules::GoalPattern& goal, _GameMode mode, int seeds)
{
    Figures f;
    for (int seed = 1; seed <= seeds; ++seed) {
        const CubeTable deal = rules::dealStage(goal, mode, static_cast<std::uint32_t>(seed)).board;
        // The clock starts after the deal is made, so dealing is not in the solve time.
        const auto start = std::chrono::steady_clock::now();
        const stagetool::Solution s = stagetool::solve(goal, mode, deal);
        f.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s.solved) f.moves.push_back(static_cast<int>(s.moves.size()));
        else ++f.unsolved;
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    engine::setLogToStderr(false);
    const std::string dir = argc > 1 ? argv[1] : SLIDORA_STAGE_DIR;
    // atoi gives 0 for text that is not a number; the clamp turns that into one seed, which also
    // keeps the later divisions by seeds from dividing by zero.
    const int seeds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const stagetool::Catalogue catalogue = stagetool::loadCatalogue(dir);
    // Figures of a catalogue read only in part would look like a fast, easy one.
    for (const auto& issue : catalogue.readIssues) std::printf("%s\n", issue.text().c_str());
    if (!catalogue.readIssues.empty() || catalogue.stageCount(GameModeEasy) + catalogue.stageCount(GameModeNormal) == 0) {
        std::printf("bench_solver: no clean catalogue in %s\n", dir.c_str());
        return 1;
    }
    std::printf("solver over %s, %d seeded deals per stage\n", dir.c_str(), seeds);
    std::printf("%-7s %5s %6s %6s %6s %10s\n", "mode", "stage", "cubes", "median", "worst", "ms/solve");
    int unsolved = 0;
    for (auto mode : {GameModeEasy, GameModeNormal, GameModeHard}) {
        // medians gets one entry per stage and all gets one per solved deal, so in the summary the
        // first weighs stages equally and the second weighs solves equally.
        std::vector<int> medians, all;
        double seconds = 0;
        for (int stage = 1; stage <= catalogue.stageCount(mode); ++stage) {
            const rules::GoalPattern goal = catalogue.goal(mode, stage);
            const Figures f = solveStage(goal, mode, seeds);
            unsolved += f.unsolved;
            seconds += f.seconds;
            medians.push_back(median(f.moves));
            all.insert(all.end(), f.moves.begin(), f.moves.end());
            // The time is averaged over all seeds, solved or not: 0.5 s over 20 seeds prints
            // 25.000.
            std::printf("%-7s %5d %6d %6d %6d %10.3f%s\n", stagetool::modeName(mode), stage, goal.colouredCount(),
                        median(f.moves), f.moves.empty() ? 0 : *std::max_element(f.moves.begin(), f.moves.end()),
                        1000.0 * f.seconds / seeds, f.unsolved ? "  UNSOLVED" : "");
        }
        // The divisor is stages times seeds, so 10 stages with 20 seeds count as 200 solves. A
        // mode without stages would make it zero, which the empty check avoids.
        std::printf("%-7s median of stage medians %d, median of all solves %d, worst %d, %.3f ms per solve\n",
                    stagetool::modeName(mode), median(medians), median(all),
                    all.empty() ? 0 : *std::max_element(all.begin(), all.end()),
                    all.empty() ? 0.0 : 1000.0 * seconds / static_cast<double>(medians.size() * static_cast<std::size_t>(seeds)));
    }
    std::printf("unsolved: %d\n", unsolved);
    // A single unsolved deal makes the exit status 1, so a calling script can notice it.
    return unsolved == 0 ? 0 : 1;
}
