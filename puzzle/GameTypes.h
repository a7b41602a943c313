#pragma once

#include <array>

// The game's shared plain types. Board tables are indexed [x][y]: the outer
// index is the column (0 = left), the inner one the row (0 = bottom).

enum _GameMode : int {
    GameModeEasy = 0,
    GameModeNormal = 1,
    GameModeHard = 2,
};

// A board cell: column x (0 = left), row y (0 = bottom).
struct _PosIdx {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const _PosIdx&) const = default;
};

// One cell's content: colour 0 (empty; a wildcard in a goal) or 1..4, and the
// number 1..9 in hard mode (0 otherwise).
struct _CubeData {
    int color = 0;
    int number = 0;
    constexpr bool operator==(const _CubeData&) const = default;
};

// One stage as the play screen needs it; all zero when no stage is loaded.
struct _StageData {
    _GameMode mode = GameModeEasy;
    int level = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const _StageData&) const = default;
};

enum _SlideDirection : int {
    SlideDirectionNone = 0,
    SlideDirectionHorizontal = 1,
    SlideDirectionVertical = 2,
};

enum _TouchStatus : int {
    TouchStatusNone = 0,
    TouchStatusLeft = 1,
    TouchStatusRight = 2,
};

constexpr int kBoardCells = 6;     // the board is kBoardCells x kBoardCells
constexpr int kColorCount = 4;     // colours 1..kColorCount
constexpr int kMaxCubeNumber = 9;  // numbers 1..kMaxCubeNumber in hard mode

// The board's content, [x][y].
using CubeTable = std::array<std::array<_CubeData, kBoardCells>, kBoardCells>;
