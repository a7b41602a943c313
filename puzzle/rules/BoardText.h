#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace rules {

// Boards and goals as text, one string per row, the top row first (as they
// look on screen). A cell is "." (empty, or a wildcard in a goal), a colour
// digit 1..4, or a colour digit followed by its number ("37" = colour 3,
// number 7). A row is either one character per cell ("12..34") or cells
// separated by blanks ("11 . 27 34"); "0" reads like ".".

// Parses a 6 x 6 board; on failure gives none and says why in `error`.
std::optional<CubeTable> parseBoard(const std::vector<std::string>& rows, std::string* error = nullptr);
// Parses a goal of as many rows as given, each as wide as the first.
std::optional<GoalPattern> parseGoal(const std::vector<std::string>& rows, std::string* error = nullptr);

// Rows joined with newlines; cells separated by a blank, numbers shown when
// `numbers` is set.
std::string formatBoard(const CubeTable& board, bool numbers);
std::string formatGoal(const GoalPattern& goal, bool numbers);

} // namespace rules
