#include "puzzle/rules/Deal.h"

#include <algorithm>
#include <ctime>
#include <random>

namespace rules {

ColourCounts dealCounts(const GoalPattern& goal, _GameMode mode)
{
    ColourCounts counts{};
    for (int c = 1; c <= kColorCount; ++c)
        counts[static_cast<std::size_t>(c - 1)] = mode == GameModeEasy ? goal.countOf(c) : kCubesPerColour;
    return counts;
}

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
    for (std::size_t i = 0; i < n; ++i) board[i / kBoardCells][i % kBoardCells] = list[i];
    return board;
}

CubeTable dealBoard(const ColourCounts& counts, _GameMode mode, std::optional<std::uint32_t> seed)
{
    std::vector<_CubeData> list = dealList(counts, mode);
    std::mt19937 generator(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    std::shuffle(list.begin(), list.end(), generator);
    return boardFromList(list);
}

} // namespace rules
