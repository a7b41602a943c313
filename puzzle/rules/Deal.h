#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace rules {

// Cubes to deal of colours 1..4, entry colour - 1.
using ColourCounts = std::array<int, kColorCount>;

// A count above this is taken as this, so a bad count cannot exhaust memory.
constexpr int kMaxDealCount = 1000;
// Cubes of each colour that normal and hard deal.
constexpr int kCubesPerColour = 9;
// Reshuffles of one deal while the goal is already on the board.
constexpr int kMaxRedeals = 100;

// What the play scene deals for `goal` in `mode`: easy exactly the goal's
// coloured cubes, normal and hard nine of every colour.
ColourCounts dealCounts(const GoalPattern& goal, _GameMode mode);

// The unshuffled list: colours 1..4 in order, `count` of each (negative = 0),
// numbered 1..count in hard mode and 0 otherwise, padded with empty cells to
// 36 entries. Longer when the counts add up to more than 36.
std::vector<_CubeData> dealList(const ColourCounts& counts, _GameMode mode);

// A board column by column from a list: column k is entries 6k .. 6k + 5
// (entry 6k in row 0). Missing entries are empty; entries past 36 dropped.
CubeTable boardFromList(const std::vector<_CubeData>& list);

// The generator of every deal: std::mt19937, whose output the C++ standard
// fixes, seeded with `seed` or with the time in seconds when none.
std::mt19937 dealGenerator(std::optional<std::uint32_t> seed);

// A whole number in 0 .. bound - 1 (bound >= 1), without bias: draws below
// 2^32 mod bound are drawn again, the rest taken modulo bound. Written out
// rather than std::uniform_int_distribution, whose draws differ between
// standard libraries.
std::uint32_t drawBelow(std::mt19937& generator, std::uint32_t bound);

// Fisher-Yates: for i from the last index down to 1, swap entry i with entry
// drawBelow(i + 1). One seed gives one order with every standard library,
// which std::shuffle does not promise.
void shuffleList(std::vector<_CubeData>& list, std::mt19937& generator);

// One shuffle of the list, cut to 36 and laid out with boardFromList.
CubeTable dealBoard(const ColourCounts& counts, _GameMode mode, std::optional<std::uint32_t> seed = std::nullopt);

// The deal the game plays. A board that already shows the goal would be
// cleared by any first move, so the list is shuffled again, up to
// kMaxRedeals times, while the goal search matches; the draws continue on one
// generator, so one seed still gives one board.
struct Deal {
    CubeTable board{};
    int redeals = 0;         // reshuffles made because the goal was on the board
    bool goalShown = false;  // the goal is on the kept board: no reshuffle avoided it
};
Deal dealForPlay(const GoalPattern& goal, const ColourCounts& counts, _GameMode mode,
                 std::optional<std::uint32_t> seed = std::nullopt);

// dealForPlay with the counts the game deals for the goal in `mode`.
Deal dealStage(const GoalPattern& goal, _GameMode mode, std::optional<std::uint32_t> seed = std::nullopt);

} // namespace rules
