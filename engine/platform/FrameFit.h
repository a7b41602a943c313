#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Window sizes for a desktop screen, in pixels.
class FrameFit {
public:
    // The largest frame of `shape`'s aspect ratio that fits `area`. When the
    // shape is a ratio of small whole numbers (640 x 960 is 2 : 3) the frame
    // is an exact multiple of it, so the window size in points the game
    // derives from it is the one the shape gives (320 x 480, not 320 x 479.6).
    // Never smaller than 1 x 1.
    static Size largestFrame(Size shape, Size area);

    // The window a frame opens in: the frame itself when it fits `area`, else
    // the frame scaled down uniformly until it does (the frame is then drawn
    // letterboxed into it).
    static Size windowFor(Size frame, Size area);
};

} // namespace engine
