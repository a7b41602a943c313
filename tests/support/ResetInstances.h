#pragma once

#include "app/NativeCallRecord.h"
#include "engine/platform/Instances.h"
#include "puzzle/DealSeed.h"
#include "puzzle/StageList.h"

namespace slidora_test {

// Every single instance of the game and of the engine, back to nothing, so
// that no case sees what the one before it left: the game's first (the stage
// catalogue holds engine objects), then the engine's.
inline void resetAllInstances()
{
    StageList::destroyInstance();
    DealSeed::destroyInstance();
    NativeCallRecord::destroyInstance();
    engine::destroyAllInstances();
}

} // namespace slidora_test
