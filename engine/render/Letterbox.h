#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// Where a frame of fixed size sits in a window of any size: scaled uniformly
// to the largest size that fits, centred, with bars on two sides. Drawing and
// input both go through it, so a point drawn at a pixel of the frame is the
// point a touch on that window pixel reaches.
//
// Both sizes are in pixels with the origin at the top-left, y down. The
// frame's edges on the window are whole pixels.
struct Letterbox {
    Size frame;      // the frame's own size
    Size output;     // the window's drawable size
    float scale = 1.f; // window pixels per frame pixel
    Rect placed;     // where the frame lies on the window, whole pixels

    // The frame fitted into the output. A frame or output with a side of 0
    // or less gives a placement of nothing (every point is in the bars).
    static Letterbox fit(Size frame, Size output);

    // Whether the frame fills the whole output (no bars to keep clear).
    bool fillsOutput() const;
    // A window pixel as a frame pixel; nothing in the bars (and outside the
    // window).
    std::optional<Vec2> toFrame(Vec2 outputPixel) const;
    // The same, with a point in the bars moved to the nearest edge of the
    // frame: a finger already down that strays there stays on the frame.
    Vec2 toFrameClamped(Vec2 outputPixel) const;
    // A frame pixel as a window pixel.
    Vec2 toOutput(Vec2 framePixel) const;
};

} // namespace engine
