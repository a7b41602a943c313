/*
 * Turns the director's state into a sleep time.
 */
#include "engine/platform/FrameWait.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

int frameWaitMilliseconds(const Director& director, double now, double nextFrame)
{
    if (!director.isAnimating()) return -1;
    const double untilFrame = std::max(0.0, nextFrame - now);
    // Rounding up avoids waking just before the frame is due: 0.0162 s becomes 17 ms.
    if (director.needsContinuousFrames()) return static_cast<int>(std::ceil(untilFrame * 1000.0));
    const double untilTimer = director.timeToNextTimedEvent();
    if (!std::isfinite(untilTimer)) return -1;
    // The later time wins, so timers never push frames above the frame rate.
    return static_cast<int>(std::ceil(std::max(untilFrame, untilTimer) * 1000.0));
}

} // namespace engine
