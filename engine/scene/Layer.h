#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Event;
class KeyEvent;
class KeyListener;
class SingleTouchListener;
class Touch;

// A window-sized node screens and windows are built on. Its opacity cascades
// to its children (a colour layer's does not), so fading a layer fades all it
// holds.
//
// Touches: a layer with touches enabled owns a one-by-one listener bound to
// its four touch handlers, which subclasses override. The listener is
// registered for the layer when it enters the running scene and removed when
// it exits, so a layer off screen holds no registration; it is served in the
// layer's drawing order like every listener. A claimed touch is kept from
// the listeners beneath only when the layer swallows touches.
//
// Keys work the same way: a layer with the keyboard enabled owns a key
// listener bound to onKeyPressed and onKeyReleased, registered while it is
// in the running scene. A key the layer uses, or any key when it swallows
// keys, reaches no layer beneath.
class Layer : public Node {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~Layer() override;
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    // Creates (or drops) the layer's listener; on or off at once while the
    // layer is in the running scene.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // The listener while touches are enabled, else null.
    SingleTouchListener* getTouchListener() const { return touchListener_; }

    // The listener's handlers. The layer claims nothing by default.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Creates (or drops) the layer's key listener, as setTouchEnabled.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyListener_ != nullptr; }
    void setSwallowKeys(bool swallow);
    bool isSwallowKeys() const { return swallowKeys_; }
    KeyListener* getKeyListener() const { return keyListener_; }

    // The key listener's handlers: whether the layer used the key. The layer
    // uses none by default.
    virtual bool onKeyPressed(const KeyEvent& key);
    virtual bool onKeyReleased(const KeyEvent& key);

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    void registerListeners();
    void unregisterTouchListener();
    void unregisterKeyListener();

    SingleTouchListener* touchListener_ = nullptr; // retained
    bool swallowTouches_ = false;
    KeyListener* keyListener_ = nullptr; // retained
    bool swallowKeys_ = false;
};

} // namespace engine
