#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class KeyEvent;
class Touch;
} // namespace engine

// The base of every window that opens over a screen and blocks it (the pause
// window, the help overlay, the message window). While it is on screen it
// claims and swallows every touch that its own buttons (drawn above it) do
// not take, so nothing beneath it reacts; it keeps every key in the same
// way (a subclass gives keys a meaning by overriding onKeyPressed), so even
// an Escape it has no use for ends nothing beneath it.
//
// Its touches come through the layer's own one-by-one listener, switched on
// at initialisation, swallowing, registered while the window is in the
// running scene. Subclasses override onTouchBegan and call this version.
class ModalLayer : public engine::Layer {
public:
    ~ModalLayer() override;

    bool init() override;
    const char* className() const override { return "ModalLayer"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Claims every touch (the listener swallows it).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Keeps every key, using none of them.
    bool onKeyPressed(const engine::KeyEvent& key) override;
    // Removes the window from its parent with clean-up: its actions and
    // scheduled work stop, and the parent's release frees it.
    virtual void menuCloseCallBack();

protected:
    ModalLayer() = default;

    engine::Size winSize;
    engine::Vec2 winCenter;
};
