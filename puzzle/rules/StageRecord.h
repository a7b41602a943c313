#pragma once

#include <array>
#include <string>

#include "puzzle/GameTypes.h"

namespace rules {

constexpr int kLayoutCells = kBoardCells * kBoardCells;

// Key of layout cell (x, y) in a stage or number record: x * 6 + y in decimal.
std::string cellKey(int x, int y);
inline std::string cellKey(const _PosIdx& pos) { return cellKey(pos.x, pos.y); }
// Index of layout cell (x, y) in StageRecord::cells: the same x * 6 + y.
constexpr int cellIndex(int x, int y) { return x * kBoardCells + y; }

// One stage as its file holds it. The goal is the top-left corner of the
// 6 x 6 layout: columns 0 .. width - 1, rows 6 - height .. 5. Values a file
// lacked or held out of range read as 0 (see StageFile.h).
struct StageRecord {
    int level = 0;
    int width = 0;   // 1..6 in a valid record
    int height = 0;  // 1..6 in a valid record
    std::array<int, kLayoutCells> cells{};  // colour 0..4 by cellIndex(x, y)

    int cell(int x, int y) const { return cells[static_cast<std::size_t>(cellIndex(x, y))]; }
    // Whether layout cell (x, y) lies in the goal corner.
    bool inGoal(int x, int y) const
    {
        return x >= 0 && x < width && y >= kBoardCells - height && y < kBoardCells;
    }
};

// The numbers of one hard stage: the same cell keys, number 1..9 of each
// coloured goal cell; 0 where the file has none.
struct NumberRecord {
    std::array<int, kLayoutCells> cells{};
    std::array<bool, kLayoutCells> present{};  // whether the file had the key

    int cell(int x, int y) const { return cells[static_cast<std::size_t>(cellIndex(x, y))]; }
};

// One fault found while reading or checking a stage file. `stage` counts from
// 1 (0 = the file as a whole); `key` is empty when no single key is at fault.
struct StageIssue {
    std::string file;
    int stage = 0;
    std::string key;
    std::string message;

    // "STAGES_2.plist: stage 4: key \"WIDTH\": missing" and the like.
    std::string text() const;
};

} // namespace rules
