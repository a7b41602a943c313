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
        SolidRect, // `target` filled with `color` (alpha blended)
        PushClip,  // clip later commands to `target` (intersected with any outer clip)
        PopClip,   // undo the last PushClip
    };

    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;
    Rect source; // in texture pixels, origin at the picture's top-left, y down
    Rect target; // in window points, origin at the window's bottom-left, y up
    Color4B color;
};

class DrawList {
public:
    void clear() { commands_.clear(); } // keeps the capacity
    void add(const DrawCommand& c) { commands_.push_back(c); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine
