#pragma once

namespace engine {

// Destroys every single instance of the engine, in an order that lets each
// one let go of what it holds: the director (its scenes exit and are
// released), the audio engine, the settings store, the frame, texture and
// font caches, the launch options, the language, the file system, and last
// the autorelease pool, drained. Each is made afresh on its next
// getInstance(). Tests call it between cases; the registered Application is
// the host's and is left alone.
void destroyAllInstances();

} // namespace engine
