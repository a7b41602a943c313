#include "tools/stagetool/Solver.h"

#include <algorithm>
#include <optional>

#include "puzzle/rules/GoalSearch.h"
#include "tools/stagetool/CellNeeds.h"

namespace stagetool {

using rules::Move;

namespace {

constexpr int kCells = kBoardCells;

_CubeData& at(CubeTable& board, const _PosIdx& p)
{
    return board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}
const _CubeData& at(const CubeTable& board, const _PosIdx& p)
{
    return board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}

// Every shift that changes the board: 6 rows and 6 columns, by -2..3.
std::vector<Move> allMoves()
{
    std::vector<Move> moves;
    for (auto direction : {SlideDirectionHorizontal, SlideDirectionVertical})
        for (int index = 0; index < kCells; ++index)
            for (int count = -2; count <= 3; ++count)
                if (count != 0) moves.push_back({direction, index, count});
    return moves;
}

void applyAll(CubeTable& board, const std::vector<Move>& moves)
{
    for (const Move& m : moves) rules::applyMove(board, m);
}

// The first moves after which the game finds the goal, or none.
std::optional<std::vector<Move>> cutAtFirstFind(const rules::GoalPattern& goal, _GameMode mode, CubeTable board,
                                                const std::vector<Move>& moves, _PosIdx& found)
{
    for (std::size_t i = 0; i < moves.size(); ++i) {
        rules::applyMove(board, moves[i]);
        if (const auto pos = rules::findGoal(goal, board, mode)) {
            found = *pos;
            return std::vector<Move>(moves.begin(), moves.begin() + static_cast<long>(i) + 1);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Move>> quickSearch(const rules::GoalPattern& goal, _GameMode mode, const CubeTable& start)
{
    const std::vector<Move> moves = allMoves();
    for (const Move& first : moves) {
        CubeTable board = start;
        rules::applyMove(board, first);
        if (rules::findGoal(goal, board, mode)) return std::vector<Move>{first};
    }
    for (const Move& first : moves) {
        CubeTable once = start;
        rules::applyMove(once, first);
        for (const Move& second : moves) {
            if (second.direction == first.direction && second.index == first.index) continue;
            CubeTable board = once;
            rules::applyMove(board, second);
            if (rules::findGoal(goal, board, mode)) return std::vector<Move>{first, second};
        }
    }
    return std::nullopt;
}

// Brings one placement's needs onto the board cell by cell.
class PlacementSolver {
public:
    PlacementSolver(_GameMode mode, const CubeTable& board, const NeedTable& needs)
        : mode_(mode), board_(board), needs_(needs)
    {
    }

    bool run()
    {
        for (auto kind : {CellNeed::Kind::Exact, CellNeed::Kind::NotColours}) {
            std::vector<_PosIdx> targets;
            for (int x = 0; x < kCells; ++x)
                for (int y = 0; y < kCells; ++y)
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

    const std::vector<Move>& moves() const { return moves_; }

private:
    const CellNeed& need(const _PosIdx& p) const { return needs_[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]; }
    bool isFixed(const _PosIdx& p) const { return fixed_[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]; }

    bool fixedHold(const CubeTable& board) const
    {
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                if (isFixed({x, y}) && !need({x, y}).accepts(at(board, {x, y}), mode_)) return false;
        return true;
    }

    // `t` holds what it needs on `board`, and the cells still open can be met
    // with the cubes not yet placed once `t` is fixed.
    bool good(const _PosIdx& t, const CubeTable& board) const
    {
        if (!need(t).accepts(at(board, t), mode_)) return false;
        std::vector<CellNeed> open;
        std::vector<_CubeData> pool;
        for (int x = 0; x < kCells; ++x) {
            for (int y = 0; y < kCells; ++y) {
                const _PosIdx p{x, y};
                if (isFixed(p) || p == t) continue;
                open.push_back(need(p));
                pool.push_back(at(board, p));
            }
        }
        return canFill(open, pool, mode_);
    }

    bool tryMoves(const _PosIdx& t, const std::vector<Move>& seq)
    {
        CubeTable board = board_;
        applyAll(board, seq);
        if (!fixedHold(board) || !good(t, board)) return false;
        board_ = board;
        moves_.insert(moves_.end(), seq.begin(), seq.end());
        return true;
    }

    // The shifts of t's own row and column: the only single shifts that
    // change what t holds.
    static std::vector<Move> linesThrough(const _PosIdx& t)
    {
        std::vector<Move> out;
        for (int count = -2; count <= 3; ++count) {
            if (count == 0) continue;
            out.push_back({SlideDirectionHorizontal, t.y, count});
            out.push_back({SlideDirectionVertical, t.x, count});
        }
        return out;
    }

    // Fixes one of `targets`, cheapest first; the cell fixed, or none.
    std::optional<_PosIdx> step(const std::vector<_PosIdx>& targets)
    {
        for (const _PosIdx& t : targets)
            if (good(t, board_)) return t;
        for (const _PosIdx& t : targets)
            for (const Move& m : linesThrough(t))
                if (tryMoves(t, {m})) return t;
        const std::vector<Move> every = allMoves();
        for (std::size_t i = 0; i < std::min<std::size_t>(targets.size(), 3); ++i)
            for (const Move& first : every)
                for (const Move& m : linesThrough(targets[i]))
                    if (tryMoves(targets[i], {first, m})) return targets[i];
        for (const _PosIdx& t : targets)
            if (cycleInto(t)) return t;
        return std::nullopt;
    }

    // The three-cube cycle s -> t -> w -> s of a row and a column shift and
    // their undoing: with s in t's row and w in t's column, or the other way
    // round. Nothing else on the board moves.
    static std::vector<Move> commutator(const _PosIdx& t, const _PosIdx& s, const _PosIdx& w)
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

    static bool movesCell(const Move& m, const _PosIdx& p)
    {
        return m.direction == SlideDirectionHorizontal ? m.index == p.y : m.index == p.x;
    }

    // The shortest valid cycle into t after `setup` (shifts that leave t
    // where it is), undone afterwards; kept in `best` if shorter.
    void bestCycleAfter(const _PosIdx& t, const std::vector<Move>& setup, std::optional<std::vector<Move>>& best) const
    {
        CubeTable framed = board_;
        applyAll(framed, setup);
        for (int i = 0; i < kCells; ++i) {
            for (const _PosIdx s : {_PosIdx{i, t.y}, _PosIdx{t.x, i}}) {
                if (s == t || !need(t).accepts(at(framed, s), mode_)) continue;
                for (int j = 0; j < kCells; ++j) {
                    const _PosIdx w = s.y == t.y ? _PosIdx{t.x, j} : _PosIdx{j, t.y};
                    if (w == t) continue;
                    std::vector<Move> seq = setup;
                    for (const Move& m : commutator(t, s, w)) seq.push_back(m);
                    for (auto it = setup.rbegin(); it != setup.rend(); ++it) seq.push_back(rules::inverse(*it));
                    seq = simplify(seq);
                    if (best && best->size() <= seq.size()) continue;
                    CubeTable board = board_;
                    applyAll(board, seq);
                    if (fixedHold(board) && good(t, board)) best = seq;
                }
            }
        }
    }

    // A cycle into t, lined up by no setup shift, else one, else two.
    bool cycleInto(const _PosIdx& t)
    {
        std::optional<std::vector<Move>> best;
        bestCycleAfter(t, {}, best);
        const std::vector<Move> every = allMoves();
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

    _GameMode mode_;
    CubeTable board_;
    NeedTable needs_;
    std::array<std::array<bool, kCells>, kCells> fixed_{};
    std::vector<Move> moves_;
};

int acceptedCount(const NeedTable& needs, const CubeTable& board, _GameMode mode)
{
    int n = 0;
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].kind != CellNeed::Kind::Any &&
                needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].accepts(at(board, {x, y}), mode))
                ++n;
    return n;
}

} // namespace

std::vector<Move> simplify(const std::vector<Move>& moves)
{
    std::vector<Move> out;
    for (Move m : moves) {
        m.count = rules::shortestCount(m.count);
        if (m.count == 0) continue;
        bool merged = false;
        // Look back past shifts of other lines of the same direction: they commute.
        for (std::size_t i = out.size(); i-- > 0 && out[i].direction == m.direction;) {
            if (out[i].index != m.index) continue;
            const int sum = rules::shortestCount(out[i].count + m.count);
            if (sum == 0) out.erase(out.begin() + static_cast<long>(i));
            else out[i].count = sum;
            merged = true;
            break;
        }
        if (!merged) out.push_back(m);
    }
    return out;
}

Solution solve(const rules::GoalPattern& goal, _GameMode mode, const CubeTable& board, const SolveOptions& options)
{
    Solution solution;
    if (goal.width < 1 || goal.height < 1 || goal.width > kCells || goal.height > kCells) {
        solution.failure = "the goal has no valid size";
        return solution;
    }
    if (const auto pos = rules::findGoal(goal, board, mode)) {
        solution.solved = true;
        solution.moves = {{SlideDirectionHorizontal, 0, kCells}};
        solution.found = *pos;
        return solution;
    }
    if (options.quickSearch) {
        if (const auto moves = quickSearch(goal, mode, board)) {
            solution.solved = static_cast<bool>(cutAtFirstFind(goal, mode, board, *moves, solution.found));
            solution.moves = *moves;
            return solution;
        }
    }
    // Placements the dealt cubes can fill, those nearest to done first.
    std::vector<std::pair<int, _PosIdx>> ranked;
    std::vector<_CubeData> cubes;
    for (const auto& column : board) cubes.insert(cubes.end(), column.begin(), column.end());
    for (int x = 0; x <= kCells - goal.width; ++x) {
        for (int y = 0; y <= kCells - goal.height; ++y) {
            const NeedTable needs = placementNeeds(goal, {x, y}, mode);
            std::vector<CellNeed> all;
            for (const auto& column : needs) all.insert(all.end(), column.begin(), column.end());
            if (canFill(all, cubes, mode)) ranked.push_back({-acceptedCount(needs, board, mode), {x, y}});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranked.empty()) {
        solution.failure = "no placement of the goal can be filled with these cubes";
        return solution;
    }
    const std::size_t tries = std::min(ranked.size(), static_cast<std::size_t>(std::max(1, options.placements)));
    for (std::size_t i = 0; i < tries; ++i) {
        PlacementSolver placement(mode, board, placementNeeds(goal, ranked[i].second, mode));
        if (!placement.run()) continue;
        _PosIdx found;
        const auto moves = cutAtFirstFind(goal, mode, board, simplify(placement.moves()), found);
        if (moves && (!solution.solved || moves->size() < solution.moves.size())) {
            solution.solved = true;
            solution.moves = *moves;
            solution.found = found;
        }
    }
    if (!solution.solved) solution.failure = "the constructive method found no way at the placements tried";
    return solution;
}

} // namespace stagetool
