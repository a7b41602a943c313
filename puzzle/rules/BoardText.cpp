/*
 * Turns boards and goals into rows of text and back. Both parsers check the row count, then share
 * parseRows, which splits each row, holds it to one width and reads it cell by cell; the first
 * fault stops the parse with a message. Text starts at the top row while the tables count y from
 * the bottom, so parsers and formatters alike flip the rows.
 */
#include "puzzle/rules/BoardText.h"

#include <sstream>

#include "engine/base/QuotedText.h"

namespace rules {

namespace {

// A blank or tab anywhere in the row switches to splitting on whitespace; otherwise each character
// is a cell. So "37" gives two cells but "37 " gives one, colour 3 with number 7.
std::vector<std::string> splitCells(const std::string& row)
{
    std::vector<std::string> cells;
    if (row.find_first_of(" \t") == std::string::npos) {
        for (char c : row) cells.emplace_back(1, c);
        return cells;
    }
    std::istringstream in(row);
    std::string token;
    while (in >> token) cells.push_back(token);
    return cells;
}

// Use `out` only after true: for "30" the colour is already stored when the number is refused.
bool parseCell(const std::string& token, _CubeData& out)
{
    if (token == "." || token == "0") {
        out = {};
        return true;
    }
    if (token.empty() || token.size() > 2 || token[0] < '1' || token[0] > '0' + kColorCount) return false;
    out.color = token[0] - '0';
    out.number = 0;
    if (token.size() == 2) {
        if (token[1] < '1' || token[1] > '0' + kMaxCubeNumber) return false;
        out.number = token[1] - '0';
    }
    return true;
}

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

// Parses rows into [x][row from the top]; false with a message on a fault.
bool parseRows(const std::vector<std::string>& rows, int width, std::vector<std::vector<_CubeData>>& out,
               std::string* error)
{
    // The outer index is the row from the top, the inner one the column. After a failure the rows
    // before the fault stay filled; both callers drop them.
    out.assign(rows.size(), {});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> cells = splitCells(rows[r]);
        if (static_cast<int>(cells.size()) != width) {
            setError(error, "row " + std::to_string(r + 1) + " has " + std::to_string(cells.size()) +
                                " cells, expected " + std::to_string(width));
            return false;
        }
        for (const std::string& token : cells) {
            _CubeData cell;
            if (!parseCell(token, cell)) {
                setError(error, "row " + std::to_string(r + 1) + ": bad cell " + engine::quoteForMessage(token));
                return false;
            }
            out[r].push_back(cell);
        }
    }
    return true;
}

// With numbers on, a cell takes two characters so that columns line up: " ." when empty, "3." for
// colour 3 without a number. A colour above 9 is written as 9 to stay one digit.
std::string formatCell(const _CubeData& cell, bool numbers)
{
    if (cell.color <= 0) return numbers ? " ." : ".";
    std::string text(1, static_cast<char>('0' + (cell.color > 9 ? 9 : cell.color)));
    if (numbers) text += cell.number > 0 && cell.number <= 9 ? static_cast<char>('0' + cell.number) : '.';
    return text;
}

} // namespace

std::optional<CubeTable> parseBoard(const std::vector<std::string>& rows, std::string* error)
{
    if (rows.size() != static_cast<std::size_t>(kBoardCells)) {
        setError(error, "a board has 6 rows, not " + std::to_string(rows.size()));
        return {};
    }
    std::vector<std::vector<_CubeData>> cells;
    if (!parseRows(rows, kBoardCells, cells, error)) return {};
    CubeTable board{};
    // Text row 0 lands on y = 5 and row 5 on y = 0.
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t x = 0; x < cells[r].size(); ++x) board[x][kBoardCells - 1 - r] = cells[r][x];
    return board;
}

std::optional<GoalPattern> parseGoal(const std::vector<std::string>& rows, std::string* error)
{
    if (rows.empty() || rows.size() > static_cast<std::size_t>(kBoardCells)) {
        setError(error, "a goal has 1..6 rows, not " + std::to_string(rows.size()));
        return {};
    }
    // The first row sets the width for the rest; an empty or all-blank one gives 0 and is refused.
    const int width = static_cast<int>(splitCells(rows[0]).size());
    if (width < 1 || width > kBoardCells) {
        setError(error, "a goal has 1..6 columns, not " + std::to_string(width));
        return {};
    }
    std::vector<std::vector<_CubeData>> cells;
    if (!parseRows(rows, width, cells, error)) return {};
    GoalPattern goal;
    goal.width = width;
    goal.height = static_cast<int>(rows.size());
    // The flip uses the goal's own height: with 3 rows, text row 0 goes to gy = 2 and row 2 to gy
    // = 0.
    for (int r = 0; r < goal.height; ++r)
        for (int gx = 0; gx < width; ++gx)
            goal.at(gx, goal.height - 1 - r) = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(gx)];
    return goal;
}

std::string formatBoard(const CubeTable& board, bool numbers)
{
    std::string out;
    for (int y = kBoardCells - 1; y >= 0; --y) {
        for (int x = 0; x < kBoardCells; ++x) {
            if (x > 0) out += ' ';
            out += formatCell(board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)], numbers);
        }
        if (y > 0) out += '\n';
    }
    return out;
}

std::string formatGoal(const GoalPattern& goal, bool numbers)
{
    std::string out;
    for (int gy = goal.height - 1; gy >= 0; --gy) {
        for (int gx = 0; gx < goal.width; ++gx) {
            if (gx > 0) out += ' ';
            out += formatCell(goal.at(gx, gy), numbers);
        }
        // Newlines go between rows only, so the text does not end in one.
        if (gy > 0) out += '\n';
    }
    return out;
}

} // namespace rules
