#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/scene/AffineTransform.h"

namespace engine {

// What the scene walk hands to each node's draw(): the list being filled, the
// window rectangle (points) and the part of it that the clipping nodes above
// leave visible, so that what lies wholly outside is skipped.
struct RenderContext {
    DrawList* list = nullptr;
    Rect window;
    Rect visible; // the window cut by every clip in force; the walk narrows it

    // Whether a target rectangle (points) shows at all.
    bool shows(const Rect& target) const
    {
        const Rect r = target.normalized();
        return r.maxX() > visible.minX() && r.minX() < visible.maxX() && r.maxY() > visible.minY() &&
               r.minY() < visible.maxY();
    }
};

// How one node is to be drawn this frame, worked out by the walk: its
// node-to-window transform and its colour after cascading (alpha = opacity).
struct NodeRenderState {
    AffineTransform toWindow;
    Color4B color;
};

// What a parent passes down the walk to its children.
struct ParentRenderState {
    AffineTransform toWindow;
    Color4B color;             // the parent's colour and opacity as drawn
    bool cascadeOpacity = false; // children take the parent's opacity
    bool cascadeColor = false;   // children take the parent's colour
};

} // namespace engine
