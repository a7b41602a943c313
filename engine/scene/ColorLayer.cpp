/*
 * Splits the given colour into the node's colour and opacity at creation, and at draw time adds
 * one solid rectangle, the content box mapped to the window, to the draw list.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color)
{
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height)
{
    auto* layer = new ColorLayer();
    return autoreleased(layer, layer->initWithColor(color, width, height));
}

bool ColorLayer::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    // Its opacity is its fill's alpha: a translucent panel does not dim the
    // labels on it.
    setCascadeOpacityEnabled(false);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(RenderContext& context, const NodeRenderState& state)
{
    if (!context.list) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::SolidRect;
    c.target = state.toWindow.apply(Rect(Vec2(), getContentSize()));
    if (!context.shows(c.target)) return;
    c.color = state.color;
    // Judged by the state's colour, not the one given at creation: alpha 255 counts as opaque, 254
    // already does not.
    c.opaque = c.color.a == 255;
    context.list->add(c);
}

} // namespace engine
