// Goal matching of the board: the stage's pattern is loaded once, then
// searched after every shift by the rules of the mode being played.
#include "puzzle/GameLayer.h"

#include "puzzle/StageList.h"
#include "puzzle/rules/GoalSearch.h"
#include "puzzle/rules/StageRecord.h"

void GameLayer::initGoal()
{
    // The pattern is the top-left corner of the stage's 6 x 6 layout; only
    // those cells are read from the catalogue.
    rules::StageRecord record;
    record.level = stageData.level;
    record.width = stageData.width;
    record.height = stageData.height;
    rules::NumberRecord numbers;
    StageList* list = StageList::getInstance();
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            if (!record.inGoal(x, y)) continue;
            const auto index = static_cast<std::size_t>(rules::cellIndex(x, y));
            record.cells[index] = list->getCube(stageData.level, {x, y});
            numbers.cells[index] = list->getCubeNumber(stageData.level, {x, y});
            numbers.present[index] = true;
        }
    }
    goalData = rules::goalFromRecord(record, &numbers);
}

bool GameLayer::checkGoal()
{
    const std::optional<_PosIdx> found = rules::findGoal(goalData, cubesData, gameMode);
    if (!found) return false;
    goalPosition = *found;
    return true;
}

bool GameLayer::checkArrayContainArray(const GoalTable& goal, const CubeTable& board,
                                       const _PosIdx& position) const
{
    return rules::cellsMatch(goal, board, position, gameMode) && checkBorderColor(goal, board, position);
}

bool GameLayer::checkBorderColor(const GoalTable& goal, const CubeTable& board, const _PosIdx& position) const
{
    return rules::borderHolds(goal, board, position, gameMode);
}
