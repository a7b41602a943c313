#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class DrawList;

// Turns DrawLists into pixels. One frame is beginFrame, any number of draw
// calls, then endFrame. DrawList targets are in window points with y up; the
// renderer multiplies them by the view scale (frame pixels per point) and
// flips y so that point (0, 0) is the frame's bottom-left corner.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame pixels per window point (the same on both axes). Default 1.
    virtual void setViewScale(float pixelsPerPoint) = 0;
    virtual float getViewScale() const = 0;
    // The frame's size in pixels.
    virtual int getFrameWidth() const = 0;
    virtual int getFrameHeight() const = 0;

    // Starts a frame: the whole frame is cleared to `clear`, clipping is off.
    virtual void beginFrame(Color4B clear) = 0;
    // Starts a frame that repaints only `region` (window points): it is
    // cleared to `clear`, every command is clipped to it, and the rest of the
    // frame keeps what the frames before drew. False, with nothing started,
    // when this renderer does not keep its frame or the kept one no longer
    // fits (the first frame, a new frame size or view scale): the caller
    // then begins a whole frame.
    virtual bool beginPartialFrame(Color4B clear, const Rect& region)
    {
        (void)clear;
        (void)region;
        return false;
    }
    // The region a partial frame must repaint so that it shows the pixels a
    // whole frame of `list` would: `changed` (window points) grown to take
    // in whole every command that this renderer does not cut cleanly at the
    // region's edge. By default `changed` itself.
    virtual Rect regionToRepaint(const DrawList& list, const Rect& changed) const
    {
        (void)list;
        return changed;
    }
    // Runs the commands of `list` in order (see DrawCommand).
    virtual void draw(const DrawList& list) = 0;
    // Ends the frame and shows it (a window) or keeps it (offscreen).
    virtual void endFrame() = 0;

    // The frame drawn so far: for a window call it before endFrame, for an
    // offscreen target at any time. False (logged) when it cannot be read.
    virtual bool readPixels(RgbaImage& out) = 0;
    // readPixels, then the pixels written to `path` as PNG. Logs failures.
    bool saveScreenshot(const std::string& path);
};

} // namespace engine
