#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the window, from touch-down to release. Locations are in
// window points, origin at the bottom-left, y up. The dispatcher keeps the
// object alive while the finger is down; listeners may retain it longer.
class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the finger was at the event before this one (the start location
    // at touch-down).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the finger as events arrive.
    void moveTo(Vec2 location);

protected:
    Touch(int id, Vec2 location);

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
