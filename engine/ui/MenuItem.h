#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A button of a Menu. It has an enabled flag, a selected (pressed) state that
// the menu sets while a finger is on it, and a callback that receives the
// button when it is activated (released under the finger). Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);
    const char* className() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback when enabled. The menu calls it on release.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Whether `windowPoint` lies on the item's box (edges included).
    bool hitTest(Vec2 windowPoint) const;

    // Adds "enabled" and "pressed" to the dump.
    void describe(JsonWriter& json) const override;

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
