/*
 * Deals a stage's cubes: counts per colour become a list, the list is shuffled, and its order
 * fills the board. One generator drives all shuffles of a deal, so a given seed repeats the board
 * for the same inputs. A deal for play is also reshuffled while the goal already shows, up to a
 * limit.
 */
#include "puzzle/rules/Deal.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "puzzle/rules/GoalSearch.h"

namespace rules {

ColourCounts dealCounts(const GoalPattern& goal, _GameMode mode)
{
    ColourCounts counts{};
    for (int c = 1; c <= kColorCount; ++c)
        counts[static_cast<std::size_t>(c - 1)] = mode == GameModeEasy ? goal.countOf(c) : kCubesPerColour;
    return counts;
}

// Hard mode numbers the cubes of each colour from 1, so no pair of colour and number occurs twice.
// Empty cells fill up a short list; a long one keeps its length, and the shuffle then decides
// which cubes boardFromList leaves out.
std::vector<_CubeData> dealList(const ColourCounts& counts, _GameMode mode)
{
    std::vector<_CubeData> list;
    for (int c = 1; c <= kColorCount; ++c) {
        const int count = std::clamp(counts[static_cast<std::size_t>(c - 1)], 0, kMaxDealCount);
        for (int l = 1; l <= count; ++l) list.push_back({c, mode == GameModeHard ? l : 0});
    }
    if (list.size() < static_cast<std::size_t>(kLayoutCells)) list.resize(static_cast<std::size_t>(kLayoutCells));
    return list;
}

CubeTable boardFromList(const std::vector<_CubeData>& list)
{
    CubeTable board{};
    const std::size_t n = std::min(list.size(), static_cast<std::size_t>(kLayoutCells));
    // Fills column by column, each from the bottom: entry 8 goes to x = 1, y = 2.
    for (std::size_t i = 0; i < n; ++i) board[i / kBoardCells][i % kBoardCells] = list[i];
    return board;
}

std::mt19937 dealGenerator(std::optional<std::uint32_t> seed)
{
    return std::mt19937(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
}

std::uint32_t drawBelow(std::mt19937& generator, std::uint32_t bound)
{
    if (bound <= 1) return 0;
    // 2^32 mod bound, in 32-bit arithmetic: the draws below it are the ones a
    // plain modulo would favour.
    const std::uint32_t rejected = static_cast<std::uint32_t>(-bound) % bound;
    // For bound 6, 2^32 mod 6 is 4: draws 0..3 are drawn again, and the remaining 2^32 - 4 values
    // split evenly over 0..5.
    std::uint32_t draw = static_cast<std::uint32_t>(generator());
    while (draw < rejected) draw = static_cast<std::uint32_t>(generator());
    return draw % bound;
}

void shuffleList(std::vector<_CubeData>& list, std::mt19937& generator)
{
    // Entry i - 1 may be swapped with itself; ruling that out would make some orders impossible.
    for (std::size_t i = list.size(); i > 1; --i) {
        const std::size_t j = drawBelow(generator, static_cast<std::uint32_t>(i));
        std::swap(list[i - 1], list[j]);
    }
}

CubeTable dealBoard(const ColourCounts& counts, _GameMode mode, std::optional<std::uint32_t> seed)
{
    std::vector<_CubeData> list = dealList(counts, mode);
    std::mt19937 generator = dealGenerator(seed);
    shuffleList(list, generator);
    return boardFromList(list);
}

Deal dealForPlay(const GoalPattern& goal, const ColourCounts& counts, _GameMode mode,
                 std::optional<std::uint32_t> seed)
{
    std::vector<_CubeData> list = dealList(counts, mode);
    std::mt19937 generator = dealGenerator(seed);
    shuffleList(list, generator);
    Deal deal;
    for (;;) {
        deal.board = boardFromList(list);
        deal.goalShown = findGoal(goal, deal.board, mode).has_value();
        // A returned goalShown is true only when the redeals ran out. Without the limit, a goal
        // that matches in every order would loop forever.
        if (!deal.goalShown || deal.redeals == kMaxRedeals) return deal;
        shuffleList(list, generator);
        ++deal.redeals;
    }
}

Deal dealStage(const GoalPattern& goal, _GameMode mode, std::optional<std::uint32_t> seed)
{
    return dealForPlay(goal, dealCounts(goal, mode), mode, seed);
}

} // namespace rules
