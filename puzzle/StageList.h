#pragma once

#include <string>

#include "engine/base/Value.h"
#include "puzzle/GameTypes.h"
#include "puzzle/rules/StageRecord.h"

// The stages of one difficulty mode, read from the stage files
// "STAGES_%d.plist" (1 easy, 2 normal and hard, 3 the numbers of hard).
// One process-wide instance: the stage select opens it for a mode, the play
// screen selects a stage and the board and goal display read its cells.
//
// Reads never go outside the data: a missing file gives 0 stages, a record
// lacking a key or holding a value out of range reads it as 0 (logged when
// the stage is selected, naming the file, the stage and the key).
class StageList {
public:
    // The instance; when none exists, one is created for easy mode.
    static StageList* getInstance();
    // Creates the instance for `mode` unless one exists (whatever its mode).
    static void initInstance(_GameMode mode);
    // Deletes the instance, if any.
    static void destroyInstance();

    StageList() = default;
    StageList(const StageList&) = delete;
    StageList& operator=(const StageList&) = delete;
    virtual ~StageList() = default;

    // init(GameModeEasy).
    bool init();
    // Reads the stage file of `mode` (and in hard mode the number file).
    bool init(_GameMode mode);

    // Hard: entries of the number file; otherwise of the stage file.
    int getStagesCount();

    // Selects stage `stage` (from 1) into stageMap / numbersMap; false, with
    // the selection unchanged, when `stage` is outside 1 .. count.
    bool initStage(int stage);
    bool initNumbers(int stage);

    // The selected stage's data; `stage` is only used to select one when
    // nothing is selected yet. {0, 0, 0, 0} when no record can be selected.
    _StageData getStage(int stage);
    // Colour (0..4) / number (0..9) of layout cell `pos` of the selected
    // stage, selecting `stage` first when nothing is selected; 0 otherwise.
    int getCube(int stage, _PosIdx pos);
    int getCubeNumber(int stage, _PosIdx pos);

    // Key of a layout cell in a record: x * 6 + y in decimal.
    std::string convertPosIdxToKey(_PosIdx pos);

    _GameMode mode = GameModeEasy;
    engine::ValueVector stages;
    engine::ValueVector numbers;
    engine::ValueMap stageMap;
    engine::ValueMap numbersMap;

private:
    // The root array of `file`; empty when it is missing or not an array.
    static engine::ValueVector readRoot(const std::string& file);
    // Whether a read of `stage` must first select it: nothing usable is
    // selected, and `stage` is not the record already found wanting.
    bool needsStage(int stage) const;
    bool needsNumbers(int stage) const;

    static StageList* instance_;

    std::string stageFile_;
    std::string numberFile_;
    // The selected records as checked plain data; reads come from here.
    rules::StageRecord record_;
    rules::NumberRecord numberRecord_;
    // The stage last selected (0: none). A selected record that is empty or
    // no dictionary leaves its map empty; remembering the stage keeps reads
    // from selecting it again, and logging its faults again, at every cell.
    int selectedStage_ = 0;
    int selectedNumbers_ = 0;
};
