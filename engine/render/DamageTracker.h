#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace engine {

// Finds what a frame must repaint. It keeps the last frame's commands and
// compares the next frame's with them, pairing commands by the node that
// drew them: a command that appeared or went, or that changed (its picture,
// place, colour or clip), damages where it showed before and where it shows
// now; so does one now drawn in another order against the others. What no
// such command touches is drawn exactly as before. Commands that show
// nothing (wholly clipped or off the window, fully transparent) do not count.
//
// Works on draw lists alone, so every renderer can use it; the renderer then
// repaints the region (Renderer::beginPartialFrame). Allocates nothing once
// its lists have grown to the frame's size.
class DamageTracker {
public:
    // Compares `list` (window points; the window is `window`) with the last
    // list given and keeps it for the next call. Returns the bounds of the
    // damage, empty when the frame shows exactly what the last did; the whole
    // window on the first call and the first after reset().
    Rect update(const DrawList& list, const Rect& window);
    // The next update() damages the whole window.
    void reset() { primed_ = false; }

private:
    struct Drawn {
        const void* owner = nullptr;
        std::uint32_t occurrence = 0; // among the commands of the same owner, in drawing order
        DrawCommand::Kind kind = DrawCommand::Kind::Quad;
        std::uint64_t textureSerial = 0;
        Rect source;
        Rect target;
        Color4B color;
        bool opaque = false;
        Rect clip;  // the clip in force (window points)
        Rect shown; // where it shows: target cut by the clip
        std::int32_t match = -1; // the index of its pair in the other frame's list
    };

    void collect(const DrawList& list, const Rect& window);
    static void sortByOwner(const std::vector<Drawn>& drawn, std::vector<std::uint32_t>& order);
    Rect compare();

    std::vector<Drawn> last_;
    std::vector<Drawn> now_;
    std::vector<std::uint32_t> lastOrder_; // indices into last_, by owner then drawing order
    std::vector<std::uint32_t> nowOrder_;
    std::vector<Rect> clips_;
    bool primed_ = false;
};

} // namespace engine
