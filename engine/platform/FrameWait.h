#pragma once

namespace engine {

class Director;

// How long a desktop loop may sleep before its next frame, in milliseconds;
// -1 means until input comes. `now` and `nextFrame` (when the next frame is
// due at the frame interval) are in seconds.
//
// While something moves (actions, per-frame callbacks, a scene change, a
// change not yet drawn) frames come at the frame interval. A still scene
// sleeps until input or its next timed callback, and a stopped frame loop
// until input: idle costs nothing.
int frameWaitMilliseconds(const Director& director, double now, double nextFrame);

} // namespace engine
