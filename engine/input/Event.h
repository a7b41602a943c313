#pragma once

#include "engine/input/Touch.h"

namespace engine {

// The touch event being dispatched, handed to every handler with its touches.
// A handler may stop it: no listener after that one sees this event.
class Event {
public:
    explicit Event(TouchPhase phase) : phase_(phase) {}

    TouchPhase getPhase() const { return phase_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    TouchPhase phase_;
    bool stopped_ = false;
};

} // namespace engine
