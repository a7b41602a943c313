#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (alpha blended at its opacity). Unlike other
// layers its opacity does not cascade to its children unless switched on.
class ColorLayer : public Layer {
public:
    // Window-sized.
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    const char* className() const override { return "ColorLayer"; }

    void draw(RenderContext& context, const NodeRenderState& state) override;
    Rect getDrawnRect() const override { return Rect(Vec2(), getContentSize()); }

protected:
    ColorLayer() = default;
};

} // namespace engine
