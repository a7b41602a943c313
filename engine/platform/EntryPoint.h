#pragma once

// The native entry hook: creates the process's one Application (which
// registers itself). The game library defines it; the desktop runner falls
// back to the engine's demo application when the game does not. The host
// passes its platform handles (on Android the JNI environment and the
// activity; null on the desktop); the hook does not need them.
extern "C" void slidora_main(void* environment, void* activity);
