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
    // window when no list was given or kept since the start or reset().
    Rect update(const DrawList& list, const Rect& window);
    // Keeps `list` for the next update() without comparing: a frame that
    // repaints the whole window needs no damage.
    void keep(const DrawList& list, const Rect& window);
    // The next update() damages the whole window, unless a list is kept first.
    void reset() { primed_ = false; }

private:
    struct Drawn {
        const void* owner = nullptr;
        std::uint32_t occurrence = 0; // among the commands of the same owner, in drawing order (once sorted)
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
    // The list just collected becomes the last one.
    void keepCollected();
    // Fills `order` (by owner, ties in drawing order) and each command's
    // occurrence.
    static void sortByOwner(std::vector<Drawn>& drawn, std::vector<std::uint32_t>& order);
    // Most frames draw the same nodes in the same order as the last: then
    // the nth command pairs with the last frame's nth, and nothing needs
    // sorting.
    bool sameOwnersInOrder() const;
    // Whether a command drawn in both frames looks different.
    static bool differs(const Drawn& a, const Drawn& b);
    Rect compareInPlace() const;
    Rect compare();

    std::vector<Drawn> last_;
    std::vector<Drawn> now_;
    std::vector<std::uint32_t> lastOrder_; // indices into last_, by owner then drawing order
    std::vector<std::uint32_t> nowOrder_;
    std::vector<Rect> clips_;
    bool primed_ = false;
    bool nowOrdered_ = false;  // nowOrder_ and the occurrences of now_ are worked out
    bool lastOrdered_ = false; // the same for last_
};

} // namespace engine
