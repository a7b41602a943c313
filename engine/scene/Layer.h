#pragma once

#include "engine/scene/Node.h"

namespace engine {

class EventListener;

// A window-sized node screens and windows are built on. Its opacity cascades
// to its children (a colour layer's does not), so fading a layer fades all it
// holds. It can hold one touch
// listener of its own (modal windows keep theirs here); the layer retains it
// and removes it from the dispatcher when it leaves the scene or dies.
class Layer : public Node {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~Layer() override;
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    // Replaces the held listener (the old one is removed from the dispatcher).
    void setTouchListener(EventListener* listener);
    EventListener* getTouchListener() const { return touchListener_; }

protected:
    Layer() = default;

private:
    EventListener* touchListener_ = nullptr;
};

} // namespace engine
