#pragma once

// The native entry hook: creates the process's one Application (which
// registers itself). The game library defines it; the desktop runner falls
// back to the engine's demo application when the game does not.
extern "C" void slidora_main();
