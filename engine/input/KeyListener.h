#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class KeyEvent;

// Sees the keys, front-most node first like touches. A handler answers
// whether it used the key: a used key reaches no listener behind it. A
// swallowing listener keeps every key from the listeners behind it, used or
// not: a window that blocks the screen beneath it swallows.
class KeyListener : public EventListener {
public:
    static KeyListener* create();

    std::function<bool(const KeyEvent&)> onKeyPressed;
    std::function<bool(const KeyEvent&)> onKeyReleased;

    void setSwallowKeys(bool swallow) { swallow_ = swallow; }
    bool isSwallowKeys() const { return swallow_; }

protected:
    KeyListener() : EventListener(Kind::Key) {}

private:
    bool swallow_ = false;
};

} // namespace engine
