#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

// One thing for the renderer to do. The scene graph's walk fills a DrawList
// with these every drawn frame; the renderer turns them into SDL calls. Plain
// data so that the walk allocates nothing once the list has grown to size.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        Quad,      // texture's `source` drawn into `target`, tinted by `color`
        SolidRect, // `target` filled with `color` (alpha blended unless opaque)
        PushClip,  // clip later commands to `target` (intersected with any outer clip)
        PopClip,   // undo the last PushClip
    };

    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;
    Rect source; // in texture pixels, origin at the picture's top-left, y down
    Rect target; // in window points, origin at the window's bottom-left, y up
    Color4B color;
    // Quad: every pixel of `source` has alpha 255, so at `color.a` 255 the
    // quad covers what lies beneath and is drawn without blending. (A solid
    // rectangle is opaque when `color.a` is 255.)
    bool opaque = false;
    // The node that drew the command (never dereferenced): it pairs the
    // commands of one frame with the last frame's to find what changed.
    const void* owner = nullptr;
};

class DrawList {
public:
    void clear() { commands_.clear(); } // keeps the capacity
    void add(const DrawCommand& c) { commands_.push_back(c); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }
    // Marks the commands from index `first` on as drawn by `owner`.
    void setOwner(std::size_t first, const void* owner)
    {
        for (std::size_t i = first; i < commands_.size(); ++i) commands_[i].owner = owner;
    }

private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine
