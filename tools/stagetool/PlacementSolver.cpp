#include "tools/stagetool/PlacementSolver.h"

#include <algorithm>

#include "tools/stagetool/Solver.h"

namespace stagetool {

using rules::Move;

namespace {

const _CubeData& at(const CubeTable& board, const _PosIdx& p)
{
    return board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}

// The shifts of t's own row and column: the only single shifts that change
// what t holds.
std::vector<Move> linesThrough(const _PosIdx& t)
{
    std::vector<Move> out;
    for (int count = -2; count <= 3; ++count) {
        if (count == 0) continue;
        out.push_back({SlideDirectionHorizontal, t.y, count});
        out.push_back({SlideDirectionVertical, t.x, count});
    }
    return out;
}

// The three-cube cycle s -> t -> w -> s of a row and a column shift and their
// undoing: with s in t's row and w in t's column, or the other way round.
// Nothing else on the board moves.
std::vector<Move> commutator(const _PosIdx& t, const _PosIdx& s, const _PosIdx& w)
{
    if (s.y == t.y) {
        const int a = t.x - s.x;
        const int b = t.y - w.y;
        return {{SlideDirectionHorizontal, t.y, a}, {SlideDirectionVertical, t.x, b},
                {SlideDirectionHorizontal, t.y, -a}, {SlideDirectionVertical, t.x, -b}};
    }
    const int b = t.y - s.y;
    const int a = t.x - w.x;
    return {{SlideDirectionVertical, t.x, b}, {SlideDirectionHorizontal, t.y, a},
            {SlideDirectionVertical, t.x, -b}, {SlideDirectionHorizontal, t.y, -a}};
}

// Where the cube at `p` is after `moves`.
_PosIdx imageOf(_PosIdx p, const std::vector<Move>& moves)
{
    const auto wrap = [](int i) { return ((i % kBoardCells) + kBoardCells) % kBoardCells; };
    for (const Move& m : moves) {
        if (m.direction == SlideDirectionHorizontal && m.index == p.y) p.x = wrap(p.x + m.count);
        if (m.direction == SlideDirectionVertical && m.index == p.x) p.y = wrap(p.y + m.count);
    }
    return p;
}

} // namespace

PlacementSolver::PlacementSolver(_GameMode mode, const CubeTable& board, const NeedTable& needs)
    : mode_(mode), board_(board), needs_(needs)
{
}

bool PlacementSolver::run()
{
    for (auto kind : {CellNeed::Kind::Exact, CellNeed::Kind::NotColours}) {
        std::vector<_PosIdx> targets;
        for (int x = 0; x < kBoardCells; ++x)
            for (int y = 0; y < kBoardCells; ++y)
                if (need({x, y}).kind == kind) targets.push_back({x, y});
        while (!targets.empty()) {
            const auto done = step(targets);
            if (!done) {
                if (cyclesOnly_) return false;
                flipParity(targets);
                continue;
            }
            fixed_[static_cast<std::size_t>(done->x)][static_cast<std::size_t>(done->y)] = true;
            targets.erase(std::find(targets.begin(), targets.end(), *done));
        }
    }
    return true;
}

const CellNeed& PlacementSolver::need(const _PosIdx& p) const
{
    return needs_[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}

bool PlacementSolver::isFixed(const _PosIdx& p) const
{
    return fixed_[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}

bool PlacementSolver::fixedHold(const CubeTable& board) const
{
    for (int x = 0; x < kBoardCells; ++x)
        for (int y = 0; y < kBoardCells; ++y)
            if (isFixed({x, y}) && !need({x, y}).accepts(at(board, {x, y}), mode_)) return false;
    return true;
}

// `t` holds what it needs on `board`, and the cells still open can be met
// with the cubes not yet placed once `t` is fixed.
bool PlacementSolver::good(const _PosIdx& t, const CubeTable& board) const
{
    if (!need(t).accepts(at(board, t), mode_)) return false;
    std::vector<CellNeed> open;
    std::vector<_CubeData> pool;
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            const _PosIdx p{x, y};
            if (isFixed(p) || p == t) continue;
            open.push_back(need(p));
            pool.push_back(at(board, p));
        }
    }
    return canFill(open, pool, mode_);
}

bool PlacementSolver::tryMoves(const _PosIdx& t, const std::vector<Move>& seq)
{
    CubeTable board = board_;
    rules::applyMoves(board, seq);
    if (!fixedHold(board) || !good(t, board)) return false;
    board_ = board;
    moves_.insert(moves_.end(), seq.begin(), seq.end());
    return true;
}

// Fixes one of `targets`, cheapest first; the cell fixed, or none.
std::optional<_PosIdx> PlacementSolver::step(const std::vector<_PosIdx>& targets)
{
    for (const _PosIdx& t : targets)
        if (good(t, board_)) return t;
    if (cyclesOnly_) return cycleAny(targets);
    for (const _PosIdx& t : targets)
        for (const Move& m : linesThrough(t))
            if (tryMoves(t, {m})) return t;
    // Two-shift steps only for the first few targets: they cost 600 tries each.
    const std::vector<Move> every = rules::everyShift();
    for (std::size_t i = 0; i < std::min<std::size_t>(targets.size(), 3); ++i)
        for (const Move& first : every)
            for (const Move& m : linesThrough(targets[i]))
                if (tryMoves(targets[i], {first, m})) return targets[i];
    return cycleAny(targets);
}

std::optional<_PosIdx> PlacementSolver::cycleAny(const std::vector<_PosIdx>& targets)
{
    for (const _PosIdx& t : targets)
        if (cycleInto(t)) return t;
    return std::nullopt;
}

// Three-cube cycles are even permutations, so when the cubes left over are
// an odd permutation of where they belong (two swapped cubes, say) no cycle
// can finish. One shift of a row is a six-cycle, which is odd: shift the row
// of a stuck cell, reopen its cells and go on with cycles alone, which keep
// the parity.
void PlacementSolver::flipParity(std::vector<_PosIdx>& targets)
{
    const int row = targets.front().y;
    const Move flip{SlideDirectionHorizontal, row, 1};
    rules::applyMove(board_, flip);
    moves_.push_back(flip);
    for (int x = 0; x < kBoardCells; ++x) {
        const _PosIdx p{x, row};
        auto& cell = fixed_[static_cast<std::size_t>(x)][static_cast<std::size_t>(row)];
        if (!cell) continue;
        cell = false;
        if (std::find(targets.begin(), targets.end(), p) == targets.end()) targets.push_back(p);
    }
    cyclesOnly_ = true;
}

// The shortest valid cycle into t after `setup`, undone afterwards; kept in
// `best` if shorter. The cycle works where the setup has taken t. Every
// candidate is played on a copy and checked, so no cycle is trusted on its
// derivation.
void PlacementSolver::bestCycleAfter(const _PosIdx& t, const std::vector<Move>& setup,
                                     std::optional<std::vector<Move>>& best) const
{
    CubeTable framed = board_;
    rules::applyMoves(framed, setup);
    const _PosIdx ft = imageOf(t, setup);
    for (int i = 0; i < kBoardCells; ++i) {
        for (const _PosIdx s : {_PosIdx{i, ft.y}, _PosIdx{ft.x, i}}) {
            if (s == ft || !need(t).accepts(at(framed, s), mode_)) continue;
            for (int j = 0; j < kBoardCells; ++j) {
                const _PosIdx w = s.y == ft.y ? _PosIdx{ft.x, j} : _PosIdx{j, ft.y};
                if (w == ft) continue;
                std::vector<Move> seq = setup;
                for (const Move& m : commutator(ft, s, w)) seq.push_back(m);
                for (auto it = setup.rbegin(); it != setup.rend(); ++it) seq.push_back(rules::inverse(*it));
                seq = simplify(seq);
                if (best && best->size() <= seq.size()) continue;
                CubeTable board = board_;
                rules::applyMoves(board, seq);
                if (fixedHold(board) && good(t, board)) best = seq;
            }
        }
    }
}

// A cycle into t, lined up by no setup shift, else one, else two.
bool PlacementSolver::cycleInto(const _PosIdx& t)
{
    std::optional<std::vector<Move>> best;
    bestCycleAfter(t, {}, best);
    const std::vector<Move> every = rules::everyShift();
    if (!best)
        for (const Move& m : every) bestCycleAfter(t, {m}, best);
    if (!best)
        for (const Move& m1 : every)
            for (const Move& m2 : every)
                if (!(m1.direction == m2.direction && m1.index == m2.index)) bestCycleAfter(t, {m1, m2}, best);
    return best && tryMoves(t, *best);
}

} // namespace stagetool
