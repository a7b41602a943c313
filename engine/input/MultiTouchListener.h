#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Sees every touch of an event at once, after the single-touch listeners,
// less the touches they swallowed. It claims nothing and swallows nothing.
class MultiTouchListener : public EventListener {
public:
    static MultiTouchListener* create();

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

protected:
    MultiTouchListener() : EventListener(Kind::MultiTouch) {}
};

} // namespace engine
