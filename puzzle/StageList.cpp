#include "puzzle/StageList.h"

#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "puzzle/rules/StageFile.h"

namespace {

constexpr const char* kLogTag = "StageList";

constexpr int kEasyStageFile = 1;
constexpr int kStageFile = 2;
constexpr int kNumberFile = 3;

bool onBoard(const _PosIdx& pos)
{
    return pos.x >= 0 && pos.x < kBoardCells && pos.y >= 0 && pos.y < kBoardCells;
}

// Entry `stage` (from 1) of `entries`, or null when out of range. Stages
// below 1 are turned away before the subtraction, which INT_MIN would
// overflow.
const engine::Value* entryFor(const engine::ValueVector& entries, int stage)
{
    if (stage < 1) return nullptr;
    const auto index = static_cast<std::size_t>(stage) - 1;
    return index < entries.size() ? &entries[index] : nullptr;
}

} // namespace

StageList* StageList::instance_ = nullptr;

StageList* StageList::getInstance()
{
    if (!instance_) initInstance(GameModeEasy);
    return instance_;
}

void StageList::initInstance(_GameMode mode)
{
    if (instance_) return;
    instance_ = new StageList();
    instance_->init(mode);
}

void StageList::destroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

bool StageList::init()
{
    return init(GameModeEasy);
}

bool StageList::init(_GameMode newMode)
{
    mode = newMode;
    stageFile_ = rules::stageFileName(mode == GameModeEasy ? kEasyStageFile : kStageFile);
    stages = readRoot(stageFile_);
    numbers.clear();
    if (mode == GameModeHard) {
        numberFile_ = rules::stageFileName(kNumberFile);
        numbers = readRoot(numberFile_);
        // Hard counts its stages by the number file; a stage without a record
        // in the stage file then cannot be selected.
        if (numbers.size() != stages.size()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag, "%s has %zu number records but %s has %zu stages",
                             numberFile_.c_str(), numbers.size(), stageFile_.c_str(), stages.size());
        }
    }
    stageMap.clear();
    numbersMap.clear();
    selectedStage_ = 0;
    selectedNumbers_ = 0;
    return true;
}

engine::ValueVector StageList::readRoot(const std::string& file)
{
    // A missing file is logged by the reader; the mode then has no stages.
    const engine::Value root = engine::PlistReader::readAsset(file);
    if (!root.isNull() && !root.isArray()) {
        engine::logPrint(engine::LogPriority::Error, kLogTag, "%s: root is not an array but %s; no stages read",
                         file.c_str(), engine::valueTypeName(root.type()));
    }
    return root.asArray();
}

int StageList::getStagesCount()
{
    const engine::ValueVector& counted = mode == GameModeHard ? numbers : stages;
    return static_cast<int>(counted.size());
}

bool StageList::initStage(int stage)
{
    const engine::Value* entry = entryFor(stages, stage);
    if (!entry) return false;
    stageMap = entry->asMap();
    selectedStage_ = stage;
    // Checked once here, with the file, stage and key named in any log line;
    // the reads below then never see a missing or out-of-range value.
    record_ = rules::readStageRecord(*entry, stageFile_, stage);
    return true;
}

bool StageList::initNumbers(int stage)
{
    const engine::Value* entry = entryFor(numbers, stage);
    if (!entry) return false;
    numbersMap = entry->asMap();
    selectedNumbers_ = stage;
    numberRecord_ = rules::readNumberRecord(*entry, numberFile_, stage);
    return true;
}

bool StageList::needsStage(int stage) const { return stageMap.empty() && stage != selectedStage_; }

bool StageList::needsNumbers(int stage) const { return numbersMap.empty() && stage != selectedNumbers_; }

_StageData StageList::getStage(int stage)
{
    if (needsStage(stage)) initStage(stage);
    if (stageMap.empty()) return {};
    return {mode, record_.level, record_.width, record_.height};
}

int StageList::getCube(int stage, _PosIdx pos)
{
    if (needsStage(stage)) initStage(stage);
    // Only the goal corner of a record is read (and checked); everything
    // else, including cells off the board, is empty.
    if (stageMap.empty() || !onBoard(pos)) return 0;
    return record_.cell(pos.x, pos.y);
}

int StageList::getCubeNumber(int stage, _PosIdx pos)
{
    if (needsNumbers(stage)) initNumbers(stage);
    if (numbersMap.empty() || !onBoard(pos)) return 0;
    return numberRecord_.cell(pos.x, pos.y);
}

std::string StageList::convertPosIdxToKey(_PosIdx pos)
{
    return rules::cellKey(pos);
}
