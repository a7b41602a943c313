#pragma once

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace rules {

// The pairs the border rule looks at, for the goal placed with its cell
// [0][0] on `pos` (which must fit on the board): for every coloured goal cell
// of colour c and each of its side neighbours (x, y) (left, right, below,
// above) that lies on the board and is not covered by a coloured goal cell,
// calls visit(x, y, c). Stops and returns false as soon as visit does.
template <class Visit>
bool visitBorder(const GoalPattern& goal, const _PosIdx& pos, Visit&& visit)
{
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto coloured = [&](int x, int y) {
        const int gx = x - pos.x;
        const int gy = y - pos.y;
        return gx >= 0 && gy >= 0 && gx < goal.width && gy < goal.height && goal.at(gx, gy).color > 0;
    };
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            const int colour = goal.at(gx, gy).color;
            if (colour <= 0) continue;
            for (const auto& step : kSteps) {
                const int x = pos.x + gx + step[0];
                const int y = pos.y + gy + step[1];
                if (x < 0 || y < 0 || x >= kBoardCells || y >= kBoardCells || coloured(x, y)) continue;
                if (!visit(x, y, colour)) return false;
            }
        }
    }
    return true;
}

} // namespace rules
