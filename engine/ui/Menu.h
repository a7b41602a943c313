#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class Event;
class MenuItem;
class Touch;

// A node of buttons (MenuItem children) that handles their touches. By
// default it is window-sized and placed at the window centre with its anchor
// ignored for position, so items at (0, 0) sit at the centre of the window.
//
// A touch that lands on an enabled, visible item is claimed and the item
// shown pressed; as the finger moves the press follows it from item to item;
// the item under the finger at release is activated; a cancel unpresses.
// Claimed touches are swallowed unless setSwallowTouches(false). The touches
// come through the layer's own listener; subclasses may override the touch
// handlers and call these standard ones.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);
    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Adds "enabled" to the dump.
    void describe(JsonWriter& json) const override;

    // Stacks the items top to bottom (or lays them left to right), centred
    // on the menu's origin, with `padding` points between their boxes.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    // The item pressed by the touch in progress, or null.
    MenuItem* getSelectedItem() const { return selected_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    // A touch in progress is dropped (unpressed) when the menu leaves.
    void onExit() override;

protected:
    Menu() = default;

    // The front-most enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    bool isShownOnScreen() const;

    MenuItem* selected_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
