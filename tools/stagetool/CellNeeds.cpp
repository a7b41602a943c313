/*
 * Works out what each board cell must hold for a goal to stand at a given position, and finds a
 * board that meets it from a given set of cubes. placementNeeds turns the goal and, except in easy
 * mode, its border into one need per cell. canFill decides by counting whether a set of needs can
 * be met, and constructBoard asks it before each placement, so it never has to take a cube back.
 * Colours are handled as bit masks in which bit 0 stands for empty.
 */
#include "tools/stagetool/CellNeeds.h"

#include <algorithm>

#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalBorder.h"

namespace stagetool {

namespace {

constexpr int kColourKinds = kColorCount + 1;  // 0 (empty) .. 4
constexpr unsigned kAllColours = (1u << kColourKinds) - 1;

bool sameCube(const _CubeData& a, const _CubeData& b, _GameMode mode)
{
    return a.color == b.color && (mode != GameModeHard || a.number == b.number);
}

// Colour 3 gives 8. A colour outside the range gives no bit, which also keeps the shift defined.
unsigned colourBit(int colour) { return colour >= 0 && colour < kColourKinds ? 1u << colour : 0u; }

// Removes from `pool` a cube an Exact need takes; false when there is none.
bool takeExact(std::vector<_CubeData>& pool, const _CubeData& cube, _GameMode mode)
{
    const auto it = std::find_if(pool.begin(), pool.end(), [&](const _CubeData& c) { return sameCube(c, cube, mode); });
    if (it == pool.end()) return false;
    pool.erase(it);
    return true;
}

} // namespace

bool CellNeed::accepts(const _CubeData& cell, _GameMode mode) const
{
    switch (kind) {
    case Kind::Exact: return sameCube(cell, cube, mode);
    case Kind::NotColours: return (colourBit(cell.color) & forbidden) == 0;
    case Kind::Any: break;
    }
    return true;
}

unsigned CellNeed::allowedColours() const
{
    switch (kind) {
    case Kind::Exact: return colourBit(cube.color);
    // With colours 1 and 3 forbidden the mask is 2 + 8 = 10, and 31 & ~10 = 21 leaves colours 0, 2
    // and 4.
    case Kind::NotColours: return kAllColours & ~forbidden;
    case Kind::Any: break;
    }
    return kAllColours;
}

NeedTable placementNeeds(const rules::GoalPattern& goal, const _PosIdx& pos, _GameMode mode)
{
    NeedTable needs{};
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            const _CubeData& g = goal.at(gx, gy);
            // Goal cells without a colour keep the default need. The position is not checked, so
            // the goal must fit on the board there.
            if (g.color > 0) needs[static_cast<std::size_t>(pos.x + gx)][static_cast<std::size_t>(pos.y + gy)] = {CellNeed::Kind::Exact, g, 0};
        }
    }
    if (mode == GameModeEasy) return needs;
    rules::visitBorder(goal, pos, [&needs](int x, int y, int colour) {
        CellNeed& need = needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        need.kind = CellNeed::Kind::NotColours;
        // Added with OR, so a cell visited for several colours forbids them all.
        need.forbidden |= colourBit(colour);
        return true;
    });
    return needs;
}

std::vector<_CubeData> dealtCubes(const rules::GoalPattern& goal, _GameMode mode)
{
    std::vector<_CubeData> list = rules::dealList(rules::dealCounts(goal, mode), mode);
    // Brings the list to one cube per board cell, filling up with value-initialised cubes.
    list.resize(static_cast<std::size_t>(kBoardCells * kBoardCells));
    return list;
}

bool canFill(const std::vector<CellNeed>& needs, const std::vector<_CubeData>& pool, _GameMode mode)
{
    std::vector<_CubeData> left = pool;
    std::array<int, 1u << kColourKinds> needsWithin{};  // by allowed set
    for (const CellNeed& need : needs) {
        if (need.kind == CellNeed::Kind::Exact) {
            // Exact needs take their cubes out first, so the supply counted below is only what the
            // other needs can share.
            if (!takeExact(left, need.cube, mode)) return false;
        } else {
            // Needs with the same allowed set are interchangeable, so a count per set is enough.
            ++needsWithin[need.allowedColours()];
        }
    }
    std::array<int, kColourKinds> supply{};
    for (const _CubeData& c : left)
        if (c.color >= 0 && c.color < kColourKinds) ++supply[static_cast<std::size_t>(c.color)];
    // Hall: the needs allowing only colours of U are no more than U's cubes.
    for (unsigned u = 1; u <= kAllColours; ++u) {
        int demand = 0;
        // Counts needs whose allowed set lies within u. Two needs allowing colours 1 and 2 (set 6)
        // and one allowing only 1 (set 2) make a demand of 3 for u = 6, so three cubes of those
        // colours must be left.
        for (unsigned allowed = 0; allowed <= kAllColours; ++allowed)
            if ((allowed & ~u) == 0) demand += needsWithin[allowed];
        int have = 0;
        for (int c = 0; c < kColourKinds; ++c)
            if (u & (1u << c)) have += supply[static_cast<std::size_t>(c)];
        if (demand > have) return false;
    }
    // A need that allows no colour can still pass the counting when cubes are plentiful, so it is
    // refused here.
    return needsWithin[0] == 0;
}

std::optional<CubeTable> constructBoard(const NeedTable& needs, const std::vector<_CubeData>& cubes, _GameMode mode)
{
    // Exact cells first, so that the cells left over choose among the rest.
    std::vector<_PosIdx> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int x = 0; x < kBoardCells; ++x)
            for (int y = 0; y < kBoardCells; ++y)
                if ((needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].kind == CellNeed::Kind::Exact) == (pass == 0))
                    order.push_back({x, y});
    std::vector<CellNeed> open;
    for (const _PosIdx& p : order) open.push_back(needs[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]);
    // Fewer cubes than cells fails here as well, because the full colour set counts all cells that
    // are not Exact.
    if (!canFill(open, cubes, mode)) return std::nullopt;

    CubeTable board{};
    std::vector<_CubeData> pool = cubes;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::vector<CellNeed> rest(open.begin() + static_cast<long>(i) + 1, open.end());
        bool placed = false;
        for (std::size_t k = 0; k < pool.size() && !placed; ++k) {
            if (!open[i].accepts(pool[k], mode)) continue;
            std::vector<_CubeData> after = pool;
            after.erase(after.begin() + static_cast<long>(k));
            // Keeps the rule that the remaining pool can fill the remaining cells. With cubes of
            // colours 1 and 2, a first cell that takes either and a second that takes only 1, cube
            // 1 is passed over and cube 2 placed first.
            if (!canFill(rest, after, mode)) continue;
            // The cube must be copied to the board before `pool` is replaced, since k indexes the
            // old pool.
            board[static_cast<std::size_t>(order[i].x)][static_cast<std::size_t>(order[i].y)] = pool[k];
            pool = std::move(after);
            placed = true;
        }
        if (!placed) return std::nullopt;  // cannot happen once canFill held
    }
    return board;
}

} // namespace stagetool
