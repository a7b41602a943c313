#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// The deal: the list shuffled uniformly (std::shuffle on a Mersenne twister
// seeded with `seed`, or the time in seconds when none), cut to 36 and laid
// out with boardFromList. One seed always gives the same board.
CubeTable dealBoard(const ColourCounts& counts, _GameMode mode, std::optional<std::uint32_t> seed = std::nullopt);

} // namespace rules
