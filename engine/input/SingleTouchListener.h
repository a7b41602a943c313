#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Sees touches one at a time. onTouchBegan answers whether the listener
// claims the touch; only a claimed touch's moves, release and cancel reach
// it. A swallowing listener keeps the touches it claims from every listener
// served after it, multi-touch listeners included.
class SingleTouchListener : public EventListener {
public:
    static SingleTouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

protected:
    SingleTouchListener() : EventListener(Kind::SingleTouch) {}

private:
    bool swallow_ = false;
};

} // namespace engine
