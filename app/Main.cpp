// The native entry hook: the host calls it once when the game library has
// been loaded. The application registers itself with the engine when it is
// constructed and lives until the process ends, so the pointer is not kept.
#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/EntryPoint.h"

extern "C" void slidora_main(void* /*environment*/, void* /*activity*/)
{
    engine::logWrite(engine::LogPriority::Debug, "main", "slidora_main: creating the game application");
    new GameApplication(); // NOLINT: owned by the engine as its registered application
}
