#pragma once

#include <array>
#include <optional>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/Move.h"
#include "tools/stagetool/CellNeeds.h"

namespace stagetool {

// Meets one placement's needs on a board, cell by cell: first the goal's
// cubes, then the border cells. A cell is fixed once it holds what it needs
// and the open cells can still be met with the cubes not yet fixed; later
// steps keep every fixed cell's need met. Each step takes the cheapest of: no
// shift (already right); one shift of the cell's row or column; one shift and
// then such a shift; a three-cube cycle lined up by up to two setup shifts.
// When only an odd permutation is left, one row shift flips the parity and
// cycles alone finish.
class PlacementSolver {
public:
    PlacementSolver(_GameMode mode, const CubeTable& board, const NeedTable& needs);

    // Whether every need was met; the shifts taken are in moves().
    bool run();
    const std::vector<rules::Move>& moves() const { return moves_; }

private:
    const CellNeed& need(const _PosIdx& p) const;
    bool isFixed(const _PosIdx& p) const;
    bool fixedHold(const CubeTable& board) const;
    bool good(const _PosIdx& t, const CubeTable& board) const;
    bool tryMoves(const _PosIdx& t, const std::vector<rules::Move>& seq);
    std::optional<_PosIdx> step(const std::vector<_PosIdx>& targets);
    void bestCycleAfter(const _PosIdx& t, const std::vector<rules::Move>& setup,
                        std::optional<std::vector<rules::Move>>& best) const;
    bool cycleInto(const _PosIdx& t);
    std::optional<_PosIdx> cycleAny(const std::vector<_PosIdx>& targets);
    void flipParity(std::vector<_PosIdx>& targets);

    _GameMode mode_;
    CubeTable board_;
    NeedTable needs_;
    std::array<std::array<bool, kBoardCells>, kBoardCells> fixed_{};
    std::vector<rules::Move> moves_;
    bool cyclesOnly_ = false;  // after a parity flip: cycles only, to keep it
};

} // namespace stagetool
