/*
 * Gives a button its press state and its activation. A window point is tested against the item's
 * box, selected and unselected only record the press, and activate hands the button to its
 * callback when it is enabled and has one.
 */
#include "engine/ui/MenuItem.h"

#include "engine/scene/JsonWriter.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem();
    return autoreleased(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // Fading or tinting a button fades or tints its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (enabled_ && callback_) callback_(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::hitTest(Vec2 windowPoint) const
{
    // The point is brought into the item's own space first, so the box can start at (0, 0)
    // wherever the item stands.
    const Vec2 local = convertToNodeSpace(windowPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void MenuItem::describe(JsonWriter& json) const
{
    Node::describe(json);
    json.value("enabled", enabled_);
    json.value("pressed", selected_);
}

} // namespace engine
