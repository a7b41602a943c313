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

bool movesCell(const Move& m, const _PosIdx& p)
{
    return m.direction == SlideDirectionHorizontal ? m.index == p.y : m.index == p.x;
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
            if (!done) return false;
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
    for (const _PosIdx& t : targets)
        for (const Move& m : linesThrough(t))
            if (tryMoves(t, {m})) return t;
    // Two-shift steps only for the first few targets: they cost 600 tries each.
    const std::vector<Move> every = rules::everyShift();
    for (std::size_t i = 0; i < std::min<std::size_t>(targets.size(), 3); ++i)
        for (const Move& first : every)
            for (const Move& m : linesThrough(targets[i]))
                if (tryMoves(targets[i], {first, m})) return targets[i];
    for (const _PosIdx& t : targets)
        if (cycleInto(t)) return t;
    return std::nullopt;
}

// The shortest valid cycle into t after `setup` (shifts that leave t where
// it is), undone afterwards; kept in `best` if shorter. Every candidate is
// played on a copy and checked, so no cycle is trusted on its derivation.
void PlacementSolver::bestCycleAfter(const _PosIdx& t, const std::vector<Move>& setup,
                                     std::optional<std::vector<Move>>& best) const
{
    CubeTable framed = board_;
    rules::applyMoves(framed, setup);
    for (int i = 0; i < kBoardCells; ++i) {
        for (const _PosIdx s : {_PosIdx{i, t.y}, _PosIdx{t.x, i}}) {
            if (s == t || !need(t).accepts(at(framed, s), mode_)) continue;
            for (int j = 0; j < kBoardCells; ++j) {
                const _PosIdx w = s.y == t.y ? _PosIdx{t.x, j} : _PosIdx{j, t.y};
                if (w == t) continue;
                std::vector<Move> seq = setup;
                for (const Move& m : commutator(t, s, w)) seq.push_back(m);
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
        for (const Move& m : every)
            if (!movesCell(m, t)) bestCycleAfter(t, {m}, best);
    if (!best)
        for (const Move& m1 : every)
            for (const Move& m2 : every)
                if (!movesCell(m1, t) && !movesCell(m2, t) && !(m1.direction == m2.direction && m1.index == m2.index))
                    bestCycleAfter(t, {m1, m2}, best);
    return best && tryMoves(t, *best);
}

} // namespace stagetool
